/*
 * Sorts each path into existing or missing with one call to the caller's test per path, keeping
 * input order.
 */
#include "core/Clipboard/ClipboardFilesState.hpp"

namespace orvi {

ClipboardFilesState ClipboardFilesState::evaluate(
    const QStringList &paths, const std::function<bool(const QString &)> &exists)
{
    ClipboardFilesState state;
    for (const QString &path : paths)
        (exists(path) ? state.existing : state.missing).append(path);
    return state;
}

} // namespace orvi
