/*
 * Loads the QML shortcut item that calls back into this object, and forwards its two commands to
 * whatever callbacks the application set.
 */
#include "app/Support/AppKeyCommands.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <QQmlComponent>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

AppKeyCommands::AppKeyCommands(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
{
    QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Orvi/Support/qml/AppKeyShortcuts.qml"_s));
    // This object is passed in as "commands"; on failure m_keys stays null, so isInstalled reports
    // false.
    m_keys.reset(component.createWithInitialProperties({{u"commands"_s, QVariant::fromValue(this)}}));
    if (!m_keys)
        OrviLog::shared().error(
            u"app"_s, u"atalhos Ctrl+, e Ctrl+Q não carregaram: "_s + component.errorString());
}

AppKeyCommands::~AppKeyCommands() = default;

void AppKeyCommands::openSettings()
{
    // An unset callback makes the command do nothing.
    if (onOpenSettings)
        onOpenSettings();
}

void AppKeyCommands::quit()
{
    if (onQuit)
        onQuit();
}

} // namespace orvi
