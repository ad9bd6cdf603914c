/*
 * A status is a kind plus the fields that kind uses. The named constructors fill only those fields
 * and leave the rest at zero or empty, so the defaulted equality finds the unused fields equal
 * between two statuses of the same kind.
 */
#pragma once

// Where the featured track's cover stands, with the Portuguese text shown in diagnostics.

#include <QString>

namespace orvi {

struct ArtworkStatus {
    enum class Kind {
        diskHit,
        downloaded,
        localData,
        unavailable,
        failed,
        idle,
        noTrack,
        waitingForURL,
        optedOut,
        blockedURL,
        loading,
        memoryHit,
    };
    Kind kind = Kind::idle;
    qint64 bytes = 0; // diskHit, downloaded, localData
    int httpStatus = 0; // downloaded
    QString reason {}; // unavailable, failed

    static ArtworkStatus diskHit(qint64 bytes) { return {Kind::diskHit, bytes, 0, {}}; }
    static ArtworkStatus downloaded(qint64 bytes, int httpStatus)
    {
        return {Kind::downloaded, bytes, httpStatus, {}};
    }
    static ArtworkStatus localData(qint64 bytes) { return {Kind::localData, bytes, 0, {}}; }
    static ArtworkStatus unavailable(const QString &reason) { return {Kind::unavailable, 0, 0, reason}; }
    static ArtworkStatus failed(const QString &reason) { return {Kind::failed, 0, 0, reason}; }
    // For the kinds that carry no data; a kind passed here that does carry data keeps zero bytes,
    // a zero HTTP code and an empty reason.
    static ArtworkStatus of(Kind kind) { return {kind, 0, 0, {}}; }

    QString description() const;

    friend bool operator==(const ArtworkStatus &, const ArtworkStatus &) = default;
};

} // namespace orvi
