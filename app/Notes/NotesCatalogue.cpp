/*
 * Keeps the notes list and keeps stale background answers out of it. Listings and searches run on
 * the worker through inBackground, each stamped with a token, and an answer is dropped when a
 * newer request has been made since. The model's own writes go through put, drop and rename, which
 * mark the file as touched so that take keeps those rows over the listing's. Every change goes
 * through setNotes, which bumps the revision that narrowing a search is checked against, and then
 * calls onChange.
 */
#include "app/Notes/NotesCatalogue.hpp"

#include "app/Notes/NotesTexts.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Notes/NoteSorting.hpp"
#include "platform/MainQueue.hpp"
#include "platform/WorkQueue.hpp"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Runs `job` on the worker and hands its result to `done` on the main thread, unless `guard` is
// gone by then; without a worker both run at once.
template <typename Job, typename Done>
void inBackground(WorkQueue *worker, MainQueue &mainQueue, QObject *guard, Job job, Done done)
{
    // Here done runs before inBackground returns, so the caller gets its answer at once.
    if (!worker) {
        done(job());
        return;
    }
    // The result is moved into the posted task. mainQueue is held by reference, so it must outlive
    // every job. The guard check runs on the main thread, so a done that uses the catalogue is not
    // called after the guard is gone.
    worker->async([&mainQueue, guard = QPointer(guard), job = std::move(job), done = std::move(done)] {
        mainQueue.post([guard, done, result = job()] {
            if (guard)
                done(result);
        });
    });
}

// The same notes in the same order, each as it was listed.
bool sameRows(const QList<NoteSummary> &a, const QList<NoteSummary> &b)
{
    return std::ranges::equal(a, b, [](const NoteSummary &x, const NoteSummary &y) {
        return x.fileName == y.fileName && x.stamp == y.stamp && x.modified == y.modified
            && x.title == y.title && x.preview == y.preview && x.tooLarge == y.tooLarge;
    });
}

} // namespace

NotesCatalogue::NotesCatalogue(NoteFiles &files, MainQueue &mainQueue, WorkQueue *worker, QObject *guard,
    NoteSortOrder order, QDateTime startedAt)
    : m_files(files)
    , m_mainQueue(mainQueue)
    , m_worker(worker)
    , m_guard(guard)
    , m_order(order)
    , m_startedAt(std::move(startedAt))
{
}

qsizetype NotesCatalogue::indexOf(const QString &fileName) const
{
    for (qsizetype i = 0; i < m_notes.size(); ++i)
        if (m_notes[i].fileName == fileName)
            return i;
    return -1;
}

void NotesCatalogue::setOrder(NoteSortOrder order)
{
    m_order = order;
    setNotes(NoteSorting::sorted(m_notes, order));
}

void NotesCatalogue::list(const QString &folder, std::function<void(const NoteListing &, NoteSortOrder)> done)
{
    // Any later list call makes this token stale. Touched files are counted afresh, from this
    // request on.
    const quint64 token = ++m_listToken;
    m_touched.clear();
    // Temporary files of saves cut short are swept once per folder and run, before the first listing.
    const bool sweep = !m_sweptFolders.contains(folder);
    // Marked at request time, so a second listing of the folder does not sweep again even if the
    // first answer is dropped.
    m_sweptFolders.insert(folder);
    // Sorted there too: the main thread only takes the answer.
    inBackground(
        m_worker, m_mainQueue, m_guard,
        [files = &m_files, folder, known = m_notes, sweep, before = m_startedAt, order = m_order] {
            const int swept = sweep ? files->sweepTemporaryFiles(folder, before) : 0;
            NoteListing listing = files->list(folder, known);
            listing.notes = NoteSorting::sorted(std::move(listing.notes), order);
            return std::pair(swept, listing);
        },
        [this, token, order = m_order, done = std::move(done)](const std::pair<int, NoteListing> &answer) {
            // The sweep is logged even when the listing itself is stale.
            if (answer.first > 0)
                OrviLog::shared().log(NotesTexts::logCategory,
                    u"arquivos temporários de salvamentos interrompidos removidos: "_s
                        + QString::number(answer.first));
            // The order captured at request time goes along, so take can tell whether the rows
            // need sorting again.
            if (token == m_listToken)
                done(answer.second, order);
        });
}

bool NotesCatalogue::take(QList<NoteSummary> listed, NoteSortOrder listedOrder)
{
    QList<NoteSummary> notes;
    // Fast path. If the listing was sorted by date and the user switched to title meanwhile, the
    // orders differ and the rows are re-sorted below.
    if (m_touched.isEmpty() && listedOrder == m_order) {
        notes = std::move(listed);
    } else {
        // What the model wrote since the listing was asked for is newer than what the listing read.
        notes.reserve(listed.size());
        // Listed rows of touched files give way to the catalogue's rows. A dropped file has no row
        // here, so it disappears even if the listing still saw it.
        for (NoteSummary &note : listed)
            if (!m_touched.contains(note.fileName))
                notes.append(std::move(note));
        for (const NoteSummary &note : std::as_const(m_notes))
            if (m_touched.contains(note.fileName))
                notes.append(note);
        notes = NoteSorting::sorted(std::move(notes), m_order);
    }
    m_touched.clear();
    // Returning early leaves the revision as it was, so the last search can still narrow.
    if (sameRows(notes, m_notes))
        return false;
    setNotes(std::move(notes));
    return true;
}

void NotesCatalogue::clear()
{
    m_touched.clear();
    setNotes({});
}

void NotesCatalogue::put(const NoteSummary &summary)
{
    // The row is replaced, or appended when new, and then re-sorted, since its sort key may have
    // changed.
    QList<NoteSummary> notes = m_notes;
    if (const qsizetype index = indexOf(summary.fileName); index >= 0)
        notes[index] = summary;
    else
        notes.append(summary);
    m_touched.insert(summary.fileName);
    setNotes(NoteSorting::sorted(std::move(notes), m_order));
}

void NotesCatalogue::drop(const QString &fileName)
{
    QList<NoteSummary> notes = m_notes;
    // Removing a row leaves the others in order, so no sort is needed.
    notes.removeIf([&](const NoteSummary &n) { return n.fileName == fileName; });
    m_touched.insert(fileName);
    setNotes(std::move(notes));
}

void NotesCatalogue::rename(const QString &from, const QString &to)
{
    QList<NoteSummary> notes = m_notes;
    if (const qsizetype index = indexOf(from); index >= 0)
        notes[index].fileName = to;
    // Both names are touched: the listing may still hold the old name, or may lack the new one.
    m_touched.insert(from);
    m_touched.insert(to);
    setNotes(NoteSorting::sorted(std::move(notes), m_order));
}

void NotesCatalogue::setNotes(QList<NoteSummary> notes)
{
    m_notes = std::move(notes);
    ++m_notesRevision;
    if (onChange)
        onChange();
}

void NotesCatalogue::search(
    const NoteSearch::Query &query, std::function<void(const QList<NoteSummary> &)> done)
{
    const quint64 token = ++m_searchToken;
    // Shared with the worker job, so a running scan can see that a newer search has started.
    m_latestSearch->store(token, std::memory_order_relaxed);
    if (query.isEmpty()) {
        // Forgetting the last search makes the next non-empty query scan every note.
        m_lastSearch.reset();
        done(m_notes);
        return;
    }
    // Typing on narrows the search: only the notes the last answer kept can match.
    const bool narrows = m_lastSearch && m_lastSearch->notesRevision == m_notesRevision
        && query.narrows(m_lastSearch->query);
    // The candidates are indices into m_notes. Example: "ca" matched rows 2, 5 and 9; typing "cat"
    // with the same revision scans only those three.
    const QList<qsizetype> candidates = narrows ? m_lastSearch->matches : QList<qsizetype>();
    inBackground(
        m_worker, m_mainQueue, m_guard,
        [notes = m_notes, query, narrows, candidates, latest = m_latestSearch,
            token]() -> std::optional<QList<qsizetype>> {
            QList<qsizetype> matches;
            const qsizetype count = narrows ? candidates.size() : notes.size();
            for (qsizetype k = 0; k < count; ++k) {
                // A newer query or list makes this answer useless.
                if (latest->load(std::memory_order_relaxed) != token)
                    return std::nullopt;
                const qsizetype i = narrows ? candidates[k] : k;
                if (query.matches(notes[i].searchText))
                    matches.append(i);
            }
            return matches;
        },
        [this, token, query, revision = m_notesRevision, done = std::move(done)](
            const std::optional<QList<qsizetype>> &matches) {
            // Any change of the query or the notes since asked a newer search.
            if (!matches || token != m_searchToken)
                return;
            // Stored with the revision from request time, which the next narrowing compares
            // against.
            m_lastSearch = LastSearch {query, revision, *matches};
            QList<NoteSummary> rows;
            rows.reserve(matches->size());
            for (const qsizetype i : *matches)
                rows.append(m_notes[i]);
            done(rows);
        });
}

} // namespace orvi
