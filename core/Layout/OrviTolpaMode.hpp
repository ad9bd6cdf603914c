#pragma once

// The mascot's mode in a closed pill, its two poses and how its paws meet the pill's edge.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class OrviTolpaMode { disabled, idleCentered, withMusic, withActivity };
enum class OrviTolpaImage { headphones, looking };
enum class OrviTolpaPawStyle { overhang, insideFlush };

namespace OrviTolpaModes {
const QList<OrviTolpaMode> &allCases();
QString rawValue(OrviTolpaMode mode);
std::optional<OrviTolpaMode> fromRaw(const QString &raw);
} // namespace OrviTolpaModes

namespace OrviTolpaImages {
const QList<OrviTolpaImage> &allCases();
QString rawValue(OrviTolpaImage image);
std::optional<OrviTolpaImage> fromRaw(const QString &raw);
QString assetName(OrviTolpaImage image);
} // namespace OrviTolpaImages

namespace OrviTolpaPawStyles {
const QList<OrviTolpaPawStyle> &allCases();
QString rawValue(OrviTolpaPawStyle style);
std::optional<OrviTolpaPawStyle> fromRaw(const QString &raw);
} // namespace OrviTolpaPawStyles

} // namespace orvi
