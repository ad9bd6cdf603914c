#include "core/LRCLIB/TrackQuery.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

bool isQuerySpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The separator and the escape character are escaped so that two different tracks never share a
// key.
QString trimmedLower(const QString &text)
{
    QString field = TrackQuery::trimmed(text).toLower();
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

QString TrackQuery::trimmed(const QString &field)
{
    qsizetype begin = 0, end = field.size();
    while (begin < end && isQuerySpace(field[begin]))
        ++begin;
    while (end > begin && isQuerySpace(field[end - 1]))
        --end;
    return field.sliced(begin, end - begin);
}

QString TrackQuery::cacheKey() const
{
    return trimmedLower(title) + u'|' + trimmedLower(artist) + u'|' + trimmedLower(album.value_or(QString()))
        + u'|' + durationPart(duration);
}

} // namespace orvi
