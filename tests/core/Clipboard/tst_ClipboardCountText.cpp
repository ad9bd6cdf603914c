#include "core/Clipboard/ClipboardCountText.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ClipboardCountText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counts_data();
    void counts();
};

void tst_ClipboardCountText::counts_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("includePinned");
    QTest::newRow("0") << qint64(0) << u"0 itens, 0 fixados"_s
                       << u"Vou apagar 0 de 0 itens. Não dá para desfazer."_s << u"Incluir os 0 fixados"_s;
    QTest::newRow("1") << qint64(1) << u"1 item, 1 fixado"_s
                       << u"Vou apagar 1 de 1 item. Não dá para desfazer."_s << u"Incluir o fixado"_s;
    QTest::newRow("2") << qint64(2) << u"2 itens, 2 fixados"_s
                       << u"Vou apagar 2 de 2 itens. Não dá para desfazer."_s << u"Incluir os 2 fixados"_s;
}

void tst_ClipboardCountText::counts()
{
    QFETCH(qint64, count);
    QFETCH(QString, entries);
    QFETCH(QString, question);
    QFETCH(QString, includePinned);
    QCOMPARE(ClipboardCountText::entries(count, count), entries);
    QCOMPARE(ClipboardCountText::clearQuestion(count, count), question);
    QCOMPARE(ClipboardCountText::includePinned(count), includePinned);
    // Items and pinned ones are counted each on its own.
    QCOMPARE(ClipboardCountText::entries(2, count).section(u", "_s, 1), entries.section(u", "_s, 1));
}

QTEST_GUILESS_MAIN(tst_ClipboardCountText)
#include "tst_ClipboardCountText.moc"
