#pragma once

// The tray's four thumbnails in order: each layout's title, where its miniature draws it, and
// whether it is the one under the pointer.

#include "core/Split/OrviSplitLayout.hpp"

#include <QAbstractListModel>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvi {

class SplitLayoutsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SplitLayoutsModel is owned by the tray model")
public:
    enum Role { TitleRole = Qt::UserRole + 1, DrawRectRole, HighlightedRole };

    explicit SplitLayoutsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setHighlighted(std::optional<OrviSplitLayout> layout);
    std::optional<OrviSplitLayout> highlighted() const { return m_highlighted; }

private:
    QList<OrviSplitLayout> m_layouts;
    QList<QRectF> m_drawRects;
    std::optional<OrviSplitLayout> m_highlighted;
};

} // namespace orvi
