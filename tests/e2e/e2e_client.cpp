// A plain client window for the end-to-end scripts: it covers the given rectangle in full screen
// (or, with "janela", is an ordinary window with a title bar there), and, being a Qt window, names
// its process (_NET_WM_PID) so the window list can tie it to an application.
// Usage: e2e_client X Y WIDTH HEIGHT [janela]
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

class Client final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x30, 0x60, 0x90));
    }
};

int argument(const QStringList &args, qsizetype i)
{
    bool ok = false;
    const int value = args.value(i).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool ordinary = args.size() == 6 && args.at(5) == u"janela"_s;
    if (args.size() != 5 && !ordinary)
        return 2;
    const QRect rect(argument(args, 1), argument(args, 2), argument(args, 3), argument(args, 4));
    Client window;
    window.setTitle(ordinary ? u"janela"_s : u"tela cheia"_s);
    window.setGeometry(rect);
    if (QScreen *screen = app.screenAt(rect.center()))
        window.setScreen(screen);
    if (ordinary)
        window.show();
    else
        window.showFullScreen();
    return app.exec();
}
