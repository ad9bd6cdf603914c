#pragma once

// GVariant's text form of strings and string arrays, as gsettings prints and parses them: 'single'
// or "double" quoted, with the escapes \a \b \f \n \r \t \v, \uXXXX and \UXXXXXXXX (exactly four or
// eight hex digits, never zero), and a backslash before any other character standing for that
// character (\\ \' \"; GVariant has no octal escapes). Every string reads back unchanged from what
// quoted() writes. One pass over the text; a text longer than maxTextLength is refused unread.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace orvi::GVariantText {

inline constexpr qsizetype maxTextLength = qsizetype(1) << 20;

// A string literal in single quotes: backslash and quote escaped, the control characters by their
// letter escapes, other characters that print nothing by their code point.
QString quoted(QStringView text);
// The one string literal `text` holds (spaces around it allowed); none when it is not one.
std::optional<QString> parseString(QStringView text);
// A string array as gsettings prints it ("@as []", "['/a/', \"/b'/\"]"); none when it is not one.
std::optional<QStringList> parseStringArray(QStringView text);
// The array as a literal ("@as []" when empty, so that its type is known).
QString stringArray(const QStringList &items);

} // namespace orvi::GVariantText
