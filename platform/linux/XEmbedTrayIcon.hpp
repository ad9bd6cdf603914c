#pragma once

// A tray icon in an XEmbed system tray, drawn by Orvi: a small window the X11 platform plugin docks
// into the tray (it does so for windows that carry the name its own tray icons use). It shows only
// while a tray exists, and docks again when a tray appears later. A pause over it shows the tooltip.

#include <QIcon>
#include <QRasterWindow>
#include <QTimer>
#include <functional>
#include <memory>

namespace orvi {

class XEmbedTrayIcon final : public QRasterWindow {
    Q_OBJECT
public:
    XEmbedTrayIcon();
    ~XEmbedTrayIcon() override;

    // Whether this display has an XEmbed tray to dock into.
    static bool trayAvailable();

    void setIcon(const QIcon &icon);
    void setToolTip(const QString &text);
    // Docks while a tray exists; false: leaves the tray.
    void setWanted(bool wanted);
    // Where the icon is on the screen, when docked.
    QRect globalGeometry() const;

    // A click with any button, at the icon's bottom-left corner.
    std::function<void(QPoint anchor)> onClicked;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private Q_SLOTS:
    void sync();

private:
    void showToolTip();

    QIcon m_icon;
    QString m_toolTip;
    bool m_wanted = false;
    QTimer m_toolTipDelay;
    std::unique_ptr<QRasterWindow> m_toolTipWindow;
};

} // namespace orvi
