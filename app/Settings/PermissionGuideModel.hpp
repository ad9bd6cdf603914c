#pragma once

// The permissions guide as its page shows it: one row per grant of this release with the button
// that opens its pane, the notes, the numbered troubleshooting steps and, in the full variant
// shown on the debug page, the buttons that copy a reset command. It shows no grant's state and
// asks the system for nothing; on X11 no grant is needed, and the page says so.

#include "app/Support/TextLinesModel.hpp"
#include "core/Permissions/PermissionGuideCatalog.hpp"

#include <QAbstractListModel>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class Permissions;

// The grants of this release, each with its texts as the card shows them.
class PermissionGuideEntriesModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the permissions guide")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SymbolRole,
        UsedForRole,
        WhenAskedRole,
        WithoutItRole,
        OpenTitleRole,
        HintRole,
    };

    explicit PermissionGuideEntriesModel(QList<PermissionGuideEntry> entries, QObject *parent = nullptr);

    const QList<PermissionGuideEntry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PermissionGuideEntry> m_entries;
};

// The reset commands offered for copying, each with its button's title.
class PermissionResetCommandsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the permissions guide")
public:
    enum Role { TitleRole = Qt::UserRole + 1, CommandRole };

    struct Row {
        QString title;
        QString command;
    };

    explicit PermissionResetCommandsModel(QList<Row> rows, QObject *parent = nullptr);

    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

struct PermissionGuideServices {
    Permissions &permissions;
    std::function<void(const QUrl &)> openUrl;
    // Writes plain text to the clipboard and answers the change count after it.
    std::function<qint64(const QString &)> copyText;
    std::function<void()> relaunch;
};

class PermissionGuideModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool includesCommands READ includesCommands CONSTANT)
    Q_PROPERTY(orvi::PermissionGuideEntriesModel *entries READ entries CONSTANT)
    Q_PROPERTY(orvi::TextLinesModel *steps READ steps CONSTANT)
    Q_PROPERTY(orvi::PermissionResetCommandsModel *commands READ commands CONSTANT)
    Q_PROPERTY(QString copiedMessage READ copiedMessage NOTIFY copiedMessageChanged)
    Q_PROPERTY(QString noPermissionNote READ noPermissionNote CONSTANT)
    Q_PROPERTY(QString pasteboardNote READ pasteboardNote CONSTANT)
public:
    PermissionGuideModel(PermissionGuideServices services, bool includesCommands, QObject *parent = nullptr);

    bool includesCommands() const { return m_includesCommands; }
    PermissionGuideEntriesModel *entries() const { return m_entries; }
    TextLinesModel *steps() const { return m_steps; }
    PermissionResetCommandsModel *commands() const { return m_commands; }
    QString copiedMessage() const { return m_copiedMessage; }
    static QString noPermissionNote() { return PermissionGuideCatalog::noPermissionNoteV01; }
    static QString pasteboardNote() { return PermissionGuideCatalog::pasteboardNote; }

    // A new page starts without a confirmation.
    Q_INVOKABLE void pageShown();
    // The entry's pane, or its direct link; nothing when it has neither.
    Q_INVOKABLE void openPane(int row);
    Q_INVOKABLE void copyCommand(int row);
    Q_INVOKABLE void relaunch();

Q_SIGNALS:
    void copiedMessageChanged();

private:
    void setCopiedMessage(const QString &message);

    PermissionGuideServices m_services;
    bool m_includesCommands;
    PermissionGuideEntriesModel *m_entries;
    TextLinesModel *m_steps;
    PermissionResetCommandsModel *m_commands;
    QString m_copiedMessage;
};

} // namespace orvi
