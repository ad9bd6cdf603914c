/*
 * Fills the requested count from OpenSSL's RAND_bytes; on failure an error code comes back, never
 * bytes.
 */
#include "platform/linux/OpenSslSecureRandom.hpp"

#include <climits>
#include <openssl/rand.h>

namespace orvi {

std::expected<QByteArray, qint32> OpenSslSecureRandom::bytes(qsizetype count)
{
    // RAND_bytes takes an int length, so larger counts are refused.
    if (count < 0 || count > INT_MAX)
        return std::unexpected(qint32(-1));
    QByteArray out(count, Qt::Uninitialized);
    const int status = RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), int(count));
    if (status != 1)
        return std::unexpected(qint32(status == 0 ? -1 : status));
    return out;
}

} // namespace orvi
