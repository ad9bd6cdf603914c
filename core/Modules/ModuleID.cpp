/*
 * Decodes a module id from JSON: any string is accepted unchecked; other JSON types give none.
 */
#include "core/Modules/ModuleID.hpp"

namespace orvi {

std::optional<ModuleID> ModuleID::fromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return ModuleID(value.toString());
}

} // namespace orvi
