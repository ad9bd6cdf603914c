#include "app/Settings/PermissionGuideModel.hpp"

#include "app/Diagnostics/AppDiagnostics.hpp"
#include "platform/Permissions.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

QString usedForText(const QStringList &items)
{
    QStringList lines;
    for (const QString &item : items)
        lines.append(u"• "_s + item);
    return lines.join(u'\n');
}

QList<PermissionResetCommandsModel::Row> resetRows(const QList<PermissionGuideEntry> &entries)
{
    namespace Catalog = PermissionGuideCatalog;
    QList<PermissionResetCommandsModel::Row> rows;
    for (const PermissionGuideEntry &entry : entries) {
        if (!entry.tccService)
            continue;
        if (const auto command = Catalog::resetCommand(*entry.tccService, Catalog::defaultBundleID))
            rows.append({u"Copiar comando: zerar "_s + entry.title, *command});
    }
    if (const auto all = Catalog::resetAllCommand(Catalog::defaultBundleID))
        rows.append({u"Copiar comando: zerar todas as permissões do Orvi"_s, *all});
    return rows;
}

} // namespace

PermissionGuideEntriesModel::PermissionGuideEntriesModel(QList<PermissionGuideEntry> entries, QObject *parent)
    : QAbstractListModel(parent)
    , m_entries(std::move(entries))
{
}

int PermissionGuideEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PermissionGuideEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PermissionGuideEntry &entry = m_entries.at(index.row());
    const bool opens = entry.anchor || entry.directURL;
    switch (role) {
    case IdRole:
        return entry.id;
    case Qt::DisplayRole:
    case TitleRole:
        return entry.title;
    case SymbolRole:
        return entry.symbol;
    case UsedForRole:
        return usedForText(entry.usedFor);
    case WhenAskedRole:
        return u"Quando o sistema pergunta: "_s + entry.whenAsked;
    case WithoutItRole:
        return u"Sem ela: "_s + entry.withoutIt;
    case OpenTitleRole:
        return opens ? u"Abrir painel de "_s + entry.title : QString();
    case HintRole:
        // X11 has no privacy pane and asks for none of these grants.
        return opens
            ? u"No X11 o Orvi não precisa desta permissão e não há painel de privacidade para abrir."_s
            : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> PermissionGuideEntriesModel::roleNames() const
{
    return {{IdRole, "entryId"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {UsedForRole, "usedFor"},
        {WhenAskedRole, "whenAsked"}, {WithoutItRole, "withoutIt"}, {OpenTitleRole, "openTitle"},
        {HintRole, "hint"}};
}

PermissionResetCommandsModel::PermissionResetCommandsModel(QList<Row> rows, QObject *parent)
    : QAbstractListModel(parent)
    , m_rows(std::move(rows))
{
}

int PermissionResetCommandsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PermissionResetCommandsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    if (role == TitleRole || role == Qt::DisplayRole)
        return row.title;
    if (role == CommandRole)
        return row.command;
    return {};
}

QHash<int, QByteArray> PermissionResetCommandsModel::roleNames() const
{
    return {{TitleRole, "title"}, {CommandRole, "command"}};
}

PermissionGuideModel::PermissionGuideModel(
    PermissionGuideServices services, bool includesCommands, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_includesCommands(includesCommands)
    , m_entries(new PermissionGuideEntriesModel(PermissionGuideCatalog::visibleEntries(), this))
    , m_steps(new TextLinesModel(this))
    , m_commands(new PermissionResetCommandsModel(
          includesCommands ? resetRows(m_entries->entries()) : QList<PermissionResetCommandsModel::Row> {},
          this))
{
    m_steps->setLines(PermissionGuideCatalog::troubleshootingSteps(includesCommands));
}

void PermissionGuideModel::pageShown()
{
    setCopiedMessage({});
}

void PermissionGuideModel::openPane(int row)
{
    if (row < 0 || row >= m_entries->entries().size())
        return;
    const PermissionGuideEntry &entry = m_entries->entries().at(row);
    if (entry.anchor) {
        m_services.permissions.openPrivacyPane(*entry.anchor);
    } else if (entry.directURL) {
        const QUrl url(*entry.directURL, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && m_services.openUrl)
            m_services.openUrl(url);
    }
}

void PermissionGuideModel::copyCommand(int row)
{
    const QList<PermissionResetCommandsModel::Row> &rows = m_commands->rows();
    if (row < 0 || row >= rows.size() || !m_services.copyText)
        return;
    const QString &command = rows.at(row).command;
    AppDiagnostics::copyToClipboard(command, m_services.copyText);
    setCopiedMessage(u"Copiado: "_s + command + u". Cole no Terminal."_s);
}

void PermissionGuideModel::relaunch()
{
    if (m_services.relaunch)
        m_services.relaunch();
}

void PermissionGuideModel::setCopiedMessage(const QString &message)
{
    if (message == m_copiedMessage)
        return;
    m_copiedMessage = message;
    Q_EMIT copiedMessageChanged();
}

} // namespace orvi
