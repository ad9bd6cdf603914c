/*
 * Turns the live settings from the module registry, shell preferences, clipboard, notes, tools and
 * global shortcuts into a BackupSettings snapshot. Export encodes that snapshot and writes it to a
 * file chosen in a save panel. Import reads a chosen file within a size bound and plans it through
 * the codec's migrations. It then narrows the result to what this machine can apply and keeps it
 * as the preview, with its diff against the snapshot and its warnings. Only confirmImport applies
 * the preview, through the same models, and counts the changes by diffing a snapshot taken before
 * against one taken after. setMessage and setPreview are the only places that raise messageChanged
 * and previewChanged.
 */
#include "app/Settings/SettingsBackupController.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Backup/BackupShortcutReview.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Modules/ModuleLayout.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Notes/NoteSortOrder.hpp"
#include "core/Text/NumberText.hpp"
#include "platform/Clock.hpp"
#include "platform/FilePanels.hpp"
#include "platform/UserFiles.hpp"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Category for every log line this controller writes.
const QString kCategory = u"backup"_s;
const QString kNameFilter = u"JSON (*.json)"_s;

// Puts the count with its singular or plural word, for the user-facing messages and log lines.
QString changesText(qint64 count)
{
    return NumberText::counted(count, u"mudança", u"mudanças");
}

// Raw id strings of the given modules, in the order given; callers pass the registry's order.
QStringList idsOf(const QList<OrviModule *> &modules)
{
    QStringList ids;
    for (const OrviModule *module : modules)
        ids.append(module->descriptor().id.rawValue);
    return ids;
}

// Wraps each raw string in a ModuleID with no check, one for one, keeping order and duplicates.
QList<ModuleID> moduleIDs(const QStringList &raw)
{
    QList<ModuleID> ids;
    for (const QString &id : raw)
        ids.append(ModuleID(id));
    return ids;
}

} // namespace

SettingsBackupController::SettingsBackupController(SettingsBackupServices services, QObject *parent)
    : QObject(parent)
    , m_s(std::move(services))
{
}

// QLocale::c() fixes the digits and pattern whatever the user's locale, and the instant is turned
// into local time first, so the date is the one on the user's clock.
QString SettingsBackupController::defaultFileName(const QDateTime &now)
{
    return u"Orvi-ajustes-"_s + QLocale::c().toString(now.toLocalTime(), u"yyyy-MM-dd"_s) + u".json"_s;
}

// Empty while there is no preview; otherwise joins the change count, the chosen file's name and
// the plan's schemaVersion.
QString SettingsBackupController::previewHeadline() const
{
    if (!m_preview)
        return {};
    return u"Prévia: "_s
        + NumberText::counted(m_preview->changes.size(), u"mudança vinda", u"mudanças vindas") + u" de "_s
        + m_preview->fileName + u" (formato v"_s + QString::number(m_preview->plan.schemaVersion) + u")"_s;
}

// Both properties share messageChanged, so it fires once when either the text or the flag differs,
// and not at all for a repeat.
void SettingsBackupController::setMessage(const QString &message, bool isError)
{
    if (message == m_message && isError == m_messageIsError)
        return;
    m_message = message;
    m_messageIsError = isError;
    Q_EMIT messageChanged();
}

// Clearing an already empty preview does nothing. Any other call refills both list models from the
// new preview, or empties them, before previewChanged fires, so views that read them on the signal
// see matching data.
void SettingsBackupController::setPreview(std::optional<Preview> preview)
{
    if (!preview && !m_preview)
        return;
    m_preview = std::move(preview);
    m_changes.setChanges(m_preview ? m_preview->changes : QList<BackupChange>());
    m_warnings.setLines(m_preview ? m_preview->warnings : QStringList());
    Q_EMIT previewChanged();
}

BackupSettings SettingsBackupController::currentSnapshot() const
{
    BackupSettings s;
    // Order and enabled state are read from the registry at call time, and every registered module
    // gets an enabled entry.
    const QStringList order = idsOf(m_s.registry.allInOrder());
    BackupModules modules {order, {}};
    for (const QString &id : order)
        modules.enabled.insert(id, m_s.registry.isEnabled(ModuleID(id)));
    s.modules = modules;

    const ShellPreferences &p = m_s.prefs.prefs();
    s.shell = BackupShell {
        p.styleMode, p.openTrigger, p.panelWidth, p.panelHeight, p.backgroundOpacity, p.hideInFullScreen};

    const ClipboardModel &clip = m_s.clipboard;
    s.clipboard
        = BackupClipboard {clip.retentionDays(), clip.itemLimitMB(), clip.pasteOnClick(), clip.ignoredApps()};

    s.notes = BackupNotes {m_s.notes.monospaced(), NoteSortOrders::rawValue(m_s.notes.sortOrder())};

    const MeetingBarSettings &m = m_s.tools.meetings();
    s.meetings = BackupMeetings {m.showTextInMenuBar, m.lookaheadHours, m.titleMaxChars, m.leadMinutes};
    s.caffeine = m_s.tools.caffeine();
    s.pomodoro = m_s.tools.pomodoro();

    // One entry for each name in BackupShortcutNames::allowed(), in that order. A name
    // ShortcutNames does not know, or one with no live shortcut, keeps empty keyCode and
    // modifiers, the same form as turned off.
    QList<BackupShortcut> shortcuts;
    for (const QString &name : BackupShortcutNames::allowed()) {
        BackupShortcut entry {name, {}, {}};
        const std::optional<ShortcutName> known = ShortcutNames::fromRaw(name);
        const std::optional<QKeyCombination> combination
            = known ? m_s.shortcuts.shortcut(*known) : std::nullopt;
        // A key the file format has no code for is written as turned off.
        if (const auto stroke
            = combination ? BackupKeyCodes::fromKeyCombination(*combination) : std::nullopt) {
            entry.keyCode = stroke->keyCode;
            entry.modifiers = stroke->modifiers;
        }
        shortcuts.append(entry);
    }
    s.shortcuts = shortcuts;
    return s;
}

void SettingsBackupController::exportToFile()
{
    // Any pending import preview is dropped before exporting, so it can no longer be confirmed.
    setPreview(std::nullopt);
    const SettingsBackupDocument document(SettingsBackupDocument::currentVersion,
        SettingsBackupCodec::isoString(m_s.clock.now()), currentSnapshot());
    const std::optional<QByteArray> bytes = SettingsBackupCodec::encode(document);
    // If encoding fails the export stops here, before the app is activated or a panel opens.
    if (!bytes) {
        setMessage(u"Não consegui montar o arquivo de ajustes."_s, true);
        OrviLog::shared().error(kCategory, u"falha ao serializar a exportação"_s);
        return;
    }
    if (m_s.activateApp)
        m_s.activateApp();
    const FilePanelRequest request {u"Exportar ajustes do Orvi"_s,
        u"O arquivo guarda só ajustes (ordem dos módulos, aparência, limites, atalhos de teclado globais…). "
        u"Não inclui os links da Home, o clipboard, as notas, chaves nem dados da agenda."_s,
        kNameFilter, defaultFileName(m_s.clock.now())};
    // Through the QPointer, the callback does nothing if the controller is gone when the panel
    // answers. The encoded bytes are captured by value, so they live as long as the callback. A
    // panel error goes to tellChooserFailed, and a choice holding no path writes nothing.
    m_s.filePanels.chooseSaveFile(
        request,
        [self = QPointer(this), bytes = *bytes](const PanelChoice &path) {
            if (!self)
                return;
            if (!path)
                self->tellChooserFailed(path.error());
            else if (*path)
                self->write(**path, bytes);
        },
        chooserWaiting());
}

// A failed write shows the error text from UserFiles. A successful one names only the file, not
// its folder, with the byte count, e.g. "(2048 bytes)".
void SettingsBackupController::write(const QString &path, const QByteArray &bytes)
{
    if (const auto written = m_s.files.write(path, bytes); !written) {
        setMessage(u"Não consegui gravar o arquivo: "_s + written.error(), true);
        OrviLog::shared().error(kCategory, u"falha ao gravar a exportação"_s);
        return;
    }
    const QString size = QString::number(bytes.size());
    setMessage(
        u"Ajustes exportados para "_s + QFileInfo(path).fileName() + u" ("_s + size + u" bytes)."_s, false);
    OrviLog::shared().log(kCategory, u"ajustes exportados ("_s + size + u" bytes)"_s);
}

// Same flow as export, except that the chosen path goes to loadPreview and nothing is written or
// applied here.
void SettingsBackupController::chooseFileToImport()
{
    setPreview(std::nullopt);
    if (m_s.activateApp)
        m_s.activateApp();
    const FilePanelRequest request {u"Importar ajustes do Orvi"_s,
        u"Escolha um arquivo exportado pelo Orvi. Nada é aplicado antes de você ver a prévia e confirmar."_s,
        kNameFilter};
    m_s.filePanels.chooseOpenFile(
        request,
        [self = QPointer(this)](const PanelChoice &path) {
            if (!self)
                return;
            if (!path)
                self->tellChooserFailed(path.error());
            else if (*path)
                self->loadPreview(**path);
        },
        chooserWaiting());
}

// One static prefix both builds the waiting line and recognises it later. A non-empty reason shows
// the waiting line as a non-error. An empty reason clears the message only while it is still a
// waiting line, so a failure or result shown in between stays.
PanelWaiting SettingsBackupController::chooserWaiting()
{
    static const QString waiting = u"A janela de escolha do arquivo ainda não abriu: "_s;
    return [self = QPointer(this)](const QString &why) {
        if (!self)
            return;
        if (!why.isEmpty())
            self->setMessage(waiting + why + u"."_s, false);
        else if (self->m_message.startsWith(waiting))
            self->setMessage({}, false);
    };
}

void SettingsBackupController::tellChooserFailed(const QString &why)
{
    setMessage(u"Não consegui abrir a janela de escolha do arquivo: "_s + why + u"."_s, true);
}

void SettingsBackupController::loadPreview(const QString &path)
{
    using Error = SettingsBackupError;
    // A size known to exceed maxBytes is refused before any read. When the size is unknown, the
    // bounded read below still limits how much is loaded.
    if (const std::optional<qint64> size = m_s.files.size(path);
        size && *size > SettingsBackupCodec::maxBytes) {
        setMessage(Error {Error::Kind::tooLarge, *size}.message(), true);
        return;
    }
    // One byte past the limit is enough to know a file is too big; more is never read.
    const auto bytes = m_s.files.read(path, SettingsBackupCodec::maxBytes + 1);
    if (!bytes) {
        setMessage(u"Não consegui ler o arquivo."_s, true);
        return;
    }
    // Parsing, migration to currentVersion and validation happen in the codec, and its error
    // carries the text shown to the user.
    const auto plan = SettingsBackupCodec::plan(
        *bytes, SettingsBackupCodec::migrations(), SettingsBackupDocument::currentVersion);
    if (!plan) {
        setMessage(plan.error().message(), true);
        // A too-large file is not logged as invalid, just as the early size refusal above logs
        // nothing.
        if (plan.error().kind != Error::Kind::tooLarge)
            OrviLog::shared().log(kCategory, u"importação recusada: arquivo inválido"_s);
        return;
    }
    buildPreview(*plan, QFileInfo(path).fileName());
}

void SettingsBackupController::buildPreview(const SettingsImportPlan &plan, const QString &fileName)
{
    const QStringList registered = idsOf(m_s.registry.allInOrder());
    const QString home = OrviModuleAvailability::homeID().rawValue;
    // Entries for modules not registered here are removed first, so neither the ordering below nor
    // the diff sees them.
    BackupSettings incoming
        = plan.settings.restrictingModules(QSet<QString>(registered.cbegin(), registered.cend()));
    // Example: if ModuleLayout::ordered yields [b, home, a], removeAll leaves [b, a] and the
    // prepend gives [home, b, a]. Home is also forced on whenever it is registered.
    if (incoming.modules) {
        QStringList order;
        for (const ModuleID &id :
            ModuleLayout::ordered(moduleIDs(registered), moduleIDs(incoming.modules->order)))
            order.append(id.rawValue);
        // The registry keeps Home first and on; the preview shows what applying will really do.
        if (order.removeAll(home) > 0)
            order.prepend(home);
        incoming.modules->order = order;
        if (registered.contains(home))
            incoming.modules->enabled.insert(home, true);
    }

    // currentSnapshot always fills shortcuts, so current.shortcuts has a value below.
    const BackupSettings current = currentSnapshot();
    QStringList shortcutWarnings;
    if (incoming.shortcuts) {
        // Maps each allowed name to its live stroke, or nullopt when off; missing modifiers read
        // as 0, the same default apply uses to rebuild a key.
        QMap<QString, std::optional<BackupKeyStroke>> now;
        for (const BackupShortcut &entry : *current.shortcuts)
            now.insert(entry.name,
                entry.keyCode ? std::optional(BackupKeyStroke {*entry.keyCode, entry.modifiers.value_or(0)})
                              : std::nullopt);
        // A live shortcut on a key the file format has no code for was exported as turned off: an
        // "off" in the file must not clear it where the preview cannot show it.
        QList<BackupShortcut> readable;
        for (const BackupShortcut &entry : *incoming.shortcuts) {
            const std::optional<ShortcutName> name = ShortcutNames::fromRaw(entry.name);
            const std::optional<QKeyCombination> live = name ? m_s.shortcuts.shortcut(*name) : std::nullopt;
            if (!entry.keyCode && live && !BackupKeyCodes::fromKeyCombination(*live)) {
                shortcutWarnings.append(BackupShortcutNames::label(entry.name)
                    + u": a tecla atual não cabe no arquivo; mantido como está."_s);
                continue;
            }
            readable.append(entry);
        }
        // The review checks the readable entries against the live ones. Its accepted list replaces
        // the file's list. An empty list drops the section, so the diff and apply skip shortcuts
        // entirely.
        const BackupShortcutReview review = BackupShortcutRules::review(readable, now);
        shortcutWarnings.append(review.warnings);
        incoming.shortcuts = review.accepted.isEmpty() ? std::nullopt : std::optional(review.accepted);
    }

    const QList<BackupChange> changes = SettingsBackupDiff::compute(current, incoming);
    if (changes.isEmpty()) {
        // No preview is kept, so confirmImport has nothing to apply.
        setPreview(std::nullopt);
        // A shortcut the file asks for but this computer cannot take is why nothing changes: the
        // settings are not "already these".
        if (!shortcutWarnings.isEmpty())
            setMessage(u"O arquivo é válido, mas não muda nada. "_s + shortcutWarnings.join(u' '), true);
        else
            setMessage(u"O arquivo é válido, mas não muda nada: seus ajustes já são esses."_s, false);
        return;
    }

    // Warnings are listed as ignored keys, clipboard retention, permission hints, the fixed
    // not-imported line, the plan's issues, then shortcut warnings.
    QStringList warnings;
    if (!plan.ignoredKeys.isEmpty())
        warnings.append(
            u"Itens fora da lista de ajustes foram ignorados: "_s + plan.ignoredKeys.join(u", "_s) + u"."_s);
    // Only a retention shorter than the live one warns, e.g. 7 days in the file against 30 now.
    if (incoming.clipboard && incoming.clipboard->retentionDays < m_s.clipboard.retentionDays())
        warnings.append(u"Reduzir o prazo do clipboard apaga agora os itens mais antigos que "_s
            + QString::number(incoming.clipboard->retentionDays) + u" dias."_s);
    // Only agenda or slack, and only when the file turns on one that is off now; Home never warns.
    if (incoming.modules)
        for (auto it = incoming.modules->enabled.cbegin(); it != incoming.modules->enabled.cend(); ++it)
            if (it.value() && it.key() != home && !m_s.registry.isEnabled(ModuleID(it.key()))
                && (it.key() == u"agenda"_s || it.key() == u"slack"_s))
                warnings.append(u"Ligar o módulo "_s + it.key() + u" pode pedir permissão ao sistema."_s);
    warnings.append(u"Não são importados: gravar o clipboard, pasta de notas e nomes de telas."_s);
    warnings.append(plan.issues);
    warnings.append(shortcutWarnings);

    // The stored plan carries the narrowed settings, so a confirmation applies what the diff
    // showed rather than the raw file.
    SettingsImportPlan kept = plan;
    kept.settings = incoming;
    // Clears the text but keeps the flag, so messageChanged fires only if a message was showing.
    setMessage(QString(), m_messageIsError);
    setPreview(Preview {kept, changes, warnings, fileName});
    OrviLog::shared().log(kCategory, u"prévia de importação: "_s + changesText(changes.size()));
}

void SettingsBackupController::confirmImport()
{
    // Without a preview a confirmation does nothing, and the message stays as it is.
    if (!m_preview)
        return;
    const BackupSettings settings = m_preview->plan.settings;
    // The count reported is apply's own re-diff, not the number of previewed changes.
    const int count = apply(settings);
    setPreview(std::nullopt);
    setMessage(u"Ajustes importados ("_s + changesText(count) + u")."_s, false);
    OrviLog::shared().log(kCategory, u"ajustes importados: "_s + changesText(count));
}

void SettingsBackupController::cancelImport()
{
    setPreview(std::nullopt);
    setMessage(u"Importação cancelada. Nada foi alterado."_s, false);
}

// Each section applies only when present. The result diffs snapshots taken before and after, so it
// counts what the models really took. That count can differ from the preview when a value is
// clamped or a key does not convert.
int SettingsBackupController::apply(const BackupSettings &s)
{
    const BackupSettings before = currentSnapshot();
    if (s.modules) {
        // An empty order leaves the registry's order as it is, while the enabled flags still
        // apply.
        if (!s.modules->order.isEmpty())
            m_s.registry.applyOrder(moduleIDs(s.modules->order));
        for (auto it = s.modules->enabled.cbegin(); it != s.modules->enabled.cend(); ++it)
            m_s.registry.setEnabled(it.value(), ModuleID(it.key()));
    }
    if (s.shell) {
        const BackupShell shell = *s.shell;
        // A single change call writes all six shell fields together.
        m_s.prefs.change([&shell](ShellPreferences &p) {
            p.styleMode = shell.styleMode;
            p.openTrigger = shell.openTrigger;
            p.panelWidth = shell.panelWidth;
            p.panelHeight = shell.panelHeight;
            p.backgroundOpacity = shell.backgroundOpacity;
            p.hideInFullScreen = shell.hideInFullScreen;
        });
    }
    if (s.clipboard) {
        m_s.clipboard.setItemLimitMB(s.clipboard->itemLimitMB);
        m_s.clipboard.setPasteOnClick(s.clipboard->pasteOnClick);
        applyIgnoredApps(s.clipboard->ignoredApps);
        // Retention is set last among the clipboard fields, and only when it differs, so an
        // unchanged value never reaches setRetentionDays.
        if (s.clipboard->retentionDays != m_s.clipboard.retentionDays())
            m_s.clipboard.setRetentionDays(s.clipboard->retentionDays);
    }
    if (s.notes) {
        m_s.notes.setMonospaced(s.notes->monospaced);
        // An unknown sort value leaves the sort order as it is; monospaced still applies.
        if (const std::optional<NoteSortOrder> order = NoteSortOrders::fromRaw(s.notes->sort))
            m_s.notes.setSortOrder(*order);
    }
    if (s.meetings) {
        // Starts from the live meeting settings, so fields outside these four keep their values,
        // and the result is clamped before it is stored.
        MeetingBarSettings meetings = m_s.tools.meetings();
        meetings.showTextInMenuBar = s.meetings->showTextInMenuBar;
        meetings.lookaheadHours = s.meetings->lookaheadHours;
        meetings.titleMaxChars = s.meetings->titleMaxChars;
        meetings.leadMinutes = s.meetings->leadMinutes;
        m_s.tools.setMeetings(meetings.clamped());
    }
    // Caffeine is stored as given; pomodoro is clamped first.
    if (s.caffeine)
        m_s.tools.setCaffeine(*s.caffeine);
    if (s.pomodoro)
        m_s.tools.setPomodoro(s.pomodoro->clamped());
    if (s.shortcuts) {
        for (const BackupShortcut &entry : *s.shortcuts) {
            const std::optional<ShortcutName> name = ShortcutNames::fromRaw(entry.name);
            // A name this build does not know is skipped.
            if (!name)
                continue;
            // An entry without a key code turns that shortcut off.
            if (!entry.keyCode) {
                m_s.shortcuts.setShortcut(*name, std::nullopt);
                continue;
            }
            // The preview already left out keys this keyboard lacks; never turn one into "off".
            if (const auto combination
                = BackupKeyCodes::toKeyCombination({*entry.keyCode, entry.modifiers.value_or(0)}))
                m_s.shortcuts.setShortcut(*name, combination);
        }
    }
    return int(SettingsBackupDiff::compute(before, currentSnapshot()).size());
}

// Two passes: first each live entry missing from the list is removed, then every entry in the list
// is added.
void SettingsBackupController::applyIgnoredApps(const QStringList &apps)
{
    for (const QString &id : m_s.clipboard.ignoredApps())
        if (!apps.contains(id))
            m_s.clipboard.removeIgnoredApp(id);
    for (const QString &id : apps)
        m_s.clipboard.addIgnoredApp(id);
}

} // namespace orvi
