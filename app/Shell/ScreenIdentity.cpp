/*
 * Collects each screen's identity fields in order and passes them to ScreenKeys::uniqueKeys.
 */
#include "app/Shell/ScreenIdentity.hpp"

namespace orvi {

QStringList ScreenIdentity::uniqueKeys(const QList<ScreenInfo> &screens)
{
    QList<ScreenIdentityFields> fields;
    for (const ScreenInfo &screen : screens)
        fields.append(screen.identity);
    return ScreenKeys::uniqueKeys(fields);
}

} // namespace orvi
