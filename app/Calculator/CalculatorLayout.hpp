#pragma once

// The calculator's layout rules for its QML views: the keypad grid, the tab's fixed sizes and the
// plan that decides whether the keypad fits.

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class CalculatorLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Rows of cells {kind, digit, span, label, accessibilityLabel, symbol, emphasized}; `symbol`
    // names the icon a key shows instead of its label, empty for text keys.
    Q_PROPERTY(QVariantList keypadRows READ keypadRows CONSTANT)
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(qreal fieldHeight READ fieldHeight CONSTANT)
    Q_PROPERTY(qreal resultHeight READ resultHeight CONSTANT)
    Q_PROPERTY(qreal sectionSpacing READ sectionSpacing CONSTANT)
    Q_PROPERTY(qreal keySpacing READ keySpacing CONSTANT)
    Q_PROPERTY(qreal verticalPadding READ verticalPadding CONSTANT)
    // The examples the tab offers.
    Q_PROPERTY(QStringList examples READ examples CONSTANT)
public:
    explicit CalculatorLayout(QObject *parent = nullptr);

    QVariantList keypadRows() const;
    int columns() const;
    qreal fieldHeight() const;
    qreal resultHeight() const;
    qreal sectionSpacing() const;
    qreal keySpacing() const;
    qreal verticalPadding() const;
    QStringList examples() const;

    // {showsKeypad, keyHeight} for the tab's height and the user's switch.
    Q_INVOKABLE QVariantMap plan(qreal availableHeight, bool keypadWanted) const;
    // The width of one grid unit across `width`: never less than 1.
    Q_INVOKABLE qreal unitWidth(qreal width) const;
    // The width of a cell spanning `span` units, the gaps between them included.
    Q_INVOKABLE qreal cellWidth(int span, qreal unit) const;
};

} // namespace orvi
