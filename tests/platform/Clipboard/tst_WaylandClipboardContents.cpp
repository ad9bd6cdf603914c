// A Wayland selection as the clipboard history reads it: the types named as on X11, the password
// managers' hint honoured, text received under its UTF-8 name, no owner named.

#include "platform/linux/WaylandClipboardContents.hpp"

#include <QHash>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QString concealed = u"org.nspasteboard.ConcealedType"_s;
const QString hint = u"x-kde-passwordManagerHint"_s;

// A selection whose owner answers each type with these bytes, or never in time for those listed as
// late; the types it was asked for are kept.
struct Owner {
    QHash<QString, QByteArray> bytes;
    QStringList asked;
    QStringList late = {};
    WaylandClipboardContents::Receive receive()
    {
        return [this](const QString &type, qint64 maxBytes) {
            asked.append(type);
            if (late.contains(type))
                return PasteboardBytes {PasteboardBytes::Kind::unfinished, {}};
            return PasteboardBytes::bounded(bytes.value(type), maxBytes);
        };
    }
};
} // namespace

class tst_WaylandClipboardContents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordManagerHint_data();
    void passwordManagerHint();
    void textUnderItsUtf8Name();
    void typeNotOfferedIsNotAsked();
};

void tst_WaylandClipboardContents::passwordManagerHint_data()
{
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<bool>("inTime");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("secret") << QByteArray("secret\n") << true
                            << QStringList {u"text/plain"_s, hint, concealed};
    QTest::newRow("another word") << QByteArray("public") << true << QStringList {u"text/plain"_s, hint};
    QTest::newRow("longer than a word")
        << QByteArray(100, ' ') + "secret" << true << QStringList {u"text/plain"_s, hint};
    QTest::newRow("not said in time")
        << QByteArray("public") << false << QStringList {u"text/plain"_s, hint, concealed};
}

void tst_WaylandClipboardContents::passwordManagerHint()
{
    QFETCH(QByteArray, said);
    QFETCH(bool, inTime);
    QFETCH(QStringList, types);
    Owner owner {{{hint, said}, {u"text/plain;charset=utf-8"_s, "senha"}}, {}};
    if (!inTime)
        owner.late = {hint};
    WaylandClipboardContents contents(
        {u"text/plain;charset=utf-8"_s, u"text/plain"_s, hint}, owner.receive());
    QCOMPARE(contents.types(), types);
    QVERIFY(!contents.owner());
    QCOMPARE(contents.source(), PasteboardSource::wayland);
}

void tst_WaylandClipboardContents::textUnderItsUtf8Name()
{
    Owner owner {{{u"UTF8_STRING"_s, "olá"}, {u"STRING"_s, "ol\xe1"}}, {}};
    WaylandClipboardContents contents({u"STRING"_s, u"UTF8_STRING"_s}, owner.receive());
    const PasteboardBytes text = contents.boundedData(u"text/plain"_s, 100);
    QCOMPARE(text.kind, PasteboardBytes::Kind::bytes);
    QCOMPARE(text.bytes, QByteArray("olá"));
    QCOMPARE(contents.boundedData(u"text/plain"_s, 2).kind, PasteboardBytes::Kind::tooLarge);
    QCOMPARE(owner.asked, (QStringList {u"UTF8_STRING"_s, u"UTF8_STRING"_s}));
}

void tst_WaylandClipboardContents::typeNotOfferedIsNotAsked()
{
    Owner owner {{{u"image/png"_s, "png"}}, {}};
    WaylandClipboardContents contents({u"text/uri-list"_s}, owner.receive());
    QCOMPARE(contents.boundedData(u"image/png"_s, 100).kind, PasteboardBytes::Kind::absent);
    QCOMPARE(contents.boundedData(u"text/plain"_s, 100).kind, PasteboardBytes::Kind::absent);
    QVERIFY(owner.asked.isEmpty());
}

QTEST_APPLESS_MAIN(tst_WaylandClipboardContents)
#include "tst_WaylandClipboardContents.moc"
