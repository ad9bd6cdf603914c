#pragma once

// A browser window with a website data store of its own, in which the user signs in on a site.
// The caller decides which pages it may follow; the store's cookies are read back from it.

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace orvi {

struct WebCookie {
    QString name;
    QString domain;
    QString value;
    friend bool operator==(const WebCookie &, const WebCookie &) = default;
};

class SignInWindow {
public:
    struct Policy {
        // Whether a navigation may proceed; refused ones are cancelled.
        std::function<bool(const QUrl &)> allowsNavigation;
        // Where a page's request for a new window loads instead (in the same window), if anywhere.
        std::function<std::optional<QUrl>(const QUrl &)> sameWindowTarget;
    };

    virtual ~SignInWindow() = default;
    // Shows the window at `start`. `onUserClosed` runs when the user closes it, never after
    // closeAndWipe().
    virtual void open(const QUrl &start, Policy policy, std::function<void()> onUserClosed) = 0;
    virtual bool isOpen() const = 0;
    // The cookies of the window's own store.
    virtual QList<WebCookie> cookies() const = 0;
    // Stops loading, asks the store to remove all its website data, and closes the window.
    virtual void closeAndWipe() = 0;
};

} // namespace orvi
