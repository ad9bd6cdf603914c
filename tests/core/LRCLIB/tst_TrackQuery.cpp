/*
 * Checks that TrackQuery::cacheKey turns a query into a bar-separated key of trimmed, lowercased
 * title, artist, album and rounded duration, while operator== still compares the raw fields.
 * cacheKey_data builds one row per case through a small factory, and cacheKey reads each row with
 * QFETCH. equalityIsExactButKeysFold then shows both views of sameness on the same pairs.
 */
#include "core/LRCLIB/TrackQuery.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_TrackQuery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cacheKey_data();
    void cacheKey();
    void equalityIsExactButKeysFold();
};

void tst_TrackQuery::cacheKey_data()
{
    QTest::addColumn<TrackQuery>("query");
    QTest::addColumn<QString>("key");
    // Builds the aggregate in field order (title, artist, album, duration) so each row stays on
    // one line; an empty brace passes std::nullopt for album or duration.
    const auto q = [](QString title, QString artist, std::optional<QString> album, std::optional<double> d) {
        return TrackQuery {std::move(title), std::move(artist), std::move(album), d};
    };
    // Worked example: " Hello " is trimmed and lowercased to "hello", the absent album becomes an
    // empty field, and 295.5 rounds to 296.
    QTest::newRow("example") << q(u" Hello "_s, u"ADELE"_s, {}, 295.5) << u"hello|adele||296"_s;
    QTest::newRow("no duration") << q(u" Hello "_s, u"ADELE"_s, {}, {}) << u"hello|adele||-"_s;
    QTest::newRow("album") << q(u"Água"_s, u"Elis"_s, u"\tFalso Brilhante "_s, 200.4)
                           << u"água|elis|falso brilhante|200"_s;
    QTest::newRow("rounds up to 200") << q(u"a"_s, u"b"_s, {}, 199.6) << u"a|b||200"_s;
    // Rounding goes half away from zero, so 200.5 gives 201 and, in the next row, -0.5 gives -1
    // rather than 0.
    QTest::newRow("half away from zero") << q(u"a"_s, u"b"_s, {}, 200.5) << u"a|b||201"_s;
    QTest::newRow("negative half") << q(u"a"_s, u"b"_s, {}, -0.5) << u"a|b||-1"_s;
    // Trimming also drops U+00A0, U+2009 and U+3000 at the ends, but only at the ends, as the next
    // row shows.
    QTest::newRow("no-break spaces trimmed as in requests") << q(u"\u00A0Hello\u2009"_s, u"\u00A0Adele"_s,
        u"\u3000Álbum\u00A0"_s, 1.0) << u"hello|adele|álbum|1"_s;
    QTest::newRow("no-break space inside kept") << q(u"a\u00A0b"_s, u"c"_s, {}, 1.0) << u"a\u00A0b|c||1"_s;
    QTest::newRow("line breaks stay") << q(u"\nx\n "_s, u"y"_s, {}, 0.0) << u"\nx\n|y||0"_s;
    // A literal bar is escaped so that "a|b"+"c" and, in the next row, "a"+"b|c" give different
    // keys even though the joined text would be the same.
    QTest::newRow("bar escaped") << q(u"a|b"_s, u"c"_s, u""_s, 1.0) << u"a\\|b|c||1"_s;
    QTest::newRow("bar moved between fields") << q(u"a"_s, u"b|c"_s, u""_s, 1.0) << u"a|b\\|c||1"_s;
    // Backslashes are doubled before bars are escaped: "c\|" becomes "c\\\|", so an escaped bar
    // and a literal backslash followed by a bar cannot collide.
    QTest::newRow("backslash escaped") << q(u"a\\"_s, u"b"_s, u"c\\|"_s, 1.0) << u"a\\\\|b|c\\\\\\||1"_s;
    QTest::newRow("not finite: no duration")
        << q(u"a"_s, u"b"_s, {}, std::numeric_limits<double>::infinity()) << u"a|b||-"_s;
    QTest::newRow("NaN: no duration")
        << q(u"a"_s, u"b"_s, {}, std::numeric_limits<double>::quiet_NaN()) << u"a|b||-"_s;
    // 1e30 cannot fit in a 64-bit integer after rounding, so it is written as "-", like a missing,
    // infinite or NaN duration.
    QTest::newRow("beyond 64 bits: no duration") << q(u"a"_s, u"b"_s, {}, 1e30) << u"a|b||-"_s;
}

void tst_TrackQuery::cacheKey()
{
    QFETCH(TrackQuery, query);
    QFETCH(QString, key);
    QCOMPARE(query.cacheKey(), key);
}

// Shows that equality is exact while keys fold: leading and trailing spaces, letter case, and an
// empty versus absent album all change == but not cacheKey.
void tst_TrackQuery::equalityIsExactButKeysFold()
{
    const TrackQuery a {u"Hello"_s, u"Adele"_s, std::nullopt, 295.0};
    const TrackQuery b {u"  hello "_s, u"Adele"_s, std::nullopt, 295.0};
    QVERIFY(a != b);
    QCOMPARE(a.cacheKey(), b.cacheKey());
    const TrackQuery emptyAlbum {u"Hello"_s, u"Adele"_s, u""_s, 295.0};
    QVERIFY(a != emptyAlbum);
    QCOMPARE(a.cacheKey(), emptyAlbum.cacheKey());
}

QTEST_GUILESS_MAIN(tst_TrackQuery)
#include "tst_TrackQuery.moc"
