#pragma once

// Whether copied files still exist: each answer reused for a while, and asked again each second
// while a tab view shows the rows.

#include "core/Clipboard/ClipboardFilesState.hpp"
#include "platform/MainQueue.hpp"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>

namespace orvi {

class ClipboardRowsModel;
struct ClipboardServices;

class ClipboardFilesCheck final : public QObject {
public:
    ClipboardFilesCheck(ClipboardServices &services, ClipboardRowsModel &rows);
    ~ClipboardFilesCheck() override;

    ClipboardFilesState filesState(const QStringList &paths);
    void setViewOnScreen(QObject *view, bool onScreen);

private:
    void scheduleFilesRefresh();

    ClipboardServices &m_s;
    ClipboardRowsModel &m_rows;
    struct Existence {
        bool exists = false;
        QDateTime checkedAt;
    };
    QHash<QString, Existence> m_existenceCache;
    QSet<const QObject *> m_viewsOnScreen;
    WorkItem m_filesRefresh;
};

} // namespace orvi
