/*
 * Checks how MeetingBarSettings normalises its five values and how it reads and writes JSON. The
 * constructor applies the rules at once. fromJson keeps whatever numbers it reads but rejects any
 * malformed object, and clamped applies the same rules to a decoded value afterwards.
 */
#include "core/Agenda/MeetingBarSettings.hpp"

#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_MeetingBarSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initializerAppliesRules_data();
    void initializerAppliesRules();
    void decodeKeepsValuesClampFixesThem();
    void strictDecoding_data();
    void strictDecoding();
    void roundTrip();
};

void tst_MeetingBarSettings::initializerAppliesRules_data()
{
    QTest::addColumn<qint64>("lookahead");
    QTest::addColumn<qint64>("title");
    QTest::addColumn<qint64>("lead");
    QTest::addColumn<qint64>("lookaheadOut");
    QTest::addColumn<qint64>("titleOut");
    QTest::addColumn<qint64>("leadOut");
    // Lookahead and lead take only listed values, with 1, 4 and 12 hours and 1, 5 and 10 minutes
    // shown accepted here. Anything else falls back to 4 and 5, even 11 or 3, which lie near an
    // allowed value. The title limit is a range from 8 to 40, and out-of-range values go to the
    // nearer end.
    QTest::newRow("in range") << qint64(12) << qint64(8) << qint64(10) << qint64(12) << qint64(8)
                              << qint64(10);
    QTest::newRow("edges") << qint64(1) << qint64(40) << qint64(1) << qint64(1) << qint64(40) << qint64(1);
    QTest::newRow("between allowed") << qint64(11) << qint64(7) << qint64(3) << qint64(4) << qint64(8)
                                     << qint64(5);
    QTest::newRow("zero and above") << qint64(0) << qint64(41) << qint64(0) << qint64(4) << qint64(40)
                                    << qint64(5);
    QTest::newRow("negative") << qint64(-8) << qint64(-100) << qint64(-5) << qint64(4) << qint64(8)
                              << qint64(5);
    QTest::newRow("far too large") << qint64(24) << qint64(1) << qint64(15) << qint64(4) << qint64(8)
                                   << qint64(5);
}

void tst_MeetingBarSettings::initializerAppliesRules()
{
    QFETCH(qint64, lookahead);
    QFETCH(qint64, title);
    QFETCH(qint64, lead);
    QFETCH(qint64, lookaheadOut);
    QFETCH(qint64, titleOut);
    QFETCH(qint64, leadOut);
    // Arguments are showTextInMenuBar, lookaheadHours, titleMaxChars, alertsEnabled and
    // leadMinutes, matching the fields checked below.
    const MeetingBarSettings s(false, lookahead, title, true, lead);
    QCOMPARE(s.lookaheadHours, lookaheadOut);
    QCOMPARE(s.titleMaxChars, titleOut);
    QCOMPARE(s.leadMinutes, leadOut);
    QCOMPARE(s.showTextInMenuBar, false);
    QCOMPARE(s.alertsEnabled, true);
    // clamped leaves an already normalised value unchanged.
    QCOMPARE(s.clamped(), s);
}

void tst_MeetingBarSettings::decodeKeepsValuesClampFixesThem()
{
    // The unknown key extra is ignored, and out-of-rule numbers survive decoding. Only clamped
    // replaces them: 3 becomes 4, 100 becomes 40 and 7 becomes 5.
    const auto decoded = MeetingBarSettings::fromJson(
        QJsonDocument::fromJson(R"({"showTextInMenuBar":false,"lookaheadHours":3,"titleMaxChars":100,)"
                                R"("alertsEnabled":true,"leadMinutes":7,"extra":1})")
            .object());
    QVERIFY(decoded);
    QCOMPARE(decoded->lookaheadHours, 3);
    QCOMPARE(decoded->titleMaxChars, 100);
    QCOMPARE(decoded->leadMinutes, 7);
    const MeetingBarSettings clamped = decoded->clamped();
    QCOMPARE(clamped, MeetingBarSettings(false, 4, 40, true, 5));
}

void tst_MeetingBarSettings::strictDecoding_data()
{
    QTest::addColumn<QByteArray>("json");
    // Decoding is all or nothing. A missing key, a wrong JSON type, a fractional or null number,
    // or a number far beyond integer range each rejects the whole object.
    QTest::newRow("no leadMinutes") << QByteArray(
        R"({"showTextInMenuBar":true,"lookaheadHours":4,"titleMaxChars":18,"alertsEnabled":false})");
    QTest::newRow("alerts as text") << QByteArray(
        R"({"showTextInMenuBar":true,"lookaheadHours":4,)"
        R"("titleMaxChars":18,"alertsEnabled":"true","leadMinutes":5})");
    QTest::newRow("fractional hours")
        << QByteArray(R"({"showTextInMenuBar":true,"lookaheadHours":4.5,)"
                      R"("titleMaxChars":18,"alertsEnabled":false,"leadMinutes":5})");
    QTest::newRow("null title") << QByteArray(
        R"({"showTextInMenuBar":true,"lookaheadHours":4,)"
        R"("titleMaxChars":null,"alertsEnabled":false,"leadMinutes":5})");
    QTest::newRow("number too large")
        << QByteArray(R"({"showTextInMenuBar":true,"lookaheadHours":1e30,)"
                      R"("titleMaxChars":18,"alertsEnabled":false,"leadMinutes":5})");
}

void tst_MeetingBarSettings::strictDecoding()
{
    QFETCH(QByteArray, json);
    // Failure shows as an empty optional rather than as default settings.
    QVERIFY(!MeetingBarSettings::fromJson(QJsonDocument::fromJson(json).object()));
}

void tst_MeetingBarSettings::roundTrip()
{
    const MeetingBarSettings s(false, 8, 25, true, 2);
    // toJson must write every key that fromJson requires, while a JSON string instead of an object
    // decodes to nullopt.
    QCOMPARE(MeetingBarSettings::fromJson(s.toJson()), s);
    QCOMPARE(MeetingBarSettings::fromJson(QJsonValue(u"x"_s)), std::nullopt);
}

// Creates a QCoreApplication without GUI support.
QTEST_GUILESS_MAIN(tst_MeetingBarSettings)
#include "tst_MeetingBarSettings.moc"
