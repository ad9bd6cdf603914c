#pragma once

// The tray icon's menu as a popup window drawn by Orvi itself: titles with their shortcuts and
// separators, chosen with the mouse or the keyboard. It closes on a choice, Escape, or a click
// anywhere else; the choice runs after it has closed.

#include <QList>
#include <QRasterWindow>
#include <QString>
#include <functional>

namespace orvi {

class TrayMenuPopup final : public QRasterWindow {
    Q_OBJECT
public:
    struct Row {
        QString title;
        // As shown beside the title; empty: none.
        QString shortcut;
        bool isSeparator = false;
    };

    TrayMenuPopup();

    void setRows(const QList<Row> &rows);
    // Shows the menu with its top-left corner at `anchor` (device-independent pixels), moved inside
    // the screen's available area; no row is current until the mouse or the keyboard picks one.
    void popup(QPoint anchor);
    // The highlighted row, -1 for none.
    int currentRow() const { return m_current; }
    const QList<Row> &rows() const { return m_rows; }
    // Where a row is drawn, in the popup's coordinates.
    QRect rowRect(int row) const;
    // Closes the menu and runs the row's choice, as a click on it does.
    void choose(int row);

    // The chosen row, after the popup has closed.
    std::function<void(int row)> onChosen;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int rowAt(QPoint position) const;
    void setCurrent(int row);
    void moveCurrent(int step);
    void dismiss();
    QSize contentSize() const;

    QList<Row> m_rows;
    int m_current = -1;
    // A press that opened the menu may be released over it: only a release after a press or a move
    // inside the menu chooses.
    bool m_armed = false;
};

} // namespace orvi
