#pragma once

// The one-second highlight of the item just copied. Every flash gets a new token, and the delayed
// step that ends a flash only ends the one whose token it carries, never a newer one.

#include <QDateTime>
#include <optional>

namespace orvi {

template <typename ItemID> struct CopyFlash {
    static constexpr qint64 durationMs = 1000;

    std::optional<ItemID> itemID;
    std::optional<QDateTime> startedAt;
    qint64 token = 0;

    // Starts a flash of the item and returns its token.
    qint64 begin(const ItemID &item, const QDateTime &now)
    {
        ++token;
        itemID = item;
        startedAt = now;
        return token;
    }

    // Ends the flash carrying this token; false when a newer begin or a clear came first, or when
    // nothing flashes.
    bool expire(qint64 expiringToken)
    {
        if (expiringToken != token || !itemID)
            return false;
        itemID.reset();
        startedAt.reset();
        return true;
    }

    // Ends any flash at once and invalidates pending expiries.
    void clear()
    {
        ++token;
        itemID.reset();
        startedAt.reset();
    }

    // From the start up to, not including, one second later; never before the start.
    bool isActive(const ItemID &item, const QDateTime &now) const
    {
        if (!itemID || !(*itemID == item) || !startedAt)
            return false;
        const qint64 elapsed = startedAt->msecsTo(now);
        return elapsed >= 0 && elapsed < durationMs;
    }

    friend bool operator==(const CopyFlash &, const CopyFlash &) = default;
};

} // namespace orvi
