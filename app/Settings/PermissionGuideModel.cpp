/*
 * Drives the permissions page. The entries model holds the last evaluated requirements and a flag
 * saying they are still being checked. The guide model asks the desktop services for a probe and
 * fills the entries with the answer. Each probe takes a number from a counter, so an answer that
 * arrives after a newer request is dropped, and a QPointer drops answers that arrive after the
 * model is destroyed. Copying a fix command records which row was copied, so the page can show the
 * confirmation beside that card.
 */
#include "app/Settings/PermissionGuideModel.hpp"

#include "app/Diagnostics/AppDiagnostics.hpp"
#include "platform/DesktopServices.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

QString usedForText(const QStringList &items)
{
    // Each item gets its own bulleted line: two items give two lines, and no items give an empty
    // string.
    QStringList lines;
    for (const QString &item : items)
        lines.append(u"• "_s + item);
    return lines.join(u'\n');
}

PermissionGuideEntriesModel::Status statusOf(RequirementStatus status)
{
    switch (status) {
    case RequirementStatus::ready:
        return PermissionGuideEntriesModel::Ready;
    case RequirementStatus::limited:
        return PermissionGuideEntriesModel::Limited;
    case RequirementStatus::notNeeded:
        return PermissionGuideEntriesModel::NotNeeded;
    case RequirementStatus::missing:
        // Missing falls out of the switch so that it, and any value the switch does not list,
        // returns Missing below.
        break;
    }
    return PermissionGuideEntriesModel::Missing;
}

} // namespace

PermissionGuideEntriesModel::PermissionGuideEntriesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void PermissionGuideEntriesModel::setChecking(const QList<DesktopRequirement> &rows)
{
    beginResetModel();
    // The rows stay in place while checking, so the cards keep their titles during a probe.
    m_rows = rows;
    m_checking = true;
    endResetModel();
}

void PermissionGuideEntriesModel::setRows(const QList<DesktopRequirement> &rows)
{
    beginResetModel();
    m_rows = rows;
    m_checking = false;
    endResetModel();
}

int PermissionGuideEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PermissionGuideEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DesktopRequirement &row = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case SymbolRole:
        return row.symbol;
    case UsedForRole:
        return usedForText(row.usedFor);
    case WithoutItRole:
        return u"Sem ele: "_s + row.withoutIt;
    case StatusRole:
        // While checking, the status, state text, fix text and command are masked; the title,
        // purpose, without-it and checked-by texts still show.
        return m_checking ? Checking : statusOf(row.status);
    case StateTextRole:
        return m_checking ? u"Verificando…"_s : row.stateText;
    case FixTextRole:
        // An empty fix text yields an empty string rather than a bare prefix.
        return m_checking || row.fixText.isEmpty() ? QString() : u"Como resolver: "_s + row.fixText;
    case CommandRole:
        return m_checking ? QString() : row.fixCommand.value_or(QString());
    case CheckedByRole:
        return u"Verificado por: "_s + row.checkedBy;
    default:
        return {};
    }
}

QHash<int, QByteArray> PermissionGuideEntriesModel::roleNames() const
{
    return {{IdRole, "entryId"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {UsedForRole, "usedFor"},
        {WithoutItRole, "withoutIt"}, {StatusRole, "status"}, {StateTextRole, "stateText"},
        {FixTextRole, "fixText"}, {CommandRole, "command"}, {CheckedByRole, "checkedBy"}};
}

PermissionGuideModel::PermissionGuideModel(
    PermissionGuideServices services, bool includesDetails, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_includesDetails(includesDetails)
    , m_entries(new PermissionGuideEntriesModel(this))
    , m_steps(new TextLinesModel(this))
{
    // Until the first probe answers, the rows come from evaluating an empty state and are shown as
    // being checked.
    m_entries->setChecking(DesktopRequirements::evaluate({}));
    m_steps->setLines(DesktopRequirements::troubleshootingSteps());
}

PermissionGuideModel::~PermissionGuideModel() = default;

void PermissionGuideModel::pageShown()
{
    // A row of -1 with an empty message means no confirmation.
    setCopied(-1, {});
    refresh();
}

void PermissionGuideModel::refresh()
{
    // Pre-increment gives each request a new number; the callback compares it with the counter
    // when the answer arrives.
    const int probe = ++m_probe;
    const bool wasChecking = checking();
    // Re-shows the current rows as checking. The signal is emitted here only when the flag flips,
    // while the callback emits it after every answer it accepts.
    m_entries->setChecking(m_entries->rows());
    if (!wasChecking)
        Q_EMIT checkingChanged();
    m_services.desktop.probe([self = QPointer(this), probe](const DesktopServicesState &state) {
        if (!self || self->m_probe != probe)
            return;
        self->m_entries->setRows(DesktopRequirements::evaluate(state));
        Q_EMIT self->checkingChanged();
    });
}

void PermissionGuideModel::copyCommand(int row)
{
    const QList<DesktopRequirement> &rows = m_entries->rows();
    // Nothing is copied while checking (the command role is blank then), for a row without a
    // command, or without a clipboard writer.
    if (row < 0 || row >= rows.size() || checking() || !rows.at(row).fixCommand || !m_services.copyText)
        return;
    const QString &command = *rows.at(row).fixCommand;
    AppDiagnostics::copyToClipboard(command, m_services.copyText);
    setCopied(row, DesktopRequirements::copiedMessage(command));
}

void PermissionGuideModel::relaunch()
{
    if (m_services.relaunch)
        m_services.relaunch();
}

void PermissionGuideModel::setCopied(int row, const QString &message)
{
    // Repeating the same copy emits nothing.
    if (row == m_copiedRow && message == m_copiedMessage)
        return;
    m_copiedRow = row;
    m_copiedMessage = message;
    Q_EMIT copiedMessageChanged();
}

} // namespace orvi
