/*
 * Shows Qt file dialogs for folder, save and open choices without blocking. Each dialog is
 * application-modal, is shown with open(), and deletes itself on close. When it finishes, it
 * reports through done with the first selected path, or with nullopt when it is cancelled or
 * nothing was selected.
 */
#include "platform/linux/QtFilePanels.hpp"

#include <QDir>
#include <QFileDialog>

namespace orvi {

namespace {

void runFileDialog(QFileDialog *dialog, std::function<void(std::optional<QString>)> done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList chosen = dialog->selectedFiles();
        // Acceptance alone is not enough: an empty selection also answers nullopt.
        if (result == QDialog::Accepted && !chosen.isEmpty())
            done(chosen.first());
        else
            done(std::nullopt);
    });
    dialog->open();
}

QFileDialog *fileDialog(const FilePanelRequest &request)
{
    // Starts in the home folder, with the request's title as the window caption.
    auto *dialog = new QFileDialog(nullptr, request.title, QDir::homePath());
    // Choosers (the desktop's portal among them) have no place for a message: the title says it.
    dialog->setNameFilter(request.nameFilter);
    return dialog;
}

} // namespace

void QtFilePanels::chooseFolder(
    const FolderPanelRequest &request, std::function<void(std::optional<QString>)> done)
{
    // The folder chooser takes its caption from the message and labels its accept button with the
    // prompt.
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

void QtFilePanels::chooseSaveFile(
    const FilePanelRequest &request, std::function<void(std::optional<QString>)> done)
{
    QFileDialog *dialog = fileDialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets .json added.
    dialog->setDefaultSuffix(QStringLiteral("json"));
    // The suggested name is filled in as the file to save.
    dialog->selectFile(request.suggestedName);
    runFileDialog(dialog, std::move(done));
}

void QtFilePanels::chooseOpenFile(
    const FilePanelRequest &request, std::function<void(std::optional<QString>)> done)
{
    QFileDialog *dialog = fileDialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that already exists.
    dialog->setFileMode(QFileDialog::ExistingFile);
    runFileDialog(dialog, std::move(done));
}

} // namespace orvi
