#pragma once

// Cryptographically secure random bytes.

#include <QByteArray>
#include <expected>

namespace orvi {

class SecureRandom {
public:
    virtual ~SecureRandom() = default;
    // `count` random bytes, or the generator's non-zero status.
    virtual std::expected<QByteArray, qint32> bytes(qsizetype count) = 0;
};

} // namespace orvi
