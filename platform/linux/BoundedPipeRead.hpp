#pragma once

// Reads what another program writes into a pipe, to its end, under a size bound: past the bound
// nothing is kept (too large), and a writer that sends nothing for `stallTimeoutMs`, or a read
// that is stopped, ends it with nothing (absent). Waits on the calling thread, never long after a
// stop.

#include "platform/Pasteboard.hpp"

#include <stop_token>

namespace orvi {

PasteboardBytes readPipeBounded(int fd, qint64 maxBytes, int stallTimeoutMs, std::stop_token stop);
// Writes the bytes into a pipe another program reads, giving up once it takes nothing for
// `stallTimeoutMs` or has closed its end (no SIGPIPE reaches the process). True when all went.
bool writePipeBounded(int fd, const QByteArray &bytes, int stallTimeoutMs);

} // namespace orvi
