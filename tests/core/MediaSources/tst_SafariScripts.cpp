/*
 * Unit tests for the Safari scripting layer. They cover escaping text into AppleScript and
 * JavaScript string literals, the exact AppleScript and JavaScript texts built for Safari, and the
 * parsers for what comes back: the tab list, the page-reading JSON, control answers and error
 * codes. The anonymous helpers build tab-list records with the same field and record separators
 * the list script emits. The metatype declarations let the value types serve as QTest data
 * columns.
 */
#include "core/MediaSources/SafariScripts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::SafariJSReading)
Q_DECLARE_METATYPE(orvi::MediaControlResult)
Q_DECLARE_METATYPE(orvi::SafariErrorKind)
Q_DECLARE_METATYPE(orvi::MediaCommand)

namespace {

// Field separator inside a record and record terminator, the same characters the list script makes
// with ASCII character 31 and 30.
const QChar us(0x1F);
const QChar rs(0x1E);

QString record(const QString &window, const QString &tab, const QString &url)
{
    // One record as the list script writes it: window id, tab index and URL, each followed by a
    // separator, the last by the record terminator.
    return window + us + tab + us + url + rs;
}

using Playback = SafariTabPlayback;
using ErrorKind = SafariErrorKind::Kind;

} // namespace

class tst_SafariScripts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appleScriptLiteral_data();
    void appleScriptLiteral();
    void javaScriptLiteral_data();
    void javaScriptLiteral();
    void scriptTexts();
    void controlJavaScript_data();
    void controlJavaScript();
    void hostileHostCannotLeaveTheGuard();
    void tabList();
    void tabListLimitAndStats();
    void reading_data();
    void reading();
    void controlAnswers_data();
    void controlAnswers();
    void errors_data();
    void errors();
};

void tst_SafariScripts::appleScriptLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << u"Olá"_s << u"\"Olá\""_s;
    // In the AppleScript literal, quote and backslash get a backslash, tab becomes \t, and form
    // feed becomes a plain space.
    QTest::newRow("quote backslash tab form feed") << u"a\"b\\c\td\fe"_s << u"\"a\\\"b\\\\c\\td e\""_s;
    QTest::newRow("line breaks") << u"1\n2\r3"_s << u"\"1\\n2\\r3\""_s;
    // NUL and DEL are each replaced by a space rather than escaped.
    QTest::newRow("nul and delete") << u"x\u0000y\u007Fz"_s << u"\"x y z\""_s;
    // Each embedded quote becomes \", so the text cannot close the literal and the shell-script
    // words stay inside one string.
    QTest::newRow("ending the literal")
        << u"\" & (do shell script \"rm\") & \""_s << u"\"\\\" & (do shell script \\\"rm\\\") & \\\"\""_s;
    // Empty text still yields a pair of quotes.
    QTest::newRow("empty") << QString() << u"\"\""_s;
}

void tst_SafariScripts::appleScriptLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(AppleScriptText::literal(text), literal);
}

void tst_SafariScripts::javaScriptLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("quote backslash tab form feed")
        << u"a\"b\\c\td\fe"_s << u"'a\\\"b\\\\c\\u0009d\\u000ce'"_s;
    QTest::newRow("apostrophe") << u"it's"_s << u"'it\\'s'"_s;
    QTest::newRow("line breaks") << u"1\n2\r3"_s << u"'1\\n2\\r3'"_s;
    QTest::newRow("separators") << u"a\u2028b\u2029c"_s << u"'a\\u2028b\\u2029c'"_s;
    QTest::newRow("delete") << u"\u007F"_s << u"'\\u007f'"_s;
    // Non-ASCII letters pass through unchanged.
    QTest::newRow("accent kept") << u"música"_s << u"'música'"_s;
}

void tst_SafariScripts::javaScriptLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(JavaScriptText::literal(text), literal);
}

void tst_SafariScripts::scriptTexts()
{
    // Each window and each tab read is wrapped in its own try, so one failing window or tab skips
    // only itself. Tabs whose URL is missing value are left out, and the whole read is bounded by
    // a 4-second timeout.
    QCOMPARE(SafariScripts::listTabsScript(),
        u"tell application id \"com.apple.Safari\"\n"
        u"    with timeout of 4 seconds\n"
        u"        set us to (ASCII character 31)\n"
        u"        set rs to (ASCII character 30)\n"
        u"        set out to \"\"\n"
        u"        repeat with w in windows\n"
        u"            try\n"
        u"                set wid to (id of w)\n"
        u"                set n to (count of tabs of w)\n"
        u"                repeat with i from 1 to n\n"
        u"                    try\n"
        u"                        set u to (URL of tab i of w)\n"
        u"                        if u is not missing value then set out to out & wid & us & i & us & u & "
        u"rs\n"
        u"                    end try\n"
        u"                end repeat\n"
        u"            end try\n"
        u"        end repeat\n"
        u"        return out\n"
        u"    end timeout\n"
        u"end tell"_s);
    QCOMPARE(
        SafariScripts::countWindowsScript(), u"tell application id \"com.apple.Safari\" to count windows"_s);
    // The tab is made current first, then its window is raised to index 1, and only then is Safari
    // activated.
    QCOMPARE(SafariScripts::focusTabScript(4021, 3),
        u"tell application id \"com.apple.Safari\"\n"
        u"    with timeout of 4 seconds\n"
        u"        set w to window id 4021\n"
        u"        set current tab of w to tab 3 of w\n"
        u"        set index of w to 1\n"
        u"        activate\n"
        u"    end timeout\n"
        u"end tell"_s);
    // The JavaScript is embedded through the AppleScript literal, so its double quotes come out
    // escaped, and it runs in a tab addressed by window id and tab index.
    QCOMPARE(SafariScripts::doJavaScriptScript(u"document.title=\"x\""_s, 77, 2),
        u"tell application id \"com.apple.Safari\"\n"
        u"    with timeout of 4 seconds\n"
        u"        return (do JavaScript \"document.title=\\\"x\\\"\" in tab 2 of window id 77)\n"
        u"    end timeout\n"
        u"end tell"_s);
    // The reader is one line whose whole body answers JSON, also when something throws.
    QVERIFY(!SafariScripts::readJavaScript.contains(u'\n'));
    // The reader sends back m as the media count and p as whether a current element was found,
    // null when there is no media. Title and artist are cut to 200 characters, and a thrown error
    // comes back as e, cut to 100.
    QVERIFY(SafariScripts::readJavaScript.startsWith(u"(function(){try{"_s));
    QVERIFY(SafariScripts::readJavaScript.contains(
        u"JSON.stringify({m:ms.length,p:ms.length?(cur!==null):null,t:String(t).slice(0,200),a:String(a).slice(0,200)})"_s));
    QVERIFY(SafariScripts::readJavaScript.endsWith(
        u"catch(e){return JSON.stringify({e:String(e).slice(0,100)});}})()"_s));
}

void tst_SafariScripts::controlJavaScript_data()
{
    QTest::addColumn<MediaCommand>("command");
    QTest::addColumn<QString>("body");
    // Pause stops every element that is not already paused.
    QTest::newRow("pause")
        << MediaCommand::pause
        << u"var ms=document.querySelectorAll('video,audio');if(!ms.length){return 'nomedia';}"
           u"for(var i=0;i<ms.length;i++){if(!ms[i].paused){ms[i].pause();}}return 'ok';"_s;
    // Play picks the first element whose readyState is above 0, or else the first element, and
    // catches a rejected play promise so it is not left unhandled.
    QTest::newRow("play")
        << MediaCommand::play
        << u"var ms=document.querySelectorAll('video,audio');if(!ms.length){return 'nomedia';}"
           u"var tg=null;for(var j=0;j<ms.length;j++){if(ms[j].readyState>0){tg=ms[j];break;}}"
           u"if(tg===null){tg=ms[0];}var pr=tg.play();if(pr&&pr.catch){pr.catch(function(){});}"
           u"return 'ok';"_s;
    // Toggle pauses everything that plays and starts playback the same way as play only when
    // nothing was playing.
    QTest::newRow("toggle")
        << MediaCommand::togglePlayPause
        << u"var ms=document.querySelectorAll('video,audio');if(!ms.length){return 'nomedia';}"
           u"var any=false;for(var i=0;i<ms.length;i++){if(!ms[i].paused){ms[i].pause();any=true;}}if(!any){"
           u"var tg=null;for(var j=0;j<ms.length;j++){if(ms[j].readyState>0){tg=ms[j];break;}}"
           u"if(tg===null){tg=ms[0];}var pr=tg.play();if(pr&&pr.catch){pr.catch(function(){});}}return 'ok';"_s;
    // Next clicks the first of two player button selectors it finds and answers 'nonext' when
    // neither exists.
    QTest::newRow("next") << MediaCommand::next
                          << u"var b=document.querySelector('.ytp-next-button')||"
                             u"document.querySelector('ytmusic-player-bar .next-button');"
                             u"if(!b){return 'nonext';}b.click();return 'ok';"_s;
}

void tst_SafariScripts::controlJavaScript()
{
    QFETCH(MediaCommand, command);
    QFETCH(QString, body);
    // Every control script opens with a host guard and returns 'mismatch' unless the page hostname
    // equals the expected host or ends with a dot plus it. The command body follows, and any throw
    // answers 'err'.
    QCOMPARE(SafariScripts::controlJavaScript(command, u"youtube.com"_s),
        u"(function(){try{var h=location.hostname.toLowerCase(),e='youtube.com';"
        u"if(h!==e&&h.slice(-(e.length+1))!=='.'+e){return 'mismatch';}"_s
            + body + u"}catch(x){return 'err';}})()"_s);
}

void tst_SafariScripts::hostileHostCannotLeaveTheGuard()
{
    // The host goes through JavaScript literal escaping, so its apostrophe and newline are escaped
    // inside e='…' and the script stays on one line.
    const QString script = SafariScripts::controlJavaScript(MediaCommand::pause, u"a.com';alert(1);//\nb"_s);
    QVERIFY(script.contains(u"e='a.com\\';alert(1);//\\nb';"_s));
    QVERIFY(!script.contains(u'\n'));
}

void tst_SafariScripts::tabList()
{
    const SafariHostPolicy policy({u"youtube.com"_s, u"deezer.com"_s});
    const QString text = record(u"10"_s, u"1"_s, u"https://www.youtube.com/watch?v=a"_s)
        + record(u"10"_s, u"2"_s, u"https://example.com/"_s) // not allowed
        + u"10"_s + us + u"3"_s + rs // two fields
        + record(u"1x"_s, u"4"_s, u"https://deezer.com/"_s) // letter in the window id
        + record(u"11"_s, u" 5\t"_s, u"https://www.deezer.com/a"_s + us + u"b"_s) // later separator kept
        + record(u"11"_s, u"6"_s, u"file:///tmp/a.html"_s) // no host
        + rs + rs;
    // parse keeps a record only when it has at least three fields, a numeric window id, a tab
    // index that may carry spaces or tabs, and an http(s) URL whose host the policy allows.
    // Everything after the second separator stays in the URL, empty records are skipped, and the
    // host is reported as it appears in the URL, www included.
    QCOMPARE(SafariTabListParser::parse(text, policy, 12),
        (QList<SafariTabRef> {{10, 1, u"https://www.youtube.com/watch?v=a"_s, u"www.youtube.com"_s},
            {11, 5, u"https://www.deezer.com/a"_s + us + u"b"_s, u"www.deezer.com"_s}}));
    QCOMPARE(SafariTabListParser::stats(text, policy), (SafariTabListStats {2, 4, 3, 2}));
    // An empty text gives default-constructed stats.
    QCOMPARE(SafariTabListParser::stats(QString(), policy), (SafariTabListStats {}));
}

void tst_SafariScripts::tabListLimitAndStats()
{
    QString text;
    for (int i = 1; i <= 14; ++i)
        text += record(u"7"_s, QString::number(i), u"https://music.youtube.com/"_s);
    // With a limit of 12, parse keeps the first twelve matching tabs in input order.
    const QList<SafariTabRef> tabs = SafariTabListParser::parse(text, SafariHostPolicy::standard(), 12);
    QCOMPARE(tabs.size(), 12);
    QCOMPARE(tabs.first().tabIndex, 1);
    QCOMPARE(tabs.last().tabIndex, 12);
    // stats is not bound by parse's limit and counts all fourteen tabs.
    QCOMPARE(
        SafariTabListParser::stats(text, SafariHostPolicy::standard()), (SafariTabListStats {1, 14, 14, 14}));
}

void tst_SafariScripts::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SafariJSReading>("reading");
    // p true means playing and false means paused. Title and artist are trimmed, and a null artist
    // becomes an empty string.
    QTest::newRow("playing") << uR"({"m":1,"p":true,"t":"Song","a":"Band"})"_s
                             << SafariJSReading {Playback::playing, u"Song"_s, u"Band"_s};
    QTest::newRow("paused") << uR"({"m":2,"p":false,"t":"  Song ","a":null})"_s
                            << SafariJSReading {Playback::paused, u"Song"_s, QString()};
    // With m 0 the reading is noMedia but keeps the title; the tab inside the title becomes a
    // space.
    QTest::newRow("no media keeps the title")
        << uR"({"m":0,"p":null,"t":"Page\ttitle"})"_s
        << SafariJSReading {Playback::noMedia, u"Page title"_s, QString()};
    // Media present but no p gives unreadable, still with the title.
    QTest::newRow("media without p") << uR"({"m":2,"t":"T"})"_s
                                     << SafariJSReading {Playback::unreadable, u"T"_s, QString()};
    // An e key yields the default reading whatever else is present. A missing or wrong-typed m, p
    // or t, or a non-object answer, does the same.
    QTest::newRow("error wins") << uR"({"m":1,"p":true,"t":"T","e":"TypeError"})"_s << SafariJSReading {};
    QTest::newRow("no m") << uR"({"p":true,"t":"T"})"_s << SafariJSReading {};
    QTest::newRow("not JSON") << u"missing value"_s << SafariJSReading {};
    QTest::newRow("array") << u"[1]"_s << SafariJSReading {};
    QTest::newRow("m as text") << uR"({"m":"1","p":true})"_s << SafariJSReading {};
    QTest::newRow("m fractional") << uR"({"m":1.5,"p":true})"_s << SafariJSReading {};
    QTest::newRow("p as number") << uR"({"m":1,"p":1})"_s << SafariJSReading {};
    QTest::newRow("title as number") << uR"({"m":1,"p":true,"t":5})"_s << SafariJSReading {};
    // The title is 60 a, a newline and 69 b, 130 characters in all. The newline becomes a space
    // and the result is cut to 120, leaving 60 a, a space and 59 b.
    const QString longTitle = QString(60, u'a') + u"\n"_s + QString(69, u'b');
    QTest::newRow("long title cut") << uR"({"m":1,"p":true,"t":"%1"})"_s.arg(
        QString(longTitle).replace(u"\n"_s, u"\\n"_s))
                                    << SafariJSReading {Playback::playing,
                                           QString(60, u'a') + u" "_s + QString(59, u'b'), QString()};
}

void tst_SafariScripts::reading()
{
    QFETCH(QString, text);
    QFETCH(SafariJSReading, reading);
    QCOMPARE(SafariReadingParser::parse(text), reading);
}

void tst_SafariScripts::controlAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<MediaControlResult>("result");
    // The answer is trimmed before matching, and matching is case-sensitive. An empty or unknown
    // answer, "OK" included, gets the same refusal message as 'err'.
    QTest::newRow("ok with spaces") << u"  ok\n"_s << MediaControlResult::ok();
    QTest::newRow("mismatch") << u"mismatch"_s
                              << MediaControlResult::blocked(
                                     u"a aba mudou de lugar; espere a próxima leitura"_s);
    QTest::newRow("nomedia") << u"nomedia"_s
                             << MediaControlResult::blocked(u"a página não tem player de áudio/vídeo"_s);
    QTest::newRow("nonext") << u"nonext"_s
                            << MediaControlResult::blocked(u"não achei o botão de próxima nesta página"_s);
    QTest::newRow("err") << u"err"_s << MediaControlResult::blocked(u"a página recusou o comando"_s);
    QTest::newRow("empty") << QString() << MediaControlResult::blocked(u"a página recusou o comando"_s);
    QTest::newRow("case differs") << u"OK"_s << MediaControlResult::blocked(u"a página recusou o comando"_s);
}

void tst_SafariScripts::controlAnswers()
{
    QFETCH(QString, answer);
    QFETCH(MediaControlResult, result);
    QCOMPARE(SafariControlParser::result(answer), result);
}

void tst_SafariScripts::errors_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<SafariErrorKind>("kind");
    QTest::addColumn<bool>("blocked");
    // The codes in these first rows decide the kind by themselves, and the message is ignored. Of
    // them, only the timeout also counts as JavaScript from Apple Events being blocked.
    QTest::newRow("denied") << qint64(-1743) << QString() << SafariErrorKind {ErrorKind::automationDenied, 0}
                            << false;
    QTest::newRow("not running") << qint64(-600) << QString() << SafariErrorKind {ErrorKind::notRunning, 0}
                                 << false;
    QTest::newRow("timeout whatever the message")
        << qint64(-1712) << u"JavaScript from Apple Events is turned off"_s
        << SafariErrorKind {ErrorKind::timeout, 0} << true;
    // A message naming the setting in English or Portuguese gives javascriptDisabled whatever the
    // code.
    QTest::newRow("blocked in English")
        << qint64(8) << u"You must enable 'Allow JavaScript from Apple Events' in the Developer section"_s
        << SafariErrorKind {ErrorKind::javascriptDisabled, 0} << true;
    QTest::newRow("blocked in Portuguese")
        << qint64(1) << u"Ative \"Permitir JavaScript de Eventos Apple\" no menu Desenvolvedor"_s
        << SafariErrorKind {ErrorKind::javascriptDisabled, 0} << true;
    // Code 8 with the word "JavaScript" is enough for javascriptDisabled. The word with another
    // code, or code 8 without the word, gives other carrying the code, and is not reported as
    // blocked.
    QTest::newRow("javascript with code 8")
        << qint64(8) << u"JavaScript failed"_s << SafariErrorKind {ErrorKind::javascriptDisabled, 0} << true;
    QTest::newRow("javascript other code")
        << qint64(9) << u"JavaScript failed"_s << SafariErrorKind {ErrorKind::other, 9} << false;
    QTest::newRow("code 8 without the word")
        << qint64(8) << u"Apple Events developer"_s << SafariErrorKind {ErrorKind::other, 8} << false;
}

void tst_SafariScripts::errors()
{
    QFETCH(qint64, code);
    QFETCH(QString, message);
    QFETCH(SafariErrorKind, kind);
    QFETCH(bool, blocked);
    QCOMPARE(SafariErrorClassifier::classify(code, message), kind);
    QCOMPARE(SafariErrorClassifier::isJavaScriptFromAppleEventsBlocked(code, message), blocked);
}

QTEST_APPLESS_MAIN(tst_SafariScripts)
#include "tst_SafariScripts.moc"
