#pragma once

// Secure random bytes from the kernel's generator (getrandom), which blocks only until it is first
// seeded at boot.

#include "platform/SecureRandom.hpp"

namespace orvi {

class KernelSecureRandom final : public SecureRandom {
public:
    // Fails with the system's error number.
    std::expected<QByteArray, qint32> bytes(qsizetype count) override;

    // Fills `count` bytes at `data`; the error number, or 0 on success.
    static int fill(char *data, qsizetype count);
};

} // namespace orvi
