/*
 * Checks AppleScriptRunner in two ways. The table in outcome_data drives the static outcome()
 * mapping from a ScriptReply to an Outcome. A second test covers run(), which hands a script to
 * SimScripting and calls back on a later queue turn. That test builds SimClock, SimMainQueue and
 * SimScripting in that order, because each takes the one before it. It then moves time only by
 * advancing the queue, so the reply latency can be checked exactly.
 */
#include "app/MediaSources/AppleScriptRunner.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScripting.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registered so the test columns and QFETCH can carry these types through QVariant.
Q_DECLARE_METATYPE(orvi::ScriptReply)
Q_DECLARE_METATYPE(orvi::AppleScriptRunner::Outcome)

class tst_AppleScriptRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outcome_data();
    void outcome();
    void runAnswersOnALaterTurnAfterTheLatency();
};

void tst_AppleScriptRunner::outcome_data()
{
    using Outcome = AppleScriptRunner::Outcome;
    QTest::addColumn<ScriptReply>("reply");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("text") << ScriptReply {ScriptReply::Kind::result, u"playing"_s} << Outcome {u"playing"_s};
    // A result reply that carries no text still maps to an empty output string rather than to a
    // missing one.
    QTest::newRow("no text value (a list)") << ScriptReply {ScriptReply::Kind::result} << Outcome {u""_s};
    QTest::newRow("error with number and message") << ScriptReply {ScriptReply::Kind::error, {}, -1728,
        u"Can’t get track."_s} << Outcome {std::nullopt, -1728, u"Can’t get track."_s};
    QTest::newRow("error without message") << ScriptReply {ScriptReply::Kind::error, {}, -1708, {}}
                                           << Outcome {std::nullopt, -1708, u"erro desconhecido"_s};
    QTest::newRow("error without number") << ScriptReply {ScriptReply::Kind::error, {}, {}, u"falhou"_s}
                                          << Outcome {std::nullopt, 0, u"falhou"_s};
    QTest::newRow("no script object") << ScriptReply {ScriptReply::Kind::notCreated}
                                      << Outcome {std::nullopt, std::nullopt, u"script inválido"_s};
}

void tst_AppleScriptRunner::outcome()
{
    QFETCH(ScriptReply, reply);
    QFETCH(AppleScriptRunner::Outcome, outcome);
    QCOMPARE(AppleScriptRunner::outcome(reply), outcome);
    // For every row, failed() must agree with whether an error message is present.
    QCOMPARE(AppleScriptRunner::outcome(reply).failed(), outcome.errorMessage.has_value());
}

void tst_AppleScriptRunner::runAnswersOnALaterTurnAfterTheLatency()
{
    SimClock clock;
    SimMainQueue queue(clock);
    SimScripting scripting(queue);
    scripting.setLatency(0.3);
    scripting.setReply(u"return 1"_s, {ScriptReply::Kind::result, u"1"_s});
    QList<AppleScriptRunner::Outcome> outcomes;
    AppleScriptRunner::run(scripting, u"return 1"_s, [&](const auto &o) { outcomes.append(o); });
    AppleScriptRunner::run(scripting, u"return 2"_s, [&](const auto &o) { outcomes.append(o); });
    // Latency is 0.3. At 0.2 neither reply has come back. The further 0.1 reaches 0.3, and both
    // replies arrive together in the order the scripts were sent.
    queue.advance(0.2);
    QVERIFY(outcomes.isEmpty());
    queue.advance(0.1);
    QCOMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes[0].output, u"1"_s);
    QCOMPARE(outcomes[1].errorCode, -1728); // the sim's default for a text it was not told
    // Both texts reach the sim at once and in call order, even though their replies wait for the
    // latency.
    QCOMPARE(scripting.sent(), (QStringList {u"return 1"_s, u"return 2"_s}));
}

QTEST_GUILESS_MAIN(tst_AppleScriptRunner)
#include "tst_AppleScriptRunner.moc"
