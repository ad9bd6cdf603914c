#pragma once

// A text hash that is the same on every run and machine, for identifiers that survive a restart.

#include <QString>
#include <QStringView>

namespace orvi::StableHash {

// 32-bit FNV-1a of the text's UTF-8 bytes as eight lower-case hex digits ("811c9dc5" for "").
QString fnv1a(QStringView text);

} // namespace orvi::StableHash
