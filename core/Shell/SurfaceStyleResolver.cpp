/*
 * Decides what a surface draws and how strong its darkening layers are. For a surface, the closed
 * solid-black preference wins first, then reduced transparency, then the user's choice, and the
 * system version matters only for automatic. The scrim values are stronger for a closed panel than
 * an open one, and solid surfaces get none.
 */
#include "core/Shell/SurfaceStyleResolver.hpp"

#include <algorithm>
#include <cmath>

namespace orvi::SurfaceStyleResolver {

SurfaceRendering resolve(SurfaceStylePreference preference, bool reduceTransparency, int osMajorVersion)
{
    // Reduced transparency overrides every preference, material included.
    if (reduceTransparency)
        return SurfaceRendering::solid;
    switch (preference) {
    case SurfaceStylePreference::material:
        return SurfaceRendering::material;
    case SurfaceStylePreference::solid:
        return SurfaceRendering::solid;
    case SurfaceStylePreference::automatic:
        break;
    }
    // Automatic draws liquid glass from major version 26 up. Given systemMajorVersion 0, it draws
    // material.
    return osMajorVersion >= liquidGlassMinMajor ? SurfaceRendering::liquidGlass : SurfaceRendering::material;
}

SurfaceRendering resolve(SurfaceStylePreference preference, ClosedSurfacePreference closedPreference,
    bool isExpanded, bool reduceTransparency, int osMajorVersion)
{
    // A closed pill with the solid-black preference is solid even without reduced transparency. An
    // expanded panel ignores the closed preference.
    if (!isExpanded && closedPreference == ClosedSurfacePreference::solidBlack)
        return SurfaceRendering::solid;
    return resolve(preference, reduceTransparency, osMajorVersion);
}

double solidOpacity(double userOpacity, bool reduceTransparency)
{
    // NaN or infinity gives full opacity instead of passing through clamp. An opacity of 1.4
    // becomes 1, and -0.2 becomes 0.
    if (reduceTransparency || !std::isfinite(userOpacity))
        return 1.0;
    return std::clamp(userOpacity, 0.0, 1.0);
}

double legibilityScrim(SurfaceRendering rendering)
{
    switch (rendering) {
    case SurfaceRendering::liquidGlass:
        return 0.3;
    case SurfaceRendering::material:
        return 0.35;
    case SurfaceRendering::solid:
        break;
    }
    // A solid surface gets no scrim, open or closed.
    return 0;
}

double closedLegibilityScrim(SurfaceRendering rendering)
{
    switch (rendering) {
    case SurfaceRendering::liquidGlass:
        // The closed scrims, 0.45 and 0.5, are darker than the open panel's 0.3 and 0.35.
        return 0.45;
    case SurfaceRendering::material:
        return 0.5;
    case SurfaceRendering::solid:
        break;
    }
    return 0;
}

double legibilityScrim(SurfaceRendering rendering, bool isExpanded)
{
    return isExpanded ? legibilityScrim(rendering) : closedLegibilityScrim(rendering);
}

} // namespace orvi::SurfaceStyleResolver
