#pragma once

// The one open/close state machine of the shell across every screen: events come in (with the
// time and the window facts they need), effects come out in the order the caller runs them. It
// never waits: a delay is an effect the caller schedules and reports back when it is due.

#include "core/Shell/PanelBehavior.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

struct PanelEffect {
    enum class Kind {
        log, // text
        expand, // key, origin: the panel of `key` opens
        collapse, // key, restoreFocus: the open panel closes
        takeKeyboard, // key: the open panel becomes the key window
        requestHover, // key: a hover open may be scheduled (the caller checks the hover suppression)
        scheduleOpen, // key, delay: report hoverOpenDue after the delay
        cancelOpen,
        scheduleClose, // delay: report closeDue after the delay
        cancelClose,
    };
    Kind kind = Kind::log;
    QString key;
    OpenOrigin origin = OpenOrigin::hover;
    double delay = 0;
    bool restoreFocus = true;
    QString text;
    friend bool operator==(const PanelEffect &, const PanelEffect &) = default;
};

using PanelEffects = QList<PanelEffect>;

class PanelStateMachine {
public:
    static constexpr double hoverOpenDelay = 0.03;
    // After taking the keyboard, losing it again this soon is the window manager settling.
    static constexpr double resignGrace = 0.8;

    PanelPhase phase() const { return m_phase; }
    OpenOrigin origin() const { return m_origin; }
    const std::optional<QString> &expandedKey() const { return m_expandedKey; }
    bool isOpen() const { return m_phase == PanelPhase::expanded; }
    bool missionControlActive() const { return m_missionControlActive; }
    bool isClosePending() const { return m_closePending; }
    // A hover open that comes due now goes ahead only while closed and outside the overview.
    bool canOpenOnHover() const { return m_phase == PanelPhase::collapsed && !m_missionControlActive; }

    // Opens the panel of `key`, closing another screen's panel first.
    PanelEffects open(const QString &key, OpenOrigin origin, double now);
    // Closes the open panel, logging why; nothing when closed.
    PanelEffects close(const QString &reason, bool restoreFocus = true);
    // Closes whatever is open without a reason line (its screen went, the shell hides).
    PanelEffects collapse(bool restoreFocus);
    PanelEffects toggle(const std::optional<QString> &keyUnderMouse, double now);

    PanelEffects pointerEntered(const QString &key, bool opensOnHover);
    // A hover open asked for by an entry; `hoverAllowed` is the hover suppression's answer.
    PanelEffects hoverRequested(const QString &key, bool hoverAllowed);
    PanelEffects pointerExited(const QString &key, bool opensOnHover, bool isKey, double exitDelay);
    // The pointer moved while open; `outside` is whether it is past the open panel's slack.
    PanelEffects pointerMoved(bool outside, bool opensOnHover, bool isKey, double exitDelay);
    PanelEffects outsideClick(bool opensOnHover);
    // A press inside the open panel: a panel without the keyboard asks for it.
    PanelEffects panelPressed(const QString &key, bool isKey, double now);
    PanelEffects closeDue();
    PanelEffects resignedKey(const QString &key, double now);
    PanelEffects missionControlChanged(bool active);
    // A split-screen window drag began: nothing may stay open or open.
    PanelEffects windowDragStarted();

private:
    PanelPhase m_phase = PanelPhase::collapsed;
    OpenOrigin m_origin = OpenOrigin::hover;
    std::optional<QString> m_expandedKey;
    bool m_missionControlActive = false;
    bool m_closePending = false;
    double m_resignGraceUntil = 0;
};

} // namespace orvi
