/*
 * Picks the capture folder in strict priority: a non-blank user choice, then a non-blank system
 * value, then the default folder list. Candidates are trimmed and tilde-expanded, and they must be
 * absolute and pass the supplied directoryExists check. A configured value that fails falls back
 * to the default folder with a reason. describe turns the result into the settings label.
 */
#include "core/Capture/ScreenCaptureLocation.hpp"

#include "core/Text/HomePath.hpp"

using namespace Qt::StringLiterals;

namespace orvi::ScreenCaptureLocation {

// Only a bare "~" or a leading "~/" expands; with home "/h", "~/Pictures" becomes "/h/Pictures",
// while "~x/a" stays unchanged.
QString expandTilde(const QString &path, const QString &home)
{
    if (path == u"~"_s)
        return home;
    if (path.startsWith(u"~/"_s))
        return home + path.mid(1);
    return path;
}

CaptureFolder resolve(const std::optional<QString> &userChoice, const std::optional<QString> &systemValue,
    const QStringList &defaultFolders, const QString &home,
    const std::function<bool(const QString &)> &directoryExists)
{
    // A home may lack any of them: the first that exists, else the home folder itself.
    const auto defaultFolder = [&] {
        // Relative entries are skipped, and the home itself is returned without any existence
        // check.
        for (const QString &folder : defaultFolders)
            if (folder.startsWith(u'/') && directoryExists(folder))
                return folder;
        return home;
    };
    // A non-blank user choice ends the search even when unusable: the system value is not
    // consulted, and a relative choice gets the same "no longer exists" reason.
    if (userChoice && !userChoice->trimmed().isEmpty()) {
        const QString path = expandTilde(userChoice->trimmed(), home);
        if (path.startsWith(u'/') && directoryExists(path))
            return {path, {CaptureFolderSource::Kind::userChoice, {}}};
        return {defaultFolder(), CaptureFolderSource::fallback(u"a pasta escolhida não existe mais"_s)};
    }
    // Unlike the user choice, a relative system path and a missing one get different reasons.
    if (systemValue && !systemValue->trimmed().isEmpty()) {
        const QString path = expandTilde(systemValue->trimmed(), home);
        if (!path.startsWith(u'/'))
            return {
                defaultFolder(), CaptureFolderSource::fallback(u"o sistema informou um caminho relativo"_s)};
        if (!directoryExists(path))
            return {defaultFolder(), CaptureFolderSource::fallback(u"a pasta do sistema não existe"_s)};
        return {path, {CaptureFolderSource::Kind::system, {}}};
    }
    // Nothing configured is not a fallback, so no reason is attached.
    return {defaultFolder(), {CaptureFolderSource::Kind::defaultDesktop, {}}};
}

QString describe(const CaptureFolder &folder, const QString &home)
{
    const QString text = HomePath::abbreviated(folder.path, home);
    // Only fallbackDesktop appends its reason to the label.
    switch (folder.source.kind) {
    case CaptureFolderSource::Kind::userChoice:
        return text + u" (escolhida por você)"_s;
    case CaptureFolderSource::Kind::system:
        return text + u" (do sistema)"_s;
    case CaptureFolderSource::Kind::defaultDesktop:
        return text + u" (padrão)"_s;
    case CaptureFolderSource::Kind::fallbackDesktop:
        return text + u" (padrão; "_s + folder.source.reason + u")"_s;
    }
    // Reached only for a value outside the four enumerators.
    return text;
}

} // namespace orvi::ScreenCaptureLocation
