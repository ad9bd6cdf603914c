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
    m_model.onOpenSettings = [this] {
        if (onOpenSettings)
            onOpenSettings();
    };
}

ClipboardModule::~ClipboardModule()
{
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

void ClipboardModule::deferFirstActivation(MainQueue &queue)
{
    m_deferQueue = &queue;
}

void ClipboardModule::setActive(bool active)
{
    m_wantActive = active;
    if (!m_deferQueue) {
        apply(active);
        return;
    }
    if (m_deferred)
        return;
    // Later switches before that turn only change what it applies.
    m_deferred = true;
    m_deferQueue->post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired())
            return;
        m_deferQueue = nullptr;
        apply(m_wantActive);
    });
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
