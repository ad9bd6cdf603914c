#pragma once

// The notes of the folder in use as the notes model knows them: listed off the main thread, kept
// in the sort order, patched with the model's own writes until a newer listing answers, and
// searched as the user types.

#include "core/Notes/NoteSearch.hpp"
#include "core/Notes/NoteSortOrder.hpp"
#include "core/Notes/NoteSummary.hpp"
#include "platform/NoteFiles.hpp"

#include <QDateTime>
#include <QSet>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace orvi {

class MainQueue;
class WorkQueue;

class NotesCatalogue {
public:
    // Answers reach the main thread only while `guard` lives. Without a worker, listings and
    // searches run at once on the main thread. Temporary files older than `startedAt` were left by
    // an earlier run.
    NotesCatalogue(NoteFiles &files, MainQueue &mainQueue, WorkQueue *worker, QObject *guard,
        NoteSortOrder order, QDateTime startedAt);

    const QList<NoteSummary> &notes() const { return m_notes; }
    // -1 when no note has that file.
    qsizetype indexOf(const QString &fileName) const;
    NoteSortOrder order() const { return m_order; }
    void setOrder(NoteSortOrder order);

    // Lists `folder` again, sorted; only the latest request's answer reaches `done`, with the order
    // it was sorted in.
    void list(const QString &folder, std::function<void(const NoteListing &, NoteSortOrder)> done);
    // A listing's notes, where the files written since it was asked for keep the rows put here.
    // False when the rows are the same as before (the tab shown once more over an unchanged folder):
    // nothing changes then.
    bool take(QList<NoteSummary> listed, NoteSortOrder listedOrder);
    void clear();
    // Rows of the model's own writes.
    void put(const NoteSummary &summary);
    void drop(const QString &fileName);
    void rename(const QString &from, const QString &to);

    // The notes that match `query`, in order, to `done`, unless the query or the notes change
    // first. An empty query matches every note at once.
    void search(const NoteSearch::Query &query, std::function<void(const QList<NoteSummary> &)> done);

    // The notes changed.
    std::function<void()> onChange;

private:
    // The last search that ran to its end, for narrowing the next one as the user types on.
    struct LastSearch {
        NoteSearch::Query query;
        quint64 notesRevision = 0;
        QList<qsizetype> matches;
    };

    void setNotes(QList<NoteSummary> notes);

    NoteFiles &m_files;
    MainQueue &m_mainQueue;
    WorkQueue *m_worker;
    QObject *m_guard;
    NoteSortOrder m_order;
    QDateTime m_startedAt;
    QList<NoteSummary> m_notes;
    QSet<QString> m_sweptFolders;
    // Listings and searches are answered in order; only the latest request's answer is used.
    quint64 m_listToken = 0;
    quint64 m_searchToken = 0;
    std::shared_ptr<std::atomic<quint64>> m_latestSearch = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_notesRevision = 0;
    std::optional<LastSearch> m_lastSearch;
    // Files the model wrote, renamed or removed since the latest listing was asked for: the
    // listing's rows for them may be older than what the model knows.
    QSet<QString> m_touched;
};

} // namespace orvi
