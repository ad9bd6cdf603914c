/*
 * Reads the first picture and the duration of a video through one player per read, keyed by an id.
 * The first frame that converts to an image, or invalid media, the end of the media or an error,
 * leads to finish(). finish records the duration, removes the read, tears down its player and
 * calls done. cancel and the destructor drop reads without calling done.
 */
#include "platform/linux/plugins/QtVideoFrames.hpp"

#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace orvi {

QtVideoFrames::QtVideoFrames(QObject *parent)
    : QObject(parent)
{
}

QtVideoFrames::~QtVideoFrames()
{
    for (Read &read : m_reads)
        drop(read);
}

quint64 QtVideoFrames::read(const QString &path, Done done)
{
    // Pre-increment makes the first id 1.
    const quint64 id = ++m_lastID;
    auto *player = new QMediaPlayer(this);
    // The sink is a child of the player, so it is deleted with it.
    auto *sink = new QVideoSink(player);
    player->setVideoSink(sink);
    m_reads.insert(id, Read {player, std::move(done), {}});

    // The lambdas look the read up by id, since finish or cancel may already have removed it. The
    // player as context also ends these connections when it is deleted.
    connect(sink, &QVideoSink::videoFrameChanged, player, [this, id](const QVideoFrame &frame) {
        const auto read = m_reads.find(id);
        if (read == m_reads.end() || !frame.isValid())
            return;
        read->probe.firstFrame = frame.toImage();
        // A valid frame that converts to a null image leaves the read waiting for the next one.
        if (!read->probe.firstFrame.isNull())
            finish(id);
    });
    connect(player, &QMediaPlayer::mediaStatusChanged, player,
        [this, id, player](QMediaPlayer::MediaStatus status) {
            switch (status) {
            case QMediaPlayer::LoadedMedia:
                // Playing only until the first picture arrives; there is no audio output.
                player->play();
                break;
            case QMediaPlayer::InvalidMedia:
            case QMediaPlayer::EndOfMedia:
                finish(id);
                break;
            default:
                break;
            }
        });
    connect(player, &QMediaPlayer::errorOccurred, player, [this, id] { finish(id); });
    player->setSource(QUrl::fromLocalFile(path));
    return id;
}

void QtVideoFrames::cancel(quint64 id)
{
    const auto read = m_reads.find(id);
    if (read == m_reads.end())
        return;
    drop(*read);
    m_reads.erase(read);
}

void QtVideoFrames::finish(quint64 id)
{
    const auto read = m_reads.find(id);
    if (read == m_reads.end())
        return;
    const qint64 milliseconds = read->player->duration();
    // A duration of 0 or less leaves durationSeconds as it was; 2500 ms gives 2.5.
    if (milliseconds > 0)
        read->probe.durationSeconds = double(milliseconds) / 1000.0;
    // The read is moved out and erased before done runs, so done may start or cancel reads, and a
    // late signal finds nothing.
    Read done = std::move(*read);
    m_reads.erase(read);
    drop(done);
    if (done.done)
        done.done(done.probe);
}

void QtVideoFrames::drop(Read &read)
{
    if (!read.player)
        return;
    // Nothing the player or its sink still sends reaches the read.
    read.player->videoSink()->disconnect();
    read.player->disconnect();
    read.player->stop();
    // deleteLater, because drop can run inside one of the player's own signals.
    read.player->deleteLater();
    read.player = nullptr;
}

} // namespace orvi

// The program loads this library on its first video read and asks it for the reader.
extern "C" Q_DECL_EXPORT orvi::VideoFrames *orvi_create_video_frames()
{
    // The caller owns the returned reader.
    return new orvi::QtVideoFrames;
}
