#pragma once

// The adapter stream's two pipes as bytes: standard output cut into lines (bounded while a line
// never ends) and the start of standard error kept for diagnostics. No text is decoded here.

#include <QByteArray>
#include <QList>

namespace orvi {

class AdapterOutputBuffer {
public:
    // A partial line longer than this is dropped.
    static constexpr qsizetype maxPendingLine = 8'000'000;
    // Standard error is appended only while fewer bytes than this are kept.
    static constexpr qsizetype stderrKeepBelow = 4'096;

    // The complete, non-empty lines the chunk finishes, in order, without their newline (a
    // carriage return before it stays).
    QList<QByteArray> appendStdout(QByteArrayView chunk);
    // The whole chunk is kept while at most 4,095 bytes are held; otherwise it is dropped.
    void appendStderr(QByteArrayView chunk);
    void clear();

    const QByteArray &pendingStdout() const { return m_stdout; }
    const QByteArray &keptStderr() const { return m_stderr; }

private:
    QByteArray m_stdout;
    QByteArray m_stderr;
};

} // namespace orvi
