#pragma once

// A sync tool on a thread of its own: it rewrites every note of a folder, pass after pass (read,
// append a line of its own, temporary file, rename), and remembers every line it wrote.

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace orvi::test {

class SyncTool {
public:
    explicit SyncTool(QString folder)
        : m_folder(std::move(folder))
        , m_thread([this](std::stop_token stop) { run(stop); })
    {
    }
    ~SyncTool() { stop(); }

    void stop()
    {
        m_thread.request_stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    // Waits, bounded, until the tool has finished one more pass; false when it did not.
    bool awaitNextPass()
    {
        std::unique_lock lock(m_mutex);
        const int seen = m_passes;
        return m_passed.wait_for(lock, std::chrono::seconds(10), [&] { return m_passes > seen; });
    }
    // Copied once the tool has stopped.
    QSet<QByteArray> linesWritten() const { return m_lines; }

private:
    void run(std::stop_token stop)
    {
        for (int counter = 0; !stop.stop_requested();) {
            const QStringList notes = QDir(m_folder).entryList({QStringLiteral("*.md")}, QDir::Files);
            for (const QString &name : notes) {
                QFile current(m_folder + QLatin1Char('/') + name);
                if (!current.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray line = "linha de fora " + QByteArray::number(++counter) + '\n';
                const QByteArray bytes = current.readAll() + line;
                current.close();
                const QByteArray temporary = QFile::encodeName(m_folder + QStringLiteral("/.sincronizando"));
                QFile out(QFile::decodeName(temporary));
                if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
                    continue;
                out.close();
                if (::rename(temporary.constData(), QFile::encodeName(current.fileName()).constData()) == 0)
                    m_lines.insert(line.chopped(1));
            }
            {
                const std::lock_guard lock(m_mutex);
                ++m_passes;
            }
            m_passed.notify_all();
            // The tool's own pace between passes.
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    QString m_folder;
    QSet<QByteArray> m_lines;
    std::mutex m_mutex;
    std::condition_variable m_passed;
    int m_passes = 0;
    std::jthread m_thread;
};

} // namespace orvi::test
