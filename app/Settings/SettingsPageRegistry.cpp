/*
 * List model of settings pages, sections and sheets, kept sorted by kind and then by tab. add and
 * setVisible keep the rows current, each emitting the row-level model signals and also the coarse
 * changed signal through announce. The lookups return only visible entries. A section counts
 * toward hostedOptions only while a visible page exists for its tab.
 */
#include "app/Settings/SettingsPageRegistry.hpp"

#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

SettingsPageRegistry::SettingsPageRegistry(QObject *parent)
    : QAbstractListModel(parent)
{
}

// An entry whose kind and id match an existing row replaces that row in place, and no new row is
// added.
void SettingsPageRegistry::add(const Entry &entry)
{
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].kind == entry.kind && m_entries[row].id == entry.id) {
            m_entries[row] = entry;
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
            announce();
            return;
        }
    }
    // Kept by kind, then in tab order: the sidebar lists the pages as the tabs go.
    qsizetype at = 0;
    // The <= puts a new entry after every entry with the same kind and tab. Example: with kinds
    // equal and tabs [General, Music], adding Modules stops at index 1, so the order becomes
    // General, Modules, Music.
    while (at < m_entries.size()
        && std::pair(m_entries[at].kind, m_entries[at].tab) <= std::pair(entry.kind, entry.tab))
        ++at;
    beginInsertRows({}, int(at), int(at));
    m_entries.insert(at, entry);
    endInsertRows();
    announce();
}

// Only rows whose flag actually changes emit dataChanged, limited to VisibleRole, and bump the
// revision.
void SettingsPageRegistry::setVisible(Kind kind, const QString &id, bool visible)
{
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        Entry &entry = m_entries[row];
        if (entry.kind != kind || entry.id != id || entry.visible == visible)
            continue;
        entry.visible = visible;
        Q_EMIT dataChanged(index(int(row)), index(int(row)), {VisibleRole});
        announce();
    }
}

// Each change bumps the revision counter before changed fires, so listeners can tell successive
// changes apart.
void SettingsPageRegistry::announce()
{
    ++m_revision;
    Q_EMIT changed();
}

// Returns the first visible page for the tab, or null; the pointer is valid only until m_entries
// changes.
const SettingsPageRegistry::Entry *SettingsPageRegistry::page(SettingsNavigation::Tab tab) const
{
    for (const Entry &entry : m_entries)
        if (entry.kind == Page && entry.visible && entry.tab == tab)
            return &entry;
    return nullptr;
}

const SettingsPageRegistry::Entry *SettingsPageRegistry::sheet(const QString &id) const
{
    for (const Entry &entry : m_entries)
        if (entry.kind == Sheet && entry.visible && entry.id == id)
            return &entry;
    return nullptr;
}

// Options are collected in entry order with duplicates dropped. Hidden entries, and sections whose
// tab has no visible page, contribute nothing.
QList<OrviSettingsOptionID> SettingsPageRegistry::hostedOptions() const
{
    QList<OrviSettingsOptionID> options;
    for (const Entry &entry : m_entries) {
        // A section shows only on a page that is there.
        if (!entry.visible || (entry.kind == Section && !page(entry.tab)))
            continue;
        for (const OrviSettingsOptionID option : entry.options)
            if (!options.contains(option))
                options.append(option);
    }
    return options;
}

QUrl SettingsPageRegistry::pageComponent(SettingsNavigation::Tab tab) const
{
    const Entry *entry = page(tab);
    return entry ? entry->component : QUrl();
}

QList<SettingsPageInput> SettingsPageRegistry::pageInputs(SettingsNavigation::Tab tab) const
{
    const Entry *entry = page(tab);
    return entry ? entry->inputs : QList<SettingsPageInput>();
}

QUrl SettingsPageRegistry::sheetComponent(const QString &id) const
{
    const Entry *entry = sheet(id);
    return entry ? entry->component : QUrl();
}

QList<SettingsPageInput> SettingsPageRegistry::sheetInputs(const QString &id) const
{
    const Entry *entry = sheet(id);
    return entry ? entry->inputs : QList<SettingsPageInput>();
}

QString SettingsPageRegistry::sheetTitle(const QString &id) const
{
    const Entry *entry = sheet(id);
    return entry ? entry->title : QString();
}

int SettingsPageRegistry::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SettingsPageRegistry::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries[index.row()];
    const OrviSettingsTab tab = SettingsNavigation::coreTab(entry.tab);
    switch (role) {
    case KindRole:
        return QVariant::fromValue(entry.kind);
    case IdRole:
        return entry.id;
    case TabRole:
        return QVariant::fromValue(entry.tab);
    case TitleRole:
        // Pages take their title and symbol from their tab; other kinds use their own title and
        // have no symbol.
        return entry.kind == Page ? OrviSettingsTabs::title(tab) : entry.title;
    case SymbolRole:
        return entry.kind == Page ? OrviSettingsTabs::symbol(tab) : QString();
    case ComponentRole:
        return entry.component;
    case InputsRole:
        return QVariant::fromValue(entry.inputs);
    case VisibleRole:
        return entry.visible;
    }
    return {};
}

QHash<int, QByteArray> SettingsPageRegistry::roleNames() const
{
    return {{KindRole, "kind"}, {IdRole, "entryId"}, {TabRole, "tab"}, {TitleRole, "title"},
        {SymbolRole, "symbol"}, {ComponentRole, "component"}, {InputsRole, "inputs"},
        {VisibleRole, "entryVisible"}};
}

} // namespace orvi
