#include "app/Shell/OrviPanel.hpp"

#include "app/Shell/OrviEditPerformer.hpp"

#include <QKeyEvent>
#include <QObject>

namespace orvi {

OrviPanel::OrviPanel(std::unique_ptr<PanelWindow> window)
    : m_window(std::move(window))
{
    m_window->onKeyPress = [this](const PanelKeyPress &press) { return keyPressed(press); };
    m_window->onResignKey = [this] {
        if (onResignKey)
            onResignKey();
    };
}

OrviPanel::~OrviPanel()
{
    m_window->onKeyPress = nullptr;
    m_window->onResignKey = nullptr;
}

OrviKeyInput OrviPanel::input(const PanelKeyPress &press)
{
    const QKeyEvent event(QEvent::KeyPress, press.key, press.modifiers, press.characters);
    OrviKeyInput input = OrviEditPerformer::input(event);
    if (input.key.kind == OrviKeyKind::Kind::other && !press.characters.isEmpty())
        input.key = OrviKeyKind::character(press.characters.toLower());
    return input;
}

bool OrviPanel::isTextEditor(const QObject *object)
{
    if (!object)
        return false;
    const QMetaObject *meta = object->metaObject();
    // QML's TextInput and TextEdit, and anything that edits text the same way.
    return meta->indexOfProperty("cursorPosition") >= 0 && meta->indexOfProperty("selectedText") >= 0
        && !object->property("readOnly").toBool();
}

bool OrviPanel::keyPressed(const PanelKeyPress &press)
{
    QObject *focus = m_window->focusObject();
    const OrviKeyDecision decision = OrviEditShortcut::decide(input(press), isTextEditor(focus));
    switch (decision.kind) {
    case OrviKeyDecision::Kind::tabDigit:
        if (onCommandDigit)
            onCommandDigit(decision.digit);
        return true;
    case OrviKeyDecision::Kind::tabStep:
        if (!onTabStep)
            return false;
        onTabStep(decision.forward);
        return true;
    case OrviKeyDecision::Kind::escape:
        // Swallowed even without a handler: the content never sees Esc.
        if (onEscape)
            onEscape();
        return true;
    case OrviKeyDecision::Kind::edit:
        return OrviEditPerformer::perform(decision.action, focus);
    case OrviKeyDecision::Kind::pass:
        return false;
    }
    return false;
}

} // namespace orvi
