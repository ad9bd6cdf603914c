#pragma once

// Video reads the test answers: each read waits until `answer`, cancelled ones are remembered.

#include "platform/VideoFrames.hpp"

#include <QList>
#include <QStringList>

namespace orvi {

class SimVideoFrames final : public VideoFrames {
public:
    quint64 read(const QString &path, Done done) override
    {
        m_open.append({++m_lastID, path, std::move(done)});
        requested.append(path);
        return m_lastID;
    }
    void cancel(quint64 id) override
    {
        for (qsizetype i = 0; i < m_open.size(); ++i) {
            if (m_open[i].id == id) {
                m_open.removeAt(i);
                cancelled.append(id);
                return;
            }
        }
    }
    qsizetype pendingCount() const { return m_open.size(); }
    // Answers the oldest open read.
    void answer(const VideoProbe &probe)
    {
        Read open = m_open.takeFirst();
        open.done(probe);
    }

    QStringList requested;
    QList<quint64> cancelled;

private:
    struct Read {
        quint64 id;
        QString path;
        Done done;
    };
    QList<Read> m_open;
    quint64 m_lastID = 0;
};

} // namespace orvi
