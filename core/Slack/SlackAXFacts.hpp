#pragma once

// What one walk over the Dock's accessibility tree saw, for the diagnosis, and each item it found.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

struct SlackAXFacts {
    bool trusted = false;
    bool trustedWithOptions = false;
    bool dockProcessFound = false;
    std::optional<qint64> dockPID;
    std::optional<int> dockChildrenError; // 0 on success; absent without a Dock
    std::optional<qsizetype> dockChildrenCount;
    bool listFound = false;
    qsizetype listCount = 0;
    qsizetype itemCount = 0;
    bool slackRunning = false;
    bool slackItemFound = false;
    std::optional<QString> slackMatchedBy; // "bundle" or "nome"
    std::optional<int> statusLabelError; // of the second read; absent without Slack's item
    std::optional<QString> statusLabelValue;
    QStringList dockItemNames; // "<title> [<bundle id or sem bundle>]"

    friend bool operator==(const SlackAXFacts &, const SlackAXFacts &) = default;
};

struct DockItemInfo {
    QString title; // empty when unreadable
    std::optional<QString> bundleID;
    std::optional<QString> statusLabel;
    int statusLabelError = 0;

    friend bool operator==(const DockItemInfo &, const DockItemInfo &) = default;
};

} // namespace orvi
