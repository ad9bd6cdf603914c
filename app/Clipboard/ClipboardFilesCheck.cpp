#include "app/Clipboard/ClipboardFilesCheck.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "platform/Clock.hpp"

#include <QFileInfo>
#include <QPointer>

namespace orvi {

namespace {
constexpr double existenceReuseSeconds = ClipboardModel::existenceReuseSeconds;
constexpr double filesRefreshInterval = ClipboardModel::filesRefreshInterval;
constexpr qsizetype existenceCacheLimit = ClipboardModel::existenceCacheLimit;
} // namespace

ClipboardFilesCheck::ClipboardFilesCheck(ClipboardServices &services, ClipboardRowsModel &rows)
    : m_s(services)
    , m_rows(rows)
{
}

ClipboardFilesCheck::~ClipboardFilesCheck()
{
    m_filesRefresh.cancel();
}

ClipboardFilesState ClipboardFilesCheck::filesState(const QStringList &paths)
{
    const QDateTime now = m_s.clock.now();
    if (m_existenceCache.size() > existenceCacheLimit)
        m_existenceCache.clear();
    return ClipboardFilesState::evaluate(paths, [&](const QString &path) {
        const auto cached = m_existenceCache.constFind(path);
        if (cached != m_existenceCache.cend()
            && cached->checkedAt.msecsTo(now) < existenceReuseSeconds * 1000)
            return cached->exists;
        const bool exists = QFileInfo::exists(path);
        m_existenceCache.insert(path, {exists, now});
        return exists;
    });
}

void ClipboardFilesCheck::setViewOnScreen(QObject *view, bool onScreen)
{
    if (!view)
        return;
    if (onScreen && !m_viewsOnScreen.contains(view)) {
        m_viewsOnScreen.insert(view);
        connect(view, &QObject::destroyed, this, [this, view] { m_viewsOnScreen.remove(view); });
    } else if (!onScreen) {
        m_viewsOnScreen.remove(view);
        disconnect(view, nullptr, this, nullptr);
    }
    if (!m_viewsOnScreen.isEmpty() && !m_filesRefresh.isValid())
        scheduleFilesRefresh();
}

void ClipboardFilesCheck::scheduleFilesRefresh()
{
    m_filesRefresh = m_s.mainQueue.after(filesRefreshInterval, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_filesRefresh = {};
        if (self->m_viewsOnScreen.isEmpty())
            return;
        self->m_rows.refreshFiles();
        self->scheduleFilesRefresh();
    });
}

} // namespace orvi
