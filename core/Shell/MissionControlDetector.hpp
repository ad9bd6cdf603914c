#pragma once

// Reads Mission Control from the Dock's and the window manager's windows: which cover a screen,
// at which layers, and how many.

#include "core/Geometry/Geometry.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

// Bounds in the window list's global coordinates (origin top-left of the primary screen).
struct MissionControlWindow {
    QString ownerName;
    std::optional<QString> ownerBundleID;
    qint64 layer = 0;
    Rect bounds;
    bool isOnScreen = true;

    bool isDock() const;
    bool isWindowManager() const;

    friend bool operator==(const MissionControlWindow &, const MissionControlWindow &) = default;
};

struct MissionControlReading {
    bool active = false;
    qsizetype dockWindowCount = 0; // on-screen Dock windows of any layer
    QString reason;

    static MissionControlReading inactive();

    friend bool operator==(const MissionControlReading &, const MissionControlReading &) = default;
};

namespace MissionControlDetector {

// The smaller of the covered fractions of the screen's width and height.
double coverage(const Rect &window, const Rect &screen);
double bestCoverage(const Rect &window, const QList<Rect> &screens);
MissionControlReading evaluate(const QList<MissionControlWindow> &windows, const QList<Rect> &screenFrames);
// A reading from the desktop's own word about its overview: `source` names the desktop that
// answers ("GNOME Shell"); no state while none answers.
MissionControlReading fromDesktop(const QString &source, std::optional<bool> shown);

} // namespace MissionControlDetector

} // namespace orvi
