/*
 * Each request becomes a shared Job kept in m_jobs. generate checks the file size, sets a deadline
 * on the main queue and starts a frame read, and whichever of the two comes first calls finish,
 * which drops the job and runs its callback. Both callbacks capture only a weak pointer, so the
 * one that comes second finds the job released and returns. The read's first frame passes through
 * fitted and then encode before it is handed back with the duration and byte count.
 */
#include "app/Clipboard/VideoThumbnailer.hpp"

#include "core/Clipboard/ClipboardVideoLimits.hpp"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace orvi {

// Per-request state: readID is what cancel needs to stop the read, timeout is the pending
// deadline, and done is moved out in finish.
struct VideoThumbnailer::Job {
    quint64 readID = 0;
    WorkItem timeout;
    std::optional<qint64> byteCount;
    Done done;
};

namespace {

// Encodes into an in-memory buffer. A writer failure and an output over the thumbnail byte bound
// both give nothing, so the caller can try another format; quality -1 keeps the writer's default.
std::optional<QByteArray> written(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image) || !ClipboardVideoLimits::thumbnailFits(bytes.size()))
        return std::nullopt;
    return bytes;
}

} // namespace

VideoThumbnailer::VideoThumbnailer(VideoFrames &frames, MainQueue &mainQueue)
    : m_frames(frames)
    , m_mainQueue(mainQueue)
{
}

VideoThumbnailer::~VideoThumbnailer()
{
    // Both callbacks capture this, so the deadline and the read of every open job are stopped
    // here.
    for (const std::shared_ptr<Job> &job : std::as_const(m_jobs)) {
        job->timeout.cancel();
        m_frames.cancel(job->readID);
    }
}

void VideoThumbnailer::generate(const QString &path, qint64 limitBytes, Done done)
{
    const std::optional<qint64> size = fileSize(path);
    // A missing file reaches this check with no size; the decision to skip the read is left
    // entirely to shouldGenerateThumbnail.
    if (!ClipboardVideoLimits::shouldGenerateThumbnail(size, limitBytes)) {
        done({std::nullopt, std::nullopt, size});
        return;
    }
    auto job = std::make_shared<Job>();
    job->byteCount = size;
    job->done = std::move(done);
    m_jobs.append(job);
    // The list owns the job; the callbacks hold only this weak pointer.
    const std::weak_ptr<Job> weak = job;
    job->timeout = m_mainQueue.after(ClipboardVideoLimits::thumbnailTimeoutSeconds, [this, weak] {
        if (const std::shared_ptr<Job> open = weak.lock()) {
            m_frames.cancel(open->readID);
            finish(open, {std::nullopt, std::nullopt, open->byteCount});
        }
    });
    job->readID = m_frames.read(path, [this, weak](const VideoProbe &probe) {
        const std::shared_ptr<Job> open = weak.lock();
        if (!open)
            return;
        // The deadline is cancelled first so it cannot finish a job that the read is already
        // finishing.
        open->timeout.cancel();
        VideoThumbnailOutput output {std::nullopt, probe.durationSeconds, open->byteCount};
        // A duration that is negative, infinite or NaN is dropped instead of passed on: for
        // example, -1.0 or inf become none.
        if (output.durationSeconds
            && !(std::isfinite(*output.durationSeconds) && *output.durationSeconds >= 0))
            output.durationSeconds.reset();
        // A null frame leaves the thumbnail empty while the duration and size are still reported.
        if (!probe.firstFrame.isNull())
            output.thumbnail = encode(fitted(probe.firstFrame));
        finish(open, output);
    });
}

void VideoThumbnailer::finish(const std::shared_ptr<Job> &job, const VideoThumbnailOutput &output)
{
    // Taken out first: `done` may start another job.
    m_jobs.removeOne(job);
    // The caller's own shared pointer keeps the job alive after removeOne, so reading done here is
    // still valid.
    const Done done = std::move(job->done);
    if (done)
        done(output);
}

std::optional<qint64> VideoThumbnailer::fileSize(const QString &path)
{
    // A path that does not exist gives none instead of 0, so a missing file and an empty file stay
    // distinct.
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.size();
}

QImage VideoThumbnailer::fitted(const QImage &frame)
{
    const int edge = ClipboardVideoLimits::thumbnailMaxPixel;
    // A frame already within the edge both ways is returned untouched, so stills are never
    // upscaled; with a 320 edge, 1920 × 1080 becomes 320 × 180.
    if (frame.width() <= edge && frame.height() <= edge)
        return frame;
    return frame.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::optional<QByteArray> VideoThumbnailer::encode(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    if (std::optional<QByteArray> png = written(image, "png", -1))
        return png;
    return written(image, "jpeg", 60);
}

} // namespace orvi
