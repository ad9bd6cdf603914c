#pragma once

// The texts of the consent asked before the Cursor usage feature may reach the network.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace orvi::CursorWarningText {

QString title();
QStringList paragraphs();
QString checkbox();
QString confirmButton();
// The Cursor site's own account page.
QUrl officialFallback();

} // namespace orvi::CursorWarningText
