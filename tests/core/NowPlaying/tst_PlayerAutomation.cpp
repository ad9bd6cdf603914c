/*
 * Checks how player automation outcomes become words and reasons. AutomationState turns a
 * scripting status code into a permission state with a label. ScriptResult labels the outcome of a
 * query. MusicEmptyState::reason picks, from a list of players, why no music is shown.
 * PlayerDiagnostics::describe joins one player's facts into a single line. The labels are
 * user-facing Portuguese and are compared character for character.
 */
#include "core/NowPlaying/AutomationState.hpp"
#include "core/NowPlaying/MusicEmptyState.hpp"
#include "core/NowPlaying/PlayerDiagnostics.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Bundle IDs for the two players used in the reason rows.
const QString spotify = u"com.spotify.client"_s;
const QString music = u"com.apple.Music"_s;
using Reason = MusicEmptyReason::Kind;
} // namespace

class tst_PlayerAutomation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusAndLabel_data();
    void statusAndLabel();
    void scriptResultLabel_data();
    void scriptResultLabel();
    void emptyReason_data();
    void emptyReason();
    void diagnostics_data();
    void diagnostics();
};

void tst_PlayerAutomation::statusAndLabel_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<AutomationState>("state");
    QTest::addColumn<QString>("label");
    // Status 0 is allowed, and three negative codes map to named states. The label of every
    // non-zero state ends with the code in parentheses.
    QTest::newRow("0") << 0 << AutomationState::allowed() << u"permitida"_s;
    QTest::newRow("-1743") << -1743 << AutomationState::denied() << u"NEGADA (-1743)"_s;
    QTest::newRow("-1744") << -1744 << AutomationState::notAsked() << u"ainda não perguntada (-1744)"_s;
    QTest::newRow("-600") << -600 << AutomationState::appNotRunning() << u"app fechado (-600)"_s;
    // Any other code becomes unknown and keeps its number, so its label can show it.
    QTest::newRow("-1745") << -1745 << AutomationState::unknown(-1745) << u"desconhecida (código -1745)"_s;
    QTest::newRow("-50") << -50 << AutomationState::unknown(-50) << u"desconhecida (código -50)"_s;
}

void tst_PlayerAutomation::statusAndLabel()
{
    QFETCH(qint32, status);
    QFETCH(AutomationState, state);
    QFETCH(QString, label);
    // fromStatus must build a state equal to the listed one, and the label comes from that state,
    // not from the raw code.
    QCOMPARE(AutomationState::fromStatus(status), state);
    QCOMPARE(state.label(), label);
    // Two unknown states compare by their codes, so -50 and -51 differ.
    QVERIFY(AutomationState::unknown(-50) != AutomationState::unknown(-51));
}

void tst_PlayerAutomation::scriptResultLabel_data()
{
    // A failure is told in words, never by the scripting port's number, where words exist.
    QTest::addColumn<ScriptResult>("result");
    QTest::addColumn<QString>("label");
    QTest::newRow("ok") << ScriptResult::success() << u"ok"_s;
    QTest::newRow("not running") << ScriptResult::failed(-600) << u"falhou (o player não está aberto)"_s;
    QTest::newRow("refused") << ScriptResult::failed(-1708) << u"falhou (o player recusou o pedido)"_s;
    QTest::newRow("timed out") << ScriptResult::failed(-1712) << u"falhou (o player não respondeu a tempo)"_s;
    QTest::newRow("not found") << ScriptResult::failed(-1728)
                               << u"falhou (o player não achou o que foi pedido)"_s;
    QTest::newRow("denied") << ScriptResult::failed(-1743) << u"falhou (acesso ao player negado)"_s;
    // −2741 has no phrase, so its number is shown after erro.
    QTest::newRow("a number without words") << ScriptResult::failed(-2741) << u"falhou (erro -2741)"_s;
}

void tst_PlayerAutomation::scriptResultLabel()
{
    QFETCH(ScriptResult, result);
    QFETCH(QString, label);
    QCOMPARE(result.label(), label);
    // Two failures with different codes are unequal, even though both are failures.
    QVERIFY(ScriptResult::failed(-1728) != ScriptResult::failed(-1743));
}

void tst_PlayerAutomation::emptyReason_data()
{
    QTest::addColumn<QList<PlayerStatus>>("players");
    QTest::addColumn<MusicEmptyReason>("reason");
    // Builds a PlayerStatus from a bundle ID, a running flag and an automation state.
    const auto p = [](const QString &id, bool running, AutomationState a) {
        return PlayerStatus {id, running, a};
    };
    // With no players, the reason is noPlayerRunning and carries no bundle ID.
    QTest::newRow("empty list") << QList<PlayerStatus>() << MusicEmptyReason {Reason::noPlayerRunning, {}};
    // A denied running player outranks a notAsked one listed before it, and the reason names the
    // denied player.
    QTest::newRow("denied wins over earlier not asked")
        << QList {p(spotify, true, AutomationState::notAsked()), p(music, true, AutomationState::denied())}
        << MusicEmptyReason {Reason::automationDenied, music};
    // When no running player is denied, a running notAsked player yields needsAutomation naming
    // that player.
    QTest::newRow("first not asked") << QList {p(spotify, true, AutomationState::allowed()),
        p(music, true, AutomationState::notAsked())}
                                     << MusicEmptyReason {Reason::needsAutomation, music};
    // Players that are not running are skipped whatever their state, so two closed ones give
    // noPlayerRunning.
    QTest::newRow("denied but closed is ignored")
        << QList {p(spotify, false, AutomationState::denied()), p(music, false, AutomationState::notAsked())}
        << MusicEmptyReason {Reason::noPlayerRunning, {}};
    // The running flag decides, not the state: appNotRunning on a running player, unknown and
    // allowed all leave nothingPlaying.
    QTest::newRow("allowed, unknown and not running give nothing playing") << QList {
        p(spotify, true, AutomationState::unknown(-50)), p(music, true, AutomationState::appNotRunning()),
        p(u"x"_s, true, AutomationState::allowed())} << MusicEmptyReason {Reason::nothingPlaying, {}};
}

void tst_PlayerAutomation::emptyReason()
{
    QFETCH(QList<PlayerStatus>, players);
    QFETCH(MusicEmptyReason, reason);
    QCOMPARE(MusicEmptyState::reason(players), reason);
}

void tst_PlayerAutomation::diagnostics_data()
{
    // The has* flags choose whether describe receives each date; the dates themselves are built in
    // diagnostics from one base time.
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("hasNotification");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<std::optional<ScriptResult>>("result");
    QTest::addColumn<bool>("hasScriptDate");
    QTest::addColumn<std::optional<AutomationState>>("automation");
    QTest::addColumn<QString>("line");
    // Missing notification and query dates print the nenhuma phrases, and the automation part
    // comes last.
    QTest::newRow("never asked")
        << true << false << QStringList() << std::optional<ScriptResult>() << false
        << std::optional(AutomationState::notAsked())
        << u"Spotify: rodando, nenhuma notificação recebida, nenhuma consulta feita, Automação ainda não "
           u"perguntada (-1744)"_s;
    // A false running flag prints fechado. Keys are joined by commas with no space, and a result
    // prints its label, then às and the query date.
    QTest::newRow("keys and result")
        << false << true << QStringList {u"Name"_s, u"Artist"_s} << std::optional(ScriptResult::failed(-1728))
        << true << std::optional(AutomationState::allowed())
        << u"Spotify: fechado, última notificação 10:00:01 (chaves: "
           u"Name,Artist), última consulta falhou (o player não achou o que foi pedido) às "
           u"10:00:02, Automação permitida"_s;
    // A result without a query date is reported as no query at all, and an empty key list prints
    // sem chaves.
    QTest::newRow("no keys, result without date")
        << true << true << QStringList() << std::optional(ScriptResult::success()) << false
        << std::optional(AutomationState::denied())
        << u"Spotify: rodando, última notificação 10:00:01 (chaves: sem chaves), nenhuma consulta feita, "
           u"Automação NEGADA (-1743)"_s;
    // With no automation state, the whole Automação part is left out, trailing comma included.
    QTest::newRow("a system without the grant")
        << true << false << QStringList() << std::optional<ScriptResult>() << false
        << std::optional<AutomationState>()
        << u"Spotify: rodando, nenhuma notificação recebida, nenhuma consulta feita"_s;
}

void tst_PlayerAutomation::diagnostics()
{
    QFETCH(bool, running);
    QFETCH(bool, hasNotification);
    QFETCH(QStringList, keys);
    QFETCH(std::optional<ScriptResult>, result);
    QFETCH(bool, hasScriptDate);
    QFETCH(std::optional<AutomationState>, automation);
    QFETCH(QString, line);
    // 36001 s after the epoch is 10:00:01 UTC, and the query date one second later is 10:00:02.
    // The clock lambda formats each QDateTime in its own UTC zone.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(36001, Qt::UTC);
    const auto clock = [](const QDateTime &d) { return d.toString(u"HH:mm:ss"_s); };
    QCOMPARE(PlayerDiagnostics::describe(u"Spotify"_s, running,
                 hasNotification ? std::optional(base) : std::nullopt, keys, result,
                 hasScriptDate ? std::optional(base.addSecs(1)) : std::nullopt, automation, clock),
        line);
}

QTEST_GUILESS_MAIN(tst_PlayerAutomation)
#include "tst_PlayerAutomation.moc"
