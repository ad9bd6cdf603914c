#pragma once

// A module as the panel draws it: the core module plus the QML views it supplies. The panel loads
// `tabViewUrl()` as the module's tab and, on notch-style screens, the two compact URLs beside the
// camera housing. Each view's root item declares `property QtObject viewModel`; the panel sets it
// to `viewModel()` before the view completes, so a view reads its controller from there.

#include "core/Modules/OrviModule.hpp"

#include <QObject>
#include <QUrl>

namespace orvi {

class OrviTabModule : public OrviModule {
public:
    // The tab view's QML file (e.g. "qrc:/qt/qml/Orvi/Calculator/qml/CalculatorTab.qml").
    virtual QUrl tabViewUrl() const = 0;

    // The compact views for a closed notch; empty when the module shows nothing there. Drawn only
    // when `compactState()` gives a state and the module wins the notch.
    virtual QUrl compactLeadingUrl() const { return {}; }
    virtual QUrl compactTrailingUrl() const { return {}; }

    // The object the module's views read (its controller); not owned by the caller. The panel
    // recognises the music module by this object being a `MusicModel` or the Music tab's model.
    virtual QObject *viewModel() const { return nullptr; }
};

} // namespace orvi
