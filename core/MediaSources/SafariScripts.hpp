#pragma once

// The whole protocol of the tab reader with the browser: the fixed script texts, the escaping that
// turns outside text into a string literal, and the readers of what the browser answers. Pure.

#include "core/MediaSources/SafariHostPolicy.hpp"
#include "core/NowPlaying/MediaSource.hpp"

#include <QList>
#include <QString>

namespace orvi {

namespace AppleScriptText {
// A double-quoted literal no input can end early: quotes and backslashes escaped, tab, line feed
// and carriage return as escapes, other control characters as a space.
QString literal(QStringView text);
} // namespace AppleScriptText

namespace JavaScriptText {
// An apostrophe-quoted literal: quotes, apostrophes, backslashes, line and paragraph separators
// escaped, other control characters as \u00XX.
QString literal(QStringView text);
} // namespace JavaScriptText

struct SafariTabRef {
    qint64 windowID = 0;
    qint64 tabIndex = 0; // 1-based within the window
    QString url {};
    QString host {};

    friend bool operator==(const SafariTabRef &, const SafariTabRef &) = default;
};

enum class SafariTabPlayback { playing, paused, noMedia, unreadable };

struct SafariJSReading {
    SafariTabPlayback playback = SafariTabPlayback::unreadable;
    QString title {};
    QString artist {};

    friend bool operator==(const SafariJSReading &, const SafariJSReading &) = default;
};

struct SafariTabListStats {
    qint64 windows = 0;
    qint64 tabs = 0;
    qint64 httpTabs = 0;
    qint64 allowedTabs = 0;

    friend bool operator==(const SafariTabListStats &, const SafariTabListStats &) = default;
};

struct SafariErrorKind {
    enum class Kind { other, automationDenied, notRunning, timeout, javascriptDisabled };
    Kind kind = Kind::other;
    qint64 code = 0; // other: the script's error number

    friend bool operator==(const SafariErrorKind &, const SafariErrorKind &) = default;
};

namespace SafariScripts {
inline const QString bundleID = QStringLiteral("com.apple.Safari");
inline constexpr char16_t recordSeparator = 0x1E;
inline constexpr char16_t fieldSeparator = 0x1F;
inline constexpr int eventTimeoutSeconds = 4;
inline constexpr qsizetype maxTitleLength = 120;
// Reads one tab: {"m": media count, "p": playing or null, "t": title, "a": artist}, or {"e": error}.
extern const QString readJavaScript;

// Every tab with an address: window id, U+001F, tab number, U+001F, address, U+001E.
QString listTabsScript();
// Only a probe of the permission to script the browser.
QString countWindowsScript();
QString focusTabScript(qint64 windowID, qint64 tabIndex);
QString doJavaScriptScript(const QString &javascript, qint64 windowID, qint64 tabIndex);
// Acts on the page only while its host still is the expected one (or a subdomain of it).
QString controlJavaScript(MediaCommand command, const QString &expectedHost);
} // namespace SafariScripts

namespace SafariTabListParser {
// The tabs on allowed hosts, in the browser's order, at most `limit`.
QList<SafariTabRef> parse(QStringView text, const SafariHostPolicy &policy, qsizetype limit);
SafariTabListStats stats(QStringView text, const SafariHostPolicy &policy);
} // namespace SafariTabListParser

namespace SafariReadingParser {
SafariJSReading parse(const QString &text);
// Control characters as spaces, trimmed, cut to `limit` user-perceived characters.
QString clean(QStringView text, qsizetype limit);
} // namespace SafariReadingParser

namespace SafariControlParser {
MediaControlResult result(QStringView answer);
} // namespace SafariControlParser

namespace SafariErrorClassifier {
SafariErrorKind classify(qint64 code, const QString &message);
bool isJavaScriptFromAppleEventsBlocked(qint64 code, const QString &message);
} // namespace SafariErrorClassifier

} // namespace orvi
