/*
 * Tests the JSON form of a settings backup. BackupSettings holds optional sections and writes only
 * those that are set. fromJson reads a whole settings object and fails if any section present in
 * it is malformed. restrictingModules trims the modules section to chosen module ids. Shortcut
 * names map to Portuguese labels, and SettingsBackupDocument wraps the settings with an app
 * marker, export time and schema version.
 */
#include "core/Backup/BackupSettings.hpp"

#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Parses test text into a JSON value: an object stays an object and anything else is taken as an
// array, so the shortcut rows can pass a list.
QJsonValue json(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

// QJsonObject keeps its keys sorted, so the expected strings list keys in alphabetical order.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
} // namespace

class tst_BackupSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptySettings();
    void turnedOffShortcutWritesOnlyItsName();
    void sectionDecoding_data();
    void sectionDecoding();
    void shortcutDecoding_data();
    void shortcutDecoding();
    void restrictingModules();
    void shortcutLabels_data();
    void shortcutLabels();
    void documentCarriesMarkerAndVersion();
};

void tst_BackupSettings::emptySettings()
{
    BackupSettings settings;
    // A default object has no section set and writes {}.
    QVERIFY(settings.isEmpty());
    QCOMPARE(compact(settings.toJson()), "{}"_ba);
    // Assigning even an empty shortcut list marks that section as set, so it is written with an
    // empty array.
    settings.shortcuts = QList<BackupShortcut>();
    QVERIFY(!settings.isEmpty());
    QCOMPARE(compact(settings.toJson()), R"({"shortcuts":[]})"_ba);
}

void tst_BackupSettings::turnedOffShortcutWritesOnlyItsName()
{
    // A shortcut with no key code and no modifiers writes only its name; with both set it writes
    // all three keys.
    QCOMPARE(
        compact(BackupShortcut {u"pastePlainText"_s, {}, {}}.toJson()), R"({"name":"pastePlainText"})"_ba);
    QCOMPARE(compact(BackupShortcut {u"togglePanel"_s, 49, 6400}.toJson()),
        R"({"keyCode":49,"modifiers":6400,"name":"togglePanel"})"_ba);
}

void tst_BackupSettings::sectionDecoding_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("decodes");
    // Each row is one "settings" object read as a whole; one bad section fails it.
    QTest::newRow("shell complete, extra key ignored")
        << R"({"shell":{"styleMode":"pill","openTrigger":"click","panelWidth":600.5,"panelHeight":300,"backgroundOpacity":0.9,"hideInFullScreen":false,"other":1}})"_ba
        << true;
    // Every known field in a section is required with its exact type: a missing flag, an unknown
    // enum text, or a number given as text fails the whole object.
    QTest::newRow("shell without hideInFullScreen")
        << R"({"shell":{"styleMode":"pill","openTrigger":"click","panelWidth":600,"panelHeight":300,"backgroundOpacity":0.9}})"_ba
        << false;
    QTest::newRow("shell with unknown style")
        << R"({"shell":{"styleMode":"island","openTrigger":"click","panelWidth":600,"panelHeight":300,"backgroundOpacity":0.9,"hideInFullScreen":true}})"_ba
        << false;
    QTest::newRow("shell width as text")
        << R"({"shell":{"styleMode":"pill","openTrigger":"click","panelWidth":"600","panelHeight":300,"backgroundOpacity":0.9,"hideInFullScreen":true}})"_ba
        << false;
    // retentionDays rejects a fraction even though panelWidth allows one.
    QTest::newRow("clipboard retention with fraction")
        << R"({"clipboard":{"retentionDays":7.5,"itemLimitMB":10,"pasteOnClick":false,"ignoredApps":[]}})"_ba
        << false;
    // A number where a boolean is expected fails, as does a non-text item in the app list.
    QTest::newRow("clipboard switch as number")
        << R"({"clipboard":{"retentionDays":7,"itemLimitMB":10,"pasteOnClick":1,"ignoredApps":[]}})"_ba
        << false;
    QTest::newRow("clipboard app not a text")
        << R"({"clipboard":{"retentionDays":7,"itemLimitMB":10,"pasteOnClick":true,"ignoredApps":[3]}})"_ba
        << false;
    QTest::newRow("modules flag as text")
        << R"({"modules":{"order":["home"],"enabled":{"home":"yes"}}})"_ba << false;
    // A whole section given as null counts as absent, while a null field inside a section
    // (notes.sort) fails.
    QTest::newRow("modules null is absent") << R"({"modules":null})"_ba << true;
    QTest::newRow("notes sort null") << R"({"notes":{"monospaced":true,"sort":null}})"_ba << false;
    QTest::newRow("meetings without lead")
        << R"({"meetings":{"showTextInMenuBar":true,"lookaheadHours":4,"titleMaxChars":18}})"_ba << false;
}

void tst_BackupSettings::sectionDecoding()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, decodes);
    // Only success or failure is checked here, not the decoded values.
    QCOMPARE(BackupSettings::fromJson(json(text)).has_value(), decodes);
}

void tst_BackupSettings::shortcutDecoding_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("keyCode");
    // A null key code counts as absent; "-" in the keyCode column stands for no key code.
    QTest::newRow("null key code is absent")
        << R"([{"name":"togglePanel","keyCode":null}])"_ba << true << u"-"_s;
    QTest::newRow("both present") << R"([{"name":"togglePanel","keyCode":9,"modifiers":256}])"_ba << true
                                  << u"9"_s;
    // A key code given as text fails the whole list, even though the entry before it is valid.
    QTest::newRow("key code as text")
        << R"([{"name":"openClipboard"},{"name":"togglePanel","keyCode":"9"}])"_ba << false << QString();
    // Each entry needs a name, and the input must be a JSON array.
    QTest::newRow("without name") << R"([{"keyCode":9,"modifiers":256}])"_ba << false << QString();
    QTest::newRow("not a list") << R"({"name":"togglePanel"})"_ba << false << QString();
}

void tst_BackupSettings::shortcutDecoding()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, decodes);
    QFETCH(QString, keyCode);
    const auto list = BackupShortcut::listFromJson(json(text));
    QCOMPARE(list.has_value(), decodes);
    if (decodes)
        QCOMPARE(list->first().keyCode ? QString::number(*list->first().keyCode) : u"-"_s, keyCode);
}

void tst_BackupSettings::restrictingModules()
{
    BackupSettings settings;
    settings.modules = BackupModules {{u"home"_s, u"musica"_s, u"notas"_s, u"agenda"_s},
        {{u"home"_s, true}, {u"musica"_s, false}, {u"notas"_s, true}, {u"agenda"_s, true}}};
    settings.notes = BackupNotes {true, u"titleAscending"_s};

    // Restricting keeps only the given ids, in their original order in both the list and the
    // enabled map, and leaves other sections such as notes untouched.
    const BackupSettings kept = settings.restrictingModules({u"home"_s, u"notas"_s});
    QCOMPARE(kept.modules->order, (QStringList {u"home"_s, u"notas"_s}));
    QCOMPARE(kept.modules->enabled, (QMap<QString, bool> {{u"home"_s, true}, {u"notas"_s, true}}));
    QCOMPARE(kept.notes, settings.notes);

    // An empty set still leaves a modules section, just with an empty order and map.
    const BackupSettings none = settings.restrictingModules({});
    QVERIFY(none.modules.has_value());
    QVERIFY(none.modules->order.isEmpty());
    QVERIFY(none.modules->enabled.isEmpty());

    BackupSettings withoutModules;
    withoutModules.notes = settings.notes;
    // Settings without a modules section come back unchanged, with no empty section added.
    QCOMPARE(withoutModules.restrictingModules({u"home"_s}), withoutModules);
}

void tst_BackupSettings::shortcutLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("panel") << u"togglePanel"_s << u"Abrir/fechar o painel"_s;
    QTest::newRow("clipboard") << u"openClipboard"_s << u"Abrir o Clipboard"_s;
    QTest::newRow("plain") << u"pastePlainText"_s << u"Colar como texto simples"_s;
    QTest::newRow("caffeine") << u"toggleCaffeine"_s << u"Ligar/desligar a cafeína"_s;
    // A name without a known label is returned as it is.
    QTest::newRow("other name") << u"toggleSomething"_s << u"toggleSomething"_s;
}

void tst_BackupSettings::shortcutLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(BackupShortcutNames::label(name), label);
}

void tst_BackupSettings::documentCarriesMarkerAndVersion()
{
    // The envelope writes app, exportedAt as given, schemaVersion and the settings; an empty
    // BackupSettings is nested as {}.
    const SettingsBackupDocument document(7, u"2026-01-02T03:04:05Z"_s, BackupSettings());
    QCOMPARE(compact(document.toJson()),
        R"({"app":"Orvi","exportedAt":"2026-01-02T03:04:05Z","schemaVersion":7,"settings":{}})"_ba);
}

QTEST_GUILESS_MAIN(tst_BackupSettings)
#include "tst_BackupSettings.moc"
