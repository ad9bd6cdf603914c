#pragma once

// Predictable "random" bytes for tests: a counter, so two draws always differ; can be made to fail.

#include "platform/SecureRandom.hpp"

#include <optional>

namespace orvi {

class SimSecureRandom final : public SecureRandom {
public:
    std::expected<QByteArray, qint32> bytes(qsizetype count) override
    {
        if (m_failure)
            return std::unexpected(*m_failure);
        QByteArray out(count, Qt::Uninitialized);
        for (char &byte : out)
            byte = char(m_next++);
        return out;
    }
    void setFailure(std::optional<qint32> status) { m_failure = status; }

private:
    unsigned char m_next = 1;
    std::optional<qint32> m_failure;
};

} // namespace orvi
