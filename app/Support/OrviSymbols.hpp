#pragma once

// The symbols the views name ("gearshape", "music.note", …) and the icon each one is drawn with.
// Every symbol is one of our SVG line icons; a name outside the table draws the fallback symbol,
// so no symbol is ever shown as a blank.

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QStringList>

namespace orvi {

namespace OrviSymbols {

// Every symbol name the program uses.
QStringList names();
// The resource of the icon drawn for `name`: the fallback's for an unknown name.
QString resourcePath(const QString &name);
bool contains(const QString &name);
// The icon rendered at `size` pixels in `color`: white strokes take the colour, black marks inside
// filled shapes are cut out.
QImage render(const QString &name, const QSize &size, const QColor &color);

} // namespace OrviSymbols

// Serves "image://orvisymbol/<name>?color=<aarrggbb>" to the views.
class OrviSymbolImageProvider final : public QQuickImageProvider {
public:
    OrviSymbolImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace orvi
