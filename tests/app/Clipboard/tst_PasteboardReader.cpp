// The order in which the reader tries the clipboard's forms, and its size limits.

#include "app/Clipboard/PasteboardReader.hpp"
#include "platform/sim/SimPasteboard.hpp"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PasteboardRead::Kind)
Q_DECLARE_METATYPE(PasteboardSource)

namespace {
// Draws a 4 by 3 image filled with blue and returns it encoded in the given Qt image format; that
// 4 by 3 size is what the image rows below expect back.
QByteArray encoded(const char *format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Trailing bytes after its last directory leave a TIFF readable: it is padded to a given size.
QByteArray tiffOf(qsizetype size)
{
    QByteArray tiff = encoded("TIFF");
    // The padding is size minus the encoded length, so size must be at least the encoded TIFF's
    // length; tiffOf(4000) yields exactly 4000 bytes.
    tiff.append(QByteArray(size - tiff.size(), '\0'));
    return tiff;
}
// A copy of "olá" that counts what a read asks of its owner.
class CountingContents final : public PasteboardContents {
public:
    // Keeps the source and the optional owner that the code under test asks for; the owner stays
    // empty when a row gives no name.
    CountingContents(PasteboardSource source, std::optional<PasteboardOwner> owner)
        : m_source(source)
        , m_owner(std::move(owner))
    {
    }
    QStringList types() override
    {
        // Each call to types() or boundedData() adds one to asked, so a read that never looks at
        // the contents leaves it at zero.
        ++asked;
        return {PasteboardTypes::plainText};
    }
    std::optional<PasteboardOwner> owner() override { return m_owner; }
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) override
    {
        ++asked;
        // Only the plain text type has bytes, and any other type gets nullopt; the bytes go
        // through PasteboardBytes::bounded with the caller's maxBytes.
        return PasteboardBytes::bounded(
            type == PasteboardTypes::plainText ? std::optional<QByteArray>("olá") : std::nullopt, maxBytes);
    }
    PasteboardSource source() const override { return m_source; }
    int asked = 0;

private:
    PasteboardSource m_source;
    std::optional<PasteboardOwner> m_owner;
};
} // namespace

class tst_PasteboardReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readOrderAndLimits_data();
    void readOrderAndLimits();
    void unnamedOwnerBesideTheWaylandReaderIsNotAsked_data();
    void unnamedOwnerBesideTheWaylandReaderIsNotAsked();
};

void tst_PasteboardReader::readOrderAndLimits_data()
{
    // Each row gives the clipboard's entries and a byte limit, then the expected kind, text, file
    // paths and decoded image size, which stays 0 by 0 when no image is expected.
    QTest::addColumn<QList<PasteboardEntry>>("entries");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<PasteboardRead::Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QSize>("imageSize");
    using K = PasteboardRead::Kind;
    const QByteArray png = encoded("PNG");
    const qint64 tiffLimit = 1000;
    const QString uriList = PasteboardTypes::uriList;
    const QString text = PasteboardTypes::plainText;
    const PasteboardEntry video {u"video/mp4"_s, {}};
    // Listed as TIFF, but with bytes the decoder cannot turn into an image.
    const PasteboardEntry badTiff {PasteboardTypes::tiff, "II*\0not really a picture"};

    // The file URI is percent-decoded into a local path and the web link is dropped; the uri-list
    // wins over the plain text beside it.
    QTest::newRow("files before text")
        << QList<PasteboardEntry> {{uriList, "https://exemplo.com.br/\r\nfile:///home/ana/a%20b.txt\r\n"},
               {text, "a b.txt"}}
        << qint64(100) << K::files << QString() << QStringList {u"/home/ana/a b.txt"_s} << QSize(0, 0);
    // With only a web link in the uri-list no paths come out, so the reader falls through to the
    // plain text.
    QTest::newRow("a web link is no file: text")
        << QList<PasteboardEntry> {{uriList, "https://exemplo.com.br/\r\n"}, {text, "olá"}} << qint64(100)
        << K::text << u"olá"_s << QStringList() << QSize(0, 0);
    // " olá " is 6 bytes in UTF-8 because á takes two, so a limit of 6 accepts it and the spaces
    // are kept.
    QTest::newRow("text at the limit, untrimmed") << QList<PasteboardEntry> {{text, " olá "}} << qint64(6)
                                                  << K::text << u" olá "_s << QStringList() << QSize(0, 0);
    // The same 6 bytes at a limit of 5 give tooLarge, and the PNG after them is not tried in their
    // place.
    QTest::newRow("text one byte over the limit")
        << QList<PasteboardEntry> {{text, " olá "}, {PasteboardTypes::png, png}} << qint64(5) << K::tooLarge
        << QString() << QStringList() << QSize(0, 0);
    // Whitespace-only text counts as no text, so the PNG is read; a limit equal to its own size is
    // accepted.
    QTest::newRow("blank text, then PNG")
        << QList<PasteboardEntry> {{text, " \n\t"}, {PasteboardTypes::png, png}} << qint64(png.size())
        << K::image << QString() << QStringList() << QSize(4, 3);
    // A PNG over the limit ends the read as tooLarge; the TIFF beside it is not used instead.
    QTest::newRow("PNG one byte over, TIFF beside")
        << QList<PasteboardEntry> {{PasteboardTypes::png, png},
               {PasteboardTypes::tiff, tiffOf(4 * tiffLimit)}}
        << qint64(png.size() - 1) << K::tooLarge << QString() << QStringList() << QSize(0, 0);
    // TIFF may use four times the limit: 4000 bytes at a limit of 1000 are read, and since the
    // test decodes read.image as PNG, the TIFF comes back converted.
    QTest::newRow("TIFF at four times the limit")
        << QList<PasteboardEntry> {{PasteboardTypes::tiff, tiffOf(4 * tiffLimit)}} << tiffLimit << K::image
        << QString() << QStringList() << QSize(4, 3);
    // 4001 bytes at the same limit is one byte over and gives tooLarge.
    QTest::newRow("TIFF one byte over four times the limit")
        << QList<PasteboardEntry> {{PasteboardTypes::tiff, tiffOf(4 * tiffLimit + 1)}} << tiffLimit
        << K::tooLarge << QString() << QStringList() << QSize(0, 0);
    // An undecodable TIFF alone gives unsupported, but beside a video type the read reports video.
    QTest::newRow("undecodable TIFF") << QList<PasteboardEntry> {badTiff} << qint64(100) << K::unsupported
                                      << QString() << QStringList() << QSize(0, 0);
    QTest::newRow("undecodable TIFF beside a video type")
        << QList<PasteboardEntry> {badTiff, video} << qint64(100) << K::video << QString() << QStringList()
        << QSize(0, 0);
    // The PNG is read as an image even though the video type is listed first, so images come ahead
    // of video.
    QTest::newRow("PNG beside a video type")
        << QList<PasteboardEntry> {video, {PasteboardTypes::png, png}} << qint64(png.size()) << K::image
        << QString() << QStringList() << QSize(4, 3);
    QTest::newRow("only a video type")
        << QList<PasteboardEntry> {{u"public.movie"_s, "movie bytes"}} << qint64(100) << K::video << QString()
        << QStringList() << QSize(0, 0);
    // With nothing on the clipboard the result is unsupported; the test body also checks that no
    // types appear afterwards.
    QTest::newRow("empty") << QList<PasteboardEntry> {} << qint64(100) << K::unsupported << QString()
                           << QStringList() << QSize(0, 0);
    // Twelve times the limit holds more path bytes than an entry may have, however encoded.
    QTest::newRow("file list past twelve times the limit")
        << QList<PasteboardEntry> {{uriList, "file:///a\r\nfile:///b\r\n" + QByteArray(101, '#')},
               {text, "olá"}}
        << qint64(10) << K::tooLarge << QString() << QStringList() << QSize(0, 0);
    // At a limit of 10 the uri-list may hold 120 bytes: the two file lines take 11 each, so 98
    // padding bytes make exactly 120, while 101 above make 123 and give tooLarge without falling
    // back to the text. The line of '#' bytes adds no path.
    QTest::newRow("file list at twelve times the limit")
        << QList<PasteboardEntry> {{uriList, "file:///a\r\nfile:///b\r\n" + QByteArray(98, '#')}}
        << qint64(10) << K::files << QString() << QStringList {u"/a"_s, u"/b"_s} << QSize(0, 0);
}

void tst_PasteboardReader::readOrderAndLimits()
{
    QFETCH(QList<PasteboardEntry>, entries);
    QFETCH(qint64, limit);
    QFETCH(PasteboardRead::Kind, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, paths);
    QFETCH(QSize, imageSize);
    SimPasteboard pasteboard;
    pasteboard.copyFromOtherApplication(entries);
    PasteboardRead read;
    // read is assigned inside the callback given to readContents, and the comparisons below use it
    // after the call returns.
    pasteboard.readContents(
        {}, [&](PasteboardContents &contents) { read = PasteboardReader::read(contents, limit); });
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.text, text);
    QCOMPARE(read.paths, paths);
    // A read without an image leaves read.image empty, and decoding nothing gives a 0 by 0 size,
    // which is why those rows expect QSize(0, 0).
    QCOMPARE(QImage::fromData(read.image, "PNG").size(), imageSize);
    if (entries.isEmpty())
        QCOMPARE(pasteboard.types(), QStringList());
}

void tst_PasteboardReader::unnamedOwnerBesideTheWaylandReaderIsNotAsked_data()
{
    // Rows vary the reported source and whether an owner is named; an empty text column means
    // nothing may be read.
    QTest::addColumn<PasteboardSource>("source");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("text");

    // Only an X11 source beside the Wayland reader with no named owner is skipped; naming the
    // owner, or any other source, lets the text through.
    QTest::newRow("beside the reader, unnamed")
        << PasteboardSource::x11BesideWaylandReader << false << QString();
    QTest::newRow("beside the reader, named") << PasteboardSource::x11BesideWaylandReader << true << u"olá"_s;
    QTest::newRow("X11 in Wayland, unnamed") << PasteboardSource::x11InWayland << false << u"olá"_s;
    QTest::newRow("the Wayland reader") << PasteboardSource::wayland << false << u"olá"_s;
    QTest::newRow("an X11 session, unnamed") << PasteboardSource::x11 << false << u"olá"_s;
}

void tst_PasteboardReader::unnamedOwnerBesideTheWaylandReaderIsNotAsked()
{
    QFETCH(PasteboardSource, source);
    QFETCH(bool, named);
    QFETCH(QString, text);
    CountingContents contents(source,
        named ? std::optional(PasteboardOwner {43, u"org.gnome.TextEditor"_s, u"Editor"_s}) : std::nullopt);
    const PasteboardChange change = PasteboardChange::take(contents, ClipboardPolicy());
    QCOMPARE(change.read.text, text);
    // Types are filled exactly when the text was read.
    QCOMPARE(change.types.isEmpty(), text.isEmpty());
    // asked is zero exactly when nothing was read, so the skip happens before types() or
    // boundedData() is ever called.
    QCOMPARE(contents.asked == 0, text.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PasteboardReader)
#include "tst_PasteboardReader.moc"
