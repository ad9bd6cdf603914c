/*
 * Tests the reading side of the usage feature. CursorUsageParser turns a response body into either
 * a CursorUsage or a CursorReadFailure, and its number and date helpers are checked on their own.
 * CursorResponseClassifier decides by HTTP status before parsing, failures produce user-facing
 * reasons, and CursorPhaseResolver picks the panel phase. Outcomes are a variant of usage or
 * failure, and the tests compare whole outcomes, so both the alternative and its contents must
 * match. The field rules checked include trimming, strict types, nested-versus-top-level fallback
 * and an accepted date range.
 */
#include "core/Cursor/CursorUsageParser.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using K = CursorReadFailure::Kind;

namespace {

// Returns the parsed usage, or an empty CursorUsage after logging the failure's reason. Calling
// std::get for the usage on a failure would throw std::bad_variant_access. Returning an empty
// value instead lets the caller's comparison fail, with the warning showing why.
CursorUsage usageOf(const QByteArray &body)
{
    const CursorReadOutcome outcome = CursorUsageParser::parse(body);
    if (!std::holds_alternative<CursorUsage>(outcome))
        qWarning("not a usage: %s", qPrintable(std::get<CursorReadFailure>(outcome).reason()));
    return std::holds_alternative<CursorUsage>(outcome) ? std::get<CursorUsage>(outcome) : CursorUsage {};
}

// Expected instants are written in UTC. Parsed values given with an offset must compare equal to
// these.
QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

class tst_CursorUsageParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data();
    void refusals();
    void sizeBound();
    void fullAnswer();
    void membershipAndUnlimited();
    void numbers_data();
    void numbers();
    void planPercent_data();
    void planPercent();
    void planFallback();
    void dates_data();
    void dates();
    void statuses_data();
    void statuses();
    void reasons();
    void phases_data();
    void phases();
};

void tst_CursorUsageParser::refusals_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<CursorReadOutcome>("outcome");
    // Refusals come in three levels. Text that is not one JSON value is notJSON. Valid JSON that
    // is not an object (array, number, null) is notObject. An object with nothing recognised is
    // noKnownFields.
    QTest::newRow("words") << QByteArray("plano pro")
                           << CursorReadOutcome(CursorReadFailure::make(K::notJSON));
    QTest::newRow("empty") << QByteArray() << CursorReadOutcome(CursorReadFailure::make(K::notJSON));
    // "1,2" is two values, not one document, so it counts as not JSON.
    QTest::newRow("two values") << QByteArray("1,2")
                                << CursorReadOutcome(CursorReadFailure::make(K::notJSON));
    QTest::newRow("array") << QByteArray("[1]") << CursorReadOutcome(CursorReadFailure::make(K::notObject));
    QTest::newRow("number") << QByteArray("42") << CursorReadOutcome(CursorReadFailure::make(K::notObject));
    QTest::newRow("null") << QByteArray("null") << CursorReadOutcome(CursorReadFailure::make(K::notObject));
    QTest::newRow("empty object") << QByteArray("{}")
                                  << CursorReadOutcome(CursorReadFailure::make(K::noKnownFields));
    // A cycle start alone is not enough to accept the body, but a cycle end alone is: the expected
    // usage has only cycleEnd set.
    QTest::newRow("cycle start only") << QByteArray(R"({"billingCycleStart":"2026-01-01T00:00:00Z"})")
                                      << CursorReadOutcome(CursorReadFailure::make(K::noKnownFields));
    CursorUsage end;
    end.cycleEnd = utc(2026, 2, 1, 0, 0, 0);
    QTest::newRow("cycle end only") << QByteArray(R"({"billingCycleEnd":"2026-02-01T00:00:00Z"})")
                                    << CursorReadOutcome(end);
}

void tst_CursorUsageParser::refusals()
{
    QFETCH(QByteArray, body);
    QFETCH(CursorReadOutcome, outcome);
    QCOMPARE(CursorUsageParser::parse(body), outcome);
}

void tst_CursorUsageParser::sizeBound()
{
    // The pad field is not one the parser reads; it only sizes the body. A body of exactly 262,144
    // bytes still parses, and one byte more is refused as tooLarge.
    const QByteArray head = R"({"membershipType":"pro","pad":")";
    const QByteArray tail = R"("})";
    const QByteArray exact = head + QByteArray(262'144 - head.size() - tail.size(), 'x') + tail;
    QCOMPARE(exact.size(), 262'144);
    QCOMPARE(usageOf(exact).membership, u"pro"_s);
    const QByteArray over = head + QByteArray(262'145 - head.size() - tail.size(), 'x') + tail;
    QCOMPARE(CursorUsageParser::parse(over), CursorReadOutcome(CursorReadFailure::make(K::tooLarge)));
}

void tst_CursorUsageParser::fullAnswer()
{
    // One body exercises every field. Membership is trimmed, and a limit sent as the text "500" is
    // read as a number. planPercent is computed as 120 / 500 = 24 instead of taking
    // totalPercentUsed 99. The top-level plan is ignored because individualUsage has one, and the
    // extra array is ignored. The end 10:00:00.250 at +03:00 becomes 07:00:00.250 UTC.
    const QByteArray body = R"({
        "membershipType": " pro ", "isUnlimited": false,
        "billingCycleStart": "2026-01-05T10:00:00Z", "billingCycleEnd": "2026-02-05T10:00:00.250+03:00",
        "individualUsage": {"plan": {"used": 120, "limit": "500", "autoPercentUsed": 10, "apiPercentUsed": 14,
                                     "totalPercentUsed": 99},
                            "onDemand": {"used": 1234, "limit": 5000}},
        "plan": {"used": 1}, "extra": [1, 2]})";
    CursorUsage expected;
    expected.membership = u"pro"_s;
    expected.isUnlimited = false;
    expected.planUsed = 120;
    expected.planLimit = 500;
    expected.planPercent = 24;
    expected.autoPercent = 10;
    expected.apiPercent = 14;
    expected.onDemandUsedCents = 1234;
    expected.onDemandLimitCents = 5000;
    expected.cycleStart = utc(2026, 1, 5, 10, 0, 0);
    expected.cycleEnd = utc(2026, 2, 5, 7, 0, 0, 250);
    QCOMPARE(usageOf(body), expected);
}

void tst_CursorUsageParser::membershipAndUnlimited()
{
    // A membership of only blanks is empty after trimming and does not count as a known field.
    QCOMPARE(CursorUsageParser::parse(R"({"membershipType":"   "})"),
        CursorReadOutcome(CursorReadFailure::make(K::noKnownFields)));
    // Membership is cut to 60 characters. Each é is two UTF-8 bytes, so the cut counts characters,
    // not bytes.
    const QString hundred = QString(100, u'é');
    QCOMPARE(usageOf(R"({"membershipType":")" + hundred.toUtf8() + R"("})").membership, QString(60, u'é'));
    QCOMPARE(usageOf(R"({"isUnlimited":true})").isUnlimited, true);
    // isUnlimited is read only from a JSON boolean. The string "true" and the number 1 are
    // skipped, leaving no known fields.
    QCOMPARE(CursorUsageParser::parse(R"({"isUnlimited":"true"})"),
        CursorReadOutcome(CursorReadFailure::make(K::noKnownFields)));
    QCOMPARE(CursorUsageParser::parse(R"({"isUnlimited":1})"),
        CursorReadOutcome(CursorReadFailure::make(K::noKnownFields)));
}

void tst_CursorUsageParser::numbers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<std::optional<double>>("number");
    using N = std::optional<double>;
    // number() takes a JSON number or decimal text. Blanks and tabs around the text are trimmed,
    // yet a trailing line break is refused. 1e3 in text gives 1000. A decimal comma, inf, nan,
    // trailing letters, empty text, booleans and null give no value.
    QTest::newRow("json number") << QJsonValue(7.25) << N(7.25);
    QTest::newRow("text between blanks") << QJsonValue(u" \t12.5 "_s) << N(12.5);
    QTest::newRow("decimal comma") << QJsonValue(u"12,5"_s) << N();
    QTest::newRow("exponent") << QJsonValue(u"1e3"_s) << N(1000);
    QTest::newRow("inf") << QJsonValue(u"inf"_s) << N();
    QTest::newRow("nan") << QJsonValue(u"nan"_s) << N();
    QTest::newRow("trailing letters") << QJsonValue(u"12abc"_s) << N();
    QTest::newRow("trailing line break") << QJsonValue(u"12\n"_s) << N();
    QTest::newRow("empty") << QJsonValue(u""_s) << N();
    QTest::newRow("boolean") << QJsonValue(true) << N();
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << N();
}

void tst_CursorUsageParser::numbers()
{
    QFETCH(QJsonValue, value);
    QFETCH(std::optional<double>, number);
    QCOMPARE(CursorUsageParser::number(value), number);
}

void tst_CursorUsageParser::planPercent_data()
{
    QTest::addColumn<QByteArray>("plan");
    QTest::addColumn<std::optional<double>>("percent");
    using N = std::optional<double>;
    // Used 50 and limit 200 give 50 / 200 × 100 = 25, which beats totalPercentUsed 90. A limit of
    // 0 or a negative used falls back to totalPercentUsed. The computed value is not capped, so
    // 300 / 200 gives 150. With neither source there is no percent.
    QTest::newRow("computed wins") << QByteArray(R"({"used":50,"limit":200,"totalPercentUsed":90})") << N(25);
    QTest::newRow("limit 0") << QByteArray(R"({"used":50,"limit":0,"totalPercentUsed":90})") << N(90);
    QTest::newRow("negative used") << QByteArray(R"({"used":-1,"limit":200,"totalPercentUsed":90})") << N(90);
    QTest::newRow("over") << QByteArray(R"({"used":300,"limit":200})") << N(150);
    QTest::newRow("nothing") << QByteArray(R"({"used":300})") << N();
}

void tst_CursorUsageParser::planPercent()
{
    QFETCH(QByteArray, plan);
    QFETCH(std::optional<double>, percent);
    // Each plan row is spliced into individualUsage, so only the plan rules vary.
    QCOMPARE(usageOf(R"({"individualUsage":{"plan":)" + plan + "}}").planPercent, percent);
}

void tst_CursorUsageParser::planFallback()
{
    // Without individualUsage.plan, the top-level plan supplies planUsed 9, and the used cents
    // arrive as the text "5". The top-level onDemand is not read: its limit 1 does not appear and
    // onDemandLimitCents stays empty.
    const CursorUsage onDemandOnly = usageOf(
        R"({"individualUsage":{"onDemand":{"used":"5"}},"plan":{"used":9},"onDemand":{"limit":1}})");
    QCOMPARE(onDemandOnly.planUsed, 9.0);
    QCOMPARE(onDemandOnly.onDemandUsedCents, 5.0);
    QCOMPARE(onDemandOnly.onDemandLimitCents, std::nullopt);
    // A top-level onDemand alone is not a known field.
    QCOMPARE(CursorUsageParser::parse(R"({"onDemand":{"used":1}})"),
        CursorReadOutcome(CursorReadFailure::make(K::noKnownFields)));
    // A plan that is an array rather than an object is ignored, leaving no known fields.
    QCOMPARE(CursorUsageParser::parse(R"({"individualUsage":{"plan":[1]}})"),
        CursorReadOutcome(CursorReadFailure::make(K::noKnownFields)));
}

void tst_CursorUsageParser::dates_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<std::optional<QDateTime>>("date");
    using D = std::optional<QDateTime>;
    // One billion seconds after the Unix epoch. Three rows reach this same instant: seconds in
    // text, seconds as a number, and 1e12 read as milliseconds.
    const D billion(utc(2001, 9, 9, 1, 46, 40));
    // ISO 8601 text needs both a time and a zone, Z or an offset. Fractions are kept and
    // surrounding blanks trimmed. A date without a time, a time without a zone and an invalid
    // month give no value.
    QTest::newRow("zulu") << QJsonValue(u"2026-03-05T14:02:09Z"_s) << D(utc(2026, 3, 5, 14, 2, 9));
    QTest::newRow("fraction") << QJsonValue(u"2026-03-05T14:02:09.5Z"_s) << D(utc(2026, 3, 5, 14, 2, 9, 500));
    QTest::newRow("offset") << QJsonValue(u" 2026-03-05T11:02:09-03:00\t"_s) << D(utc(2026, 3, 5, 14, 2, 9));
    QTest::newRow("calendar date") << QJsonValue(u"2026-03-05"_s) << D();
    QTest::newRow("no zone") << QJsonValue(u"2026-03-05T14:02:09"_s) << D();
    QTest::newRow("bad month") << QJsonValue(u"2026-13-05T14:02:09Z"_s) << D();
    QTest::newRow("seconds text") << QJsonValue(u"1000000000"_s) << billion;
    QTest::newRow("seconds number") << QJsonValue(1e9) << billion;
    QTest::newRow("milliseconds") << QJsonValue(1e12) << billion;
    // Epoch seconds are accepted in an inclusive range. One second outside either end gives no
    // value, and so do zero, negatives and booleans.
    QTest::newRow("first accepted") << QJsonValue(946'684'800.0) << D(utc(2000, 1, 1, 0, 0, 0));
    QTest::newRow("last accepted") << QJsonValue(4'102'444'800.0) << D(utc(2100, 1, 1, 0, 0, 0));
    QTest::newRow("too early") << QJsonValue(946'684'799.0) << D();
    QTest::newRow("too late") << QJsonValue(4'102'444'801.0) << D();
    QTest::newRow("zero") << QJsonValue(0) << D();
    QTest::newRow("negative") << QJsonValue(-5) << D();
    QTest::newRow("boolean") << QJsonValue(true) << D();
}

void tst_CursorUsageParser::dates()
{
    QFETCH(QJsonValue, value);
    QFETCH(std::optional<QDateTime>, date);
    QCOMPARE(CursorUsageParser::date(value), date);
}

void tst_CursorUsageParser::statuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<CursorReadOutcome>("outcome");
    // 401 and 403 become notAuthenticated with the status kept. Every other non-200 status here,
    // the 2xx 204 included, becomes a plain HTTP failure. Only 200 goes on to parse the body.
    QTest::newRow("401") << 401 << CursorReadOutcome(CursorReadFailure::notAuthenticated(401));
    QTest::newRow("403") << 403 << CursorReadOutcome(CursorReadFailure::notAuthenticated(403));
    QTest::newRow("429") << 429 << CursorReadOutcome(CursorReadFailure::http(429));
    QTest::newRow("204") << 204 << CursorReadOutcome(CursorReadFailure::http(204));
    QTest::newRow("500") << 500 << CursorReadOutcome(CursorReadFailure::http(500));
    CursorUsage pro;
    pro.membership = u"pro"_s;
    QTest::newRow("200") << 200 << CursorReadOutcome(pro);
}

void tst_CursorUsageParser::statuses()
{
    QFETCH(int, status);
    QFETCH(CursorReadOutcome, outcome);
    QCOMPARE(CursorResponseClassifier::classify(status, R"({"membershipType":"pro"})"), outcome);
}

void tst_CursorUsageParser::reasons()
{
    // reason() builds user-facing Portuguese text, inserting the status code or the network detail
    // it was given.
    QCOMPARE(CursorReadFailure::notAuthenticated(401).reason(),
        u"a sessão expirou ou foi recusada (HTTP 401); entre de novo"_s);
    // suggestsLogin is true for a rejected session and a missing session, false for a size
    // refusal.
    QVERIFY(CursorReadFailure::notAuthenticated(401).suggestsLogin());
    QVERIFY(CursorReadFailure::make(K::noSession).suggestsLogin());
    QVERIFY(!CursorReadFailure::make(K::tooLarge).suggestsLogin());
    QCOMPARE(
        CursorReadFailure::http(429).reason(), u"o Cursor pediu para esperar (HTTP 429); tente mais tarde"_s);
    QCOMPARE(CursorReadFailure::http(500).reason(), u"o Cursor respondeu HTTP 500"_s);
    QCOMPARE(CursorReadFailure::network(u"erro -1001"_s).reason(),
        u"sem conexão ou tempo esgotado (erro -1001)"_s);
    QCOMPARE(CursorReadFailure::make(K::redirectBlocked).reason(),
        u"o Cursor redirecionou para fora de cursor.com (bloqueado)"_s);
}

void tst_CursorUsageParser::phases_data()
{
    using P = CursorUsagePhase;
    using U = std::optional<CursorUsage>;
    using F = std::optional<CursorReadFailure>;
    QTest::addColumn<CursorSettings>("settings");
    QTest::addColumn<bool>("cookie");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<U>("usage");
    QTest::addColumn<F>("failure");
    QTest::addColumn<CursorUsagePhase>("phase");
    // The rows pin a priority order, each rule beating those after it. Disabled settings win even
    // with a cookie and usage. Settings with 2 where on has 1 ask for consent. No cookie means
    // needsLogin, and loading wins even with usage and a failure present. A failure beats usage
    // (unreadable), no usage and no failure is also unreadable, and only then ready.
    const CursorSettings on {true, 1, 0};
    CursorUsage some;
    some.planUsed = 1;
    const F failed(CursorReadFailure::http(500));
    QTest::newRow("off with cookie") << CursorSettings {false, 0, 0} << true << false << U(some) << F()
                                     << P::disabled;
    QTest::newRow("newer consent") << CursorSettings {true, 2, 0} << true << false << U() << F()
                                   << P::needsConsent;
    QTest::newRow("no cookie") << on << false << false << U() << F() << P::needsLogin;
    QTest::newRow("loading wins") << on << true << true << U(some) << failed << P::loading;
    QTest::newRow("failure over usage") << on << true << false << U(some) << failed << P::unreadable;
    QTest::newRow("nothing yet") << on << true << false << U() << F() << P::unreadable;
    QTest::newRow("ready") << on << true << false << U(some) << F() << P::ready;
}

void tst_CursorUsageParser::phases()
{
    QFETCH(CursorSettings, settings);
    QFETCH(bool, cookie);
    QFETCH(bool, loading);
    QFETCH(std::optional<CursorUsage>, usage);
    QFETCH(std::optional<CursorReadFailure>, failure);
    QFETCH(CursorUsagePhase, phase);
    QCOMPARE(CursorPhaseResolver::phase(settings, cookie, loading, usage, failure), phase);
    // rawValue and fromRaw round-trip every phase listed here. A raw string they do not know
    // yields no phase.
    QCOMPARE(CursorUsagePhases::fromRaw(CursorUsagePhases::rawValue(phase)), phase);
    QCOMPARE(CursorUsagePhases::fromRaw(u"pronto"_s), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_CursorUsageParser)
#include "tst_CursorUsageParser.moc"
