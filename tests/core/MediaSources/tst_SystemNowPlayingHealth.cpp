/*
 * Checks the health reporting around the now-playing adapter. It covers status labels and which
 * statuses are hard failures, the verdict drawn from one adapter run, and the text of each
 * verdict. It also covers the user notice chosen from the enabled flag, status, last verdict, held
 * source and Safari flag, and the text for each test exit code. verdict looks at the launch error,
 * then the time-out flag, then the exit code, and only then parses the output. notice ranks the
 * status above the verdict, and the two texts below are the exact strings it must return.
 */
#include "core/MediaSources/SystemNowPlayingHealth.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using Status = SystemNowPlayingStatus;
using Verdict = SystemNowPlayingVerdict;
using OptVerdict = std::optional<Verdict>;
using OptText = std::optional<QString>;
const QString unreadable
    = u"Não consegui ler o Now Playing do sistema (o MPRIS do computador pode ter mudado — não "
      u"confirmado). O Spotify segue funcionando. Copie o diagnóstico no ícone do Orvi na bandeja."_s;
const QString filesMissing
    = u"O leitor do Now Playing do sistema não está neste build (falta o framework do "
      u"adaptador). O Spotify segue funcionando. Detalhes em \"Copiar diagnóstico\", no ícone do Orvi na "
      u"bandeja."_s;

// Builds a run where only exit code, time-out flag, launch error and output vary; the other fields
// stay fixed across rows.
SystemNowPlayingRun run(
    qint32 exitCode, bool timedOut, std::optional<QString> launchError, const QString &out)
{
    return SystemNowPlayingRun {u"/usr/bin/perl a b get"_s, exitCode, timedOut, std::move(launchError), out,
        u"err"_s, 1.5, QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC)};
}
} // namespace

class tst_SystemNowPlayingHealth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusLabel_data();
    void statusLabel();
    void verdict_data();
    void verdict();
    void verdictText_data();
    void verdictText();
    void notice_data();
    void notice();
    void testExitText_data();
    void testExitText();
};

void tst_SystemNowPlayingHealth::statusLabel_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("hard");
    // Only retrying and gaveUp count as hard failures; filesMissing embeds its reason in
    // parentheses and is not hard.
    QTest::newRow("off") << Status::off() << u"desligado"_s << false;
    QTest::newRow("starting") << Status::starting() << u"iniciando"_s << false;
    QTest::newRow("receiving") << Status::receiving() << u"ativo (recebendo dados)"_s << false;
    QTest::newRow("silent") << Status::silent() << u"ativo, sem dados ainda"_s << false;
    QTest::newRow("filesMissing") << Status::filesMissing(u"falta a pasta"_s)
                                  << u"adaptador não encontrado (falta a pasta)"_s << false;
    // retrying shows the exit code and the delay in seconds; gaveUp shows the exit code, here -15.
    QTest::newRow("retrying") << Status::retrying(1, 5) << u"caiu (saída 1); tentando de novo em 5 s"_s
                              << true;
    QTest::newRow("gaveUp") << Status::gaveUp(-15)
                            << u"parou (saída -15); use \"Testar Now Playing\" ou religue"_s << true;
}

void tst_SystemNowPlayingHealth::statusLabel()
{
    QFETCH(Status, status);
    QFETCH(QString, label);
    QFETCH(bool, hard);
    QCOMPARE(status.label(), label);
    QCOMPARE(status.isHardFailure(), hard);
}

void tst_SystemNowPlayingHealth::verdict_data()
{
    QTest::addColumn<SystemNowPlayingRun>("run");
    QTest::addColumn<Verdict>("verdict");
    const QString playing
        = uR"({"bundleIdentifier": "org.videolan.vlc", "parentApplicationBundleIdentifier": "",
        "title": "S", "playing": true})"_s;
    // A launch error wins over both a time-out and a non-zero exit code.
    QTest::newRow("launch error wins")
        << run(3, true, u"sem perl"_s, playing) << Verdict::launchFailed(u"sem perl"_s);
    // A time-out wins even when the output would parse.
    QTest::newRow("timed out with valid output") << run(0, true, {}, playing) << Verdict::timedOut();
    // Any non-zero exit code fails the run before the output is read.
    QTest::newRow("exit code") << run(-15, false, {}, playing) << Verdict::adapterFailed(-15);
    // An empty parent identifier falls back to bundleIdentifier, just as the state's appBundleID
    // does.
    QTest::newRow("empty parent reads own id")
        << run(0, false, {}, playing) << Verdict::reading(u"org.videolan.vlc"_s, true);
    QTest::newRow("parent") << run(0, false, {},
        uR"({"bundleIdentifier": "x", "parentApplicationBundleIdentifier": "com.apple.Safari", "title": "S",
            "playing": false})"_s)
                            << Verdict::reading(u"com.apple.Safari"_s, false);
    // null and an empty object mean nothing is playing; empty text, non-JSON and an array are
    // invalid output.
    QTest::newRow("null") << run(0, false, {}, u"null"_s) << Verdict::nothingPlaying();
    QTest::newRow("empty object") << run(0, false, {}, u"{}"_s) << Verdict::nothingPlaying();
    QTest::newRow("empty output") << run(0, false, {}, QString()) << Verdict::invalidOutput();
    QTest::newRow("not JSON") << run(0, false, {}, u"Traceback"_s) << Verdict::invalidOutput();
    QTest::newRow("array") << run(0, false, {}, u"[]"_s) << Verdict::invalidOutput();
}

void tst_SystemNowPlayingHealth::verdict()
{
    QFETCH(SystemNowPlayingRun, run);
    QFETCH(Verdict, verdict);
    QCOMPARE(SystemNowPlayingHealth::verdict(run), verdict);
}

void tst_SystemNowPlayingHealth::verdictText_data()
{
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("text");
    // The bundle identifier is turned into a display name through the app-name table, or its last
    // dot segment when unknown, followed by the playing or paused word.
    QTest::newRow("reading") << Verdict::reading(u"com.apple.Music"_s, true)
                             << u"leu o sistema: Música, tocando"_s;
    QTest::newRow("reading paused") << Verdict::reading(u"org.example.Player"_s, false)
                                    << u"leu o sistema: Player, pausado"_s;
    QTest::newRow("adapterFailed") << Verdict::adapterFailed(-15) << u"o adaptador falhou (saída -15)"_s;
    QTest::newRow("launchFailed") << Verdict::launchFailed(u"não existe"_s)
                                  << u"não foi possível iniciar o perl: não existe"_s;
    QTest::newRow("nothingPlaying")
        << Verdict::nothingPlaying()
        << u"o adaptador respondeu, mas o sistema não informou nenhuma mídia (saída vazia)"_s;
    QTest::newRow("timedOut") << Verdict::timedOut() << u"o adaptador não respondeu a tempo"_s;
    QTest::newRow("invalidOutput") << Verdict::invalidOutput()
                                   << u"o adaptador respondeu algo que não é o JSON esperado"_s;
}

void tst_SystemNowPlayingHealth::verdictText()
{
    QFETCH(Verdict, verdict);
    QFETCH(QString, text);
    QCOMPARE(verdict.text(), text);
    // isReading must agree with the kind for every verdict kind.
    QCOMPARE(verdict.isReading(), verdict.kind == Verdict::Kind::reading);
}

void tst_SystemNowPlayingHealth::notice_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Status>("status");
    QTest::addColumn<OptVerdict>("verdict");
    QTest::addColumn<bool>("hasSource");
    QTest::addColumn<bool>("safari");
    QTest::addColumn<OptText>("notice");
    const Verdict reading = Verdict::reading(u"a"_s, true);
    // Receiving with no verdict stays quiet, but the same state with the Safari flag set shows the
    // unreadable notice.
    QTest::newRow("receiving, quiet")
        << true << Status::receiving() << OptVerdict() << false << false << OptText();
    QTest::newRow("Safari sees a tab")
        << true << Status::receiving() << OptVerdict() << false << true << OptText(unreadable);
    // filesMissing has its own notice and outranks any verdict.
    QTest::newRow("files missing beats failed verdict")
        << true << Status::filesMissing(u"x"_s) << OptVerdict(Verdict::timedOut()) << false << false
        << OptText(filesMissing);
    // A hard-failure status shows the unreadable notice even when the last verdict was reading.
    QTest::newRow("gave up beats reading")
        << true << Status::gaveUp(1) << OptVerdict(reading) << false << false << OptText(unreadable);
    QTest::newRow("retrying") << true << Status::retrying(1, 2) << OptVerdict() << false << false
                              << OptText(unreadable);
    // A non-reading verdict shows the unreadable notice; a reading verdict silences it.
    QTest::newRow("failed verdict") << true << Status::silent() << OptVerdict(Verdict::nothingPlaying())
                                    << false << false << OptText(unreadable);
    QTest::newRow("reading verdict") << true << Status::silent() << OptVerdict(reading) << false << false
                                     << OptText();
    // When disabled, or when a source is already held, no notice is shown, whatever the status,
    // verdict or Safari flag.
    QTest::newRow("off") << false << Status::gaveUp(1) << OptVerdict(Verdict::timedOut()) << false << true
                         << OptText();
    QTest::newRow("source held") << true << Status::gaveUp(1) << OptVerdict(Verdict::timedOut()) << true
                                 << true << OptText();
}

void tst_SystemNowPlayingHealth::notice()
{
    QFETCH(bool, enabled);
    QFETCH(Status, status);
    QFETCH(OptVerdict, verdict);
    QFETCH(bool, hasSource);
    QFETCH(bool, safari);
    QFETCH(OptText, notice);
    QCOMPARE(SystemNowPlayingHealth::notice(enabled, status, verdict, hasSource, safari), notice);
    // The Safari-tabs setting title is checked as a fixed string in every row.
    QCOMPARE(SystemNowPlayingHealth::useSafariTabsTitle, u"Usar leitura por abas do Safari (avançado)"_s);
}

void tst_SystemNowPlayingHealth::testExitText_data()
{
    QTest::addColumn<qint32>("code");
    QTest::addColumn<QString>("text");
    // Codes 0 to 4 each have their own text, prefixed by the code and an equals sign.
    QTest::newRow("0") << 0 << u"0 = o cliente de teste foi lido pelo adaptador"_s;
    QTest::newRow("1")
        << 1
        << u"1 = o cliente de teste não foi encontrado (o app não embute esse cliente; o `test` não "
           u"se aplica ao app)"_s;
    QTest::newRow("2") << 2 << u"2 = falha ao abrir o cliente de teste"_s;
    QTest::newRow("3") << 3 << u"3 = o cliente de teste não sinalizou a tempo"_s;
    QTest::newRow("4")
        << 4
        << u"4 = o cliente de teste rodou e o get veio vazio (pode ser falso negativo; causa NÃO "
           u"confirmada)"_s;
    // Codes outside 0 to 4, negatives included, share one fallback text that still starts with the
    // code.
    QTest::newRow("7") << 7 << u"7 = código fora da tabela da v0.7.7"_s;
    QTest::newRow("-1") << -1 << u"-1 = código fora da tabela da v0.7.7"_s;
}

void tst_SystemNowPlayingHealth::testExitText()
{
    QFETCH(qint32, code);
    QFETCH(QString, text);
    QCOMPARE(SystemNowPlayingHealth::testExitText(code), text);
}

QTEST_GUILESS_MAIN(tst_SystemNowPlayingHealth)
#include "tst_SystemNowPlayingHealth.moc"
