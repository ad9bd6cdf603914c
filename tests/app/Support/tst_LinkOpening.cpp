#include "app/Support/DialogNotice.hpp"
#include "app/Support/LinkOpening.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimAlerts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_LinkOpening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { OrviLog::shared().clear(); }
    void failureIsToldToTheUser_data();
    void failureIsToldToTheUser();
};

void tst_LinkOpening::failureIsToldToTheUser_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("informative"); // empty: no alert
    QTest::newRow("taken by the desktop") << QUrl(u"https://lrclib.net"_s) << true << QString() << QString();
    QTest::newRow("web link refused")
        << QUrl(u"https://ana:segredo@exemplo.com/p?q=1"_s) << false << u"Não foi possível abrir o link"_s
        << u"O computador não abriu https://exemplo.com/p?q=1. Os links abrem pelo xdg-open (pacote "
           u"xdg-utils) "
           u"no navegador ou programa padrão: veja se ele está instalado e se há um padrão escolhido."_s;
    QTest::newRow("folder refused")
        << QUrl::fromLocalFile(u"/home/ana/.config/autostart"_s) << false
        << u"Não foi possível abrir a pasta"_s
        << u"O computador não abriu a pasta /home/ana/.config/autostart. As pastas abrem pelo xdg-open "
           u"(pacote "
           u"xdg-utils) no gerenciador de arquivos padrão: veja se há um instalado e escolhido como padrão."_s;
}

void tst_LinkOpening::failureIsToldToTheUser()
{
    QFETCH(QUrl, url);
    QFETCH(bool, taken);
    QFETCH(QString, title);
    QFETCH(QString, informative);
    SimAlerts alerts;
    DialogNotice notice;
    QList<QUrl> asked;
    LinkOpening::open(
        url,
        [&](const QUrl &u, const std::function<void(bool)> &done) {
            asked.append(u);
            done(taken);
        },
        alerts, notice);
    QCOMPARE(asked, QList<QUrl> {url});
    if (informative.isEmpty()) {
        QVERIFY(alerts.shown().isEmpty());
        QVERIFY(OrviLog::shared().lines().isEmpty());
        return;
    }
    QCOMPARE(alerts.shown(), (QList<AlertRequest> {{title, informative, {u"OK"_s}}}));
    // The log names the kind of link, never its address.
    QCOMPARE(OrviLog::shared().lines().size(), 1);
    QVERIFY(OrviLog::shared().lines().first().endsWith(u"o computador não abriu um link "_s + url.scheme()));
}

QTEST_GUILESS_MAIN(tst_LinkOpening)
#include "tst_LinkOpening.moc"
