#pragma once

// Opens a link through the desktop (xdg-open, or the portal inside a sandbox) and tells the user when
// the desktop could not take it, instead of doing nothing.

#include <QUrl>
#include <functional>

namespace orvi {

class Alerts;

namespace LinkOpening {

// `desktopOpen` hands the link to the desktop and answers whether it took it.
void open(const QUrl &url, const std::function<bool(const QUrl &)> &desktopOpen, Alerts &alerts);

} // namespace LinkOpening

} // namespace orvi
