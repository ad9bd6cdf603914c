/*
 * Parses thousands of random texts built from LRC fragments and checks the document's invariants
 * and that any current-line index is in range.
 */
#include "core/LRC/LRCParser.hpp"

#include <QRandomGenerator>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Random LRC-like text must always give a document whose synced lines are sorted and whose
// unsynced lines sit at time 0. A fixed seed keeps every run the same.
class tst_LRCParserFuzz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomTexts();
};

void tst_LRCParserFuzz::randomTexts()
{
    QRandomGenerator random(2112);
    // The fragments cover brackets, separators, signs, whitespace, every line end, a byte order
    // mark, non-ASCII text, a full stamp, a word tag and a number too large for minutes.
    const QStringList pieces {u"["_s, u"]"_s, u":"_s, u"."_s, u"<"_s, u">"_s, u"0"_s, u"5"_s, u"59"_s,
        u"60"_s, u"+"_s, u"-"_s, u" "_s, u"\t"_s, u"\n"_s, u"\r"_s, u"\r\n"_s, u"\uFEFF"_s, u"ar"_s,
        u"offset"_s, u"la"_s, u"é"_s, u"🎵"_s, u"[00:01.00]"_s, u"<00:02.50>"_s, u"99999999999999999999"_s};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int count = random.bounded(60);
        for (int i = 0; i < count; ++i) {
            // One piece in eight is a random UTF-16 code unit, which may be a lone surrogate or a
            // control character.
            if (random.bounded(8) == 0)
                text.append(QChar(static_cast<char16_t>(random.bounded(0x10000))));
            else
                text.append(pieces[random.bounded(pieces.size())]);
        }
        const LyricsDocument doc = LRCParser::parse(text);
        // Offset headers go to offsetMilliseconds and never into metadata, even in random text.
        QVERIFY(!doc.metadata.contains(u"offset"_s));
        for (qsizetype i = 0; i < doc.lines.size(); ++i) {
            if (doc.isSynced) {
                QVERIFY2(doc.lines[i].time >= 0, qPrintable(text));
                if (i > 0)
                    QVERIFY2(doc.lines[i - 1].time <= doc.lines[i].time, qPrintable(text));
            } else {
                QCOMPARE(doc.lines[i].time, 0.0);
            }
        }
        const auto index = doc.currentLineIndex(random.bounded(300.0));
        if (index)
            QVERIFY(*index >= 0 && *index < doc.lines.size());
    }
}

QTEST_GUILESS_MAIN(tst_LRCParserFuzz)
#include "tst_LRCParserFuzz.moc"
