#pragma once

// The MIME types a Wayland clipboard owner offers, named as the X11 path names them: text under
// any of its names is text/plain, once; and those Orvi offers for what it writes, its UTF-8 text
// under the names Wayland programs ask for.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::OfferedTypes {

// The offered types in the owner's order, text under its one name, no repeats, no empty names.
QStringList types(const QStringList &offered);
// The type to receive UTF-8 text through, in order of preference; none when only other encodings
// or no text are offered.
std::optional<QString> utf8TextType(const QStringList &offered);
// What to offer for the types Orvi wrote: text/plain under each of its UTF-8 names.
QStringList offer(const QStringList &written);
// The written type a request for `asked` is served from; none when it was not offered.
std::optional<QString> writtenType(const QStringList &written, const QString &asked);

} // namespace orvi::OfferedTypes
