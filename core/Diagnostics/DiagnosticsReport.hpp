#pragma once

// The text of the copyable diagnostics report, and the values other parts contribute to it.

#include <QList>
#include <QString>
#include <QStringList>

namespace orvi {

struct DiagnosticsItem {
    QString name;
    QString value;
    friend bool operator==(const DiagnosticsItem &, const DiagnosticsItem &) = default;
};

// A titled list of lines that a part of the program adds to the report.
struct DiagnosticsSection {
    QString title;
    QStringList lines;
    friend bool operator==(const DiagnosticsSection &, const DiagnosticsSection &) = default;
};

struct DiagnosticsInfo {
    QString appVersion;
    QString osVersion;
    QString architecture;
    QStringList screens;
    QString shellMode;
    QList<DiagnosticsItem> permissions;
    QList<DiagnosticsItem> modules;
    QStringList logLines;
    QStringList recentErrors;
    QList<DiagnosticsSection> extraSections;
    friend bool operator==(const DiagnosticsInfo &, const DiagnosticsInfo &) = default;
};

namespace DiagnosticsReport {
// The report's lines joined by line feeds, with no final line feed.
QString render(const DiagnosticsInfo &info);
} // namespace DiagnosticsReport

} // namespace orvi
