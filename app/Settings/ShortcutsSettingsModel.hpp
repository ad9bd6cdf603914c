#pragma once

// The links page: the Home links (built-in ones first, locked) and the add form. The form's texts
// live here, with the window, so switching tabs never drops what the user typed.

#include "core/Home/OrviShortcutStore.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class ShortcutsSettingsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ShortcutsSettingsModel belongs to the settings window")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString linkPrompt READ linkPrompt CONSTANT)
public:
    enum Role { TitleRole = Qt::UserRole + 1, AddressRole, SymbolRole, RemovableRole, IdRole };

    // The store must outlive the model; `makeID` gives each new link its id.
    ShortcutsSettingsModel(
        OrviShortcutStore &store, std::function<QString()> makeID, QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString link() const { return m_link; }
    QString errorMessage() const;
    bool hasError() const { return m_error.has_value(); }
    QString linkPrompt() const;

    void setName(const QString &name);
    void setLink(const QString &link);

    // "Adicionar" and Return in the link field: a refusal keeps the typed texts.
    Q_INVOKABLE void add();
    Q_INVOKABLE void remove(int row);
    // The store changed from elsewhere (the Home tab): the rows follow.
    void reload();

    // "user-" and a fresh UUID in upper case.
    static QString newID();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void nameChanged();
    void linkChanged();
    void errorChanged();

private:
    void setError(std::optional<OrviShortcutInputError> error);

    OrviShortcutStore &m_store;
    std::function<QString()> m_makeID;
    QList<OrviShortcut> m_rows;
    QString m_name;
    QString m_link;
    std::optional<OrviShortcutInputError> m_error;
};

} // namespace orvi
