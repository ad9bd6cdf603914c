#pragma once

// Reads a video file's playing time and its first picture. The Linux adapter decodes through the
// system's media framework; the sim is answered by the test.

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace orvi {

struct VideoProbe {
    // Absent when the file gives no finite, non-negative duration.
    std::optional<double> durationSeconds;
    // The picture at time zero at its own size; null when none could be read.
    QImage firstFrame;
};

class VideoFrames {
public:
    using Done = std::function<void(const VideoProbe &probe)>;
    virtual ~VideoFrames() = default;
    // Opens the file at `path`; `done` runs once on the main thread, with whatever could be read
    // (an unreadable file or one that is not a video gives an empty probe), unless the read is
    // cancelled first. Returns the read's id.
    virtual quint64 read(const QString &path, Done done) = 0;
    // Stops the read: its `done` never runs. An unknown or finished id is ignored.
    virtual void cancel(quint64 id) = 0;
};

} // namespace orvi
