/*
 * Keeps each tab's raw name, Portuguese sidebar title and symbol name in one static table ordered
 * like the enum. rowOf indexes that table by the enum's integer value, and rawValue, title and
 * symbol rely on it. allCases returns table order, and fromRaw scans for an exact raw match.
 */
#include "core/Settings/OrviSettingsTab.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi::OrviSettingsTabs {

namespace {
struct Row {
    OrviSettingsTab tab;
    QString raw;
    QString title;
    QString symbol;
};

const std::array<Row, 6> &rows()
{
    static const std::array<Row, 6> table {{
        {OrviSettingsTab::general, u"general"_s, u"Geral"_s, u"gearshape"_s},
        {OrviSettingsTab::modules, u"modules"_s, u"Módulos"_s, u"square.grid.2x2"_s},
        {OrviSettingsTab::music, u"music"_s, u"Música"_s, u"music.note"_s},
        {OrviSettingsTab::clipboard, u"clipboard"_s, u"Clipboard e Notas"_s, u"doc.on.clipboard"_s},
        {OrviSettingsTab::shortcuts, u"shortcuts"_s, u"Atalhos"_s, u"link"_s},
        {OrviSettingsTab::feedback, u"feedback"_s, u"Feedback"_s, u"bubble.left.and.text.bubble.right"_s},
    }};
    return table;
}

const Row &rowOf(OrviSettingsTab tab)
{
    // Row i must hold case i; if the enum is reordered without the table, every lookup returns
    // another tab's strings.
    return rows()[static_cast<size_t>(tab)];
}
} // namespace

QList<OrviSettingsTab> allCases()
{
    QList<OrviSettingsTab> tabs;
    for (const Row &row : rows())
        tabs.append(row.tab);
    return tabs;
}

QString rawValue(OrviSettingsTab tab)
{
    return rowOf(tab).raw;
}

std::optional<OrviSettingsTab> fromRaw(const QString &raw)
{
    for (const Row &row : rows())
        if (row.raw == raw)
            return row.tab;
    return std::nullopt;
}

QString title(OrviSettingsTab tab)
{
    return rowOf(tab).title;
}

QString symbol(OrviSettingsTab tab)
{
    return rowOf(tab).symbol;
}

} // namespace orvi::OrviSettingsTabs
