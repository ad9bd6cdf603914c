/*
 * Decides from a file name alone whether a file in the capture folder can be a capture, and of
 * which kind. Names starting with a dot or ending in "~", ".tmp" or ".part" are refused first,
 * then the lowercased extension is looked up in the image or video set. looksSystemGenerated is a
 * separate, looser prefix test.
 */
#include "core/Capture/CaptureFileClassifier.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi::CaptureFileClassifier {

const QSet<QString> imageExtensions {u"png"_s, u"jpg"_s, u"jpeg"_s, u"heic"_s, u"tiff"_s, u"gif"_s};
const QSet<QString> videoExtensions {u"mov"_s, u"mp4"_s, u"m4v"_s};

namespace {
// Text after the last dot, empty when there is no dot or the only dot leads the name: ".png" gives
// no extension, "a.b.png" gives "png".
QString pathExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot <= 0 ? QString() : fileName.mid(dot + 1);
}
} // namespace

std::optional<CaptureKind> classify(const QString &fileName)
{
    // Runs before the extension test, so ".shot.png" is refused despite its image extension.
    if (fileName.startsWith(u'.') || fileName.endsWith(u'~') || fileName.endsWith(u".tmp"_s)
        || fileName.endsWith(u".part"_s))
        return std::nullopt;
    const QString extension = pathExtension(fileName).toLower();
    if (imageExtensions.contains(extension))
        return CaptureKind::screenshot;
    if (videoExtensions.contains(extension))
        return CaptureKind::recording;
    return std::nullopt;
}

bool looksSystemGenerated(const QString &fileName)
{
    static const QStringList prefixes {u"Screenshot"_s, u"Screen Shot"_s, u"Screen Recording"_s,
        u"Captura de Tela"_s, u"Captura de tela"_s, u"Gravação de Tela"_s, u"Gravação de tela"_s};
    // Plain case-sensitive startsWith with no separator rule and no extension check, so
    // "Screenshots.txt" counts too.
    return std::ranges::any_of(prefixes, [&](const QString &prefix) { return fileName.startsWith(prefix); });
}

} // namespace orvi::CaptureFileClassifier
