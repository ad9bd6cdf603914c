/*
 * Tracks a press that may become a window drag toward the pill, without touching the system
 * itself. Each call returns effects (logs, a window probe, a position read, tray and hover
 * changes, a snap, announcements) for the caller to perform. Answers come back with the serial
 * they were issued under, and any answer from an earlier press is dropped. The path runs
 * mouseDown, then `probeAnswered` arms the detector, then mouseDragged and `positionAnswered`
 * confirm the drag, and `trackDrag` handles each move after that. A window the compositor reports
 * as moving enters through `moveStarted` and `moveStepped` instead.
 */
#include "core/Split/SplitDragMachine.hpp"

#include "core/Split/OrviSplitGeometry.hpp"
#include "core/Split/OrviSplitTitleBar.hpp"
#include "core/Split/OrviSplitTray.hpp"
#include "core/Text/NumberText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
using namespace SplitEffect;

QString number(double value)
{
    return NumberText::formatDouble(value, 1);
}

QString flag(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

QString roleText(const std::optional<QString> &role)
{
    return role ? *role : u"-"_s;
}

// Lines that carry coordinates stay at debug level.
void log(SplitDragEffects &out, SplitLogLevel level, const QString &text)
{
    out.push_back(Log {level, text});
}
} // namespace

QString SplitDragMachine::pointText(std::optional<Point> point)
{
    if (!point)
        return u"nenhuma"_s;
    return u'(' + number(point->x) + u", "_s + number(point->y) + u')';
}

QString SplitDragMachine::rectText(const Rect &rect)
{
    return u'(' + number(rect.x) + u", "_s + number(rect.y) + u", "_s + number(rect.width) + u", "_s
        + number(rect.height) + u')';
}

SplitDragEffects SplitDragMachine::mouseDown(Point location, double primaryHeight, bool overOwnWindow)
{
    SplitDragEffects out;
    // The previous drag is cancelled first, so its tray and announcement are closed before a new
    // press starts; any running snap is then finished.
    cancelInto(u"novo mouseDown"_s, out);
    out.push_back(FinishSnap {});
    // Bumping the serial makes late answers to earlier probes and position reads fail the serial
    // check.
    ++m_serial;
    if (overOwnWindow) {
        log(out, SplitLogLevel::debug, u"mouseDown: sobre janela do próprio Orvi; sem consulta AX"_s);
        return out;
    }
    // The press is converted to window coordinates because the probe and the title-bar test use y
    // down.
    out.push_back(ProbeWindow {m_serial, OrviSplitGeometry::cocoaPointToAX(location, primaryHeight)});
    return out;
}

SplitDragEffects SplitDragMachine::probeAnswered(
    quint64 serial, const SplitWindowProbe &probe, Point axPoint, qint32 ownPid, bool buttonDown)
{
    SplitDragEffects out;
    // An answer from an earlier press, or one arriving after the button was released, starts
    // nothing.
    if (serial != m_serial || !buttonDown)
        return out;
    if (!probe.window) {
        log(out, SplitLogLevel::debug,
            u"mouseDown: sem janela AX ("_s + probe.failure + u"; papel="_s + roleText(probe.role) + u')');
        return out;
    }
    if (probe.pid == ownPid) {
        log(out, SplitLogLevel::debug, u"mouseDown: janela do próprio Orvi; ignorada"_s);
        return out;
    }
    // In window coordinates, the window's origin y is its top edge, which is what the title-bar
    // depth test needs.
    const std::optional<double> top
        = probe.windowOrigin ? std::optional<double>(probe.windowOrigin->y) : std::nullopt;
    if (!OrviSplitTitleBar::isGrabZone(probe.role, axPoint.y, top)) {
        log(out, SplitLogLevel::debug,
            u"mouseDown: fora da barra de título (papel="_s + roleText(probe.role) + u", y="_s
                + number(axPoint.y) + u", topo="_s + number(top.value_or(-1)) + u')');
        return out;
    }
    log(out, SplitLogLevel::debug,
        u"mouseDown: janela AX pid="_s + QString::number(probe.pid) + u" papel="_s + roleText(probe.role)
            + u" origem="_s + pointText(probe.windowOrigin));
    // Arming the drag: remember the window, let the first drag line log again, and record the
    // starting origin.
    m_dragWindow = probe.window;
    m_loggedFirstDrag = false;
    m_throttle.reset();
    m_detector.begin(probe.windowOrigin);
    return out;
}

// Resets exactly as mouseDown does, but the window is already known, so no probe is issued.
SplitDragEffects SplitDragMachine::moveStarted(SplitWindowHandle window, std::optional<Point> origin)
{
    SplitDragEffects out;
    cancelInto(u"novo mouseDown"_s, out);
    out.push_back(FinishSnap {});
    ++m_serial;
    log(out, SplitLogLevel::debug,
        u"mouseDown: janela movida pelo compositor, origem="_s + pointText(origin));
    m_dragWindow = window;
    m_loggedFirstDrag = false;
    m_throttle.reset();
    m_detector.begin(origin);
    return out;
}

SplitDragEffects SplitDragMachine::moveStepped(std::optional<Point> origin, const SplitDragInput &input)
{
    if (m_detector.isDraggingWindow) {
        SplitDragEffects out;
        trackDrag(input, out);
        return out;
    }
    // Before confirmation, an origin reported here is handled as a position answer under the
    // current serial.
    return positionAnswered(m_serial, origin, input);
}

SplitDragEffects SplitDragMachine::mouseDragged(const SplitDragInput &input)
{
    SplitDragEffects out;
    if (!m_dragWindow)
        return out;
    if (m_detector.isDraggingWindow) {
        trackDrag(input, out);
        return out;
    }
    // One read of the window's position at a time.
    if (m_positionInFlight)
        return out;
    // Cleared in `positionAnswered` whatever the answer, so a stale reply still frees the next
    // read.
    m_positionInFlight = true;
    out.push_back(ReadPosition {m_serial, *m_dragWindow});
    return out;
}

SplitDragEffects SplitDragMachine::positionAnswered(
    quint64 serial, std::optional<Point> origin, const SplitDragInput &input)
{
    SplitDragEffects out;
    // Cleared before the stale check; otherwise a dropped answer would block every later read.
    m_positionInFlight = false;
    if (serial != m_serial || !m_dragWindow || m_detector.isDraggingWindow)
        return out;
    // Confirmation is announced once, and the same move is tracked at once so the pointer's
    // position is not lost.
    if (m_detector.update(origin)) {
        log(out, SplitLogLevel::debug,
            u"drag confirmado: a janela andou (origem="_s + pointText(origin) + u')');
        m_announced = true;
        out.push_back(Announce {true, u"drag confirmado"_s});
        trackDrag(input, out);
    } else if (m_throttle.shouldLog(input.now)) {
        log(out, SplitLogLevel::debug,
            u"drag: janela ainda não andou (origem="_s + pointText(origin) + u"); pode ser seleção"_s);
    }
    return out;
}

void SplitDragMachine::trackDrag(const SplitDragInput &input, SplitDragEffects &out)
{
    out.push_back(Activity {});
    const Point p = input.mouse;
    // The first tracked move always logs; later ones share the throttle with the unconfirmed-drag
    // lines.
    if (!m_loggedFirstDrag || m_throttle.shouldLog(input.now)) {
        m_loggedFirstDrag = true;
        log(out, SplitLogLevel::debug, u"drag em x="_s + number(p.x) + u" y="_s + number(p.y));
    }
    // While active, the point is tested against the remembered tray's exit zone. Leaving it hides
    // the tray and clears the hover.
    if (m_hysteresis.isActive) {
        if (!m_activeScreen || !m_hysteresis.update(p, m_activeScreen->anchor, m_activeTray)) {
            m_hysteresis.reset();
            log(out, SplitLogLevel::normal, u"saiu da zona da pílula"_s);
            m_hovered.reset();
            out.push_back(HideTray {});
            return;
        }
    } else {
        // Screens are asked for only while inactive; with no callback there are no spots and
        // nothing can activate.
        const QList<SplitScreenSpot> spots = input.screens ? input.screens() : QList<SplitScreenSpot>();
        for (const SplitScreenSpot &spot : spots) {
            if (!OrviSplitHysteresis::enterZone(spot.anchor).contains(p))
                continue;
            const Rect tray = OrviSplitTray::frame(spot.anchor);
            // Only the first screen whose enter zone holds the point is tried, then the loop
            // stops.
            if (m_hysteresis.update(p, spot.anchor, tray)) {
                m_activeScreen = spot;
                m_activeTray = tray;
                log(out, SplitLogLevel::debug,
                    u"entrou na zona da pílula (tela "_s + spot.name + u", âncora="_s + rectText(spot.anchor)
                        + u')');
                m_hovered.reset();
                out.push_back(ShowTray {spot, tray});
            }
            break;
        }
    }
    if (!m_hysteresis.isActive || !m_activeScreen)
        return;
    const std::optional<OrviSplitLayout> hit
        = OrviSplitTray::hitTest(p, m_activeTray, m_activeScreen->anchor.height);
    // A Hover effect goes out only when the hit changes, and a change to none counts.
    if (hit != m_hovered) {
        log(out, SplitLogLevel::debug, u"hover: "_s + (hit ? OrviSplitLayouts::rawValue(*hit) : u"nenhum"_s));
        m_hovered = hit;
        out.push_back(Hover {hit});
    }
}

SplitDragEffects SplitDragMachine::mouseUp(double primaryHeight)
{
    SplitDragEffects out;
    // A snap needs a confirmed drag, an active zone, a hovered layout, a window and a screen. The
    // target frame is computed in shell coordinates and flipped to window coordinates.
    if (m_detector.isDraggingWindow && m_hysteresis.isActive && m_hovered && m_dragWindow && m_activeScreen) {
        const OrviSplitLayout layout = *m_hovered;
        const Rect target = OrviSplitGeometry::cocoaToAX(
            OrviSplitGeometry::frame(layout, m_activeScreen->visibleFrame), primaryHeight);
        log(out, SplitLogLevel::debug,
            u"soltou em "_s + OrviSplitLayouts::rawValue(layout) + u"; alvo AX="_s + rectText(target));
        out.push_back(Snap {*m_dragWindow, target});
    } else if (m_dragWindow) {
        log(out, SplitLogLevel::normal,
            u"soltou sem encaixe (arrasto="_s + flag(m_detector.isDraggingWindow) + u", zona="_s
                + flag(m_hysteresis.isActive) + u", opção="_s
                + (m_hovered ? OrviSplitLayouts::rawValue(*m_hovered) : u"nenhuma"_s) + u')');
    }
    // Every release ends the drag and closes the tray, whether or not it snapped.
    cancelInto(u"mouseUp"_s, out);
    return out;
}

SplitDragEffects SplitDragMachine::screensChanged(bool activeScreenGone, bool trayVisible, bool snapRunning)
{
    SplitDragEffects out;
    // The notice is logged only if a drag, tray or snap was under way; the stop and close effects
    // follow in every case.
    if (m_dragWindow || trayVisible || snapRunning) {
        out.push_back(Log {SplitLogLevel::normal,
            u"split: telas mudaram; arrasto cancelado (tela do painel sumiu="_s
                + flag(m_activeScreen.has_value() && activeScreenGone) + u')',
            true});
    }
    // The snap is stopped before the cancel, and the tray is closed at once after the cancel's
    // `HideTray`.
    out.push_back(StopSnap {});
    cancelInto(u"telas mudaram"_s, out);
    out.push_back(CloseTrayNow {});
    return out;
}

SplitDragEffects SplitDragMachine::cancelDrag(const QString &reason)
{
    SplitDragEffects out;
    cancelInto(reason, out);
    return out;
}

void SplitDragMachine::cancelInto(const QString &reason, SplitDragEffects &out)
{
    // An `Announce` false goes out only after an `Announce` true, so the announcements always come
    // in pairs.
    if (m_announced) {
        m_announced = false;
        out.push_back(Announce {false, reason});
    }
    m_detector.end();
    m_hysteresis.reset();
    m_dragWindow.reset();
    m_activeScreen.reset();
    m_hovered.reset();
    // `HideTray` is emitted even when no tray was shown.
    out.push_back(HideTray {});
}

} // namespace orvi
