/*
 * Adds a name-prefix rule on top of the classifier. A file counts only when it has a kind and its
 * name starts with a known prefix for that kind. Prefixes are compared after NFC normalisation and
 * lowercasing and must be followed by a separator or the end of the name. Recordings accept only
 * the built-in recording prefixes, while screenshots also accept the caller's custom prefix.
 */
#include "core/Capture/CaptureNameMatcher.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi::CaptureNameMatcher {

const QStringList screenshotPrefixes {u"Screenshot"_s, u"Screen Shot"_s, u"Captura de Tela"_s};
const QStringList recordingPrefixes {u"Screen Recording"_s, u"Gravação de Tela"_s};

namespace {
QString folded(const QString &text)
{
    // NFC first so a composed and a decomposed "ç" compare equal; lowercasing then lets
    // "screenshot" match "Screenshot".
    return text.normalized(QString::NormalizationForm_C).toLower();
}

// The name begins with the prefix and the prefix ends at a separator or at the end of the name.
bool hasPrefix(const QString &fileName, const QString &prefix)
{
    const QString name = folded(fileName);
    const QString start = folded(prefix);
    if (start.isEmpty() || !name.startsWith(start))
        return false;
    if (name.size() == start.size())
        return true;
    // Space, dot, hyphen, underscore and two no-break spaces; so "Screenshot" accepts
    // "screenshot_1.png" but not "Screenshots.png".
    static const QString separators = u" .-_\u202F\u00A0"_s;
    return separators.contains(name.at(start.size()));
}
} // namespace

std::optional<CaptureKind> match(const QString &fileName, const std::optional<QString> &customPrefix)
{
    const std::optional<CaptureKind> kind = CaptureFileClassifier::classify(fileName);
    if (!kind)
        return std::nullopt;
    const auto matches = [&](const QString &prefix) { return hasPrefix(fileName, prefix); };
    // A recording never reaches the custom prefix.
    if (*kind == CaptureKind::recording)
        return std::ranges::any_of(recordingPrefixes, matches) ? kind : std::nullopt;
    if (std::ranges::any_of(screenshotPrefixes, matches))
        return kind;
    // Only spaces and tabs: no prefix.
    const bool usable = customPrefix && !QString(*customPrefix).remove(u' ').remove(u'\t').isEmpty();
    // The custom prefix gets the same folding and separator rule as the built-in ones.
    return usable && hasPrefix(fileName, *customPrefix) ? kind : std::nullopt;
}

} // namespace orvi::CaptureNameMatcher
