/*
 * Checks that SigningInfo holds nothing until prefetch, then fills both cached values once, in the
 * background, with the texts expected below.
 */
#include "app/Diagnostics/SigningInfo.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_SigningInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readOnceInTheBackground();
};

void tst_SigningInfo::readOnceInTheBackground()
{
    QCOMPARE(SigningInfo::cached(), std::nullopt);
    QCOMPARE(SigningInfo::cachedClass(), std::nullopt);
    SigningInfo::prefetch();
    SigningInfo::prefetch(); // a second call starts nothing more
    // QTRY_VERIFY polls while events run, since the read ends some time after prefetch returns.
    QTRY_VERIFY(SigningInfo::cached().has_value());
    QCOMPARE(SigningInfo::cached(), u"não consegui ler a assinatura"_s);
    QCOMPARE(SigningInfo::cachedClass(), u"desconhecida"_s);
}

QTEST_GUILESS_MAIN(tst_SigningInfo)
#include "tst_SigningInfo.moc"
