#include "platform/linux/QtFilePanels.hpp"

#include <QFileDialog>

namespace orvi {

void QtFilePanels::chooseFolder(
    const FolderPanelRequest &request, std::function<void(std::optional<QString>)> done)
{
    auto *dialog = new QFileDialog(nullptr, request.message);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList chosen = dialog->selectedFiles();
        if (result == QDialog::Accepted && !chosen.isEmpty())
            done(chosen.first());
        else
            done(std::nullopt);
    });
    dialog->open();
}

} // namespace orvi
