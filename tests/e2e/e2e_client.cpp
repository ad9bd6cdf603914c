// A plain client window for the end-to-end scripts.
//   e2e_client X Y WIDTH HEIGHT [janela]        covers the rectangle in full screen (or, with
//                                               "janela", is an ordinary window with a title bar
//                                               there); being a Qt window, it names its process
//                                               (_NET_WM_PID) so the window list can tie it to an
//                                               application
//   e2e_client backdrop white|busy|text X Y W H an ordinary frameless window under the pill: plain
//                                               white, a busy picture of saturated and light
//                                               colours with lines of dark and light text, or a
//                                               page of black text on white; titled "fundo" and
//                                               the look
//   e2e_client secret TEXT                      owns the clipboard with TEXT marked as a password
//                                               manager's secret, until killed
//   e2e_client rich TEXT HTML                   owns the clipboard with TEXT and its HTML form,
//                                               until killed
//   e2e_client paste FILE                       a white text window, "colar": on Ctrl+V it writes
//                                               the clipboard's formats (one line, comma-separated)
//                                               and its text to FILE, as a text field would paste
//   e2e_client destroy WINDOW                   destroys another client's X window (decimal or
//                                               0x id), as a window manager's close may, and ends
//   e2e_client bar                              a frameless white window, "barra", that draws its
//                                               own title bar (its top 40 pixels): a left press
//                                               there hands the move to the window manager
//   e2e_client grabbed KEYCODE MODIFIERS        exits 0 when another client holds a key grab of
//                                               the root window on that key and modifier mask
//                                               (the server refuses a second grab), else 1
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>
#include <QRasterWindow>
#include <QScreen>

#include <cstdlib>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

enum class Look { fullScreenBlue, white, busy, text };

class Client final : public QRasterWindow {
public:
    explicit Client(Look look)
        : m_look(look)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect all(QPoint(), size());
        switch (m_look) {
        case Look::fullScreenBlue:
            p.fillRect(all, QColor(0x30, 0x60, 0x90));
            return;
        case Look::white:
            p.fillRect(all, Qt::white);
            return;
        case Look::busy:
            paintBusy(p, all);
            return;
        case Look::text:
            paintText(p, all);
            return;
        }
    }

private:
    static void paintBusy(QPainter &p, const QRect &all)
    {
        // A fixed seed: every run paints the same picture.
        QRandomGenerator random(7);
        const QColor colours[] = {Qt::white, QColor(0xff, 0xeb, 0x3b), QColor(0x00, 0xe5, 0xff),
            QColor(0xff, 0x40, 0x81), QColor(0x76, 0xff, 0x03), QColor(0xff, 0x91, 0x00),
            QColor(0x29, 0x79, 0xff), QColor(0xf5, 0xf5, 0xf5), QColor(0xd5, 0x00, 0xf9), Qt::black};
        for (int y = 0; y < all.height(); y += 24) {
            for (int x = 0; x < all.width(); x += 24 + int(random.bounded(40))) {
                p.fillRect(QRect(x, y, 64, 24), colours[random.bounded(int(std::size(colours)))]);
            }
        }
        QFont font = p.font();
        font.setPixelSize(13);
        p.setFont(font);
        for (int y = 14; y < all.height(); y += 18) {
            p.setPen(random.bounded(2) ? Qt::black : Qt::white);
            p.drawText(QPoint(int(random.bounded(40)), y),
                u"Orvi painel Calculadora 12,5 × 3 = 37,5 · texto de fundo movimentado "_s.repeated(4));
        }
    }

    // A settings page's words, as a window behind the open panel shows them: black on white, every line.
    static void paintText(QPainter &p, const QRect &all)
    {
        p.fillRect(all, Qt::white);
        QFont font = p.font();
        font.setPixelSize(15);
        p.setFont(font);
        p.setPen(Qt::black);
        const QString lines[] = {u"Ajustes do Orvi — Geral, Aparência, Atalhos"_s,
            u"Passe o ponteiro sobre a cápsula para abrir o painel; clique fora dele para fechar."_s,
            u"Opacidade do painel 100 % · Estilo automático · Esconder em tela cheia"_s};
        for (int line = 0; 16 + line * 20 < all.height(); ++line)
            p.drawText(QPoint(8 + (line % 4) * 9, 16 + line * 20), (lines[line % 3] + u"   "_s).repeated(3));
    }

    Look m_look;
};

class PasteTarget final : public QRasterWindow {
public:
    explicit PasteTarget(QString path)
        : m_path(std::move(path))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(QPoint(), size()), Qt::white);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_V || event->modifiers() != Qt::ControlModifier)
            return;
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QFile out(m_path);
        if (!data || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        out.write(data->formats().join(u',').toUtf8() + '\n' + data->text().toUtf8());
    }

private:
    QString m_path;
};

int argument(const QStringList &args, qsizetype i)
{
    bool ok = false;
    const int value = args.value(i).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// A client-side title bar: the application takes the press and asks the window manager to move it.
class OwnTitleBar final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(QPoint(), size()), Qt::white);
        p.fillRect(QRect(0, 0, width(), 40), QColor(0x30, 0x30, 0x30));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && event->position().y() < 40)
            startSystemMove();
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == u"secret"_s && args.size() == 3) {
        auto *data = new QMimeData;
        data->setText(args.at(2));
        data->setData(u"x-kde-passwordManagerHint"_s, "secret");
        QGuiApplication::clipboard()->setMimeData(data);
        return app.exec();
    }
    if (args.value(1) == u"rich"_s && args.size() == 4) {
        auto *data = new QMimeData;
        data->setText(args.at(2));
        data->setHtml(args.at(3));
        QGuiApplication::clipboard()->setMimeData(data);
        return app.exec();
    }
    if (args.value(1) == u"destroy"_s && args.size() == 3) {
        bool ok = false;
        const uint id = args.at(2).toUInt(&ok, 0);
        auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
        if (!ok || !x11)
            return 2;
        xcb_connection_t *c = x11->connection();
        xcb_generic_error_t *error = xcb_request_check(c, xcb_destroy_window_checked(c, id));
        const bool destroyed = !error;
        std::free(error);
        return destroyed ? 0 : 1;
    }
    if (args.value(1) == u"grabbed"_s && args.size() == 4) {
        bool keyOk = false;
        bool modsOk = false;
        const uint key = args.at(2).toUInt(&keyOk);
        const uint mods = args.at(3).toUInt(&modsOk);
        auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
        if (!keyOk || !modsOk || key > 255 || !x11)
            return 2;
        xcb_connection_t *c = x11->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_generic_error_t *error = xcb_request_check(c,
            xcb_grab_key_checked(
                c, 0, root, uint16_t(mods), xcb_keycode_t(key), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool taken = error && error->error_code == XCB_ACCESS;
        std::free(error);
        if (!taken)
            std::free(
                xcb_request_check(c, xcb_ungrab_key_checked(c, xcb_keycode_t(key), root, uint16_t(mods))));
        return taken ? 0 : 1;
    }
    if (args.value(1) == u"bar"_s && args.size() == 2) {
        OwnTitleBar window;
        window.setTitle(u"barra"_s);
        window.setFlag(Qt::FramelessWindowHint);
        window.setGeometry(QRect(100, 100, 500, 400));
        window.show();
        return app.exec();
    }
    if (args.value(1) == u"paste"_s && args.size() == 3) {
        PasteTarget window(args.at(2));
        window.setTitle(u"colar"_s);
        window.setGeometry(QRect(100, 500, 400, 200));
        window.show();
        return app.exec();
    }
    const bool backdrop = args.value(1) == u"backdrop"_s;
    const bool ordinary = !backdrop && args.size() == 6 && args.at(5) == u"janela"_s;
    if (args.size() != (backdrop ? 7 : 5) && !ordinary)
        return 2;
    const qsizetype at = backdrop ? 3 : 1;
    const QRect rect(
        argument(args, at), argument(args, at + 1), argument(args, at + 2), argument(args, at + 3));
    const QString look = args.value(2);
    Client window(!backdrop     ? Look::fullScreenBlue
            : look == u"busy"_s ? Look::busy
            : look == u"text"_s ? Look::text
                                : Look::white);
    window.setTitle(backdrop ? u"fundo "_s + look : ordinary ? u"janela"_s : u"tela cheia"_s);
    window.setGeometry(rect);
    if (QScreen *screen = app.screenAt(rect.center()))
        window.setScreen(screen);
    if (backdrop) {
        window.setFlag(Qt::FramelessWindowHint);
        window.show();
    } else if (ordinary) {
        window.show();
    } else {
        window.showFullScreen();
    }
    return app.exec();
}
