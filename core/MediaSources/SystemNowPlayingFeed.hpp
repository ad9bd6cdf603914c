#pragma once

// The system Now Playing feed: merges the adapter's stream lines (full payloads and diffs) into
// one running state, parses the one-shot get output, and turns either into an event.

#include "core/MediaSources/JSONValue.hpp"
#include "core/NowPlaying/NowPlayingTrack.hpp"

#include <QStringList>

namespace orvi {

struct SystemNowPlayingState {
    QString bundleID {};
    std::optional<QString> parentBundleID {};
    QString title {}; // never empty
    QString artist {};
    std::optional<QString> album {};
    bool isPlaying = false;
    std::optional<double> duration {}; // only above 0
    double elapsedAtReference = 0;
    QDateTime referenceDate {};
    double playbackRate = 1;
    std::optional<QByteArray> artworkData {}; // never empty
    std::optional<QString> artworkMimeType {};
    std::optional<QString> uniqueID {};
    // An https cover address the player gave, for players that publish no cover bytes.
    std::optional<QString> artworkURL {};

    // The elected application: the parent when present and not empty, else the reporter.
    QString appBundleID() const;
    NowPlayingTrack track() const;

    friend bool operator==(const SystemNowPlayingState &, const SystemNowPlayingState &) = default;
};

struct SystemNowPlayingEvent {
    enum class Kind { state, invalid, cleared };
    Kind kind = Kind::cleared;
    std::optional<SystemNowPlayingState> state {};
    QString reason {}; // invalid: why, in Portuguese

    static SystemNowPlayingEvent of(SystemNowPlayingState state)
    {
        return {Kind::state, std::move(state), {}};
    }
    static SystemNowPlayingEvent invalid(const QString &reason) { return {Kind::invalid, {}, reason}; }
    static SystemNowPlayingEvent cleared() { return {}; }

    friend bool operator==(const SystemNowPlayingEvent &, const SystemNowPlayingEvent &) = default;
};

class SystemNowPlayingFeed {
public:
    static const QStringList documentedKeys;
    static inline const QString artworkURLKey = QStringLiteral("artworkURL");
    static inline const QString notJSONReason = QStringLiteral("linha não é JSON");
    static inline const QString noPayloadReason = QStringLiteral("JSON sem payload");
    static inline const QString getNotJSONReason = QStringLiteral("saída do get não é JSON");
    static inline const QString getUnexpectedReason = QStringLiteral("saída do get com formato inesperado");

    // One stream line (without its newline): {"payload": {...}} replaces the state (null members
    // left out); with "diff": true the payload is merged, a null member removing its key. An invalid
    // line leaves the state as it was.
    SystemNowPlayingEvent ingest(QByteArrayView streamLine, const QDateTime &now);
    // The same for a line given as text (its UTF-8 bytes).
    SystemNowPlayingEvent ingestText(const QString &streamLine, const QDateTime &now);
    void reset();

    const JSONObject &state() const { return m_state; }
    qint64 lineCount() const { return m_lineCount; }
    qint64 invalidLineCount() const { return m_invalidLineCount; }

    // The event of a payload: cleared without a non-empty "bundleIdentifier" and "title" and a flag
    // "playing"; otherwise the state read with the key table.
    static SystemNowPlayingEvent eventFromObject(const JSONObject &payload, const QDateTime &now);
    // The event of a get run's standard output: an object of the same keys, or null for nothing.
    static SystemNowPlayingEvent parseGet(QByteArrayView output, const QDateTime &now);

private:
    // Diffs rarely touch the cover: its bytes are decoded again only when a line sets or removes it.
    struct ArtworkCache {
        bool valid = false;
        std::optional<QByteArray> bytes;
    };
    static SystemNowPlayingEvent eventFrom(
        const JSONObject &payload, const QDateTime &now, ArtworkCache *cache);

    JSONObject m_state;
    ArtworkCache m_artwork;
    qint64 m_lineCount = 0;
    qint64 m_invalidLineCount = 0;
};

} // namespace orvi
