#pragma once

// The steps of the cover chain as diagnostics record them, and what parsing a lookup answer gave.

#include <QString>
#include <QUrl>
#include <optional>

namespace orvi {

enum class ArtworkSource { appleScript, spotifyOEmbed, iTunes };

namespace ArtworkSources {
QString rawValue(ArtworkSource source);
std::optional<ArtworkSource> fromRaw(QStringView raw);
// "AppleScript (artwork url)", "oEmbed do Spotify", "iTunes Search".
QString label(ArtworkSource source);
} // namespace ArtworkSources

struct ArtworkAttempt {
    ArtworkSource source = ArtworkSource::appleScript;
    QString outcome;
    std::optional<QString> url {};

    // label + ": " + outcome, then " [" + url + "]" when there is one.
    QString text() const;

    friend bool operator==(const ArtworkAttempt &, const ArtworkAttempt &) = default;
};

struct ArtworkParseOutcome {
    enum class Kind { found, blocked, missing, malformed };
    Kind kind = Kind::malformed;
    QUrl url {}; // found: passed the URL policy
    QString host {}; // blocked: as written, "?" when none

    static ArtworkParseOutcome found(const QUrl &url) { return {Kind::found, url, {}}; }
    static ArtworkParseOutcome blocked(const QString &host) { return {Kind::blocked, {}, host}; }
    static ArtworkParseOutcome missing() { return {Kind::missing, {}, {}}; }
    static ArtworkParseOutcome malformed() { return {Kind::malformed, {}, {}}; }

    friend bool operator==(const ArtworkParseOutcome &, const ArtworkParseOutcome &) = default;
};

} // namespace orvi
