/*
 * Tests the settings backup codec. SettingsBackupCodec::plan takes raw bytes, a migration table
 * and a target version, and returns either a plan or a SettingsBackupError holding a kind and a
 * number. A plan carries the settings, the schema version, exportedAt, a list of readable issue
 * notes and the ignored keys. encode turns a SettingsBackupDocument back into bytes. The helpers
 * file, planOf and listed build the inputs and flatten the results, so each data row can be a
 * short JSON fragment and a single expected string.
 */
#include "core/Backup/SettingsBackupCodec.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;
using Kind = SettingsBackupError::Kind;

namespace {

// Every section, as the export writes it: keys sorted at every level, pretty printed.
const QByteArray kFullFile = R"({
    "app": "Orvi",
    "exportedAt": "2026-03-05T14:07:09Z",
    "schemaVersion": 1,
    "settings": {
        "caffeine": {
            "duration": 1800,
            "mode": "systemOnly",
            "showRemainingInMenuBar": true
        },
        "clipboard": {
            "ignoredApps": [
                "org.keepassxc.KeePassXC",
                "com.bitwarden.desktop"
            ],
            "itemLimitMB": 25,
            "pasteOnClick": true,
            "retentionDays": 30
        },
        "meetings": {
            "leadMinutes": 2,
            "lookaheadHours": 8,
            "showTextInMenuBar": false,
            "titleMaxChars": 24
        },
        "modules": {
            "enabled": {
                "calculadora": false,
                "home": true,
                "notas": true
            },
            "order": [
                "home",
                "notas",
                "calculadora"
            ]
        },
        "notes": {
            "monospaced": true,
            "sort": "titleAscending"
        },
        "pomodoro": {
            "autoStartNext": true,
            "cyclesBeforeLongBreak": 3,
            "endSoundEnabled": false,
            "focusMinutes": 50,
            "focusSoundID": "chuva-suave",
            "longBreakMinutes": 20,
            "notifyOnPhaseEnd": false,
            "shortBreakMinutes": 10,
            "showCounterInMenuBar": true,
            "soundDuringBreaks": true,
            "soundVolume": 0.25
        },
        "shell": {
            "backgroundOpacity": 0.8,
            "hideInFullScreen": false,
            "openTrigger": "click",
            "panelHeight": 300.5,
            "panelWidth": 640,
            "styleMode": "pill"
        },
        "shortcuts": [
            {
                "keyCode": 49,
                "modifiers": 6400,
                "name": "togglePanel"
            },
            {
                "keyCode": 9,
                "modifiers": 768,
                "name": "openClipboard"
            },
            {
                "name": "pastePlainText"
            },
            {
                "keyCode": 122,
                "modifiers": 0,
                "name": "toggleCaffeine"
            }
        ]
    }
}
)";

// Wraps a raw settings fragment in the smallest envelope the codec accepts: the app marker and
// schema version 1, with no exportedAt. The fragment is pasted in verbatim, so a row can put any
// JSON text there. For example, file("null") makes settings null, which the refused rows expect as
// missingSettings.
QByteArray file(const QByteArray &settings)
{
    return R"({"app":"Orvi","schemaVersion":1,"settings":)" + settings + "}";
}

// A shell section whose width, height and opacity all lie inside the bounds checked in the limits
// rows. Rows append it so the file still has one valid section when the section under test is
// dropped; without it such rows would fail with nothingToImport.
const QByteArray kValidShell
    = R"("shell":{"styleMode":"pill","openTrigger":"hover","panelWidth":520,"panelHeight":320,"backgroundOpacity":0.8,"hideInFullScreen":true})";

// Runs plan with the production migration table and current version, so each test sees what a real
// import would see.
auto planOf(const QByteArray &data)
{
    return SettingsBackupCodec::plan(
        data, SettingsBackupCodec::migrations(), SettingsBackupDocument::currentVersion);
}

// Joins the notes with " | " so a whole list compares against one string. An empty list gives an
// empty string, which QCOMPARE treats as equal to QString(), so such rows expect no notes.
QString listed(const QStringList &texts)
{
    return texts.join(u" | "_s);
}

} // namespace

// Qt Test runs each private slot in turn. A slot named X_data fills a table, and X then runs once
// per row, reading the row's columns with QFETCH.
class tst_SettingsBackupCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripIsByteForByte();
    void sectionRoundTrip_data();
    void sectionRoundTrip();
    void refusedFiles_data();
    void refusedFiles();
    void errorTexts_data();
    void errorTexts();
    void sizeLimitEdge();
    void migrations();
    void sectionNotes_data();
    void sectionNotes();
    void wrongTypeDropsItsSection_data();
    void wrongTypeDropsItsSection();
    void limitsAtAndPastTheEdge_data();
    void limitsAtAndPastTheEdge();
    void ignoredKeys();
    void exportedAtIsCutNotParsed_data();
    void exportedAtIsCutNotParsed();
    void isoStringIsUtc();
    void nonFiniteNumberIsNotEncoded();
};

void tst_SettingsBackupCodec::roundTripIsByteForByte()
{
    // kFullFile has every key sorted and is pretty printed, so a plan built from it and encoded
    // again with the same exportedAt must reproduce every byte.
    const auto plan = planOf(kFullFile);
    QVERIFY(plan.has_value());
    // No notes are expected, because every value in kFullFile is inside its bounds or among its
    // options.
    QVERIFY(plan->issues.isEmpty());
    QCOMPARE(plan->exportedAt, u"2026-03-05T14:07:09Z"_s);
    const SettingsBackupDocument document(1, u"2026-03-05T14:07:09Z"_s, plan->settings);
    // value_or turns a failed encode into a text that can never match, so a failure shows up as a
    // mismatch instead of an unchecked dereference.
    QCOMPARE(SettingsBackupCodec::encode(document).value_or("nothing"_ba), kFullFile);
}

void tst_SettingsBackupCodec::sectionRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    // Builds one row per key that BackupSettings reports as known, so a newly added section gets a
    // round-trip row with no edit here.
    for (const QString &key : BackupSettings::knownSectionKeys())
        QTest::newRow(key.toUtf8().constData()) << key;
}

void tst_SettingsBackupCodec::sectionRoundTrip()
{
    // Each section alone survives reading and writing unchanged.
    QFETCH(QString, key);
    const QJsonObject full = QJsonDocument::fromJson(kFullFile).object();
    QJsonObject root = full;
    // Replaces settings with an object holding only this section, while the marker, version and
    // exportedAt stay as in the full file.
    root.insert(u"settings"_s, QJsonObject {{key, full.value(u"settings"_s).toObject().value(key)}});
    // QJsonObject keeps its keys sorted and Indented output uses four-space indents. These bytes
    // are therefore what encode is expected to write for this one section.
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const auto plan = planOf(bytes);
    QVERIFY(plan.has_value());
    // Checks that only this section came back, so the comparison below cannot pass on a plan that
    // held other sections.
    QCOMPARE(plan->settings.toJson().keys(), QStringList {key});
    QCOMPARE(
        SettingsBackupCodec::encode({1, u"2026-03-05T14:07:09Z"_s, plan->settings}).value_or(""_ba), bytes);
}

void tst_SettingsBackupCodec::refusedFiles_data()
{
    // The value column holds the number the error reports: the byte count for tooLarge, the
    // version for versionTooNew and versionInvalid, and 0 for every other kind.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("value");
    QTest::newRow("empty") << ""_ba << int(Kind::notJSON) << qint64(0);
    // The first 200 bytes of the full file end inside an open object, so the parse fails.
    QTest::newRow("truncated") << kFullFile.left(200) << int(Kind::notJSON) << qint64(0);
    QTest::newRow("array") << "[]"_ba << int(Kind::notJSON) << qint64(0);
    QTest::newRow("bare number") << "12"_ba << int(Kind::notJSON) << qint64(0);
    QTest::newRow("binary") << "\x00\xff\xfe{"_ba << int(Kind::notJSON) << qint64(0);
    // The marker is compared case-sensitively, so a lower-case marker is not accepted.
    QTest::newRow("marker in lower case")
        << R"({"app":"orvi","schemaVersion":1,"settings":{}})"_ba << int(Kind::notOrviFile) << qint64(0);
    QTest::newRow("marker a number") << R"({"app":7,"schemaVersion":1})"_ba << int(Kind::notOrviFile)
                                     << qint64(0);
    QTest::newRow("no marker") << R"({"schemaVersion":1,"settings":{}})"_ba << int(Kind::notOrviFile)
                               << qint64(0);
    // The marker is checked before the version. Otherwise version 9 would be reported as too new
    // instead of as a foreign file.
    QTest::newRow("other app, version 9")
        << R"({"app":"Other","schemaVersion":9})"_ba << int(Kind::notOrviFile) << qint64(0);
    // A missing, null, text, fractional or huge version are all reported alike, as a missing
    // version with value 0.
    QTest::newRow("version missing") << R"({"app":"Orvi","settings":{}})"_ba << int(Kind::missingVersion)
                                     << qint64(0);
    QTest::newRow("version null") << R"({"app":"Orvi","schemaVersion":null})"_ba << int(Kind::missingVersion)
                                  << qint64(0);
    QTest::newRow("version text") << R"({"app":"Orvi","schemaVersion":"1"})"_ba << int(Kind::missingVersion)
                                  << qint64(0);
    QTest::newRow("version fraction")
        << R"({"app":"Orvi","schemaVersion":1.5})"_ba << int(Kind::missingVersion) << qint64(0);
    QTest::newRow("version huge") << R"({"app":"Orvi","schemaVersion":1e300})"_ba << int(Kind::missingVersion)
                                  << qint64(0);
    // A double cannot hold 2^63 − 1 exactly. This row passes only if the version is read as a
    // 64-bit integer, and it then reports the exact number as too new.
    QTest::newRow("version 2^63 - 1")
        << R"({"app":"Orvi","schemaVersion":9223372036854775807,"settings":{}})"_ba
        << int(Kind::versionTooNew) << qint64(9223372036854775807);
    // 2^63 does not fit in qint64, so the JSON holds it only as a double. It is therefore treated
    // like the fraction and 1e300 rows.
    QTest::newRow("version 2^63") << R"({"app":"Orvi","schemaVersion":9223372036854775808})"_ba
                                  << int(Kind::missingVersion) << qint64(0);
    // The literal is written as −9223372036854775807 − 1 because 9223372036854775808 does not fit
    // in a signed 64-bit literal. The value still fits in qint64, so it counts as a version that
    // is present but invalid.
    QTest::newRow("version -2^63") << R"({"app":"Orvi","schemaVersion":-9223372036854775808})"_ba
                                   << int(Kind::versionInvalid) << qint64(-9223372036854775807 - 1);
    // Zero and negative versions are invalid, not missing, and the error keeps the number read.
    QTest::newRow("version 0") << R"({"app":"Orvi","schemaVersion":0})"_ba << int(Kind::versionInvalid)
                               << qint64(0);
    QTest::newRow("version -3") << R"({"app":"Orvi","schemaVersion":-3})"_ba << int(Kind::versionInvalid)
                                << qint64(-3);
    QTest::newRow("version 2") << R"({"app":"Orvi","schemaVersion":2,"settings":{}})"_ba
                               << int(Kind::versionTooNew) << qint64(2);
    QTest::newRow("settings missing")
        << R"({"app":"Orvi","schemaVersion":1})"_ba << int(Kind::missingSettings) << qint64(0);
    // Any settings value that is not an object is reported the same way as an absent one.
    QTest::newRow("settings null") << file("null") << int(Kind::missingSettings) << qint64(0);
    QTest::newRow("settings array") << file("[]") << int(Kind::missingSettings) << qint64(0);
    QTest::newRow("settings text") << file(R"("x")") << int(Kind::missingSettings) << qint64(0);
    // An empty settings object, or one holding only unknown keys, parses but leaves no section to
    // apply.
    QTest::newRow("settings empty") << file("{}") << int(Kind::nothingToImport) << qint64(0);
    QTest::newRow("only unknown sections")
        << file(R"({"music":{},"theme":1})") << int(Kind::nothingToImport) << qint64(0);
    // Each known section has the wrong JSON type, and caffeine is an object without its fields.
    // All eight are dropped, so nothing is left to import.
    QTest::newRow("every section wrong kind") << file(
        R"({"modules":1,"shell":"x","clipboard":[],"notes":true,"meetings":2,"caffeine":{},"pomodoro":[],"shortcuts":{}})")
                                              << int(Kind::nothingToImport) << qint64(0);
    // An empty shortcut list yields no section at all, so it alone does not make a file
    // importable.
    QTest::newRow("only an empty shortcut list")
        << file(R"({"shortcuts":[]})") << int(Kind::nothingToImport) << qint64(0);
    // 300000 spaces are rejected on size before any parsing, and the error carries the byte count.
    QTest::newRow("huge") << QByteArray(300000, ' ') << int(Kind::tooLarge) << qint64(300000);
}

void tst_SettingsBackupCodec::refusedFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(qint64, value);
    const auto plan = planOf(data);
    QVERIFY(!plan.has_value());
    // Compares kind and value together, so a right kind with a wrong number still fails the row.
    QCOMPARE(plan.error(), (SettingsBackupError {Kind(kind), value}));
}

void tst_SettingsBackupCodec::errorTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("message");
    // The size is shown in KB by dividing by 1024 with truncation: 131073 / 1024 = 128.0009 gives
    // 128. A file one byte over the limit therefore reads as the same size as the limit.
    QTest::newRow("131073 bytes")
        << int(Kind::tooLarge) << qint64(131073)
        << u"O arquivo tem 128 KB; o limite é 128 KB. Não parece um backup do Orvi."_s;
    // 300000 / 1024 = 292.97 is shown as 292, which confirms truncation rather than rounding.
    QTest::newRow("300000 bytes")
        << int(Kind::tooLarge) << qint64(300000)
        << u"O arquivo tem 292 KB; o limite é 128 KB. Não parece um backup do Orvi."_s;
    // For the version kinds, the value is printed inside the parentheses of the text.
    QTest::newRow("too new")
        << int(Kind::versionTooNew) << qint64(2)
        << u"O arquivo é de uma versão mais nova do formato (2); atualize o Orvi para importar."_s;
    QTest::newRow("invalid") << int(Kind::versionInvalid) << qint64(-3)
                             << u"Versão de formato inválida (-3)."_s;
    QTest::newRow("not json") << int(Kind::notJSON) << qint64(0) << u"O arquivo não é um JSON válido."_s;
    QTest::newRow("not orvi") << int(Kind::notOrviFile) << qint64(0)
                              << u"Esse arquivo não é um backup de ajustes do Orvi."_s;
    QTest::newRow("no version") << int(Kind::missingVersion) << qint64(0)
                                << u"O arquivo não diz a versão do formato."_s;
    QTest::newRow("no settings") << int(Kind::missingSettings) << qint64(0)
                                 << u"O arquivo não tem a seção de ajustes."_s;
    QTest::newRow("nothing") << int(Kind::nothingToImport) << qint64(0)
                             << u"Nenhum ajuste válido para importar neste arquivo."_s;
}

void tst_SettingsBackupCodec::errorTexts()
{
    QFETCH(int, kind);
    QFETCH(qint64, value);
    QFETCH(QString, message);
    QCOMPARE((SettingsBackupError {Kind(kind), value}).message(), message);
}

void tst_SettingsBackupCodec::sizeLimitEdge()
{
    // Padding after the object is still JSON: the size alone decides.
    QByteArray atLimit = file("{" + kValidShell + "}");
    // Pads with spaces to exactly 131072 bytes. Trailing whitespace after the object is still
    // valid JSON, so only the size can decide the outcome.
    atLimit.append(QByteArray(131072 - atLimit.size(), ' '));
    // 131072 bytes are accepted, so the limit is inclusive.
    QVERIFY(planOf(atLimit).has_value());
    atLimit.append(' ');
    // One more byte gives tooLarge, carrying the actual size 131073.
    QCOMPARE(planOf(atLimit).error(), (SettingsBackupError {Kind::tooLarge, 131073}));
}

void tst_SettingsBackupCodec::migrations()
{
    // Builds a migration that overwrites the notes section with a given sort mark. The sort left
    // in the final plan shows which step ran last.
    const auto bump = [](const QString &mark) {
        return [mark](const QJsonObject &in) {
            QJsonObject out = in;
            QJsonObject settings = out.value(u"settings"_s).toObject();
            QJsonObject notes {{u"monospaced"_s, true}, {u"sort"_s, mark}};
            settings.insert(u"notes"_s, notes);
            out.insert(u"settings"_s, settings);
            return out;
        };
    };
    const QByteArray v1 = file("{" + kValidShell + "}");

    // Keys in the table are source versions. Reaching version 3 from 1 needs a step from 2 as
    // well; without it the chain stops at 2 and reports versionInvalid with 2.
    SettingsBackupCodec::Migrations onlyFirst {{1, bump(u"titleAscending"_s)}};
    QCOMPARE(
        SettingsBackupCodec::plan(v1, onlyFirst, 3).error(), (SettingsBackupError {Kind::versionInvalid, 2}));

    // With steps from 1 and from 2, both run in order. The second mark wins, and the plan reports
    // the target version 3.
    SettingsBackupCodec::Migrations both {
        {1, bump(u"modifiedNewestFirst"_s)}, {2, bump(u"titleAscending"_s)}};
    const auto plan = SettingsBackupCodec::plan(v1, both, 3);
    QVERIFY(plan.has_value());
    QCOMPARE(plan->schemaVersion, qint64(3));
    QCOMPARE(plan->settings.notes->sort, u"titleAscending"_s);

    // A migration can produce a number JSON cannot hold: that section is dropped with its note.
    SettingsBackupCodec::Migrations broken {
        {1, [](const QJsonObject &in) {
             QJsonObject out = in;
             QJsonObject settings = out.value(u"settings"_s).toObject();
             QJsonObject shell = settings.value(u"shell"_s).toObject();
             // Infinity cannot be written as JSON. The shell section this step returns is dropped
             // with the format note rather than the type note.
             shell.insert(u"panelWidth"_s, qInf());
             settings.insert(u"shell"_s, shell);
             // Valid notes keep the file importable once shell is dropped, and they add no note of
             // their own.
             settings.insert(
                 u"notes"_s, QJsonObject {{u"monospaced"_s, false}, {u"sort"_s, u"titleAscending"_s}});
             out.insert(u"settings"_s, settings);
             return out;
         }}};
    // Target 2 means the single step from 1 is enough.
    const auto dropped = SettingsBackupCodec::plan(v1, broken, 2);
    QVERIFY(dropped.has_value());
    QVERIFY(!dropped->settings.shell);
    QCOMPARE(dropped->issues, QStringList {u"Aparência: formato inválido; seção ignorada."_s});
}

void tst_SettingsBackupCodec::sectionNotes_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("issues");
    QTest::addColumn<QString>("section");

    // A null section is treated as absent and adds no note, whereas the number 5 in the next row
    // drops the section with a note.
    QTest::newRow("modules null, no note")
        << QByteArray("{\"modules\":null," + kValidShell + "}") << QString() << QString();
    QTest::newRow("modules a number")
        << QByteArray("{\"modules\":5," + kValidShell + "}")
        << u"Módulos: tipos ou campos inválidos; seção ignorada."_s << QString();
    // A missing required field drops the whole shell section rather than taking a default.
    QTest::newRow("shell without width")
        << R"({"notes":{"monospaced":true,"sort":"titleAscending"},"shell":{"styleMode":"pill","openTrigger":"hover","panelHeight":320,"backgroundOpacity":0.8,"hideInFullScreen":true}})"_ba
        << u"Aparência: tipos ou campos inválidos; seção ignorada."_s << QString();
    // The second "home" and the upper-case "Notas" are both discarded, giving 2 in the note. The
    // surviving ids keep the order in which they first appear.
    QTest::newRow("modules repeats and upper case")
        << R"({"modules":{"order":["home","home","Notas","notas"],"enabled":{}}})"_ba
        << u"Módulos: 2 itens inválidos ou repetidos descartados."_s
        << uR"({"enabled":{},"order":["home","notas"]})"_s;
    // The 41-character id and the empty enabled key are each discarded, giving 1 + 1 = 2. The kept
    // id "x.y_z-1" shows that dots, underscores, hyphens and digits are allowed.
    QTest::newRow("modules id of 41 characters, enabled key bad")
        << R"({"modules":{"order":["a1234567890123456789012345678901234567890","x.y_z-1"],"enabled":{"":true,"notas":false}}})"_ba
        << u"Módulos: 2 itens inválidos ou repetidos descartados."_s
        << uR"({"enabled":{"notas":false},"order":["x.y_z-1"]})"_s;
    // After filtering, both lists are empty, so the section ends up absent even though the discard
    // note remains.
    QTest::newRow("modules only malformed")
        << QByteArray("{\"modules\":{\"order\":[\"Home\"],\"enabled\":{\"É\":true}}," + kValidShell + "}")
        << u"Módulos: 2 itens inválidos ou repetidos descartados."_s << QString();
    // Both lists are empty to begin with: the section is absent and no note is added, as with an
    // empty shortcut list.
    QTest::newRow("modules both empty")
        << QByteArray("{\"modules\":{\"order\":[],\"enabled\":{}}," + kValidShell + "}") << QString()
        << QString();
    // Out-of-bounds values are moved to the nearest bound: width 1000 becomes 760, height 100
    // becomes 220 and opacity 0.2 becomes 0.5. One note covers all three.
    QTest::newRow("width 1000")
        << R"({"shell":{"styleMode":"pill","openTrigger":"hover","panelWidth":1000,"panelHeight":100,"backgroundOpacity":0.2,"hideInFullScreen":true}})"_ba
        << u"Aparência: tamanho/opacidade fora dos limites; ajustados."_s
        << uR"({"backgroundOpacity":0.5,"hideInFullScreen":true,"openTrigger":"hover","panelHeight":220,"panelWidth":760,"styleMode":"pill"})"_s;
    QTest::newRow("shell in range")
        << QByteArray("{" + kValidShell + "}") << QString()
        << uR"({"backgroundOpacity":0.8,"hideInFullScreen":true,"openTrigger":"hover","panelHeight":320,"panelWidth":520,"styleMode":"pill"})"_s;
    // The repeated "com.a", the leading hyphen and the non-ASCII id are discarded, giving 3.
    // Retention 20 is moved to 14, and the item limit is adjusted as well. The two notes appear in
    // that order.
    QTest::newRow("ignored apps twice, hyphen, non-ascii")
        << uR"({"clipboard":{"retentionDays":20,"itemLimitMB":3,"pasteOnClick":true,"ignoredApps":["com.a","com.a","-com.b","com.ç"]}})"_s
               .toUtf8()
        << u"Clipboard: 3 apps ignorados inválidos ou repetidos descartados. | Clipboard: retenção/limite fora das opções; ajustados."_s
        << uR"({"ignoredApps":["com.a"],"itemLimitMB":10,"pasteOnClick":true,"retentionDays":14})"_s;
    // The row name marks 45 as a tie, and the expected 30 fixes which side the codec picks.
    QTest::newRow("retention tie 45")
        << R"({"clipboard":{"retentionDays":45,"itemLimitMB":50,"pasteOnClick":false,"ignoredApps":[]}})"_ba
        << u"Clipboard: retenção/limite fora das opções; ajustados."_s
        << uR"({"ignoredApps":[],"itemLimitMB":50,"pasteOnClick":false,"retentionDays":30})"_s;
    // A negative retention goes to the smallest option, 7. An ignored app id may begin with a
    // digit, as "9app" is kept.
    QTest::newRow("retention negative")
        << R"({"clipboard":{"retentionDays":-40,"itemLimitMB":1,"pasteOnClick":false,"ignoredApps":["9app"]}})"_ba
        << u"Clipboard: retenção/limite fora das opções; ajustados."_s
        << uR"({"ignoredApps":["9app"],"itemLimitMB":1,"pasteOnClick":false,"retentionDays":7})"_s;
    // Both rows sit at the top of qint64 and must still land on 90, so the choice of the nearest
    // option has to hold at the very end of the range.
    QTest::newRow("retention 2^63 - 1")
        << R"({"clipboard":{"retentionDays":9223372036854775807,"itemLimitMB":5,"pasteOnClick":false,"ignoredApps":[]}})"_ba
        << u"Clipboard: retenção/limite fora das opções; ajustados."_s
        << uR"({"ignoredApps":[],"itemLimitMB":5,"pasteOnClick":false,"retentionDays":90})"_s;
    QTest::newRow("retention 2^63 - 2")
        << R"({"clipboard":{"retentionDays":9223372036854775806,"itemLimitMB":5,"pasteOnClick":false,"ignoredApps":[]}})"_ba
        << u"Clipboard: retenção/limite fora das opções; ajustados."_s
        << uR"({"ignoredApps":[],"itemLimitMB":5,"pasteOnClick":false,"retentionDays":90})"_s;
    QTest::newRow("retention 1000")
        << R"({"clipboard":{"retentionDays":1000,"itemLimitMB":5,"pasteOnClick":false,"ignoredApps":[]}})"_ba
        << u"Clipboard: retenção/limite fora das opções; ajustados."_s
        << uR"({"ignoredApps":[],"itemLimitMB":5,"pasteOnClick":false,"retentionDays":90})"_s;
    // The sort name is compared case-sensitively. An unknown sort falls back to
    // modifiedNewestFirst while the section is kept.
    QTest::newRow("notes unknown sort") << R"({"notes":{"monospaced":false,"sort":"TitleAscending"}})"_ba
                                        << u"Notas: ordenação desconhecida; usando a padrão."_s
                                        << uR"({"monospaced":false,"sort":"modifiedNewestFirst"})"_s;
    // Each field is moved to an allowed value: lookahead 3 becomes 4, title length 100 becomes 40
    // and lead 7 becomes 5.
    QTest::newRow("meetings out of options")
        << R"({"meetings":{"showTextInMenuBar":true,"lookaheadHours":3,"titleMaxChars":100,"leadMinutes":7}})"_ba
        << u"Reuniões: valores fora das opções; ajustados."_s
        << uR"({"leadMinutes":5,"lookaheadHours":4,"showTextInMenuBar":true,"titleMaxChars":40})"_s;
    // A title length of 5 is raised to 8, the lower bound shown in the limits rows.
    QTest::newRow("meetings title 5")
        << R"({"meetings":{"showTextInMenuBar":false,"lookaheadHours":12,"titleMaxChars":5,"leadMinutes":10}})"_ba
        << u"Reuniões: valores fora das opções; ajustados."_s
        << uR"({"leadMinutes":10,"lookaheadHours":12,"showTextInMenuBar":false,"titleMaxChars":8})"_s;
    // Caffeine is not adjusted: a duration outside its options drops the whole section with the
    // type note.
    QTest::newRow("caffeine duration 600") << QByteArray(
        "{\"caffeine\":{\"duration\":600,\"mode\":\"systemOnly\",\"showRemainingInMenuBar\":true},"
        + kValidShell + "}") << u"Cafeína: tipos ou campos inválidos; seção ignorada."_s
                                           << QString();
    QTest::newRow("caffeine valid")
        << R"({"caffeine":{"duration":0,"mode":"displayAndSystem","showRemainingInMenuBar":false}})"_ba
        << QString() << uR"({"duration":0,"mode":"displayAndSystem","showRemainingInMenuBar":false})"_s;
    // Missing pomodoro fields take defaults instead of dropping the section, unlike shell. Focus
    // 500 is clamped to 180, and an absent focusSoundID stays absent.
    QTest::newRow("pomodoro focus 500")
        << R"({"pomodoro":{"focusMinutes":500}})"_ba
        << u"Pomodoro: durações/volume fora dos limites; ajustados."_s
        << uR"({"autoStartNext":false,"cyclesBeforeLongBreak":4,"endSoundEnabled":true,"focusMinutes":180,"longBreakMinutes":15,"notifyOnPhaseEnd":true,"shortBreakMinutes":5,"showCounterInMenuBar":false,"soundDuringBreaks":false,"soundVolume":0.5})"_s;
    // An unknown sound is left out of the section with its own note, while the rest of the section
    // is kept.
    QTest::newRow("pomodoro unknown sound")
        << R"({"pomodoro":{"focusMinutes":30,"focusSoundID":"ocean"}})"_ba
        << u"Pomodoro: som de foco desconhecido neste Orvi; ignorado."_s
        << uR"({"autoStartNext":false,"cyclesBeforeLongBreak":4,"endSoundEnabled":true,"focusMinutes":30,"longBreakMinutes":15,"notifyOnPhaseEnd":true,"shortBreakMinutes":5,"showCounterInMenuBar":false,"soundDuringBreaks":false,"soundVolume":0.5})"_s;
    // Six of the eight entries are discarded. The discarded ones are: a key code without
    // modifiers, key code 128, key code −1, modifier bit 1024 (not among the bits of 6912), a
    // repeated togglePanel and the unknown name. An entry that has only a name is kept.
    QTest::newRow("shortcut entries")
        << R"({"shortcuts":[{"name":"togglePanel"},{"name":"openClipboard","keyCode":49},{"name":"pastePlainText","keyCode":128,"modifiers":256},{"name":"pastePlainText","keyCode":-1,"modifiers":256},{"name":"pastePlainText","keyCode":9,"modifiers":1024},{"name":"togglePanel","keyCode":9,"modifiers":256},{"name":"toggleOther","keyCode":9,"modifiers":256},{"name":"toggleCaffeine","keyCode":127,"modifiers":6912}]})"_ba
        << u"Atalhos: 6 atalhos inválidos, desconhecidos ou repetidos descartados."_s
        << uR"([{"name":"togglePanel"},{"keyCode":127,"modifiers":6912,"name":"toggleCaffeine"}])"_s;
    QTest::newRow("shortcut list empty")
        << QByteArray("{\"shortcuts\":[]," + kValidShell + "}") << QString() << QString();
    // A wrongly typed field inside one entry drops the whole shortcut section, whereas an
    // out-of-range value only discards its entry.
    QTest::newRow("shortcut key code text")
        << QByteArray("{\"shortcuts\":[{\"name\":\"togglePanel\",\"keyCode\":\"9\",\"modifiers\":256}],"
               + kValidShell + "}")
        << u"Atalhos: tipos ou campos inválidos; seção ignorada."_s << QString();
    // The notes follow a fixed section order, shell before pomodoro, regardless of where the
    // sections sit in the file.
    QTest::newRow("notes in section order")
        << R"({"pomodoro":{"focusMinutes":0},"shell":{"styleMode":"pill","openTrigger":"hover","panelWidth":520,"panelHeight":320,"backgroundOpacity":2,"hideInFullScreen":true}})"_ba
        << u"Aparência: tamanho/opacidade fora dos limites; ajustados. | Pomodoro: durações/volume fora dos limites; ajustados."_s
        << QString();
}

void tst_SettingsBackupCodec::sectionNotes()
{
    // `section` is the JSON of the one section the row is about, or empty when it ends up absent
    // (the row's other sections only keep the file importable).
    QFETCH(QByteArray, settings);
    QFETCH(QString, issues);
    QFETCH(QString, section);
    const auto plan = planOf(file(settings));
    // QVERIFY2 prints the error text when the plan fails, so the reason appears in the test log.
    QVERIFY2(plan.has_value(), qPrintable(plan ? QString() : plan.error().message()));
    QCOMPARE(listed(plan->issues), issues);
    // isNull rather than isEmpty: only QString() means the section is not checked.
    if (section.isNull())
        return;
    const QJsonObject written = plan->settings.toJson();
    // Each checked row leaves exactly one section, so begin() is that section.
    QCOMPARE(written.size(), 1);
    const QJsonValue value = written.begin().value();
    // The shortcut section is an array and every other section is an object, and QJsonDocument
    // must be built from the matching type.
    const QJsonDocument document
        = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    // Compact output with sorted keys makes the expected text independent of key order in the
    // input.
    QCOMPARE(QString::fromUtf8(document.toJson(QJsonDocument::Compact)), section);
}

void tst_SettingsBackupCodec::wrongTypeDropsItsSection_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("issue");
    // Every type failure shares this text, and the row lambda adds the section's label in front of
    // it.
    const QString note = u": tipos ou campos inválidos; seção ignorada."_s;
    const auto row
        = [&](const char *name, const QString &section, const QString &field, const QByteArray &value,
              const QString &label) { QTest::newRow(name) << section << field << value << label + note; };
    row("modules.order a text", u"modules"_s, u"order"_s, R"("home")", u"Módulos"_s);
    row("modules.enabled a list", u"modules"_s, u"enabled"_s, R"(["home"])", u"Módulos"_s);
    row("shell.styleMode a number", u"shell"_s, u"styleMode"_s, "1", u"Aparência"_s);
    row("shell.openTrigger unknown", u"shell"_s, u"openTrigger"_s, R"("press")", u"Aparência"_s);
    row("shell.panelWidth a text", u"shell"_s, u"panelWidth"_s, R"("640")", u"Aparência"_s);
    row("shell.panelHeight a switch", u"shell"_s, u"panelHeight"_s, "true", u"Aparência"_s);
    row("shell.backgroundOpacity null", u"shell"_s, u"backgroundOpacity"_s, "null", u"Aparência"_s);
    row("shell.hideInFullScreen a number", u"shell"_s, u"hideInFullScreen"_s, "0", u"Aparência"_s);
    row("clipboard.retentionDays a fraction", u"clipboard"_s, u"retentionDays"_s, "30.5", u"Clipboard"_s);
    row("clipboard.itemLimitMB a text", u"clipboard"_s, u"itemLimitMB"_s, R"("25")", u"Clipboard"_s);
    row("clipboard.pasteOnClick a text", u"clipboard"_s, u"pasteOnClick"_s, R"("true")", u"Clipboard"_s);
    row("clipboard.ignoredApps a text", u"clipboard"_s, u"ignoredApps"_s, R"("com.a")", u"Clipboard"_s);
    row("notes.monospaced a number", u"notes"_s, u"monospaced"_s, "1", u"Notas"_s);
    row("notes.sort a number", u"notes"_s, u"sort"_s, "2", u"Notas"_s);
    row("meetings.showTextInMenuBar a text", u"meetings"_s, u"showTextInMenuBar"_s, R"("no")", u"Reuniões"_s);
    row("meetings.lookaheadHours a fraction", u"meetings"_s, u"lookaheadHours"_s, "8.5", u"Reuniões"_s);
    row("meetings.titleMaxChars a text", u"meetings"_s, u"titleMaxChars"_s, R"("24")", u"Reuniões"_s);
    row("meetings.leadMinutes a list", u"meetings"_s, u"leadMinutes"_s, "[2]", u"Reuniões"_s);
    row("caffeine.duration a text", u"caffeine"_s, u"duration"_s, R"("1800")", u"Cafeína"_s);
    row("caffeine.mode a number", u"caffeine"_s, u"mode"_s, "3", u"Cafeína"_s);
    row("caffeine.showRemainingInMenuBar a text", u"caffeine"_s, u"showRemainingInMenuBar"_s, R"("x")",
        u"Cafeína"_s);
    row("shortcuts name a number", u"shortcuts"_s, u"name"_s, "5", u"Atalhos"_s);
    row("shortcuts modifiers a text", u"shortcuts"_s, u"modifiers"_s, R"("256")", u"Atalhos"_s);
}

void tst_SettingsBackupCodec::wrongTypeDropsItsSection()
{
    // One mistyped field of the full file drops its section alone, with the section's note.
    QFETCH(QString, section);
    QFETCH(QString, field);
    QFETCH(QByteArray, value);
    QFETCH(QString, issue);
    // The value is wrapped in an array so that bare scalars such as "1" or "null" parse. fromJson
    // here accepts only an object or an array at the top level, as the bare-number row in
    // refusedFiles_data shows.
    const QJsonValue wrong = QJsonDocument::fromJson("[" + value + "]").array().first();
    QJsonObject root = QJsonDocument::fromJson(kFullFile).object();
    QJsonObject settings = root.value(u"settings"_s).toObject();
    // Shortcuts is an array, so the bad field goes into its first entry, togglePanel.
    if (section == u"shortcuts"_s) {
        QJsonArray list = settings.value(section).toArray();
        QJsonObject first = list.first().toObject();
        first.insert(field, wrong);
        list.replace(0, first);
        settings.insert(section, list);
    } else {
        QJsonObject object = settings.value(section).toObject();
        object.insert(field, wrong);
        settings.insert(section, object);
    }
    root.insert(u"settings"_s, settings);
    const auto plan = planOf(QJsonDocument(root).toJson());
    QVERIFY(plan.has_value());
    QCOMPARE(plan->issues, QStringList {issue});
    QVERIFY(!plan->settings.toJson().contains(section));
    // kFullFile holds eight sections, so dropping the one under test leaves seven.
    QCOMPARE(plan->settings.toJson().size(), 7);
}

namespace {
// `count` texts made of `prefix` and a two-digit number from 01.
QStringList numbered(const QString &prefix, int count)
{
    QStringList out;
    // With count up to 99, each text ends in exactly two digits: numbered("m", 3) gives m01, m02,
    // m03.
    for (int i = 1; i <= count; ++i)
        out.append(prefix + QString::number(i).rightJustified(2, u'0'));
    return out;
}

QByteArray quotedList(const QStringList &texts)
{
    // Compact JSON array text, ready to paste into a raw fragment.
    return QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact);
}

QByteArray enabledMap(const QStringList &ids)
{
    // QJsonObject sorts its keys, so the map's order follows the names, not the order given.
    QJsonObject map;
    for (const QString &id : ids)
        map.insert(id, true);
    return QJsonDocument(map).toJson(QJsonDocument::Compact);
}

QByteArray clipboardWith(const QStringList &apps)
{
    // Retention 30 and item limit 10 are accepted as given, as the rows with no notes confirm, so
    // any note comes from the app list alone.
    return R"({"clipboard":{"retentionDays":30,"itemLimitMB":10,"pasteOnClick":false,"ignoredApps":)"
        + quotedList(apps) + "}}";
}
} // namespace

void tst_SettingsBackupCodec::limitsAtAndPastTheEdge_data()
{
    // `kept` sums up the section as read: the number of entries kept and the last one, or the
    // numbers that were clamped.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("issues");
    QTest::addColumn<QString>("kept");
    // idOf40 has 40 characters and bundleOf200 has 200, the longest lengths the rows expect to be
    // kept.
    const QString idOf40 = u"m"_s + QString(39, u'x');
    const QString bundleOf200 = u"a"_s + QString(199, u'b');
    // 64 ids are kept whole. With 65, one is discarded and the list still ends at m64, so the
    // extra entry is cut from the tail.
    QTest::newRow("64 module ids") << QByteArray(
        R"({"modules":{"enabled":{},"order":)" + quotedList(numbered(u"m"_s, 64)) + "}}")
                                   << QString() << u"order 64, last m64"_s;
    QTest::newRow("65 module ids") << QByteArray(
        R"({"modules":{"enabled":{},"order":)" + quotedList(numbered(u"m"_s, 65)) + "}}")
                                   << u"Módulos: 1 item inválido ou repetido descartado."_s
                                   << u"order 64, last m64"_s;
    // The enabled map has the same cap of 64 entries as the order list.
    QTest::newRow("64 enabled entries")
        << QByteArray(R"({"modules":{"order":[],"enabled":)" + enabledMap(numbered(u"m"_s, 64)) + "}}")
        << QString() << u"enabled 64, last m64"_s;
    QTest::newRow("65 enabled entries")
        << QByteArray(R"({"modules":{"order":[],"enabled":)" + enabledMap(numbered(u"m"_s, 65)) + "}}")
        << u"Módulos: 1 item inválido ou repetido descartado."_s << u"enabled 64, last m64"_s;
    // The 41-character id is discarded, and the others keep their order: the 40-character one
    // first, then "notas".
    QTest::newRow("module id of 40 and of 41 characters")
        << QByteArray(R"({"modules":{"enabled":{},"order":)"
               + quotedList({idOf40, idOf40 + u"x"_s, u"notas"_s}) + "}}")
        << u"Módulos: 1 item inválido ou repetido descartado."_s << u"order 2, last notas, first "_s + idOf40;
    // 99 + 99 + 2 = 200 apps are accepted. The 201st is discarded, so cpp02 is still the last one
    // kept.
    QTest::newRow("200 ignored apps")
        << clipboardWith(numbered(u"app"_s, 99) + numbered(u"bpp"_s, 99) + numbered(u"cpp"_s, 2)) << QString()
        << u"apps 200, last cpp02"_s;
    QTest::newRow("201 ignored apps")
        << clipboardWith(numbered(u"app"_s, 99) + numbered(u"bpp"_s, 99) + numbered(u"cpp"_s, 3))
        << u"Clipboard: 1 app ignorado inválido ou repetido descartado."_s << u"apps 200, last cpp02"_s;
    // The 201-character id is discarded and the 200-character one is kept.
    QTest::newRow("bundle id of 200 and of 201 characters")
        << clipboardWith({bundleOf200 + u"b"_s, bundleOf200})
        << u"Clipboard: 1 app ignorado inválido ou repetido descartado."_s
        << u"apps 1, last "_s + bundleOf200;
    // Width 760, height 220 and opacity 0.5 raise no note, so these bounds are inclusive. The next
    // row checks the other ends: 380, 560 and 1.
    QTest::newRow("panel at its bounds")
        << R"({"shell":{"styleMode":"pill","openTrigger":"hover","panelWidth":760,"panelHeight":220,"backgroundOpacity":0.5,"hideInFullScreen":true}})"_ba
        << QString() << u"760 × 220 at 0.5"_s;
    QTest::newRow("panel at the other bounds")
        << R"({"shell":{"styleMode":"pill","openTrigger":"hover","panelWidth":380,"panelHeight":560,"backgroundOpacity":1,"hideInFullScreen":true}})"_ba
        << QString() << u"380 × 560 at 1"_s;
    // Fractional overshoots such as 379.5 and 1.01 are still caught and moved to the bound.
    QTest::newRow("panel just past its bounds")
        << R"({"shell":{"styleMode":"pill","openTrigger":"hover","panelWidth":379.5,"panelHeight":560.5,"backgroundOpacity":1.01,"hideInFullScreen":true}})"_ba
        << u"Aparência: tamanho/opacidade fora dos limites; ajustados."_s << u"380 × 560 at 1"_s;
    // titleMaxChars accepts 8 through 40 inclusive. 41 and 7 are moved to the nearer bound.
    QTest::newRow("title of 8 characters")
        << R"({"meetings":{"showTextInMenuBar":true,"lookaheadHours":1,"titleMaxChars":8,"leadMinutes":1}})"_ba
        << QString() << u"title 8"_s;
    QTest::newRow("title of 40 characters")
        << R"({"meetings":{"showTextInMenuBar":true,"lookaheadHours":1,"titleMaxChars":40,"leadMinutes":1}})"_ba
        << QString() << u"title 40"_s;
    QTest::newRow("title of 41 characters")
        << R"({"meetings":{"showTextInMenuBar":true,"lookaheadHours":1,"titleMaxChars":41,"leadMinutes":1}})"_ba
        << u"Reuniões: valores fora das opções; ajustados."_s << u"title 40"_s;
    QTest::newRow("title of 7 characters")
        << R"({"meetings":{"showTextInMenuBar":true,"lookaheadHours":1,"titleMaxChars":7,"leadMinutes":1}})"_ba
        << u"Reuniões: valores fora das opções; ajustados."_s << u"title 8"_s;
    // Key codes 0 and 127, with modifiers 0 or the full 6912, are all accepted.
    QTest::newRow("key code 0 and 127, every modifier bit")
        << R"({"shortcuts":[{"name":"togglePanel","keyCode":0,"modifiers":6912},{"name":"openClipboard","keyCode":127,"modifiers":0}]})"_ba
        << QString() << u"shortcuts 2, last openClipboard"_s;
    // Key code 128 and modifiers 6913 each discard their entry. The entry that has only a name
    // survives.
    QTest::newRow("key code 128, a modifier bit outside")
        << R"({"shortcuts":[{"name":"togglePanel","keyCode":128,"modifiers":256},{"name":"openClipboard","keyCode":9,"modifiers":6913},{"name":"pastePlainText"}]})"_ba
        << u"Atalhos: 2 atalhos inválidos, desconhecidos ou repetidos descartados."_s
        << u"shortcuts 1, last pastePlainText"_s;
}

void tst_SettingsBackupCodec::limitsAtAndPastTheEdge()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, issues);
    QFETCH(QString, kept);
    const auto plan = planOf(file(settings));
    QVERIFY2(plan.has_value(), qPrintable(plan ? QString() : plan.error().message()));
    QCOMPARE(listed(plan->issues), issues);
    const BackupSettings &s = plan->settings;
    // Each row holds a single section, so at most one of the assignments below applies. The
    // exception is the two-id case, which appends the first id.
    QString summary;
    if (s.modules && !s.modules->order.isEmpty())
        summary = u"order %1, last %2"_s.arg(s.modules->order.size()).arg(s.modules->order.last());
    // The appended first id tells apart the row where the 40-character id must survive ahead of
    // "notas".
    if (s.modules && s.modules->order.size() == 2)
        summary += u", first "_s + s.modules->order.first();
    // The enabled map's last key is the greatest kept name, which is m64 in both enabled rows.
    if (s.modules && !s.modules->enabled.isEmpty())
        summary = u"enabled %1, last %2"_s.arg(s.modules->enabled.size()).arg(s.modules->enabled.lastKey());
    if (s.clipboard)
        summary
            = u"apps %1, last %2"_s.arg(s.clipboard->ignoredApps.size()).arg(s.clipboard->ignoredApps.last());
    if (s.shell)
        summary = u"%1 × %2 at %3"_s.arg(s.shell->panelWidth)
                      .arg(s.shell->panelHeight)
                      .arg(s.shell->backgroundOpacity);
    if (s.meetings)
        summary = u"title %1"_s.arg(s.meetings->titleMaxChars);
    if (s.shortcuts)
        summary = u"shortcuts %1, last %2"_s.arg(s.shortcuts->size()).arg(s.shortcuts->last().name);
    QCOMPARE(summary, kept);
}

void tst_SettingsBackupCodec::ignoredKeys()
{
    // Adds thirteen extra keys: eleven short k-names, a long one and a null modules section.
    QByteArray settings = "{" + kValidShell;
    // 10 + 3 × 20 = 70 characters.
    const QString longKey = u"x"_s.repeated(10) + u"ção"_s.repeated(20); // 70 characters
    // The keys are given out of order. The plan lists them sorted and keeps ten, so k11 and the
    // long key, which sort after k10, are left out. The null modules section is known, so it is
    // neither listed nor noted.
    for (const QString &key : {u"k10"_s, u"k01"_s, u"k02"_s, u"k03"_s, u"k04"_s, u"k05"_s, u"k06"_s, u"k07"_s,
             u"k08"_s, u"k09"_s, u"k11"_s, longKey, u"modules"_s})
        settings += ",\"" + key.toUtf8() + "\":" + (key == u"modules"_s ? "null" : "1");
    settings += "}";
    const auto plan = planOf(file(settings));
    QVERIFY(plan.has_value());
    QCOMPARE(listed(plan->ignoredKeys), u"k01 | k02 | k03 | k04 | k05 | k06 | k07 | k08 | k09 | k10"_s);
    QVERIFY(plan->issues.isEmpty());

    // Alone, the long key shows the cut: 10 "x" and 10 "ção" make 40 characters, followed by an
    // ellipsis.
    const auto withLong = planOf(file("{" + kValidShell + ",\"" + longKey.toUtf8() + "\":[]}"));
    QCOMPARE(withLong->ignoredKeys, QStringList {u"xxxxxxxxxxçãoçãoçãoçãoçãoçãoçãoçãoçãoção…"_s});
}

void tst_SettingsBackupCodec::exportedAtIsCutNotParsed_data()
{
    QTest::addColumn<QByteArray>("exportedAt");
    QTest::addColumn<QString>("shown");
    // 60 characters are cut to the first 40 plus an ellipsis.
    QTest::newRow("60 characters") << QByteArray("\"" + QByteArray(30, 'a') + QByteArray(30, 'b') + "\"")
                                   << QString(QString(30, u'a') + QString(10, u'b') + u"…"_s);
    // 40 accented characters take 80 UTF-8 bytes and are kept whole, so the limit counts
    // characters, not bytes.
    QTest::newRow("40 accented") << uR"("éééééééééééééééééééééééééééééééééééééééé")"_s.toUtf8()
                                 << u"éééééééééééééééééééééééééééééééééééééééé"_s;
    // Each flag is two code points, yet 41 flags are cut to 40 plus an ellipsis. The cut therefore
    // counts whole flags and never splits one.
    QTest::newRow("41 flags") << QString(u"\""_s + u"🇧🇷"_s.repeated(41) + u"\""_s).toUtf8()
                              << QString(u"🇧🇷"_s.repeated(40) + u"…"_s);
    // A text that is not a date is kept as is, because exportedAt is never parsed.
    QTest::newRow("not a date") << "\"ontem\""_ba << u"ontem"_s;
    // A non-string exportedAt leaves the field empty without adding a note.
    QTest::newRow("a number") << "20260305"_ba << QString();
}

void tst_SettingsBackupCodec::exportedAtIsCutNotParsed()
{
    QFETCH(QByteArray, exportedAt);
    QFETCH(QString, shown);
    const auto plan = planOf(R"({"app":"Orvi","schemaVersion":1,"exportedAt":)" + exportedAt
        + ",\"settings\":{" + kValidShell + "}}");
    QVERIFY(plan.has_value());
    QCOMPARE(plan->exportedAt.value_or(QString()), shown);
    // An empty expected text must not match a present empty string, so presence is checked against
    // isNull.
    QCOMPARE(plan->exportedAt.has_value(), !shown.isNull());
    QVERIFY(plan->issues.isEmpty());
}

void tst_SettingsBackupCodec::isoStringIsUtc()
{
    // 11:07:09.640 at UTC−3 must become 14:07:09Z. The time is converted to UTC and the 640 ms are
    // dropped, not rounded up.
    const QDateTime moment(QDate(2026, 3, 5), QTime(11, 7, 9, 640), QTimeZone(-3 * 3600));
    QCOMPARE(SettingsBackupCodec::isoString(moment), u"2026-03-05T14:07:09Z"_s);
}

void tst_SettingsBackupCodec::nonFiniteNumberIsNotEncoded()
{
    BackupSettings settings;
    // A default shell with a NaN width must make encode return no value rather than write a number
    // JSON cannot hold.
    settings.shell = BackupShell {};
    settings.shell->panelWidth = qQNaN();
    QVERIFY(!SettingsBackupCodec::encode({1, u"x"_s, settings}).has_value());
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application, since the codec works only on bytes
// and JSON.
QTEST_GUILESS_MAIN(tst_SettingsBackupCodec)
#include "tst_SettingsBackupCodec.moc"
