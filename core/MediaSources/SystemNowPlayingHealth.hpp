#pragma once

// How healthy the system Now Playing source is: the stream's status, the record of one get run,
// the verdict drawn from it, the music tab's notice and the adapter's test exit texts.

#include <QDateTime>
#include <QString>
#include <optional>

namespace orvi {

struct SystemNowPlayingStatus {
    enum class Kind { off, starting, receiving, silent, filesMissing, retrying, gaveUp };
    Kind kind = Kind::off;
    QString reason {}; // filesMissing
    qint32 exitCode = 0; // retrying, gaveUp
    qint64 inSeconds = 0; // retrying

    static SystemNowPlayingStatus off() { return {}; }
    static SystemNowPlayingStatus starting() { return {Kind::starting, {}, 0, 0}; }
    static SystemNowPlayingStatus receiving() { return {Kind::receiving, {}, 0, 0}; }
    static SystemNowPlayingStatus silent() { return {Kind::silent, {}, 0, 0}; }
    static SystemNowPlayingStatus filesMissing(const QString &reason)
    {
        return {Kind::filesMissing, reason, 0, 0};
    }
    static SystemNowPlayingStatus retrying(qint32 exitCode, qint64 inSeconds)
    {
        return {Kind::retrying, {}, exitCode, inSeconds};
    }
    static SystemNowPlayingStatus gaveUp(qint32 exitCode) { return {Kind::gaveUp, {}, exitCode, 0}; }

    // "desligado", "iniciando", … as the settings section and the report show it.
    QString label() const;
    // retrying and gaveUp.
    bool isHardFailure() const { return kind == Kind::retrying || kind == Kind::gaveUp; }

    friend bool operator==(const SystemNowPlayingStatus &, const SystemNowPlayingStatus &) = default;
};

// One one-shot run of the adapter, as the runner returns it.
struct SystemNowPlayingRun {
    QString command {};
    qint32 exitCode = 0;
    bool timedOut = false;
    std::optional<QString> launchError {};
    QString stdoutText {};
    QString stderrText {};
    double seconds = 0;
    QDateTime finishedAt {};

    friend bool operator==(const SystemNowPlayingRun &, const SystemNowPlayingRun &) = default;
};

struct SystemNowPlayingVerdict {
    enum class Kind { reading, adapterFailed, launchFailed, nothingPlaying, timedOut, invalidOutput };
    Kind kind = Kind::nothingPlaying;
    QString appBundleID {}; // reading
    bool isPlaying = false; // reading
    qint32 exitCode = 0; // adapterFailed
    QString error {}; // launchFailed

    static SystemNowPlayingVerdict reading(const QString &appBundleID, bool isPlaying)
    {
        return {Kind::reading, appBundleID, isPlaying, 0, {}};
    }
    static SystemNowPlayingVerdict adapterFailed(qint32 exitCode)
    {
        return {Kind::adapterFailed, {}, false, exitCode, {}};
    }
    static SystemNowPlayingVerdict launchFailed(const QString &error)
    {
        return {Kind::launchFailed, {}, false, 0, error};
    }
    static SystemNowPlayingVerdict nothingPlaying() { return {}; }
    static SystemNowPlayingVerdict timedOut() { return {Kind::timedOut, {}, false, 0, {}}; }
    static SystemNowPlayingVerdict invalidOutput() { return {Kind::invalidOutput, {}, false, 0, {}}; }

    // The sentence that explains the verdict.
    QString text() const;
    bool isReading() const { return kind == Kind::reading; }

    friend bool operator==(const SystemNowPlayingVerdict &, const SystemNowPlayingVerdict &) = default;
};

namespace SystemNowPlayingHealth {
extern const QString unreadableMessage;
extern const QString filesMissingMessage;
extern const QString useSafariTabsTitle;

// Drawn from a real get run: launch error, then time-out, then exit code, then the output.
SystemNowPlayingVerdict verdict(const SystemNowPlayingRun &run);
// The notice the music tab shows, or none.
std::optional<QString> notice(bool enabled, const SystemNowPlayingStatus &status,
    const std::optional<SystemNowPlayingVerdict> &lastVerdict, bool hasSystemSource,
    bool safariJSSeesPlaying);
// The meaning of an exit code of the adapter's own test command.
QString testExitText(qint32 code);
} // namespace SystemNowPlayingHealth

} // namespace orvi
