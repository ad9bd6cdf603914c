#include "app/Pomodoro/PomodoroModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

PomodoroModule::PomodoroModule(PomodoroModel::Services services)
    : m_descriptor(makeDescriptor())
    , m_model(services)
{
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_model.player(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_model.soundChoices(), QQmlEngine::CppOwnership);
}

ModuleDescriptor PomodoroModule::makeDescriptor()
{
    // Notifications are asked for when a phase is started, not as a module permission.
    return ModuleDescriptor {
        ModuleID(u"pomodoro"_s), u"Pomodoro"_s, u"clock.arrow.circlepath"_s, {}, false, CardSize::medium};
}

QUrl PomodoroModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Pomodoro/qml/PomodoroTabView.qml"_s);
}

} // namespace orvi
