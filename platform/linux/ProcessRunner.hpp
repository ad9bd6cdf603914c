#pragma once

// Runs a command-line tool to completion, with given bytes as its input, and hands back its exit
// status and both outputs, bounded by a time-out over the whole run.

#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

struct ProcessOutput {
    // The exit code, or the number of the signal that ended the child; -1 when launching failed.
    int status = -1;
    QString stdout;
    QString stderr;
    // The child had not exited when the time-out came.
    bool timedOut = false;
    std::optional<QString> launchError;

    friend bool operator==(const ProcessOutput &, const ProcessOutput &) = default;
};

struct ProcessRequest {
    QString executable;
    QStringList arguments;
    double timeout = 10;
    // Only when either is non-empty does the child get an environment of its own; a name in both
    // lists ends up absent.
    QHash<QString, QString> extraEnvironment;
    QStringList removingEnvironment;
    // Time between asking the child's group to end and killing it.
    double terminationGrace = 1.0;
    // The child's standard input, read from a file in memory whatever its size; /dev/null when
    // empty.
    QByteArray input;
};

namespace ProcessRunner {

// Runs on a background thread; the future's single result is the output. Never fails.
QFuture<ProcessOutput> run(ProcessRequest request);

// The same run on the calling thread, which blocks until the child and its pipes are done or
// the time-out and its grace have passed.
ProcessOutput runBlocking(const ProcessRequest &request);

} // namespace ProcessRunner

} // namespace orvi
