/*
 * Turns clipboard contents into a PasteboardRead by asking for forms in priority order. Each form
 * is fetched through boundedData with a byte cap taken from the item limit, and reading stops at
 * the first usable form or at any bounded read that came back too large or unfinished.
 * PasteboardChange::take wraps that read with the refusals that depend on the owner and the
 * offered types. ImageTools decodes image bytes with QImageReader for their size, thumbnails and
 * PNG conversion, with decode allocation capped.
 */
#include "app/Clipboard/PasteboardReader.hpp"

#include "core/Clipboard/ClipboardVideoDetector.hpp"
#include "core/Pasteboard/PasteboardInspector.hpp"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Decoding outside images never takes more than this (megabytes), whatever the header claims.
constexpr int decodeLimitMB = 256;

bool isVideoType(const QString &type)
{
    // Platform type identifiers and plain MIME names are tried first, then QMimeDatabase resolves
    // aliases, so a type whose canonical name is video/... also counts.
    if (ClipboardVideoDetector::isVideoUTI(type) || type.startsWith(u"video/"_s))
        return true;
    const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
    return mime.isValid() && mime.name().startsWith(u"video/"_s);
}

std::optional<QString> unlessEmpty(const QString &text)
{
    // An empty owner field becomes no value, so take() never stores an empty id or name.
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<QByteArray> encodePNG(const QImage &image)
{
    // A null image from a failed decode, and an encode that yields no bytes, both come back as
    // none.
    if (image.isNull())
        return std::nullopt;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image) || out.isEmpty())
        return std::nullopt;
    return out;
}
} // namespace

QStringList PasteboardReader::filePaths(const QByteArray &uriList)
{
    QStringList paths;
    // Lines split on LF and are trimmed, which also removes a trailing CR; blank lines and #
    // comments are skipped.
    for (const QByteArray &raw : uriList.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile() && url.host().isEmpty())
            paths.append(url.toLocalFile());
    }
    return paths;
}

QByteArray PasteboardReader::uriList(const QStringList &paths)
{
    QByteArray out;
    // Each path is percent-encoded as a file URL and ended with CRLF.
    for (const QString &path : paths)
        out += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return out;
}

PasteboardRead PasteboardReader::read(PasteboardContents &pasteboard, qint64 maxItemBytes)
{
    using Kind = PasteboardRead::Kind;
    using Bytes = PasteboardBytes::Kind;
    // A negative limit counts as 0, so no bounded read is asked for a negative size.
    const qint64 limit = std::max<qint64>(maxItemBytes, 0);
    // A line of the list is at most 3 bytes per path byte ("%XX") plus 18 ("file://localhost",
    // CRLF), and a path is at least 2 bytes: past 12 times the limit, the paths are over it.
    // Bytes refused, or not handed over in time, end the read.
    const auto refused = [](const PasteboardBytes &bytes) -> std::optional<PasteboardRead> {
        if (bytes.kind == Bytes::tooLarge)
            return PasteboardRead {Kind::tooLarge, {}, {}, {}};
        if (bytes.kind == Bytes::unfinished)
            return PasteboardRead {Kind::unfinished, {}, {}, {}};
        return std::nullopt;
    };
    const PasteboardBytes uris = pasteboard.boundedData(PasteboardTypes::uriList, 12 * limit);
    if (auto end = refused(uris))
        return *end;
    // When the list yields no local path, reading moves on to text.
    if (const QStringList paths = filePaths(uris.bytes); !paths.isEmpty())
        return {Kind::files, {}, paths, {}};
    // UTF-8 bytes over the limit make an entry too large, whatever they say.
    PasteboardBytes utf8 = pasteboard.boundedData(PasteboardTypes::plainText, limit);
    if (auto end = refused(utf8))
        return *end;
    if (utf8.kind == Bytes::bytes) {
        // std::exchange empties utf8.bytes, so the raw buffer is not kept beside the decoded text.
        QString text = QString::fromUtf8(std::exchange(utf8.bytes, {}));
        // Whitespace-only text is no entry and reading goes on to images; the untrimmed text is
        // what gets returned.
        if (!text.trimmed().isEmpty())
            return {Kind::text, std::move(text), {}, {}};
    }
    const PasteboardBytes png = pasteboard.boundedData(PasteboardTypes::png, limit);
    if (auto end = refused(png))
        return *end;
    if (png.kind == Bytes::bytes)
        return {Kind::image, {}, {}, png.bytes};
    // TIFF is capped at four times the limit; a TIFF that does not convert to PNG falls through to
    // the video check instead of ending the read.
    const PasteboardBytes tiff = pasteboard.boundedData(PasteboardTypes::tiff, 4 * limit);
    if (auto end = refused(tiff))
        return *end;
    if (tiff.kind == Bytes::bytes) {
        if (const auto converted = ImageTools::toPNG(tiff.bytes))
            return {Kind::image, {}, {}, *converted};
    }
    // Video is known only by an offered type; no bytes are read, so the result carries no content.
    for (const QString &type : pasteboard.types())
        if (isVideoType(type))
            return {Kind::video, {}, {}, {}};
    // Nothing matched: the default kind, unsupported.
    return {};
}

QByteArray PasteboardRead::bytes() const
{
    // Kinds without content give empty bytes; file paths are joined with LF, not written as a
    // uri-list.
    switch (kind) {
    case Kind::text:
        return text.toUtf8();
    case Kind::files:
        return paths.join(u'\n').toUtf8();
    case Kind::image:
        return image;
    case Kind::unsupported:
    case Kind::tooLarge:
    case Kind::video:
    case Kind::unfinished:
        break;
    }
    return {};
}

PasteboardChange PasteboardChange::take(PasteboardContents &contents, const ClipboardPolicy &policy)
{
    PasteboardChange change;
    change.source = contents.source();
    const std::optional<PasteboardOwner> owner = contents.owner();
    // Beside the Wayland reader, an owner X11 does not name is the compositor handing a Wayland copy
    // over, or a program whose copy it hands to Wayland, where the reader takes it: its forms are
    // not asked for (an owner such as xclip ends when a read it answers stops midway).
    if (change.source == PasteboardSource::x11BesideWaylandReader && !owner)
        return change;
    // Types are read before any refusal, since the marker check and the policy's ignored types
    // both work on them.
    change.types = contents.types();
    if (PasteboardInspector::shouldSkip(change.types)
        || std::ranges::any_of(change.types,
            [&](const QString &type) { return policy.ignoredPasteboardTypes.contains(type); })) {
        change.refusal = Refusal::sensitiveType;
        return change;
    }
    if (owner) {
        // Owner fields are filled only when the system reports an owner, before the ignored-app
        // check that reads bundleID.
        change.bundleID = unlessEmpty(owner->applicationID);
        change.appName = unlessEmpty(owner->name);
    }
    if (policy.isIgnored(change.bundleID)) {
        change.refusal = Refusal::ignoredApp;
        // Beside the Wayland reader the ignored copy is still read, with the refusal already set,
        // so the read travels with it.
        if (change.source == PasteboardSource::x11BesideWaylandReader)
            change.read = PasteboardReader::read(contents, policy.maxItemBytes);
        return change;
    }
    change.read = PasteboardReader::read(contents, policy.maxItemBytes);
    return change;
}

std::optional<std::pair<qint64, qint64>> ImageTools::pixelSize(const QByteArray &bytes)
{
    // Only the reader's reported size is used; bytes the reader cannot read, or a size not above
    // 0, give none.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!reader.canRead() || size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return std::pair<qint64, qint64> {size.width(), size.height()};
}

std::optional<QByteArray> ImageTools::thumbnailPNG(const QByteArray &bytes, int maxPixel)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(decodeLimitMB);
    const QSize size = reader.size();
    // With a known size and an edge over maxPixel, the decoder scales while reading: 4000 by 3000
    // with maxPixel 240 decodes at 240 by 180. Smaller images keep their size; auto-transform
    // applies the orientation stored in the file.
    if (size.isValid() && (size.width() > maxPixel || size.height() > maxPixel))
        reader.setScaledSize(size.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio));
    return encodePNG(reader.read());
}

std::optional<QByteArray> ImageTools::toPNG(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Same decode cap as thumbnails, with no scaling and no orientation change.
    reader.setAllocationLimit(decodeLimitMB);
    return encodePNG(reader.read());
}

} // namespace orvi
