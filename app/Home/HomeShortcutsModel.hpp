#pragma once

// The Home link row as the view observes it: the built-in links first, then the user's, each
// with its picture (when the program carries one) or its symbol, and whether it can be opened.

#include "core/Home/OrviShortcutStore.hpp"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

// The tiles' pictures, looked up by asset name among the program's resources (at the top, else in
// "Tolpa/") and kept once loaded; a missing or unreadable picture is looked for again next time.
class HomeShortcutPictures {
public:
    explicit HomeShortcutPictures(QString root);
    static HomeShortcutPictures &shared();

    std::optional<QImage> image(const QString &assetName);
    int reads() const { return m_reads; }

private:
    QString m_root;
    QHash<QString, QImage> m_cache;
    int m_reads = 0;
};

class HomeShortcutsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("HomeShortcutsModel belongs to the Home tab")
public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SymbolRole, PictureRole, HasPictureRole, CanOpenRole };

    // The store and the pictures must outlive the model; `openUrl` is the browser's request.
    HomeShortcutsModel(OrviShortcutStore &store, HomeShortcutPictures &pictures,
        std::function<void(const QUrl &)> openUrl, QObject *parent = nullptr);

    // The store's list changed: the row follows.
    void reload();
    // A tile's click: asks the browser to open the link, when it is a valid http(s) address.
    Q_INVOKABLE void open(int row);

    const QList<OrviShortcut> &shortcuts() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    OrviShortcutStore &m_store;
    HomeShortcutPictures &m_pictures;
    std::function<void(const QUrl &)> m_openUrl;
    QList<OrviShortcut> m_rows;
    QList<QImage> m_pictureRows;
};

} // namespace orvi
