#include "core/Modules/PermissionState.hpp"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const std::array<std::pair<PermissionState, QString>, 4> &stateTable()
{
    static const std::array<std::pair<PermissionState, QString>, 4> table {{
        {PermissionState::notRequired, u"notRequired"_s},
        {PermissionState::unknown, u"unknown"_s},
        {PermissionState::granted, u"granted"_s},
        {PermissionState::denied, u"denied"_s},
    }};
    return table;
}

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
    return 0;
}
} // namespace

QString PermissionStates::rawValue(PermissionState state)
{
    for (const auto &[s, raw] : stateTable())
        if (s == state)
            return raw;
    return {};
}

std::optional<PermissionState> PermissionStates::fromRaw(const QString &raw)
{
    for (const auto &[s, text] : stateTable())
        if (text == raw)
            return s;
    return std::nullopt;
}

std::optional<PermissionState> PermissionStates::fromJson(const QJsonValue &value)
{
    return value.isString() ? fromRaw(value.toString()) : std::nullopt;
}

PermissionState PermissionStates::worst(const QList<PermissionState> &states)
{
    PermissionState out = PermissionState::notRequired;
    for (const PermissionState s : states)
        if (severity(s) > severity(out))
            out = s;
    return out;
}

} // namespace orvi
