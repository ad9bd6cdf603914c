/*
 * Stands in for the Dock's accessibility tree and for code signing. An attribute read looks up the
 * (element, attribute name) key in the error table first and only then in the value table. The
 * item helper fills both tables the way a Dock item would. Opened applications, settings pages and
 * messaging time-outs are only recorded. The read and run counters are atomic.
 */
#pragma once

// A Dock tree built by the test: elements with attribute values or error codes, running
// applications, and records of what was opened and which time-outs were set.

#include "platform/CodeSigning.hpp"
#include "platform/DockAccessibility.hpp"

#include <QHash>
#include <QStringList>
#include <atomic>

namespace orvi {

class SimDockAccessibility final : public DockAccessibility {
public:
    std::optional<qint64> dockProcess() const override { return dockPid; }
    // Only dockPid gets the Dock's element; any other pid, and every pid while dockPid is unset,
    // gets element 0.
    AXElement applicationElement(qint64 pid) override { return pid == dockPid ? dockElement : 0; }
    void setMessagingTimeout(AXElement element, double seconds) override
    {
        timeouts.insert(element, seconds);
    }
    std::expected<AXValue, int> attribute(AXElement element, const QString &name) override
    {
        ++reads;
        const auto key = qMakePair(element, name);
        // Errors are checked before values, so a planted error makes an attribute fail even when
        // it also has a value.
        if (errors.contains(key))
            return std::unexpected(errors.value(key));
        if (!values.contains(key))
            return std::unexpected(-25205); // attribute unsupported
        return values.value(key);
    }
    std::optional<QString> bundleIdentifier(const QUrl &bundle) const override
    {
        return bundleIDs.contains(bundle) ? std::optional(bundleIDs.value(bundle)) : std::nullopt;
    }
    QList<DesktopApplication> runningApplications() const override { return running; }
    bool openApplication(const QString &bundleID) override
    {
        opened.append(bundleID);
        // Every open succeeds and is recorded by bundle identifier.
        return true;
    }
    void openSettingsPage(const QUrl &page) override { openedPages.append(page); }

    // Helpers that build the tree.
    void set(AXElement element, const QString &name, const AXValue &value)
    {
        values.insert({element, name}, value);
    }
    void fail(AXElement element, const QString &name, int code) { errors.insert({element, name}, code); }
    // A Dock item with a title, an optional bundle and an optional badge text.
    void item(AXElement element, const QString &title, const std::optional<QString> &bundleID,
        const std::optional<QString> &badge)
    {
        set(element, QStringLiteral("AXRole"), AXValue::makeText(QStringLiteral("AXDockItem")));
        set(element, QStringLiteral("AXTitle"), AXValue::makeText(title));
        if (bundleID) {
            const QUrl url(QStringLiteral("file:///Applications/%1.app/").arg(element));
            set(element, QStringLiteral("AXURL"), AXValue::makeUrl(url));
            bundleIDs.insert(url, *bundleID);
        }
        if (badge)
            set(element, QStringLiteral("AXStatusLabel"), AXValue::makeText(*badge));
        else
            fail(element, QStringLiteral("AXStatusLabel"), -25212);
    }

    std::optional<qint64> dockPid;
    AXElement dockElement = 1;
    QHash<QPair<AXElement, QString>, AXValue> values;
    QHash<QPair<AXElement, QString>, int> errors;
    QHash<QUrl, QString> bundleIDs;
    QList<DesktopApplication> running;
    QHash<AXElement, double> timeouts;
    QStringList opened;
    QList<QUrl> openedPages;
    std::atomic<int> reads = 0;
};

class SimCodeSigning final : public CodeSigning {
public:
    CodesignRun describe(const QString &) override
    {
        ++runs;
        return answer;
    }
    // By default, describe returns a printed run whose text is a single Identifier line.
    CodesignRun answer {CodesignRun::Kind::printed, QStringLiteral("Identifier=app.orvi.Orvi\n"), 0};
    std::atomic<int> runs = 0;
};

} // namespace orvi
