#pragma once

// The rows of the clipboard tab: the visible history entries, each with its preview, its detail
// line, its kind, its thumbnail, whether its files are gone and whether it flashes as copied.

#include "core/Clipboard/ClipboardFilesState.hpp"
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
        // Which of an entry's files exist, as the controller answers it now.
        std::function<ClipboardFilesState(const QStringList &paths)> filesState;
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
    // Asks again which entries' files are gone; rows whose answer changed are redrawn.
    void refreshFiles();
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
    // The answer each entry's row last showed, for refreshFiles() to compare with.
    mutable QHash<QUuid, bool> m_missing;
    mutable QHash<QUuid, QImage> m_thumbnails;
};

} // namespace orvi
