#pragma once

// The running program's code signature, read once per process in the background. Linux programs
// carry none: the reader reports that it could not read one, class "desconhecida".

#include <QString>
#include <optional>

namespace orvi::SigningInfo {

// Starts the background read the first time; returns at once. Any thread.
void prefetch();
// Absent until the background read has finished.
std::optional<QString> cached();
std::optional<QString> cachedClass();

} // namespace orvi::SigningInfo
