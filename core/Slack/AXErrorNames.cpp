#include "core/Slack/AXErrorNames.hpp"

#include <QStringView>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvi {

QString AXErrorNames::name(int code)
{
    static constexpr std::array<std::pair<int, QStringView>, 16> names {{
        {0, u"success"},
        {-25200, u"failure"},
        {-25201, u"illegalArgument"},
        {-25202, u"invalidUIElement"},
        {-25203, u"invalidUIElementObserver"},
        {-25204, u"cannotComplete"},
        {-25205, u"attributeUnsupported"},
        {-25206, u"actionUnsupported"},
        {-25207, u"notificationUnsupported"},
        {-25208, u"notImplemented"},
        {-25209, u"notificationAlreadyRegistered"},
        {-25210, u"notificationNotRegistered"},
        {-25211, u"apiDisabled"},
        {-25212, u"noValue"},
        {-25213, u"parameterizedAttributeUnsupported"},
        {-25214, u"notEnoughPrecision"},
    }};
    for (const auto &[value, text] : names)
        if (value == code)
            return text.toString();
    return u"desconhecido"_s;
}

QString AXErrorNames::describe(std::optional<int> code)
{
    if (!code)
        return u"sem código"_s;
    return u"AXError "_s + QString::number(*code) + u" ("_s + name(*code) + u')';
}

} // namespace orvi
