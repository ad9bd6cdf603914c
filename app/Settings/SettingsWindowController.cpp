/*
 * Builds the settings window's models from the given services, registers the window's tab pages
 * and backup section in the page registry, and makes the QML window lazily. The constructor makes
 * the always-present models first, then the backup and feedback controllers when all their
 * services exist, and only then calls registerPages, which reads those optional members to decide
 * which entries to add. show() makes the window once, refreshes the shortcut-backed models,
 * activates the app and brings the window forward. The destructor deletes the window if it still
 * exists.
 */
#include "app/Settings/SettingsWindowController.hpp"

#include "app/Support/DialogNotice.hpp"
#include "app/Support/DismissibleLayer.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/Settings/FeedbackFormController.hpp"
#include "app/Settings/LyricsSettingsModel.hpp"
#include "app/Settings/ModuleListModel.hpp"
#include "app/Settings/NamedShortcutModel.hpp"
#include "app/Settings/SettingsBackupController.hpp"
#include "app/Settings/SettingsViewModel.hpp"
#include "app/Settings/ShortcutsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kViews = u"qrc:/qt/qml/Orvi/Settings/qml/"_s;
using enum OrviSettingsOptionID;

// The feedback endpoint a build may name in place of the default; it must be https with a host.
std::optional<QString> builtFeedbackURL()
{
#ifdef ORVI_FEEDBACK_URL
    // The macro has to expand to a string literal, because QStringLiteral builds its string at
    // compile time.
    return QStringLiteral(ORVI_FEEDBACK_URL);
#else
    // Without the macro, nullopt is handed to OrviFeedback::endpoint, which makes the choice
    // itself.
    return std::nullopt;
#endif
}
} // namespace

// The later members read m_services, which works because it is declared first in the class;
// declaration order, not initialiser order, sets the order of construction.
SettingsWindowController::SettingsWindowController(SettingsWindowServices services)
    : m_services(std::move(services))
    , m_viewModel(std::make_unique<SettingsViewModel>(m_services.navigation, m_services.pages,
          m_services.general.prefs, m_services.mainQueue, m_services.reduceMotion))
    , m_general(std::make_unique<GeneralSettingsModel>(m_services.general))
    , m_moduleList(std::make_unique<ModuleListModel>(m_services.modules))
    , m_links(std::make_unique<ShortcutsSettingsModel>(m_services.shortcutStore,
          m_services.makeLinkID ? m_services.makeLinkID : &ShortcutsSettingsModel::newID))
    , m_openClipboard(
          std::make_unique<NamedShortcutModel>(m_services.general.shortcuts, ShortcutName::openClipboard))
    , m_pastePlain(
          std::make_unique<NamedShortcutModel>(m_services.general.shortcuts, ShortcutName::pastePlainText))
{
    // `s` refers to the stored copy, since the constructor's parameter was moved from.
    const SettingsWindowServices &s = m_services;
    // The backup controller needs all six optional services. Any null one leaves m_backup empty,
    // and the backup section unregistered.
    if (s.clipboard && s.notes && s.tools && s.filePanels && s.userFiles && s.clock) {
        m_backup = std::make_unique<SettingsBackupController>(
            SettingsBackupServices {s.modules.registry(), s.general.prefs, *s.clipboard, *s.notes, *s.tools,
                s.general.shortcuts, *s.filePanels, *s.userFiles, *s.clock, s.activateApp});
    }
    if (s.feedbackHttp) {
        m_feedback = std::make_unique<FeedbackFormController>(
            FeedbackFormController::Services {*s.feedbackHttp, s.mainQueue,
                OrviFeedback::endpoint(builtFeedbackURL()), s.general.version, s.appBuild, s.systemVersion});
    }
    // This must run after m_backup and m_feedback are made, since registerPages adds their entries
    // only when they exist.
    registerPages();
}

SettingsWindowController::~SettingsWindowController()
{
    // m_window is a QPointer, so a window already destroyed yields null, and deleting null does
    // nothing.
    delete m_window.data();
}

void SettingsWindowController::registerPages()
{
    using Registry = SettingsPageRegistry;
    // These are the general page's searchable options. splitByNotch joins them only when split is
    // available, so only then does search offer it.
    QList<OrviSettingsOptionID> general {shellMode, openTrigger, displayTarget, hideFullScreen, tolpa,
        globalShortcut, loginItem, panelSize, surfaceStyle, appIcon, updates};
    if (m_services.general.splitAvailable)
        general.append(splitByNotch);
    // The Entry is initialised by position: kind, id, tab, component, inputs, options. visible and
    // title keep their defaults.
    m_services.pages.add({Registry::Page, u"general"_s, SettingsNavigation::General,
        QUrl(kViews + u"GeneralSettingsPage.qml"_s),
        {{u"model"_s, m_general.get()}, {u"settings"_s, m_viewModel.get()}}, general});
    m_services.pages.add({Registry::Page, u"modules"_s, SettingsNavigation::Modules,
        QUrl(kViews + u"ModulesSettingsPage.qml"_s), {{u"model"_s, m_moduleList.get()}}, {moduleList}});
    // The lyrics model is made before the page, since it is one of the page's inputs; both exist
    // only with the music model.
    if (m_services.music) {
        m_lyrics = std::make_unique<LyricsSettingsModel>(*m_services.music);
        m_services.pages.add(
            {Registry::Page, u"music"_s, SettingsNavigation::Music, QUrl(kViews + u"MusicSettingsPage.qml"_s),
                {{u"model"_s, m_services.music}, {u"lyrics"_s, m_lyrics.get()}},
                {coverTintPanel, coverTintPill, lyrics, lyricsSync}});
    }
    // With clipboard but no notes, no page is registered for the Clipboard tab.
    if (m_services.clipboard && m_services.notes) {
        m_services.pages.add({Registry::Page, u"clipboard"_s, SettingsNavigation::Clipboard,
            QUrl(u"qrc:/qt/qml/Orvi/Clipboard/qml/ClipboardSettingsView.qml"_s),
            {{u"model"_s, m_services.clipboard}, {u"notes"_s, m_services.notes},
                {u"openClipboardShortcut"_s, m_openClipboard.get()},
                {u"pastePlainShortcut"_s, m_pastePlain.get()}},
            {clipboardHistory, clipboardCapture, clipboardShortcuts, clipboardIgnoredApps, clipboardStorage,
                notesFolder, notesEditor}});
    } else if (m_services.notes) {
        // Without the clipboard module the tab holds the notes cards alone.
        m_services.pages.add({Registry::Page, u"clipboard"_s, SettingsNavigation::Clipboard,
            QUrl(u"qrc:/qt/qml/Orvi/Notes/qml/NotesSettingsPage.qml"_s), {{u"model"_s, m_services.notes}},
            {notesFolder, notesEditor}});
    }
    if (m_backup) {
        // This is a Section, not a Page, so it sits on the General tab beside that tab's page and
        // adds the backup option to search.
        m_services.pages.add({Registry::Section, u"backup"_s, SettingsNavigation::General,
            QUrl(kViews + u"BackupSettingsSection.qml"_s), {{u"backup"_s, m_backup.get()}},
            {OrviSettingsOptionID::backup}, true, {}});
    }
    m_services.pages.add({Registry::Page, u"shortcuts"_s, SettingsNavigation::Shortcuts,
        QUrl(kViews + u"ShortcutsSettingsPage.qml"_s), {{u"model"_s, m_links.get()}}, {shortcutList}});
    if (m_feedback) {
        m_services.pages.add({Registry::Page, u"feedback"_s, SettingsNavigation::Feedback,
            QUrl(kViews + u"FeedbackSettingsPage.qml"_s), {{u"model"_s, m_feedback.get()}},
            {OrviSettingsOptionID::feedback}});
    }
}

QQuickWindow *SettingsWindowController::make()
{
    // The view model and the notice are passed as initial properties, so the window has them from
    // the moment it is created.
    QQmlComponent component(&m_services.engine, QUrl(kViews + u"SettingsWindow.qml"_s));
    QObject *object
        = component.createWithInitialProperties({{u"viewModel"_s, QVariant::fromValue(m_viewModel.get())},
            {u"notice"_s, QVariant::fromValue(m_services.dialogNotice)}});
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window) {
        OrviLog::shared().error(
            u"ajustes"_s, u"a janela de Ajustes não carregou: "_s + component.errorString());
        // A root that is not a window is deleted so it does not leak; a failed creation gives
        // nullptr, and errorString says why.
        delete object;
        return nullptr;
    }
    // Esc closes an open warning or question, in a page or in a sheet, before the sheet or the page.
    DismissibleLayer::dismissOnEscape(*window);
    window->setMinimumSize(QSize(minimumWidth, minimumHeight));
    window->resize(width, height);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the window in the primary screen's available area. For an area of 1440x900 at
        // the origin: (720−410, 450−280) = (310, 170).
        window->setPosition(area.center() - QPoint(width / 2, height / 2));
    }
    return window;
}

void SettingsWindowController::show()
{
    // The window is made once. A failed make leaves m_window null, so each later show() tries
    // again.
    if (!m_window)
        m_window = make();
    if (!m_window)
        return;
    // The models are refreshed on every show, since settings may have changed while the window was
    // hidden.
    m_general->refresh();
    m_openClipboard->refresh();
    m_pastePlain->refresh();
    if (m_services.activateApp)
        m_services.activateApp();
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void SettingsWindowController::refreshShortcuts()
{
    // Only the general model's shortcut is refreshed here, unlike show(), which refreshes the
    // whole general model.
    m_general->refreshShortcut();
    m_openClipboard->refresh();
    m_pastePlain->refresh();
}

} // namespace orvi
