/*
 * Tests ScreenCaptureLocation against a fake file system: a fixed home and an exists() that knows
 * only the listed folders. Any non-blank user choice is tried first, after trimming and tilde
 * expansion. If it is relative or missing, the system value is skipped and the default folders are
 * used. With no user choice, a system value that is absolute and exists is used; otherwise the
 * first default folder that is absolute and exists is used, and home is the last resort. describe
 * writes the path with home shortened to "~" and adds a Portuguese note on the source and on why
 * an earlier choice was skipped.
 */
#include "core/Capture/ScreenCaptureLocation.hpp"

#include <QSet>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
const QString home = u"/home/ana"_s;
// The only paths exists() reports. /home/ana2 is included to check that a shared text prefix is
// not mistaken for home.
const QSet<QString> folders {u"/home/ana"_s, u"/home/ana/Shots"_s, u"/home/ana2/Shots"_s,
    u"/home/ana/Imagens"_s, u"/home/ana/Imagens/Capturas de tela"_s, u"/home/ana/Área de Trabalho"_s};
// The pictures and desktop folders of a Portuguese home, as its user-dirs.dirs names them.
const QStringList xdgFolders {u"/home/ana/Imagens"_s, u"/home/ana/Área de Trabalho"_s};
// Passed to resolve so that existence checks never touch the disk.
bool exists(const QString &path)
{
    return folders.contains(path);
}
} // namespace

class tst_ScreenCaptureLocation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expandTilde_data();
    void expandTilde();
    void resolve_data();
    void resolve();
};

void tst_ScreenCaptureLocation::expandTilde_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Only "~" alone or followed by "/" is expanded. "~other" is left unchanged.
    QTest::newRow("tilde") << u"~"_s << u"/home/ana"_s;
    QTest::newRow("tilde slash") << u"~/Pictures"_s << u"/home/ana/Pictures"_s;
    QTest::newRow("other user") << u"~other/x"_s << u"~other/x"_s;
    QTest::newRow("absolute") << u"/tmp/x"_s << u"/tmp/x"_s;
}

void tst_ScreenCaptureLocation::expandTilde()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ScreenCaptureLocation::expandTilde(path, home), expected);
}

void tst_ScreenCaptureLocation::resolve_data()
{
    QTest::addColumn<std::optional<QString>>("userChoice");
    QTest::addColumn<std::optional<QString>>("systemValue");
    QTest::addColumn<QStringList>("defaultFolders");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("described");
    const std::optional<QString> none;
    const std::optional<QString> systemFolder = u"~/Imagens/Capturas de tela"_s;
    // Surrounding whitespace and newlines are trimmed before "~" is expanded.
    QTest::newRow("user choice with blanks") << std::optional(u"  ~/Shots \n"_s) << systemFolder << xdgFolders
                                             << u"/home/ana/Shots"_s << u"~/Shots (escolhida por você)"_s;
    QTest::newRow("home folder itself")
        << std::optional(u"~"_s) << none << xdgFolders << u"/home/ana"_s << u"~ (escolhida por você)"_s;
    // /home/ana2 is not shortened to "~" because it is a different directory, even though its text
    // starts like home.
    QTest::newRow("another home that starts alike")
        << std::optional(u"/home/ana2/Shots"_s) << none << xdgFolders << u"/home/ana2/Shots"_s
        << u"/home/ana2/Shots (escolhida por você)"_s;
    // A relative user choice is rejected, and resolution falls to the defaults without trying the
    // valid system folder.
    QTest::newRow("relative user choice beats a valid system folder")
        << std::optional(u"Shots"_s) << systemFolder << xdgFolders << u"/home/ana/Imagens"_s
        << u"~/Imagens (padrão; a pasta escolhida não existe mais)"_s;
    QTest::newRow("user choice gone")
        << std::optional(u"/media/usb/prints"_s) << none << xdgFolders << u"/home/ana/Imagens"_s
        << u"~/Imagens (padrão; a pasta escolhida não existe mais)"_s;
    // A user choice that is all whitespace is treated as absent, so the system folder is used.
    QTest::newRow("blank user choice, system folder")
        << std::optional(u"   "_s) << systemFolder << xdgFolders << u"/home/ana/Imagens/Capturas de tela"_s
        << u"~/Imagens/Capturas de tela (do sistema)"_s;
    QTest::newRow("relative system folder")
        << none << std::optional(u"Imagens"_s) << xdgFolders << u"/home/ana/Imagens"_s
        << u"~/Imagens (padrão; o sistema informou um caminho relativo)"_s;
    // A system folder that does not exist falls back to the first existing default.
    QTest::newRow("system folder not made yet: the pictures folder")
        << none << std::optional(u"/home/ana/Imagens/Screenshots"_s) << xdgFolders << u"/home/ana/Imagens"_s
        << u"~/Imagens (padrão; a pasta do sistema não existe)"_s;
    // /home/ana/Fotos does not exist, so the next default, the desktop folder, is chosen.
    QTest::newRow("no pictures folder: the desktop folder")
        << none << none << QStringList {u"/home/ana/Fotos"_s, u"/home/ana/Área de Trabalho"_s}
        << u"/home/ana/Área de Trabalho"_s << u"~/Área de Trabalho (padrão)"_s;
    QTest::newRow("a relative folder is never taken")
        << none << none << QStringList {u"Imagens"_s, u"/home/ana/Área de Trabalho"_s}
        << u"/home/ana/Área de Trabalho"_s << u"~/Área de Trabalho (padrão)"_s;
    // When no candidate exists, home is used, and the note still says why the system folder was
    // skipped.
    QTest::newRow("neither folder exists: home")
        << none << std::optional(u"/home/ana/Pictures/Screenshots"_s)
        << QStringList {u"/home/ana/Pictures"_s, u"/home/ana/Desktop"_s} << u"/home/ana"_s
        << u"~ (padrão; a pasta do sistema não existe)"_s;
    QTest::newRow("nothing configured")
        << none << none << xdgFolders << u"/home/ana/Imagens"_s << u"~/Imagens (padrão)"_s;
}

void tst_ScreenCaptureLocation::resolve()
{
    QFETCH(std::optional<QString>, userChoice);
    QFETCH(std::optional<QString>, systemValue);
    QFETCH(QStringList, defaultFolders);
    QFETCH(QString, path);
    QFETCH(QString, described);
    const CaptureFolder folder
        = ScreenCaptureLocation::resolve(userChoice, systemValue, defaultFolders, home, exists);
    QCOMPARE(folder.path, path);
    QCOMPARE(ScreenCaptureLocation::describe(folder, home), described);
}

QTEST_APPLESS_MAIN(tst_ScreenCaptureLocation)
#include "tst_ScreenCaptureLocation.moc"
