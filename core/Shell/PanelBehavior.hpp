#pragma once

// When a panel opens and closes, by trigger, phase and how it was opened.

#include "core/Shell/ScreenMetrics.hpp"

#include <QString>

namespace orvi {

enum class PanelPhase { collapsed, expanded };
enum class OpenOrigin { hover, click, shortcut, test };

namespace OpenOrigins {
// The word of the "painel aberto (…)" log line.
QString logWord(OpenOrigin origin);
} // namespace OpenOrigins

// `opensOnHover` is the open-trigger preference: true for hover, false for click.
namespace PanelBehavior {

bool shouldExpandOnMouseEnter(bool opensOnHover, PanelPhase phase);
bool shouldExpandOnClick(PanelPhase phase);
bool shouldCollapseOnMouseExit(bool opensOnHover, PanelPhase phase, OpenOrigin origin, bool isKey);
bool shouldCollapseOnOutsideClick(bool opensOnHover, PanelPhase phase, OpenOrigin origin);
bool shouldTakeKeyOnExpand(OpenOrigin origin);
double exitDelay(ShellStyle style);
bool forcesVisible(OpenOrigin origin);
bool isShellVisible(bool hideInFullScreen, bool isFullScreen, bool userHidden, bool forcedOpen);

} // namespace PanelBehavior

} // namespace orvi
