#pragma once

// Where the capture folder is (the user's choice, the system's screenshot folder, or a default
// folder of the user's) and how the settings page names it.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvi {

struct CaptureFolderSource {
    enum class Kind { userChoice, system, defaultDesktop, fallbackDesktop };
    Kind kind = Kind::defaultDesktop;
    // `defaultDesktop` and `fallbackDesktop` name the default folder: the first of the desktop's
    // folders that exists (pictures, then desktop), else the home folder.
    // Why the configured folder was not used; only for `fallbackDesktop`.
    QString reason;

    static CaptureFolderSource fallback(const QString &reason) { return {Kind::fallbackDesktop, reason}; }
    friend bool operator==(const CaptureFolderSource &, const CaptureFolderSource &) = default;
};

struct CaptureFolder {
    // Absolute, tilde expanded.
    QString path;
    CaptureFolderSource source;

    friend bool operator==(const CaptureFolder &, const CaptureFolder &) = default;
};

namespace ScreenCaptureLocation {
QString expandTilde(const QString &path, const QString &home);
// `defaultFolders`: absolute paths in order of preference, as the desktop names them.
CaptureFolder resolve(const std::optional<QString> &userChoice, const std::optional<QString> &systemValue,
    const QStringList &defaultFolders, const QString &home,
    const std::function<bool(const QString &)> &directoryExists);
// E.g. "~/Imagens/Capturas de tela (do sistema)".
QString describe(const CaptureFolder &folder, const QString &home);
} // namespace ScreenCaptureLocation

} // namespace orvi
