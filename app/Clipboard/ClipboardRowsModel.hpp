#pragma once

// The rows of the clipboard tab: the visible history entries, each with its preview, its detail
// line, its kind, its thumbnail, whether its files are gone and whether it flashes as copied.

#include "core/Clipboard/ClipboardItem.hpp"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class ClipboardRowsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the clipboard controller")
public:
    enum class Kind { Text, Link, Image, Files, Video };
    Q_ENUM(Kind)
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        PreviewRole,
        MetaRole,
        KindRole,
        SymbolRole,
        ThumbnailRole,
        HasThumbnailRole,
        PinnedRole,
        MissingRole,
        CopiedRole,
    };
    Q_ENUM(Role)

    // What the rows read besides the entries.
    struct Sources {
        std::function<QDateTime()> now;
        std::function<bool(const QString &path)> fileExists;
        // The decoded thumbnail of an image or video entry; a null image when there is none.
        std::function<QImage(const ClipboardItem &)> thumbnail;
        std::function<bool(const QUuid &)> isCopied;
    };

    explicit ClipboardRowsModel(Sources sources, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setItems(const QList<ClipboardItem> &items);
    // The copy flash moved: only the copied role changes.
    void refreshCopied();
    const QList<ClipboardItem> &items() const { return m_items; }

    static Kind kind(const ClipboardItem &item);
    static QString symbolName(Kind kind);
    // Source, image size, missing files or video details, age and copy count, joined with " · ".
    static QString metaText(const ClipboardItem &item, bool missing, const QDateTime &now);

private:
    bool missing(int row) const;

    Sources m_s;
    QList<ClipboardItem> m_items;
    QList<bool> m_copied;
    // Worked out when a row is first drawn, dropped with the rows.
    mutable QHash<QUuid, bool> m_missing;
    mutable QHash<QUuid, QImage> m_thumbnails;
};

} // namespace orvi
