#include "app/AppDelegate.hpp"
#include "app/LinuxPlatform.hpp"
#include "app/Support/QtTranslations.hpp"
#include "app/Support/UnixSignals.hpp"
#include "platform/linux/DBusSingleInstance.hpp"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvi"));
    QApplication::setOrganizationDomain(QStringLiteral("orvi.app"));
    QApplication::setDesktopFileName(QStringLiteral("app.orvi.Orvi"));
    QApplication::setApplicationVersion(QStringLiteral(ORVI_VERSION));
    // Orvi speaks Brazilian Portuguese, and so do Qt's own dialogs.
    orvi::QtTranslations::install(app);
    // A tray utility: closing a window never ends it; only "Sair do Orvi" or a signal does.
    QApplication::setQuitOnLastWindowClosed(false);

    // One Orvi per session: a later start asks the running one to open its panel, and ends.
    orvi::DBusSingleInstance instance;
    if (instance.claim() == orvi::DBusSingleInstance::Claim::running) {
        if (instance.activateRunning())
            return 0;
        qWarning("Orvi is already running but did not answer");
        return 1;
    }

    orvi::LinuxPlatform platform;
    orvi::AppDelegate delegate(platform.platform());
    instance.onActivate = [&delegate] { delegate.openPanel(); };
    // SIGTERM and SIGINT run the quit sequence on the main thread, like "Sair do Orvi".
    orvi::UnixSignals signals([&delegate](int) { delegate.terminate(); });
    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
