/*
 * Checks that OrviOSLog copies DiagnosticsLog entries into the simulated system log only once
 * install has joined the two.
 */
#include "app/Diagnostics/OrviOSLog.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimSystemLog.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OrviOSLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mirrorsOnlyAfterInstall();
};

void tst_OrviOSLog::mirrorsOnlyAfterInstall()
{
    DiagnosticsLog log(10, 10);
    SimSystemLog system;
    // Logged before install, so it must not show up among the system entries.
    log.log(u"app"_s, u"antes"_s);
    OrviOSLog::install(log, system);
    log.log(u"casca"_s, u"painel aberto (hover)"_s);
    // The newline comes back as one space, and error() lands at the error level.
    log.error(u"login"_s, u"falhou\nde novo"_s);
    QCOMPARE(system.entries(),
        (QList<SimSystemLog::Entry> {{SystemLogLevel::info, u"casca"_s, u"painel aberto (hover)"_s},
            {SystemLogLevel::error, u"login"_s, u"falhou de novo"_s}}));
}

QTEST_GUILESS_MAIN(tst_OrviOSLog)
#include "tst_OrviOSLog.moc"
