#pragma once

// The paths of a files entry split into those that still exist and those that are gone.

#include <QStringList>
#include <functional>

namespace orvi {

struct ClipboardFilesState {
    QStringList existing;
    QStringList missing;

    friend bool operator==(const ClipboardFilesState &, const ClipboardFilesState &) = default;

    // Each in input order; the caller supplies the existence test.
    static ClipboardFilesState evaluate(
        const QStringList &paths, const std::function<bool(const QString &)> &exists);
    bool allMissing() const { return existing.isEmpty() && !missing.isEmpty(); }
};

} // namespace orvi
