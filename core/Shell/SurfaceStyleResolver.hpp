#pragma once

// What a surface draws, given the user's choice, the panel's state, reduced transparency and the
// system's major version; and the opacities of solid surfaces and legibility scrims.

#include "core/Shell/SurfaceStyle.hpp"

namespace orvi::SurfaceStyleResolver {

// The lowest major version on which the automatic style draws liquid glass.
inline constexpr int liquidGlassMinMajor = 26;
// The major version the resolver is given here: no Linux desktop draws the system's glass.
inline constexpr int systemMajorVersion = 0;

SurfaceRendering resolve(SurfaceStylePreference preference, bool reduceTransparency, int osMajorVersion);
// A closed panel with the solid-black closed preference is solid; otherwise as an expanded surface.
SurfaceRendering resolve(SurfaceStylePreference preference, ClosedSurfacePreference closedPreference,
    bool isExpanded, bool reduceTransparency, int osMajorVersion);

// 1 with reduced transparency or a non-finite opacity; otherwise the opacity within 0 … 1.
double solidOpacity(double userOpacity, bool reduceTransparency);

double legibilityScrim(SurfaceRendering rendering);
double closedLegibilityScrim(SurfaceRendering rendering);
double legibilityScrim(SurfaceRendering rendering, bool isExpanded);

} // namespace orvi::SurfaceStyleResolver
