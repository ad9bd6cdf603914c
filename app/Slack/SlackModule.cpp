/*
 * Presents SlackModel as a tab module: a fixed descriptor, the QML view's URL, and setActive
 * mapped to the model's start and stop.
 */
#include "app/Slack/SlackModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

SlackModule::SlackModule(SlackModel &model)
    : m_descriptor(makeDescriptor())
    , m_model(model)
{
    // The tab view borrows the model; QML must never delete it.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
}

ModuleDescriptor SlackModule::makeDescriptor()
{
    return ModuleDescriptor {
        ModuleID(u"slack"_s), u"Slack"_s, u"bubble.left.and.bubble.right"_s, {}, false, CardSize::medium};
}

QUrl SlackModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Slack/qml/SlackTabView.qml"_s);
}

void SlackModule::setActive(bool active)
{
    // start returns early while polling, so activating again adds no timer.
    if (active)
        m_model.start();
    else
        m_model.stop();
}

} // namespace orvi
