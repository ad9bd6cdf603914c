#pragma once

// An adapter runner the test speaks for: it records every start, stop and one-shot run, and answers
// the runs when the test says so.

#include "app/MediaSources/AdapterRunner.hpp"

#include <QList>

namespace orvi::test {

class ScriptedAdapterRunner final : public AdapterRunner {
public:
    struct Stream {
        LineHandler onLine;
        ExitHandler onExit;
    };
    struct Run {
        QStringList tail;
        double timeout;
        RunHandler done;
    };

    bool present = true;
    QList<Stream> streams;
    QList<Run> runs;
    // Counts calls to stop; entries in streams stay in place.
    int stops = 0;
    QString liveStderr;

    AdapterLocation locate() const override
    {
        if (present)
            return {AdapterFiles::in(QStringLiteral("/opt/orvi/NowPlayingAdapter")), {},
                {QStringLiteral("/opt/orvi/NowPlayingAdapter")}};
        // No files found: a reason text and the folder it looked in.
        return {std::nullopt, QStringLiteral("falta a pasta"), {QStringLiteral("~/orvi/NowPlayingAdapter")}};
    }
    void start(const AdapterFiles &, LineHandler onLine, ExitHandler onExit) override
    {
        streams.append({std::move(onLine), std::move(onExit)});
    }
    void stop() override { ++stops; }
    QString stderrSnapshot() const override { return liveStderr; }
    void runOnce(const AdapterFiles &, const QStringList &tail, double timeout, RunHandler done) override
    {
        runs.append({tail, timeout, std::move(done)});
    }

    // Answers the oldest open run.
    void answer(const QString &stdoutText, qint32 exitCode = 0, double seconds = 0.3)
    {
        // Runs complete first in, first out, and at least one must be queued before answer is
        // called.
        Run run = runs.takeFirst();
        run.done(SystemNowPlayingRun {.command = QStringLiteral("/usr/bin/perl …"),
            .exitCode = exitCode,
            .stdoutText = stdoutText,
            .seconds = seconds});
    }
};

} // namespace orvi::test
