#pragma once

// The shell preferences in the user defaults: fifteen "orvi.shell." keys, each read on its own so
// that one bad value never discards the others.

#include "core/Shell/ShellPreferences.hpp"

namespace orvi {

class UserDefaults;

class ShellPreferencesStore {
public:
    struct Keys {
        static inline const QString styleMode = QStringLiteral("orvi.shell.styleMode");
        static inline const QString openTrigger = QStringLiteral("orvi.shell.openTrigger");
        static inline const QString screenOverrides = QStringLiteral("orvi.shell.screenOverrides");
        static inline const QString panelWidth = QStringLiteral("orvi.shell.panelWidth");
        static inline const QString panelHeight = QStringLiteral("orvi.shell.panelHeight");
        static inline const QString backgroundOpacity = QStringLiteral("orvi.shell.backgroundOpacity");
        static inline const QString surfaceStyle = QStringLiteral("orvi.shell.surfaceStyle");
        static inline const QString closedSurface = QStringLiteral("orvi.shell.closedSurface");
        static inline const QString hideInFullScreen = QStringLiteral("orvi.shell.hideInFullScreen");
        static inline const QString tolpaEnabled = QStringLiteral("orvi.shell.tolpaEnabled");
        static inline const QString splitByNotch = QStringLiteral("orvi.shell.splitByNotch");
        static inline const QString onboardingDone = QStringLiteral("orvi.shell.onboardingDone");
        static inline const QString displayTarget = QStringLiteral("orvi.shell.displayTarget");
        static inline const QString displayTargetID = QStringLiteral("orvi.shell.displayTargetID");
        static inline const QString displayTargetName = QStringLiteral("orvi.shell.displayTargetName");
    };

    // The defaults must outlive the store.
    explicit ShellPreferencesStore(UserDefaults &defaults);

    UserDefaults &defaults() const { return *m_defaults; }

    // The stored preferences, clamped; anything unusable keeps its default.
    ShellPreferences load() const;
    // Writes all fifteen keys of the clamped preferences; an absent screen id or name removes its key.
    void save(const ShellPreferences &preferences);

private:
    UserDefaults *m_defaults;
};

} // namespace orvi
