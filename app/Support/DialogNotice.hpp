#pragma once

// What an alert that could not be shown (its dialogs program missing, failing or hung) had to say:
// told in the panel and in the settings window until the user dismisses it, and logged once.

#include "platform/Alerts.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class DialogNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the platform wiring")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    using QObject::QObject;

    bool shown() const { return !m_title.isEmpty(); }
    QString title() const { return m_title; }
    QString text() const { return m_text; }

    // Shows `request` with alerts; if it cannot be shown, it is told here. For alerts whose answer
    // only the user needs.
    void show(Alerts &alerts, const AlertRequest &request);
    // The alert `request` could not be shown, for `why`; a newer one replaces an older one.
    void tell(const AlertRequest &request, const QString &why);
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QString m_text;
};

} // namespace orvi
