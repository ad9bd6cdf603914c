#pragma once

// What a text shown to or copied by a Linux user never says: the original platform's names, its
// key symbols and its system panes; and, more widely, the names of its programs, interfaces and
// units. Shared by the source walk and the runtime checks.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace orvi::test {

namespace detail {
inline QStringList matches(const QRegularExpression &pattern, const QString &text)
{
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}
} // namespace detail

// Each match of the forbidden words in `text`, in order.
inline QStringList foreignPlatformWords(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("macOS|\\bMac(Book)?\\b|⌘|⌥|⌃|Dock|barra de menus|Ajustes do Sistema"));
    return detail::matches(pattern, text);
}

// The forbidden words, and the other system's programs (its browser, its scripting, its code
// signing and privacy tools, its build folders), the names of its interfaces (window levels and
// behaviours, screen areas, the keychain, the trust check), its hardware (the camera notch), its
// identifiers ("bundle id"), its application bundles (" .app", never a domain) and its unit of
// length (points).
inline QStringList otherSystemTerms(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "macOS|\\bMac(Book)?\\b|⌘|⌥|⌃|Dock|barra de menus|Ajustes do Sistema|\\bSafari|AppleScript|"
        "Apple ?[Ee]vents?|\\b[Nn]otch\\b|tccutil|Xcode|DerivedData|OSStatus|collectionBehavior|visibleFrame|"
        "safeArea|NSScreen|NSStatusBar|AXIsProcessTrusted|[Bb]undle id|Mission Control|Finder|Spotlight|"
        "Keychain|\\bTCC\\b|\\d pt\\b|(?:^|\\s)\\.app\\b"));
    return detail::matches(pattern, text);
}

} // namespace orvi::test
