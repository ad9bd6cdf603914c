/*
 * Holds this release's fixed id lists as function-local statics, built once on first use. Also
 * holds the rules that use those lists: admitting ids, moving home to the front, and turning flags
 * and order from earlier builds into ones covering exactly the visible modules.
 */
#include "core/Modules/OrviModuleAvailability.hpp"

#include "core/Modules/ModuleLayout.hpp"

using namespace Qt::StringLiterals;

namespace orvi::OrviModuleAvailability {

const ModuleID &homeID()
{
    static const ModuleID id(u"home"_s);
    return id;
}

const QList<ModuleID> &visibleOrder()
{
    static const QList<ModuleID> ids {u"musica"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s};
    return ids;
}

const QList<ModuleID> &hiddenInV01()
{
    static const QList<ModuleID> ids {
        u"agenda"_s, u"slack"_s, u"cafeina"_s, u"pomodoro"_s, u"cursor"_s, u"sobre"_s};
    return ids;
}

bool isAvailable(const ModuleID &id)
{
    return id == homeID() || visibleOrder().contains(id);
}

QList<ModuleID> homeFirst(const QList<ModuleID> &ids)
{
    if (!ids.contains(homeID()))
        return ids;
    // Every home entry is dropped from the rest and one is placed first; e.g. b,home,c becomes
    // home,b,c.
    QList<ModuleID> out {homeID()};
    for (const ModuleID &id : ids)
        if (id != homeID())
            out.append(id);
    return out;
}

QList<ModuleID> migratedOrder(const QList<ModuleID> &saved)
{
    return ModuleLayout::ordered(visibleOrder(), saved);
}

QHash<ModuleID, bool> migratedEnabled(const QHash<ModuleID, bool> &saved)
{
    QHash<ModuleID, bool> out;
    bool anyOn = false;
    for (const ModuleID &id : visibleOrder()) {
        // A visible module with no saved flag counts as on.
        const bool on = saved.value(id, true);
        out.insert(id, on);
        anyOn = anyOn || on;
    }
    // E.g. all four saved as false: every flag is reset to true, so the visible modules are not
    // all hidden.
    if (!anyOn)
        for (const ModuleID &id : visibleOrder())
            out.insert(id, true);
    return out;
}

} // namespace orvi::OrviModuleAvailability
