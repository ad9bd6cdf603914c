#pragma once

// The notes tab's controller: the notes of the folder in use, the open note and its editor text
// with autosave, renaming after the title when the user leaves a note, new notes, deletes to the
// Trash, and the folder, sort order and editor font settings.

#include "app/Notes/NoteRecovery.hpp"
#include "app/Notes/NoteSortOptionsModel.hpp"
#include "app/Notes/NotesCatalogue.hpp"
#include "app/Notes/NotesListModel.hpp"
#include "core/Notes/NoteSaveState.hpp"
#include "core/Notes/NoteSearch.hpp"
#include "core/Notes/NoteSortOrder.hpp"
#include "core/Notes/NoteSummary.hpp"
#include "core/Notes/NotesFolder.hpp"
#include "platform/MainQueue.hpp"
#include "platform/NoteFiles.hpp"

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class Clock;
class FileManager;
class FilePanels;
class UserDefaults;
class WorkQueue;

struct NotesServices {
    NoteFiles &files;
    FileManager &fileManager;
    FilePanels &filePanels;
    MainQueue &mainQueue;
    Clock &clock;
    // Orvi's data folder (the default notes folder is inside it) and the user's home folder.
    QString applicationSupport;
    QString home;
    // Brings Orvi to the front before the folder chooser shows.
    std::function<void()> activateApp = {};
    // Where the folder is listed and the notes are searched, off the main thread; without it both
    // run at once on the main thread.
    WorkQueue *worker = nullptr;
    // Orvi's other folders that can keep text the notes folder did not take at quit, after the
    // data folder, best first (the state folder). Only folders that outlive the session: Orvi
    // mostly ends at logout, which empties the runtime folder.
    QStringList spareFolders = {};
};

class NotesModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The notes that match `query`, in the list's order.
    Q_PROPERTY(orvi::NotesListModel *list READ list CONSTANT)
    Q_PROPERTY(orvi::NoteSortOptionsModel *sortOptions READ sortOptions CONSTANT)
    // The folder holds at least one note (whatever the query).
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY notesChanged)
    // The folder's first listing is still on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Which note files the list leaves out, and why; empty when none.
    Q_PROPERTY(QString leftOutNotice READ leftOutNotice NOTIFY leftOutNoticeChanged)
    // Where the text that could not be saved at the last quit was kept; empty when nothing was.
    Q_PROPERTY(QString recoveryNotice READ recoveryNotice NOTIFY recoveryChanged)
    // Some of those copies are still on disk, for the file manager to show.
    Q_PROPERTY(bool canRevealRecovered READ canRevealRecovered NOTIFY recoveryChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Empty when no note is open.
    Q_PROPERTY(QString selectedFile READ selectedFile NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString editorText READ editorText NOTIFY editorChanged)
    Q_PROPERTY(bool isReadOnly READ isReadOnly NOTIFY selectionChanged)
    // Why the open note cannot be edited, its first letter upper-cased.
    Q_PROPERTY(QString readOnlyDetail READ readOnlyDetail NOTIFY selectionChanged)
    Q_PROPERTY(SaveStatus saveStatus READ saveStatus NOTIFY saveStateChanged)
    Q_PROPERTY(QString saveStatusText READ saveStatusText NOTIFY saveStateChanged)
    Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY bannerChanged)
    // Where the typed text went when another program changed the note under it; it stays until the
    // user dismisses it. Empty when there is none.
    Q_PROPERTY(QString conflictNotice READ conflictNotice NOTIFY conflictChanged)
    Q_PROPERTY(QString banner READ bannerText NOTIFY bannerChanged)
    Q_PROPERTY(SortOrder sortOrder READ sortOrderValue NOTIFY sortOrderChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY sortOrderChanged)
    Q_PROPERTY(bool monospaced READ monospaced WRITE setMonospaced NOTIFY monospacedChanged)
    Q_PROPERTY(int focusRequest READ focusRequest NOTIFY focusRequestChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QString folderDisplay READ folderDisplay NOTIFY folderChanged)
    Q_PROPERTY(bool folderIsCustom READ folderIsCustom NOTIFY folderChanged)
    // Empty unless the chosen folder cannot be used.
    Q_PROPERTY(QString folderNote READ folderNote NOTIFY folderChanged)
public:
    enum class SortOrder { ModifiedNewestFirst, TitleAscending };
    Q_ENUM(SortOrder)
    enum class SaveStatus { Idle, Pending, Saved, Failed };
    Q_ENUM(SaveStatus)

    static inline const QString monospacedKey = QStringLiteral("orvi.notes.monospaced");
    static inline const QString sortKey = QStringLiteral("orvi.notes.sort");
    static inline const QString folderKey = QStringLiteral("orvi.notes.folder");
    // The recovery copies made at quit that the user has not yet been told about.
    static inline const QString recoveredKey = QStringLiteral("orvi.notes.recovered");
    static constexpr double autosaveDelay = 0.8;
    static constexpr double bannerLifetime = 4.0;

    // Reads the three settings and resolves the folder; lists nothing yet.
    NotesModel(UserDefaults &defaults, NotesServices services, QObject *parent = nullptr);
    ~NotesModel() override;

    // The notes module switched on: the folder is resolved again and listed.
    void activate();
    // The notes module switched off: the open note is committed first.
    void deactivate();

    Q_INVOKABLE void reload();
    // Commits the open note, then opens the chosen one; when the commit cannot save, the open note
    // stays.
    Q_INVOKABLE void select(const QString &fileName);
    // The editor's whole text after a change.
    Q_INVOKABLE void editorTextChanged(const QString &text);
    Q_INVOKABLE void newNote();
    // Sends the open note to the Trash.
    Q_INVOKABLE void deleteSelected();
    // Saves now, removes a new note left blank, renames after the title. False when the text could
    // not be saved: it stays in the editor, and whatever was to follow does not happen.
    Q_INVOKABLE bool commitCurrent(bool rename = true);
    // At quit: commits, and tries once more when that fails; text that still cannot be written goes
    // to a recovery copy in Orvi's data folder, else its state folder, and the next start says
    // where. The text that not even that copy could keep, for the user to take before Orvi ends.
    std::optional<QString> commitBeforeQuit();
    // The user has read the conflict notice: the next change another program makes to the open
    // note may be answered with a new copy again.
    Q_INVOKABLE void dismissConflictNotice();
    // The user has read the recovery notice.
    Q_INVOKABLE void dismissRecoveryNotice();
    // Shows the recovery copy still on disk (or their folders, when there are several) in the file
    // manager.
    Q_INVOKABLE void revealRecovered();
    void setSortOrder(NoteSortOrder order);
    Q_INVOKABLE void setSortOrder(SortOrder order) { setSortOrder(NoteSortOrder(int(order))); }
    void setMonospaced(bool monospaced);
    // Absent: back to the default folder.
    void setFolder(const std::optional<QString> &path);
    Q_INVOKABLE void useDefaultFolder() { setFolder(std::nullopt); }
    Q_INVOKABLE void chooseFolderWithPanel();
    Q_INVOKABLE void openFolderInFinder();
    Q_INVOKABLE void revealSelectedInFinder();
    // The notes tab's settings button.
    Q_INVOKABLE void openSettings();

    QString diagnosticSummary() const;

    // Called by the tab's settings button.
    std::function<void()> onOpenSettings;

    const QList<NoteSummary> &notes() const { return m_catalogue.notes(); }
    NotesListModel *list() { return &m_list; }
    NoteSortOptionsModel *sortOptions() { return &m_sortOptions; }
    bool hasNotes() const { return !notes().isEmpty(); }
    bool loading() const { return m_loading; }
    QString leftOutNotice() const { return m_leftOutNotice; }
    QString recoveryNotice() const;
    const QStringList &recoveredPaths() const { return m_recovery.copies(); }
    bool canRevealRecovered() const { return !m_recovery.present().isEmpty(); }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    const std::optional<QString> &selectedFileName() const { return m_selectedFile; }
    QString selectedFile() const { return m_selectedFile.value_or(QString()); }
    bool hasSelection() const { return m_selectedFile.has_value(); }
    QString editorText() const { return m_editorText; }
    const std::optional<QString> &readOnlyReason() const { return m_readOnlyReason; }
    bool isReadOnly() const { return m_readOnlyReason.has_value(); }
    QString readOnlyDetail() const;
    const NoteSaveState &saveState() const { return m_saveState; }
    SaveStatus saveStatus() const { return SaveStatus(int(m_saveState.kind)); }
    QString saveStatusText() const;
    const std::optional<QString> &banner() const { return m_banner; }
    bool hasBanner() const { return m_banner.has_value(); }
    QString bannerText() const { return m_banner.value_or(QString()); }
    QString conflictNotice() const { return m_conflictNotice; }
    NoteSortOrder sortOrder() const { return m_catalogue.order(); }
    SortOrder sortOrderValue() const { return SortOrder(int(sortOrder())); }
    QString sortLabel() const { return NoteSortOrders::label(sortOrder()); }
    bool monospaced() const { return m_monospaced; }
    int focusRequest() const { return m_focusRequest; }
    bool isActive() const { return m_isActive; }
    const NotesFolder &folder() const { return m_folder; }
    QString folderDisplay() const { return m_folderDisplay; }
    bool folderIsCustom() const { return m_folder.isCustom; }
    QString folderNote() const { return m_folder.note.value_or(QString()); }
    int saveFailures() const { return m_saveFailures; }
    MainQueue &mainQueue() const { return m_services.mainQueue; }

Q_SIGNALS:
    void notesChanged();
    void loadingChanged();
    void leftOutNoticeChanged();
    void recoveryChanged();
    void queryChanged();
    void selectionChanged();
    void editorChanged();
    void saveStateChanged();
    void bannerChanged();
    void conflictChanged();
    void sortOrderChanged();
    void monospacedChanged();
    void focusRequestChanged();
    void activeChanged();
    void folderChanged();

private:
    void load(const QString &fileName);
    void show(const QString &fileName, const std::expected<NoteContent, NotesError> &content);
    void scheduleSave();
    bool saveNow();
    // `logged` is the message with what only the log keeps (the system error's name).
    void failSave(const QString &message, const QString &logged);
    bool keepBesideChange();
    bool saveBesideChangedFile();
    bool holdBesideChangedCopy();
    void tellKeptAside(const QString &keptAside);
    void markConflictSeen();
    void setConflictNotice(const QString &notice);
    void updateSummary(const QString &fileName, const QString &text, const NoteStamp &stamp);
    void applyListing(const NoteListing &listing, NoteSortOrder order);
    void clearNotes();
    void setLoading(bool loading);
    void setLeftOutNotice(const QString &notice);
    void showBanner(const QString &text);
    NotesFolder resolveFolder(const std::optional<QString> &userChoice) const;
    std::optional<QString> storedFolderChoice() const;
    void setFolderValue(const NotesFolder &folder);
    void refreshList();
    void closeNote();
    void setSelected(const std::optional<QString> &fileName, const std::optional<QString> &readOnlyReason);
    void setEditorText(const QString &text);
    void setSaveState(const NoteSaveState &state);
    void requestFocus();

    UserDefaults &m_defaults;
    NotesServices m_services;
    NotesListModel m_list;
    NoteSortOptionsModel m_sortOptions;
    NoteRecovery m_recovery;
    NotesCatalogue m_catalogue;

    std::optional<QString> m_selectedFile;
    QString m_editorText;
    QString m_query;
    bool m_monospaced = false;
    NoteSaveState m_saveState;
    std::optional<QString> m_readOnlyReason;
    std::optional<QString> m_banner;
    QString m_conflictNotice;
    // The copy the latest conflict made, until the user has seen it (dismissed the notice or left the
    // copy): while it is open, another program's change to it gets no further copy, so that a sync
    // tool rewriting the folder cannot fill it with copies.
    std::optional<QString> m_unseenCopy;
    NotesFolder m_folder;
    QString m_folderDisplay;
    bool m_isActive = false;
    int m_focusRequest = 0;

    QString m_lastSavedText;
    // What the open note's file held when last read or written.
    std::optional<NoteVersion> m_version;
    bool m_dirty = false;
    bool m_loading = true;
    QString m_leftOutNotice;
    WorkItem m_saveTimer;
    WorkItem m_bannerTimer;
    QSet<QString> m_createdThisSession;
    int m_saveFailures = 0;
};

} // namespace orvi
