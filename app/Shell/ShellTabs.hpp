#pragma once

// The open panel's tabs as its views read them: one entry per enabled module in display order, the
// selection to draw, and the music module whose cover tints the panel.

#include "app/Modules/ModuleRegistryModel.hpp"

#include "app/Music/MusicModel.hpp"

#include "app/Shell/ShellUIState.hpp"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class ShellTabs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orvi::ModuleRegistryModel *registry READ registry WRITE setRegistry NOTIFY registryChanged)
    Q_PROPERTY(orvi::ShellUIState *ui READ ui WRITE setUi NOTIFY uiChanged)
    // Maps with "id", "title", "symbol", "shortcutHint", "tabViewUrl" and "viewModel".
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // The selected tab while it is enabled, else the first tab; empty without tabs.
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(orvi::MusicModel *musicModel READ musicModel NOTIFY entriesChanged)
    Q_PROPERTY(QString musicTabID READ musicTabID NOTIFY entriesChanged)
public:
    using QObject::QObject;

    ModuleRegistryModel *registry() const { return m_registry.data(); }
    void setRegistry(ModuleRegistryModel *registry);
    ShellUIState *ui() const { return m_ui.data(); }
    void setUi(ShellUIState *ui);

    QVariantList entries() const { return m_entries; }
    QString selectedID() const;
    MusicModel *musicModel() const { return m_musicModel.data(); }
    QString musicTabID() const { return m_musicTabID; }

    // What a click on a chip does: the tab becomes the selected one for every screen.
    Q_INVOKABLE void select(const QString &id);

Q_SIGNALS:
    void registryChanged();
    void uiChanged();
    void entriesChanged();
    void selectedIDChanged();

private:
    void rebuild();

    QPointer<ModuleRegistryModel> m_registry;
    QPointer<ShellUIState> m_ui;
    QVariantList m_entries;
    QStringList m_ids;
    QPointer<MusicModel> m_musicModel;
    QString m_musicTabID;
};

} // namespace orvi
