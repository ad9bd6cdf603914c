/*
 * Keeps tallies of wheel notches in a short list of entries, one per stamp, with the oldest first.
 * notchSeen counts the server's notches. wheelPasses decides on each of Qt's wheel events and
 * records the notches it lets through. takeLost turns the remainder into notches Orvi delivers
 * itself. Qt notches that repeat what takeLost already handed out are swallowed.
 */
#include "core/Input/WheelNotchLedger.hpp"

#include <algorithm>
#include <cstdlib>

namespace orvi {

namespace {
constexpr int notchAngle = 120;

// 0 for buttons 4 and 6, 1 for 5 and 7; -1 for any other button.
int sideOfButton(int button)
{
    return button >= 4 && button <= 7 ? (button - 4) % 2 : -1;
}
} // namespace

QPoint WheelNotchLedger::angleDelta(int button)
{
    switch (button) {
    case 4:
        return {0, notchAngle};
    case 5:
        return {0, -notchAngle};
    case 6:
        return {notchAngle, 0};
    case 7:
        return {-notchAngle, 0};
    default:
        return {};
    }
}

WheelNotchLedger::Entry *WheelNotchLedger::find(Key key)
{
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry &e) { return e.key == key; });
    return it != m_entries.end() ? &*it : nullptr;
}

WheelNotchLedger::Entry &WheelNotchLedger::entry(Key key)
{
    if (Entry *known = find(key))
        return *known;
    // When the list is full, the oldest entry is removed before adding, so at most capacity stamps
    // are kept.
    if (m_entries.size() >= std::size_t(capacity))
        m_entries.erase(m_entries.begin());
    return m_entries.emplace_back(Entry {key, {}});
}

void WheelNotchLedger::notchSeen(Key key, int button)
{
    const int side = sideOfButton(button);
    if (side >= 0)
        ++entry(key).counts[side].seen;
}

bool WheelNotchLedger::wheelPasses(Key key, QPoint angleDelta)
{
    // Qt swaps the axes while Alt is held; the sign of the turn stays.
    const int angle = angleDelta.x() + angleDelta.y();
    if (angle == 0)
        return true;
    const int side = angle > 0 ? 0 : 1;
    // A touchpad's event holds a part of a notch.
    const int notches = std::max(1, (std::abs(angle) + notchAngle / 2) / notchAngle);
    Entry &e = entry(key);
    Count &count = e.counts[side];
    // Each notch Orvi delivered absorbs one later Qt notch: with byOrvi 2 and repeated 0, an event
    // of 1 notch is dropped and repeated becomes 1.
    if (count.byOrvi - count.repeated >= notches) {
        count.repeated += notches;
        return false;
    }
    if (count.seen == 0 && e.counts[1 - side].seen > 0)
        return false;
    count.byQt += notches;
    return true;
}

int WheelNotchLedger::takeLost(Key key, int button)
{
    const int side = sideOfButton(button);
    Entry *e = find(key);
    if (side < 0 || !e)
        return 0;
    Count &count = e->counts[side];
    // With 3 seen, 1 through Qt and none by Orvi, 2 are lost and booked to Orvi, so an immediate
    // second call returns 0.
    const int lost = std::max(0, count.seen - count.byQt - count.byOrvi);
    count.byOrvi += lost;
    return lost;
}

} // namespace orvi
