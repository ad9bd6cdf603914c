#pragma once

// The permissions guide as its page shows it: what Orvi needs from the desktop, one row per
// service with its state from the latest probe, what it is for, what stops without it and how to
// fix it, a button that copies the fixing command where one exists; the notes, the troubleshooting
// steps, a new probe on request and the restart. The debug page's variant also says how each state
// was learnt. A probe runs each time the page is shown.

#include "app/Support/TextLinesModel.hpp"
#include "core/Permissions/DesktopRequirements.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class DesktopServices;

// The desktop's services, each with its texts as the card shows them.
class PermissionGuideEntriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the permissions guide")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SymbolRole,
        UsedForRole,
        WithoutItRole,
        StatusRole,
        StateTextRole,
        FixTextRole,
        CommandRole,
        CheckedByRole,
    };
    enum Status { Checking, Ready, Limited, Missing, NotNeeded };
    Q_ENUM(Status)

    explicit PermissionGuideEntriesModel(QObject *parent = nullptr);

    // No state yet: every row is being checked.
    void setChecking(const QList<DesktopRequirement> &rows);
    void setRows(const QList<DesktopRequirement> &rows);
    const QList<DesktopRequirement> &rows() const { return m_rows; }
    bool isChecking() const { return m_checking; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<DesktopRequirement> m_rows;
    bool m_checking = true;
};

struct PermissionGuideServices {
    DesktopServices &desktop;
    // Writes plain text to the clipboard and answers the change count after it.
    std::function<qint64(const QString &)> copyText;
    std::function<void()> relaunch;
};

class PermissionGuideModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool includesDetails READ includesDetails CONSTANT)
    Q_PROPERTY(orvi::PermissionGuideEntriesModel *entries READ entries CONSTANT)
    Q_PROPERTY(orvi::TextLinesModel *steps READ steps CONSTANT)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(QString copiedMessage READ copiedMessage NOTIFY copiedMessageChanged)
    // The row whose command was copied last; -1 for none.
    Q_PROPERTY(int copiedRow READ copiedRow NOTIFY copiedMessageChanged)
    Q_PROPERTY(QString introduction READ introduction CONSTANT)
    Q_PROPERTY(QString permissionsNote READ permissionsNote CONSTANT)
    Q_PROPERTY(QString clipboardNote READ clipboardNote CONSTANT)
public:
    PermissionGuideModel(PermissionGuideServices services, bool includesDetails, QObject *parent = nullptr);
    ~PermissionGuideModel() override;

    bool includesDetails() const { return m_includesDetails; }
    PermissionGuideEntriesModel *entries() const { return m_entries; }
    TextLinesModel *steps() const { return m_steps; }
    bool checking() const { return m_entries->isChecking(); }
    QString copiedMessage() const { return m_copiedMessage; }
    int copiedRow() const { return m_copiedRow; }
    static QString introduction() { return DesktopRequirements::introduction; }
    static QString permissionsNote() { return DesktopRequirements::permissionsNote; }
    static QString clipboardNote() { return DesktopRequirements::clipboardNote; }

    // A new page starts without a confirmation and probes the desktop again.
    Q_INVOKABLE void pageShown();
    // Probes the desktop again; the rows show "Verificando…" until it answers.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void copyCommand(int row);
    Q_INVOKABLE void relaunch();

Q_SIGNALS:
    void checkingChanged();
    void copiedMessageChanged();

private:
    void setCopied(int row, const QString &message);

    PermissionGuideServices m_services;
    bool m_includesDetails;
    PermissionGuideEntriesModel *m_entries;
    TextLinesModel *m_steps;
    QString m_copiedMessage;
    int m_copiedRow = -1;
    // Counts probes: only the latest one's answer is shown.
    int m_probe = 0;
};

} // namespace orvi
