/*
 * Reads kernel randomness through getrandom in a loop that either fills the whole buffer or stops
 * with an errno. bytes sizes a QByteArray for it and turns that errno into an unexpected value.
 */
#include "platform/linux/KernelSecureRandom.hpp"

#include <algorithm>
#include <cerrno>
#include <sys/random.h>

namespace orvi {

int KernelSecureRandom::fill(char *data, qsizetype count)
{
    // One call gives at most 32 MiB, and a signal may cut a large one short.
    constexpr qsizetype largestCall = (qsizetype(1) << 25) - 1;
    for (qsizetype done = 0; done < count;) {
        const ssize_t got = getrandom(data + done, size_t(std::min(count - done, largestCall)), 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A short count is not an error; the loop asks again for the rest.
        done += got;
    }
    return 0;
}

std::expected<QByteArray, qint32> KernelSecureRandom::bytes(qsizetype count)
{
    if (count < 0)
        return std::unexpected(qint32(EINVAL));
    QByteArray out(count, Qt::Uninitialized);
    if (const int error = fill(out.data(), count))
        return std::unexpected(qint32(error));
    return out;
}

} // namespace orvi
