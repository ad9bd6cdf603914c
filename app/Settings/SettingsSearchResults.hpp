/*
 * Holds the matches given to setMatches, in the order given, and serves them as rows with title,
 * location, summary, option and tab roles. It is filled from C++, and QML cannot create it.
 */
#pragma once

// The rows of the settings search: one per match, best first.

#include "app/Settings/SettingsNavigation.hpp"
#include "core/Settings/OrviSettingsSearch.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class SettingsSearchResults : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SettingsSearchResults belongs to the settings window")
public:
    // The roles start above Qt::UserRole, so they never collide with Qt's built-in roles.
    enum Role { TitleRole = Qt::UserRole + 1, LocationRole, SummaryRole, OptionRole, TabRole };

    explicit SettingsSearchResults(QObject *parent = nullptr);

    void setMatches(const QList<OrviSettingsMatch> &matches);
    const QList<OrviSettingsMatch> &matches() const { return m_matches; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<OrviSettingsMatch> m_matches;
};

} // namespace orvi
