#pragma once

// Opens a link through the desktop (xdg-open, or the portal inside a sandbox) and tells the user when
// the desktop could not take it, instead of doing nothing.

#include <QUrl>
#include <functional>

namespace orvi {

class Alerts;
class DialogNotice;

namespace LinkOpening {

// Hands a link to the desktop and answers, later, whether it took it.
using DesktopOpen = std::function<void(const QUrl &url, std::function<void(bool taken)> done)>;

// `alerts` and `notice` must outlive the desktop's answer; an alert that cannot show is told in
// `notice`.
void open(const QUrl &url, const DesktopOpen &desktopOpen, Alerts &alerts, DialogNotice &notice);

} // namespace LinkOpening

} // namespace orvi
