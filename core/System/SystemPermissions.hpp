#pragma once

// The pure half of the system-permission toolkit: the texts of automation status codes. The app
// layer adds the calls that open settings panes and probe the system.

#include <QString>

namespace orvi::SystemPermissions {

// "permitido (0)", "NEGADO pelo usuário (-1743)", … and "código <n>" for any other code.
QString describe(qint32 automationStatus);

} // namespace orvi::SystemPermissions
