#pragma once

// The cover chain on the sim platform: a scripted HTTP loader, an in-memory cache folder and a
// main queue the test drives.

#include "app/Artwork/ArtworkLoader.hpp"
#include "app/Artwork/ArtworkResolver.hpp"
#include "platform/sim/SimArtworkFiles.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimWorkQueue.hpp"

namespace orvi::test {

// Bytes that pass the image check (a PNG signature and filler).
inline QByteArray png(qsizetype size = 64)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    bytes.append(QByteArray(size - bytes.size(), 'p'));
    return bytes;
}

struct ArtworkFixture {
    SimClock clock;
    SimMainQueue mainQueue {clock};
    SimWorkQueue workQueue;
    SimHttpLoader http;
    SimArtworkFiles files {clock};
    ArtworkLoader loader {http, mainQueue, workQueue, &files};
    ArtworkResolver resolver {loader};

    // Runs what is posted, then answers the oldest request.
    void answer(int status, const QByteArray &body)
    {
        mainQueue.runPending();
        http.finish(status, body);
        mainQueue.runPending();
    }
    void answer(const HttpResponse &response)
    {
        mainQueue.runPending();
        http.finish(response);
        mainQueue.runPending();
    }
    QString pendingURL()
    {
        mainQueue.runPending();
        return http.pendingCount() ? QString::fromUtf8(http.pending().url.toEncoded()) : QString();
    }
};

} // namespace orvi::test
