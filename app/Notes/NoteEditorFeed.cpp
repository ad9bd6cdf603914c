#include "app/Notes/NoteEditorFeed.hpp"

#include "app/Notes/NotesModel.hpp"

#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>

namespace orvi {

NoteEditorFeed::NoteEditorFeed(QObject *parent)
    : QObject(parent)
{
}

NoteEditorFeed::~NoteEditorFeed()
{
    m_next.cancel();
}

void NoteEditorFeed::setEditor(QQuickItem *editor)
{
    if (editor == m_editor)
        return;
    cancel();
    m_editor = editor;
    Q_EMIT editorChanged();
}

void NoteEditorFeed::setModel(NotesModel *model)
{
    if (model == m_model)
        return;
    cancel();
    m_model = model;
    Q_EMIT modelChanged();
}

QTextDocument *NoteEditorFeed::document() const
{
    const auto *quick = m_editor ? m_editor->property("textDocument").value<QQuickTextDocument *>() : nullptr;
    return quick ? quick->textDocument() : nullptr;
}

bool NoteEditorFeed::show(const QString &text)
{
    if (!m_editor || !m_model)
        return false;
    if (!m_text.isEmpty() && text == m_text)
        return false;
    cancel();
    if (m_editor->property("text").toString() == text)
        return true;
    const qsizetype first = sliceEnd(text, 0);
    if (first == text.size()) {
        m_editor->setProperty("text", text);
        return true;
    }
    if (m_editor->width() <= 0)
        return false;
    QTextDocument *doc = document();
    if (!doc)
        return false;
    setText(text);
    m_fed = first;
    // Through the editor's own text, which starts it afresh: cursor at the start, nothing to undo.
    m_editor->setProperty("text", text.first(first));
    // The slices are not the user's to undo.
    doc->setUndoRedoEnabled(false);
    // Draws only the lines in view, as the editor does by itself for a long text given at once.
    m_editor->setFlag(QQuickItem::ItemObservesViewport);
    scheduleNext();
    return false;
}

void NoteEditorFeed::scheduleNext()
{
    m_next = m_model->mainQueue().after(0, [self = QPointer(this)] {
        if (self)
            self->feedNext();
    });
}

void NoteEditorFeed::feedNext()
{
    QTextDocument *doc = document();
    if (!doc || !m_model) {
        setText({});
        return;
    }
    const qsizetype end = sliceEnd(m_text, m_fed);
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_text.sliced(m_fed, end - m_fed));
    m_fed = end;
    if (m_fed < m_text.size()) {
        scheduleNext();
        return;
    }
    setText({});
    doc->setUndoRedoEnabled(true);
    Q_EMIT filled();
}

void NoteEditorFeed::cancel()
{
    if (m_text.isEmpty())
        return;
    m_next.cancel();
    setText({});
    if (QTextDocument *doc = document())
        doc->setUndoRedoEnabled(true);
}

void NoteEditorFeed::setText(const QString &text)
{
    const bool was = filling();
    m_text = text;
    if (filling() != was)
        Q_EMIT fillingChanged();
}

// Whole lines, so that no line is laid out twice: up to the last line break within a slice's
// length, or to the end of a line longer than that.
qsizetype NoteEditorFeed::sliceEnd(const QString &text, qsizetype from)
{
    const qsizetype limit = from + sliceLength;
    if (limit >= text.size())
        return text.size();
    const qsizetype lastBreak = text.lastIndexOf(u'\n', limit - 1);
    if (lastBreak >= from)
        return lastBreak + 1;
    const qsizetype nextBreak = text.indexOf(u'\n', limit);
    return nextBreak < 0 ? text.size() : nextBreak + 1;
}

} // namespace orvi
