#pragma once

// One Wayland selection as a read sees it: its MIME types named as the X11 path names them (text
// under one name, the password managers' hint as the concealed marker, as is a hint not handed over
// in time), its bytes received through the compositor under a bound, and no owner: Wayland does not
// say which program copied.

#include "platform/Pasteboard.hpp"

#include <functional>

namespace orvi {

class WaylandClipboardContents final : public PasteboardContents {
public:
    // The bytes of one offered MIME type under a bound, as the compositor hands them over.
    using Receive = std::function<PasteboardBytes(const QString &mimeType, qint64 maxBytes)>;

    WaylandClipboardContents(QStringList offered, Receive receive);

    QStringList types() override;
    std::optional<PasteboardOwner> owner() override { return std::nullopt; }
    PasteboardBytes boundedData(const QString &type, qint64 maxBytes) override;
    PasteboardSource source() const override { return PasteboardSource::wayland; }

private:
    QStringList m_offered;
    Receive m_receive;
};

} // namespace orvi
