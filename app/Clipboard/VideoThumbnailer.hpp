#pragma once

// Measures a copied or captured video file and draws a small still of it, within the fixed limits:
// no read above the user's size limit, a still inside 320 × 320 pixels and 204,800 bytes, and a
// result given up after 3 seconds.

#include "platform/MainQueue.hpp"
#include "platform/VideoFrames.hpp"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

struct VideoThumbnailOutput {
    std::optional<QByteArray> thumbnail; // PNG or JPEG bytes
    std::optional<double> durationSeconds;
    std::optional<qint64> byteCount;

    friend bool operator==(const VideoThumbnailOutput &, const VideoThumbnailOutput &) = default;
};

class VideoThumbnailer {
public:
    using Done = std::function<void(const VideoThumbnailOutput &output)>;

    VideoThumbnailer(VideoFrames &frames, MainQueue &mainQueue);
    // Open jobs end silently: their `done` never runs.
    ~VideoThumbnailer();
    VideoThumbnailer(const VideoThumbnailer &) = delete;
    VideoThumbnailer &operator=(const VideoThumbnailer &) = delete;

    // `done` runs once, on the main thread: at once (with the size only) for a file above
    // `limitBytes`, else with what the read gave, or with the size only when the read took longer
    // than the time limit.
    void generate(const QString &path, qint64 limitBytes, Done done);

    static std::optional<qint64> fileSize(const QString &path);
    // The still scaled down, keeping its shape, to fit 320 × 320; a smaller one stays as it is.
    static QImage fitted(const QImage &frame);
    // PNG when it fits the byte bound, else JPEG at quality 60 when that fits, else nothing.
    static std::optional<QByteArray> encode(const QImage &image);

private:
    struct Job;
    void finish(const std::shared_ptr<Job> &job, const VideoThumbnailOutput &output);

    VideoFrames &m_frames;
    MainQueue &m_mainQueue;
    QList<std::shared_ptr<Job>> m_jobs;
};

} // namespace orvi
