// Renders an SVG icon to square PNGs for the desktop's icon theme, at build time.
//   orvi-icon-render SOURCE.svg OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZExSIZE.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Needs the program name, source, folder and at least one size; usage errors exit with 2 and
    // file errors with 1.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: orvi-icon-render SOURCE.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "not an SVG image: %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // Each size is checked only when its turn comes, so a bad size after good ones leaves the
    // earlier PNGs already written.
    for (const QString &text : args.mid(3)) {
        bool ok = false;
        const int side = text.toInt(&ok);
        if (!ok || side < 1 || side > 1024) {
            std::fprintf(stderr, "bad size: %s\n", qPrintable(text));
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle the SVG is scaled to fill the whole square image.
        svg.render(&painter);
        // Ends painting before the image is saved.
        painter.end();
        // Uses the size text as typed, so an argument of "048" writes 048x048.png.
        const QString path = args.at(2) + u'/' + text + u'x' + text + QStringLiteral(".png");
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
