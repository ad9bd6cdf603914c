#include "platform/linux/XEmbedTrayIcon.hpp"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

namespace orvi {

namespace {

// The size the trays ask for; the tray resizes the window to its own.
constexpr int kIconSize = 22;
constexpr int kToolTipDelayMs = 700;

class ToolTipWindow final : public QRasterWindow {
public:
    explicit ToolTipWindow(QString text)
        : m_text(std::move(text))
    {
        setFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        const QFontMetrics metrics(QGuiApplication::font());
        resize(metrics.boundingRect(QRect(0, 0, 400, 1000), Qt::TextWordWrap, m_text).size() + QSize(12, 8));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPalette palette = QGuiApplication::palette();
        painter.fillRect(QRect(QPoint(0, 0), size()), palette.toolTipBase());
        painter.setPen(palette.color(QPalette::Mid));
        painter.drawRect(QRect(QPoint(0, 0), size() - QSize(1, 1)));
        painter.setPen(palette.color(QPalette::ToolTipText));
        painter.setFont(QGuiApplication::font());
        painter.drawText(QRect(QPoint(0, 0), size()).adjusted(6, 4, -6, -4), Qt::TextWordWrap, m_text);
    }

private:
    QString m_text;
};

QObject *platformNative()
{
    return QGuiApplication::platformNativeInterface();
}

} // namespace

XEmbedTrayIcon::XEmbedTrayIcon()
{
    // The xcb plugin docks a window of this name into the XEmbed tray and gives it the tray's visual.
    setObjectName(QStringLiteral("QSystemTrayIconSysWindow"));
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    setTitle(QStringLiteral("Orvi"));
    resize(kIconSize, kIconSize);
    // Trays that size their icons by request read the minimum.
    setMinimumSize(QSize(kIconSize, kIconSize));
    m_toolTipDelay.setSingleShot(true);
    m_toolTipDelay.setInterval(kToolTipDelayMs);
    connect(&m_toolTipDelay, &QTimer::timeout, this, &XEmbedTrayIcon::showToolTip);
    // A tray that starts, ends or is replaced: dock again, or leave.
    if (QObject *native = platformNative())
        connect(native, SIGNAL(systemTrayWindowChanged(QScreen *)), this, SLOT(sync()));
}

XEmbedTrayIcon::~XEmbedTrayIcon() = default;

bool XEmbedTrayIcon::trayAvailable()
{
    auto *native = QGuiApplication::platformNativeInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    return native && screen && native->nativeResourceForScreen(QByteArrayLiteral("traywindow"), screen);
}

void XEmbedTrayIcon::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void XEmbedTrayIcon::setToolTip(const QString &text)
{
    m_toolTip = text;
}

void XEmbedTrayIcon::setWanted(bool wanted)
{
    m_wanted = wanted;
    sync();
}

void XEmbedTrayIcon::sync()
{
    const bool dock = m_wanted && trayAvailable();
    if (isVisible())
        hide();
    if (dock)
        show();
}

QRect XEmbedTrayIcon::globalGeometry() const
{
    if (!isVisible())
        return {};
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void XEmbedTrayIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int side = std::min(width(), height());
    m_icon.paint(&painter, QRect((width() - side) / 2, (height() - side) / 2, side, side));
}

void XEmbedTrayIcon::mousePressEvent(QMouseEvent *)
{
    m_toolTipDelay.stop();
    m_toolTipWindow.reset();
    const QRect at = globalGeometry();
    if (onClicked)
        onClicked(at.isValid() ? at.bottomLeft() + QPoint(0, 1) : QCursor::pos());
}

void XEmbedTrayIcon::mouseMoveEvent(QMouseEvent *)
{
    if (!m_toolTipWindow)
        m_toolTipDelay.start();
}

bool XEmbedTrayIcon::event(QEvent *event)
{
    if (event->type() == QEvent::Leave) {
        m_toolTipDelay.stop();
        m_toolTipWindow.reset();
    }
    return QRasterWindow::event(event);
}

void XEmbedTrayIcon::showToolTip()
{
    if (m_toolTip.isEmpty() || !isVisible())
        return;
    m_toolTipWindow = std::make_unique<ToolTipWindow>(m_toolTip);
    const QRect icon = globalGeometry();
    QPoint at = icon.bottomLeft() + QPoint(0, 4);
    if (QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        if (at.y() + m_toolTipWindow->height() > area.y() + area.height())
            at.setY(icon.top() - m_toolTipWindow->height() - 4);
        at.setX(std::clamp(
            at.x(), area.left(), std::max(area.left(), area.x() + area.width() - m_toolTipWindow->width())));
    }
    m_toolTipWindow->setPosition(at);
    m_toolTipWindow->show();
}

} // namespace orvi
