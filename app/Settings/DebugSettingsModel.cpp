/*
 * Backs the debug settings page. DebugScreensModel lists the connected screens with their style
 * override. DebugSettingsModel builds the choice lists once and routes edits to the shell
 * preferences, the clipboard model or shell callbacks. It also re-emits the signals of the
 * preferences, split controller and clipboard as its own coarse signals. Split, clipboard,
 * now-playing and each shell callback may be absent, so getters return empty text or -1 and
 * actions skip the call. Page-local state, such as the picked screen, messages and pill
 * diagnostics, is announced through localChanged.
 */
#include "app/Settings/DebugSettingsModel.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/ScreenshotWatcher.hpp"
#include "app/Diagnostics/AppDiagnostics.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Split/SplitScreenController.hpp"
#include "core/Clipboard/ClipboardPolicy.hpp"
#include "core/Clipboard/ClipboardVideoLimits.hpp"
#include "core/Shell/SurfaceStyle.hpp"
#include "core/Text/NumberText.hpp"
#include "core/Text/UserText.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// 0 means no override, 1 notch and 2 any other style. This matches the three override choices and
// setScreenOverride.
int overrideIndex(const ShellPreferences &prefs, const QString &key)
{
    const auto found = prefs.screenOverrides.constFind(key);
    if (found == prefs.screenOverrides.constEnd())
        return 0;
    return *found == ShellStyle::notch ? 1 : 2;
}

// Whole percent, halves away from zero.
QString percent(double fraction)
{
    // Example: 0.875 gives 88.
    return QString::number(qint64(std::round(fraction * 100)));
}

} // namespace

DebugScreensModel::DebugScreensModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void DebugScreensModel::setRows(const QList<Row> &rows)
{
    // Equal rows cause no reset.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int DebugScreensModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DebugScreensModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case OverrideIndexRole:
        return row.overrideIndex;
    case FallbackRole:
        return row.isNotchFallback;
    default:
        return {};
    }
}

QHash<int, QByteArray> DebugScreensModel::roleNames() const
{
    return {{KeyRole, "screenKey"}, {LabelRole, "label"}, {OverrideIndexRole, "overrideIndex"},
        {FallbackRole, "isNotchFallback"}};
}

DebugSettingsModel::DebugSettingsModel(DebugSettingsServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_split(m_services.split)
    , m_clipboard(m_services.clipboard)
    , m_surfaceChoices(new SettingsChoiceModel({}, this))
    , m_screens(new DebugScreensModel(this))
    , m_overrideChoices(
          new SettingsChoiceModel({u"Seguir o modo geral"_s, ShellStyles::title(ShellStyle::notch),
                                      ShellStyles::title(ShellStyle::pill)},
              this))
    , m_screenChoices(new SettingsChoiceModel({}, this))
    , m_itemLimitChoices(new SettingsChoiceModel({}, this))
    , m_videoLimitChoices(new SettingsChoiceModel({}, this))
{
    QStringList surfaces;
    // Titles follow allCases order, so surfaceIndex and setSurfaceIndex share indexes.
    for (ClosedSurfacePreference surface : ClosedSurfacePreferences::allCases())
        surfaces.append(ClosedSurfacePreferences::title(surface));
    m_surfaceChoices->setTitles(surfaces);
    QStringList items;
    // Both limit lists follow their option lists, which the index getters search.
    for (qint64 mb : ClipboardPolicy::itemLimitOptionsMB())
        items.append(QString::number(mb) + u" MB"_s);
    m_itemLimitChoices->setTitles(items);
    QStringList videos;
    for (int gb : ClipboardVideoLimits::sourceLimitOptionsGB())
        videos.append(QString::number(gb) + u" GB"_s);
    m_videoLimitChoices->setTitles(videos);
    // The now-playing section exists only when that service is given; otherwise it stays null.
    if (m_services.systemNowPlaying)
        m_systemNowPlaying = new SystemNowPlayingSectionModel(
            *m_services.systemNowPlaying, m_services.safari, m_services.system, this);

    // Rows show each screen's override, so they are rebuilt on every preference change.
    connect(&m_services.prefs, &ShellPreferencesModel::prefsChanged, this, [this] {
        refreshScreens();
        Q_EMIT prefsChanged();
    });
    if (m_split) {
        // Four split signals collapse into one splitChanged.
        for (auto signal :
            {&SplitScreenController::isEnabledChanged, &SplitScreenController::isTrustedChanged,
                &SplitScreenController::monitorSummaryChanged, &SplitScreenController::lastEventChanged})
            connect(m_split, signal, this, &DebugSettingsModel::splitChanged);
    }
    if (m_clipboard) {
        connect(m_clipboard, &ClipboardModel::settingsChanged, this, &DebugSettingsModel::clipboardChanged);
        connect(
            m_clipboard, &ClipboardModel::storageStatusChanged, this, &DebugSettingsModel::clipboardChanged);
        // The capture watcher is connected only if it exists at construction.
        if (ScreenshotWatcher *capture = m_clipboard->capture())
            connect(capture, &ScreenshotWatcher::statusChanged, this, &DebugSettingsModel::clipboardChanged);
    }
    refreshScreens();
}

DebugSettingsModel::~DebugSettingsModel() = default;

bool DebugSettingsModel::hasSplit() const
{
    return m_split != nullptr;
}

bool DebugSettingsModel::hasClipboard() const
{
    return m_clipboard != nullptr;
}

// A non-finite opacity shows 100 for both. Below 0.6, notch shows 60, and below 0.5, pill shows
// 50. Above 1, both cap at 100: for example, 0.55 gives notch 60 and pill 55.
QString DebugSettingsModel::opacityNoteText(double opacity)
{
    QString notch = u"100"_s;
    QString pill = u"100"_s;
    if (std::isfinite(opacity)) {
        notch = opacity < 0.6 ? u"60"_s : percent(std::min(opacity, 1.0));
        pill = opacity < 0.5 ? u"50"_s : percent(std::min(opacity, 1.0));
    }
    return u"Só no Preto sólido. Real aberto: colada ao topo "_s + notch + u"% (mín. 60%), pílula "_s + pill
        + u"% (mín. 50%)."_s;
}

QString DebugSettingsModel::splitStateLine() const
{
    if (!m_split)
        return {};
    const QString on = u"Ligado: "_s + (m_split->isEnabled() ? u"sim"_s : u"não"_s);
    // The trust part is added only when accessibility grants are available.
    if (!m_services.accessibilityGrant)
        return on;
    return on + u" · AXIsProcessTrusted: "_s + (m_split->isTrusted() ? u"Confiável"_s : u"Não confiável"_s);
}

QString DebugSettingsModel::splitMonitorsLine() const
{
    return m_split ? u"Monitores: "_s + m_split->monitorSummary() : QString();
}

QString DebugSettingsModel::splitEventLine() const
{
    return m_split ? u"Último evento: "_s + m_split->lastEvent() : QString();
}

QString DebugSettingsModel::logHint()
{
    // Orvi's entries carry this syslog identifier in the journal.
    return u"Log: journalctl -f -t app.orvi -p debug"_s;
}

int DebugSettingsModel::surfaceIndex() const
{
    // -1 when the stored value is not among allCases.
    return int(ClosedSurfacePreferences::allCases().indexOf(m_services.prefs.prefs().closedSurface));
}

QString DebugSettingsModel::surfaceNote()
{
    return ClosedSurfacePreferences::settingsNote();
}

double DebugSettingsModel::opacity() const
{
    return m_services.prefs.prefs().backgroundOpacity;
}

QString DebugSettingsModel::opacityText() const
{
    // Truncated toward zero; the small epsilon keeps 0.55 × 100 = 54.999… at 55.
    const double value = opacity();
    return (std::isfinite(value) ? QString::number(qint64(std::trunc(value * 100 + 1e-9))) : u"100"_s)
        + u"%"_s;
}

int DebugSettingsModel::pickedScreenIndex() const
{
    const QString key = pickedScreenKey();
    // -1 when the key matches no screen, including when there are none.
    for (qsizetype i = 0; i < m_screenInfos.size(); ++i)
        if (m_screenInfos[i].key == key)
            return int(i);
    return -1;
}

QString DebugSettingsModel::pickedScreenKey() const
{
    if (!m_pillTestKey.isEmpty())
        return m_pillTestKey;
    // Falls back to the first screen, or empty text when there are no screens.
    return m_screenInfos.isEmpty() ? QString() : m_screenInfos.first().key;
}

int DebugSettingsModel::itemLimitIndex() const
{
    // -1 without a clipboard or when the current limit is not an option.
    return m_clipboard ? int(ClipboardPolicy::itemLimitOptionsMB().indexOf(m_clipboard->itemLimitMB())) : -1;
}

int DebugSettingsModel::videoLimitIndex() const
{
    return m_clipboard
        ? int(ClipboardVideoLimits::sourceLimitOptionsGB().indexOf(int(m_clipboard->videoLimitGB())))
        : -1;
}

QString DebugSettingsModel::storageLine() const
{
    return m_clipboard ? u"Armazenamento: "_s + m_clipboard->storageLabel() : QString();
}

QString DebugSettingsModel::captureLine() const
{
    const ScreenshotWatcher *capture = m_clipboard ? m_clipboard->capture() : nullptr;
    return capture ? u"Prints e gravações: "_s + capture->status() : QString();
}

void DebugSettingsModel::pageShown()
{
    // Cancels a pending delayed refresh, clears messages and the picked screen, and reloads
    // screens and pill text.
    m_refresh.cancel();
    m_diagnosticsMessage.clear();
    m_pillTestKey.clear();
    m_pillMessage.clear();
    refreshScreens();
    m_pillDiagnosticText
        = m_services.shell.pillDiagnosticsText ? m_services.shell.pillDiagnosticsText() : QString();
    Q_EMIT localChanged();
}

void DebugSettingsModel::copyDiagnostics()
{
    // Copies an empty report when no builder is given; the message counts characters through
    // UserText::characterCount.
    const QString report = m_services.buildReport ? m_services.buildReport() : QString();
    AppDiagnostics::copyToClipboard(report, m_services.copyText);
    m_diagnosticsMessage = u"Copiado ("_s
        + NumberText::counted(UserText::characterCount(report), u"caractere", u"caracteres") + u")."_s;
    Q_EMIT localChanged();
}

void DebugSettingsModel::setSurfaceIndex(int index)
{
    const QList<ClosedSurfacePreference> cases = ClosedSurfacePreferences::allCases();
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= cases.size())
        return;
    m_services.prefs.change([&](ShellPreferences &p) { p.closedSurface = cases.at(index); });
}

void DebugSettingsModel::setOpacity(double opacity)
{
    m_services.prefs.change([&](ShellPreferences &p) { p.backgroundOpacity = opacity; });
}

void DebugSettingsModel::setScreenOverride(int row, int choice)
{
    // Row indexes refer to m_screens as it is at call time; choice 0 removes the override, and 1
    // or 2 stores notch or pill.
    if (row < 0 || row >= m_screens->rows().size() || choice < 0 || choice > 2)
        return;
    const QString key = m_screens->rows().at(row).key;
    m_services.prefs.change([&](ShellPreferences &p) {
        if (choice == 0)
            p.screenOverrides.remove(key);
        else
            p.screenOverrides.insert(key, choice == 1 ? ShellStyle::notch : ShellStyle::pill);
    });
}

void DebugSettingsModel::pickScreen(int index)
{
    if (index < 0 || index >= m_screenInfos.size())
        return;
    // Stores the key, not the index, so pickedScreenIndex finds it again after the screen list is
    // rebuilt.
    m_pillTestKey = m_screenInfos.at(index).key;
    Q_EMIT localChanged();
}

void DebugSettingsModel::refreshPillDiagnostics()
{
    if (m_services.shell.pillDiagnosticsText)
        m_pillDiagnosticText = m_services.shell.pillDiagnosticsText();
    Q_EMIT localChanged();
}

void DebugSettingsModel::recreatePanels()
{
    if (m_services.shell.recreatePanels)
        m_services.shell.recreatePanels();
    // refreshPillDiagnostics emits localChanged, which announces this message too.
    m_pillMessage = u"Painéis recriados."_s;
    refreshScreens();
    refreshPillDiagnostics();
}

void DebugSettingsModel::showTestPill()
{
    const QString key = pickedScreenKey();
    // False both when the callback is missing and when it reports failure.
    const bool ok = m_services.shell.showTestPill && m_services.shell.showTestPill(key);
    m_pillMessage = ok ? u"Teste aberto; fecha sozinho em 5 s."_s : u"Essa tela não tem painel."_s;
    Q_EMIT localChanged();
    // Cancelling first keeps only the latest delayed refresh; QPointer skips it if the model was
    // destroyed.
    m_refresh.cancel();
    m_refresh = m_services.mainQueue.after(refreshDelay, [self = QPointer(this)] {
        if (self)
            self->refreshPillDiagnostics();
    });
}

void DebugSettingsModel::setItemLimitIndex(int index)
{
    const QList<qint64> options = ClipboardPolicy::itemLimitOptionsMB();
    // Ignored without a clipboard or for an out-of-range index.
    if (m_clipboard && index >= 0 && index < options.size())
        m_clipboard->setItemLimitMB(options.at(index));
}

void DebugSettingsModel::setVideoLimitIndex(int index)
{
    const QList<int> options = ClipboardVideoLimits::sourceLimitOptionsGB();
    if (m_clipboard && index >= 0 && index < options.size())
        m_clipboard->setVideoLimitGB(options.at(index));
}

void DebugSettingsModel::refreshScreens()
{
    m_screenInfos = m_services.shell.screenInfos ? m_services.shell.screenInfos() : QList<ShellScreenInfo> {};
    const ShellPreferences &prefs = m_services.prefs.prefs();
    QList<DebugScreensModel::Row> rows;
    QStringList names;
    // Rows carry a label with the camera-cutout suffix, while the choices use bare names. Both
    // follow m_screenInfos order, so index i means the same screen in each.
    for (const ShellScreenInfo &info : m_screenInfos) {
        rows.append({info.key,
            info.name + (info.hasNotch ? u" (com recorte de câmera)"_s : u" (sem recorte de câmera)"_s),
            overrideIndex(prefs, info.key), info.isNotchFallback});
        names.append(info.name);
    }
    m_screens->setRows(rows);
    m_screenChoices->setTitles(names);
    Q_EMIT localChanged();
}

} // namespace orvi
