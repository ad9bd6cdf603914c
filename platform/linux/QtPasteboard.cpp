#include "platform/linux/QtPasteboard.hpp"

#include "core/Pasteboard/PasteboardMarker.hpp"
#include "platform/linux/ProcessIdentity.hpp"
#include "platform/linux/X11SelectionReader.hpp"

#include <QClipboard>
#include <QCoreApplication>
#include <QMimeData>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Targets of the X selection protocol itself: they describe the transfer, not the contents.
bool isProtocolTarget(const QString &type)
{
    static const QStringList targets {u"TARGETS"_s, u"MULTIPLE"_s, u"TIMESTAMP"_s, u"SAVE_TARGETS"_s,
        u"DELETE"_s, u"INSERT_SELECTION"_s, u"INSERT_PROPERTY"_s};
    return targets.contains(type);
}

const QString passwordManagerHint = u"x-kde-passwordManagerHint"_s;

// The X targets that carry a MIME type's bytes as they are, preferred first.
QList<const char *> targetNames(const QString &type)
{
    if (type == PasteboardTypes::plainText)
        return {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
    return {};
}

} // namespace

QtPasteboard::QtPasteboard(QClipboard *clipboard, QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard)
{
    connect(m_clipboard, &QClipboard::dataChanged, this, [this] {
        // Our own write is counted once, by write().
        if (!m_writing)
            ++m_changeCount;
    });
}

QStringList QtPasteboard::types() const
{
    const QMimeData *mime = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!mime)
        return {};
    QStringList types;
    for (const QString &format : mime->formats())
        if (!format.isEmpty() && !isProtocolTarget(format) && !types.contains(format))
            types.append(format);
    const QString concealed = PasteboardMarkers::rawValue(PasteboardMarker::concealed);
    if (types.contains(passwordManagerHint) && mime->data(passwordManagerHint).trimmed() == "secret"
        && !types.contains(concealed))
        types.append(concealed);
    return types;
}

std::optional<QByteArray> QtPasteboard::data(const QString &type) const
{
    const QMimeData *mime = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!mime || !mime->hasFormat(type))
        return std::nullopt;
    return mime->data(type);
}

qint64 QtPasteboard::write(const QList<PasteboardEntry> &entries)
{
    auto *mime = new QMimeData;
    for (const PasteboardEntry &entry : entries) {
        mime->setData(entry.type, entry.data);
        // Linux clipboard histories know the concealed marker by the password managers' hint.
        if (entry.type == PasteboardMarkers::rawValue(PasteboardMarker::concealed))
            mime->setData(passwordManagerHint, "secret");
    }
    m_writing = true;
    m_clipboard->setMimeData(mime, QClipboard::Clipboard);
    m_writing = false;
    return ++m_changeCount;
}

std::optional<PasteboardOwner> QtPasteboard::owner() const
{
    if (!m_x.isValid() || m_clipboard->ownsClipboard())
        return std::nullopt;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(
            m_x.get(), xcb_get_selection_owner(m_x.get(), m_x.atom("CLIPBOARD")), nullptr),
        &std::free);
    m_x.scheduleDispatch();
    if (!reply || reply->owner == XCB_NONE)
        return std::nullopt;
    const std::optional<uint32_t> pid = m_x.value(reply->owner, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (!pid || *pid == 0 || qint64(*pid) == QCoreApplication::applicationPid())
        return std::nullopt;
    QString name = m_x.applicationClass(reply->owner);
    if (name.isEmpty())
        name = ProcessIdentity::executableName(*pid);
    return PasteboardOwner {static_cast<qint32>(*pid), ProcessIdentity::applicationID(*pid), name};
}

PasteboardBytes QtPasteboard::boundedData(const QString &type, qint64 maxBytes) const
{
    // Our own contents are in memory already.
    if (!m_x.isValid() || m_clipboard->ownsClipboard())
        return Pasteboard::boundedData(type, maxBytes);
    X11SelectionReader reader(m_x);
    if (m_targetsChangeCount != m_changeCount) {
        m_targets = reader.targets();
        m_targetsChangeCount = m_changeCount;
    }
    if (m_targets) {
        QList<const char *> names = targetNames(type);
        const QByteArray own = type.toUtf8();
        if (names.isEmpty())
            names.append(own.constData());
        for (const char *name : std::as_const(names)) {
            const xcb_atom_t target = m_x.atom(name);
            if (target != XCB_ATOM_NONE && m_targets->contains(target))
                return reader.read(target, maxBytes);
        }
    }
    // Forms the owner offers only under other names (Latin-1 text, say) come through Qt.
    return Pasteboard::boundedData(type, maxBytes);
}

} // namespace orvi
