#pragma once

// The music model's lyrics: the lookup for the featured track (cancelled when the track, the switch or
// the model's state changes, rechecked after a failure that may pass), the switch and the timing
// offset, and what the lyrics area shows.

#include "app/Music/MusicModel.hpp"

#include <QObject>
#include <memory>
#include <optional>

namespace orvi {

class LRCLIBClient;
class LyricsDiskCache;
class LyricsService;

class MusicLyrics final : public QObject {
    Q_OBJECT
public:
    // Publishes through `model`'s lyrics signals; `model` owns it.
    MusicLyrics(MusicModel &model, UserDefaults &defaults);
    ~MusicLyrics() override;

    void setUp(const MusicLyricsPorts &ports);
    bool enabled() const { return m_lyricsEnabled; }
    MusicModel::LyricsState state() const { return m_lyricsState; }
    const QString &text() const { return m_lyricsText; }
    const LyricsDocument &document() const { return m_lyricsDocument; }
    int offsetMs() const { return m_lyricsOffsetMs; }
    const std::optional<LyricsLookupResult> &lastLookup() const { return m_lastLyricsLookup; }
    void setEnabled(bool on);
    void setOffset(int milliseconds);
    void retry();
    void updateForCurrentTrack();
    // Stops the lookup and shows nothing, as a stopped model does.
    void stop();

    static QString stateLabel(MusicModel::LyricsState state);

private:
    using LyricsState = MusicModel::LyricsState;

    void startLyricsLookup(const TrackQuery &query, bool ignoreCache);
    void runLyricsLookup(const TrackQuery &query, bool ignoreCache, const WorkItem &task, int recheckCount);
    void handleLyricsResult(
        const LyricsLookupResult &result, const TrackQuery &query, const WorkItem &task, int recheckCount);
    void cancelLyricsTask();
    void setLyrics(LyricsState state, const QString &text = {}, const LyricsDocument &document = {});

    MusicModel &m_model;
    UserDefaults &m_defaults;
    // The lyrics stack, built by setUp().
    std::unique_ptr<LyricsDiskCache> m_lyricsDisk;
    std::unique_ptr<LRCLIBClient> m_lyricsClient;
    std::unique_ptr<LyricsService> m_lyricsService;
    bool m_lyricsEnabled = true;
    LyricsState m_lyricsState = LyricsState::off;
    QString m_lyricsText;
    LyricsDocument m_lyricsDocument;
    int m_lyricsOffsetMs = 0;
    std::optional<LyricsLookupResult> m_lastLyricsLookup;
    // The running lookup: cancelled when the track, the switch or the model's state changes.
    WorkItem m_lyricsTask;
    WorkItem m_lyricsRecheck;
    std::optional<QString> m_lyricsIdentity;
};

} // namespace orvi
