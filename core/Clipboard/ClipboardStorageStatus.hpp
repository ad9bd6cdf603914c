#pragma once

// Where the clipboard history lives, as the diagnostics and the settings show it.

#include <QString>

namespace orvi {

struct ClipboardStorageStatus {
    enum class Kind {
        memoryOnly, // no store: the history is lost at switch-off and quit
        recoveredFromUnreadable, // the unreadable file was set aside; a new one is written
        inactive, // the module is off
        encrypted, // the history is written encrypted
        saveFailed, // the last save failed; shown until a later one succeeds
        waitingForKeyring, // the key is asked for: the history is in memory until it comes
    };
    Kind kind = Kind::inactive;
    QString reason;

    static ClipboardStorageStatus inactive() { return {Kind::inactive, {}}; }
    static ClipboardStorageStatus encrypted() { return {Kind::encrypted, {}}; }
    static ClipboardStorageStatus memoryOnly(const QString &reason) { return {Kind::memoryOnly, reason}; }
    static ClipboardStorageStatus recovered(const QString &reason)
    {
        return {Kind::recoveredFromUnreadable, reason};
    }
    static ClipboardStorageStatus saveFailed(const QString &reason) { return {Kind::saveFailed, reason}; }
    static ClipboardStorageStatus waitingForKeyring() { return {Kind::waitingForKeyring, {}}; }

    QString label() const
    {
        using namespace Qt::StringLiterals;
        switch (kind) {
        case Kind::memoryOnly:
            return u"SÓ na memória ("_s + reason + u')';
        case Kind::recoveredFromUnreadable:
            return u"cifrado; arquivo antigo ilegível guardado à parte ("_s + reason + u')';
        case Kind::inactive:
            return u"desligado"_s;
        case Kind::encrypted:
            return u"cifrado (AES-GCM) no disco"_s;
        case Kind::saveFailed:
            return u"falha ao gravar no disco ("_s + reason + u')';
        case Kind::waitingForKeyring:
            return u"na memória, esperando o chaveiro"_s;
        }
        return {};
    }

    friend bool operator==(const ClipboardStorageStatus &, const ClipboardStorageStatus &) = default;
};

} // namespace orvi
