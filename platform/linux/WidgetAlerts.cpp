/*
 * Queues alert requests and shows them one at a time as self-deleting message boxes: show appends
 * to the queue and starts showNext only while no box is open, and each box's finished handler
 * reports the chosen button and then opens the next one waiting.
 */
#include "platform/linux/WidgetAlerts.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace orvi {

void WidgetAlerts::show(const AlertRequest &request, std::function<void(int)> done)
{
    m_waiting.push_back({request, std::move(done)});
    if (!m_open)
        showNext();
}

void WidgetAlerts::showNext()
{
    if (m_waiting.empty())
        return;
    Pending next = std::move(m_waiting.front());
    m_waiting.pop_front();
    // m_open is set before the box opens, so a show() made while it is up only queues.
    m_open = true;
    auto *box = new QMessageBox();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QApplication::applicationDisplayName());
    box->setIcon(QMessageBox::Information);
    box->setText(next.request.message);
    box->setInformativeText(next.request.informativeText);
    box->setWindowModality(Qt::ApplicationModal);
    QList<QAbstractButton *> buttons;
    for (const QString &title : next.request.buttons) {
        QPushButton *button = box->addButton(title, QMessageBox::AcceptRole);
        if (buttons.isEmpty())
            box->setDefaultButton(button);
        buttons.append(button);
    }
    connect(box, &QMessageBox::finished, this, [this, box, buttons, done = std::move(next.done)](int) {
        // Closing the window without a button counts as the first (default) button.
        const qsizetype chosen = buttons.indexOf(box->clickedButton());
        // m_open is cleared before done runs, so a show() from inside done opens its alert at
        // once; the check after it then keeps showNext from running a second time.
        m_open = false;
        if (done)
            done(chosen < 0 ? 0 : int(chosen));
        if (!m_open)
            showNext();
    });
    box->open();
    box->raise();
    box->activateWindow();
}

} // namespace orvi
