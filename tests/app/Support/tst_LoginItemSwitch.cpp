#include "app/Support/LoginItemSwitch.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimLoginItem.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_LoginItemSwitch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { OrviLog::shared().clear(); }
    void turningOn_data();
    void turningOn();
    void turningOff_data();
    void turningOff();
};

void tst_LoginItemSwitch::turningOn_data()
{
    QTest::addColumn<LoginItemStatus>("before");
    QTest::addColumn<LoginItemStatus>("after");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("registrations");
    QTest::addColumn<QString>("message");
    QTest::newRow("off to on") << LoginItemStatus::notRegistered << LoginItemStatus::enabled << QString() << 1
                               << QString();
    QTest::newRow("already on: nothing registered")
        << LoginItemStatus::enabled << LoginItemStatus::enabled << QString() << 0 << QString();
    QTest::newRow("waits for approval")
        << LoginItemStatus::notRegistered << LoginItemStatus::requiresApproval << QString() << 1
        << u"A área de trabalho pede a sua aprovação nas configurações de início de sessão."_s;
    QTest::newRow("fails") << LoginItemStatus::notRegistered << LoginItemStatus::enabled << u"disco cheio"_s
                           << 1 << u"Não consegui ligar a abertura no login: disco cheio"_s;
}

void tst_LoginItemSwitch::turningOn()
{
    QFETCH(LoginItemStatus, before);
    QFETCH(LoginItemStatus, after);
    QFETCH(QString, failure);
    QFETCH(int, registrations);
    QFETCH(QString, message);
    SimLoginItem item;
    item.currentStatus = before;
    item.statusAfterRegistering = after;
    if (!failure.isEmpty())
        item.failure = failure;
    const std::optional<QString> result = LoginItemSwitch::setEnabled(item, true);
    QCOMPARE(result.value_or(QString()), message);
    QCOMPARE(item.registrations, registrations);
    // Only failures are logged, as errors in "login".
    QCOMPARE(OrviLog::shared().errors().size(), failure.isEmpty() ? 0 : 1);
    if (!failure.isEmpty())
        QVERIFY(OrviLog::shared().errors().first().endsWith(u"[login] ERRO "_s + message));
}

void tst_LoginItemSwitch::turningOff_data()
{
    QTest::addColumn<LoginItemStatus>("before");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("unregistrations");
    QTest::addColumn<QString>("message");
    QTest::newRow("on to off") << LoginItemStatus::enabled << QString() << 1 << QString();
    QTest::newRow("waiting for approval") << LoginItemStatus::requiresApproval << QString() << 1 << QString();
    QTest::newRow("not registered: nothing to do")
        << LoginItemStatus::notRegistered << QString() << 0 << QString();
    QTest::newRow("fails") << LoginItemStatus::enabled << u"sem permissão"_s << 1
                           << u"Não consegui desligar a abertura no login: sem permissão"_s;
}

void tst_LoginItemSwitch::turningOff()
{
    QFETCH(LoginItemStatus, before);
    QFETCH(QString, failure);
    QFETCH(int, unregistrations);
    QFETCH(QString, message);
    SimLoginItem item;
    item.currentStatus = before;
    if (!failure.isEmpty())
        item.failure = failure;
    QCOMPARE(LoginItemSwitch::setEnabled(item, false).value_or(QString()), message);
    QCOMPARE(item.unregistrations, unregistrations);
}

QTEST_GUILESS_MAIN(tst_LoginItemSwitch)
#include "tst_LoginItemSwitch.moc"
