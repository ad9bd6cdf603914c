/*
 * Builds the detail line a planned module's empty state shows.
 */
#include "core/Modules/PlannedModule.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString PlannedModule::emptyStateDetail() const
{
    return u"Ainda não implementado. Previsto para "_s + m_stage + u"."_s;
}

} // namespace orvi
