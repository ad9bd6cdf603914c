#pragma once

// What one clipboard entry holds: a text, an image kept in encrypted blob files, or a list of
// file paths; with its de-duplication key and its JSON form.

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

namespace orvi {

class ClipboardJsonWriter;

// An image whose PNG bytes live in separate blob files.
struct ImageDescriptor {
    QString fingerprint; // FNV-1a 64 of the stored PNG bytes, 16 hex digits, no prefix
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;
    qint64 byteCount = 0;
    std::optional<QString> storedFileName;
    std::optional<QString> thumbnailFileName;

    friend bool operator==(const ImageDescriptor &, const ImageDescriptor &) = default;

    void encode(ClipboardJsonWriter &writer) const;
    static std::optional<ImageDescriptor> decode(const QJsonValue &value);
};

enum class ClipboardContentKind { text, image, files };

namespace ClipboardContentKinds {
QString rawValue(ClipboardContentKind kind);
std::optional<ClipboardContentKind> fromRaw(const QString &raw);
} // namespace ClipboardContentKinds

// How an entry is presented; a text that looks like a link shows as `url`.
enum class ClipboardDisplayKind { text, url, image, files };

namespace ClipboardDisplayKinds {
QString rawValue(ClipboardDisplayKind kind);
std::optional<ClipboardDisplayKind> fromRaw(const QString &raw);
QList<ClipboardDisplayKind> allCases();
} // namespace ClipboardDisplayKinds

class ClipboardContent {
public:
    using Kind = ClipboardContentKind;

    static ClipboardContent text(const QString &text)
    {
        return ClipboardContent(Payload(std::in_place_index<0>, text));
    }
    static ClipboardContent image(const ImageDescriptor &image) { return ClipboardContent(Payload(image)); }
    static ClipboardContent files(const QStringList &paths) { return ClipboardContent(Payload(paths)); }
    // No moves: a moved-from content would have no data to read; a copy costs one count.
    ClipboardContent(const ClipboardContent &) = default;
    ClipboardContent &operator=(const ClipboardContent &) = default;

    Kind kind() const { return static_cast<Kind>(m_d->payload.index()); }
    const QString *asText() const { return std::get_if<0>(&m_d->payload); }
    const ImageDescriptor *asImage() const { return std::get_if<1>(&m_d->payload); }
    const QStringList *asFiles() const { return std::get_if<2>(&m_d->payload); }

    ClipboardDisplayKind displayKind() const;
    // "t:", "i:" or "f:" followed by a hash; see ContentFingerprint. Worked out once, when the
    // content is made.
    const QString &fingerprint() const { return m_d->fingerprint; }
    // Whether both contents have the same fingerprint; a quick hash test comes first.
    bool sameFingerprint(const ClipboardContent &other) const
    {
        return m_d == other.m_d
            || (m_d->fingerprintHash == other.m_d->fingerprintHash
                && m_d->fingerprint == other.m_d->fingerprint);
    }
    // What the search looks into, folded as ClipboardTextMatch::folded does: the text, or each path;
    // empty for an image. Worked out once, when the content is made.
    const QStringList &foldedSearchTexts() const { return m_d->folded; }
    // The stored image and its thumbnail, each when present; empty for text and files.
    QStringList blobNames() const;

    // The link test: http://, https://, ftp:// or mailto: followed by something, and no
    // whitespace inside once the ends are trimmed.
    static bool looksLikeURL(const QString &text);

    // The derived fields follow from the payload.
    friend bool operator==(const ClipboardContent &a, const ClipboardContent &b)
    {
        return a.m_d == b.m_d || a.m_d->payload == b.m_d->payload;
    }

    // {"text":{"_0":…}}, {"image":{"_0":{…}}} or {"files":{"_0":[…]}}.
    void encode(ClipboardJsonWriter &writer) const;
    // Exactly one of the three case keys; other keys are ignored.
    static std::optional<ClipboardContent> decode(const QJsonValue &value);

private:
    using Payload = std::variant<QString, ImageDescriptor, QStringList>;
    explicit ClipboardContent(Payload payload);

    struct Data {
        Payload payload;
        QString fingerprint;
        size_t fingerprintHash = 0;
        QStringList folded;
    };
    // Never changed once made: a copy (every search result, every snapshot) shares it.
    std::shared_ptr<const Data> m_d;
};

} // namespace orvi
