#pragma once

// What the settings window hosts: its tab pages, the sections other areas add to a page (the
// backup card of the general tab) and its sheets. An area plugs its view in with one entry:
//
//     registry.add({SettingsPageRegistry::Page, u"clipboard"_s, SettingsNavigation::Clipboard,
//         QUrl(u"qrc:/qt/qml/Orvi/Clipboard/qml/ClipboardSettingsView.qml"_s),
//         {{u"model"_s, &clipboardModel}},
//         {OrviSettingsOptionID::clipboardHistory, …}});
//
// A page's title and symbol are its tab's. A tab without a visible page stays out of the sidebar,
// and the search offers only the options that a visible entry carries. The component gets the
// entry's inputs as its required properties when it is made; its root item carries the anchors of
// `options`.

#include "app/Settings/SettingsNavigation.hpp"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace orvi {

// One controller a hosted view reads, under the name of the view's required property.
struct SettingsPageInput {
    Q_GADGET
    QML_VALUE_TYPE(settingsPageInput)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QObject *object READ objectValue)
public:
    QString name;
    QPointer<QObject> object;

    QObject *objectValue() const { return object.data(); }

    friend bool operator==(const SettingsPageInput &a, const SettingsPageInput &b)
    {
        return a.name == b.name && a.object == b.object;
    }
};

class SettingsPageRegistry : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SettingsPageRegistry is made by the application")
    // Moves with every change, so that views asking hasPage() or hasSheet() ask again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    enum Kind { Page, Section, Sheet };
    Q_ENUM(Kind)

    struct Entry {
        Kind kind = Page;
        // Unique within its kind: a page's id is its tab's raw value; a sheet's is how the window
        // asks for it ("debug", "permissionGuide").
        QString id;
        // The tab a page shows or a section sits on.
        SettingsNavigation::Tab tab = SettingsNavigation::General;
        QUrl component;
        QList<SettingsPageInput> inputs;
        // The searchable controls the view carries.
        QList<OrviSettingsOptionID> options;
        bool visible = true;
        // A sheet's title bar.
        QString title {};
    };

    enum Role {
        KindRole = Qt::UserRole + 1,
        IdRole,
        TabRole,
        TitleRole,
        SymbolRole,
        ComponentRole,
        InputsRole,
        VisibleRole,
    };

    explicit SettingsPageRegistry(QObject *parent = nullptr);

    // Replaces an entry of the same kind and id.
    void add(const Entry &entry);
    void setVisible(Kind kind, const QString &id, bool visible);

    const QList<Entry> &entries() const { return m_entries; }
    int revision() const { return m_revision; }
    // The visible page of `tab`, if any.
    const Entry *page(SettingsNavigation::Tab tab) const;
    // The visible sheet `id`, if any.
    const Entry *sheet(const QString &id) const;
    // Every option that a visible entry carries.
    QList<OrviSettingsOptionID> hostedOptions() const;

    Q_INVOKABLE bool hasPage(orvi::SettingsNavigation::Tab tab) const { return page(tab) != nullptr; }
    Q_INVOKABLE bool hasSheet(const QString &id) const { return sheet(id) != nullptr; }
    Q_INVOKABLE QUrl pageComponent(orvi::SettingsNavigation::Tab tab) const;
    Q_INVOKABLE QList<orvi::SettingsPageInput> pageInputs(orvi::SettingsNavigation::Tab tab) const;
    Q_INVOKABLE QUrl sheetComponent(const QString &id) const;
    Q_INVOKABLE QList<orvi::SettingsPageInput> sheetInputs(const QString &id) const;
    Q_INVOKABLE QString sheetTitle(const QString &id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    // Any entry was added or changed visibility.
    void changed();

private:
    void announce();

private:
    QList<Entry> m_entries;
    int m_revision = 0;
};

} // namespace orvi
