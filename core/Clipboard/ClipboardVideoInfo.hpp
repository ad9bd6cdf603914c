#pragma once

// Video details kept with a files entry whose file is a video: its name, size, playing time and
// the blob name of its still image.

#include <QJsonValue>
#include <QString>
#include <expected>
#include <optional>

namespace orvi {

class ClipboardJsonWriter;

struct ClipboardVideoInfo {
    QString fileName;
    std::optional<qint64> byteCount;
    std::optional<double> durationSeconds;
    std::optional<QString> thumbnailFileName;

    friend bool operator==(const ClipboardVideoInfo &, const ClipboardVideoInfo &) = default;

    // Writes the object, leaving out absent keys.
    void encode(ClipboardJsonWriter &writer) const;
    // "fileName" is required; an absent or null optional key is absent; a wrong type fails.
    static std::optional<ClipboardVideoInfo> decode(const QJsonValue &value);
};

} // namespace orvi
