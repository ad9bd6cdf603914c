/*
 * Builds the AppleScript and JavaScript texts sent to the browser and reads what comes back. Every
 * outside string placed into a script goes through one of the two literal escapers. The tab list
 * returns as records split by U+001E, with fields split by U+001F; records() turns these into
 * window id, tab number and address, and the tab-list parser filters them by host policy. A page
 * reading arrives as the JSON object that readJavaScript builds and is checked strictly before it
 * becomes a playback state. Control answers are single words mapped to results, and script
 * failures are sorted by error number and then by message.
 */
#include "core/MediaSources/SafariScripts.hpp"

#include "core/Text/UserText.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Covers U+0000 to U+001F and U+007F only.
bool isControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

QString indent(int level)
{
    return QString(level * 4, u' ');
}

// The frame every script but the window count shares: addressed by bundle id, with the time-out.
QString framed(const QStringList &body)
{
    QStringList lines {u"tell application id "_s + AppleScriptText::literal(SafariScripts::bundleID),
        indent(1) + u"with timeout of %1 seconds"_s.arg(SafariScripts::eventTimeoutSeconds)};
    for (const QString &line : body)
        lines.append(indent(2) + line);
    lines << indent(1) + u"end timeout"_s << u"end tell"_s;
    return lines.join(u'\n');
}

// A decimal integer with an optional sign and digits only, after trimming spaces and tabs.
std::optional<qint64> decimal(QStringView field)
{
    const QString text = UserText::trimmedSpacesAndTabs(field);
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

struct Record {
    qint64 window;
    qint64 tab;
    QString url;
};

// The records whose window id and tab number parse, in the text's order.
QList<Record> records(QStringView text)
{
    QList<Record> out;
    for (QStringView record : text.split(SafariScripts::recordSeparator, Qt::SkipEmptyParts)) {
        const qsizetype first = record.indexOf(SafariScripts::fieldSeparator);
        if (first < 0)
            continue;
        const qsizetype second = record.indexOf(SafariScripts::fieldSeparator, first + 1);
        if (second < 0)
            continue;
        const auto window = decimal(record.left(first));
        const auto tab = decimal(record.mid(first + 1, second - first - 1));
        if (!window || !tab)
            continue;
        out.append({*window, *tab, record.mid(second + 1).toString()});
    }
    return out;
}

// Returns 'nomedia' early, so the command bodies that follow may index ms[0].
const QString collectMedia
    = u"var ms=document.querySelectorAll('video,audio');if(!ms.length){return 'nomedia';}"_s;
// Prefers the first element whose readyState is above 0, otherwise the first element. A rejected
// play() promise is caught, so a refused start does not surface as an unhandled rejection.
const QString playStep
    = u"var tg=null;for(var j=0;j<ms.length;j++){if(ms[j].readyState>0){tg=ms[j];break;}}"
      u"if(tg===null){tg=ms[0];}var pr=tg.play();if(pr&&pr.catch){pr.catch(function(){});}"_s;

} // namespace

// Example: the input a"b<TAB>c becomes "a\"b\tc". reserve gives only a starting size, because
// escapes grow the text.
QString AppleScriptText::literal(QStringView text)
{
    QString out = u"\""_s;
    out.reserve(text.size() + 2);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\t')
            out += u"\\t"_s;
        else if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else if (c == u'"')
            out += u"\\\""_s;
        else if (c == u'\\')
            out += u"\\\\"_s;
        else if (isControl(c))
            out += u' ';
        else
            out += ch;
    }
    out += u'"';
    return out;
}

QString JavaScriptText::literal(QStringView text)
{
    QString out = u"'"_s;
    out.reserve(text.size() + 2);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else if (c == u'"')
            out += u"\\\""_s;
        else if (c == u'\'')
            out += u"\\'"_s;
        else if (c == u'\\')
            out += u"\\\\"_s;
        else if (c == 0x2028 || c == 0x2029 || isControl(c))
            out += u"\\u"_s + QString::number(c, 16).rightJustified(4, u'0');
        else
            out += ch;
    }
    out += u'\'';
    return out;
}

// The first element that is neither paused nor ended counts as playing. "p" is null when there are
// no media elements, and title and artist are capped at 200 here before parse trims them again.
const QString SafariScripts::readJavaScript
    = u"(function(){try{var ms=Array.prototype.slice.call(document.querySelectorAll('video,audio'));"
      u"var cur=null;for(var i=0;i<ms.length;i++){if(!ms[i].paused&&!ms[i].ended){cur=ms[i];break;}}"
      u"var md=null;try{md=navigator.mediaSession&&navigator.mediaSession.metadata;}catch(x){md=null;}"
      u"var t=(md&&md.title)?md.title:document.title;var a=(md&&md.artist)?md.artist:'';"
      u"return JSON.stringify({m:ms.length,p:ms.length?(cur!==null):null,t:String(t).slice(0,200),"
      u"a:String(a).slice(0,200)});}catch(e){return JSON.stringify({e:String(e).slice(0,100)});}})()"_s;

// Each window and each tab sits in its own try, so a failure drops only that window's or that
// tab's records. Characters 31 and 30 are the field and record separators that records() splits
// on, and tabs whose URL is missing value are left out.
QString SafariScripts::listTabsScript()
{
    return framed({
        u"set us to (ASCII character 31)"_s,
        u"set rs to (ASCII character 30)"_s,
        u"set out to \"\""_s,
        u"repeat with w in windows"_s,
        indent(1) + u"try"_s,
        indent(2) + u"set wid to (id of w)"_s,
        indent(2) + u"set n to (count of tabs of w)"_s,
        indent(2) + u"repeat with i from 1 to n"_s,
        indent(3) + u"try"_s,
        indent(4) + u"set u to (URL of tab i of w)"_s,
        indent(4) + u"if u is not missing value then set out to out & wid & us & i & us & u & rs"_s,
        indent(3) + u"end try"_s,
        indent(2) + u"end repeat"_s,
        indent(1) + u"end try"_s,
        u"end repeat"_s,
        u"return out"_s,
    });
}

QString SafariScripts::countWindowsScript()
{
    return u"tell application id "_s + AppleScriptText::literal(bundleID) + u" to count windows"_s;
}

// Selects the tab, raises its window to the front and then activates the browser. Both numbers are
// integers, so they need no escaping.
QString SafariScripts::focusTabScript(qint64 windowID, qint64 tabIndex)
{
    return framed({
        u"set w to window id %1"_s.arg(windowID),
        u"set current tab of w to tab %1 of w"_s.arg(tabIndex),
        u"set index of w to 1"_s,
        u"activate"_s,
    });
}

// The page script is escaped as an AppleScript literal, and the script returns whatever string the
// page script yields.
QString SafariScripts::doJavaScriptScript(const QString &javascript, qint64 windowID, qint64 tabIndex)
{
    return framed({u"return (do JavaScript "_s + AppleScriptText::literal(javascript) + u" in tab "_s
        + QString::number(tabIndex) + u" of window id "_s + QString::number(windowID) + u')'});
}

// The guard uses the same exact-or-dot-suffix rule as the host policy. If the tab has moved to
// another site since it was read, the command does nothing and answers 'mismatch'. Any exception
// thrown in the page becomes 'err'.
QString SafariScripts::controlJavaScript(MediaCommand command, const QString &expectedHost)
{
    const QString guard = u"var h=location.hostname.toLowerCase(),e="_s
        + JavaScriptText::literal(expectedHost)
        + u";if(h!==e&&h.slice(-(e.length+1))!=='.'+e){return 'mismatch';}"_s;
    QString body;
    switch (command) {
    case MediaCommand::pause:
        body
            = collectMedia + u"for(var i=0;i<ms.length;i++){if(!ms[i].paused){ms[i].pause();}}return 'ok';"_s;
        break;
    case MediaCommand::play:
        body = collectMedia + playStep + u"return 'ok';"_s;
        break;
    // Pauses every playing element, and starts one only if none was playing.
    case MediaCommand::togglePlayPause:
        body = collectMedia
            + u"var any=false;for(var i=0;i<ms.length;i++){if(!ms[i].paused){ms[i].pause();any=true;}}if(!any){"_s
            + playStep + u"}return 'ok';"_s;
        break;
    // Skips collectMedia, so it needs no media element. It answers 'nonext' when neither button
    // selector matches.
    case MediaCommand::next:
        body = u"var b=document.querySelector('.ytp-next-button')||"
               u"document.querySelector('ytmusic-player-bar .next-button');"
               u"if(!b){return 'nonext';}b.click();return 'ok';"_s;
        break;
    }
    return u"(function(){try{"_s + guard + body + u"}catch(x){return 'err';}})()"_s;
}

// The limit is checked before each record is filtered, so at most limit allowed tabs are returned,
// and a limit of 0 or less returns none.
QList<SafariTabRef> SafariTabListParser::parse(
    QStringView text, const SafariHostPolicy &policy, qsizetype limit)
{
    QList<SafariTabRef> tabs;
    for (const Record &record : records(text)) {
        if (tabs.size() >= limit)
            break;
        const auto host = SafariHostPolicy::host(record.url);
        if (!host || !policy.allowsHost(*host))
            continue;
        tabs.append({record.window, record.tab, record.url, *host});
    }
    return tabs;
}

SafariTabListStats SafariTabListParser::stats(QStringView text, const SafariHostPolicy &policy)
{
    SafariTabListStats stats;
    QSet<qint64> windows;
    for (const Record &record : records(text)) {
        ++stats.tabs;
        windows.insert(record.window);
        const auto host = SafariHostPolicy::host(record.url);
        if (!host)
            continue;
        ++stats.httpTabs;
        if (policy.allowsHost(*host))
            ++stats.allowedTabs;
    }
    stats.windows = windows.size();
    return stats;
}

// Control characters are replaced before trimming, so a leading line break is trimmed away rather
// than left as a space.
QString SafariReadingParser::clean(QStringView text, qsizetype limit)
{
    QString out = text.toString();
    for (QChar &ch : out)
        if (isControl(ch.unicode()))
            ch = u' ';
    return UserText::leftCharacters(out.trimmed(), limit);
}

// The steps run in order. The text must parse as a JSON object, and "t", "a" and "e" must be
// strings and "p" a boolean when present. "m" must be a finite whole number within ±9e15. An "e"
// key, or no "m", makes the reading unreadable. Then m < 1 means noMedia whatever "p" says; m ≥ 1
// with no "p" is unreadable. Example: {"m":2,"p":false,"t":"X"} gives paused, title "X" and an
// empty artist.
SafariJSReading SafariReadingParser::parse(const QString &text)
{
    const SafariJSReading unreadable;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return unreadable;
    const QJsonObject object = document.object();
    const auto present = [&](const QString &key) { return object.contains(key) && !object[key].isNull(); };
    // A key of the wrong type makes the whole reading unreadable.
    for (const QString &key : {u"t"_s, u"a"_s, u"e"_s})
        if (present(key) && !object[key].isString())
            return unreadable;
    if (present(u"p"_s) && !object[u"p"_s].isBool())
        return unreadable;
    std::optional<qint64> media;
    if (present(u"m"_s)) {
        const QJsonValue m = object[u"m"_s];
        const double number = m.toDouble();
        if (!m.isDouble() || !std::isfinite(number) || number != std::trunc(number)
            || std::abs(number) > 9.0e15)
            return unreadable;
        media = qint64(number);
    }
    if (present(u"e"_s) || !media)
        return unreadable;
    SafariJSReading reading;
    reading.title = clean(object[u"t"_s].toString(), SafariScripts::maxTitleLength);
    reading.artist = clean(object[u"a"_s].toString(), SafariScripts::maxTitleLength);
    if (*media < 1)
        reading.playback = SafariTabPlayback::noMedia;
    else if (!present(u"p"_s))
        reading.playback = SafariTabPlayback::unreadable;
    else
        reading.playback = object[u"p"_s].toBool() ? SafariTabPlayback::playing : SafariTabPlayback::paused;
    return reading;
}

// Any other answer, including 'err' and empty text, gives the generic refusal.
MediaControlResult SafariControlParser::result(QStringView answer)
{
    const QStringView word = answer.trimmed();
    if (word == u"ok")
        return MediaControlResult::ok();
    if (word == u"mismatch")
        return MediaControlResult::blocked(u"a aba mudou de lugar; espere a próxima leitura"_s);
    if (word == u"nomedia")
        return MediaControlResult::blocked(u"a página não tem player de áudio/vídeo"_s);
    if (word == u"nonext")
        return MediaControlResult::blocked(u"não achei o botão de próxima nesta página"_s);
    return MediaControlResult::blocked(u"a página recusou o comando"_s);
}

// The message must mention JavaScript. After that, any one hint in English or Portuguese is
// enough; without a hint, only error number 8 counts.
bool SafariErrorClassifier::isJavaScriptFromAppleEventsBlocked(qint64 code, const QString &message)
{
    const QString lower = message.toLower();
    if (!lower.contains(u"javascript"_s))
        return false;
    for (const QString &hint : {u"apple event"_s, u"apple events"_s, u"eventos apple"_s,
             u"eventos da apple"_s, u"desenvolvedor"_s, u"developer"_s, u"develop"_s})
        if (lower.contains(hint))
            return true;
    return code == 8;
}

// The numbers are tested before the message, so a listed number decides regardless of the text.
// Example: code 8 with "JavaScript failed" gives javascriptDisabled, while code 8 with other text
// gives other carrying 8.
SafariErrorKind SafariErrorClassifier::classify(qint64 code, const QString &message)
{
    using Kind = SafariErrorKind::Kind;
    if (code == -1743)
        return {Kind::automationDenied, 0};
    if (code == -600)
        return {Kind::notRunning, 0};
    if (code == -1712)
        return {Kind::timeout, 0};
    if (isJavaScriptFromAppleEventsBlocked(code, message))
        return {Kind::javascriptDisabled, 0};
    return {Kind::other, code};
}

} // namespace orvi
