/*
 * Presents the clipboard controller as a panel tab module. It builds the module's fixed descriptor
 * and lends the controller to QML as the tab's view model. It passes the controller's settings
 * request on through this module's own callback. Each on/off switch goes through the first-switch
 * deferral, which ends in the controller's activate or deactivate.
 */
#include "app/Clipboard/ClipboardModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

ClipboardModule::ClipboardModule(ClipboardModel &model)
    : m_descriptor(makeDescriptor())
    , m_model(model)
{
    // The tab views borrow the controller; QML must never delete it.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
    // The lambda reads onOpenSettings when it fires, so the callback can be assigned after
    // construction and may stay empty.
    m_model.onOpenSettings = [this] {
        if (onOpenSettings)
            onOpenSettings();
    };
}

ClipboardModule::~ClipboardModule()
{
    // The controller outlives this module and the lambda captures `this`, so it is cleared before
    // the module goes.
    m_model.onOpenSettings = nullptr;
}

ModuleDescriptor ClipboardModule::makeDescriptor()
{
    return ModuleDescriptor {ModuleID(u"clipboard"_s), u"Clipboard"_s, u"doc.on.clipboard"_s,
        {PermissionKind::pasteboard()}, true, CardSize::medium};
}

QUrl ClipboardModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Clipboard/qml/ClipboardTabView.qml"_s);
}

void ClipboardModule::setActive(bool active)
{
    // m_switch may hold the first switch back, after deferFirstActivation, and calls apply when it
    // takes effect.
    m_switch.set(active);
}

void ClipboardModule::apply(bool active)
{
    if (active)
        m_model.activate();
    else
        m_model.deactivate();
}

QString ClipboardModule::diagnosticSummary() const
{
    return m_model.diagnosticSummary();
}

} // namespace orvi
