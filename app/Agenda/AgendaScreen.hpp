#pragma once

// What the agenda tab shows while it cannot list events: a symbol, a headline, an explanation and,
// when there is one, the title of the button that acts on it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvi {

struct AgendaScreen {
    Q_GADGET
    QML_VALUE_TYPE(agendaScreen)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle)
public:
    QString symbol;
    QString title;
    QString detail;
    // Empty: no button.
    QString actionTitle;
    friend bool operator==(const AgendaScreen &, const AgendaScreen &) = default;
};

} // namespace orvi
