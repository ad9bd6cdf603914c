#pragma once

// The text that identifies a screen across screen changes, restarts and windows: its name, then
// "#" and its maker, model and serial joined by "-" when it reports any of them; the second and
// later screens with the same text in one list get "@2", "@3", … appended.

#include <QList>
#include <QString>
#include <QStringList>

namespace orvi {

struct ScreenIdentityFields {
    QString name;
    QString manufacturer;
    QString model;
    QString serialNumber;
    friend bool operator==(const ScreenIdentityFields &, const ScreenIdentityFields &) = default;
};

namespace ScreenKeys {

QString base(const ScreenIdentityFields &screen);

// One key per screen of the full list, in order. Keys of a subset (the usable screens) are
// taken from here by position, so that a screen keeps its key when a twin before it is left out.
QStringList uniqueKeys(const QList<ScreenIdentityFields> &allScreens);

} // namespace ScreenKeys

} // namespace orvi
