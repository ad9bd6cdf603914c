/*
 * Maps each option ID to its raw string through one static table written in the enum's declaration
 * order. rawValue indexes that table by the enum's integer value, so the rows must keep that order
 * and count. allCases returns the IDs in table order. fromRaw scans the table and gives no value
 * for any string that no row holds.
 */
#include "core/Settings/OrviSettingsOptionID.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi::OrviSettingsOptionIDs {

namespace {
using enum OrviSettingsOptionID;

struct Row {
    OrviSettingsOptionID id;
    QString raw;
};

const std::array<Row, 28> &rows()
{
    // Built once, on the first call, and shared by all three functions below.
    static const std::array<Row, 28> table {{
        {shellMode, u"shellMode"_s},
        {openTrigger, u"openTrigger"_s},
        {hideFullScreen, u"hideFullScreen"_s},
        {displayTarget, u"displayTarget"_s},
        {tolpa, u"tolpa"_s},
        {globalShortcut, u"globalShortcut"_s},
        {loginItem, u"loginItem"_s},
        {splitByNotch, u"splitByNotch"_s},
        {panelSize, u"panelSize"_s},
        {surfaceStyle, u"surfaceStyle"_s},
        {appIcon, u"appIcon"_s},
        {backup, u"backup"_s},
        {permissionGuide, u"permissionGuide"_s},
        {shortcutList, u"shortcutList"_s},
        {feedback, u"feedback"_s},
        {moduleList, u"moduleList"_s},
        {coverTintPanel, u"coverTintPanel"_s},
        {coverTintPill, u"coverTintPill"_s},
        {lyrics, u"lyrics"_s},
        {lyricsSync, u"lyricsSync"_s},
        {clipboardHistory, u"clipboardHistory"_s},
        {clipboardCapture, u"clipboardCapture"_s},
        {clipboardShortcuts, u"clipboardShortcuts"_s},
        {clipboardIgnoredApps, u"clipboardIgnoredApps"_s},
        {clipboardStorage, u"clipboardStorage"_s},
        {notesFolder, u"notesFolder"_s},
        {notesEditor, u"notesEditor"_s},
        {updates, u"updates"_s},
    }};
    return table;
}
} // namespace

QList<OrviSettingsOptionID> allCases()
{
    QList<OrviSettingsOptionID> ids;
    for (const Row &row : rows())
        ids.append(row.id);
    return ids;
}

QString rawValue(OrviSettingsOptionID id)
{
    // Casting the enum to an index is right only while row i holds case i, so a new case needs
    // both a row in its place and a larger array size.
    return rows()[static_cast<size_t>(id)].raw;
}

std::optional<OrviSettingsOptionID> fromRaw(const QString &raw)
{
    // The first exact, case-sensitive match wins.
    for (const Row &row : rows())
        if (row.raw == raw)
            return row.id;
    return std::nullopt;
}

} // namespace orvi::OrviSettingsOptionIDs
