/*
 * Tests how the presenter turns tool states into the status item's symbol, title and tooltip. A
 * counting fake item records each look it is given and how many times, so the tests see both the
 * content and when redraws happen. The presenter draws once on construction and afterwards only
 * when the composed content differs from what it last drew.
 */
#include "app/Support/StatusBarPresenter.hpp"
#include "platform/sim/SimStatusItem.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Counts the redraws the presenter asks for.
class CountingStatusItem final : public StatusItem {
public:
    // Each call is one redraw; the tests compare this count to spot repeated draws.
    void setLook(const StatusItemLook &value) override
    {
        look = value;
        ++draws;
    }
    // Menu, title, removal and frame play no part in these tests and do nothing.
    void setMenu(const QList<MenuItem> &) override { }
    void setItemTitle(const QString &, const QString &) override { }
    void remove() override { }
    std::optional<Rect> frame() const override { return std::nullopt; }

    StatusItemLook look;
    int draws = 0;
};
} // namespace

class tst_StatusBarPresenter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsTheBoltAtOnce();
    void composesTheToolTexts();
    void sameContentIsNotDrawnAgain();
};

void tst_StatusBarPresenter::drawsTheBoltAtOnce()
{
    CountingStatusItem item;
    const StatusBarPresenter presenter(item);
    // Constructing the presenter draws once at once, before any tool reports.
    QCOMPARE(item.draws, 1);
    QCOMPARE(item.look, (StatusItemLook {u"bolt.fill"_s, QString(), u"Orvi"_s}));
    QCOMPARE(presenter.lastContent(), (StatusBarContent {u"bolt.fill"_s, QString(), u"Orvi"_s}));
}

void tst_StatusBarPresenter::composesTheToolTexts()
{
    CountingStatusItem item;
    StatusBarPresenter presenter(item);
    presenter.setMeetingText(u"Daily · 5 min"_s);
    presenter.setPomodoroText(u"12:30"_s);
    // With caffeine on, the cup replaces the bolt; the title lists the pomodoro before the
    // meeting, two spaces apart, and the tooltip joins its parts with " · ".
    presenter.setCaffeine(true, std::nullopt);
    QCOMPARE(item.look,
        (StatusItemLook {u"cup.and.saucer.fill"_s, u"12:30  Daily · 5 min"_s,
            u"Orvi · Cafeína ligada · Pomodoro: 12:30 · Reunião: Daily · 5 min"_s}));
    // While caffeine is off, its text does not appear anywhere.
    presenter.setCaffeine(false, u"até 15:00"_s);
    presenter.setMeetingText(u""_s);
    QCOMPARE(item.look, (StatusItemLook {u"bolt.fill"_s, u"12:30"_s, u"Orvi · Pomodoro: 12:30"_s}));
}

void tst_StatusBarPresenter::sameContentIsNotDrawnAgain()
{
    CountingStatusItem item;
    StatusBarPresenter presenter(item);
    // Neither an empty meeting text nor a missing pomodoro text adds content, so the look stays as
    // drawn and no draw follows.
    presenter.setMeetingText(u""_s); // an empty text shows as nothing
    presenter.setPomodoroText(std::nullopt);
    QCOMPARE(item.draws, 1);
    presenter.setPomodoroText(u"24:59"_s);
    presenter.setPomodoroText(u"24:59"_s);
    // The second identical pomodoro text causes no redraw: one draw at construction, one for the
    // first "24:59".
    QCOMPARE(item.draws, 2);
}

QTEST_GUILESS_MAIN(tst_StatusBarPresenter)
#include "tst_StatusBarPresenter.moc"
