/*
 * Fits CursorModel to the tab module interface: a descriptor built once at construction, the QML
 * tab view's resource URL, and tab activation passed on to the model.
 */
#include "app/Cursor/CursorModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

CursorModule::CursorModule(CursorModel &model)
    : m_descriptor(makeDescriptor())
    , m_model(model)
{
    // The tab view borrows the model; QML must never delete it.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
}

ModuleDescriptor CursorModule::makeDescriptor()
{
    return ModuleDescriptor {ModuleID(u"cursor"_s), u"Cursor"_s, u"gauge"_s, {}, false, CardSize::medium};
}

QUrl CursorModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Cursor/qml/CursorTabView.qml"_s);
}

void CursorModule::setActive(bool active)
{
    m_model.setModuleActive(active);
}

} // namespace orvi
