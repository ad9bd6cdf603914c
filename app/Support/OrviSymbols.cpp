/*
 * Keeps the fixed list of symbol names, maps a name to its SVG in the Qt resources, and falls back
 * to a question-mark symbol for unknown names. `render` draws the SVG at the exact size and turns
 * its brightness into the alpha of one tint colour. The image provider reads ids of the form
 * "name?color=hex", with white and 24 pixels per side as defaults.
 */
#include "app/Support/OrviSymbols.hpp"

#include <QImageReader>
#include <QUrlQuery>
#include <array>

using namespace Qt::StringLiterals;

namespace orvi::OrviSymbols {

namespace {

// One icon file per symbol, named after it.
constexpr std::array symbolNames {
    u"arrow.counterclockwise",
    u"arrow.up.arrow.down",
    u"arrow.up.right.square",
    u"backward.fill",
    u"bell.badge",
    u"bolt.fill",
    u"bubble.left.and.bubble.right",
    u"bubble.left.and.text.bubble.right",
    u"calendar",
    u"calendar.badge.checkmark",
    u"calendar.badge.plus",
    u"checkmark",
    u"chevron.down",
    u"chevron.up",
    u"circle.fill",
    u"clock.arrow.circlepath",
    u"cup.and.saucer",
    u"cup.and.saucer.fill",
    u"delete.left",
    u"doc",
    u"doc.on.clipboard",
    u"doc.on.doc",
    u"dot.radiowaves.left.and.right",
    u"ellipsis.circle",
    u"exclamationmark.circle.fill",
    u"exclamationmark.lock",
    u"exclamationmark.triangle",
    u"exclamationmark.triangle.fill",
    u"figure.wave",
    u"film",
    u"folder",
    u"forward.end.fill",
    u"forward.fill",
    u"gamecontroller",
    u"gearshape",
    u"gearshape.2",
    u"hand.raised",
    u"hourglass",
    u"house.fill",
    u"info.circle",
    u"ladybug",
    u"line.3.horizontal.decrease.circle",
    u"line.3.horizontal.decrease.circle.fill",
    u"link",
    u"lock.fill",
    u"lock.shield",
    u"lock.slash",
    u"lock.trianglebadge.exclamationmark",
    u"magnifyingglass",
    u"minus.circle",
    u"music.note",
    u"music.quarternote.3",
    u"note.text",
    u"pause.circle",
    u"pause.fill",
    u"photo",
    u"pin",
    u"pin.fill",
    u"pin.slash",
    u"play.fill",
    u"plus",
    u"plus.forwardslash.minus",
    u"questionmark.circle",
    u"rectangle.split.2x1",
    u"safari",
    u"speaker.slash",
    u"speaker.wave.2.fill",
    u"square.and.pencil",
    u"square.grid.2x2",
    u"square.grid.3x3",
    u"square.stack.3d.up.slash",
    u"text.alignleft",
    u"text.cursor",
    u"timer",
    u"trash",
    u"tray",
    u"video.fill",
    u"waveform",
    u"xmark",
    u"xmark.circle.fill",
};

// This name is itself in the list, so `resourcePath` always points at a listed file.
constexpr auto fallbackName = u"questionmark.circle";

QString pathOf(QStringView name)
{
    // The path is in the Qt resource system under the module's QML prefix, not on disk.
    return u":/qt/qml/Orvi/Support/resources/icons/"_s + name.toString() + u".svg"_s;
}

} // namespace

QStringList names()
{
    QStringList out;
    out.reserve(qsizetype(symbolNames.size()));
    for (QStringView name : symbolNames)
        out << name.toString();
    return out;
}

bool contains(const QString &name)
{
    // A linear search that compares string views, so no strings are allocated per lookup.
    return std::find(symbolNames.begin(), symbolNames.end(), QStringView(name)) != symbolNames.end();
}

QString resourcePath(const QString &name)
{
    return pathOf(contains(name) ? QStringView(name) : QStringView(fallbackName));
}

QImage render(const QString &name, const QSize &size, const QColor &color)
{
    // An empty size returns a null image without touching the reader.
    if (size.isEmpty())
        return {};
    // Qt's SVG image plugin draws it, so the SVG renderer loads with the first symbol shown, not at start.
    QImageReader reader(resourcePath(name), "svg");
    // Setting the scaled size makes the SVG draw at the target size, instead of scaling a bitmap
    // afterwards.
    reader.setScaledSize(size);
    // Converting to non-premultiplied ARGB32 lets each scan line be read directly as QRgb values.
    const QImage drawn = reader.read().convertToFormat(QImage::Format_ARGB32);
    // A failed read gives a null image whose size differs from the request, so the failure comes
    // back as a null image.
    if (drawn.size() != size)
        return {};
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const QRgb tint = color.rgba();
    for (int y = 0; y < size.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Brightness keeps the white strokes and cuts out the black marks.
            const int alpha = qAlpha(src[x]) * qGray(src[x]) / 255 * qAlpha(tint) / 255;
            // The output format is premultiplied, so the colour must be premultiplied by the
            // computed alpha.
            dst[x] = qPremultiply(qRgba(qRed(tint), qGreen(tint), qBlue(tint), alpha));
        }
    }
    return out;
}

} // namespace orvi::OrviSymbols

namespace orvi {

OrviSymbolImageProvider::OrviSymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage OrviSymbolImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // With no "?", `indexOf` returns −1 and `left(-1)` keeps the whole id as the name.
    const qsizetype query = id.indexOf(u'?');
    const QString name = id.left(query);
    QColor color(Qt::white);
    if (query >= 0) {
        // "#" would start a URL fragment, so the colour comes as bare hex digits.
        const QString hex = QUrlQuery(id.mid(query + 1)).queryItemValue(u"color"_s);
        const QColor asked = QColor::fromString(QString(u'#' + hex));
        if (asked.isValid())
            color = asked;
    }
    // Each missing dimension defaults to 24 on its own, so a request of 0×32 renders at 24×32.
    const QSize side(requestedSize.width() > 0 ? requestedSize.width() : 24,
        requestedSize.height() > 0 ? requestedSize.height() : 24);
    const QImage image = OrviSymbols::render(name, side, color);
    // The caller is told the size actually produced, which is 0×0 when rendering failed.
    if (size)
        *size = image.size();
    return image;
}

} // namespace orvi
