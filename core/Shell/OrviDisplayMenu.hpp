#pragma once

// The display menu of the settings: its items, which one is selected, and what picking one stores.

#include "core/Shell/DisplayPreference.hpp"
#include "core/Shell/OrviDisplayChoice.hpp"
#include "core/Shell/OrviDisplayDescriptor.hpp"

#include <QList>

namespace orvi {

namespace OrviDisplayMenu {

QList<OrviDisplayMenuItem> items(
    const QList<OrviDisplayDescriptor> &displays, const OrviDisplayPreference &preference);

// The selection among these displays: a chosen screen that is the only one of its kind selects
// that kind.
OrviDisplayChoice choice(
    const OrviDisplayPreference &preference, const QList<OrviDisplayDescriptor> &displays);

// The selection without looking at the displays.
OrviDisplayChoice choice(const OrviDisplayPreference &preference);

// Picking a kind keeps the saved screen, so that it comes back when picked again.
OrviDisplayPreference applying(const OrviDisplayChoice &choice, const OrviDisplayPreference &preference,
    const QList<OrviDisplayDescriptor> &displays);

} // namespace OrviDisplayMenu

} // namespace orvi
