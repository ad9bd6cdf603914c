#include "platform/linux/WidgetAlerts.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace orvi {

void WidgetAlerts::show(const AlertRequest &request, std::function<void(int)> done)
{
    auto *box = new QMessageBox();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QApplication::applicationDisplayName());
    box->setIcon(QMessageBox::Information);
    box->setText(request.message);
    box->setInformativeText(request.informativeText);
    box->setWindowModality(Qt::ApplicationModal);
    QList<QAbstractButton *> buttons;
    for (const QString &title : request.buttons) {
        QPushButton *button = box->addButton(title, QMessageBox::AcceptRole);
        if (buttons.isEmpty())
            box->setDefaultButton(button);
        buttons.append(button);
    }
    connect(box, &QMessageBox::finished, this, [box, buttons, done = std::move(done)](int) {
        // Closing the window without a button counts as the first (default) button.
        const qsizetype chosen = buttons.indexOf(box->clickedButton());
        if (done)
            done(chosen < 0 ? 0 : int(chosen));
    });
    box->open();
    box->raise();
    box->activateWindow();
}

} // namespace orvi
