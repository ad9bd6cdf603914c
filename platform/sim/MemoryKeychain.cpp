/*
 * An in-memory keychain whose items live in a hash keyed by the (service, account) pair. read, add
 * and remove return the status set by setFailure before touching that hash. plant and item ignore
 * that status, so a test can arrange and inspect items even while calls are made to fail.
 */
#include "platform/sim/MemoryKeychain.hpp"

namespace orvi {

std::expected<QByteArray, qint32> MemoryKeychain::read(const QString &service, const QString &account)
{
    if (m_failure)
        return std::unexpected(*m_failure);
    const auto found = m_items.constFind({service, account});
    if (found == m_items.cend())
        return std::unexpected(KeychainStatus::itemNotFound);
    return found->data;
}

qint32 MemoryKeychain::add(
    const QString &service, const QString &account, const QByteArray &data, const QString &label)
{
    if (m_failure)
        return *m_failure;
    // add never overwrites an existing pair; only plant replaces one.
    if (m_items.contains({service, account}))
        return KeychainStatus::duplicateItem;
    m_items.insert({service, account}, {data, label});
    return KeychainStatus::success;
}

qint32 MemoryKeychain::remove(const QString &service, const QString &account)
{
    if (m_failure)
        return *m_failure;
    return m_items.remove({service, account}) ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

void MemoryKeychain::plant(const QString &service, const QString &account, const QByteArray &data)
{
    m_items.insert({service, account}, {data, {}});
}

std::optional<MemoryKeychain::Item> MemoryKeychain::item(const QString &service, const QString &account) const
{
    const auto found = m_items.constFind({service, account});
    if (found == m_items.cend())
        return std::nullopt;
    return *found;
}

} // namespace orvi
