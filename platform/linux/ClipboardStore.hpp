#pragma once

// The clipboard history's folder: the encrypted history file, the set-aside unreadable one, and
// the encrypted blob files (images, thumbnails). Every file is a vault sealed with the cipher the
// store was given. Private: folders 0700, files 0600, every write atomic.

#include "core/Clipboard/BlobVault.hpp"
#include "core/Clipboard/ClipboardKeyError.hpp"
#include "core/Clipboard/ClipboardSnapshot.hpp"
#include "platform/BlobCipher.hpp"
#include "platform/ClipboardStorage.hpp"
#include "platform/Keychain.hpp"
#include "platform/Paths.hpp"
#include "platform/SecureRandom.hpp"

#include <QSet>
#include <QString>
#include <QStringList>
#include <expected>
#include <memory>
#include <optional>

namespace orvi {

class ClipboardStore final : public ClipboardStorage {
public:
    static inline const QString historyFileName = QStringLiteral("history.enc");
    static inline const QString unreadableFileName = QStringLiteral("history.unreadable.enc");
    static inline const QString blobsFolderName = QStringLiteral("blobs");

    // Touches nothing on disk.
    ClipboardStore(const QString &directory, std::shared_ptr<const BlobCipher> cipher);

    // Application support / Clipboard.
    static QString defaultDirectory(const Paths &paths);
    // The store with the history key from the keyring (made on first use) in an AES-GCM cipher.
    static std::expected<ClipboardStore, ClipboardKeyError> openWithKey(
        const QString &directory, Keychain &keychain, SecureRandom &random);

    const QString &directory() const { return m_directory; }
    QString blobsDirectory() const;

    std::expected<void, QString> saveHistory(const ClipboardSnapshot &snapshot) override;
    ClipboardStoreLoad loadHistory() const override;
    void quarantineUnreadableHistory() override;
    bool hasSetAsideHistory() const override;
    int removeTemporaryFiles() override;
    // Removes the folder with everything in it; failures are ignored.
    void wipeEverything();
    // The same for a folder no store was opened on; false when something stayed.
    static bool wipeFolder(const QString &directory);

    // Every entry of the blobs folder, hidden ones included; empty when it cannot be listed.
    QStringList listBlobNames() const;
    int sweepOrphans(const QSet<QString> &referenced) override;
    bool hasBlob(const QString &name) const override;
    std::expected<void, QString> writeBlob(const QByteArray &bytes, const QString &name) override;
    std::optional<QByteArray> readBlob(const QString &name) const override;

    // The text of a vault error as the load reasons show it.
    static QString describe(const BlobVaultError &error);

private:
    std::expected<void, QString> ensureDirectories() const;
    QString historyPath() const;
    QString blobPath(const QString &name) const;
    BlobVault::CipherStep sealStep() const;
    BlobVault::CipherStep openStep() const;

    QString m_directory;
    std::shared_ptr<const BlobCipher> m_cipher;
};

} // namespace orvi
