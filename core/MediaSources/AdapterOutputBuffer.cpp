/*
 * Cuts standard output into lines across chunk boundaries, keeping only the unfinished tail
 * between calls. It also caps the copy of standard error kept for diagnostics.
 */
#include "core/MediaSources/AdapterOutputBuffer.hpp"

namespace orvi {

QList<QByteArray> AdapterOutputBuffer::appendStdout(QByteArrayView chunk)
{
    m_stdout.append(chunk);
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (qsizetype newline = m_stdout.indexOf('\n'); newline >= 0; newline = m_stdout.indexOf('\n', from)) {
        // Back-to-back newlines give empty slices, which are skipped. For example "a\n\nb" returns
        // only "a" and leaves "b" pending.
        if (newline > from)
            lines.append(m_stdout.sliced(from, newline - from));
        from = newline + 1;
    }
    m_stdout.remove(0, from);
    if (m_stdout.size() > maxPendingLine)
        m_stdout.clear();
    return lines;
}

void AdapterOutputBuffer::appendStderr(QByteArrayView chunk)
{
    if (!chunk.isEmpty() && m_stderr.size() < stderrKeepBelow)
        m_stderr.append(chunk);
}

void AdapterOutputBuffer::clear()
{
    m_stdout.clear();
    m_stderr.clear();
}

} // namespace orvi
