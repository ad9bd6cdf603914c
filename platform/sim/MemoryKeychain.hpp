#pragma once

// A keychain held in memory, for tests: items can be planted directly and every call can be made
// to fail with a chosen status.

#include "platform/Keychain.hpp"

#include <QHash>
#include <QPair>
#include <optional>

namespace orvi {

class MemoryKeychain final : public Keychain {
public:
    struct Item {
        QByteArray data;
        QString label;
    };

    std::expected<QByteArray, qint32> read(const QString &service, const QString &account) override;
    qint32 add(const QString &service, const QString &account, const QByteArray &data,
        const QString &label) override;
    qint32 remove(const QString &service, const QString &account) override;

    // From now on every call answers this status (none: behave normally).
    void setFailure(std::optional<qint32> status) { m_failure = status; }
    void plant(const QString &service, const QString &account, const QByteArray &data);
    std::optional<Item> item(const QString &service, const QString &account) const;

private:
    QHash<QPair<QString, QString>, Item> m_items;
    std::optional<qint32> m_failure;
};

} // namespace orvi
