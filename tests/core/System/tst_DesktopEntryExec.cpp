/*
 * Checks, through Qt Test's data-driven rows, how DesktopEntryExec turns a desktop entry's Exec
 * value into an argument list and how it finds that value in a whole entry file. Each
 * arguments_data row pairs an Exec text with the expected optional list, and an empty optional
 * means the value is refused. The arguments slot fetches a row and compares, while execValue
 * passes whole file texts directly.
 */
#include "core/System/DesktopEntryExec.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptList = std::optional<QStringList>;

class tst_DesktopEntryExec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arguments_data();
    void arguments();
    void execValue();
};

void tst_DesktopEntryExec::arguments_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<OptList>("arguments");
    QTest::newRow("field code dropped") << u"spotify %U"_s << OptList(QStringList {u"spotify"_s});
    QTest::newRow("quoted program") << u"\"/opt/My Player/player\" --new-window %f"_s
                                    << OptList(QStringList {u"/opt/My Player/player"_s, u"--new-window"_s});
    // Shell metacharacters must come through as separate literal words, because the list is
    // compared word for word with no shell step in between.
    QTest::newRow("shell characters stay literal")
        << u"player ;rm -rf ~ $(id) `x`"_s
        << OptList(QStringList {u"player"_s, u";rm"_s, u"-rf"_s, u"~"_s, u"$(id)"_s, u"`x`"_s});
    QTest::newRow("escapes in quotes")
        << uR"(sh-less "a \"b\" \$c \\d")"_s << OptList(QStringList {u"sh-less"_s, uR"(a "b" $c \d)"_s});
    QTest::newRow("percent kept") << u"player --volume=50%% %i"_s
                                  << OptList(QStringList {u"player"_s, u"--volume=50%"_s});
    QTest::newRow("code inside an argument")
        << u"player --file=%f"_s << OptList(QStringList {u"player"_s, u"--file="_s});
    // An unclosed quote, blank text, and a value that leaves no program once field codes are
    // dropped all give no list, not an empty one.
    QTest::newRow("unclosed quote") << u"\"player --x"_s << OptList();
    QTest::newRow("empty") << u"   "_s << OptList();
    QTest::newRow("only a field code") << u"%U"_s << OptList();
}

void tst_DesktopEntryExec::arguments()
{
    QFETCH(QString, exec);
    QFETCH(OptList, arguments);
    QCOMPARE(DesktopEntryExec::arguments(exec), arguments);
}

void tst_DesktopEntryExec::execValue()
{
    // The Exec under another group, the commented Exec and TryExec must all be passed over; only
    // the Desktop Entry group's Exec counts, with its \s escape read as a space.
    const QString file
        = u"[Desktop Action new]\nExec=other\n\n[Desktop Entry]\nName=Spotify\n# Exec=commented\n"
          u"Exec=spotify\\s--uri=%U\nTryExec=spotify\n"_s;
    QCOMPARE(DesktopEntryExec::execValue(file), u"spotify --uri=%U"_s);
    QCOMPARE(DesktopEntryExec::execValue(u"[Desktop Entry]\nName=x\n"_s), std::nullopt);
    // An Exec line with no group header above it is not taken.
    QCOMPARE(DesktopEntryExec::execValue(u"Exec=loose\n"_s), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_DesktopEntryExec)
#include "tst_DesktopEntryExec.moc"
