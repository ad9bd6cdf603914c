/*
 * Backs the links settings page with a flat list model built from the store's user links, plus the
 * name and link form and its error state. add builds a link from the form texts and the injected
 * id maker, writes it into the store and clears the form. add and remove write only to the store
 * and never touch m_rows, so the rows shown change only when reload rebuilds them in one model
 * reset.
 */
#include "app/Settings/ShortcutsSettingsModel.hpp"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace orvi {

ShortcutsSettingsModel::ShortcutsSettingsModel(
    OrviShortcutStore &store, std::function<QString()> makeID, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_makeID(std::move(makeID))
    , m_rows(OrviUserShortcuts::all(store.user()))
{
}

QString ShortcutsSettingsModel::newID()
{
    // WithoutBraces drops the surrounding braces, so the id is the prefix followed by the
    // 36-character hyphenated form, upper-cased.
    return OrviUserShortcuts::idPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString ShortcutsSettingsModel::errorMessage() const
{
    // Gives empty text when there is no error, so QML can bind errorMessage without checking
    // hasError first.
    return m_error ? OrviShortcutInputErrors::message(*m_error) : QString();
}

QString ShortcutsSettingsModel::linkPrompt() const
{
    return u"Link (ex.: exemplo.com.br)"_s;
}

void ShortcutsSettingsModel::setName(const QString &name)
{
    // An unchanged value emits nothing, which stops a binding that writes back the same text from
    // notifying again.
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void ShortcutsSettingsModel::setLink(const QString &link)
{
    if (link == m_link)
        return;
    m_link = link;
    Q_EMIT linkChanged();
}

void ShortcutsSettingsModel::setError(std::optional<OrviShortcutInputError> error)
{
    // std::optional compares equal when both are empty or both hold equal errors, so clearing an
    // absent error emits nothing.
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void ShortcutsSettingsModel::add()
{
    // m_makeID() is evaluated as an argument before make decides, so a refused link still draws an
    // id from the maker.
    const auto made = OrviUserShortcuts::make(m_name, m_link, m_makeID());
    if (!made) {
        setError(made.error());
        return;
    }
    // Starts from the store's current list rather than m_rows, which may lag the store until
    // reload.
    QList<OrviShortcut> user = m_store.user();
    user.append(*made);
    m_store.setUser(user);
    // The texts are cleared only on this success path; the early return above leaves them as
    // typed.
    setName({});
    setLink({});
    setError(std::nullopt);
}

void ShortcutsSettingsModel::remove(int row)
{
    // The row indexes m_rows, so it is bounds-checked and locked rows are ignored; removal then
    // goes by id against the store's current list, not by position.
    if (row < 0 || row >= m_rows.size() || !OrviUserShortcuts::isRemovable(m_rows[row]))
        return;
    m_store.setUser(OrviUserShortcuts::removing(m_rows[row].id, m_store.user()));
}

void ShortcutsSettingsModel::reload()
{
    // The reset makes views drop every cached row and index, since the new list may differ in
    // length and order all at once.
    beginResetModel();
    m_rows = OrviUserShortcuts::all(m_store.user());
    endResetModel();
}

int ShortcutsSettingsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ShortcutsSettingsModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range and child indexes before m_rows is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OrviShortcut &row = m_rows[index.row()];
    switch (role) {
    case TitleRole:
        return row.title;
    case AddressRole:
        // A shortcut without a url shows the placeholder text instead of an empty address.
        return row.url ? row.url->toString() : u"sem link"_s;
    case SymbolRole:
        return row.iconSystemName;
    case RemovableRole:
        return OrviUserShortcuts::isRemovable(row);
    case IdRole:
        return row.id;
    }
    return {};
}

QHash<int, QByteArray> ShortcutsSettingsModel::roleNames() const
{
    // These are the names QML delegates bind to; the id is exposed as shortcutId.
    return {{TitleRole, "title"}, {AddressRole, "address"}, {SymbolRole, "symbol"},
        {RemovableRole, "removable"}, {IdRole, "shortcutId"}};
}

} // namespace orvi
