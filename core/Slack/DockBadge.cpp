#include "core/Slack/DockBadge.hpp"

#include "core/Text/UserText.hpp"

#include <QList>
#include <charconv>

using namespace Qt::StringLiterals;

namespace orvi {

DockBadge DockBadge::parse(const std::optional<QString> &raw)
{
    if (!raw)
        return none();
    const QString trimmed = raw->trimmed();
    if (trimmed.isEmpty())
        return none();
    QString digits = trimmed;
    const bool capped = digits.endsWith(u'+');
    if (capped)
        digits.chop(1);
    digits.remove(u'.');
    digits.remove(u',');
    if (digits.isEmpty())
        return makeMark(trimmed);
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return makeMark(trimmed);
    const QByteArray ascii = digits.toLatin1();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (error != std::errc() || end != ascii.constData() + ascii.size())
        return makeMark(trimmed);
    return makeCount(value, capped);
}

bool DockBadge::isDotLike(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Counted as a person sees them: three flags are three characters, not six scalars.
    const qsizetype characters = UserText::characterCount(trimmed);
    if (characters == 0 || characters > 3)
        return false;
    for (const uint scalar : trimmed.toUcs4()) {
        const char32_t c = char32_t(scalar);
        if (QChar::isLetter(c) || QChar::category(c) == QChar::Number_DecimalDigit)
            return false;
    }
    return true;
}

QString DockBadge::summary() const
{
    switch (kind) {
    case Kind::count:
        return QString::number(count) + (capped ? u"+ não lidas"_s : u" não lidas"_s);
    case Kind::mark:
        return u"selo sem número: \""_s + text + u'"';
    case Kind::none:
        break;
    }
    return u"sem selo"_s;
}

} // namespace orvi
