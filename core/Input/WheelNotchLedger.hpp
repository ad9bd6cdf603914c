#pragma once

// Wheel notches on Orvi's windows, told twice: by the X server (a release of button 4 to 7, one a
// notch) and by Qt (a wheel event, or none where Qt lost the notch). Says which notches Orvi
// delivers in Qt's place and which of Qt's wheel events to drop, so that each notch scrolls once.
// A notch is known by its window and the server's stamp, which Qt's wheel event for it carries
// too; notches of one stamp came in one piece and go out as one event, as Qt makes them.

#include <QPoint>
#include <QtGlobal>

#include <vector>

namespace orvi {

class WheelNotchLedger {
public:
    struct Key {
        quint32 window = 0;
        quint32 time = 0;
        friend bool operator==(const Key &, const Key &) = default;
    };

    // Stamps remembered: the oldest goes first. A notch whose stamp is forgotten is never delivered
    // by Orvi, and a wheel event of Qt's for it always goes on.
    static constexpr int capacity = 32;

    // The angle Qt gives one notch of `button` (4 up, 5 down, 6 left, 7 right); none for another.
    static QPoint angleDelta(int button);

    // The server delivered a notch of `button` (4 to 7) to the window at that stamp.
    void notchSeen(Key key, int button);
    // Qt delivers a wheel event with `angleDelta` for that stamp: whether it goes on. It does not
    // where it repeats notches Orvi delivered in its place, nor where it turns against the notches
    // the server reported then and none the other way (Qt's reading across a change of device).
    bool wheelPasses(Key key, QPoint angleDelta);
    // The notches seen at that stamp the way `button` turns that no event delivered: from now on
    // they count as delivered by Orvi, in one event.
    int takeLost(Key key, int button);

private:
    // Notches toward the top or left (buttons 4 and 6: a positive angle), then the other way.
    struct Count {
        int seen = 0;
        int byQt = 0;
        int byOrvi = 0;
        int repeated = 0;
    };
    struct Entry {
        Key key;
        Count counts[2];
    };
    Entry &entry(Key key);
    Entry *find(Key key);

    std::vector<Entry> m_entries;
};

} // namespace orvi
