/*
 * Derives screen keys. base() joins a screen's name with its maker, model and serial, and
 * uniqueKeys() numbers repeated bases in list order.
 */
#include "core/Shell/ScreenKeys.hpp"

#include <QHash>

using namespace Qt::StringLiterals;

namespace orvi {

QString ScreenKeys::base(const ScreenIdentityFields &screen)
{
    // A screen that reports no maker, model or serial is keyed by its name alone.
    if (screen.manufacturer.isEmpty() && screen.model.isEmpty() && screen.serialNumber.isEmpty())
        return screen.name;
    return screen.name + u'#' + screen.manufacturer + u'-' + screen.model + u'-' + screen.serialNumber;
}

QStringList ScreenKeys::uniqueKeys(const QList<ScreenIdentityFields> &allScreens)
{
    QHash<QString, int> seen;
    QStringList keys;
    keys.reserve(allScreens.size());
    for (const ScreenIdentityFields &screen : allScreens) {
        const QString key = base(screen);
        // Counts earlier screens with the same base. The first keeps the bare key, the second gets
        // "@2" and the third "@3".
        const int before = seen.value(key, 0);
        seen.insert(key, before + 1);
        keys.append(before == 0 ? key : key + u'@' + QString::number(before + 1));
    }
    return keys;
}

} // namespace orvi
