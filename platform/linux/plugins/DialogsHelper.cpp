// Orvi's dialogs program: reads one request on its input, shows that alert or file chooser with Qt's
// widgets, writes the answer on its output and ends. Orvi runs it for each dialog, so that the
// widgets never load into the long-running program.

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/System/QtPlatformArguments.hpp"
#include "platform/linux/DialogsHelperProtocol.hpp"
#include "platform/linux/QtTranslations.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace orvi;
using namespace orvi::DialogsHelperProtocol;

namespace {

using Done = std::function<void(Answer)>;

void showAlert(const AlertRequest &request, Done done)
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
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, done = std::move(done)](int) {
        // Closing the window without a button counts as the first (default) button.
        const qsizetype chosen = buttons.indexOf(box->clickedButton());
        done({chosen < 0 ? 0 : qint32(chosen), std::nullopt});
    });
    box->open();
    box->raise();
    box->activateWindow();
}

void runFileDialog(QFileDialog *dialog, Done done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList chosen = dialog->selectedFiles();
        if (result == QDialog::Accepted && !chosen.isEmpty())
            done({0, chosen.first()});
        else
            done({0, std::nullopt});
    });
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

QFileDialog *folderDialog(const FolderPanelRequest &request)
{
    auto *dialog = new QFileDialog(nullptr, request.message);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    return dialog;
}

QFileDialog *fileDialog(const FilePanelRequest &request)
{
    auto *dialog = new QFileDialog(nullptr, request.title, QDir::homePath());
    // Choosers (the desktop's portal among them) have no place for a message: the title says it.
    dialog->setNameFilter(request.nameFilter);
    return dialog;
}

QFileDialog *saveDialog(const FilePanelRequest &request)
{
    QFileDialog *dialog = fileDialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("json"));
    dialog->selectFile(request.suggestedName);
    return dialog;
}

QFileDialog *openDialog(const FilePanelRequest &request)
{
    QFileDialog *dialog = fileDialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

} // namespace

int main(int argc, char *argv[])
{
    // An X11 client like Orvi itself, whatever Qt platform plugins are installed.
    orvi::QtPlatformArguments arguments(argc, argv, qgetenv("QT_QPA_PLATFORM"));
    QApplication app(arguments.argc(), arguments.argv());
    // The same name, desktop entry and language as Orvi's own windows.
    QApplication::setApplicationName(QStringLiteral("Orvi"));
    QApplication::setDesktopFileName(QStringLiteral("app.orvi.Orvi"));
    // Its log lines go out on the error output, which Orvi passes on to its own.
    OrviLog::shared().setSink([](const QString &category, const QString &message, bool) {
        qWarning("[%s] %s", qPrintable(category), qPrintable(message));
    });
    QtTranslations::install(app);
    // The answer ends the program, not the dialog's window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    const std::optional<Request> request = decodeRequest(input.read(maxMessage + 1));
    if (!request)
        return 2;

    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 3;

    std::optional<Answer> answer;
    Done done = [&answer](Answer given) {
        answer = std::move(given);
        QCoreApplication::quit();
    };
    std::visit(
        [&done](const auto &r) {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, AlertRequest>)
                showAlert(r, std::move(done));
            else if constexpr (std::is_same_v<T, FolderPanelRequest>)
                runFileDialog(folderDialog(r), std::move(done));
            else if constexpr (std::is_same_v<T, SaveFileRequest>)
                runFileDialog(saveDialog(r.panel), std::move(done));
            else
                runFileDialog(openDialog(r.panel), std::move(done));
        },
        *request);
    // Once the loop runs the dialog is up: Orvi waits for the user from then on, not for this
    // program.
    QTimer::singleShot(0, &app, [&output] {
        output.write(encodeShown());
        output.flush();
    });
    QApplication::exec();
    if (!answer)
        return 3;

    const QByteArray message = encode(*answer);
    return output.write(message) == message.size() && output.flush() ? 0 : 3;
}
