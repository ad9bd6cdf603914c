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
    if (m_registry)
        disconnect(m_registry, nullptr, this, nullptr);
    m_registry = registry;
    if (m_registry)
        connect(m_registry, &ModuleRegistryModel::revisionChanged, this, &ShellTabs::rebuild);
    Q_EMIT registryChanged();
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
        connect(m_ui, &ShellUIState::selectedTabChanged, this, &ShellTabs::selectedIDChanged);
    Q_EMIT uiChanged();
    Q_EMIT selectedIDChanged();
}

void ShellTabs::rebuild()
{
    m_entries.clear();
    m_ids.clear();
    m_musicModel = nullptr;
    m_musicTabID.clear();
    const QList<OrviModule *> tabs = m_registry ? m_registry->registry().tabs() : QList<OrviModule *> {};
    for (int i = 0; i < tabs.size(); ++i) {
        const ModuleDescriptor &d = tabs[i]->descriptor();
        const auto *tab = dynamic_cast<const OrviTabModule *>(tabs[i]);
        QObject *viewModel = tab ? tab->viewModel() : nullptr;
        const auto label = TabBarLayout::shortcutLabel(i);
        m_entries.append(QVariantMap {
            {u"id"_s, d.id.rawValue},
            {u"title"_s, d.title},
            {u"symbol"_s, d.systemImage},
            {u"shortcutHint"_s, label ? u"Atalho "_s + *label : QString()},
            {u"tabViewUrl"_s, tab ? tab->tabViewUrl() : QUrl()},
            {u"viewModel"_s, QVariant::fromValue(viewModel)},
        });
        m_ids.append(d.id.rawValue);
        auto *music = qobject_cast<MusicModel *>(viewModel);
        if (auto *tab = qobject_cast<MusicTabModel *>(viewModel))
            music = tab->music();
        if (music && !m_musicModel) {
            m_musicModel = music;
            m_musicTabID = d.id.rawValue;
        }
    }
    Q_EMIT entriesChanged();
    Q_EMIT selectedIDChanged();
}

QString ShellTabs::selectedID() const
{
    std::optional<QString> current;
    if (m_ui && m_ui->selectedTab())
        current = m_ui->selectedTab()->rawValue;
    return TabBarLayout::resolveSelection(current, m_ids).value_or(QString());
}

void ShellTabs::select(const QString &id)
{
    if (m_ui)
        m_ui->setSelectedTab(ModuleID(id));
}

} // namespace orvi
