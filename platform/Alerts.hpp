#pragma once

// Modal alerts: a message, an informative text and buttons. The answer (the index of the chosen
// button, 0 for the first) comes back on the main thread; nothing waits for it. One alert shows at
// a time, in the order asked for. An alert that could not be shown answers why instead: a
// Portuguese phrase the caller can show the user.

#include <QString>
#include <QStringList>
#include <expected>
#include <functional>

namespace orvi {

struct AlertRequest {
    QString message;
    QString informativeText;
    // The first is the default button.
    QStringList buttons;
    friend bool operator==(const AlertRequest &, const AlertRequest &) = default;
};

// The chosen button, or why the alert could not be shown.
using AlertAnswer = std::expected<int, QString>;

class Alerts {
public:
    virtual ~Alerts() = default;
    // Brings Orvi to the front and shows the alert.
    virtual void show(const AlertRequest &request, std::function<void(AlertAnswer)> done) = 0;
};

} // namespace orvi
