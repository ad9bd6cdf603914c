#pragma once

// Small builders for clipboard tests: fixed dates and ids, and entries of each kind.

#include "core/Clipboard/ClipboardCandidate.hpp"
#include "core/Clipboard/ClipboardItem.hpp"

#include <QDateTime>
#include <QUuid>

namespace orvi::fixtures {

// 2025-03-01 12:00:00 UTC plus `seconds`.
inline QDateTime at(qint64 seconds = 0)
{
    return QDateTime::fromSecsSinceEpoch(1'740'830'400 + seconds, Qt::UTC);
}

inline QUuid uuid(int n)
{
    return QUuid(uint(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

inline ClipboardItem textItem(int id, const QString &text, qint64 lastCopied = 0, bool pinned = false)
{
    ClipboardItem item = ClipboardItem::make(uuid(id), ClipboardContent::text(text), at(lastCopied),
        std::nullopt, std::nullopt, pinned, ClipboardOrigin::copy);
    return item;
}

inline ImageDescriptor image(const QString &fingerprint, qint64 bytes = 1000)
{
    return ImageDescriptor {fingerprint, 640, 480, bytes, fingerprint + QStringLiteral(".img"),
        fingerprint + QStringLiteral(".thumb")};
}

inline ClipboardCandidate candidate(const ClipboardContent &content, qint64 seconds = 0,
    std::optional<QString> bundleID = std::nullopt, std::optional<QString> appName = std::nullopt,
    QStringList types = {}, ClipboardOrigin origin = ClipboardOrigin::copy)
{
    return ClipboardCandidate {
        content, at(seconds), std::move(bundleID), std::move(appName), std::move(types), origin};
}

} // namespace orvi::fixtures
