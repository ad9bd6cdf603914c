/*
 * Checks that CaffeineSettings decodes from a JSON object only when all three known fields are
 * present and well typed, that toJson followed by fromJson gives back every setting, and that the
 * enumeration helpers return fixed seconds, labels, raw values and power-assertion kinds. The
 * decode rows pass raw bytes through QJsonDocument into fromJson and compare the result with an
 * optional, where an empty optional means the document is refused. The rows pin the keys
 * "duration" (whole seconds), "mode" (text) and "showRemainingInMenuBar" (boolean).
 */
#include "core/Caffeine/CaffeineSettings.hpp"

#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_CaffeineSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void everyCombinationRoundTrips();
    void enumerations();
};

void tst_CaffeineSettings::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    // The expected column is an optional so that one table holds both accepted and refused
    // documents; std::nullopt marks input that fromJson must reject rather than repair.
    QTest::addColumn<std::optional<CaffeineSettings>>("expected");
    using S = std::optional<CaffeineSettings>;
    QTest::newRow("fifteen minutes") << QByteArray(
        R"({"duration":900,"mode":"systemOnly","showRemainingInMenuBar":true})")
                                     << S(CaffeineSettings {
                                            CaffeineDuration::minutes15, CaffeineMode::systemOnly, true});
    QTest::newRow("indefinite") << QByteArray(
        R"({"duration":0,"mode":"displayAndSystem","showRemainingInMenuBar":false})")
                                << S(CaffeineSettings {
                                       CaffeineDuration::indefinite, CaffeineMode::displayAndSystem, false});
    // An unknown key such as "x" does not make decoding fail, because only the three known keys
    // are read.
    QTest::newRow("extra key ignored")
        << QByteArray(R"({"duration":7200,"mode":"systemOnly","showRemainingInMenuBar":false,"x":[1]})")
        << S(CaffeineSettings {CaffeineDuration::hours2, CaffeineMode::systemOnly, false});
    // 600 is a well-typed number that matches no duration case, so the whole document is refused
    // rather than snapped to a nearby case.
    QTest::newRow("600 is no duration")
        << QByteArray(R"({"duration":600,"mode":"systemOnly","showRemainingInMenuBar":true})") << S();
    // A missing flag is not defaulted to false: an absent field rejects the document.
    QTest::newRow("missing flag") << QByteArray(R"({"duration":3600,"mode":"systemOnly"})") << S();
    QTest::newRow("duration as text")
        << QByteArray(R"({"duration":"3600","mode":"systemOnly","showRemainingInMenuBar":false})") << S();
    QTest::newRow("unknown mode") << QByteArray(
        R"({"duration":3600,"mode":"display","showRemainingInMenuBar":false})")
                                  << S();
    QTest::newRow("mode as number") << QByteArray(
        R"({"duration":3600,"mode":1,"showRemainingInMenuBar":false})")
                                    << S();
    QTest::newRow("flag as text") << QByteArray(
        R"({"duration":3600,"mode":"systemOnly","showRemainingInMenuBar":"no"})")
                                  << S();
    QTest::newRow("null duration") << QByteArray(
        R"({"duration":null,"mode":"systemOnly","showRemainingInMenuBar":false})")
                                   << S();
    // 900.5 is refused even though 900 is minutes15, so the duration has to match a case exactly.
    QTest::newRow("fractional duration")
        << QByteArray(R"({"duration":900.5,"mode":"systemOnly","showRemainingInMenuBar":false})") << S();
}

void tst_CaffeineSettings::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(std::optional<CaffeineSettings>, expected);
    QCOMPARE(CaffeineSettings::fromJson(QJsonDocument::fromJson(json).object()), expected);
}

void tst_CaffeineSettings::everyCombinationRoundTrips()
{
    // The nested loops cover every duration × mode × flag combination, so a case added to either
    // enumeration is round-tripped without changing this test.
    for (const CaffeineDuration d : CaffeineDurations::allCases())
        for (const CaffeineMode m : CaffeineModes::allCases())
            for (const bool flag : {false, true}) {
                const CaffeineSettings s {d, m, flag};
                QCOMPARE(CaffeineSettings::fromJson(s.toJson()), s);
            }
    // Default settings encode as one hour, display and system, flag off. Compact output also fixes
    // the exact bytes, with the keys in the sorted order that QJsonObject keeps.
    QCOMPARE(QJsonDocument(CaffeineSettings().toJson()).toJson(QJsonDocument::Compact),
        QByteArray(R"({"duration":3600,"mode":"displayAndSystem","showRemainingInMenuBar":false})"));
}

void tst_CaffeineSettings::enumerations()
{
    // The indefinite case has no length, so seconds() gives nullopt rather than 0, even though it
    // is written as 0 in JSON.
    QCOMPARE(CaffeineDurations::seconds(CaffeineDuration::indefinite), std::nullopt);
    QCOMPARE(CaffeineDurations::label(CaffeineDuration::indefinite), u"Sem limite"_s);
    QCOMPARE(CaffeineDurations::seconds(CaffeineDuration::minutes30), 1800.0);
    QCOMPARE(CaffeineDurations::label(CaffeineDuration::hours2), u"2 horas"_s);
    // displayAndSystem yields both kinds, display first; the QList comparison depends on that
    // order.
    QCOMPARE(CaffeineModes::kinds(CaffeineMode::displayAndSystem),
        (QList<PowerAssertionKind> {
            PowerAssertionKind::preventDisplaySleep, PowerAssertionKind::preventSystemSleep}));
    QCOMPARE(CaffeineModes::kinds(CaffeineMode::systemOnly),
        QList<PowerAssertionKind> {PowerAssertionKind::preventSystemSleep});
    QCOMPARE(CaffeineModes::label(CaffeineMode::systemOnly),
        u"Só impedir o computador de dormir (tela pode apagar)"_s);
    QCOMPARE(PowerAssertionKinds::fromRaw(u"preventSystemSleep"_s), PowerAssertionKind::preventSystemSleep);
    QCOMPARE(
        PowerAssertionKinds::rawValue(PowerAssertionKind::preventDisplaySleep), u"preventDisplaySleep"_s);
    // fromRaw of a number with no matching case gives nullopt, the same rule that makes decode
    // refuse 600.
    QCOMPARE(CaffeineDurations::fromRaw(1), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_CaffeineSettings)
#include "tst_CaffeineSettings.moc"
