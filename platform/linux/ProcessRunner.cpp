#include "platform/linux/ProcessRunner.hpp"

#include <QFile>
#include <QPromise>
#include <QThreadPool>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char **environ;

namespace orvi {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Without a pidfd (old kernels) the loop looks at the child this often.
constexpr int kExitCheckSliceMs = 50;

SteadyClock::duration toDuration(double seconds)
{
    if (std::isnan(seconds) || seconds < 0)
        seconds = 0;
    seconds = std::min(seconds, 1.0e6);
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// "NAME=value" entries for the child, or empty when it inherits ours.
QList<QByteArray> childEnvironment(const ProcessRequest &request)
{
    QList<QByteArray> entries;
    if (request.extraEnvironment.isEmpty() && request.removingEnvironment.isEmpty())
        return entries;
    QList<std::pair<QByteArray, QByteArray>> pairs;
    for (char **e = environ; e && *e; ++e) {
        const QByteArray entry(*e);
        const qsizetype eq = entry.indexOf('=');
        if (eq > 0)
            pairs.append({entry.left(eq), entry.mid(eq + 1)});
    }
    auto set = [&](const QByteArray &name, const QByteArray &value) {
        for (auto &p : pairs) {
            if (p.first == name) {
                p.second = value;
                return;
            }
        }
        pairs.append({name, value});
    };
    for (auto it = request.extraEnvironment.cbegin(); it != request.extraEnvironment.cend(); ++it)
        set(it.key().toLocal8Bit(), it.value().toLocal8Bit());
    for (const QString &name : request.removingEnvironment) {
        const QByteArray n = name.toLocal8Bit();
        pairs.removeIf([&](const auto &p) { return p.first == n; });
    }
    for (const auto &p : pairs)
        entries.append(p.first + '=' + p.second);
    return entries;
}

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f)
        : fd(f)
    {
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

bool makePipe(Fd &readEnd, Fd &writeEnd)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    readEnd.fd = fds[0];
    writeEnd.fd = fds[1];
    return true;
}

// The bytes in a file in memory, to be read from its start: no pipe to keep fed, nothing on disk.
int inputFile(const QByteArray &bytes)
{
    Fd file(::memfd_create("orvi-input", MFD_CLOEXEC));
    if (file.fd < 0)
        return -1;
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file.fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        written += n;
    }
    if (::lseek(file.fd, 0, SEEK_SET) != 0)
        return -1;
    return std::exchange(file.fd, -1);
}

// True once the child has ended; it stays a zombie (not reaped), so its process group id cannot
// be handed to another process while we may still signal the group.
bool hasExited(pid_t pid)
{
    siginfo_t info {};
    return ::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Runs wait on their children for up to their time-out, so they get threads of their own: Qt's
// raster paint engine fills on the global pool and waits for it, and a run holding one of its
// threads stalled the paint of an opening panel for as long as the child ran.
QThreadPool &runPool()
{
    static QThreadPool pool;
    return pool;
}

ProcessOutput launchFailure(const QString &why)
{
    ProcessOutput out;
    out.launchError = why;
    return out;
}

} // namespace

ProcessOutput ProcessRunner::runBlocking(const ProcessRequest &request)
{
    const QByteArray path = QFile::encodeName(request.executable);
    QList<QByteArray> args {path};
    for (const QString &a : request.arguments)
        args.append(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    QList<QByteArray> env = childEnvironment(request);
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const bool inherits = request.extraEnvironment.isEmpty() && request.removingEnvironment.isEmpty();
    char **childEnv = inherits ? environ : envp.data();

    Fd input(request.input.isEmpty() ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : inputFile(request.input));
    Fd outRead, outWrite, errRead, errWrite;
    if (input.fd < 0 || !makePipe(outRead, outWrite) || !makePipe(errRead, errWrite))
        return launchFailure(errnoText(errno));

    // Spawned, not forked: a fork copies the page tables of this large process and makes every page
    // it writes meanwhile a copy, which stalled the painting of an opening panel. The child leads a
    // process group of its own, so that a time-out ends whatever it started, and starts with no
    // signal blocked or handled.
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_adddup2(&files, input.fd, STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&files, outWrite.fd, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&files, errWrite.fd, STDERR_FILENO);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawnError = ::posix_spawn(&pid, path.constData(), &files, &attributes, argv.data(), childEnv);
    ::posix_spawn_file_actions_destroy(&files);
    ::posix_spawnattr_destroy(&attributes);
    if (spawnError != 0)
        return launchFailure(errnoText(spawnError));
    outWrite.reset();
    errWrite.reset();

    Fd pidFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    const auto start = SteadyClock::now();
    const auto deadline = start + toDuration(request.timeout);
    const auto grace = toDuration(request.terminationGrace);
    std::optional<SteadyClock::time_point> killAt;
    std::optional<SteadyClock::time_point> giveUpAt;

    QByteArray out, err;
    bool exited = false;
    bool timedOut = false;
    std::array<char, 65536> buffer;

    while (true) {
        if (!exited)
            exited = hasExited(pid);
        if (exited && outRead.fd < 0 && errRead.fd < 0)
            break;

        const auto now = SteadyClock::now();
        if (!killAt && now >= deadline) {
            // Look once more: a child that ended just now did not time out.
            exited = exited || hasExited(pid);
            timedOut = !exited;
            ::kill(-pid, SIGTERM);
            killAt = now + grace;
        } else if (killAt && !giveUpAt && now >= *killAt) {
            ::kill(-pid, SIGKILL);
            giveUpAt = now + grace;
        } else if (giveUpAt && now >= *giveUpAt && exited) {
            // Something outside the group still holds a pipe: stop waiting for it.
            break;
        }

        const auto nextEvent = giveUpAt ? *giveUpAt : killAt ? *killAt : deadline;
        auto waitMs
            = std::chrono::duration_cast<std::chrono::milliseconds>(nextEvent - SteadyClock::now()).count()
            + 1;
        waitMs = std::clamp<long long>(waitMs, 0, 60'000);

        std::array<pollfd, 3> fds {};
        nfds_t count = 0;
        for (int fd : {outRead.fd, errRead.fd})
            if (fd >= 0)
                fds[count++] = {fd, POLLIN, 0};
        if (!exited) {
            if (pidFd.fd >= 0)
                fds[count++] = {pidFd.fd, POLLIN, 0};
            else
                waitMs = std::min<long long>(waitMs, kExitCheckSliceMs);
        }
        const int ready = ::poll(fds.data(), count, static_cast<int>(waitMs));
        if (ready < 0 && errno != EINTR)
            break;
        for (nfds_t i = 0; ready > 0 && i < count; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || fds[i].fd == pidFd.fd)
                continue;
            Fd &source = fds[i].fd == outRead.fd ? outRead : errRead;
            QByteArray &sink = fds[i].fd == outRead.fd ? out : err;
            const ssize_t n = ::read(source.fd, buffer.data(), buffer.size());
            if (n > 0)
                sink.append(buffer.data(), n);
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                source.reset();
        }
    }

    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) { }
    ProcessOutput result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
    result.stdout = QString::fromUtf8(out);
    result.stderr = QString::fromUtf8(err);
    result.timedOut = timedOut;
    return result;
}

QFuture<ProcessOutput> ProcessRunner::run(ProcessRequest request)
{
    auto promise = std::make_shared<QPromise<ProcessOutput>>();
    QFuture<ProcessOutput> future = promise->future();
    promise->start();
    runPool().start([promise, request = std::move(request)] {
        promise->addResult(runBlocking(request));
        promise->finish();
    });
    return future;
}

} // namespace orvi
