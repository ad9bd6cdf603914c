#pragma once

// The Dock's icons as the accessibility interface exposes them, and the applications behind them:
// which run, which bundle an icon stands for, opening one. Every read answers a value or an
// accessibility error code.

#include <QList>
#include <QString>
#include <QUrl>
#include <expected>
#include <optional>

namespace orvi {

// An element of the accessibility tree; 0 is none.
using AXElement = quint64;

struct AXValue {
    enum class Kind { other, text, number, elements, url };
    Kind kind = Kind::other;
    QString text;
    double number = 0;
    QList<AXElement> elements;
    QUrl url;

    static AXValue makeText(const QString &text) { return {Kind::text, text, 0, {}, {}}; }
    static AXValue makeNumber(double number) { return {Kind::number, {}, number, {}, {}}; }
    static AXValue makeElements(const QList<AXElement> &elements)
    {
        return {Kind::elements, {}, 0, elements, {}};
    }
    static AXValue makeUrl(const QUrl &url) { return {Kind::url, {}, 0, {}, url}; }
};

struct DesktopApplication {
    QString bundleID;
    QString name;
};

class DockAccessibility {
public:
    virtual ~DockAccessibility() = default;
    // The Dock's process, when one runs.
    virtual std::optional<qint64> dockProcess() const = 0;
    virtual AXElement applicationElement(qint64 pid) = 0;
    // Reads on this element give up after `seconds` with an error code.
    virtual void setMessagingTimeout(AXElement element, double seconds) = 0;
    virtual std::expected<AXValue, int> attribute(AXElement element, const QString &name) = 0;
    // The identifier of the application bundle at this address, if it has one.
    virtual std::optional<QString> bundleIdentifier(const QUrl &bundle) const = 0;

    virtual QList<DesktopApplication> runningApplications() const = 0;
    // Opens the application with this identifier; false when there is none.
    virtual bool openApplication(const QString &bundleID) = 0;
    virtual void openSettingsPage(const QUrl &page) = 0;
};

} // namespace orvi
