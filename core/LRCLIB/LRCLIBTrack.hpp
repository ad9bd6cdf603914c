#pragma once

// One record of the lyrics service as it arrives in JSON, and the errors its client raises for
// unwanted answers.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <expected>
#include <optional>

namespace orvi {

struct LRCLIBTrack {
    qint64 id = 0;
    std::optional<QString> trackName;
    std::optional<QString> artistName;
    std::optional<QString> albumName;
    std::optional<double> duration; // seconds
    std::optional<bool> instrumental;
    std::optional<bool> hasWordSync;
    std::optional<QString> plainLyrics;
    std::optional<QString> syncedLyrics; // LRC text

    // "id" must be a JSON integer; other members may be missing or null, never of another type.
    // The error is a short description of what failed.
    static std::expected<LRCLIBTrack, QString> fromJson(const QJsonObject &object);
    // "id" always; every other member only when present.
    QJsonObject toJson() const;

    friend bool operator==(const LRCLIBTrack &, const LRCLIBTrack &) = default;
};

struct LRCLIBError {
    enum class Kind { rateLimited, serverBusy, badStatus, decoding, invalidResponse };

    Kind kind = Kind::invalidResponse;
    std::optional<double> retryAfter = {}; // rateLimited, serverBusy
    int status = 0; // badStatus
    std::optional<QString> message = {}; // badStatus
    QString description = {}; // decoding

    static LRCLIBError rateLimited(std::optional<double> retryAfter)
    {
        return {Kind::rateLimited, retryAfter};
    }
    static LRCLIBError serverBusy(std::optional<double> retryAfter) { return {Kind::serverBusy, retryAfter}; }
    static LRCLIBError badStatus(int status, std::optional<QString> message)
    {
        return {Kind::badStatus, std::nullopt, status, std::move(message)};
    }
    static LRCLIBError decoding(QString description)
    {
        return {Kind::decoding, std::nullopt, 0, std::nullopt, std::move(description)};
    }
    static LRCLIBError invalidResponse() { return {}; }

    friend bool operator==(const LRCLIBError &, const LRCLIBError &) = default;
};

namespace LRCLIBDecoding {

std::expected<LRCLIBTrack, LRCLIBError> decodeTrack(const QByteArray &body);
std::expected<QList<LRCLIBTrack>, LRCLIBError> decodeTracks(const QByteArray &body);

} // namespace LRCLIBDecoding

} // namespace orvi
