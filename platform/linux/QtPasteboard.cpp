#include "platform/linux/QtPasteboard.hpp"

#include <QClipboard>
#include <QMimeData>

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
    for (const PasteboardEntry &entry : entries)
        mime->setData(entry.type, entry.data);
    m_writing = true;
    m_clipboard->setMimeData(mime, QClipboard::Clipboard);
    m_writing = false;
    return ++m_changeCount;
}

} // namespace orvi
