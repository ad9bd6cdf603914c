/*
 * Builds the music module around one MusicModel and the MusicTabModel over it, and wires the tab's
 * requests back to the module. A shared flag, cleared by the destructor, lets callbacks that
 * outlive the module see that it is gone. setActive goes through the first-switch deferral, which
 * starts or stops the model. The compact state asks for room only while the primary source plays.
 */
#include "app/Music/MusicModule.hpp"

#include "app/Music/MusicAppOpener.hpp"
#include "app/Music/MusicTabTexts.hpp"
#include "core/NowPlaying/CoverOpenRecord.hpp"
#include "platform/Permissions.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

// The tab is built over *m_model, so m_model must stay declared before m_tab, because the member
// order fixes the order of initialization.
MusicModule::MusicModule(
    UserDefaults &defaults, std::optional<MusicPorts> ports, MusicModuleServices services)
    : m_descriptor(makeDescriptor())
    , m_services(services)
    , m_model(std::make_unique<MusicModel>(defaults, std::move(ports)))
    , m_tab(std::make_unique<MusicTabModel>(*m_model, services.mainQueue, services.clock))
{
    // The tab's callbacks hold a weak reference to m_alive. Once the module is destroyed the
    // shared flag goes with it, and the callbacks do nothing.
    std::weak_ptr<bool> alive = m_alive;
    m_tab->onOpenSource = [this, alive](const MusicOpenAction &action) {
        if (!alive.expired())
            openSource(action);
    };
    // Does nothing when the application has not set onOpenMusicSettings.
    m_tab->onOpenMusicSettings = [this, alive] {
        if (!alive.expired() && onOpenMusicSettings)
            onOpenMusicSettings();
    };
    // Captures only the permissions service, which must outlive the module, so this callback needs
    // no liveness check.
    m_tab->onOpenAutomationPane = [&permissions = services.permissions] {
        permissions.openPrivacyPane(MusicTabTexts::automationPane);
    };
}

// Marks the module dead while its members are still being torn down; the opener's completion
// checks this value as well as expiry.
MusicModule::~MusicModule()
{
    *m_alive = false;
}

ModuleDescriptor MusicModule::makeDescriptor()
{
    // The module asks for Automation over exactly the two players the model watches.
    return ModuleDescriptor {ModuleID(u"musica"_s), u"Música"_s, u"music.note"_s,
        {PermissionKind::automation(u"com.spotify.client"_s),
            PermissionKind::automation(u"com.apple.Music"_s)},
        true, CardSize::medium};
}

void MusicModule::setActive(bool active)
{
    // The first switch may take effect later; the deferral's callback starts or stops the model.
    m_switch.set(active);
}

QString MusicModule::diagnosticSummary() const
{
    // Without an opener there is no last record, and the empty optional is still passed to
    // diagnosticLine.
    const std::optional<CoverOpenRecord> record
        = m_services.opener ? m_services.opener->lastRecord() : std::optional<CoverOpenRecord>();
    return m_model->summary(timeZone) + u'\n' + CoverOpenRecord::diagnosticLine(record, timeZone);
}

std::optional<CompactState> MusicModule::compactState() const
{
    // Only the primary source's playing state decides, so a paused or missing source gives no
    // compact state.
    const std::optional<MediaSource> primary = m_model->sources()->list().primary();
    if (!primary || !primary->isPlaying())
        return std::nullopt;
    return CompactState {compactWidth, compactWidth, compactPriority};
}

QUrl MusicModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Music/qml/MusicTabView.qml"_s);
}

QUrl MusicModule::compactLeadingUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Music/qml/MusicCompactLeading.qml"_s);
}

QUrl MusicModule::compactTrailingUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Music/qml/MusicCompactTrailing.qml"_s);
}

void MusicModule::openSource(const MusicOpenAction &action)
{
    // An action that opens nothing, or a missing opener, ends here without closing the panel.
    if (!action.isActionable() || !m_services.opener)
        return;
    std::weak_ptr<bool> alive = m_alive;
    // The completion may run after the module is gone. It closes the panel only while the flag
    // exists and reads true, and only if onClosePanel is set.
    m_services.opener->perform(action, [this, alive] {
        if (!alive.expired() && *alive.lock() && onClosePanel)
            onClosePanel();
    });
}

} // namespace orvi
