#pragma once

// The copyable diagnostics report, gathered from live state on the main thread, and the copy to
// the clipboard. Sections owned by the shell and the modules join as those parts arrive.

#include "app/Support/OwnPasteboardWrite.hpp"
#include "core/Diagnostics/DiagnosticsReport.hpp"
#include "core/System/PlatformFeatures.hpp"
#include "platform/LoginItem.hpp"

#include <QString>
#include <functional>

namespace orvi {

class ModuleRegistry;
class SafariMediaProvider;
class ShellCoordinator;
class SystemNowPlayingProvider;
class Permissions;
struct ShellPreferences;

namespace AppDiagnostics {

struct Sources {
    const ModuleRegistry &registry;
    const ShellPreferences &prefs;
    const Permissions &permissions;
    const LoginItem &loginItem;
    QString notificationStatus = {};
    QString shortVersion = {};
    QString build = {};
    QString osVersion = {};
    QString architecture = {};
    QString executablePath = {};
    QString bundleIdentifier = {};
    // The running shell, when there is one: its screens, pills and overview detection.
    const ShellCoordinator *shell = nullptr;
    // The media sources, whose own sections come first among the extra sections.
    const SystemNowPlayingProvider *systemNowPlaying = nullptr;
    const SafariMediaProvider *safari = nullptr;
    // What the system offers: the lines of a missing service are left out, and one line names them.
    PlatformFeatures features = {};
    // What the program was built with (the Qt version), for the "Aparência" section.
    QString buildSDK = {};
    // The user's home folder, against which the program's location is judged.
    QString home = {};
    // Some image of the mascot's poses did not load.
    bool tolpaImagesMissing = false;
};

QString buildReport(const Sources &sources);
// "SDK: " and what the program was built with, or the "desconhecido" text.
QString buildSDKText(const QString &buildSDK);
QString loginItemText(LoginItemStatus status);
// One line of the shell preferences, without the shell's own display-target part.
QString shellModeLine(const ShellPreferences &prefs, bool tolpaImagesMissing = false);

// Puts the text on the clipboard through `write` (which returns the change count afterwards),
// tells onOwnPasteboardWrite, and logs the copy.
void copyToClipboard(const QString &text, const std::function<qint64(const QString &)> &write);

} // namespace AppDiagnostics

} // namespace orvi
