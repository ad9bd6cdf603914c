/*
 * Moves bytes through pipes shared with other programs without letting them hang the caller.
 * Reading polls in short slices, so a ReadDeadline that another thread shortens takes effect
 * within stopCheckMs, and a stall timer restarts after every chunk that arrives. Writing does the
 * same on a non-blocking descriptor, with SIGPIPE held back on the calling thread.
 */
#include "platform/linux/BoundedPipeRead.hpp"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace orvi {

namespace {
// How often a wait looks at the deadline again, in milliseconds.
constexpr int stopCheckMs = 50;
constexpr qint64 chunkBytes = 64 * 1024;
} // namespace

namespace {
qint64 steadyNowMs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}
} // namespace

ReadDeadline::ReadDeadline(qint64 ms)
    : m_at(steadyNowMs() + ms)
{
}

void ReadDeadline::shorten(qint64 ms)
{
    const qint64 at = steadyNowMs() + ms;
    qint64 now = m_at.load();
    // Compare-and-swap keeps the earliest time: a failed exchange reloads `now`, and the loop ends
    // once the stored time is already no later than `at`.
    while (at < now && !m_at.compare_exchange_weak(now, at)) { }
}

qint64 ReadDeadline::remainingMs() const
{
    return std::max<qint64>(0, m_at.load() - steadyNowMs());
}

PasteboardBytes readPipeBounded(int fd, qint64 maxBytes, int stallTimeoutMs, const ReadDeadline &deadline)
{
    QByteArray bytes;
    QDeadlineTimer stall(stallTimeoutMs);
    for (;;) {
        const qint64 left = std::min(stall.remainingTime(), deadline.remainingMs());
        if (left == 0)
            return {PasteboardBytes::Kind::unfinished, {}};
        // The deadline may move earlier meanwhile: it is looked at again every little while.
        pollfd ready {fd, POLLIN, 0};
        // A timeout or EINTR leads back to the top, where the deadline and the stall timer are
        // checked again.
        const int waited = ::poll(&ready, 1, int(std::min<qint64>(left, stopCheckMs)));
        if (waited < 0 && errno != EINTR)
            return {};
        if (waited <= 0)
            continue;
        // One byte past the bound is enough to know the bytes are too many.
        const qint64 room = std::min(chunkBytes, maxBytes + 1 - bytes.size());
        const qsizetype before = bytes.size();
        bytes.resize(before + room);
        const ssize_t got = ::read(fd, bytes.data() + before, size_t(room));
        if (got < 0) {
            bytes.resize(before);
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return {};
        }
        bytes.resize(before + got);
        if (got == 0)
            return {PasteboardBytes::Kind::bytes, bytes};
        if (bytes.size() > maxBytes)
            return {PasteboardBytes::Kind::tooLarge, {}};
        stall.setRemainingTime(stallTimeoutMs);
    }
}

bool writePipeBounded(int fd, const QByteArray &bytes, int stallTimeoutMs)
{
    // A reader gone makes write() raise SIGPIPE on this thread: held back, then taken.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &mask);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    qsizetype written = 0;
    QDeadlineTimer stall(stallTimeoutMs);
    bool failed = false;
    while (written < bytes.size() && !failed) {
        pollfd ready {fd, POLLOUT, 0};
        const int waited = ::poll(&ready, 1, int(stall.remainingTime()));
        if (waited < 0 && errno != EINTR) {
            failed = true;
        } else if (waited == 0) {
            failed = stall.hasExpired();
        } else if (waited > 0) {
            const qsizetype size = std::min<qsizetype>(chunkBytes, bytes.size() - written);
            const ssize_t put = ::write(fd, bytes.constData() + written, size_t(size));
            if (put < 0) {
                failed = errno != EINTR && errno != EAGAIN;
            } else {
                written += put;
                stall.setRemainingTime(stallTimeoutMs);
            }
        }
    }
    const timespec now {};
    sigset_t pending;
    // A SIGPIPE raised by a write to a closed reader is still pending here. It is taken with a
    // zero wait, so restoring the old mask does not deliver it.
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1)
        sigtimedwait(&pipeSignal, nullptr, &now);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    return !failed;
}

} // namespace orvi
