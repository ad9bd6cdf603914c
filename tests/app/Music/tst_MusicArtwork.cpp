/*
 * Exercises MusicModel's cover-art path. A track is set and artwork refreshed, the fixture's
 * simulated HTTP client answers the pending request, and the test reads back the image, status
 * text, source label, tint and log lines. Requests start as soon as a track is shown, while some
 * follow-up work is seen only after the fixture's main queue is drained. Each test gets a fresh
 * fixture, scripting simulator and model, and cleanup destroys the model first because it holds
 * references into the other two.
 */
#include "app/Music/MusicModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimScripting.hpp"
#include "tests/app/Artwork/ArtworkFixture.hpp"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace orvi::test;
using namespace Qt::StringLiterals;

namespace {

const QString spotify = u"com.spotify.client"_s;
const QString playerURL = u"https://i.scdn.co/image/ab67"_s;
const QString otherURL = u"https://i.scdn.co/image/cd89"_s;

// Encodes a solid square of one colour, side pixels wide, as PNG bytes. The default of 8 gives the
// 8x8 size checked later.
QByteArray pngOf(QColor color, int side = 8)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Only title and cover URL vary. The fixed track id is what the fallback request embeds when no
// URL is given.
NowPlayingTrack spotifyTrack(const QString &title, const std::optional<QString> &artworkURL)
{
    return {.title = title,
        .artist = u"Adele"_s,
        .album = u"25"_s,
        .duration = 200.0,
        .sourceBundleID = spotify,
        .trackID = u"spotify:track:4uLU6hMCjMI75M1A2tKUQC"_s,
        .artworkURL = artworkURL};
}

} // namespace

class tst_MusicArtwork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void spotifyCoverComesThroughTheChain();
    void sameTrackReportedAgainChangesNothing();
    void lateURLKeepsTheShownCover();
    void newURLWhileLoadingRestartsTheChain();
    void localData_data();
    void localData();
    void playerWithoutCover();
    void downloadSwitchOptsOutAndMemoryServesBack();
    void tintOutlivesTheCoverForThreeSeconds();
    void failedChainKeepsItsReasonAndLogs();
    void summaryOfAModelNeverStarted();

private:
    // Setting the track does not fetch by itself; updateArtworkForCurrentTrack starts the chain,
    // so every test goes through this pair.
    void show(const std::optional<NowPlayingTrack> &track)
    {
        m_model->setTrack(track);
        m_model->updateArtworkForCurrentTrack();
    }
    // Answers the pending request with a red PNG, leaving a downloaded cover whose tint leans to
    // red.
    void showRedCover(const QString &title = u"Hello"_s, const QString &url = playerURL)
    {
        show(spotifyTrack(title, url));
        m_f->answer(200, pngOf(QColor(200, 30, 30)));
    }

    std::unique_ptr<ArtworkFixture> m_f;
    std::unique_ptr<SimScripting> m_scripting;
    SimPermissions m_permissions;
    MemoryUserDefaults m_defaults;
    std::unique_ptr<MusicModel> m_model;
};

void tst_MusicArtwork::init()
{
    OrviLog::shared().clear();
    m_f = std::make_unique<ArtworkFixture>();
    m_scripting = std::make_unique<SimScripting>(m_f->mainQueue);
    // The fifth port, filled by the fake system feed in the engine tests, is null here. The
    // resolver and work queue come from the fixture.
    m_model = std::make_unique<MusicModel>(m_defaults,
        MusicPorts {*m_scripting, m_f->mainQueue, m_f->clock, m_permissions, nullptr, &m_f->resolver,
            &m_f->workQueue});
}

void tst_MusicArtwork::cleanup()
{
    // Destroying the model here means it never outlives the fixture and scripting simulator it
    // refers to when init replaces them.
    m_model.reset();
}

void tst_MusicArtwork::spotifyCoverComesThroughTheChain()
{
    QSignalSpy artwork(m_model.get(), &MusicModel::artworkChanged);
    show(spotifyTrack(u"Hello"_s, playerURL));
    // The status changes at once, before any answer, and the first request goes to the URL the
    // player reported.
    QCOMPARE(m_model->artworkStatus().description(), u"baixando"_s);
    QCOMPARE(m_f->pendingURL(), playerURL);
    const QByteArray png = pngOf(QColor(200, 30, 30));
    m_f->answer(200, png);

    QVERIFY(m_model->hasArtwork());
    QCOMPARE(m_model->artworkSize(), QSize(8, 8));
    // The status records both the byte count of the body and the HTTP code, 200 here.
    QCOMPARE(m_model->artworkStatus(), ArtworkStatus::downloaded(png.size(), 200));
    QCOMPARE(m_model->artworkURLText(), playerURL);
    QCOMPARE(m_model->artworkSourceLabel(), u"Spotify (player (endereço da capa))"_s);
    QCOMPARE(m_model->artworkUsedSource(), ArtworkSource::appleScript);
    QCOMPARE(m_model->artworkFinalReason(), std::nullopt);
    QVERIFY(m_model->hasArtworkTint());
    // The tint follows the image colour: with 200 red against 30 green, red must dominate.
    QVERIFY(m_model->artworkTint()->red > m_model->artworkTint()->green);
    // One download gives exactly one artworkChanged.
    QCOMPARE(artwork.count(), 1);
}

void tst_MusicArtwork::sameTrackReportedAgainChangesNothing()
{
    show(spotifyTrack(u"Hello"_s, playerURL));
    m_f->mainQueue.runPending();
    show(spotifyTrack(u"Hello"_s, playerURL));
    m_f->mainQueue.runPending();
    // The second report of the same track and URL starts no request: one was made, it is still
    // pending, and the status is unchanged.
    QCOMPARE(m_f->http.requestCount(), 1);
    QCOMPARE(m_f->http.pendingCount(), 1);
    QCOMPARE(m_model->artworkStatus().description(), u"baixando"_s);
}

void tst_MusicArtwork::lateURLKeepsTheShownCover()
{
    showRedCover();
    const QImage shown = m_model->artwork();
    // Once a cover is shown, a different URL for the same title starts no request and leaves the
    // image as it was.
    show(spotifyTrack(u"Hello"_s, otherURL));
    m_f->mainQueue.runPending();
    QCOMPARE(m_f->http.requestCount(), 1);
    QCOMPARE(m_model->artwork(), shown);
}

void tst_MusicArtwork::newURLWhileLoadingRestartsTheChain()
{
    // With no URL the chain starts at the oEmbed request built from the track id.
    show(spotifyTrack(u"Hello"_s, std::nullopt));
    QCOMPARE(
        m_f->pendingURL(), u"https://open.spotify.com/oembed?url=spotify:track:4uLU6hMCjMI75M1A2tKUQC"_s);
    show(spotifyTrack(u"Hello"_s, otherURL));
    m_f->mainQueue.runPending();
    // The oEmbed request was answered "cancelada"; the new chain asks for the player's address.
    QCOMPARE(m_f->http.pendingCount(), 2);
    m_f->http.finish(200, R"({"thumbnail_url":"https://i.scdn.co/image/thumb"})"); // late: dropped
    m_f->answer(200, pngOf(Qt::blue));
    // Only two requests were made, and the shown cover is credited to the player's own address.
    QCOMPARE(m_f->http.requestCount(), 2);
    QCOMPARE(m_model->artworkURLText(), otherURL);
    QCOMPARE(m_model->artworkUsedSource(), ArtworkSource::appleScript);
}

void tst_MusicArtwork::localData_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("shown");
    const QByteArray png = pngOf(Qt::green);
    QTest::newRow("browser") << u"org.mozilla.firefox"_s << png
                             << u"ok (dados locais do player, %1 bytes)"_s.arg(png.size()) << true;
    QTest::newRow("spotify with its own bytes")
        << spotify << png << u"ok (dados locais do player, %1 bytes)"_s.arg(png.size()) << true;
    // The 18 bytes are the literal's length: one escaped byte plus 17 characters.
    QTest::newRow("bytes that do not decode")
        << u"org.mozilla.firefox"_s << QByteArray("\x89PNG garbage bytes")
        << u"falhou: bytes de imagem não decodificaram (18 bytes)"_s << false;
}

void tst_MusicArtwork::localData()
{
    QFETCH(QString, player);
    QFETCH(QByteArray, data);
    QFETCH(QString, status);
    QFETCH(bool, shown);
    // Local bytes are decoded without any request in every row, the spotify player included. The
    // source label stays the same even when decoding fails.
    NowPlayingTrack track {.title = u"Vídeo"_s, .sourceBundleID = player, .artworkData = data};
    show(track);
    m_f->mainQueue.runPending();
    QCOMPARE(m_model->artworkStatus().description(), status);
    QCOMPARE(m_model->hasArtwork(), shown);
    QCOMPARE(m_model->artworkSourceLabel(), u"Now Playing do sistema (dados locais, sem rede)"_s);
    QCOMPARE(m_f->http.requestCount(), 0);
}

void tst_MusicArtwork::playerWithoutCover()
{
    // A player that reports no cover gets an unavailable status. No track at all gets a status of
    // its own.
    show(NowPlayingTrack {.title = u"Aula"_s, .sourceBundleID = u"com.apple.Safari"_s});
    QCOMPARE(m_model->artworkStatus().description(), u"indisponível: este player não informa capa"_s);
    QVERIFY(!m_model->hasArtwork());
    show(std::nullopt);
    QCOMPARE(m_model->artworkStatus().description(), u"sem faixa"_s);
}

void tst_MusicArtwork::downloadSwitchOptsOutAndMemoryServesBack()
{
    showRedCover();
    // Turning downloads off hides the shown cover at once. Turning them back on reuses the
    // in-memory copy, so the request count stays at 1.
    m_model->setArtworkDownloadEnabled(false);
    QVERIFY(!m_model->hasArtwork());
    QCOMPARE(m_model->artworkStatus().description(), u"download desligado nos Ajustes"_s);
    m_model->setArtworkDownloadEnabled(true);
    QVERIFY(m_model->hasArtwork());
    QCOMPARE(m_model->artworkStatus().description(), u"ok (cache em memória)"_s);
    QCOMPARE(m_f->http.requestCount(), 1);
    // Each of the two toggles writes one log line.
    QCOMPARE(OrviLog::shared().lines().filter(u"download da capa do Spotify"_s).size(), 2);
}

void tst_MusicArtwork::tintOutlivesTheCoverForThreeSeconds()
{
    showRedCover();
    const auto red = m_model->artworkTint();
    QVERIFY(red);
    show(NowPlayingTrack {.title = u"Aula"_s, .sourceBundleID = u"com.apple.Safari"_s});
    // The tint outlives the cover: it is still there at 2.9 s and gone by 3.1 s.
    m_f->mainQueue.advance(2.9);
    QCOMPARE(m_model->artworkTint(), red);
    m_f->mainQueue.advance(0.2);
    QVERIFY(!m_model->hasArtworkTint());

    // A new cover within the three seconds takes the tint over at once.
    showRedCover(u"Someone Like You"_s, otherURL);
    show(NowPlayingTrack {.title = u"Aula"_s, .sourceBundleID = u"com.apple.Safari"_s});
    // One second into the next hold, a local cover with its own blue replaces the lingering tint.
    m_f->mainQueue.advance(1);
    NowPlayingTrack video {.title = u"Vídeo"_s, .sourceBundleID = u"org.mozilla.firefox"_s};
    video.artworkData = pngOf(QColor(30, 40, 220));
    show(video);
    m_f->mainQueue.runPending();
    QVERIFY(m_model->artworkTint()->blue > m_model->artworkTint()->red);
    // Five more seconds pass the three-second hold, but the tint stays while its cover is still
    // shown.
    m_f->mainQueue.advance(5);
    QVERIFY(m_model->hasArtworkTint());
}

void tst_MusicArtwork::failedChainKeepsItsReasonAndLogs()
{
    // This track has no URL, no track id and no album. Each of the three sources fails for its own
    // reason, and the final reason lists them in that order.
    show(NowPlayingTrack {.title = u"Hello"_s, .artist = u"Adele"_s, .sourceBundleID = spotify});
    QCOMPARE(m_model->artworkStatus().description(), u"falhou: nenhuma fonte entregou a capa"_s);
    QCOMPARE(m_model->artworkAttempts().size(), 3);
    const QString reason
        = u"nenhuma fonte entregou uma imagem (player (endereço da capa): sem URL (propriedade vazia ou "
          u"não suportada nesta versão do Spotify); oEmbed do Spotify: sem id de faixa do Spotify "
          u"(nem da consulta ao player nem do aviso dele); iTunes Search: sem nome de álbum para buscar)"_s;
    QCOMPARE(m_model->artworkFinalReason(), reason);
    // The whole failure produces a single log line.
    QCOMPARE(OrviLog::shared().lines().filter(u"capa: "_s).size(), 1);
    // The log cuts long lines; the status and the start of the reason stay.
    const QString line = OrviLog::shared().lines().filter(u"capa: "_s).first();
    QVERIFY(line.contains(
        u"capa: falhou: nenhuma fonte entregou a capa; nenhuma fonte entregou uma imagem (player"_s));
}

void tst_MusicArtwork::summaryOfAModelNeverStarted()
{
    // Built from settings alone and never started, so every part of the summary shows its idle
    // wording.
    const MusicModel idle(m_defaults);
    QCOMPARE(idle.summary(QTimeZone(QByteArrayLiteral("America/Sao_Paulo"))),
        u"parado; sem faixa; fonte do estado atual: nenhuma; Spotify: fechado, nenhuma notificação "
        u"recebida, "
        u"nenhuma consulta feita, Automação ainda não perguntada (-1744); Música: fechado, nenhuma "
        u"notificação recebida, nenhuma consulta feita, Automação ainda não perguntada (-1744); poll de "
        u"segurança: parado (nenhum player aberto); capa: download do Spotify ligado\ncapa fonte: nenhuma\n"
        u"capa URL: nenhuma\ncapa estado: inativa; cor da capa: painel ligada, pílula ligada, cor sem-tinta; "
        u"último seek: nenhum; fontes: nenhuma; primária: nenhuma; fixada pelo usuário: não; "
        u"letras: ligadas; estado: desligadas; nenhuma busca feita ainda"_s);
}

QTEST_MAIN(tst_MusicArtwork)
#include "tst_MusicArtwork.moc"
