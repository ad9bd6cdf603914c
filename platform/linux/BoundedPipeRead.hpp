#pragma once

// Reads what another program writes into a pipe, to its end, under a size bound: past the bound
// nothing is kept (too large), and a writer that sends nothing for `stallTimeoutMs`, or is not done
// by the deadline, ends it unfinished. Waits on the calling thread, never long after the deadline.

#include "platform/Pasteboard.hpp"

#include <atomic>

namespace orvi {

// When a read must end, shared by the thread that reads and those that hurry it: it only ever moves
// earlier.
class ReadDeadline {
public:
    explicit ReadDeadline(qint64 ms);
    // Ends the read within `ms` at most.
    void shorten(qint64 ms);
    // 0 once passed.
    qint64 remainingMs() const;
    bool hasExpired() const { return remainingMs() == 0; }

private:
    std::atomic<qint64> m_at;
};

PasteboardBytes readPipeBounded(int fd, qint64 maxBytes, int stallTimeoutMs, const ReadDeadline &deadline);
// Writes the bytes into a pipe another program reads, giving up once it takes nothing for
// `stallTimeoutMs` or has closed its end (no SIGPIPE reaches the process). True when all went.
bool writePipeBounded(int fd, const QByteArray &bytes, int stallTimeoutMs);

} // namespace orvi
