#pragma once

// The adapter runner over real processes: the stream child through QProcess on the main thread's
// event loop (never blocking it), the one-shot runs through ProcessRunner on a background thread.

#include "app/MediaSources/AdapterRunner.hpp"
#include "core/MediaSources/AdapterOutputBuffer.hpp"

#include <QObject>
#include <QPointer>

class QProcess;

namespace orvi {

class Clock;

class ProcessAdapterRunner final : public QObject, public AdapterRunner {
    Q_OBJECT
public:
    // The folders looked at in order, and the home folder that reports shorten to "~".
    ProcessAdapterRunner(Clock &clock, QStringList candidates, QString home, QObject *parent = nullptr);
    ~ProcessAdapterRunner() override;

    // <prefix>/lib/orvi beside the binary's <prefix>/bin (a build tree has the same layout); in a
    // development build also the checkout's own copy.
    static QStringList installedCandidates();

    AdapterLocation locate() const override;
    void start(const AdapterFiles &files, LineHandler onLine, ExitHandler onExit) override;
    void stop() override;
    QString stderrSnapshot() const override;
    void runOnce(
        const AdapterFiles &files, const QStringList &tail, double timeout, RunHandler done) override;

private:
    void finish(QProcess *child, qint32 code);

    Clock &m_clock;
    QStringList m_candidates;
    QString m_home;
    QPointer<QProcess> m_process;
    AdapterOutputBuffer m_buffer;
    double m_startedAt = 0;
    LineHandler m_onLine;
    ExitHandler m_onExit;
};

} // namespace orvi
