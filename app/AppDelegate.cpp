#include "app/AppDelegate.hpp"

#include "app/Shell/PillWindow.hpp"
#include "app/Support/UnixSignals.hpp"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

using namespace Qt::StringLiterals;

namespace orvi {

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::start()
{
    m_signals = new UnixSignals([this](int) { quit(); }, this);

    m_pill = std::make_unique<PillWindow>(QGuiApplication::primaryScreen());
    m_pill->show();

    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(u"Sair do Orvi"_s, this, &AppDelegate::quit);
    m_tray = std::make_unique<QSystemTrayIcon>(QIcon(u":/qt/qml/Orvi/Support/resources/orvi-bolt.svg"_s));
    m_tray->setToolTip(u"Orvi"_s);
    m_tray->setContextMenu(m_menu.get());
    m_tray->show();
}

void AppDelegate::quit()
{
    if (m_tray)
        m_tray->hide();
    QCoreApplication::quit();
}

} // namespace orvi
