#pragma once

// The clipboard's contents as one of the history's forms (file paths, text, a PNG image) or a
// refusal, under a size limit; one change as the history takes it in; and the two image facts
// the history keeps of a PNG.

#include "core/Clipboard/ClipboardPolicy.hpp"
#include "platform/Pasteboard.hpp"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <utility>

namespace orvi {

struct PasteboardRead {
    // unfinished: the owner did not hand the bytes over in time.
    enum class Kind { text, files, image, unsupported, tooLarge, video, unfinished };
    Kind kind = Kind::unsupported;
    QString text;
    QStringList paths;
    QByteArray image;

    // What the copy holds, as the echo filter compares it.
    QByteArray bytes() const;
};

namespace PasteboardReader {
// Files (file URLs only), then a text that is not blank, then PNG (over the limit: too large),
// then TIFF (over four times the limit: too large) converted to PNG, then a video type; bytes the
// owner did not hand over in time end the read unfinished. Nothing
// larger than an entry can be is read: a text over the limit, or a file list so long that its
// paths must be, is too large before its bytes are taken.
PasteboardRead read(PasteboardContents &pasteboard, qint64 maxItemBytes);
// The file paths of a text/uri-list in order; other schemes and comments are left out.
QStringList filePaths(const QByteArray &uriList);
// A text/uri-list of these paths.
QByteArray uriList(const QStringList &paths);
} // namespace PasteboardReader

// One change of the clipboard, read where waiting on its owner costs the main thread nothing: the
// refusals that need the contents (a marker or an ignored type, then an ignored source
// application), in that order, and then the read under the item limit.
struct PasteboardChange {
    enum class Refusal { none, sensitiveType, ignoredApp };
    Refusal refusal = Refusal::none;
    QStringList types;
    // The owner, when the system tells it. Never the application in front: a copy made in a window
    // the system does not name (a Wayland one, through XWayland) would be given to another program.
    std::optional<QString> bundleID;
    std::optional<QString> appName;
    PasteboardSource source = PasteboardSource::x11;
    // Read when nothing refused the change; and for an ignored X11 program's copy beside the
    // Wayland reader, only so that the same copy reaching Wayland is known (never recorded). Beside
    // that reader, nothing of an owner X11 does not name is read, its types neither.
    PasteboardRead read;

    static PasteboardChange take(PasteboardContents &contents, const ClipboardPolicy &policy);
};

namespace ImageTools {
inline constexpr int thumbnailEdge = 240;
// Width and height, both above 0; none for bytes that are not an image.
std::optional<std::pair<qint64, qint64>> pixelSize(const QByteArray &bytes);
// A PNG whose longer edge is at most `maxPixel`; none for bytes that are not an image.
std::optional<QByteArray> thumbnailPNG(const QByteArray &bytes, int maxPixel);
// PNG bytes of any image the decoder reads, within the allocation limit.
std::optional<QByteArray> toPNG(const QByteArray &bytes);
} // namespace ImageTools

} // namespace orvi
