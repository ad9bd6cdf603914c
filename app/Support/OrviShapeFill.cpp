/*
 * A one-pass reader turns SVG path text into numbers and command letters, and `parse` builds a
 * QPainterPath from M, L, H, V, C, Q and Z commands. `setPath` only drops the cached outline;
 * `paint` parses it when first needed, then fills it with the solid colour or with a top-to-bottom
 * gradient when `bottomColor` is valid. The outline is parsed once per path change, however many
 * times it is painted.
 */
#include "app/Support/OrviShapeFill.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <optional>

namespace orvi {

namespace {

// Reads numbers and command letters off path data, one pass.
class PathReader {
public:
    // Only a view is kept, so the text must outlive the reader; `parse` uses it only within its
    // own call.
    explicit PathReader(QStringView data)
        : m_data(data)
    {
    }

    // Commas and whitespace both count as separators, so "1,2" and "1 2" read the same.
    void skipSeparators()
    {
        while (m_at < m_data.size() && (m_data[m_at].isSpace() || m_data[m_at] == u','))
            ++m_at;
    }
    bool atEnd()
    {
        skipSeparators();
        return m_at >= m_data.size();
    }
    // The next command letter, if one comes next.
    std::optional<QChar> command()
    {
        skipSeparators();
        if (m_at < m_data.size() && m_data[m_at].isLetter())
            return m_data[m_at++];
        return std::nullopt;
    }
    bool numberNext()
    {
        skipSeparators();
        if (m_at >= m_data.size())
            return false;
        const QChar c = m_data[m_at];
        // Only checks how the next token starts. `parse` uses it to spot numbers that repeat the
        // previous command.
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    // Reads an optional sign, digits, an optional fraction, then an optional exponent; at least
    // one digit is required. "-.5" gives −0.5, and "1.2.3" gives 1.2 and leaves ".3" for the next
    // read.
    std::optional<double> number()
    {
        skipSeparators();
        const qsizetype start = m_at;
        const auto digits = [this] {
            const qsizetype from = m_at;
            while (m_at < m_data.size() && m_data[m_at].isDigit())
                ++m_at;
            return m_at > from;
        };
        if (m_at < m_data.size() && (m_data[m_at] == u'-' || m_data[m_at] == u'+'))
            ++m_at;
        bool any = digits();
        if (m_at < m_data.size() && m_data[m_at] == u'.') {
            ++m_at;
            any = digits() || any;
        }
        // A lone sign or dot yields nothing with the position already past it; every caller stops
        // parsing on nothing.
        if (!any)
            return std::nullopt;
        if (m_at < m_data.size() && (m_data[m_at] == u'e' || m_data[m_at] == u'E')) {
            qsizetype mark = m_at++;
            if (m_at < m_data.size() && (m_data[m_at] == u'-' || m_data[m_at] == u'+'))
                ++m_at;
            if (!digits())
                m_at = mark; // an "e" not followed by an exponent is not part of the number
        }
        bool ok = false;
        const double value = m_data.sliced(start, m_at - start).toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    std::optional<QPointF> point()
    {
        // A point needs both coordinates; a missing y gives nothing, even if x was read.
        const auto x = number();
        if (!x)
            return std::nullopt;
        const auto y = number();
        if (!y)
            return std::nullopt;
        return QPointF(*x, *y);
    }

private:
    QStringView m_data;
    qsizetype m_at = 0;
};

} // namespace

OrviShapeFill::OrviShapeFill(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void OrviShapeFill::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    // Read when painted: bindings often set several outlines before a frame draws one.
    m_outline.reset();
    update();
    Q_EMIT pathChanged();
}

void OrviShapeFill::setFillColor(const QColor &color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    update();
    Q_EMIT fillColorChanged();
}

void OrviShapeFill::setBottomColor(const QColor &color)
{
    if (color == m_bottomColor)
        return;
    m_bottomColor = color;
    update();
    Q_EMIT bottomColorChanged();
}

void OrviShapeFill::paint(QPainter *painter)
{
    if (!m_outline)
        m_outline = parse(m_path);
    // Empty or unreadable data paints nothing at all.
    if (m_outline->isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (m_bottomColor.isValid()) {
        // The gradient runs from y = 0 to the item's height in item coordinates, so it spans the
        // item, not the outline's own bounds.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, m_fillColor);
        gradient.setColorAt(1, m_bottomColor);
        painter->setBrush(gradient);
    } else {
        painter->setBrush(m_fillColor);
    }
    painter->drawPath(*m_outline);
}

QPainterPath OrviShapeFill::parse(QStringView data)
{
    QPainterPath path;
    PathReader reader(data);
    QPointF current;
    QPointF subpathStart;
    std::optional<QChar> command = reader.command();
    while (command) {
        const bool relative = command->isLower();
        // Lower-case commands are offsets from the current point, so every point of one command
        // shares that same origin.
        const QPointF origin = relative ? current : QPointF();
        const char16_t kind = command->toUpper().unicode();
        if (kind == u'Z') {
            path.closeSubpath();
            // Z returns the current point to the subpath's start, so a relative command after it
            // starts from there.
            current = subpathStart;
        } else if (kind == u'M' || kind == u'L') {
            const auto to = reader.point();
            if (!to)
                break;
            current = origin + *to;
            if (kind == u'M') {
                path.moveTo(current);
                subpathStart = current;
            } else {
                path.lineTo(current);
            }
        } else if (kind == u'H' || kind == u'V') {
            const auto value = reader.number();
            if (!value)
                break;
            // H and V change only one coordinate; the other is kept from the current point.
            if (kind == u'H')
                current.setX((relative ? current.x() : 0) + *value);
            else
                current.setY((relative ? current.y() : 0) + *value);
            path.lineTo(current);
        } else if (kind == u'C') {
            const auto c1 = reader.point();
            // Each point is read only if the one before it succeeded, so a short curve stops at
            // the first missing value.
            const auto c2 = c1 ? reader.point() : std::nullopt;
            const auto to = c2 ? reader.point() : std::nullopt;
            if (!to)
                break;
            path.cubicTo(origin + *c1, origin + *c2, origin + *to);
            current = origin + *to;
        } else if (kind == u'Q') {
            const auto c = reader.point();
            const auto to = c ? reader.point() : std::nullopt;
            if (!to)
                break;
            path.quadTo(origin + *c, origin + *to);
            current = origin + *to;
        } else {
            // Any other command, such as A, S or T, ends the outline with what was built so far.
            break;
        }
        if (reader.atEnd())
            break;
        // Numbers right after a command's own repeat it (a moveto's go on as linetos).
        if (kind != u'Z' && reader.numberNext()) {
            if (kind == u'M')
                command = relative ? QChar(u'l') : QChar(u'L');
            continue;
        }
        // If the next token is neither a number nor a letter, no command is read and the loop
        // ends.
        command = reader.command();
    }
    return path;
}

} // namespace orvi
