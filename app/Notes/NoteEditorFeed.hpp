#pragma once

// Puts a note's text into the notes editor. The editor lays out on the UI thread whatever text it
// is given, so a long note goes in a slice of lines at a time, one slice per turn of the main
// queue: no turn lays out more than a slice, and the first lines show at once.

#include "platform/MainQueue.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace orvi {

class NotesModel;

class NoteEditorFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The TextEdit (or TextArea) that shows the note.
    Q_PROPERTY(QQuickItem *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // Whose main queue the slices go through.
    Q_PROPERTY(orvi::NotesModel *model READ model WRITE setModel NOTIFY modelChanged)
    // A text is going in: what the editor holds is not all of it, nor the user's typing.
    Q_PROPERTY(bool filling READ filling NOTIFY fillingChanged)
public:
    // About what the editor lays out in a few milliseconds; a longer line still goes whole.
    static constexpr qsizetype sliceLength = 8'192;

    explicit NoteEditorFeed(QObject *parent = nullptr);
    ~NoteEditorFeed() override;

    // Has the editor show `text`, calling off a text still going in. True when the editor holds
    // all of it on return; otherwise `filled` follows once it does. A text of more than a slice
    // waits until the editor has a width (called again then): laid out at the passing widths of a
    // view being made, it would be laid out whole again at the editor's own.
    Q_INVOKABLE bool show(const QString &text);

    bool filling() const { return !m_text.isEmpty(); }
    QQuickItem *editor() const { return m_editor; }
    void setEditor(QQuickItem *editor);
    NotesModel *model() const { return m_model; }
    void setModel(NotesModel *model);

Q_SIGNALS:
    void filled();
    void fillingChanged();
    void editorChanged();
    void modelChanged();

private:
    QTextDocument *document() const;
    void cancel();
    void setText(const QString &text);
    void scheduleNext();
    void feedNext();
    static qsizetype sliceEnd(const QString &text, qsizetype from);

    QPointer<QQuickItem> m_editor;
    QPointer<NotesModel> m_model;
    // The text going in, empty when none is; how much of it the editor holds.
    QString m_text;
    qsizetype m_fed = 0;
    WorkItem m_next;
};

} // namespace orvi
