/*
 * Draws and runs the tray's menu as a frameless popup window. Rows stack top to bottom by the
 * application font, and contentSize and rowRect compute the same stacking, so hit tests, painting
 * and accessibility agree. popup places the window, shows it and grabs keyboard and mouse. Mouse,
 * keys and focus loss then move the highlight, choose a row or dismiss, and choose reports the row
 * through onChosen only after the popup has hidden. An accessibility factory exposes the popup and
 * each row to screen readers, and focus events follow the highlight.
 */
#include "platform/linux/TrayMenuPopup.hpp"

#include <QAccessible>
#include <QAccessibleObject>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace orvi {

namespace {

// The menu and its rows as screen readers see them: a popup menu of menu items, each pressable.
class RowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(TrayMenuPopup *popup, int row)
        : m_popup(popup)
        , m_row(row)
    {
    }
    // A row interface outlives changes to the rows; an index past the current list, or a destroyed
    // popup, makes it invalid and all its answers empty.
    bool isValid() const override { return m_popup && m_row < m_popup->rows().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_popup; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_popup); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const TrayMenuPopup::Row &row = m_popup->rows()[m_row];
        // Only two texts are given: the title as the name and the shortcut text as the
        // accelerator.
        return t == QAccessible::Name ? row.title : t == QAccessible::Accelerator ? row.shortcut : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_popup->rowRect(m_row);
        return QRect(m_popup->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return isValid() && m_popup->rows()[m_row].isSeparator ? QAccessible::Separator
                                                               : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Computed even when invalid, so a gone popup reads as invisible and not focusable.
        state.invisible = !m_popup || !m_popup->isVisible();
        state.focusable = isValid() && !m_popup->rows()[m_row].isSeparator;
        state.focused = state.focusable && m_popup->currentRow() == m_row;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override
    {
        // Separators offer no press action.
        return role() == QAccessible::MenuItem ? QStringList {pressAction()} : QStringList();
    }
    void doAction(const QString &name) override
    {
        // Pressing goes through choose, so it behaves exactly as a mouse choice would.
        if (name == pressAction() && isValid())
            m_popup->choose(m_row);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TrayMenuPopup> m_popup;
    int m_row;
};

class PopupAccessible final : public QAccessibleObject {
public:
    explicit PopupAccessible(TrayMenuPopup *popup)
        : QAccessibleObject(popup)
    {
    }
    ~PopupAccessible() override
    {
        // The row interfaces were registered with Qt, so they are deleted through it by id when
        // the popup's interface goes.
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }
    QWindow *window() const override { return popup(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    int childCount() const override { return int(popup()->rows().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Row interfaces are made once per index and kept by Qt's registry, as their ids must last.
        while (m_rows.size() <= index)
            m_rows.append(
                QAccessible::registerAccessibleInterface(new RowAccessible(popup(), int(m_rows.size()))));
        return QAccessible::accessibleInterface(m_rows[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < m_rows.size(); ++i)
            if (QAccessible::accessibleInterface(m_rows[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Qt gives global coordinates, while rows are hit-tested in the popup's own.
        const QPoint local = popup()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (popup()->rowRect(i).contains(local))
                return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? popup()->title() : QString();
    }
    QRect rect() const override { return popup()->geometry(); }
    QAccessible::Role role() const override { return QAccessible::PopupMenu; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !popup()->isVisible();
        return state;
    }

private:
    // object() is the popup passed to the constructor, and the factory makes this interface only
    // for a TrayMenuPopup.
    TrayMenuPopup *popup() const { return static_cast<TrayMenuPopup *>(object()); }
    mutable QList<QAccessible::Id> m_rows;
};

QAccessibleInterface *accessibleMenu(const QString &, QObject *object)
{
    // Returning nullptr for other objects lets Qt try its other factories.
    if (auto *popup = qobject_cast<TrayMenuPopup *>(object))
        return new PopupAccessible(popup);
    return nullptr;
}

constexpr int kPadding = 4;
constexpr int kTextMargin = 14;
constexpr int kShortcutGap = 32;
constexpr int kSeparatorHeight = 9;
constexpr int kMinimumWidth = 160;

// Ten pixels over the font height give each row its room; rowRect and contentSize both use this,
// so they stay in step.
int rowHeight(const QFontMetrics &metrics)
{
    return metrics.height() + 10;
}

} // namespace

TrayMenuPopup::TrayMenuPopup()
{
    // The factory is installed once per process, when the first popup is made.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleMenu);
        return true;
    }();
    Q_UNUSED(accessible);
    // Qt::Popup makes it a transient menu window, and it is frameless because its border is
    // painted.
    setFlags(Qt::Popup | Qt::FramelessWindowHint);
    setTitle(QStringLiteral("Orvi"));
}

void TrayMenuPopup::setRows(const QList<Row> &rows)
{
    // The highlight is dropped, since the old index may name another row or none.
    m_rows = rows;
    m_current = -1;
    // A hidden popup is sized by the next popup() call instead.
    if (isVisible()) {
        resize(contentSize());
        requestUpdate();
        update();
    }
}

QSize TrayMenuPopup::contentSize() const
{
    const QFontMetrics metrics(QGuiApplication::font());
    int titles = 0;
    int shortcuts = 0;
    // With three rows, one separator and a font height of 16: 2*4 + 3*26 + 9 = 95 pixels.
    int height = 2 * kPadding;
    for (const Row &row : m_rows) {
        if (row.isSeparator) {
            height += kSeparatorHeight;
            continue;
        }
        titles = std::max(titles, metrics.horizontalAdvance(row.title));
        if (!row.shortcut.isEmpty())
            shortcuts = std::max(shortcuts, metrics.horizontalAdvance(row.shortcut));
        height += rowHeight(metrics);
    }
    // The shortcut column and its gap count only if some row has a shortcut; titles 100 wide with
    // no shortcut give 8 + 28 + 100 = 136, raised to the 160 minimum.
    const int width
        = 2 * kPadding + 2 * kTextMargin + titles + (shortcuts > 0 ? kShortcutGap + shortcuts : 0);
    return {std::max(width, kMinimumWidth), height};
}

QRect TrayMenuPopup::rowRect(int row) const
{
    const QFontMetrics metrics(QGuiApplication::font());
    // Rows stack from the top padding in list order, each as wide as the window less padding; an
    // index out of range gives an empty rectangle.
    int top = kPadding;
    for (int i = 0; i < m_rows.size(); ++i) {
        const int h = m_rows[i].isSeparator ? kSeparatorHeight : rowHeight(metrics);
        if (i == row)
            return {kPadding, top, width() - 2 * kPadding, h};
        top += h;
    }
    return {};
}

int TrayMenuPopup::rowAt(QPoint position) const
{
    // Separators are never hit, so hovering or releasing over one chooses nothing.
    for (int i = 0; i < m_rows.size(); ++i)
        if (!m_rows[i].isSeparator && rowRect(i).contains(position))
            return i;
    return -1;
}

void TrayMenuPopup::popup(QPoint anchor)
{
    const QSize size = contentSize();
    // The screen under the anchor, or else the primary screen, bounds the popup.
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QPoint topLeft = anchor;
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Below a tray at the top, above one at the bottom; never past the screen's edges.
        if (topLeft.y() + size.height() > area.bottom())
            topLeft.setY(std::max(area.top(), anchor.y() - size.height()));
        // The upper bound is kept at least area.left(), so clamp's bounds never cross; a menu
        // wider than the screen starts at its left edge.
        topLeft.setX(
            std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        setScreen(screen);
    }
    // Each opening starts with no highlight and unarmed, so a release before any press or motion
    // inside chooses nothing.
    m_current = -1;
    m_armed = false;
    setGeometry(QRect(topLeft, size));
    show();
    raise();
    requestActivate();
    // The keyboard and every click, inside or not, come here until the menu closes.
    setKeyboardGrabEnabled(true);
    setMouseGrabEnabled(true);
}

void TrayMenuPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette palette = QGuiApplication::palette();
    const QFont font = QGuiApplication::font();
    painter.setFont(font);
    // The window is filled and outlined in the palette's Mid colour; the outline is one pixel
    // smaller so a one-pixel pen stays inside the right and bottom edges.
    painter.fillRect(QRect(QPoint(0, 0), size()), palette.window());
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(QRect(QPoint(0, 0), size() - QSize(1, 1)));
    for (int i = 0; i < m_rows.size(); ++i) {
        const QRect rect = rowRect(i);
        const Row &row = m_rows[i];
        if (row.isSeparator) {
            painter.setPen(palette.color(QPalette::Mid));
            const int y = rect.center().y();
            // A separator is a centred line, inset by half the text margin on each side.
            painter.drawLine(rect.left() + kTextMargin / 2, y, rect.right() - kTextMargin / 2, y);
            continue;
        }
        const bool current = i == m_current;
        if (current)
            painter.fillRect(rect, palette.highlight());
        painter.setPen(palette.color(current ? QPalette::HighlightedText : QPalette::WindowText));
        // The title and the shortcut share one text rectangle, aligned to its opposite ends.
        const QRect text = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, row.title);
        if (!row.shortcut.isEmpty())
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, row.shortcut);
    }
}

void TrayMenuPopup::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position);
    // Motion inside arms the popup, so a later release there can choose.
    if (QRect(QPoint(0, 0), size()).contains(position))
        m_armed = true;
    // Leaving the popup clears the highlight, but crossing a separator or the padding inside keeps
    // the last one.
    if (row != m_current && (row >= 0 || !QRect(QPoint(0, 0), size()).contains(position)))
        setCurrent(row);
}

void TrayMenuPopup::mousePressEvent(QMouseEvent *event)
{
    // With the mouse grabbed, clicks outside arrive here too, at positions beyond the window, and
    // close the menu.
    if (!QRect(QPoint(0, 0), size()).contains(event->position().toPoint())) {
        dismiss();
        return;
    }
    m_armed = true;
}

void TrayMenuPopup::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press or motion inside since opening is ignored.
    if (!m_armed)
        return;
    const int row = rowAt(event->position().toPoint());
    if (row >= 0)
        choose(row);
}

void TrayMenuPopup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        moveCurrent(1);
        return;
    case Qt::Key_Up:
        moveCurrent(-1);
        return;
    case Qt::Key_Home:
        // Home and End start from just outside the list, so the step lands on the first or last
        // non-separator row.
        m_current = -1;
        moveCurrent(1);
        return;
    case Qt::Key_End:
        m_current = int(m_rows.size());
        moveCurrent(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_current >= 0)
            choose(m_current);
        return;
    case Qt::Key_Escape:
        dismiss();
        return;
    default:
        break;
    }
    // A shown shortcut chooses its row while the menu is open.
    const QKeySequence pressed(event->keyCombination());
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].shortcut.isEmpty()
            && QKeySequence(m_rows[i].shortcut, QKeySequence::NativeText).matches(pressed)
                == QKeySequence::ExactMatch) {
            choose(i);
            return;
        }
    }
}

void TrayMenuPopup::focusOutEvent(QFocusEvent *)
{
    // Losing focus to another window closes the menu as Escape does.
    dismiss();
}

void TrayMenuPopup::moveCurrent(int step)
{
    const int count = int(m_rows.size());
    if (count == 0)
        return;
    int row = m_current;
    // Stepping up with no highlight starts past the end, so Up first lands on the last row.
    if (row < 0 && step < 0)
        row = count;
    for (int tried = 0; tried < count; ++tried) {
        // The double modulo wraps negatives: with count 5, row 0 and step -1, ((-1 % 5) + 5) % 5 =
        // 4. At most count tries are made, so a list of only separators ends with no highlight.
        row = ((row + step) % count + count) % count;
        if (!m_rows[row].isSeparator) {
            setCurrent(row);
            return;
        }
    }
}

void TrayMenuPopup::setCurrent(int row)
{
    m_current = row;
    update();
    // Screen readers follow the highlighted row as the focus.
    if (row >= 0 && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The event names the row by its child index, the same index PopupAccessible::child uses.
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

void TrayMenuPopup::choose(int row)
{
    // Out-of-range indexes and separators are ignored, whether the choice comes from the mouse,
    // keys or accessibility.
    if (row < 0 || row >= m_rows.size() || m_rows[row].isSeparator)
        return;
    dismiss();
    // After the grab is gone: the choice may open a window that takes the focus.
    QTimer::singleShot(0, this, [this, row] {
        // The timer's context is this popup, so the choice is dropped if the popup is destroyed
        // first.
        if (onChosen)
            onChosen(row);
    });
}

void TrayMenuPopup::dismiss()
{
    // An already hidden popup has nothing to release, so repeated dismissals, such as Escape
    // followed by focus loss, do nothing.
    if (!isVisible())
        return;
    // The grabs are released before hiding, so no input stays captured by a hidden window.
    setMouseGrabEnabled(false);
    setKeyboardGrabEnabled(false);
    hide();
}

} // namespace orvi
