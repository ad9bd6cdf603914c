/*
 * Runs the shell's one open/close state machine. Each event method updates the phase, open key,
 * origin, pending-close flag, keyboard grace deadline and overview flag, then returns effects for
 * the caller to run in order. Delays come back as scheduleOpen or scheduleClose effects; the
 * caller reports them due through closeDue or a hover check against canOpenOnHover. close() logs a
 * reason and then defers to collapse(), the one place that resets the open state.
 */
#include "core/Shell/PanelStateMachine.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Builds an effect with default fields, so only the kind-specific ones need setting.
PanelEffect effect(PanelEffect::Kind kind)
{
    PanelEffect e;
    e.kind = kind;
    return e;
}

PanelEffect logLine(const QString &text)
{
    PanelEffect e = effect(PanelEffect::Kind::log);
    e.text = text;
    return e;
}

PanelEffect keyed(PanelEffect::Kind kind, const QString &key)
{
    PanelEffect e = effect(kind);
    e.key = key;
    return e;
}
} // namespace

PanelEffects PanelStateMachine::open(const QString &key, OpenOrigin origin, double now)
{
    // While the overview is open, every open request is refused with a log line, whatever its
    // origin.
    if (m_missionControlActive)
        return {logLine(u"abertura ignorada: visão geral aberta"_s)};
    PanelEffects effects;
    // Reopening the screen already open does nothing; another screen's panel is collapsed first,
    // with focus restored.
    if (isOpen()) {
        if (m_expandedKey == key)
            return {};
        effects.append(logLine(u"painel fechado (outra tela)"_s));
        effects.append(collapse(true));
    }
    // Pending timers are cancelled before expanding, so an earlier scheduled close cannot shut the
    // panel just opened.
    effects.append(effect(PanelEffect::Kind::cancelClose));
    effects.append(effect(PanelEffect::Kind::cancelOpen));
    m_closePending = false;
    m_phase = PanelPhase::expanded;
    m_origin = origin;
    m_expandedKey = key;
    PanelEffect opened = keyed(PanelEffect::Kind::expand, key);
    opened.origin = origin;
    effects.append(opened);
    if (PanelBehavior::shouldTakeKeyOnExpand(origin)) {
        // Starts the window in which resignedKey is ignored; at now = 10 it ends at 10.8.
        m_resignGraceUntil = now + resignGrace;
        effects.append(keyed(PanelEffect::Kind::takeKeyboard, key));
    }
    return effects;
}

PanelEffects PanelStateMachine::close(const QString &reason, bool restoreFocus)
{
    // Closing when already closed emits nothing, not even the log line.
    if (!isOpen())
        return {};
    PanelEffects effects {logLine(u"painel fechado ("_s + reason + u')')};
    effects.append(collapse(restoreFocus));
    return effects;
}

PanelEffects PanelStateMachine::collapse(bool restoreFocus)
{
    PanelEffect closed = effect(PanelEffect::Kind::collapse);
    // The key is empty when nothing was open, and the origin falls back to hover.
    closed.key = m_expandedKey.value_or(QString());
    closed.restoreFocus = restoreFocus;
    m_closePending = false;
    m_phase = PanelPhase::collapsed;
    m_expandedKey.reset();
    m_origin = OpenOrigin::hover;
    return {closed};
}

PanelEffects PanelStateMachine::toggle(const std::optional<QString> &keyUnderMouse, double now)
{
    // Open closes; when closed, only a screen under the mouse can open, as a shortcut origin.
    if (isOpen())
        return close(u"atalho"_s);
    if (keyUnderMouse)
        return open(*keyUnderMouse, OpenOrigin::shortcut, now);
    return {};
}

PanelEffects PanelStateMachine::pointerEntered(const QString &key, bool opensOnHover)
{
    // Any entry cancels a pending close, even when no hover open follows.
    m_closePending = false;
    PanelEffects effects {effect(PanelEffect::Kind::cancelClose)};
    if (PanelBehavior::shouldExpandOnMouseEnter(opensOnHover, m_phase))
        effects.append(keyed(PanelEffect::Kind::requestHover, key));
    return effects;
}

PanelEffects PanelStateMachine::hoverRequested(const QString &key, bool hoverAllowed)
{
    // The overview suppresses silently; a blocked hover gets a log line instead.
    if (m_missionControlActive)
        return {};
    if (!hoverAllowed)
        return {logLine(u"hover ignorado: arrasto de janela do split (ou cooldown/rearme)"_s)};
    PanelEffect scheduled = keyed(PanelEffect::Kind::scheduleOpen, key);
    scheduled.delay = hoverOpenDelay;
    // Cancelling first keeps a single hover open pending.
    return {effect(PanelEffect::Kind::cancelOpen), scheduled};
}

PanelEffects PanelStateMachine::pointerExited(
    const QString &key, bool opensOnHover, bool isKey, double exitDelay)
{
    // Only the screen whose panel is open may schedule a close, and only when the behaviour rules
    // allow it.
    if (m_expandedKey != key
        || !PanelBehavior::shouldCollapseOnMouseExit(opensOnHover, m_phase, m_origin, isKey))
        return {};
    m_closePending = true;
    PanelEffect scheduled = effect(PanelEffect::Kind::scheduleClose);
    scheduled.delay = exitDelay;
    return {effect(PanelEffect::Kind::cancelClose), scheduled};
}

PanelEffects PanelStateMachine::pointerMoved(bool outside, bool opensOnHover, bool isKey, double exitDelay)
{
    if (!isOpen() || !PanelBehavior::shouldCollapseOnMouseExit(opensOnHover, m_phase, m_origin, isKey))
        return {};
    // The close is scheduled once on leaving and cancelled once on returning; further moves in the
    // same state emit nothing, so the timer is not restarted.
    if (outside && !m_closePending) {
        m_closePending = true;
        PanelEffect scheduled = effect(PanelEffect::Kind::scheduleClose);
        scheduled.delay = exitDelay;
        return {effect(PanelEffect::Kind::cancelClose), scheduled};
    }
    if (!outside && m_closePending) {
        m_closePending = false;
        return {effect(PanelEffect::Kind::cancelClose)};
    }
    return {};
}

PanelEffects PanelStateMachine::outsideClick(bool opensOnHover)
{
    if (!PanelBehavior::shouldCollapseOnOutsideClick(opensOnHover, m_phase, m_origin))
        return {};
    return close(u"clique fora"_s);
}

PanelEffects PanelStateMachine::panelPressed(const QString &key, bool isKey, double now)
{
    // Only a press on this screen's open panel that lacks the keyboard asks for it.
    if (!isOpen() || m_expandedKey != key || isKey)
        return {};
    m_closePending = false;
    m_resignGraceUntil = now + resignGrace;
    return {effect(PanelEffect::Kind::cancelClose), logLine(u"clique no painel; pedindo o teclado"_s),
        keyed(PanelEffect::Kind::takeKeyboard, key)};
}

PanelEffects PanelStateMachine::closeDue()
{
    // The flag is cleared even when the panel is already closed and close() emits nothing.
    m_closePending = false;
    return close(u"mouse saiu"_s);
}

PanelEffects PanelStateMachine::resignedKey(const QString &key, double now)
{
    // Another screen's loss, or one within the grace window after taking the keyboard, is ignored.
    if (m_expandedKey != key || now < m_resignGraceUntil)
        return {};
    return close(u"painel perdeu o teclado"_s);
}

PanelEffects PanelStateMachine::missionControlChanged(bool active)
{
    // The flag is stored both ways, but leaving the overview reopens nothing.
    m_missionControlActive = active;
    if (!active)
        return {};
    m_closePending = false;
    PanelEffects effects {effect(PanelEffect::Kind::cancelOpen), effect(PanelEffect::Kind::cancelClose)};
    effects.append(close(u"visão geral"_s));
    return effects;
}

PanelEffects PanelStateMachine::windowDragStarted()
{
    // Any pending hover open is cancelled before the close, so none can start during the drag.
    PanelEffects effects {effect(PanelEffect::Kind::cancelOpen)};
    effects.append(close(u"arrasto de janela do split"_s));
    return effects;
}

} // namespace orvi
