/*
 * Drives the Home Accessibility card. Each check asks evaluateAccess for the trust flag and a
 * probe; apply classifies the answer, records it on a copy of the card, logs it, publishes
 * visibility and text changes, and schedules the next timed check from the card's delay. Only one
 * evaluation runs at a time, and a request made meanwhile is kept as a single pending reason.
 * Callbacks hold a weak pointer to m_alive, so any arriving after destruction do nothing.
 */
#include "app/Home/HomeAccessibilityModel.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "platform/Clock.hpp"
#include "platform/SystemLog.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using Card = OrviAccessibilityCard;

const QString kSplitCategory = u"split"_s;
const QString kLogCategory = u"acessibilidade"_s;
// Sentinel for an unknown signing class: it is never stored and never counts as a change.
const QString kUnknownSigning = u"?"_s;

QString probeText(const AXProbeResult &probe)
{
    switch (probe.kind) {
    case AXProbeResult::Kind::success:
        return u"success"_s;
    case AXProbeResult::Kind::apiDisabled:
        return u"apiDisabled"_s;
    case AXProbeResult::Kind::noTarget:
        return u"noTarget"_s;
    case AXProbeResult::Kind::other:
        // E.g. code 7 yields "other(7)".
        return u"other("_s + QString::number(probe.code) + u')';
    }
    return {};
}

QString yesNo(bool value)
{
    return value ? u"true"_s : u"false"_s;
}
} // namespace

HomeAccessibilityModel::HomeAccessibilityModel(HomeAccessibilityServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_card(m_services.clock.uptime(), false)
{
}

HomeAccessibilityModel::~HomeAccessibilityModel()
{
    // The timer is cancelled here, and dropping m_alive makes any callback still queued return
    // without touching the model.
    m_timer.cancel();
}

double HomeAccessibilityModel::now() const
{
    return m_services.clock.uptime();
}

void HomeAccessibilityModel::start()
{
    // Later calls are ignored, so the launch check is scheduled once.
    if (m_started)
        return;
    m_started = true;
    schedule(Card::Reason::launch);
}

void HomeAccessibilityModel::check(Card::Reason reason)
{
    if (m_checking) {
        // Only the latest reason is kept, so several requests during one evaluation collapse into
        // one follow-up check.
        m_pendingReason = reason;
        return;
    }
    // Without an evaluator no check runs, and m_checking stays false.
    if (!m_services.evaluateAccess)
        return;
    m_checking = true;
    m_services.evaluateAccess(
        [this, alive = std::weak_ptr(m_alive), reason](bool trusted, AXProbeResult probe) {
            if (!alive.lock())
                return;
            m_checking = false;
            apply(trusted, probe, reason);
            // exchange empties the slot before re-checking, so a request made during that check is
            // queued afresh.
            if (const std::optional<Card::Reason> pending = std::exchange(m_pendingReason, std::nullopt))
                check(*pending);
        });
}

void HomeAccessibilityModel::panelOpened()
{
    m_card.isPanelOpen = true;
    check(Card::Reason::panelOpened);
}

void HomeAccessibilityModel::panelClosed()
{
    m_card.isPanelOpen = false;
}

void HomeAccessibilityModel::schedule(Card::Reason reason)
{
    // The earlier timer is cancelled first, so at most one timed check is outstanding.
    m_timer.cancel();
    m_timer = {};
    const std::optional<double> delay = m_card.nextCheckDelay(now());
    // When the card wants no further timed check, none is scheduled.
    if (!delay)
        return;
    m_timer = m_services.mainQueue.after(
        std::max(*delay, minimumTimerDelay), [this, alive = std::weak_ptr(m_alive), reason] {
            if (!alive.lock())
                return;
            m_timer = {};
            refreshCopy();
            // The launch reason carries into the first timed check; every other timer fires as a
            // timer check.
            check(reason == Card::Reason::launch ? Card::Reason::launch : Card::Reason::timer);
        });
}

void HomeAccessibilityModel::refreshCopy()
{
    const Card::Copy copy = m_card.copy(now());
    if (copy == m_copy)
        return;
    m_copy = copy;
    Q_EMIT copyChanged();
}

void HomeAccessibilityModel::activate()
{
    m_card.noteClick(now());
    // Records that the prompt was asked for, before any answer arrives.
    m_services.defaults.setBool(promptedKey, true);
    refreshCopy();
    m_services.systemLog.write(
        SystemLogLevel::info, kSplitCategory, u"card da Home: clique (pedido de Acessibilidade)"_s);
    OrviLog::shared().log(kLogCategory, u"card da Home: pedido de Acessibilidade"_s);
    if (m_services.promptForTrust)
        m_services.promptForTrust([this, alive = std::weak_ptr(m_alive)](bool) {
            if (alive.lock())
                check(Card::Reason::click);
        });
    if (m_services.openAccessibilitySettings)
        m_services.openAccessibilitySettings();
    // The card's post-click delay brings a timed check even if the prompt never answers.
    schedule(Card::Reason::click);
}

void HomeAccessibilityModel::apply(bool trusted, const AXProbeResult &probe, Card::Reason reason)
{
    const double at = now();
    const std::optional<QString> known = m_services.signingClass ? m_services.signingClass() : std::nullopt;
    const QString signing = known.value_or(kUnknownSigning);
    const Card::Evidence evidence = Card::classify(trusted, probe);
    Card next = m_card;
    // A positive answer with a known class remembers that class. A non-positive answer with a
    // stored class marks signingChanged when the current class is known and differs: stored X with
    // current Y gives true, while current "?" gives false.
    if (evidence == Card::Evidence::positive) {
        if (signing != kUnknownSigning)
            m_services.defaults.setString(lastTrustedSigningKey, signing);
    } else if (const std::optional<QString> stored = m_services.defaults.string(lastTrustedSigningKey)) {
        next.signingChanged = signing != kUnknownSigning && signing != *stored;
    }
    // Recorded on the copy, so the comparisons below still see the old card.
    const std::optional<Card::Transition> transition = next.record(evidence, at);
    m_services.systemLog.write(SystemLogLevel::info, kSplitCategory,
        u"ax check: motivo="_s + Card::rawValue(reason) + u" trusted="_s + yesNo(trusted) + u" probe="_s
            + probeText(probe) + u" evidencia="_s + Card::rawValue(evidence) + u" negativas="_s
            + QString::number(next.consecutiveNegatives));
    if (transition) {
        const QString label
            = *transition == Card::Transition::shown ? u"card MOSTRADO"_s : u"card ESCONDIDO"_s;
        m_services.systemLog.write(SystemLogLevel::info, kSplitCategory,
            u"ax "_s + label + u": trusted="_s + yesNo(trusted) + u" probe="_s + probeText(probe)
                + u" assinatura="_s + signing + u" assinaturaMudou="_s + yesNo(next.signingChanged)
                + u" motivo="_s + Card::rawValue(reason) + u" texto="_s
                + (next.copy(at) == Card::Copy::reAdd ? u"reativar"_s : u"ativar"_s));
        OrviLog::shared().log(kLogCategory,
            label + u" (trusted="_s + yesNo(trusted) + u", probe="_s + probeText(probe) + u", assinatura="_s
                + signing + u", motivo="_s + Card::rawValue(reason) + u')');
    }
    // cardChanged fires only when visibility flips; other card changes reach the view as text
    // through refreshCopy.
    if (next != m_card) {
        const bool visibilityChanged = next.isVisible != m_card.isVisible;
        m_card = next;
        if (visibilityChanged)
            Q_EMIT cardChanged();
    }
    refreshCopy();
    // Every answer reschedules the timer from the updated card.
    schedule(Card::Reason::timer);
}

} // namespace orvi
