/*
 * Drives keep-awake from the user's actions and the tools settings. Each change goes to the
 * controller, and refresh copies the controller's state into the isOn, statusText and errorMessage
 * properties and passes it to onStateChanged. While keep-awake is on, a one-shot work item one
 * second out and a wake subscription both call step, which asks the controller to tick. Step
 * re-arms the work item, so the check repeats each second until the time ends or the switch goes
 * off. The duration lives in the tools settings, and their change signal is forwarded as
 * durationIndexChanged.
 */
#include "app/Caffeine/CaffeineModel.hpp"

#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Log category for every line this model writes.
const QString category = u"cafeina"_s;
// Delay given to queue.after each time the one-shot check is armed.
constexpr double tickSeconds = 1;
} // namespace

// The controller reads the time through the clock closure, and m_statusText starts from the
// controller, so the first refresh signals only a real change.
CaffeineModel::CaffeineModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_controller(services.power, [&clock = services.clock] { return clock.now(); })
    , m_statusText(m_controller.statusText())
{
    // The titles follow allCases order, so segment i is allCases()[i], which durationIndex and
    // chooseDurationAt both rely on.
    QStringList labels;
    for (CaffeineDuration duration : CaffeineDurations::allCases())
        labels.append(CaffeineDurations::label(duration));
    m_durationChoices.setTitles(labels);
    // Any caffeine settings change, even a change of mode only, re-announces durationIndex.
    connect(
        &m_services.tools, &ToolsSettingsModel::caffeineChanged, this, &CaffeineModel::durationIndexChanged);
}

int CaffeineModel::durationIndex() const
{
    // Gives -1 when the stored duration is not among allCases.
    return int(CaffeineDurations::allCases().indexOf(m_services.tools.caffeine().duration));
}

void CaffeineModel::chooseDurationAt(int index)
{
    const QList<CaffeineDuration> all = CaffeineDurations::allCases();
    if (index >= 0 && index < all.size())
        setDuration(all[index]);
}

// The pending check's closure captures this, so it is cancelled before the controller shuts down.
CaffeineModel::~CaffeineModel()
{
    m_timer.cancel();
    m_controller.shutdown();
}

void CaffeineModel::setErrorMessage(const QString &message)
{
    // An equal message emits nothing, so clearing an already empty error on each success stays
    // silent.
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

// Signals only the properties that changed, but calls onStateChanged on every refresh, changed or
// not.
void CaffeineModel::refresh()
{
    if (m_controller.isOn() != m_isOn) {
        m_isOn = m_controller.isOn();
        Q_EMIT isOnChanged();
    }
    if (const QString text = m_controller.statusText(); text != m_statusText) {
        m_statusText = text;
        Q_EMIT statusTextChanged();
    }
    // The menu text is sent only while on with showRemainingInMenuBar set; otherwise nullopt goes
    // out.
    const auto menuText = m_isOn && m_services.tools.caffeine().showRemainingInMenuBar
        ? m_controller.menuBarText()
        : std::nullopt;
    if (onStateChanged)
        onStateChanged(m_isOn, menuText);
}

void CaffeineModel::setModuleEnabled(bool enabled)
{
    // Enabling only lifts the gate on toggle; it never turns keep-awake on.
    m_moduleEnabled = enabled;
    if (!enabled)
        switchOff();
}

void CaffeineModel::switchOff()
{
    // Logs only when keep-awake was actually on, so disabling an idle module writes nothing.
    const bool wasOn = m_controller.isOn();
    m_controller.turnOff();
    stopTimer();
    if (wasOn)
        OrviLog::shared().log(category, u"desligada"_s);
    refresh();
}

void CaffeineModel::toggle()
{
    if (!m_moduleEnabled) {
        OrviLog::shared().log(category, u"atalho ignorado: módulo desligado"_s);
        return;
    }
    // Decides from the cached m_isOn, and turns on with the duration stored in the settings.
    if (!m_isOn) {
        turnOn(m_services.tools.caffeine().duration);
        return;
    }
    switchOff();
}

void CaffeineModel::turnOn(CaffeineDuration duration)
{
    const CaffeineMode mode = m_services.tools.caffeine().mode;
    const auto result = m_controller.turnOn(duration, mode);
    // On failure the error is shown and logged and the timer is left alone; on success the error
    // is cleared and the checks start. Either way refresh follows.
    if (!result) {
        setErrorMessage(result.error().message());
        OrviLog::shared().error(category, result.error().message());
    } else {
        setErrorMessage(QString());
        startTimer();
        OrviLog::shared().log(category,
            u"ligada (modo "_s + CaffeineModes::rawValue(mode) + u", "_s + CaffeineDurations::label(duration)
                + u")"_s);
    }
    refresh();
}

void CaffeineModel::setDuration(CaffeineDuration duration)
{
    // The settings are copied, changed and written back; while on, turnOn runs again with the new
    // duration.
    CaffeineSettings candidate = m_services.tools.caffeine();
    candidate.duration = duration;
    m_services.tools.setCaffeine(candidate);
    if (m_controller.isOn())
        turnOn(duration);
}

void CaffeineModel::startTimer()
{
    // The guard keeps a repeated turnOn from queueing a second check.
    if (isTicking())
        return;
    // The item is emptied before step runs, so isTicking is false and step can arm the next one.
    m_timer = m_services.queue.after(tickSeconds, [this] {
        m_timer = {};
        step();
    });
    // Only one wake subscription is kept; a wake runs step at once.
    if (!m_wakeObserver.isActive())
        m_wakeObserver = m_services.workspace.onWake([this] { step(); });
}

void CaffeineModel::stopTimer()
{
    // The item is cancelled and then emptied so that isTicking reads false, and the wake
    // subscription is dropped.
    m_timer.cancel();
    m_timer = {};
    m_wakeObserver.reset();
}

void CaffeineModel::step()
{
    // True means the time is up.
    const bool ended = m_controller.tick();
    if (ended) {
        OrviLog::shared().log(category, u"tempo acabou: desligada"_s);
        stopTimer();
    } else if (m_wakeObserver.isActive() && !isTicking()) {
        // Still on (or a refused restart): the check goes on each second until switched off.
        startTimer();
    }
    refresh();
}

} // namespace orvi
