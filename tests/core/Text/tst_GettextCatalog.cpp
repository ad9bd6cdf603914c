/*
 * Checks GettextCatalog against binary catalogues that test::gettextCatalogue builds from message
 * and translation pairs, in little- or big-endian form. translate looks a message up in the
 * catalogue bytes. It gives no value for a missing or empty translation, or for any file it cannot
 * read, whether cut short, damaged or too large. languages builds the list of language names to
 * try from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
 */
#include "core/Text/GettextCatalog.hpp"
#include "support/GettextCatalogFile.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_GettextCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void translate_data();
    void translate();
    void languages_data();
    void languages();
};

namespace {
using Entries = QList<std::pair<QByteArray, QByteArray>>;

// The entries follow gettext's layout: the empty message holds the header, \x04 joins a context to
// a message, and a NUL separates singular from plural in both message and translation. The NUL is
// why the plural entry needs an explicit length: 9 + 1 + 10 = 20 bytes.
const Entries kShell {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Screenshot", "Captura de tela"},
    {"Screenshots", "Capturas de tela"},
    {"menu\x04Screenshots", "Capturas (menu)"},
    {QByteArray("%d window\0%d windows", 20), QByteArray("%d janela\0%d janelas", 20)},
    {"Untranslated", ""},
};
} // namespace

void tst_GettextCatalog::translate_data()
{
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("expected");
    const QByteArray little = test::gettextCatalogue(kShell);
    // The second argument, true, builds the big-endian form; both forms must give the same
    // results.
    const QByteArray big = test::gettextCatalogue(kShell, true);
    QTest::newRow("little endian") << little << "Screenshots"_ba << u"Capturas de tela"_s;
    QTest::newRow("big endian") << big << "Screenshots"_ba << u"Capturas de tela"_s;
    QTest::newRow("another message") << little << "Screenshot"_ba << u"Captura de tela"_s;
    QTest::newRow("a prefix is not the message") << little << "Screen"_ba << QString();
    // "menu" alone does not find the entry keyed "menu\x04Screenshots".
    QTest::newRow("context entries are other messages") << little << "menu"_ba << QString();
    // The plural key gives the first, singular form of the translation.
    QTest::newRow("plural: the singular form")
        << little << QByteArray("%d window\0%d windows", 20) << u"%d janela"_s;
    // An empty translation counts as missing, so the lookup gives no value.
    QTest::newRow("empty translation") << little << "Untranslated"_ba << QString();
    QTest::newRow("missing") << little << "Nope"_ba << QString();
    QTest::newRow("empty file") << QByteArray() << "Screenshots"_ba << QString();
    QTest::newRow("not a catalogue") << QByteArray(64, 'x') << "Screenshots"_ba << QString();
    // The file ends inside the translation.
    QTest::newRow("cut short") << little.first(little.indexOf("Capturas de tela") + 8) << "Screenshots"_ba
                               << QString();
    QByteArray hugeCount = little;
    // Bytes 8 to 10 are the low bytes of the little-endian string count, which now claims far more
    // entries than the file holds.
    hugeCount[8] = '\xff';
    hugeCount[9] = '\xff';
    hugeCount[10] = '\xff';
    QTest::newRow("count beyond the file") << hugeCount << "Screenshots"_ba << QString();
    QByteArray badOffset = little;
    // The second original's offset (table at 28, entry 8 bytes, offset after the length).
    badOffset[28 + 8 * 2 + 4 + 3] = '\x7f';
    QTest::newRow("offset beyond the file") << badOffset << "Screenshots"_ba << QString();
    QByteArray revision2 = little;
    // Byte 6 is the low byte of the revision's upper half in little-endian order, so the major
    // revision becomes 2.
    revision2[6] = '\x02';
    QTest::newRow("unknown major revision") << revision2 << "Screenshots"_ba << QString();
    QByteArray oversized = little;
    // Appending maximumSize bytes makes the file larger than that limit, however small it was, and
    // the whole catalogue is refused.
    oversized.append(GettextCatalog::maximumSize, '\0');
    QTest::newRow("larger than read") << oversized << "Screenshots"_ba << QString();
}

void tst_GettextCatalog::translate()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QByteArray, message);
    QFETCH(QString, expected);
    const std::optional<QString> text = GettextCatalog::translate(catalogue, message);
    QCOMPARE(text.value_or(QString()), expected);
    // A found translation is never empty, so "no value" and an empty expected string mean the same
    // thing.
    QCOMPARE(text.has_value(), !expected.isEmpty());
}

void tst_GettextCatalog::languages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("expected");
    // The codeset after the dot is dropped, and the bare language follows the full name.
    const QStringList ptBR {u"pt_BR"_s, u"pt"_s};
    QTest::newRow("LANG") << QString() << QString() << QString() << u"pt_BR.UTF-8"_s << ptBR;
    QTest::newRow("LC_MESSAGES over LANG")
        << QString() << QString() << u"pt_BR.UTF-8"_s << u"en_US.UTF-8"_s << ptBR;
    QTest::newRow("LC_ALL over both")
        << QString() << u"pt_BR.UTF-8"_s << u"de_DE.UTF-8"_s << u"en_US.UTF-8"_s << ptBR;
    // Each name in the LANGUAGE list is expanded and repeats are dropped. pt_BR gives pt_BR and
    // pt, so the list's own pt is not added a second time.
    QTest::newRow("LANGUAGE list over the locale")
        << u"pt_BR:pt:en"_s << QString() << QString() << u"de_DE.UTF-8"_s
        << QStringList {u"pt_BR"_s, u"pt"_s, u"en"_s};
    // LANGUAGE has no effect when the locale is C.
    QTest::newRow("LANGUAGE ignored in the C locale")
        << u"pt_BR"_s << QString() << QString() << u"C"_s << QStringList();
    QTest::newRow("C.UTF-8 translates nothing")
        << QString() << QString() << QString() << u"C.UTF-8"_s << QStringList();
    QTest::newRow("nothing set") << QString() << QString() << QString() << QString() << QStringList();
    // LANG is pt_BR here, so LANGUAGE applies. Its C entry ends the list, and pt_BR after it is
    // dropped.
    QTest::newRow("C in the list ends it")
        << u"pt_PT:C:pt_BR"_s << QString() << QString() << u"pt_BR"_s << QStringList {u"pt_PT"_s, u"pt"_s};
    // The modifier stays with each name: region with modifier, language with modifier, then both
    // without it.
    QTest::newRow("modifier") << QString() << QString() << QString() << u"sr_RS.UTF-8@latin"_s
                              << QStringList {u"sr_RS@latin"_s, u"sr@latin"_s, u"sr_RS"_s, u"sr"_s};
    QTest::newRow("language alone") << QString() << QString() << QString() << u"pt"_s
                                    << QStringList {u"pt"_s};
}

void tst_GettextCatalog::languages()
{
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QStringList, expected);
    // The four values go in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
    QCOMPARE(GettextCatalog::languages({language, lcAll, lcMessages, lang}), expected);
}

QTEST_GUILESS_MAIN(tst_GettextCatalog)
#include "tst_GettextCatalog.moc"
