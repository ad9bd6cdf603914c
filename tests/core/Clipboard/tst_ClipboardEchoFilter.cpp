#include "core/Clipboard/ClipboardEchoFilter.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// A step is "<where><named>:<text>": where is X (an X11 session), I (X11 in a Wayland session),
// B (X11 beside the Wayland reader), W (the Wayland reader) or O (Orvi's own write); "+" marks an
// owner the system names. The answers are one character a step: "r" a repeat, "." a new copy,
// "-" an own write.
class tst_ClipboardEchoFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sequences_data();
    void sequences();
    void kindsAreKeptApart();
};

void tst_ClipboardEchoFilter::sequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("answers");
    // With the Wayland reader.
    QTest::newRow("two Wayland copies, then the compositor hands the last to X11")
        << QStringList {u"W:a"_s, u"W:b"_s, u"B:b"_s, u"B:b"_s} << u"..rr"_s;
    QTest::newRow("the same text copied again in Wayland is a new copy")
        << QStringList {u"W:a"_s, u"B:a"_s, u"W:a"_s} << u".r."_s;
    QTest::newRow("an unnamed X11 owner beside the reader is never taken, whatever it holds")
        << QStringList {u"B:a"_s} << u"r"_s;
    QTest::newRow("an X11 program's copy reaches Wayland") << QStringList {u"B+:a"_s, u"W:a"_s} << u".r"_s;
    QTest::newRow("an X11 program's copy of a text just copied in Wayland, and its way back")
        << QStringList {u"W:a"_s, u"B+:a"_s, u"W:a"_s} << u".rr"_s;
    QTest::newRow("copy-back reaches Wayland") << QStringList {u"W:a"_s, u"O:b"_s, u"W:b"_s} << u".-r"_s;
    QTest::newRow("a Wayland copy after copy-back") << QStringList {u"O:b"_s, u"W:c"_s} << u"-."_s;
    QTest::newRow("a Wayland copy read after Orvi's write, then the write reaches Wayland")
        << QStringList {u"O:b"_s, u"W:a"_s, u"W:b"_s} << u"-.r"_s;
    QTest::newRow("Orvi's write reaches Wayland from Orvi and from X11")
        << QStringList {u"O:b"_s, u"W:b"_s, u"W:b"_s} << u"-rr"_s;
    QTest::newRow("Orvi's write copied again in Wayland after another copy is a new copy")
        << QStringList {u"O:b"_s, u"W:b"_s, u"W:c"_s, u"W:b"_s} << u"-r.."_s;
    QTest::newRow("two writes in quick succession reach Wayland after both were made")
        << QStringList {u"O:b"_s, u"O:c"_s, u"W:b"_s, u"W:c"_s, u"W:b"_s} << u"--rrr"_s;
    QTest::newRow("only the latest writes are kept")
        << QStringList {u"O:a"_s, u"O:b"_s, u"O:c"_s, u"O:d"_s, u"O:e"_s, u"W:a"_s} << u"-----."_s;
    QTest::newRow("an X11 program copies the same text twice")
        << QStringList {u"B+:a"_s, u"W:a"_s, u"B+:a"_s, u"W:a"_s} << u".rrr"_s;
    // Without it, in a Wayland session.
    QTest::newRow("a Wayland copy handed to X11 at every focus")
        << QStringList {u"I:a"_s, u"I:a"_s, u"I:a"_s} << u".rr"_s;
    QTest::newRow("another Wayland copy in between")
        << QStringList {u"I:a"_s, u"I:b"_s, u"I:a"_s} << u"..."_s;
    QTest::newRow("an X11 program copies the same text again")
        << QStringList {u"I+:a"_s, u"I+:a"_s} << u".."_s;
    QTest::newRow("an X11 program copies what came from Wayland")
        << QStringList {u"I:a"_s, u"I+:a"_s} << u".."_s;
    // An X11 session.
    QTest::newRow("an unnamed X11 owner copies the same text again")
        << QStringList {u"X:a"_s, u"X:a"_s} << u".."_s;
    QTest::newRow("after copy-back in X11") << QStringList {u"O:a"_s, u"X+:a"_s} << u"-."_s;
}

void tst_ClipboardEchoFilter::sequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, answers);
    ClipboardEchoFilter filter;
    QString got;
    for (const QString &step : steps) {
        const QString where = step.section(u':', 0, 0);
        const QByteArray bytes = step.section(u':', 1).toUtf8();
        if (where == u"O") {
            filter.noteOwnWrite(0, bytes);
            got += u'-';
            continue;
        }
        const QChar letter = where.at(0);
        const PasteboardSource source = letter == u'W' ? PasteboardSource::wayland
            : letter == u'B'                           ? PasteboardSource::x11BesideWaylandReader
            : letter == u'I'                           ? PasteboardSource::x11InWayland
                                                       : PasteboardSource::x11;
        got += filter.isRepeat({source, where.endsWith(u'+'), 0, bytes}) ? u'r' : u'.';
    }
    QCOMPARE(got, answers);
}

void tst_ClipboardEchoFilter::kindsAreKeptApart()
{
    ClipboardEchoFilter filter;
    QVERIFY(!filter.isRepeat({PasteboardSource::wayland, false, 1, "/tmp/a"}));
    // The same bytes as another kind (a text that reads like the path) are other contents.
    QVERIFY(!filter.isRepeat({PasteboardSource::x11InWayland, false, 2, "/tmp/a"}));
    QVERIFY(filter.isRepeat({PasteboardSource::x11InWayland, false, 2, "/tmp/a"}));
}

QTEST_APPLESS_MAIN(tst_ClipboardEchoFilter)
#include "tst_ClipboardEchoFilter.moc"
