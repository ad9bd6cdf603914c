#pragma once

// One screen as the display-target choice sees it.

#include <QString>

namespace orvi {

struct OrviDisplayDescriptor {
    QString id; // the screen key
    QString name;
    bool isBuiltIn = false;
    bool isMain = false;
    bool hasNotch = false;
    friend bool operator==(const OrviDisplayDescriptor &, const OrviDisplayDescriptor &) = default;
};

} // namespace orvi
