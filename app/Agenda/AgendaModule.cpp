/*
 * Registers the agenda as a panel tab: a fixed descriptor that needs calendar permission, its QML
 * view, the AgendaModel that serves as view model, start and stop through setActive, and a
 * diagnostics line combining the model's state, the row count and the alerts text.
 */
#include "app/Agenda/AgendaModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

AgendaModule::AgendaModule(AgendaServices services)
    : m_descriptor(makeDescriptor())
    , m_model(std::move(services))
{
    // m_model is a member of the module and is handed to QML by viewModel(), so the engine must
    // not take ownership of it.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
}

ModuleDescriptor AgendaModule::makeDescriptor()
{
    return ModuleDescriptor {ModuleID(u"agenda"_s), u"Agenda"_s, u"calendar"_s, {PermissionKind::calendar()},
        false, CardSize::medium};
}

QUrl AgendaModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Agenda/qml/AgendaTabView.qml"_s);
}

void AgendaModule::setActive(bool active)
{
    // Each toggle goes straight through, relying on start() being idempotent and stop() being
    // repeatable.
    if (active)
        m_model.start();
    else
        m_model.stop();
}

QString AgendaModule::diagnosticSummary() const
{
    return u"estado: "_s + m_model.stateDescription() + u"; eventos nas próximas 12 h: "_s
        + QString::number(m_model.events().size()) + u"; "_s + m_model.meetingAlerts().diagnosticText();
}

} // namespace orvi
