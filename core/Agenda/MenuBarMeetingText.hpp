#pragma once

// The status item's meeting text: the cut title, " · " and the time left ("Daily · 5 min").

#include <QDateTime>
#include <QString>

namespace orvi::MenuBarMeetingText {

QString make(const QString &title, const QDateTime &start, const QDateTime &now, qsizetype maxTitleChars);

} // namespace orvi::MenuBarMeetingText
