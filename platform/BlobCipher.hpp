#pragma once

// Authenticated encryption of whole byte buffers for the encrypted clipboard files. A sealed
// buffer carries everything needed to open it again with the same key.

#include <QByteArray>
#include <QString>
#include <expected>

namespace orvi {

class BlobCipher {
public:
    virtual ~BlobCipher() = default;
    // The error is the cipher's own short description, never any of the data.
    virtual std::expected<QByteArray, QString> seal(const QByteArray &plaintext) const = 0;
    virtual std::expected<QByteArray, QString> open(const QByteArray &sealed) const = 0;
};

} // namespace orvi
