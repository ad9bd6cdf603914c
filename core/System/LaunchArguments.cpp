#include "core/System/LaunchArguments.hpp"

namespace orvi {

LaunchRequest LaunchArguments::request(const QList<QByteArray> &arguments)
{
    const QByteArray wanted = toggle.toLatin1();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == wanted)
            return LaunchRequest::toggle;
    }
    return LaunchRequest::open;
}

} // namespace orvi
