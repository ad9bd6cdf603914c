#pragma once

// The system clipboard: the types it offers with their bytes, a write that replaces everything on
// it, a change count that moves on every change, ours or another application's, and reads of
// another application's contents (its types, its owner where the system tells it, bytes under a
// bound) that never make the main thread wait on that application.

#include "core/Pasteboard/PasteboardSource.hpp"
#include "platform/Subscription.hpp"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stop_token>

namespace orvi {

// One form of the contents: a type (a MIME type or a marker name) and its bytes.
struct PasteboardEntry {
    QString type;
    QByteArray data;

    friend bool operator==(const PasteboardEntry &, const PasteboardEntry &) = default;
};

namespace PasteboardTypes {
// UTF-8 text.
inline const QString plainText = QStringLiteral("text/plain");
inline const QString png = QStringLiteral("image/png");
// File and other URLs, one per line (RFC 2483).
inline const QString uriList = QStringLiteral("text/uri-list");
inline const QString tiff = QStringLiteral("image/tiff");
} // namespace PasteboardTypes

// The bytes of one type read under a size bound.
struct PasteboardBytes {
    enum class Kind {
        absent, // the type is not on offer
        tooLarge, // more bytes than the bound: none of them is kept
        // The owner did not hand them all over in time (it stalled or was too slow, or a newer copy
        // ended the read): none of them is kept.
        unfinished,
        bytes,
    };
    Kind kind = Kind::absent;
    QByteArray bytes;

    friend bool operator==(const PasteboardBytes &, const PasteboardBytes &) = default;

    // What a read of `bytes` under the bound `maxBytes` keeps.
    static PasteboardBytes bounded(const std::optional<QByteArray> &bytes, qint64 maxBytes)
    {
        if (!bytes)
            return {};
        if (bytes->size() > maxBytes)
            return {Kind::tooLarge, {}};
        return {Kind::bytes, *bytes};
    }
};

// The application that owns the clipboard's current contents.
struct PasteboardOwner {
    qint32 pid = 0;
    // The desktop entry id where the system tells it, else the executable's name.
    QString applicationID;
    QString name;

    friend bool operator==(const PasteboardOwner &, const PasteboardOwner &) = default;
};

// The contents as a read sees them, another application's included. Each call may wait on the
// owner, a bounded time for each of its answers; once the read is stopped, the calls answer
// nothing (no types, no owner, absent bytes) and a wait ends.
class PasteboardContents {
public:
    virtual ~PasteboardContents() = default;
    // The types on offer, in the owner's order; empty when the clipboard is empty.
    virtual QStringList types() = 0;
    // The application that owns the contents, when the system tells it (never Orvi itself).
    virtual std::optional<PasteboardOwner> owner() = 0;
    // The bytes of one type when they are at most `maxBytes`. An adapter that learns the size
    // before the bytes refuses a larger one without reading it.
    virtual PasteboardBytes boundedData(const QString &type, qint64 maxBytes) = 0;
    // Which clipboard this read sees.
    virtual PasteboardSource source() const { return PasteboardSource::x11; }
};

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Grows by at least one on every change of the contents; never goes back.
    virtual qint64 changeCount() const = 0;
    // Called on the main thread each time the change count moves, our writes included (inside
    // write(), before it answers the new count).
    [[nodiscard]] Subscription onChanged(std::function<void()> fn)
    {
        return m_changed.subscribe(std::move(fn));
    }
    // Clears the clipboard and offers exactly these entries, in this order (an entry may carry no
    // bytes: a marker type). Answers the change count after the write.
    virtual qint64 write(const QList<PasteboardEntry> &entries) = 0;
    // Runs `read` with the current contents where waiting on their owner costs the main thread
    // nothing: the Linux adapter runs reads on a thread of their own, one after the other in the
    // order asked. `read` hands its result back through the MainQueue; `stop` ends it early.
    virtual void readContents(std::stop_token stop, std::function<void(PasteboardContents &)> read) = 0;

    // What Orvi wrote, read back on the main thread: the types in order and the bytes of one type.
    // Another application's contents are read through readContents().
    virtual QStringList types() const = 0;
    virtual std::optional<QByteArray> data(const QString &type) const = 0;
    // The plain text on offer, when there is some.
    std::optional<QString> text() const
    {
        const std::optional<QByteArray> bytes = data(PasteboardTypes::plainText);
        return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
    }

protected:
    Notifier<> m_changed;
};

} // namespace orvi
