#pragma once

// A desktop's keys as a failing comparison prints them: each sequence in Qt's portable text,
// "[Ctrl+K, Ctrl+L | Ctrl+Alt+O]".

#include "platform/DesktopShortcuts.hpp"

#include <QStringList>
#include <QTest>

namespace orvi {

inline char *toString(const DesktopKeys &keys)
{
    QStringList sequences;
    for (const QKeySequence &sequence : keys.sequences)
        sequences.append(sequence.toString(QKeySequence::PortableText));
    return QTest::toString(u'[' + sequences.join(u" | ") + u']');
}

} // namespace orvi
