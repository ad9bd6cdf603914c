/*
 * Checks that QtTranslations::install loads Qt's own catalogues, so that
 * QCoreApplication::translate turns the standard button and file-dialog texts into Portuguese. It
 * also checks the failing case: when the directory holds no catalogues, install returns false, the
 * text stays in English, and exactly one line goes to the shared OrviLog.
 */
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/linux/QtTranslations.hpp"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_QtTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingTranslationsAreLogged();
    void qtDialogsSpeakPortuguese_data();
    void qtDialogsSpeakPortuguese();
};

void tst_QtTranslations::missingTranslationsAreLogged()
{
    // Clearing first makes the count of one below hold only the line that install writes, not
    // lines left by earlier tests in this process.
    OrviLog::shared().clear();
    QTemporaryDir empty;
    // An empty temporary directory holds no catalogue, so install has nothing to load and must
    // report failure.
    QVERIFY(!QtTranslations::install(*QCoreApplication::instance(), empty.path()));
    // With no translator installed, translate falls back to the source text unchanged.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
    QCOMPARE(OrviLog::shared().lines().size(), 1);
    QVERIFY(OrviLog::shared().lines().first().endsWith(
        u"traduções do Qt ausentes (pacote qt6-translations-l10n): os diálogos do Qt ficam em inglês"_s));
}

void tst_QtTranslations::qtDialogsSpeakPortuguese_data()
{
    // The texts of the backup's file dialogs and of the standard buttons.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cancel") << "QPlatformTheme"_ba
                            << "Cancel"_ba << u"Cancelar"_s;
    QTest::newRow("save") << "QPlatformTheme"_ba
                          << "Save"_ba << u"Salvar"_s;
    QTest::newRow("open") << "QPlatformTheme"_ba
                          << "Open"_ba << u"Abrir"_s;
    QTest::newRow("file name") << "QFileDialog"_ba
                               << "File &name:"_ba << u"&Nome do arquivo:"_s;
    QTest::newRow("look in") << "QFileDialog"_ba
                             << "Look in:"_ba << u"Procurar em:"_s;
    QTest::newRow("files of type") << "QFileDialog"_ba
                                   << "Files of type:"_ba << u"Arquivos do tipo:"_s;
}

void tst_QtTranslations::qtDialogsSpeakPortuguese()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, shown);
    // Being static, install runs only on the first data row, and every later row checks that same
    // result.
    static const bool installed = QtTranslations::install(*QCoreApplication::instance());
    QVERIFY(installed);
    // Context and source are held as QByteArray because translate takes C strings, and constData
    // gives them null-terminated.
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), shown);
}

QTEST_GUILESS_MAIN(tst_QtTranslations)
#include "tst_QtTranslations.moc"
