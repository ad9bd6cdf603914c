/*
 * Exposes the settings that an import would change as a QML list model with a count property. Rows
 * change only through setChanges, and each BackupChange field has its own role.
 */
#pragma once

// The lines of an import preview: one row per setting that would change.

#include "core/Backup/SettingsBackupDiff.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class BackupChangesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the backup controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // Roles start after Qt::UserRole so they never clash with Qt's built-in roles.
    enum Role { IdRole = Qt::UserRole + 1, SectionRole, LabelRole, FromRole, ToRole, LineRole };

    explicit BackupChangesModel(QObject *parent = nullptr);

    void setChanges(const QList<BackupChange> &changes);
    const QList<BackupChange> &changes() const { return m_changes; }
    // count and rowCount report the same size.
    int count() const { return int(m_changes.size()); }
    // "Seção · Rótulo: de → para"
    static QString line(const BackupChange &change);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<BackupChange> m_changes;
    // The formatted line for each entry in m_changes, at the same index.
    QStringList m_lines;
};

} // namespace orvi
