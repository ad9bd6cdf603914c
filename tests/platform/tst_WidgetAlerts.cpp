/*
 * Drives WidgetAlerts by watching the visible QMessageBox top-level widgets and clicking their
 * buttons. Two alerts shown back to back must appear one at a time, and each answer must reach its
 * own callback with the clicked button's index. A later alert with nothing open must show at once.
 */
#include "platform/linux/WidgetAlerts.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_WidgetAlerts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alertsShowOneAfterTheOther();

private:
    // Counts only visible boxes, so a box hidden after its answer no longer counts.
    static QList<QMessageBox *> shownBoxes()
    {
        QList<QMessageBox *> out;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                out.append(box);
        return out;
    }
    static void choose(QMessageBox *box, int button)
    {
        QTest::mouseClick(box->buttons().value(button), Qt::LeftButton);
    }
};

void tst_WidgetAlerts::alertsShowOneAfterTheOther()
{
    // A notice shown at start and the welcome asked for a moment later: the welcome waits for the
    // notice's answer instead of covering it.
    WidgetAlerts alerts;
    QList<std::pair<QString, int>> answers;
    alerts.show({u"Suas preferências estavam corrompidas"_s, u"Guardei uma cópia."_s, {u"Entendi"_s}},
        [&](int button) {
            answers.append({u"aviso"_s, button});
        });
    alerts.show({u"Bem-vindo ao Orvi"_s, u"O Orvi fica no topo da tela."_s,
                    {u"Entendi"_s, u"Abrir o guia de permissões"_s}},
        [&](int button) {
            answers.append({u"boas-vindas"_s, button});
        });

    // QTRY is needed because the box may only appear on a later event-loop turn.
    QTRY_COMPARE(shownBoxes().size(), 1);
    QCOMPARE(shownBoxes().first()->text(), u"Suas preferências estavam corrompidas"_s);
    choose(shownBoxes().first(), 0);
    QTRY_COMPARE(answers.size(), 1);
    // The welcome box appears only after the notice's answer was recorded.
    QTRY_COMPARE(shownBoxes().size(), 1);
    QCOMPARE(shownBoxes().first()->text(), u"Bem-vindo ao Orvi"_s);
    QCOMPARE(shownBoxes().first()->informativeText(), u"O Orvi fica no topo da tela."_s);
    choose(shownBoxes().first(), 1);
    QTRY_COMPARE(answers, (QList<std::pair<QString, int>> {{u"aviso"_s, 0}, {u"boas-vindas"_s, 1}}));
    QTRY_COMPARE(shownBoxes().size(), 0);

    // With nothing open, the next alert shows at once.
    alerts.show({u"Outro"_s, QString(), {u"Entendi"_s}}, {});
    QTRY_COMPARE(shownBoxes().size(), 1);
    // Closed through the window rather than a button, and the count still drops to zero.
    shownBoxes().first()->close();
    QTRY_COMPARE(shownBoxes().size(), 0);
}

QTEST_MAIN(tst_WidgetAlerts)
#include "tst_WidgetAlerts.moc"
