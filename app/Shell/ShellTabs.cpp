/*
 * Builds the panel's tab rows from the registry's tab modules and keeps the drawn selection in
 * step with ShellUIState. setRegistry and setUi each drop their old connections, connect to the
 * new source and recompute at once. A registry revision runs rebuild, which replaces every row,
 * picks the music model and then calls updateSelection(true). A change of the shared selected tab
 * only runs updateSelection(false). select never sets the selection here; it writes to
 * ShellUIState, whose signal brings the new id back through updateSelection.
 */
#include "app/Shell/ShellTabs.hpp"

#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Modules/OrviTabModule.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Music/MusicTabModel.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "core/Layout/TabBarLayout.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

void ShellTabs::setRegistry(ModuleRegistryModel *registry)
{
    if (m_registry == registry)
        return;
    // Cuts every connection from the old registry to this model, so a replaced registry no longer
    // triggers rebuild.
    if (m_registry)
        disconnect(m_registry, nullptr, this, nullptr);
    m_registry = registry;
    if (m_registry)
        connect(m_registry, &ModuleRegistryModel::revisionChanged, this, &ShellTabs::rebuild);
    Q_EMIT registryChanged();
    // Runs even when the registry is cleared, which empties the rows and sets the selection to -1.
    rebuild();
}

void ShellTabs::setUi(ShellUIState *ui)
{
    if (m_ui == ui)
        return;
    if (m_ui)
        disconnect(m_ui, nullptr, this, nullptr);
    m_ui = ui;
    if (m_ui)
        connect(m_ui, &ShellUIState::selectedTabChanged, this, [this] { updateSelection(false); });
    Q_EMIT uiChanged();
    updateSelection(false);
}

void ShellTabs::rebuild()
{
    beginResetModel();
    m_tabs.clear();
    MusicModel *musicModel = nullptr;
    QString musicTabID;
    const QList<OrviModule *> modules = m_registry ? m_registry->registry().tabs() : QList<OrviModule *> {};
    for (int i = 0; i < modules.size(); ++i) {
        const ModuleDescriptor &d = modules[i]->descriptor();
        const auto *module = dynamic_cast<const OrviTabModule *>(modules[i]);
        QObject *viewModel = module ? module->viewModel() : nullptr;
        // The hint follows the row's display position, so reordering modules moves the shortcuts
        // with them.
        const auto label = TabBarLayout::shortcutLabel(i);
        m_tabs.append({d.id.rawValue, d.title, d.systemImage, label ? u"Atalho "_s + *label : QString(),
            module ? module->tabViewUrl() : QUrl(), viewModel});
        auto *music = qobject_cast<MusicModel *>(viewModel);
        // A MusicTabModel's inner music model takes the place of the direct cast.
        if (auto *tab = qobject_cast<MusicTabModel *>(viewModel))
            music = tab->music();
        // Only the first tab that yields a music model is kept; later ones are ignored.
        if (music && !musicModel) {
            musicModel = music;
            musicTabID = d.id.rawValue;
        }
    }
    endResetModel();
    // musicChanged fires only when the model or its tab id differs from the previous rebuild.
    if (musicModel != m_musicModel || musicTabID != m_musicTabID) {
        m_musicModel = musicModel;
        m_musicTabID = musicTabID;
        Q_EMIT musicChanged();
    }
    // Passing true re-announces the selected tab's url and view model even when its id is the
    // same, because the rows holding them were replaced.
    updateSelection(true);
}

void ShellTabs::updateSelection(bool rebuilt)
{
    std::optional<QString> current;
    if (m_ui && m_ui->selectedTab())
        current = m_ui->selectedTab()->rawValue;
    QStringList ids;
    for (const Tab &tab : std::as_const(m_tabs))
        ids.append(tab.id);
    // For example, a stored id "x" with rows ["a", "b"] resolves to "a" at index 0; with no rows
    // it resolves to nothing and the index becomes -1.
    const auto resolved = TabBarLayout::resolveSelection(current, ids);
    const int index = resolved ? int(ids.indexOf(*resolved)) : -1;
    const QString id = resolved.value_or(QString());
    // Both are compared because after a rebuild the same id can sit at a new index.
    const bool changed = index != m_selectedIndex || id != m_selectedID;
    m_selectedIndex = index;
    m_selectedID = id;
    if (changed)
        Q_EMIT selectedIDChanged();
    if (changed || rebuilt)
        Q_EMIT selectedTabChanged();
    // An empty music tab id never counts as selected, even when the selected id is empty too.
    const bool musicSelected = !m_musicTabID.isEmpty() && m_selectedID == m_musicTabID;
    if (musicSelected != m_musicTabSelected) {
        m_musicTabSelected = musicSelected;
        Q_EMIT musicTabSelectedChanged();
    }
}

QUrl ShellTabs::selectedTabViewUrl() const
{
    // Indexing is valid because updateSelection runs after every change of m_tabs.
    return m_selectedIndex >= 0 ? m_tabs[m_selectedIndex].tabViewUrl : QUrl();
}

QObject *ShellTabs::selectedViewModel() const
{
    return m_selectedIndex >= 0 ? m_tabs[m_selectedIndex].viewModel.data() : nullptr;
}

void ShellTabs::select(const QString &id)
{
    if (m_ui)
        m_ui->setSelectedTab(ModuleID(id));
}

int ShellTabs::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tabs.size());
}

QVariant ShellTabs::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and any index with a parent, as the list is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tab &tab = m_tabs[index.row()];
    switch (role) {
    case TabIdRole:
        return tab.id;
    case TitleRole:
        return tab.title;
    case SymbolRole:
        return tab.symbol;
    case ShortcutHintRole:
        return tab.shortcutHint;
    case TabViewUrlRole:
        return tab.tabViewUrl;
    case ViewModelRole:
        // The pointer can be null if the view model has been destroyed since the rebuild.
        return QVariant::fromValue(tab.viewModel.data());
    }
    return {};
}

QHash<int, QByteArray> ShellTabs::roleNames() const
{
    return {{TabIdRole, "tabId"}, {TitleRole, "title"}, {SymbolRole, "symbol"},
        {ShortcutHintRole, "shortcutHint"}, {TabViewUrlRole, "tabViewUrl"}, {ViewModelRole, "viewModel"}};
}

} // namespace orvi
