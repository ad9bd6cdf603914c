#pragma once

// Secure random bytes from OpenSSL's generator.

#include "platform/SecureRandom.hpp"

namespace orvi {

class OpenSslSecureRandom final : public SecureRandom {
public:
    std::expected<QByteArray, qint32> bytes(qsizetype count) override;
};

} // namespace orvi
