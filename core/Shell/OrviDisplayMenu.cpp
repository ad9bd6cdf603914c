/*
 * Builds the settings' display menu from the connected screens and the saved display preference,
 * and maps a picked entry back to a preference. Screens are split into built-in and external
 * groups. The current selection comes from choice(preference, displays), which turns a chosen
 * screen into its kind when it is the only screen of that kind. items() lists the whole-group
 * entries, then per-screen entries for groups of two or more. It appends a disconnected entry when
 * the selection matches none of them. applying() is the inverse step that the menu's pick feeds
 * into.
 */
#include "core/Shell/OrviDisplayMenu.hpp"

#include <QHash>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Returns a pointer into `displays`, so it is valid only while that list lives unchanged; with
// duplicate ids the first match wins.
const OrviDisplayDescriptor *findDisplay(const QList<OrviDisplayDescriptor> &displays, const QString &id)
{
    for (const OrviDisplayDescriptor &d : displays)
        if (d.id == id)
            return &d;
    return nullptr;
}

QString externalTitle(const QList<OrviDisplayDescriptor> &externals)
{
    // With no externals this title appears only because the current selection is the external
    // kind, so it names no screen.
    if (externals.isEmpty())
        return u"Só no monitor externo"_s;
    if (externals.size() == 1)
        return u"Só no monitor externo ("_s + externals.first().name + u")"_s;
    return u"Só nos monitores externos (todos)"_s;
}

// Displays of one group that share a name are told apart by their order within the group.
QList<OrviDisplayMenuItem> screenItems(const QList<OrviDisplayDescriptor> &group)
{
    // Counting first lets only repeated names get a number, e.g. two "DELL" and one "LG" give
    // "DELL (1)", "DELL (2)" and plain "LG".
    QHash<QString, int> nameCount;
    for (const OrviDisplayDescriptor &d : group)
        ++nameCount[d.name];
    QHash<QString, int> seen;
    QList<OrviDisplayMenuItem> items;
    for (const OrviDisplayDescriptor &d : group) {
        QString title = u"Só em: "_s + d.name;
        if (nameCount.value(d.name) > 1)
            title += u" ("_s + QString::number(++seen[d.name]) + u")"_s;
        items.append({OrviDisplayChoice::screen(d.id), title});
    }
    return items;
}
} // namespace

OrviDisplayChoice OrviDisplayMenu::choice(const OrviDisplayPreference &preference)
{
    switch (preference.mode) {
    case OrviDisplayMode::all:
        return OrviDisplayChoice::all();
    case OrviDisplayMode::builtIn:
        return OrviDisplayChoice::builtIn();
    case OrviDisplayMode::external:
        return OrviDisplayChoice::external();
    case OrviDisplayMode::specific:
        break;
    }
    // A specific mode with no saved id has nothing to point at and falls back to the all-screens
    // choice.
    return preference.targetID ? OrviDisplayChoice::screen(*preference.targetID) : OrviDisplayChoice::all();
}

OrviDisplayChoice OrviDisplayMenu::choice(
    const OrviDisplayPreference &preference, const QList<OrviDisplayDescriptor> &displays)
{
    const OrviDisplayChoice plain = choice(preference);
    if (plain.kind != OrviDisplayChoice::Kind::screen)
        return plain;
    // A saved screen that is not connected stays a screen choice, so items() can show it as
    // disconnected.
    const OrviDisplayDescriptor *target = findDisplay(displays, plain.key);
    if (!target)
        return plain;
    qsizetype sameKind = 0;
    for (const OrviDisplayDescriptor &d : displays)
        if (d.isBuiltIn == target->isBuiltIn)
            ++sameKind;
    // With one built-in and one external screen, a saved external screen selects the external
    // kind, matching the menu, which lists no per-screen entries for a group of one.
    if (sameKind == 1)
        return target->isBuiltIn ? OrviDisplayChoice::builtIn() : OrviDisplayChoice::external();
    return plain;
}

QList<OrviDisplayMenuItem> OrviDisplayMenu::items(
    const QList<OrviDisplayDescriptor> &displays, const OrviDisplayPreference &preference)
{
    QList<OrviDisplayDescriptor> builtIns;
    QList<OrviDisplayDescriptor> externals;
    for (const OrviDisplayDescriptor &d : displays)
        (d.isBuiltIn ? builtIns : externals).append(d);
    const OrviDisplayChoice current = choice(preference, displays);

    QList<OrviDisplayMenuItem> items {{OrviDisplayChoice::all(), u"Todas as telas"_s}};
    // The kind entry is kept while it is the current selection even if no screen of that kind is
    // connected, so the selection stays visible.
    if (!builtIns.isEmpty() || current.kind == OrviDisplayChoice::Kind::builtIn)
        items.append({OrviDisplayChoice::builtIn(), u"Só na tela embutida do computador"_s});
    if (!externals.isEmpty() || current.kind == OrviDisplayChoice::Kind::external)
        items.append({OrviDisplayChoice::external(), externalTitle(externals)});
    // A group of one gets no screen entry because choice() already maps that screen to its kind
    // entry.
    if (builtIns.size() >= 2)
        items.append(screenItems(builtIns));
    if (externals.size() >= 2)
        items.append(screenItems(externals));

    // Compares each entry with the current selection; an unmatched selection can only be a saved
    // screen that is no longer connected.
    for (const OrviDisplayMenuItem &item : items)
        if (item.choice == current)
            return items;
    items.append(
        {current, u"Só em: "_s + preference.targetName.value_or(u"tela salva"_s) + u" (desconectada)"_s});
    return items;
}

OrviDisplayPreference OrviDisplayMenu::applying(const OrviDisplayChoice &choice,
    const OrviDisplayPreference &preference, const QList<OrviDisplayDescriptor> &displays)
{
    OrviDisplayPreference next = preference;
    switch (choice.kind) {
    case OrviDisplayChoice::Kind::all:
        next.mode = OrviDisplayMode::all;
        break;
    case OrviDisplayChoice::Kind::builtIn:
        next.mode = OrviDisplayMode::builtIn;
        break;
    case OrviDisplayChoice::Kind::external:
        next.mode = OrviDisplayMode::external;
        break;
    case OrviDisplayChoice::Kind::screen:
        next.mode = OrviDisplayMode::specific;
        next.targetID = choice.key;
        // When the screen is not in `displays`, the previous targetName is kept.
        if (const OrviDisplayDescriptor *d = findDisplay(displays, choice.key))
            next.targetName = d->name;
        break;
    }
    return next;
}

} // namespace orvi
