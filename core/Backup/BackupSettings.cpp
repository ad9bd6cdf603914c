/*
 * Converts the settings backup to and from JSON. Each section type writes its fields with toJson()
 * and reads them back with fromJson(), which fails the whole section on any missing field or wrong
 * JSON kind. BackupSettings::fromJson() treats a section key that is missing or null as absent,
 * and fails the whole record on any present section that does not decode. restrictingModules()
 * narrows the module section to a set of ids, and BackupShortcutNames pairs shortcut names with
 * their Portuguese labels by position.
 */
#include "core/Backup/BackupSettings.hpp"

#include "core/Settings/JsonNumber.hpp"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Each helper gives the value when the key holds exactly that JSON kind.
std::optional<bool> boolAt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // There is no conversion between kinds: a number or the string "true" gives none.
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

std::optional<double> numberAt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // Any JSON number passes here, whole or not; the whole-number fields are read through
    // JsonNumber::wholeNumber instead.
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

std::optional<QString> stringAt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<QStringList> stringsAt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // An empty array gives an empty list.
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &item : v.toArray()) {
        // One non-string item rejects the whole list rather than being skipped, so ["a", 1] gives
        // none.
        if (!item.isString())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

// Missing or null is "absent" (the outer optional holds nothing inside); another kind fails.
std::optional<std::optional<qint64>> optionalWholeAt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // A missing or null key gives an optional holding an empty optional. A value that
    // JsonNumber::wholeNumber rejects gives none, which fails the shortcut.
    if (v.isUndefined() || v.isNull())
        return std::optional<qint64>();
    const std::optional<qint64> number = JsonNumber::wholeNumber(v);
    if (!number)
        return std::nullopt;
    return number;
}

QJsonArray toArray(const QStringList &texts)
{
    QJsonArray out;
    for (const QString &text : texts)
        out.append(text);
    return out;
}

} // namespace

QJsonObject BackupModules::toJson() const
{
    QJsonObject map;
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it)
        map.insert(it.key(), it.value());
    // The order and the flags are written separately, so an id can appear in one and not the
    // other; fromJson does not check that they agree.
    return {{u"order"_s, toArray(order)}, {u"enabled"_s, map}};
}

std::optional<BackupModules> BackupModules::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const std::optional<QStringList> order = stringsAt(o, u"order"_s);
    const QJsonValue map = o.value(u"enabled"_s);
    if (!order || !map.isObject())
        return std::nullopt;
    BackupModules out;
    out.order = *order;
    const QJsonObject flags = map.toObject();
    for (auto it = flags.constBegin(); it != flags.constEnd(); ++it) {
        // A single non-boolean flag rejects the whole module section.
        if (!it.value().isBool())
            return std::nullopt;
        out.enabled.insert(it.key(), it.value().toBool());
    }
    return out;
}

QJsonObject BackupShell::toJson() const
{
    // Style and trigger are written as raw strings, which fromJson maps back through fromRaw.
    return {
        {u"styleMode"_s, ShellStyleModes::rawValue(styleMode)},
        {u"openTrigger"_s, OpenTriggers::rawValue(openTrigger)},
        {u"panelWidth"_s, panelWidth},
        {u"panelHeight"_s, panelHeight},
        {u"backgroundOpacity"_s, backgroundOpacity},
        {u"hideInFullScreen"_s, hideInFullScreen},
    };
}

std::optional<BackupShell> BackupShell::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const std::optional<QString> style = stringAt(o, u"styleMode"_s);
    const std::optional<QString> trigger = stringAt(o, u"openTrigger"_s);
    const std::optional<double> width = numberAt(o, u"panelWidth"_s);
    const std::optional<double> height = numberAt(o, u"panelHeight"_s);
    const std::optional<double> opacity = numberAt(o, u"backgroundOpacity"_s);
    const std::optional<bool> hide = boolAt(o, u"hideInFullScreen"_s);
    // Panel sizes and opacity accept any number; nothing here checks their range.
    if (!style || !trigger || !width || !height || !opacity || !hide)
        return std::nullopt;
    // An unknown raw string fails the section rather than falling back to a default.
    const std::optional<ShellStyleMode> styleMode = ShellStyleModes::fromRaw(*style);
    const std::optional<OpenTrigger> openTrigger = OpenTriggers::fromRaw(*trigger);
    if (!styleMode || !openTrigger)
        return std::nullopt;
    return BackupShell {*styleMode, *openTrigger, *width, *height, *opacity, *hide};
}

QJsonObject BackupClipboard::toJson() const
{
    return {
        {u"retentionDays"_s, retentionDays},
        {u"itemLimitMB"_s, itemLimitMB},
        {u"pasteOnClick"_s, pasteOnClick},
        {u"ignoredApps"_s, toArray(ignoredApps)},
    };
}

std::optional<BackupClipboard> BackupClipboard::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    // These two must pass JsonNumber::wholeNumber, unlike the shell's sizes, which take any
    // number.
    const std::optional<qint64> retention = JsonNumber::wholeNumber(o.value(u"retentionDays"_s));
    const std::optional<qint64> limit = JsonNumber::wholeNumber(o.value(u"itemLimitMB"_s));
    const std::optional<bool> paste = boolAt(o, u"pasteOnClick"_s);
    const std::optional<QStringList> apps = stringsAt(o, u"ignoredApps"_s);
    if (!retention || !limit || !paste || !apps)
        return std::nullopt;
    return BackupClipboard {*retention, *limit, *paste, *apps};
}

QJsonObject BackupNotes::toJson() const
{
    // sort is free text, and fromJson accepts any string for it.
    return {{u"monospaced"_s, monospaced}, {u"sort"_s, sort}};
}

std::optional<BackupNotes> BackupNotes::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const std::optional<bool> monospaced = boolAt(o, u"monospaced"_s);
    const std::optional<QString> sort = stringAt(o, u"sort"_s);
    if (!monospaced || !sort)
        return std::nullopt;
    return BackupNotes {*monospaced, *sort};
}

QJsonObject BackupMeetings::toJson() const
{
    return {
        {u"showTextInMenuBar"_s, showTextInMenuBar},
        {u"lookaheadHours"_s, lookaheadHours},
        {u"titleMaxChars"_s, titleMaxChars},
        {u"leadMinutes"_s, leadMinutes},
    };
}

std::optional<BackupMeetings> BackupMeetings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const std::optional<bool> show = boolAt(o, u"showTextInMenuBar"_s);
    const std::optional<qint64> lookahead = JsonNumber::wholeNumber(o.value(u"lookaheadHours"_s));
    const std::optional<qint64> title = JsonNumber::wholeNumber(o.value(u"titleMaxChars"_s));
    const std::optional<qint64> lead = JsonNumber::wholeNumber(o.value(u"leadMinutes"_s));
    if (!show || !lookahead || !title || !lead)
        return std::nullopt;
    return BackupMeetings {*show, *lookahead, *title, *lead};
}

QJsonObject BackupShortcut::toJson() const
{
    QJsonObject o {{u"name"_s, name}};
    // An absent key code or modifier set is left out of the object, and fromJson reads that back
    // as absent; a present 0 is written and stays 0.
    if (keyCode)
        o.insert(u"keyCode"_s, *keyCode);
    if (modifiers)
        o.insert(u"modifiers"_s, *modifiers);
    return o;
}

std::optional<BackupShortcut> BackupShortcut::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const std::optional<QString> name = stringAt(o, u"name"_s);
    const auto keyCode = optionalWholeAt(o, u"keyCode"_s);
    const auto modifiers = optionalWholeAt(o, u"modifiers"_s);
    // Only the outer optionals decide failure; an absent inner value is passed on as a valid
    // value.
    if (!name || !keyCode || !modifiers)
        return std::nullopt;
    return BackupShortcut {*name, *keyCode, *modifiers};
}

std::optional<QList<BackupShortcut>> BackupShortcut::listFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<BackupShortcut> out;
    for (const QJsonValue &item : value.toArray()) {
        std::optional<BackupShortcut> entry = fromJson(item);
        // One bad entry rejects the whole list, and through readSection the whole record.
        if (!entry)
            return std::nullopt;
        out.append(std::move(*entry));
    }
    return out;
}

const QStringList &BackupSettings::knownSectionKeys()
{
    // The same eight keys that toJson writes and fromJson reads.
    static const QStringList keys {u"modules"_s, u"shell"_s, u"clipboard"_s, u"notes"_s, u"meetings"_s,
        u"caffeine"_s, u"pomodoro"_s, u"shortcuts"_s};
    return keys;
}

bool BackupSettings::isEmpty() const
{
    // A record read from "{}" or from {"modules": null} is empty.
    return !modules && !shell && !clipboard && !notes && !meetings && !caffeine && !pomodoro && !shortcuts;
}

BackupSettings BackupSettings::restrictingModules(const QSet<QString> &ids) const
{
    // Every other section is copied as it is, and without a module section the copy comes back
    // unchanged.
    BackupSettings out = *this;
    if (!modules)
        return out;
    BackupModules kept;
    // Example: order ["a","b","c"] with ids {"a","c"} keeps ["a","c"] in that order; flags for ids
    // outside the set are dropped too.
    for (const QString &id : modules->order)
        if (ids.contains(id))
            kept.order.append(id);
    for (auto it = modules->enabled.cbegin(); it != modules->enabled.cend(); ++it)
        if (ids.contains(it.key()))
            kept.enabled.insert(it.key(), it.value());
    out.modules = kept;
    return out;
}

QJsonObject BackupSettings::toJson() const
{
    QJsonObject o;
    if (modules)
        o.insert(u"modules"_s, modules->toJson());
    if (shell)
        o.insert(u"shell"_s, shell->toJson());
    if (clipboard)
        o.insert(u"clipboard"_s, clipboard->toJson());
    if (notes)
        o.insert(u"notes"_s, notes->toJson());
    if (meetings)
        o.insert(u"meetings"_s, meetings->toJson());
    if (caffeine)
        o.insert(u"caffeine"_s, caffeine->toJson());
    if (pomodoro)
        o.insert(u"pomodoro"_s, pomodoro->toJson());
    // Shortcuts are written as an array in list order; a present empty list still writes [].
    if (shortcuts) {
        QJsonArray list;
        for (const BackupShortcut &shortcut : *shortcuts)
            list.append(shortcut.toJson());
        o.insert(u"shortcuts"_s, list);
    }
    return o;
}

namespace {
// A present section that does not decode fails the whole record; a missing or null one is absent.
template <typename T, typename Decode>
bool readSection(const QJsonObject &o, const QString &key, std::optional<T> &into, Decode decode)
{
    const QJsonValue v = o.value(key);
    // Null counts as absent, so a section set to null is accepted and left empty.
    if (v.isUndefined() || v.isNull())
        return true;
    // into is assigned even when decoding fails, but fromJson then returns none, so that value is
    // never seen.
    into = decode(v);
    return into.has_value();
}
} // namespace

std::optional<BackupSettings> BackupSettings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    BackupSettings out;
    // && stops at the first failing section, so later sections are not decoded; keys outside these
    // eight are ignored.
    const bool ok = readSection(o, u"modules"_s, out.modules, &BackupModules::fromJson)
        && readSection(o, u"shell"_s, out.shell, &BackupShell::fromJson)
        && readSection(o, u"clipboard"_s, out.clipboard, &BackupClipboard::fromJson)
        && readSection(o, u"notes"_s, out.notes, &BackupNotes::fromJson)
        && readSection(o, u"meetings"_s, out.meetings, &BackupMeetings::fromJson)
        && readSection(o, u"caffeine"_s, out.caffeine, &CaffeineSettings::fromJson)
        && readSection(o, u"pomodoro"_s, out.pomodoro, &PomodoroSettings::fromJson)
        && readSection(o, u"shortcuts"_s, out.shortcuts, &BackupShortcut::listFromJson);
    if (!ok)
        return std::nullopt;
    return out;
}

SettingsBackupDocument::SettingsBackupDocument(
    qint64 schemaVersion, QString exportedAt, BackupSettings settings)
    : schemaVersion(schemaVersion)
    , exportedAt(std::move(exportedAt))
    , settings(std::move(settings))
{
}

// The document always carries the app field beside the version and export time; the settings
// object holds only the present sections.
QJsonObject SettingsBackupDocument::toJson() const
{
    return {
        {u"app"_s, app},
        {u"schemaVersion"_s, schemaVersion},
        {u"exportedAt"_s, exportedAt},
        {u"settings"_s, settings.toJson()},
    };
}

const QStringList &BackupShortcutNames::allowed()
{
    static const QStringList names {
        u"togglePanel"_s, u"openClipboard"_s, u"pastePlainText"_s, u"toggleCaffeine"_s};
    return names;
}

QString BackupShortcutNames::label(const QString &name)
{
    // Labels are looked up by the name's index in allowed(), so both lists must keep the same
    // order.
    static const QStringList labels {u"Abrir/fechar o painel"_s, u"Abrir o Clipboard"_s,
        u"Colar como texto simples"_s, u"Ligar/desligar a cafeína"_s};
    const qsizetype index = allowed().indexOf(name);
    // An unknown name is shown as itself, while label("togglePanel") gives "Abrir/fechar o
    // painel".
    return index < 0 ? name : labels.at(index);
}

} // namespace orvi
