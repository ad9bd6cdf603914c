#include "app/Shell/OrviPanel.hpp"

#include "app/Shell/OrviEditPerformer.hpp"
#include "app/Support/DismissibleLayer.hpp"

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

void OrviPanel::setContent(QQuickItem *item)
{
    m_content = item;
    m_window->setContent(item);
}

namespace {
// Popups are QObject children of the item that declares them, while they draw over the whole window.
bool closePopupsUnder(QQuickItem *item)
{
    bool closed = false;
    for (QObject *child : item->children()) {
        if (child->inherits("QQuickPopup") && !child->inherits("QQuickToolTip")
            && child->property("visible").toBool()) {
            QMetaObject::invokeMethod(child, "close");
            closed = true;
        }
    }
    for (QQuickItem *child : item->childItems())
        closed = closePopupsUnder(child) || closed;
    return closed;
}
} // namespace

bool OrviPanel::closePopups()
{
    return m_content && closePopupsUnder(m_content);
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
        // Swallowed even without a handler: the content never sees Esc. An open menu goes first,
        // then the innermost card or question a tab has open.
        if (closePopups() || DismissibleLayer::dismissInnermost(m_content))
            return true;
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
