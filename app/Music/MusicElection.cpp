/*
 * Keeps, per source ID, the last track each player or the system feed reported and the label of
 * the feed it came from, and elects one featured track for the model. apply() and
 * syncSystemTrack() write into these two maps and then call reselectFeatured(). reselectFeatured()
 * rebuilds the model's source list, ranks the player sources through the aggregator, and publishes
 * the chosen track, feed label, lyrics and artwork through the model. It reads the model's source
 * list, transport seek filter and ports directly, so those must exist before any call.
 */
#include "app/Music/MusicElection.hpp"

#include "app/MediaSources/SystemNowPlayingSource.hpp"
#include "app/Music/MusicLyrics.hpp"
#include "app/Music/MusicTransport.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/NowPlaying/MediaSourceDeduper.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString systemNowPlayingLabel = u"Now Playing do sistema"_s;

} // namespace

MusicElection::MusicElection(MusicModel &model)
    : m_model(model)
{
}

MusicElection::~MusicElection() = default;

void MusicElection::apply(const NowPlayingSnapshot &snapshot, const QString &sourceID, const QString &label)
{
    // A reading with no track removes the source from both maps, so it can no longer be elected.
    if (snapshot.isNothing()) {
        m_playerTracks.remove(sourceID);
        m_feedSources.remove(sourceID);
        reselectFeatured();
        return;
    }
    // The copy lets missing fields be filled from the previous reading without touching the
    // snapshot.
    NowPlayingTrack copy = *snapshot.track;
    if (!copy.sourceBundleID)
        copy.sourceBundleID = sourceID;
    const auto previous = m_playerTracks.constFind(sourceID);
    // A field is carried over only when the same song (equal identity) is reported again without
    // it, so a sparse update keeps the cover URL and track ID; a new song starts without them.
    const bool sameSong = previous != m_playerTracks.cend() && previous->identity() == copy.identity();
    if (!copy.artworkURL && sameSong)
        copy.artworkURL = previous->artworkURL;
    if (!copy.trackID && sameSong)
        copy.trackID = previous->trackID;
    // Only while a seek is pending on the featured source: if the filter rejects the reported
    // position, the filter's position is used and the reference date becomes now, so a stale
    // reading cannot pull the progress back.
    if (m_model.track() && m_model.track()->sourceBundleID == sourceID
        && m_model.m_transport->seekFilter().pending()) {
        const SeekResolution resolution = m_model.m_transport->seekFilter().resolve(
            copy.elapsedAtReference, copy.referenceDate, copy.identity(), copy.duration);
        if (!resolution.accept) {
            copy.elapsedAtReference = resolution.position;
            copy.referenceDate = m_model.now();
        }
    }
    m_playerTracks.insert(sourceID, copy);
    m_feedSources.insert(sourceID, label);
    reselectFeatured();
}

QList<MediaSource> MusicElection::playerSources() const
{
    // Watched players come first, in the order of MusicModel::watchedPlayers, then every other ID
    // sorted, so the order does not depend on hash order.
    QStringList ids;
    for (const QString &id : MusicModel::watchedPlayers)
        if (m_playerTracks.contains(id))
            ids.append(id);
    QStringList others;
    for (auto it = m_playerTracks.cbegin(); it != m_playerTracks.cend(); ++it)
        if (!MusicModel::watchedPlayers.contains(it.key()))
            others.append(it.key());
    others.sort();
    ids += others;

    const std::optional<SystemNowPlayingState> system = m_model.m_ports && m_model.m_ports->systemNowPlaying
        ? m_model.m_ports->systemNowPlaying->current()
        : std::nullopt;
    QList<MediaSource> sources;
    for (const QString &id : ids) {
        // A stored system entry becomes a source only while the feed's current state still maps to
        // the same ID; otherwise it is skipped.
        if (SystemNowPlayingMapper::isSystemID(id)) {
            if (system && SystemNowPlayingMapper::sourceID(system->appBundleID()) == id)
                sources.append(SystemNowPlayingMapper::source(
                    *system, m_model.m_ports->systemNowPlaying->sendFailures()));
        } else {
            sources.append(MediaSourceMapper::appSource(m_playerTracks.value(id), id));
        }
    }
    return MediaSourceDeduper::dropNativeDuplicates(sources);
}

void MusicElection::syncSystemTrack()
{
    // keys() returns a copy, so removing inside the loop is allowed; after this at most one system
    // entry remains, and none when the model is inactive or the feed has no state.
    for (const QString &id : m_playerTracks.keys()) {
        if (SystemNowPlayingMapper::isSystemID(id)) {
            m_playerTracks.remove(id);
            m_feedSources.remove(id);
        }
    }
    if (m_model.m_active && m_model.m_ports && m_model.m_ports->systemNowPlaying) {
        if (const auto state = m_model.m_ports->systemNowPlaying->current()) {
            const QString id = SystemNowPlayingMapper::sourceID(state->appBundleID());
            m_playerTracks.insert(id, state->track());
            m_feedSources.insert(id, systemNowPlayingLabel);
        }
    }
    reselectFeatured();
}

void MusicElection::reselectFeatured()
{
    m_model.m_sources->rebuild();
    const MediaSourceList players = m_appAggregator.update(playerSources(), std::nullopt, m_model.now());
    std::optional<QString> featured;
    // A browser-tab primary is never featured; the aggregator's first player is used instead, e.g.
    // primary Safari tab and players [Spotify] gives Spotify.
    if (const auto primary = m_model.m_sources->list().primary();
        primary && primary->kind != MediaSourceKind::safariTab)
        featured = primary->id;
    else if (const auto first = players.primary())
        featured = first->id;

    std::optional<NowPlayingTrack> track;
    // A featured ID with no stored track yields no track, which clears the model's track.
    if (featured && m_playerTracks.contains(*featured))
        track = m_playerTracks.value(*featured);
    // An unchanged track refreshes only the artwork; feed label, lyrics and status message stay as
    // they are.
    if (track == m_model.track())
        return m_model.updateArtworkForCurrentTrack();
    m_model.setTrack(track);
    m_model.m_lyrics->updateForCurrentTrack();
    m_model.setFeedSource(featured && m_feedSources.contains(*featured)
            ? std::optional(m_feedSources.value(*featured))
            : std::nullopt);
    // The status message is cleared only when a track exists; with no track it is kept.
    if (track)
        m_model.setStatusMessage(std::nullopt);
    m_model.updateArtworkForCurrentTrack();
}

std::optional<MediaSource> MusicElection::featuredSystemSource() const
{
    const auto primary = m_model.m_sources->list().primary();
    if (primary && primary->kind == MediaSourceKind::systemNowPlaying)
        return primary;
    return std::nullopt;
}

void MusicElection::setPlayerTrack(const QString &sourceID, const NowPlayingTrack &track)
{
    // Does not reselect and leaves the feed label untouched; the caller must reselect to publish
    // it.
    m_playerTracks.insert(sourceID, track);
}

void MusicElection::clear()
{
    m_playerTracks.clear();
    m_feedSources.clear();
    // The aggregator is reset too, so a restart ranks players without memory of earlier readings.
    m_appAggregator.reset();
}

} // namespace orvi
