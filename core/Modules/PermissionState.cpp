/*
 * Maps permission states to and from stored text through one table. Reduces a list of states to
 * the most severe one.
 */
#include "core/Modules/PermissionState.hpp"

#include "core/Text/EnumTable.hpp"

namespace orvi {

namespace {
constexpr auto stateTable = enumTable<PermissionState>({
    {PermissionState::notRequired, u"notRequired"},
    {PermissionState::unknown, u"unknown"},
    {PermissionState::granted, u"granted"},
    {PermissionState::denied, u"denied"},
});

// Ranks states for worst, independent of the enum's declaration order: denied is worst, then
// unknown, then granted, then notRequired.
int severity(PermissionState state)
{
    switch (state) {
    case PermissionState::notRequired:
        return 0;
    case PermissionState::granted:
        return 1;
    case PermissionState::unknown:
        return 2;
    case PermissionState::denied:
        return 3;
    }
    // Reached only for a value outside the enum.
    return 0;
}
} // namespace

QString PermissionStates::rawValue(PermissionState state)
{
    return stateTable.rawValue(state);
}

std::optional<PermissionState> PermissionStates::fromRaw(const QString &raw)
{
    return stateTable.fromRaw(raw);
}

std::optional<PermissionState> PermissionStates::fromJson(const QJsonValue &value)
{
    return value.isString() ? fromRaw(value.toString()) : std::nullopt;
}

PermissionState PermissionStates::worst(const QList<PermissionState> &states)
{
    // An empty list gives notRequired, and ties keep the first state met; e.g. granted, denied,
    // unknown gives denied.
    PermissionState out = PermissionState::notRequired;
    for (const PermissionState s : states)
        if (severity(s) > severity(out))
            out = s;
    return out;
}

} // namespace orvi
