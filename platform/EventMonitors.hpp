#pragma once

// Pointer events watched across the whole desktop: moves, left or right button presses, left
// button releases and moves while the left button is held (drags), with
// the pointer's location in shell coordinates (points, origin at the bottom-left of the primary
// screen, y up). A global monitor sees events that go to other applications' windows, a local
// monitor those that go to Orvi's own. Keys are never watched.

#include "core/Geometry/Geometry.hpp"
#include "platform/Subscription.hpp"

#include <QFlags>

namespace orvi {

enum class PointerEventKind {
    leftMouseDown = 0x1,
    rightMouseDown = 0x2,
    mouseMoved = 0x4,
    leftMouseUp = 0x8,
    leftMouseDragged = 0x10,
};
using PointerEventKinds = QFlags<PointerEventKind>;

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::mouseMoved;
    Point location;
    friend bool operator==(const PointerEvent &, const PointerEvent &) = default;
};

class EventMonitors {
public:
    using Handler = std::function<void(const PointerEvent &)>;
    virtual ~EventMonitors() = default;

    // Handlers run on the main thread until the subscription goes.
    [[nodiscard]] virtual Subscription addGlobalMonitor(PointerEventKinds kinds, Handler handler) = 0;
    [[nodiscard]] virtual Subscription addLocalMonitor(PointerEventKinds kinds, Handler handler) = 0;

    // Where the pointer is now.
    virtual Point pointerLocation() const = 0;
    // Whether the left button is held now.
    virtual bool isLeftButtonDown() const = 0;
};

} // namespace orvi

Q_DECLARE_OPERATORS_FOR_FLAGS(orvi::PointerEventKinds)
