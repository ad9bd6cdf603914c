#include "app/AppDelegate.hpp"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvi"));
    QApplication::setOrganizationDomain(QStringLiteral("orvi.app"));
    QApplication::setDesktopFileName(QStringLiteral("app.orvi.Orvi"));
    QApplication::setApplicationVersion(QStringLiteral(ORVI_VERSION));
    // A tray utility: closing a window never ends it; only "Sair do Orvi" or a signal does.
    QApplication::setQuitOnLastWindowClosed(false);

    orvi::AppDelegate delegate;
    delegate.start();
    return QApplication::exec();
}
