#include "core/LRCLIB/TrackQuery.hpp"

#include "core/Text/UserText.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Spaces and tabs only: a line break is part of the text. The separator and the escape character
// are escaped so that two different tracks never share a key.
QString trimmedLower(const QString &text)
{
    QString field = UserText::trimmedSpacesAndTabs(text).toLower();
    field.replace(u"\\"_s, u"\\\\"_s);
    field.replace(u"|"_s, u"\\|"_s);
    return field;
}

QString durationPart(const std::optional<double> &duration)
{
    // A duration that is not finite or does not fit a whole number has no key of its own: it counts
    // as no duration.
    constexpr double limit = 9.2e18;
    if (!duration || !std::isfinite(*duration) || std::abs(*duration) >= limit)
        return u"-"_s;
    return QString::number(static_cast<qint64>(std::round(*duration)));
}

} // namespace

QString TrackQuery::cacheKey() const
{
    return trimmedLower(title) + u'|' + trimmedLower(artist) + u'|' + trimmedLower(album.value_or(QString()))
        + u'|' + durationPart(duration);
}

} // namespace orvi
