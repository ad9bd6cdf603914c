#include "app/Calculator/CalculatorModule.hpp"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace orvi {

CalculatorModule::CalculatorModule(
    MainQueue &mainQueue, Clock &clock, Pasteboard &pasteboard, UserDefaults &defaults)
    : m_descriptor(makeDescriptor())
    , m_model(mainQueue, clock, pasteboard)
    , m_keypadSetting(defaults)
{
    // The tab views borrow both; QML must never delete them.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_keypadSetting, QQmlEngine::CppOwnership);
    m_model.setKeypadSetting(&m_keypadSetting);
}

ModuleDescriptor CalculatorModule::makeDescriptor()
{
    return ModuleDescriptor {ModuleID(u"calculadora"_s), u"Calculadora"_s, u"plus.forwardslash.minus"_s, {},
        true, CardSize::small};
}

QUrl CalculatorModule::tabViewUrl() const
{
    return QUrl(u"qrc:/qt/qml/Orvi/Calculator/qml/CalculatorTabView.qml"_s);
}

void CalculatorModule::setActive(bool active)
{
    m_model.setActive(active);
    if (!active)
        m_model.setInput(QString());
}

QString CalculatorModule::diagnosticSummary() const
{
    return m_model.diagnosticText();
}

} // namespace orvi
