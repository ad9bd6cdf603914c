/*
 * Keeps the music model's cover image and tint in step with its current track.
 * updateArtworkForCurrentTrack() compares a key built from the source, the track identity, the
 * artwork URL and the data size, and on a change picks one path: decode bytes from the system
 * feed, ask the Music app by script, or run the network resolver chain for Spotify with an
 * in-memory cache in front. Asynchronous steps capture the generation counter or the artwork key
 * and check it when they return, so replies meant for an earlier track are dropped. Every image
 * change passes through assignArtwork(), which also updates the tint.
 */
#include "app/Music/MusicCoverArt.hpp"

#include "app/Artwork/ArtworkImageDecoder.hpp"
#include "app/MediaSources/AppleScriptRunner.hpp"
#include "app/Music/CoverTintSampler.hpp"
#include "app/Music/MusicPlayerNames.hpp"
#include "core/Artwork/ArtworkCacheKey.hpp"
#include "core/Artwork/ArtworkChainText.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/Scripting.hpp"
#include "platform/WorkQueue.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString systemArtworkLabel = u"Now Playing do sistema (dados locais, sem rede)"_s;
const QString musicArtworkLabel = u"Música (script, local)"_s;

QString trackKeyOf(const NowPlayingTrack &track)
{
    // A missing source becomes "?", so tracks of unknown origin share that prefix before the '|'
    // and the track identity.
    return track.sourceBundleID.value_or(u"?"_s) + u'|' + track.identity();
}

QString musicArtworkScript()
{
    // Returns missing value when the player is stopped or the track has no artwork; otherwise
    // returns the first artwork's data.
    return u"tell application id \"com.apple.Music\"\n"
           u"    if player state is stopped then return missing value\n"
           u"    if (count of artworks of current track) is 0 then return missing value\n"
           u"    return (data of artwork 1 of current track)\n"
           u"end tell"_s;
}

} // namespace

MusicCoverArt::MusicCoverArt(MusicModel &model)
    : m_model(model)
{
}

MusicCoverArt::~MusicCoverArt() = default;

void MusicCoverArt::updateArtworkForCurrentTrack()
{
    // With no track, both the key and the image are cleared and the status becomes noTrack.
    if (!m_model.track()) {
        m_artworkKey.reset();
        clearArtwork(ArtworkStatus::of(ArtworkStatus::Kind::noTrack));
        return;
    }
    const NowPlayingTrack &track = *m_model.track();
    const QString trackKey = trackKeyOf(track);
    // Including the URL and the data length makes a new payload for the same track count as a
    // change; if the data grows from 0 to 5120 bytes, the key changes.
    const QString artworkKey = trackKey + u'|' + track.artworkURL.value_or(QString()) + u'|'
        + QString::number(track.artworkData ? track.artworkData->size() : 0);
    if (m_artworkKey == artworkKey)
        return;
    // For the same track with an image already shown, only the key is updated, so later payload
    // changes do not blank the cover.
    if (m_artworkTrackKey == trackKey && !m_model.artwork().isNull()) {
        m_artworkKey = artworkKey;
        return;
    }
    m_artworkKey = artworkKey;
    m_artworkTrackKey = trackKey;
    // Bumping the generation and cancelling the task invalidates any decode, script or resolver
    // reply still in flight before the state is reset.
    ++m_artworkGeneration;
    m_artworkTask.cancel();
    assignArtwork({});
    m_artworkAttempts.clear();
    m_artworkUsedSource.reset();
    m_artworkFinalReason.reset();

    // Bytes from the system feed take precedence over every source-specific path.
    if (track.artworkData && !track.artworkData->isEmpty())
        return showLocalArtwork(*track.artworkData, systemArtworkLabel);
    const QString source = track.sourceBundleID.value_or(u"?"_s);
    if (source == MusicModel::musicID)
        return loadAppleMusicArtwork();
    // Only Spotify goes on to the network chain; any source other than Music or Spotify reports
    // that no cover is given.
    if (source != MusicModel::spotifyID)
        return clearArtwork(ArtworkStatus::unavailable(u"este player não informa capa"_s));
    m_artworkURLText = track.artworkURL && !track.artworkURL->isEmpty() ? track.artworkURL : std::nullopt;
    m_artworkSourceLabel = u"Spotify (cadeia: player → oEmbed → iTunes)"_s;
    // With downloads turned off, the cover stays empty and the status says the user opted out,
    // even when a cached image exists.
    if (!m_model.artworkDownloadEnabled()) {
        assignArtwork({});
        return setArtworkStatus(ArtworkStatus::of(ArtworkStatus::Kind::optedOut));
    }
    // A URL already resolved for this track is looked up in the memory list by its cache key; a
    // hit shows the image without starting the chain.
    if (const auto url = m_resolvedArtworkURLs.constFind(trackKey); url != m_resolvedArtworkURLs.cend()) {
        const QString imageKey = ArtworkCacheKey::key(*url);
        for (const auto &[key, image] : std::as_const(m_artworkMemory))
            if (key == imageKey) {
                assignArtwork(image);
                return setArtworkStatus(ArtworkStatus::of(ArtworkStatus::Kind::memoryHit));
            }
    }
    setArtworkStatus(ArtworkStatus::of(ArtworkStatus::Kind::loading));
    startArtworkChain(artworkKey, trackKey);
}

void MusicCoverArt::clearArtwork(const ArtworkStatus &status)
{
    // Cancels the task and bumps the generation before clearing, so no pending reply can repaint
    // the cleared cover.
    m_artworkTask.cancel();
    ++m_artworkGeneration;
    assignArtwork({});
    setArtworkStatus(status);
    m_artworkSourceLabel.reset();
    m_artworkURLText.reset();
    m_artworkAttempts.clear();
    m_artworkUsedSource.reset();
    m_artworkFinalReason.reset();
}

void MusicCoverArt::decodeArtwork(const QByteArray &data, std::function<void(const QImage &)> then)
{
    WorkQueue *queue = m_model.m_ports ? m_model.m_ports->imageDecoding : nullptr;
    // Without a decoding queue, the image is decoded synchronously and then runs at once.
    if (!queue)
        return then(ArtworkImageDecoder::decode(data));
    queue->async(
        [data, then = std::move(then), self = QPointer(this), &mainQueue = m_model.m_ports->mainQueue] {
            // The decode runs on the work queue; the result is posted back to the main queue and
            // delivered only while this object still exists.
            QImage image = ArtworkImageDecoder::decode(data);
            mainQueue.post([self, then, image = std::move(image)] {
                if (self)
                    then(image);
            });
        });
}

void MusicCoverArt::showLocalArtwork(const QByteArray &data, const QString &label)
{
    m_artworkSourceLabel = label;
    m_artworkURLText.reset();
    const quint64 generation = m_artworkGeneration;
    decodeArtwork(data, [this, generation, bytes = data.size()](const QImage &image) {
        // Drops the result if another track took over while the decode was running.
        if (generation != m_artworkGeneration)
            return;
        assignArtwork(image);
        setArtworkStatus(image.isNull() ? ArtworkStatus::failed(
                             u"bytes de imagem não decodificaram ("_s + QString::number(bytes) + u" bytes)"_s)
                                        : ArtworkStatus::localData(bytes));
    });
}

void MusicCoverArt::loadAppleMusicArtwork()
{
    m_artworkSourceLabel = musicArtworkLabel;
    m_artworkURLText.reset();
    if (m_model.probe(MusicModel::musicID).automation.kind != AutomationState::Kind::allowed) {
        setArtworkStatus(ArtworkStatus::unavailable(u"sem permissão de Automação para a Música"_s));
        // Resetting the key lets the next update retry this track once permission has been
        // granted.
        m_artworkKey.reset();
        return;
    }
    if (!m_model.m_ports)
        return;
    const quint64 generation = m_artworkGeneration;
    // The scripting port carries text replies only: an answer without an error brings no image.
    AppleScriptRunner::run(m_model.m_ports->scripting, musicArtworkScript(),
        [self = QPointer(this), generation](const AppleScriptRunner::Outcome &outcome) {
            if (!self || generation != self->m_artworkGeneration)
                return;
            // A script error is reported with its code, 0 when the code is absent, and its
            // cleaned-up message.
            if (outcome.failed())
                return self->setArtworkStatus(ArtworkStatus::failed(u"script da Música ("_s
                    + QString::number(outcome.errorCode.value_or(0)) + u"): "_s
                    + DiagnosticsLog::sanitize(*outcome.errorMessage)));
            self->setArtworkStatus(ArtworkStatus::unavailable(u"a faixa não tem capa no app Música"_s));
        });
}

void MusicCoverArt::startArtworkChain(const QString &artworkKey, const QString &trackKey)
{
    // Without a resolver, the status says the network lookup is unavailable and no task starts.
    if (!m_model.m_ports || !m_model.m_ports->artworkResolver)
        return setArtworkStatus(ArtworkStatus::unavailable(u"busca de capa na rede indisponível"_s));
    const NowPlayingTrack &track = *m_model.track();
    const ArtworkQuery query {track.artworkURL.value_or(QString()), track.trackID, track.artist, track.album};
    m_artworkTask = m_model.m_ports->artworkResolver->resolve(
        query, [self = QPointer(this), artworkKey, trackKey](const ArtworkResolution &resolution) {
            // Replies are matched by artwork key rather than generation; a changed key means a
            // newer track or payload has taken over.
            if (!self || self->m_artworkKey != artworkKey)
                return;
            // A resolution without data or URL skips decoding and is finished with an empty image.
            if (!resolution.data || !resolution.url)
                return self->finishArtworkChain(artworkKey, trackKey, resolution, {});
            self->decodeArtwork(
                *resolution.data, [self, artworkKey, trackKey, resolution](const QImage &image) {
                    if (self && self->m_artworkKey == artworkKey)
                        self->finishArtworkChain(artworkKey, trackKey, resolution, image);
                });
        });
}

void MusicCoverArt::finishArtworkChain(
    const QString &, const QString &trackKey, const ArtworkResolution &resolution, const QImage &image)
{
    // The finished task is dropped; its attempts, used source and final reason are kept for
    // diagnostics whatever the outcome.
    m_artworkTask = {};
    m_artworkAttempts = resolution.attempts;
    m_artworkUsedSource = resolution.usedSource;
    m_artworkFinalReason = resolution.finalReason;
    if (!image.isNull() && resolution.url) {
        // Past the limit the URL map is emptied entirely rather than trimmed.
        if (m_resolvedArtworkURLs.size() > MusicModel::resolvedURLsLimit)
            m_resolvedArtworkURLs.clear();
        m_resolvedArtworkURLs.insert(trackKey, *resolution.url);
        const QString imageKey = ArtworkCacheKey::key(*resolution.url);
        // Any entry with the same image key is removed before appending, so each key appears once
        // with the newest at the end, and the oldest entries are dropped beyond the limit.
        m_artworkMemory.removeIf([&](const auto &entry) { return entry.first == imageKey; });
        m_artworkMemory.append({imageKey, image});
        while (m_artworkMemory.size() > MusicModel::artworkMemoryLimit)
            m_artworkMemory.removeFirst();
        assignArtwork(image);
        setArtworkStatus(resolution.status);
        m_artworkURLText = QString::fromUtf8(resolution.url->toEncoded());
        if (resolution.usedSource)
            m_artworkSourceLabel = u"Spotify ("_s + ArtworkSources::label(*resolution.usedSource) + u')';
        return;
    }
    assignArtwork({});
    // Bytes that did not decode get their own failure status and reason; otherwise the resolver's
    // status stands.
    if (resolution.data) {
        setArtworkStatus(ArtworkStatus::failed(u"bytes de imagem não decodificaram"_s));
        m_artworkFinalReason = u"a fonte entregou bytes que não viraram imagem"_s;
    } else {
        setArtworkStatus(resolution.status);
    }
    OrviLog::shared().log(MusicPlayerNames::logCategory,
        u"capa: "_s + m_artworkStatus.description() + u"; "_s
            + m_artworkFinalReason.value_or(u"sem motivo registrado"_s));
}

void MusicCoverArt::assignArtwork(const QImage &image)
{
    m_model.setArtwork(image);
    updateArtworkTint();
}

void MusicCoverArt::updateArtworkTint()
{
    // Any pending tint clear is cancelled first, so a new image keeps its freshly sampled tint.
    m_artworkTintClear.cancel();
    m_artworkTintClear = {};
    if (!m_model.artwork().isNull())
        return m_model.setArtworkTint(CoverTintSampler::tint(m_model.artwork()));
    if (!m_model.artworkTint())
        return;
    if (!m_model.m_ports)
        return m_model.setArtworkTint(std::nullopt);
    // Clearing the tint is delayed and checked again, so a short gap between two covers does not
    // drop the tint; without ports it is cleared at once.
    m_artworkTintClear
        = m_model.m_ports->mainQueue.after(MusicModel::tintClearDelay, [self = QPointer(this)] {
              if (self && self->m_model.artwork().isNull())
                  self->m_model.setArtworkTint(std::nullopt);
          });
}

void MusicCoverArt::setArtworkStatus(const ArtworkStatus &status)
{
    // An equal status emits nothing.
    if (m_artworkStatus == status)
        return;
    m_artworkStatus = status;
    Q_EMIT m_model.artworkStatusChanged();
}

void MusicCoverArt::forgetKeys()
{
    // With both keys cleared, the next update reloads even an unchanged track.
    m_artworkKey.reset();
    m_artworkTrackKey.reset();
}

void MusicCoverArt::stop()
{
    m_artworkKey.reset();
    // Clears with a default status and leaves the resolved-URL map and the image memory in place.
    clearArtwork(ArtworkStatus());
}

} // namespace orvi
