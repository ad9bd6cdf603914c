#pragma once

// Reads what another program writes into a pipe, to its end, under a size bound: past the bound
// nothing is kept (too large), and a writer that sends nothing for `stallTimeoutMs`, or a read
// that is stopped, ends it with nothing (absent). Waits on the calling thread, never long after a
// stop.

#include "platform/Pasteboard.hpp"

#include <stop_token>

namespace orvi {

PasteboardBytes readPipeBounded(int fd, qint64 maxBytes, int stallTimeoutMs, std::stop_token stop);

} // namespace orvi
