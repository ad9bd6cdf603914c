#pragma once

// The MIME types a Wayland clipboard owner offers, named as the X11 path names them: text under
// any of its names is text/plain, once.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::OfferedTypes {

// The offered types in the owner's order, text under its one name, no repeats, no empty names.
QStringList types(const QStringList &offered);
// The type to receive UTF-8 text through, in order of preference; none when only other encodings
// or no text are offered.
std::optional<QString> utf8TextType(const QStringList &offered);

} // namespace orvi::OfferedTypes
