#pragma once

// The open panel's tabs as its views read them: one row per enabled module in display order, the
// selection to draw, and the music module whose cover tints the panel.

#include "app/Modules/ModuleRegistryModel.hpp"

#include "app/Music/MusicModel.hpp"

#include "app/Shell/ShellUIState.hpp"

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class ShellTabs : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orvi::ModuleRegistryModel *registry READ registry WRITE setRegistry NOTIFY registryChanged)
    Q_PROPERTY(orvi::ShellUIState *ui READ ui WRITE setUi NOTIFY uiChanged)
    // The selected tab while it is enabled, else the first tab; empty and -1 without tabs.
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIDChanged)
    // What the panel loads for the selected tab; announced again whenever the rows are rebuilt.
    Q_PROPERTY(QUrl selectedTabViewUrl READ selectedTabViewUrl NOTIFY selectedTabChanged)
    Q_PROPERTY(QObject *selectedViewModel READ selectedViewModel NOTIFY selectedTabChanged)
    Q_PROPERTY(orvi::MusicModel *musicModel READ musicModel NOTIFY musicChanged)
    Q_PROPERTY(QString musicTabID READ musicTabID NOTIFY musicChanged)
    Q_PROPERTY(bool musicTabSelected READ musicTabSelected NOTIFY musicTabSelectedChanged)
public:
    enum Role {
        TabIdRole = Qt::UserRole + 1,
        TitleRole,
        SymbolRole,
        ShortcutHintRole,
        TabViewUrlRole,
        ViewModelRole,
    };

    using QAbstractListModel::QAbstractListModel;

    ModuleRegistryModel *registry() const { return m_registry.data(); }
    void setRegistry(ModuleRegistryModel *registry);
    ShellUIState *ui() const { return m_ui.data(); }
    void setUi(ShellUIState *ui);

    QString selectedID() const { return m_selectedID; }
    int selectedIndex() const { return m_selectedIndex; }
    QUrl selectedTabViewUrl() const;
    QObject *selectedViewModel() const;
    MusicModel *musicModel() const { return m_musicModel.data(); }
    QString musicTabID() const { return m_musicTabID; }
    bool musicTabSelected() const { return m_musicTabSelected; }

    // What a click on a chip does: the tab becomes the selected one for every screen.
    Q_INVOKABLE void select(const QString &id);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void registryChanged();
    void uiChanged();
    void selectedIDChanged();
    void selectedTabChanged();
    void musicChanged();
    void musicTabSelectedChanged();

private:
    struct Tab {
        QString id;
        QString title;
        QString symbol;
        QString shortcutHint;
        QUrl tabViewUrl;
        QPointer<QObject> viewModel;
    };

    void rebuild();
    // Resolves the selection again; `rebuilt` announces the selected tab even when it is the same.
    void updateSelection(bool rebuilt);

    QPointer<ModuleRegistryModel> m_registry;
    QPointer<ShellUIState> m_ui;
    QList<Tab> m_tabs;
    int m_selectedIndex = -1;
    QString m_selectedID;
    QPointer<MusicModel> m_musicModel;
    QString m_musicTabID;
    bool m_musicTabSelected = false;
};

} // namespace orvi
