#pragma once

// Video reads through Qt Multimedia (GStreamer underneath): a silent player per read, stopped at
// its first picture, an error or the end of the media.

#include "platform/VideoFrames.hpp"

#include <QHash>
#include <QObject>

class QMediaPlayer;

namespace orvi {

class QtVideoFrames final : public QObject, public VideoFrames {
    Q_OBJECT
public:
    explicit QtVideoFrames(QObject *parent = nullptr);
    ~QtVideoFrames() override;

    quint64 read(const QString &path, Done done) override;
    void cancel(quint64 id) override;

private:
    struct Read {
        QMediaPlayer *player = nullptr;
        Done done;
        VideoProbe probe;
    };
    void finish(quint64 id);
    void drop(Read &read);

    QHash<quint64, Read> m_reads;
    quint64 m_lastID = 0;
};

} // namespace orvi
