/*
 * QtTest checks for the spike report in three parts. FocusVerdict::evaluate judges whether focus
 * was kept, using the front program's identifiers from before and after an action.
 * SpikeReportFormatter::render lays out an environment and a list of results as plain text in a
 * chosen time zone. The remaining tests cover JSON round trips of SpikeResult and
 * SpikeEnvironment. The report tests compare whole strings, so any change in spacing, labels or
 * order breaks them, and the decoding tests start from a valid result object and alter one key at
 * a time.
 */
#include "core/Spikes/SpikeReport.hpp"

#include <QJsonArray>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;

class tst_SpikeReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdict_data();
    void verdict();
    void emptyReport();
    void fullReport();
    void dateLine_data();
    void dateLine();
    void coding();
    void decodingFails_data();
    void decodingFails();
};

void tst_SpikeReport::verdict_data()
{
    QTest::addColumn<OptText>("before");
    QTest::addColumn<OptText>("after");
    QTest::addColumn<OptText>("own");
    QTest::addColumn<SpikeStatus>("status");
    const OptText none;
    const OptText notes = u"org.gnome.Notes"_s;
    const OptText spikes = u"app.orvi.Spikes"_s;
    // A missing or empty before value yields inconclusive whatever after is, since there is
    // nothing to compare against.
    QTest::newRow("before absent") << none << notes << spikes << SpikeStatus::inconclusive;
    QTest::newRow("before absent, after absent") << none << none << none << SpikeStatus::inconclusive;
    QTest::newRow("before empty") << OptText(u""_s) << OptText(u""_s) << none << SpikeStatus::inconclusive;
    // When the own program was already in front before the action, the check proves nothing and is
    // inconclusive even though focus did not change.
    QTest::newRow("own was in front") << spikes << spikes << spikes << SpikeStatus::inconclusive;
    // Focus kept means after equals before, and the result still passes when the own identifier is
    // absent.
    QTest::newRow("focus stayed, own absent") << notes << notes << none << SpikeStatus::passed;
    QTest::newRow("focus stayed") << notes << notes << spikes << SpikeStatus::passed;
    // A missing after value or any other identifier fails. The comparison is case-sensitive, so a
    // difference only in letter case fails too.
    QTest::newRow("after absent") << notes << none << spikes << SpikeStatus::failed;
    QTest::newRow("after another program") << notes << spikes << spikes << SpikeStatus::failed;
    QTest::newRow("compared exactly")
        << notes << OptText(u"org.gnome.notes"_s) << none << SpikeStatus::failed;
}

void tst_SpikeReport::verdict()
{
    QFETCH(OptText, before);
    QFETCH(OptText, after);
    QFETCH(OptText, own);
    QFETCH(SpikeStatus, status);
    QCOMPARE(FocusVerdict::evaluate(before, after, own), status);
}

void tst_SpikeReport::emptyReport()
{
    const SpikeEnvironment env {u"Debian 12"_s, u"ThinkPad T14"_s, {}, u"0.1 (7)"_s,
        QDateTime(QDate(2026, 3, 9), QTime(14, 5), Qt::UTC)};
    // With no screens the report prints a placeholder line instead of numbered screen lines. With
    // no results the summary shows three zeros and only the blank separators remain.
    QCOMPARE(SpikeReportFormatter::render(env, {}, QTimeZone::utc()),
        u"=== RELATÓRIO OrviSpikes ===\n"
        u"Data: 09/03/2026 14:05 (UTC)\n"
        u"Sistema: Debian 12 | máquina: ThinkPad T14 | app: 0.1 (7)\n"
        u"Telas: (nenhuma informada)\n"
        u"\n"
        u"Resumo: 0 PASSOU, 0 FALHOU, 0 INCONCLUSIVO\n"
        u"\n"
        u"=== FIM ==="_s);
}

void tst_SpikeReport::fullReport()
{
    const SpikeEnvironment env {u"Debian 12"_s, u"ThinkPad T14"_s,
        {u"eDP-1 1920×1200"_s, u"HDMI-1 2560×1440"_s}, u"0.1 (7)"_s,
        QDateTime(QDate(2026, 3, 9), QTime(14, 5), Qt::UTC)};
    // The three results cover a pass with lines, a fail with one line and a pass with no lines, so
    // the summary counts come out as 2, 1 and 0.
    const QList<SpikeResult> results {
        {u"focus"_s, u"Foco ao abrir o painel"_s, SpikeStatus::passed,
            {u"antes: Notas"_s, u"depois: Notas"_s}},
        {u"paste"_s, u"Colar sem foco"_s, SpikeStatus::failed, {u"o Orvi ficou na frente"_s}},
        {u"hover"_s, u"Passar o ponteiro"_s, SpikeStatus::passed, {}},
    };
    // An offset of -3 h turns 14:05 UTC into 11:05 and labels it UTC-03. Each result line is
    // indented by three spaces, and a result without lines gets a placeholder saying the spike may
    // not have run.
    QCOMPARE(SpikeReportFormatter::render(env, results, QTimeZone(-3 * 3600)),
        u"=== RELATÓRIO OrviSpikes ===\n"
        u"Data: 09/03/2026 11:05 (UTC-03)\n"
        u"Sistema: Debian 12 | máquina: ThinkPad T14 | app: 0.1 (7)\n"
        u"Tela 1: eDP-1 1920×1200\n"
        u"Tela 2: HDMI-1 2560×1440\n"
        u"\n"
        u"Resumo: 2 PASSOU, 1 FALHOU, 0 INCONCLUSIVO\n"
        u"\n"
        u"[focus] Foco ao abrir o painel: PASSOU\n"
        u"   antes: Notas\n"
        u"   depois: Notas\n"
        u"\n"
        u"[paste] Colar sem foco: FALHOU\n"
        u"   o Orvi ficou na frente\n"
        u"\n"
        u"[hover] Passar o ponteiro: PASSOU\n"
        u"   (sem detalhes: spike não rodado?)\n"
        u"\n"
        u"=== FIM ==="_s);
}

void tst_SpikeReport::dateLine_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("line");
    // Both instants sit at a year boundary in UTC, so positive offsets push the local date into
    // the next year and negative ones pull it back.
    const QDateTime lateEvening(QDate(2026, 12, 31), QTime(23, 30), Qt::UTC);
    const QDateTime earlyMorning(QDate(2027, 1, 1), QTime(1, 15), Qt::UTC);
    QTest::newRow("utc") << lateEvening << 0 << u"Data: 31/12/2026 23:30 (UTC)"_s;
    QTest::newRow("east, next day and year") << lateEvening << 3600 << u"Data: 01/01/2027 00:30 (UTC+01)"_s;
    // 19800 seconds is 5.5 hours, so 23:30 plus 5:30 lands on 05:00 of the next day. The label
    // shows minutes only when the offset has them.
    QTest::newRow("half hour east") << lateEvening << 19800 << u"Data: 01/01/2027 05:00 (UTC+05:30)"_s;
    QTest::newRow("west, same day") << lateEvening << -3 * 3600 << u"Data: 31/12/2026 20:30 (UTC-03)"_s;
    QTest::newRow("west, day before") << earlyMorning << -3 * 3600 << u"Data: 31/12/2026 22:15 (UTC-03)"_s;
    QTest::newRow("far west") << earlyMorning << -10 * 3600 << u"Data: 31/12/2026 15:15 (UTC-10)"_s;
    QTest::newRow("far east") << earlyMorning << 14 * 3600 << u"Data: 01/01/2027 15:15 (UTC+14)"_s;
    // 02:00 UTC on a leap day at -3 hours gives 23:00 on the previous day.
    QTest::newRow("leap day") << QDateTime(QDate(2028, 2, 29), QTime(2, 0), Qt::UTC) << -3 * 3600
                              << u"Data: 28/02/2028 23:00 (UTC-03)"_s;
}

void tst_SpikeReport::dateLine()
{
    QFETCH(QDateTime, date);
    QFETCH(int, offset);
    QFETCH(QString, line);
    const SpikeEnvironment env {u"Debian 12"_s, u"pc"_s, {}, u"1"_s, date};
    // An offset of 0 uses QTimeZone::utc, which the expected text labels plain "UTC". Only the
    // second line of the rendered report, the date line, is compared.
    const QTimeZone zone = offset == 0 ? QTimeZone::utc() : QTimeZone(offset);
    QCOMPARE(SpikeReportFormatter::render(env, {}, zone).split(u'\n').value(1), line);
}

void tst_SpikeReport::coding()
{
    const SpikeResult result {u"focus"_s, u"Foco"_s, SpikeStatus::inconclusive, {u"a"_s, u"b"_s}};
    // Status is written as its uppercase Portuguese label rather than the enum case name, and the
    // lines go into a JSON array.
    const QJsonObject json = result.toJson();
    QCOMPARE(json,
        (QJsonObject {{u"id"_s, u"focus"_s}, {u"title"_s, u"Foco"_s}, {u"status"_s, u"INCONCLUSIVO"_s},
            {u"lines"_s, QJsonArray {u"a"_s, u"b"_s}}}));
    QCOMPARE(SpikeResult::fromJson(json), result);

    const SpikeEnvironment env {u"Debian 12"_s, u"pc"_s, {u"eDP-1"_s}, u"0.1"_s,
        QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7, 250), Qt::UTC)};
    const QJsonObject envJson = env.toJson();
    QCOMPARE(envJson,
        (QJsonObject {{u"macOSVersion"_s, u"Debian 12"_s}, {u"machine"_s, u"pc"_s},
            {u"screens"_s, QJsonArray {u"eDP-1"_s}}, {u"appVersion"_s, u"0.1"_s},
            {u"date"_s, u"2026-03-09T14:05:07.250Z"_s}}));
    QCOMPARE(SpikeEnvironment::fromJson(envJson), env);
}

void tst_SpikeReport::decodingFails_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    // Only the exact uppercase label decodes, so the enum case name and a lowercase label both
    // fail. A missing status or lines, a non-text line and a numeric id also fail.
    QTest::newRow("status as its case name") << u"status"_s << QJsonValue(u"passed"_s);
    QTest::newRow("status in lower case") << u"status"_s << QJsonValue(u"passou"_s);
    QTest::newRow("status missing") << u"status"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("lines missing") << u"lines"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("a line not a text") << u"lines"_s << QJsonValue(QJsonArray {1});
    QTest::newRow("id a number") << u"id"_s << QJsonValue(7);
}

void tst_SpikeReport::decodingFails()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject json {{u"id"_s, u"focus"_s}, {u"title"_s, u"Foco"_s}, {u"status"_s, u"PASSOU"_s},
        {u"lines"_s, QJsonArray {}}};
    // The base object must decode first, so that each failure below comes from the single altered
    // key.
    QVERIFY(SpikeResult::fromJson(json).has_value());
    // A row with an undefined value removes the key, and any other value replaces it.
    if (value.isUndefined())
        json.remove(key);
    else
        json.insert(key, value);
    QCOMPARE(SpikeResult::fromJson(json), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_SpikeReport)
#include "tst_SpikeReport.moc"
