#include "app/Shell/ScreenIdentity.hpp"

namespace orvi {

QStringList ScreenIdentity::uniqueKeys(const QList<ScreenInfo> &all)
{
    QList<ScreenIdentityFields> fields;
    for (const ScreenInfo &screen : all)
        fields.append(screen.identity);
    return ScreenKeys::uniqueKeys(fields);
}

QStringList ScreenIdentity::keys(const QList<ScreenInfo> &subset, const QList<ScreenInfo> &all)
{
    const QStringList allKeys = uniqueKeys(all);
    QList<bool> taken(all.size(), false);
    QStringList out;
    for (const ScreenInfo &screen : subset) {
        // Equal screens (twins with the same frame) are matched in order, one each.
        qsizetype found = -1;
        for (qsizetype i = 0; i < all.size() && found < 0; ++i)
            if (!taken[i] && all[i] == screen)
                found = i;
        if (found >= 0) {
            taken[found] = true;
            out.append(allKeys[found]);
        } else {
            QList<ScreenInfo> extended = all;
            extended.append(screen);
            out.append(uniqueKeys(extended).constLast());
        }
    }
    return out;
}

} // namespace orvi
