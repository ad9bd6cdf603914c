#include "app/QmlModule.hpp"

#include "app/Shell/OrviTolpaImageProvider.hpp"
#include "app/Support/OrviSymbols.hpp"

#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

// Generated with the module; referenced here so that a static link keeps the registrations.
void qml_register_types_Orvi();

namespace orvi::QmlModule {

void install(QQmlEngine &engine)
{
    static const bool registered = [] {
        qml_register_types_Orvi();
        return true;
    }();
    Q_UNUSED(registered);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("orvisymbol"), new OrviSymbolImageProvider);
    engine.addImageProvider(OrviTolpaImageProvider::name, new OrviTolpaImageProvider);
    useDesignFont(engine);
}

void useDesignFont(QQmlEngine &engine)
{
    // Every text without a family of its own, in the views and in the alerts, takes the design
    // system's proportional face. A singleton written in QML has no type id to look it up by (Qt
    // 6.4): a one-line component reads it.
    QQmlComponent probe(&engine);
    probe.setData(
        "import QtQml\nimport Orvi\nQtObject { readonly property string family: OrviFont.family }", QUrl());
    const std::unique_ptr<QObject> fonts(probe.create());
    const QString family = fonts ? fonts->property("family").toString() : QString();
    if (family.isEmpty() || QGuiApplication::font().family() == family)
        return;
    QFont font = QGuiApplication::font();
    font.setFamilies({family});
    QGuiApplication::setFont(font);
}

} // namespace orvi::QmlModule
