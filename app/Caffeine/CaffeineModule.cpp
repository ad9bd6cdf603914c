/*
 * Builds the keep-awake module's descriptor and model, and points the panel at the tab's QML file.
 */
#include "app/Caffeine/CaffeineModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

CaffeineModule::CaffeineModule(CaffeineModel::Services services)
    : m_descriptor(makeDescriptor())
    , m_model(services)
{
    // Both objects are members of this module, so the QML engine must never delete them.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_model.durationChoices(), QQmlEngine::CppOwnership);
}

ModuleDescriptor CaffeineModule::makeDescriptor()
{
    // Keep-awake asks the system for no permission.
    return ModuleDescriptor {
        ModuleID(u"cafeina"_s), u"Cafeína"_s, u"cup.and.saucer"_s, {}, false, CardSize::small};
}

QUrl CaffeineModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Caffeine/qml/CaffeineTabView.qml"_s);
}

} // namespace orvi
