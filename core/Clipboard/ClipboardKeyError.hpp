#pragma once

// Why the clipboard history key could not be had, with the line the clipboard shows and logs.

#include <QString>

namespace orvi {

struct ClipboardKeyError {
    enum class Kind { keychain, randomFailed, badKeyData };
    Kind kind = Kind::keychain;
    qint32 status = 0; // keychain and randomFailed

    static ClipboardKeyError keychain(qint32 status) { return {Kind::keychain, status}; }
    static ClipboardKeyError randomFailed(qint32 status) { return {Kind::randomFailed, status}; }
    static ClipboardKeyError badKeyData() { return {Kind::badKeyData, 0}; }

    QString summary() const;

    friend bool operator==(const ClipboardKeyError &, const ClipboardKeyError &) = default;
};

} // namespace orvi
