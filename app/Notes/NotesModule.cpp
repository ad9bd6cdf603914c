/*
 * Adapts the shared notes model to the panel's tab-module interface. The constructor relays the
 * model's settings request to this module's own callback and the destructor unhooks it. Activation
 * and diagnostics pass straight to the model.
 */
#include "app/Notes/NotesModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

NotesModule::NotesModule(NotesModel &model)
    : m_descriptor(makeDescriptor())
    , m_model(model)
{
    // The tab views borrow the model; QML must never delete it.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
    // The callback is read when the button fires, so a handler set after construction still gets
    // it.
    m_model.onOpenSettings = [this] {
        if (onOpenSettings)
            onOpenSettings();
    };
}

NotesModule::~NotesModule()
{
    // The model's callback captures this module, so it is cleared before the module goes away.
    m_model.onOpenSettings = nullptr;
}

ModuleDescriptor NotesModule::makeDescriptor()
{
    return ModuleDescriptor {ModuleID(u"notas"_s), u"Notas"_s, u"note.text"_s, {}, true, CardSize::medium};
}

QUrl NotesModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Notes/qml/NotesTabView.qml"_s);
}

void NotesModule::setActive(bool active)
{
    if (active)
        m_model.activate();
    else
        m_model.deactivate();
}

QString NotesModule::diagnosticSummary() const
{
    return m_model.diagnosticSummary();
}

} // namespace orvi
