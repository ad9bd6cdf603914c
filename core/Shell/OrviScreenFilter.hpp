#pragma once

// Which of the listed displays can carry a panel, which cannot and why, and the summary line
// that the display log records.

#include "core/Geometry/Geometry.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

struct OrviScreenCandidate {
    quint32 displayID = 0;
    Rect frame;
    bool isActive = false;
    bool isMirrored = false;
    bool hasNotch = false;
    bool hasNSScreen = false;
    bool isBuiltIn = false;
    friend bool operator==(const OrviScreenCandidate &, const OrviScreenCandidate &) = default;
};

enum class OrviScreenIgnoreReason { inactive, mirroredWithoutNotch, tooSmall, noNSScreen, invalidFrame };

namespace OrviScreenIgnoreReasons {
QString rawValue(OrviScreenIgnoreReason reason);
std::optional<OrviScreenIgnoreReason> fromRaw(const QString &raw);
} // namespace OrviScreenIgnoreReasons

struct OrviIgnoredScreen {
    OrviScreenCandidate candidate;
    OrviScreenIgnoreReason reason = OrviScreenIgnoreReason::inactive;
    friend bool operator==(const OrviIgnoredScreen &, const OrviIgnoredScreen &) = default;
};

struct OrviScreenFilterResult {
    QList<OrviScreenCandidate> included;
    QList<OrviIgnoredScreen> ignored;

    QString logLine() const;

    friend bool operator==(const OrviScreenFilterResult &, const OrviScreenFilterResult &) = default;
};

namespace OrviScreenFilter {

// A side of exactly this many points is too small.
inline constexpr double minimumSide = 100;

std::optional<OrviScreenIgnoreReason> reason(const OrviScreenCandidate &candidate);
OrviScreenFilterResult filter(const QList<OrviScreenCandidate> &candidates);

// Among the candidates that pass the filter and have a notch: the first built-in one, else the
// first one.
std::optional<OrviScreenCandidate> notchScreen(const QList<OrviScreenCandidate> &candidates);

QString describe(const OrviScreenCandidate &candidate);

} // namespace OrviScreenFilter

} // namespace orvi
