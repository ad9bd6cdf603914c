/*
 * Answers one read of the CLIPBOARD selection. offered() asks the owner's targets once through the
 * selection reader and caches even a failed answer; types() turns them into names; boundedData()
 * picks a target by name and reads it under a byte limit. Text under STRING, UTF8_STRING or TEXT
 * shows as one plain-text type, and UTF-8 targets are preferred when it is read. A
 * password-manager hint of "secret" adds the concealed marker. owner() finds the process through
 * the owning window's _NET_WM_PID and reports none for Orvi itself.
 */
#include "platform/linux/X11ClipboardContents.hpp"

#include "core/Pasteboard/PasteboardMarker.hpp"
#include "platform/linux/ProcessIdentity.hpp"

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Replies from xcb are malloc'd, so they are released with std::free.
template <typename T> using XReply = std::unique_ptr<T, decltype(&std::free)>;
} // namespace

bool X11ClipboardContents::isProtocolTarget(const QString &type)
{
    static const QStringList targets {u"TARGETS"_s, u"MULTIPLE"_s, u"TIMESTAMP"_s, u"SAVE_TARGETS"_s,
        u"DELETE"_s, u"INSERT_SELECTION"_s, u"INSERT_PROPERTY"_s};
    return targets.contains(type);
}

X11ClipboardContents::X11ClipboardContents(XcbConnection &x, std::stop_token stop, PasteboardSource source)
    : m_x(x)
    , m_stop(stop)
    , m_source(source)
    , m_reader(x, std::move(stop))
{
}

const std::optional<QList<xcb_atom_t>> &X11ClipboardContents::offered()
{
    // The outer optional records that the targets were asked; an empty inner one (no answer) is
    // kept too, so a silent owner is asked only once per read.
    if (!m_offered)
        m_offered = m_reader.targets();
    return *m_offered;
}

xcb_atom_t X11ClipboardContents::firstOffered(const QList<const char *> &names)
{
    const std::optional<QList<xcb_atom_t>> &targets = offered();
    if (!targets)
        return XCB_ATOM_NONE;
    // Names are tried in the order given, so the first listed is preferred; one with no atom is
    // skipped.
    for (const char *name : names) {
        const xcb_atom_t target = m_x.atom(name);
        if (target != XCB_ATOM_NONE && targets->contains(target))
            return target;
    }
    return XCB_ATOM_NONE;
}

QString X11ClipboardContents::typeName(xcb_atom_t atom)
{
    // Text under any of its X names is Qt's text/plain, as Qt's own clipboard lists it.
    if (atom == XCB_ATOM_STRING || atom == m_x.atom("UTF8_STRING") || atom == m_x.atom("TEXT"))
        return PasteboardTypes::plainText;
    if (const auto known = m_names.constFind(atom); known != m_names.cend())
        return *known;
    const XReply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(m_x.get(), xcb_get_atom_name(m_x.get(), atom), nullptr), &std::free);
    const QString name = reply
        ? QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()))
        : QString();
    // A failed lookup stores an empty name, which types() drops, and it is not asked again.
    m_names.insert(atom, name);
    return name;
}

QStringList X11ClipboardContents::types()
{
    const std::optional<QList<xcb_atom_t>> targets = offered();
    if (!targets)
        return {};
    QStringList types;
    for (const xcb_atom_t atom : *targets) {
        const QString type = atom == XCB_ATOM_NONE ? QString() : typeName(atom);
        // STRING and UTF8_STRING both become text/plain, so the duplicate check lists it once.
        if (!type.isEmpty() && !isProtocolTarget(type) && !types.contains(type))
            types.append(type);
    }
    const QString concealed = PasteboardMarkers::rawValue(PasteboardMarker::concealed);
    if (types.contains(passwordManagerHint) && !types.contains(concealed)) {
        const PasteboardBytes hint = boundedData(passwordManagerHint, passwordManagerHintLimit);
        if (hint.kind == PasteboardBytes::Kind::bytes && hint.bytes.trimmed() == "secret")
            types.append(concealed);
    }
    return types;
}

std::optional<PasteboardOwner> X11ClipboardContents::owner()
{
    if (!m_x.isValid() || m_stop.stop_requested())
        return std::nullopt;
    const XReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(
            m_x.get(), xcb_get_selection_owner(m_x.get(), m_x.atom("CLIPBOARD")), nullptr),
        &std::free);
    if (!reply || reply->owner == XCB_NONE)
        return std::nullopt;
    const std::optional<uint32_t> pid = m_x.value(reply->owner, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    // An owner window without a pid, with pid 0, or belonging to Orvi itself gives no owner.
    if (!pid || *pid == 0 || qint64(*pid) == QCoreApplication::applicationPid())
        return std::nullopt;
    QString name = m_x.applicationClass(reply->owner);
    if (name.isEmpty())
        name = ProcessIdentity::executableName(*pid);
    return PasteboardOwner {static_cast<qint32>(*pid), ProcessIdentity::applicationID(*pid), name};
}

PasteboardBytes X11ClipboardContents::boundedData(const QString &type, qint64 maxBytes)
{
    if (type != PasteboardTypes::plainText) {
        const QByteArray name = type.toUtf8();
        return m_reader.read(firstOffered({name.constData()}), maxBytes);
    }
    if (const xcb_atom_t utf8 = firstOffered({"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"}))
        return m_reader.read(utf8, maxBytes);
    // Latin-1 text: each byte is at least one byte of UTF-8, so the bound holds for both.
    PasteboardBytes latin1 = m_reader.read(firstOffered({"STRING"}), maxBytes);
    if (latin1.kind != PasteboardBytes::Kind::bytes)
        return latin1;
    QByteArray utf8 = QString::fromLatin1(latin1.bytes).toUtf8();
    // Conversion can grow the text: 100 Latin-1 bytes above 0x7F become 200 bytes of UTF-8, so a
    // limit of 150 passes the read and fails here.
    if (utf8.size() > maxBytes)
        return {PasteboardBytes::Kind::tooLarge, {}};
    return {PasteboardBytes::Kind::bytes, std::move(utf8)};
}

} // namespace orvi
