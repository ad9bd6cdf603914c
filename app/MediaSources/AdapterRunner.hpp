#pragma once

// The program's side of the process boundary to the now-playing adapter: finds its files, runs the
// long-lived stream child and cuts its output into lines, and makes the one-shot get and send runs.
// The provider talks to it through this interface, so that tests can script the adapter.

#include "core/MediaSources/SystemNowPlayingHealth.hpp"

#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvi {

struct AdapterFiles {
    QString directory;
    QString script; // directory + "/nowplaying-adapter.pl"
    QString framework; // directory + "/NowPlayingAdapter.framework"

    static AdapterFiles in(const QString &directory);
    friend bool operator==(const AdapterFiles &, const AdapterFiles &) = default;
};

struct AdapterLocation {
    std::optional<AdapterFiles> files; // found
    QString reason; // missing: why, in Portuguese
    QStringList searched; // in search order, the home folder written "~"

    friend bool operator==(const AdapterLocation &, const AdapterLocation &) = default;
};

class AdapterRunner {
public:
    using LineHandler = std::function<void(const QByteArray &line)>;
    using ExitHandler = std::function<void(qint32 code, const QString &stderrText, double seconds)>;
    using RunHandler = std::function<void(const SystemNowPlayingRun &run)>;

    static inline const QString perl = QStringLiteral("/usr/bin/perl");
    static inline const QString folderName = QStringLiteral("NowPlayingAdapter");
    static inline const QString scriptName = QStringLiteral("nowplaying-adapter.pl");
    static inline const QString frameworkName = QStringLiteral("NowPlayingAdapter.framework");
    static const QStringList cleanedEnvironment;
    static const QStringList streamArguments;
    static const QStringList getArguments;
    static constexpr double getTimeout = 8;
    static constexpr double sendTimeout = 5;

    virtual ~AdapterRunner() = default;

    // Where the adapter lies now.
    virtual AdapterLocation locate() const = 0;
    // Stops any earlier stream child, then starts one. Lines and the exit arrive on the main
    // thread; a failed launch reports an exit with -1, the error's text and 0 seconds.
    virtual void start(const AdapterFiles &files, LineHandler onLine, ExitHandler onExit) = 0;
    // A child stopped here never reports its exit.
    virtual void stop() = 0;
    // The start of the running (or last) stream's standard error.
    virtual QString stderrSnapshot() const = 0;
    // A one-shot run off the main thread; `done` is called on the main thread.
    virtual void runOnce(const AdapterFiles &files, const QStringList &tail, double timeout, RunHandler done)
        = 0;

    // The first candidate folder that holds both the script and the framework.
    static AdapterLocation locate(const QStringList &candidates, const QString &home);
    // "/usr/bin/perl", the two paths and the mode arguments, the home folder written "~".
    static QString commandText(const AdapterFiles &files, const QStringList &tail, const QString &home);
    // Ours without the variables that would let the environment steer the perl interpreter.
    static QProcessEnvironment childEnvironment();
};

} // namespace orvi
