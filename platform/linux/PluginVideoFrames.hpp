#pragma once

// Video reads through a library loaded on the first read: the media framework it brings (Qt
// Multimedia and the audio stack under it) costs start-up time that a closed pill never needs.
// When the library cannot be loaded every read answers with an empty probe, as for a file that is
// not a video.

#include "platform/VideoFrames.hpp"

#include <QHash>
#include <QObject>
#include <memory>

namespace orvi {

class PluginVideoFrames final : public QObject, public VideoFrames {
    Q_OBJECT
public:
    // `libraryPath` names the reader library; it is opened on the first read.
    explicit PluginVideoFrames(QString libraryPath, QObject *parent = nullptr);
    ~PluginVideoFrames() override;

    // The library beside an installed program: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedLibraryPath();

    quint64 read(const QString &path, Done done) override;
    void cancel(quint64 id) override;

    // False once the library was tried and could not be loaded.
    bool available() const { return !m_loadFailed; }

private:
    VideoFrames *reader();

    QString m_libraryPath;
    std::unique_ptr<VideoFrames> m_reader;
    bool m_loadFailed = false;
    // Reads answered without a reader: their ids map to the reader's own for the loaded case.
    QHash<quint64, quint64> m_readerIDs;
    QHash<quint64, Done> m_unanswered;
    quint64 m_lastID = 0;
};

} // namespace orvi
