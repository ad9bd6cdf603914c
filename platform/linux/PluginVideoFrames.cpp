/*
 * Answers video reads through a reader that a library creates on the first read. Each read gets
 * its own id. With a reader, that id maps to the reader's id in m_readerIDs until the reader
 * answers or cancel drops it. Without one, the callback waits in m_unanswered and gets an empty
 * probe on a later turn of the event loop.
 */
#include "platform/linux/PluginVideoFrames.hpp"

#include <QCoreApplication>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace orvi {

PluginVideoFrames::PluginVideoFrames(QString libraryPath, QObject *parent)
    : QObject(parent)
    , m_libraryPath(std::move(libraryPath))
{
}

// The reader's players go before the library that holds their code; the library itself stays loaded.
PluginVideoFrames::~PluginVideoFrames() = default;

QString PluginVideoFrames::installedLibraryPath()
{
    return QCoreApplication::applicationDirPath() + u"/../lib/orvi/orvi-videoframes.so"_s;
}

VideoFrames *PluginVideoFrames::reader()
{
    if (m_reader || m_loadFailed)
        return m_reader.get();
    QLibrary library(m_libraryPath);
    using Create = VideoFrames *(*)();
    const auto create = reinterpret_cast<Create>(library.resolve("orvi_create_video_frames"));
    if (!create) {
        m_loadFailed = true;
        qWarning("video reader library not loaded: %s", qPrintable(library.errorString()));
        return nullptr;
    }
    m_reader.reset(create());
    return m_reader.get();
}

quint64 PluginVideoFrames::read(const QString &path, Done done)
{
    // Ids start at 1 and increase, so 0 is never handed out.
    const quint64 id = ++m_lastID;
    if (VideoFrames *frames = reader()) {
        m_readerIDs.insert(
            id, frames->read(path, [this, id, done = std::move(done)](const VideoProbe &probe) {
                m_readerIDs.remove(id);
                if (done)
                    done(probe);
            }));
        return id;
    }
    // Still answered once and later, on the main thread, as the port promises.
    m_unanswered.insert(id, std::move(done));
    // The call is queued, so the answer comes after read has returned; a cancel before then takes
    // the callback out, and nothing is answered.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            const Done answer = m_unanswered.take(id);
            if (answer)
                answer(VideoProbe {});
        },
        Qt::QueuedConnection);
    return id;
}

void PluginVideoFrames::cancel(quint64 id)
{
    // An id with no reader entry was either answered already or never went to the reader, so there
    // is nothing to cancel there.
    m_unanswered.remove(id);
    const auto readerID = m_readerIDs.find(id);
    if (readerID == m_readerIDs.end())
        return;
    if (m_reader)
        m_reader->cancel(*readerID);
    m_readerIDs.erase(readerID);
}

} // namespace orvi
