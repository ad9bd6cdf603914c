#include "app/Support/QmlModule.hpp"

#include "app/Support/OrviSymbols.hpp"

#include <QQmlEngine>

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
}

} // namespace orvi::QmlModule
