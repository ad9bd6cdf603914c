/*
 * Checks the calculator's unit catalog: the table of spellings keyed by normalized word, the
 * normalization that builds those keys, the detection of bit spellings, the pairing of length and
 * speed units, and the raw names of dimensions. The last table sends whole expressions through
 * CalculatorEngine::evaluate and compares the formatted text or the failure message, so it covers
 * lookups together with parsing and formatting. Results use a decimal comma, and "em" introduces
 * the conversion target.
 */
#include "core/Calculator/CalcCatalog.hpp"
#include "core/Calculator/CalculatorEngine.hpp"

#include <QSet>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_CalcCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableHoldsEveryWord();
    void normalize_data();
    void normalize();
    void bitsSpelling_data();
    void bitsSpelling();
    void unitChoices();
    void dimensionRawValues();
    void conversions_data();
    void conversions();
};

void tst_CalcCatalog::tableHoldsEveryWord()
{
    const auto &table = CalcCatalog::table();
    // 104 keys map onto 42 distinct symbols, so many spellings share one unit. Adding a spelling
    // changes the first count, and adding a unit changes both.
    QCOMPARE(table.size(), 104);
    QSet<QString> symbols;
    for (const CalcUnit &unit : table)
        symbols.insert(unit.symbol);
    QCOMPARE(symbols.size(), 42);
    // Every key must already be in normalized form. Otherwise a word that goes through normalize()
    // before lookup could never reach it.
    for (auto it = table.begin(); it != table.end(); ++it)
        QCOMPARE(CalcCatalog::normalize(it.key()), it.key());

    // The factor and offset fit base = value × factor + offset: 32 × 0.5556 + 255.3722 gives
    // 273.15, which matches the "32 F em K" row below.
    const CalcUnit fahrenheit {u"°F"_s, CalcDimension::temperature, 0.5555555555555556, 255.3722222222222};
    QCOMPARE(CalcCatalog::unit(u"fahrenheit"_s), fahrenheit);
    // 1852/3600 converts one knot to metres per second. 10 knots gives 5.144 m/s, which is the
    // 18,52 km/h expected in the conversions table.
    const CalcUnit knots {u"nós"_s, CalcDimension::speed, 1852.0 / 3600, 0};
    QCOMPARE(CalcCatalog::unit(u"kn"_s), knots);
    // Binary prefixes use powers of 1024, so the pebibyte factor is 1024 to the fifth power.
    QCOMPARE(CalcCatalog::unit(u"pib"_s)->factor, 1024.0 * 1024 * 1024 * 1024 * 1024);
    QCOMPARE(CalcCatalog::unit(u"km/h"_s), CalcCatalog::unit(u"kmh"_s));
    // unit() does not normalize its argument, so "KM" finds nothing although the key "km" exists.
    QVERIFY(!CalcCatalog::unit(u"KM"_s).has_value());
}

void tst_CalcCatalog::normalize_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("key");
    // Degree and ordinal signs are dropped wherever they appear, so "°C" and "ºC" both become the
    // key "c". A word made only of such signs becomes an empty string.
    QTest::newRow("degree sign") << u"°C"_s << u"c"_s;
    QTest::newRow("ordinal sign") << u"ºF"_s << u"f"_s;
    QTest::newRow("several degree signs") << u"°º°K"_s << u"k"_s;
    QTest::newRow("only degree signs") << u"°°"_s << QString();
    QTest::newRow("capitals") << u"Polegadas"_s << u"polegadas"_s;
    QTest::newRow("circumflex") << u"Quilômetros"_s << u"quilometros"_s;
    QTest::newRow("acute") << u"Nós"_s << u"nos"_s;
    QTest::newRow("cedilla") << u"Onças"_s << u"oncas"_s;
    QTest::newRow("tilde") << u"GALÕES"_s << u"galoes"_s;
    // A combining mark written separately is dropped just like a precomposed accent, so both
    // spellings reach the same key.
    QTest::newRow("decomposed") << u"Quilo\u0302metro"_s << u"quilometro"_s;
    QTest::newRow("Greek") << u"Π"_s << u"π"_s;
    // Lowercasing does not depend on the locale, so "I" becomes "i" even where a Turkish locale
    // would give a dotless i.
    QTest::newRow("capital I is i whatever the locale") << u"MIN"_s << u"min"_s;
}

void tst_CalcCatalog::normalize()
{
    QFETCH(QString, word);
    QFETCH(QString, key);
    QCOMPARE(CalcCatalog::normalize(word), key);
}

void tst_CalcCatalog::bitsSpelling_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("bits");
    // "Kb" means bits, but "kb", "mb", "Bb" and "b" count as bytes. Only a capital prefix followed
    // by a lowercase b, or the words bit/bits in any case, are treated as bits.
    for (const QString &w :
        {u"Kb"_s, u"Mb"_s, u"Gb"_s, u"Tb"_s, u"Pb"_s, u"bit"_s, u"bits"_s, u"BIT"_s, u"Bits"_s})
        QTest::newRow(qPrintable(w)) << w << true;
    for (const QString &w :
        {u"kb"_s, u"KB"_s, u"kB"_s, u"MB"_s, u"mb"_s, u"Bb"_s, u"KiB"_s, u"b"_s, u"byte"_s})
        QTest::newRow(qPrintable(w)) << w << false;
}

void tst_CalcCatalog::bitsSpelling()
{
    QFETCH(QString, word);
    QFETCH(bool, bits);
    QCOMPARE(CalcCatalog::isBitsSpelling(word), bits);
}

void tst_CalcCatalog::unitChoices()
{
    const auto u = [](const char16_t *key) { return CalcCatalog::unit(QString::fromUtf16(key)); };
    // lengthUnit picks the length a speed is built on: km/h gives km and mph gives milhas. m/s,
    // knots and no unit all fall back to metres.
    QCOMPARE(CalcCatalog::lengthUnit(u(u"km/h")), u(u"km"));
    QCOMPARE(CalcCatalog::lengthUnit(u(u"mph")), u(u"milhas"));
    QCOMPARE(CalcCatalog::lengthUnit(u(u"m/s")), u(u"m"));
    QCOMPARE(CalcCatalog::lengthUnit(u(u"nos")), u(u"m"));
    QCOMPARE(CalcCatalog::lengthUnit(std::nullopt), u(u"m"));
    // speedUnit goes the other way. Lengths other than km and mi, and nullopt, give m/s.
    QCOMPARE(CalcCatalog::speedUnit(u(u"km")), u(u"km/h"));
    QCOMPARE(CalcCatalog::speedUnit(u(u"mi")), u(u"mph"));
    QCOMPARE(CalcCatalog::speedUnit(u(u"cm")), u(u"m/s"));
    QCOMPARE(CalcCatalog::speedUnit(std::nullopt), u(u"m/s"));
}

void tst_CalcCatalog::dimensionRawValues()
{
    const QStringList raw {
        u"none"_s, u"length"_s, u"mass"_s, u"volume"_s, u"time"_s, u"temperature"_s, u"data"_s, u"speed"_s};
    // The integer order of CalcDimension must follow this list, because the loop casts the index
    // with CalcDimension(i).
    for (int i = 0; i < raw.size(); ++i) {
        QCOMPARE(CalcDimensions::rawValue(CalcDimension(i)), raw[i]);
        QCOMPARE(CalcDimensions::fromRaw(raw[i]), CalcDimension(i));
    }
    // fromRaw is case-sensitive, so a capitalized raw name is refused.
    QVERIFY(!CalcDimensions::fromRaw(u"Length"_s).has_value());
    // This is the word that appears in conversion errors such as "converter dados em velocidade".
    QCOMPARE(CalcDimensions::nameWithArticle(CalcDimension::data), u"dados"_s);
}

void tst_CalcCatalog::conversions_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    // Each row is "input|expected text". A bare unit reads as one of it, so "C em F" gives 33,8
    // °F. Lowercase "mb" is read as megabytes, and a sign may negate a bracketed temperature.
    const QStringList rows {
        // temperatures, with their offsets, both ways
        u"72 F em C|22,22222222 °C"_s,
        u"22,22222222 C em F|72 °F"_s,
        u"0 C em K|273,15 K"_s,
        u"273,15 K em C|0 °C"_s,
        u"0 K em C|-273,15 °C"_s,
        u"C em F|33,8 °F"_s,
        u"100 C em F|212 °F"_s,
        u"212 F em C|100 °C"_s,
        u"-40 C em F|-40 °F"_s,
        u"-5 C|-5 °C"_s,
        u"-(5 F) em C|-20,55555556 °C"_s,
        u"32 F em K|273,15 K"_s,
        // data
        u"1 GiB em MB|1073,741824 MB"_s,
        u"1,5 GB em MB|1500 MB"_s,
        u"1500 MB em GB|1,5 GB"_s,
        u"1 MiB em KiB|1024 KiB"_s,
        u"2048 KiB em MiB|2 MiB"_s,
        u"1 PB em TB|1000 TB"_s,
        u"1 TiB em B|1099511627776 B"_s,
        u"10 mb|10 MB"_s,
        u"10 MB|10 MB"_s,
        u"10 bytes em B|10 B"_s,
        // length
        u"1 mi em km|1,609344 km"_s,
        u"1,609344 km em milhas|1 milhas"_s,
        u"12 pol em cm|30,48 cm"_s,
        u"30,48 cm em in|12 pol"_s,
        u"3 pés em m|0,9144 m"_s,
        u"1 yd em ft|3 ft"_s,
        u"5 Quilômetros em metros|5000 m"_s,
        u"1 mm em m|0,001 m"_s,
        // mass and volume
        u"1 lb em kg|0,45359237 kg"_s,
        u"1 kg em lb|2,204622622 lb"_s,
        u"2 Onças em g|56,69904625 g"_s,
        u"1 t em kg|1000 kg"_s,
        u"500 mg em g|0,5 g"_s,
        u"1 gal em l|3,785411784 l"_s,
        u"1 l em gal|0,2641720524 gal"_s,
        u"25 cl em ml|250 ml"_s,
        // time
        u"1 semana em h|168 h"_s,
        u"1 dia em min|1440 min"_s,
        u"1500 ms em s|1,5 s"_s,
        u"3 horas em dias|0,125 dias"_s,
        // speed
        u"10 nós em km/h|18,52 km/h"_s,
        u"100 km/h em m/s|27,77777778 m/s"_s,
        u"27,77777778 m/s em kmh|100 km/h"_s,
        u"1 mph em km/h|1,609344 km/h"_s,
        // spellings of one unit
        u"30 °C|30 °C"_s,
        u"30 ºC|30 °C"_s,
        u"30°C|30 °C"_s,
        u"30 c|30 °C"_s,
        u"30 Celsius|30 °C"_s,
    };
    for (const QString &row : rows) {
        // No input or result contains a '|', so each split gives exactly two parts.
        const QStringList parts = row.split(u'|');
        QTest::newRow(qPrintable(parts[0])) << parts[0] << parts[1];
    }
    // Bit spellings fail with the same message whether they are the value's unit or the conversion
    // target.
    const QString bits = u"Bits (Mb, Kb, Gb) não são suportados: use bytes (MB, KB, GB)."_s;
    QTest::newRow("10 Mb") << u"10 Mb"_s << bits;
    QTest::newRow("10 bits") << u"10 bits"_s << bits;
    QTest::newRow("10 BIT") << u"10 BIT"_s << bits;
    QTest::newRow("bits as a target") << u"10 MB em Kb"_s << bits;
}

void tst_CalcCatalog::conversions()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    const CalcOutcome outcome = CalculatorEngine::evaluate(input);
    // A single expected column holds either the value text or the failure message, depending on
    // the outcome.
    QCOMPARE(outcome.isValue() ? outcome.result.text : outcome.failure, text);
}

QTEST_GUILESS_MAIN(tst_CalcCatalog)
#include "tst_CalcCatalog.moc"
