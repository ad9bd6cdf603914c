#include "app/AppDelegate.hpp"
#include "app/LinuxPlatform.hpp"
#include "app/Support/QtTranslations.hpp"
#include "app/Support/UnixSignals.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/System/QtPlatformArguments.hpp"
#include "core/System/RendererChoice.hpp"
#include "platform/linux/DBusSingleInstance.hpp"
#include "platform/linux/X11DirectRendering.hpp"

#include <QGuiApplication>
#include <QQuickWindow>

namespace {

// Before any window exists: OpenGL where a graphics card draws it, Qt Quick's software renderer
// where OpenGL would only be a software rasteriser.
orvi::RendererDecision chooseRenderer()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const orvi::RendererDecision decision = orvi::RendererChoice::choose({
        qEnvironmentVariable("QT_QUICK_BACKEND"),
        qEnvironmentVariable("QSG_RHI_BACKEND"),
        qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE"),
        qEnvironmentVariable("GALLIUM_DRIVER"),
        QGuiApplication::platformName(),
        x11 && orvi::X11DirectRendering::available(x11->connection()),
    });
    if (decision.renderer == orvi::RendererDecision::Renderer::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return decision;
}

} // namespace

int main(int argc, char *argv[])
{
    orvi::QtPlatformArguments arguments(argc, argv, qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(arguments.argc(), arguments.argv());
    QGuiApplication::setApplicationName(QStringLiteral("Orvi"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("orvi.app"));
    QGuiApplication::setDesktopFileName(QStringLiteral("app.orvi.Orvi"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ORVI_VERSION));
    // Orvi speaks Brazilian Portuguese, and so do Qt's own dialogs.
    orvi::QtTranslations::install(app);
    // A tray utility: closing a window never ends it; only "Sair do Orvi" or a signal does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const orvi::RendererDecision renderer = chooseRenderer();

    // One Orvi per session: a later start asks the running one to open its panel (with --toggle, to
    // open or close it), and ends.
    const bool toggle = QCoreApplication::arguments().contains(QStringLiteral("--toggle"));
    orvi::DBusSingleInstance instance;
    if (instance.claim() == orvi::DBusSingleInstance::Claim::running) {
        if (toggle ? instance.toggleRunning() : instance.activateRunning())
            return 0;
        qWarning("Orvi is already running but did not answer");
        return 1;
    }

    orvi::LinuxPlatform platform;
    orvi::AppDelegate delegate(platform.platform());
    instance.onActivate = [&delegate] { delegate.openPanel(); };
    instance.onToggle = [&delegate] { delegate.togglePanel(); };
    // SIGTERM and SIGINT run the quit sequence on the main thread, like "Sair do Orvi".
    orvi::UnixSignals signals([&delegate](int) { delegate.terminate(); });
    delegate.applicationDidFinishLaunching();
    orvi::OrviLog::shared().log(QStringLiteral("app"), renderer.reason);
    return QGuiApplication::exec();
}
