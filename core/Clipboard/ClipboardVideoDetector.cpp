/*
 * Decides whether file paths or pasteboard type names denote video by looking them up in two fixed
 * sets. A path is reduced to its last component and the text after its last dot, which is trimmed
 * and lower-cased before lookup; a type name is only lower-cased. The two first-match helpers scan
 * a list in order and return the first hit, or nothing.
 */
#include "core/Clipboard/ClipboardVideoDetector.hpp"

#include "core/Clipboard/ClipboardPaths.hpp"
#include "core/Text/UserText.hpp"

using namespace Qt::StringLiterals;

namespace orvi::ClipboardVideoDetector {

const QSet<QString> &videoExtensions()
{
    static const QSet<QString> set {u"mov"_s, u"mp4"_s, u"m4v"_s, u"avi"_s, u"mkv"_s, u"webm"_s};
    return set;
}

const QSet<QString> &videoUTIs()
{
    static const QSet<QString> set {
        u"public.movie"_s,
        u"public.video"_s,
        u"public.mpeg-4"_s,
        u"com.apple.quicktime-movie"_s,
        u"public.avi"_s,
        u"org.matroska.mkv"_s,
        u"org.webmproject.webm"_s,
        u"public.mpeg"_s,
        u"com.apple.m4v-video"_s,
    };
    return set;
}

bool isVideoExtension(const QString &extension)
{
    return videoExtensions().contains(UserText::trimmedSpacesAndTabs(extension).toLower());
}

bool isVideoPath(const QString &path)
{
    const QString name = ClipboardPaths::lastComponent(path);
    // A name whose only dot is its first character, such as ".mov", has no extension; "..mov"
    // still passes, because the rest of the name holds a dot.
    if (name.startsWith(u'.') && !name.sliced(1).contains(u'.'))
        return false;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name with no dot gives an empty extension, which never matches; "a.b.MP4" yields "MP4",
    // and lower-casing makes it match.
    return isVideoExtension(dot < 0 ? QString() : name.sliced(dot + 1));
}

std::optional<QString> firstVideoPath(const QStringList &paths)
{
    for (const QString &path : paths)
        if (isVideoPath(path))
            return path;
    return std::nullopt;
}

bool isVideoUTI(const QString &type)
{
    return videoUTIs().contains(type.toLower());
}

std::optional<QString> firstVideoType(const QStringList &types)
{
    for (const QString &type : types)
        if (isVideoUTI(type))
            return type;
    return std::nullopt;
}

} // namespace orvi::ClipboardVideoDetector
