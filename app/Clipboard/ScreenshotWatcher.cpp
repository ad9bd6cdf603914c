/*
 * Watches a screenshot folder and copies each new capture to the clipboard, PNG bytes for a
 * screenshot and a file URL for a recording, then records it in the history with its origin.
 * start() lists the folder, seeds the watch state with the names already there so they are
 * ignored, and subscribes to folder events. Each event runs pollOnce(), which hands a fresh
 * listing to m_state.tick(), delivers what it reports ready, and keeps a timer armed while files
 * are still pending. Switching on needs a stored consent, asked for through an alert; status text
 * and counters feed the settings UI and diagnostics.
 */
#include "app/Clipboard/ScreenshotWatcher.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/PasteboardReader.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "platform/Alerts.hpp"
#include "platform/Clock.hpp"
#include "platform/FilePanels.hpp"
#include "platform/Pasteboard.hpp"

#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace orvi {

ScreenshotWatcher::ScreenshotWatcher(ClipboardModel &model, CaptureServices services)
    : m_model(model)
    , m_s(std::move(services))
    , m_status(u"desligado"_s)
{
    const UserDefaults &defaults = m_model.services().defaults;
    // Watching counts as on only when both the switch and the consent were stored; the constructor
    // does not call start().
    m_enabled = defaults.boolValue(CaptureKeys::enabled) && defaults.boolValue(CaptureKeys::consentGiven);
    // With no watch running, the text describes the folder currentFolder() resolves.
    m_folderText = ScreenCaptureLocation::describe(currentFolder(), m_s.home);
}

ScreenshotWatcher::~ScreenshotWatcher()
{
    stop();
}

bool ScreenshotWatcher::hasChosenFolder() const
{
    return m_model.services().defaults.string(CaptureKeys::folder).has_value();
}

void ScreenshotWatcher::log(const QString &message) const
{
    OrviLog::shared().log(u"capturas"_s, message);
}

void ScreenshotWatcher::setStatus(const QString &status)
{
    // Equal text emits nothing, so repeated polls with the same outcome stay silent.
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void ScreenshotWatcher::setEnabledValue(bool on)
{
    // Always notify: a refused consent must turn a switch the user already flipped back off.
    m_enabled = on;
    Q_EMIT enabledChanged();
}

void ScreenshotWatcher::refreshFolderText()
{
    // While watching, the folder in use is described; otherwise the one a new start() would
    // resolve.
    m_folderText = ScreenCaptureLocation::describe(m_folder.value_or(currentFolder()), m_s.home);
    Q_EMIT folderChanged();
}

CaptureFolder ScreenshotWatcher::currentFolder() const
{
    // Resolves the stored choice together with the system folder, the default folders and home,
    // with the directory-existence check supplied by the file service.
    return ScreenCaptureLocation::resolve(m_model.services().defaults.string(CaptureKeys::folder),
        m_s.systemFolder, m_s.defaultFolders, m_s.home,
        [this](const QString &path) { return m_s.files.directoryExists(path); });
}

void ScreenshotWatcher::setEnabled(bool on)
{
    UserDefaults &defaults = m_model.services().defaults;
    if (!on) {
        // Switching off stores the setting and clears the flag, then tears down the watch before
        // the status changes.
        defaults.setBool(CaptureKeys::enabled, false);
        setEnabledValue(false);
        stop();
        setStatus(u"desligado"_s);
        log(u"observação das capturas desligada"_s);
        return;
    }
    // Consent is already stored, so no question is asked.
    if (defaults.boolValue(CaptureKeys::consentGiven))
        return switchOn();
    const QString informative = u"O Orvi vai olhar a pasta onde as capturas de tela são salvas (agora: "_s
        + currentFolder().path
        + u") e, quando aparecer um print ou uma gravação NOVOS, copiar para o clipboard: a imagem (print) "
          u"ou o "
          u"arquivo (gravação). Arquivos que já estavam lá são ignorados.\n\n"
          u"O Orvi só lê a lista de arquivos e o conteúdo dos prints novos. Nada sai do seu computador.\n\n"
          u"Quando o histórico do Clipboard estiver ligado, a captura também entra nele (origem \"print\" ou "
          u"\"gravação\")."_s;
    // The answer arrives later; the QPointer guard drops it if the watcher is gone by then.
    m_s.alerts.show(
        {u"Copiar prints e gravações para o clipboard?"_s, informative, {u"Ligar"_s, u"Agora não"_s}},
        [self = QPointer(this)](const AlertAnswer &button) {
            if (!self)
                return;
            // An alert that could not be shown puts its reason in the status.
            if (!button)
                self->setStatus(u"não consegui perguntar: "_s + button.error());
            // Any answer other than the first button, Ligar, turns the switch back off; only Ligar
            // stores consent and switches on.
            if (button != 0)
                return self->setEnabledValue(false);
            self->m_model.services().defaults.setBool(CaptureKeys::consentGiven, true);
            self->switchOn();
        });
}

void ScreenshotWatcher::switchOn()
{
    // The switch is stored before start(), so the setting holds even when listing or watching the
    // folder then fails.
    m_model.services().defaults.setBool(CaptureKeys::enabled, true);
    setEnabledValue(true);
    start();
}

void ScreenshotWatcher::chooseFolder()
{
    m_s.filePanels.chooseFolder(
        {u"Observar esta pasta"_s, u"Escolha a pasta onde seus prints e gravações são salvos."_s},
        [self = QPointer(this)](const PanelChoice &path) {
            if (!self)
                return;
            // A chooser that failed to open reports its error, no path means the choice was
            // cancelled and nothing changes, and a chosen path is stored and restarts a running
            // watch.
            if (!path)
                return self->setStatus(u"não consegui abrir a janela de escolha: "_s + path.error());
            if (!*path)
                return;
            self->m_model.services().defaults.setString(CaptureKeys::folder, **path);
            self->restartIfRunning();
        },
        // The status before comes back once the chooser shows.
        [self = QPointer(this), before = m_status](const QString &why) {
            static const QString waiting = u"a janela de escolha ainda não abriu: "_s;
            if (!self)
                return;
            // A non-empty reason means the chooser still has not shown; an empty one brings back
            // the earlier status, but only while the waiting text is still displayed, so a status
            // set meanwhile is kept.
            if (!why.isEmpty())
                self->setStatus(waiting + why);
            else if (self->m_status.startsWith(waiting))
                self->setStatus(before);
        });
}

void ScreenshotWatcher::useSystemFolder()
{
    // With the stored choice removed, currentFolder() resolves a folder without it.
    m_model.services().defaults.remove(CaptureKeys::folder);
    restartIfRunning();
}

void ScreenshotWatcher::restartIfRunning()
{
    // A running watch restarts on the new folder, and start() refreshes the text itself.
    if (m_enabled)
        return start();
    refreshFolderText();
}

void ScreenshotWatcher::start()
{
    // Stopping first means a restart never leaves the old subscription or timer alive.
    stop();
    m_folder = currentFolder();
    refreshFolderText();
    // A fresh watch state on each start, so files pending from an earlier folder do not carry
    // over.
    m_state = CaptureWatchState(maxTicks);
    const std::optional<QList<CaptureEntry>> entries = listing(m_folder->path);
    if (!entries) {
        ++m_failures;
        setStatus(u"sem acesso à pasta (veja as permissões dela)"_s);
        log(u"não consegui listar a pasta: acesso negado ou pasta indisponível"_s);
        return;
    }
    QStringList names;
    for (const CaptureEntry &entry : *entries)
        names.append(entry.name);
    // Names already present are seeded so only files that appear afterwards are delivered.
    m_state.seed(names);
    m_source = m_s.files.watch(m_folder->path, [self = QPointer(this)](FileEvents::Change change) {
        if (self)
            self->directoryChanged(change);
    });
    // A watch that did not become active reports it in the status; no folder events will arrive.
    if (!m_source.isActive()) {
        ++m_failures;
        setStatus(u"não consegui abrir a pasta para observar"_s);
        log(u"não consegui observar a pasta"_s);
        return;
    }
    setStatus(u"observando (%1 arquivos já existentes serão ignorados)"_s.arg(entries->size()));
    log(u"observando a pasta ("_s + m_folderText + u')');
}

void ScreenshotWatcher::stop()
{
    // The timer is cancelled and its handle cleared so ensurePollTimer() sees none running;
    // clearing m_folder makes later events and polls return early.
    m_pollTimer.cancel();
    m_pollTimer = {};
    m_source.reset();
    m_folder.reset();
}

std::optional<QList<CaptureEntry>> ScreenshotWatcher::listing(const QString &path) const
{
    // A folder that cannot be listed gives none; an empty folder gives an empty list.
    const std::optional<QList<FolderFile>> files = m_s.files.list(path);
    if (!files)
        return std::nullopt;
    QList<CaptureEntry> entries;
    entries.reserve(files->size());
    for (const FolderFile &file : *files)
        entries.append({file.name, file.size});
    return entries;
}

void ScreenshotWatcher::directoryChanged(FileEvents::Change change)
{
    // Events that arrive after stop() are ignored.
    if (!m_folder)
        return;
    // A vanished folder ends the watch; only switching off and on again resolves a folder anew.
    if (change == FileEvents::Change::folderGone) {
        stop();
        setStatus(u"a pasta observada foi movida ou apagada; desligue e ligue de novo"_s);
        log(u"pasta observada sumiu"_s);
        return;
    }
    pollOnce();
}

void ScreenshotWatcher::pollOnce()
{
    if (!m_folder)
        return;
    const QString path = m_folder->path;
    const std::optional<QList<CaptureEntry>> entries = listing(path);
    if (!entries) {
        ++m_failures;
        setStatus(u"falha ao ler a pasta"_s);
        // A failed listing still keeps the timer armed, so polling retries while files are
        // pending.
        return ensurePollTimer();
    }
    // Every capture the tick reports ready is delivered, in the order reported.
    for (const CaptureReady &ready : m_state.tick(*entries))
        deliver(ready, path);
    ensurePollTimer();
}

void ScreenshotWatcher::ensurePollTimer()
{
    // Keeps a timer alive exactly while files are pending and a folder is watched: it arms one
    // when pending but idle and cancels it when nothing is pending. Each firing clears the handle
    // before polling, so that poll can arm the next.
    const bool running = m_pollTimer.isValid() && !m_pollTimer.isCancelled();
    if (m_state.pendingCount() > 0 && !running && m_folder) {
        m_pollTimer = m_model.services().mainQueue.after(pollInterval, [self = QPointer(this)] {
            if (!self)
                return;
            self->m_pollTimer = {};
            self->pollOnce();
        });
    } else if (m_state.pendingCount() == 0 && running) {
        m_pollTimer.cancel();
        m_pollTimer = {};
    }
}

// A write counts only if the pasteboard change count moved past its value before the write; the
// new count goes to markOwnWrite() before the capture is recorded.
void ScreenshotWatcher::deliver(const CaptureReady &ready, const QString &folderPath)
{
    ClipboardServices &s = m_model.services();
    const QString path = folderPath + u'/' + ready.fileName;
    const QString time = s.clock.now().toLocalTime().toString(u"HH:mm:ss"_s);
    const qint64 before = s.pasteboard.changeCount();
    // A recording is copied as a file URL and its bytes are never read.
    if (ready.kind == CaptureKind::recording) {
        const qint64 after
            = s.pasteboard.write({{PasteboardTypes::uriList, PasteboardReader::uriList({path})}});
        if (after <= before) {
            ++m_failures;
            return setStatus(u"não consegui copiar a gravação"_s);
        }
        m_model.markOwnWrite(after);
        ++m_copiedRecordings;
        setStatus(u"última: gravação copiada às "_s + time);
        m_model.recordCapture(ClipboardContent::files({path}), {}, ClipboardOrigin::recording);
        return log(u"gravação copiada para o clipboard"_s);
    }
    const std::optional<QByteArray> png = pngData(path);
    if (!png) {
        ++m_failures;
        setStatus(u"não consegui ler o print (grande demais ou formato não suportado)"_s);
        return log(u"print não lido"_s);
    }
    const qint64 after = s.pasteboard.write({{PasteboardTypes::png, *png}});
    if (after <= before) {
        ++m_failures;
        return setStatus(u"não consegui copiar o print"_s);
    }
    // Known as Orvi's own even when another copy comes before the history looks.
    m_model.markOwnWrite(after);
    ++m_copiedScreenshots;
    setStatus(u"última: print copiado às "_s + time);
    // The image descriptor is left empty, and the PNG bytes go with it to recordCapture().
    m_model.recordCapture(ClipboardContent::image({}), *png, ClipboardOrigin::screenshot);
    log(u"print copiado para o clipboard (%1 bytes)"_s.arg(png->size()));
}

std::optional<QByteArray> ScreenshotWatcher::pngData(const QString &path) const
{
    // Reads at most maxScreenshotBytes; a .png extension in any case is passed on as it is, and
    // any other file is decoded and re-encoded as PNG. A path with no dot gives index -1, so
    // mid(0) compares the whole path.
    const std::optional<QByteArray> bytes = m_s.files.read(path, maxScreenshotBytes);
    if (!bytes)
        return std::nullopt;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (path.mid(dot + 1).toLower() == u"png"_s)
        return bytes;
    return ImageTools::toPNG(*bytes);
}

QString ScreenshotWatcher::diagnosticSummary() const
{
    // One line for diagnostics: both flags, the folder text, the three counters and the current
    // status.
    const bool consent = m_model.services().defaults.boolValue(CaptureKeys::consentGiven);
    return u"capturas: %1 (consentimento: %2; observando: %3; pasta: %4; prints %5, gravações %6, falhas %7; "
           u"estado: %8)"_s.arg(m_enabled ? u"ligada"_s : u"desligada"_s, consent ? u"sim"_s : u"não"_s,
               isWatching() ? u"sim"_s : u"não"_s, m_folderText, QString::number(m_copiedScreenshots),
               QString::number(m_copiedRecordings), QString::number(m_failures), m_status);
}

} // namespace orvi
