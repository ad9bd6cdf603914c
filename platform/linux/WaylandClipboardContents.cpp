/*
 * Presents one Wayland selection to the reading code. types() translates the offered MIME names
 * through OfferedTypes and may add the concealed marker. boundedData() maps an asked type back to
 * an offered name before handing it to the receive function.
 */
#include "platform/linux/WaylandClipboardContents.hpp"

#include "core/Pasteboard/OfferedTypes.hpp"
#include "core/Pasteboard/PasteboardMarker.hpp"
#include "platform/linux/X11ClipboardContents.hpp"

namespace orvi {

WaylandClipboardContents::WaylandClipboardContents(QStringList offered, Receive receive)
    : m_offered(std::move(offered))
    , m_receive(std::move(receive))
{
}

QStringList WaylandClipboardContents::types()
{
    QStringList types = OfferedTypes::types(m_offered);
    const QString concealed = PasteboardMarkers::rawValue(PasteboardMarker::concealed);
    const QString &hint = X11ClipboardContents::passwordManagerHint;
    if (types.contains(hint) && !types.contains(concealed)) {
        // The hint is read under its own limit; an answer of "secret" with surrounding whitespace,
        // such as "secret\n", also marks the selection concealed.
        const PasteboardBytes said = boundedData(hint, X11ClipboardContents::passwordManagerHintLimit);
        // An owner that does not say in time may be hiding a secret: it is taken as one.
        if (said.kind == PasteboardBytes::Kind::unfinished
            || (said.kind == PasteboardBytes::Kind::bytes && said.bytes.trimmed() == "secret"))
            types.append(concealed);
    }
    return types;
}

PasteboardBytes WaylandClipboardContents::boundedData(const QString &type, qint64 maxBytes)
{
    // Plain text is fetched under whichever UTF-8 text name the owner offered; any other type must
    // be offered exactly, else the default empty answer comes back.
    const std::optional<QString> offered = type == PasteboardTypes::plainText
        ? OfferedTypes::utf8TextType(m_offered)
        : m_offered.contains(type) ? std::optional(type)
                                   : std::nullopt;
    if (!offered)
        return {};
    return m_receive(*offered, maxBytes);
}

} // namespace orvi
