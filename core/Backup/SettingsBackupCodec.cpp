/*
 * Turns a settings document into indented JSON bytes, and in plan turns a picked file's bytes into
 * an import plan. plan checks in a fixed order: size, JSON object, app name, schema version,
 * migrations up to the current version, then the settings object. Each of these failures returns a
 * SettingsBackupError whose message gives the user-facing text. Past that point it is lenient:
 * readSection decodes each of the eight sections on its own, passes it to a per-section sanitizer
 * that drops bad items or brings values into range, and gathers the notes as issues. The plan
 * fails only when no section survives.
 */
#include "core/Backup/SettingsBackupCodec.hpp"

#include "core/Agenda/MeetingBarSettings.hpp"
#include "core/Clipboard/ClipboardPolicy.hpp"
#include "core/Clipboard/ClipboardRetention.hpp"
#include "core/Notes/NoteSortOrder.hpp"
#include "core/Pomodoro/FocusSoundCatalog.hpp"
#include "core/Settings/JsonNumber.hpp"
#include "core/Text/NumberText.hpp"
#include "core/Text/UserText.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

// value is read only for the three kinds that carry it. tooLarge shows whole kilobytes by integer
// division, so 140000 bytes gives 136 KB.
QString SettingsBackupError::message() const
{
    switch (kind) {
    case Kind::tooLarge:
        return u"O arquivo tem "_s + QString::number(value / 1024)
            + u" KB; o limite é 128 KB. Não parece um backup do Orvi."_s;
    case Kind::versionTooNew:
        return u"O arquivo é de uma versão mais nova do formato ("_s + QString::number(value)
            + u"); atualize o Orvi para importar."_s;
    case Kind::versionInvalid:
        return u"Versão de formato inválida ("_s + QString::number(value) + u")."_s;
    case Kind::notJSON:
        return u"O arquivo não é um JSON válido."_s;
    case Kind::notOrviFile:
        return u"Esse arquivo não é um backup de ajustes do Orvi."_s;
    case Kind::missingVersion:
        return u"O arquivo não diz a versão do formato."_s;
    case Kind::missingSettings:
        return u"O arquivo não tem a seção de ajustes."_s;
    case Kind::nothingToImport:
        return u"Nenhum ajuste válido para importar neste arquivo."_s;
    }
    // Reached only for a kind value outside the enumerators.
    return {};
}

namespace {

// Text taken from the file is cut to maxShownCharacters and ends in an ellipsis before it is
// shown.
QString shown(const QString &text)
{
    return UserText::truncated(text, SettingsBackupCodec::maxShownCharacters, u"…");
}

// Only ASCII counts, so accented letters and other scripts fail.
bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Allows at most 40 characters of lowercase ASCII letters, digits, '-', '.' and '_'. For example,
// "clip-board" passes and "Clipboard" fails on the capital.
bool isWellFormedModuleID(const QString &id)
{
    if (id.isEmpty() || id.size() > 40)
        return false;
    return std::ranges::all_of(id, [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'_';
    });
}

// Allows up to 200 characters that start with an ASCII letter or digit, followed by letters of
// either case, digits, '-', '.' or '_'. For example, "com.example.app" passes and ".app" fails on
// its first character.
bool isWellFormedBundleID(const QString &id)
{
    if (id.isEmpty() || id.size() > 200 || !isAsciiLetterOrDigit(id.front()))
        return false;
    return std::ranges::all_of(
        id, [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'-' || c == u'.' || c == u'_'; });
}

// Whether every number in the value can be written as JSON.
bool isWritable(const QJsonValue &value)
{
    // A NaN or an infinity cannot be written as a JSON number, so one anywhere in the tree makes
    // the whole value unwritable.
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::ranges::all_of(array, [](const QJsonValue &v) { return isWritable(v); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::ranges::all_of(object, [](const QJsonValue &v) { return isWritable(v); });
    }
    // Strings, booleans and null are writable. Only an undefined value, such as the result of
    // looking up a missing key, is not.
    return !value.isUndefined();
}

using Notes = QStringList;

// Keeps the first maxModules ids from the order that are well formed and not yet seen, and the
// first maxModules well-formed keys of the map. Everything else is counted into a single note. The
// two lists are not checked against each other.
std::optional<BackupModules> sanitizeModules(const BackupModules &in, Notes &notes)
{
    qint64 dropped = 0;
    BackupModules out;
    for (const QString &id : in.order) {
        if (out.order.size() >= SettingsBackupCodec::maxModules || !isWellFormedModuleID(id)
            || out.order.contains(id))
            ++dropped;
        else
            out.order.append(id);
    }
    // Map keys are already unique, so only form and count are checked. Because the walk is in
    // ascending key order, the alphabetically first ids are the ones kept past the cap.
    for (auto it = in.enabled.cbegin(); it != in.enabled.cend(); ++it) {
        if (out.enabled.size() >= SettingsBackupCodec::maxModules || !isWellFormedModuleID(it.key()))
            ++dropped;
        else
            out.enabled.insert(it.key(), it.value());
    }
    if (dropped > 0)
        notes.append(NumberText::counted(dropped, u"item inválido ou repetido descartado",
                         u"itens inválidos ou repetidos descartados")
            + u'.');
    // A section left with nothing is dropped entirely.
    if (out.order.isEmpty() && out.enabled.isEmpty())
        return std::nullopt;
    return out;
}

// Reuses ShellPreferences::clamped for the three numbers and keeps the style, trigger and
// fullscreen flag as they were decoded.
std::optional<BackupShell> sanitizeShell(const BackupShell &in, Notes &notes)
{
    ShellPreferences prefs;
    prefs.panelWidth = in.panelWidth;
    prefs.panelHeight = in.panelHeight;
    prefs.backgroundOpacity = in.backgroundOpacity;
    const ShellPreferences clamped = prefs.clamped();
    BackupShell out = in;
    out.panelWidth = clamped.panelWidth;
    out.panelHeight = clamped.panelHeight;
    out.backgroundOpacity = clamped.backgroundOpacity;
    // Compared bit for bit so that a non-finite value always counts as changed.
    const auto same = [](double a, double b) { return a == b; };
    if (!same(out.panelWidth, in.panelWidth) || !same(out.panelHeight, in.panelHeight)
        || !same(out.backgroundOpacity, in.backgroundOpacity))
        notes.append(u"tamanho/opacidade fora dos limites; ajustados."_s);
    return out;
}

std::optional<BackupClipboard> sanitizeClipboard(const BackupClipboard &in, Notes &notes)
{
    BackupClipboard out = in;
    // The ignored list is rebuilt from scratch, keeping the order of first appearance.
    out.ignoredApps.clear();
    qint64 dropped = 0;
    for (const QString &id : in.ignoredApps) {
        if (out.ignoredApps.size() >= SettingsBackupCodec::maxIgnoredApps || !isWellFormedBundleID(id)
            || out.ignoredApps.contains(id))
            ++dropped;
        else
            out.ignoredApps.append(id);
    }
    if (dropped > 0)
        notes.append(NumberText::counted(dropped, u"app ignorado inválido ou repetido descartado",
                         u"apps ignorados inválidos ou repetidos descartados")
            + u'.');
    // Retention goes through ClipboardRetention::clamp. A size limit that is not among the offered
    // options falls back to 10 MB, the struct's default.
    out.retentionDays = ClipboardRetention::clamp(in.retentionDays);
    if (!ClipboardPolicy::itemLimitOptionsMB().contains(in.itemLimitMB))
        out.itemLimitMB = 10;
    if (out.retentionDays != in.retentionDays || out.itemLimitMB != in.itemLimitMB)
        notes.append(u"retenção/limite fora das opções; ajustados."_s);
    return out;
}

std::optional<BackupNotes> sanitizeNotes(const BackupNotes &in, Notes &notes)
{
    BackupNotes out = in;
    // An unknown sort name falls back to newest-modified-first, kept as its raw text like any
    // other value.
    if (!NoteSortOrders::fromRaw(in.sort)) {
        notes.append(u"ordenação desconhecida; usando a padrão."_s);
        out.sort = NoteSortOrders::rawValue(NoteSortOrder::modifiedNewestFirst);
    }
    return out;
}

std::optional<BackupMeetings> sanitizeMeetings(const BackupMeetings &in, Notes &notes)
{
    BackupMeetings out = in;
    // Title length is clamped here directly between the MeetingBarSettings bounds, while the other
    // two values use that type's own clamps. Any change produces one combined note.
    out.lookaheadHours = MeetingBarSettings::clampLookahead(in.lookaheadHours);
    out.titleMaxChars
        = std::clamp(in.titleMaxChars, MeetingBarSettings::minTitleChars, MeetingBarSettings::maxTitleChars);
    out.leadMinutes = MeetingBarSettings::clampLead(in.leadMinutes);
    if (out != in)
        notes.append(u"valores fora das opções; ajustados."_s);
    return out;
}

// Caffeine settings pass through unchanged; decoding is the only check they get.
std::optional<CaffeineSettings> sanitizeCaffeine(const CaffeineSettings &in, Notes &)
{
    return in;
}

std::optional<PomodoroSettings> sanitizePomodoro(const PomodoroSettings &in, Notes &notes)
{
    // After the type's own clamping, a focus sound id that FocusSoundCatalog does not know is
    // cleared with its own note.
    PomodoroSettings out = in.clamped();
    // Bit-for-bit comparison: a non-finite volume that clamping replaced counts as a change.
    if (!(out == in))
        notes.append(u"durações/volume fora dos limites; ajustados."_s);
    if (out.focusSoundID && !FocusSoundCatalog::sound(out.focusSoundID)) {
        notes.append(u"som de foco desconhecido neste Orvi; ignorado."_s);
        out.focusSoundID.reset();
    }
    return out;
}

// Key and mask must come together or not at all, and a lone one rejects the entry. With both
// present, the code must be 0–127 and the mask may hold no bit outside modifierMask, which is the
// four BackupModifierBits ORed together (0x0100|0x0200|0x0800|0x1000 = 0x1B00).
bool isAcceptableKey(const BackupShortcut &entry)
{
    if (!entry.keyCode && !entry.modifiers)
        return true;
    if (!entry.keyCode || !entry.modifiers)
        return false;
    return *entry.keyCode >= 0 && *entry.keyCode <= 127
        && (*entry.modifiers & ~SettingsBackupCodec::modifierMask) == 0;
}

// Keeps the first entry for each allowed name, up to maxShortcuts. A later duplicate, an unknown
// name or a bad key is counted as dropped.
std::optional<QList<BackupShortcut>> sanitizeShortcuts(const QList<BackupShortcut> &in, Notes &notes)
{
    QList<BackupShortcut> out;
    QStringList names;
    qint64 dropped = 0;
    for (const BackupShortcut &entry : in) {
        if (out.size() >= SettingsBackupCodec::maxShortcuts
            || !BackupShortcutNames::allowed().contains(entry.name) || names.contains(entry.name)
            || !isAcceptableKey(entry)) {
            ++dropped;
            continue;
        }
        names.append(entry.name);
        out.append(entry);
    }
    if (dropped > 0)
        notes.append(NumberText::counted(dropped, u"atalho inválido, desconhecido ou repetido descartado",
                         u"atalhos inválidos, desconhecidos ou repetidos descartados")
            + u'.');
    // An empty result, including one from an empty input array, drops the section.
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// The shared path for every section. A missing or null key means the section is absent, with no
// note. A value holding a non-finite number, or one the decoder rejects, is dropped with a note.
// Otherwise each of the sanitizer's notes is prefixed with the section label, and the section is
// still dropped if the sanitizer returns nothing.
template <typename T, typename Decode, typename Sanitize>
std::optional<T> readSection(const QJsonObject &settings, const QString &key, const QString &label,
    Decode decode, Sanitize sanitize, QStringList &issues)
{
    const QJsonValue value = settings.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!isWritable(value)) {
        issues.append(label + u": formato inválido; seção ignorada."_s);
        return std::nullopt;
    }
    const std::optional<T> decoded = decode(value);
    if (!decoded) {
        issues.append(label + u": tipos ou campos inválidos; seção ignorada."_s);
        return std::nullopt;
    }
    Notes notes;
    std::optional<T> out = sanitize(*decoded, notes);
    for (const QString &note : notes)
        issues.append(label + u": "_s + note);
    return out;
}

SettingsBackupError failure(SettingsBackupError::Kind kind, qint64 value = 0)
{
    return {kind, value};
}

} // namespace

// The map is empty. With a current version of 1 no step is ever looked up, since versions below 1
// are rejected before the loop.
const SettingsBackupCodec::Migrations &SettingsBackupCodec::migrations()
{
    static const Migrations none;
    return none;
}

std::optional<QByteArray> SettingsBackupCodec::encode(const SettingsBackupDocument &document)
{
    const QJsonObject root = document.toJson();
    // Checked before serializing, because a NaN or an infinity in the document cannot be written
    // as JSON.
    if (!isWritable(root))
        return std::nullopt;
    // QJsonObject keeps its keys sorted, so every object is written in ascending key order.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString SettingsBackupCodec::isoString(const QDateTime &moment)
{
    // The C locale keeps the digits ASCII whatever the user's locale, and toUTC makes the literal
    // 'Z' correct.
    return QLocale::c().toString(moment.toUTC(), u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s);
}

std::expected<SettingsImportPlan, SettingsBackupError> SettingsBackupCodec::plan(
    const QByteArray &data, const Migrations &migrations, qint64 currentVersion)
{
    using Kind = SettingsBackupError::Kind;
    // The size check comes first, so oversized input is never parsed. The byte count is carried
    // along for the message.
    if (data.size() > maxBytes)
        return std::unexpected(failure(Kind::tooLarge, data.size()));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // A valid JSON array at the top level is reported the same way as broken JSON.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::unexpected(failure(Kind::notJSON));
    QJsonObject root = document.object();

    const QJsonValue app = root.value(u"app"_s);
    if (!app.isString() || app.toString() != SettingsBackupDocument::appName)
        return std::unexpected(failure(Kind::notOrviFile));

    // JsonNumber::wholeNumber decides what counts as a version, and anything it rejects is
    // reported as a missing version.
    const std::optional<qint64> found = JsonNumber::wholeNumber(root.value(u"schemaVersion"_s));
    if (!found)
        return std::unexpected(failure(Kind::missingVersion));
    qint64 version = *found;
    if (version <= 0)
        return std::unexpected(failure(Kind::versionInvalid, version));
    if (version > currentVersion)
        return std::unexpected(failure(Kind::versionTooNew, version));
    // Each step rewrites the whole root from version v to v + 1. A missing or empty function at
    // any step reports that version as invalid; for example, a version-1 file with a current
    // version of 3 needs entries for 1 and 2.
    while (version < currentVersion) {
        const auto step = migrations.find(version);
        if (step == migrations.end() || !step->second)
            return std::unexpected(failure(Kind::versionInvalid, version));
        root = step->second(root);
        ++version;
    }

    const QJsonValue settingsValue = root.value(u"settings"_s);
    if (!settingsValue.isObject())
        return std::unexpected(failure(Kind::missingSettings));
    const QJsonObject settings = settingsValue.toObject();

    SettingsImportPlan out;
    // Only the first ten unknown keys in sorted order are named, and any beyond those are not
    // counted.
    QStringList keys = settings.keys();
    std::ranges::sort(keys);
    for (const QString &key : keys) {
        if (BackupSettings::knownSectionKeys().contains(key) || out.ignoredKeys.size() >= 10)
            continue;
        out.ignoredKeys.append(shown(key));
    }

    QStringList &issues = out.issues;
    BackupSettings &s = out.settings;
    // Sections are read in a fixed order, so issues appear in that order, and a failure in one
    // section never stops the others.
    s.modules = readSection<BackupModules>(
        settings, u"modules"_s, u"Módulos"_s, &BackupModules::fromJson, sanitizeModules, issues);
    s.shell = readSection<BackupShell>(
        settings, u"shell"_s, u"Aparência"_s, &BackupShell::fromJson, sanitizeShell, issues);
    s.clipboard = readSection<BackupClipboard>(
        settings, u"clipboard"_s, u"Clipboard"_s, &BackupClipboard::fromJson, sanitizeClipboard, issues);
    s.notes = readSection<BackupNotes>(
        settings, u"notes"_s, u"Notas"_s, &BackupNotes::fromJson, sanitizeNotes, issues);
    s.meetings = readSection<BackupMeetings>(
        settings, u"meetings"_s, u"Reuniões"_s, &BackupMeetings::fromJson, sanitizeMeetings, issues);
    s.caffeine = readSection<CaffeineSettings>(
        settings, u"caffeine"_s, u"Cafeína"_s, &CaffeineSettings::fromJson, sanitizeCaffeine, issues);
    s.pomodoro = readSection<PomodoroSettings>(
        settings, u"pomodoro"_s, u"Pomodoro"_s, &PomodoroSettings::fromJson, sanitizePomodoro, issues);
    s.shortcuts = readSection<QList<BackupShortcut>>(
        settings, u"shortcuts"_s, u"Atalhos"_s, &BackupShortcut::listFromJson, sanitizeShortcuts, issues);
    // A file whose every section was missing, malformed or emptied by sanitizing has nothing to
    // import.
    if (s.isEmpty())
        return std::unexpected(failure(Kind::nothingToImport));

    // exportedAt is optional and only shown, so a value that is not a string is ignored rather
    // than failing the import.
    const QJsonValue exportedAt = root.value(u"exportedAt"_s);
    if (exportedAt.isString())
        out.exportedAt = shown(exportedAt.toString());
    // After migration this equals currentVersion, not the version the file declared.
    out.schemaVersion = version;
    return out;
}

} // namespace orvi
