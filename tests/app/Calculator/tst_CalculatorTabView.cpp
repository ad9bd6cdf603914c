/*
 * Drives the calculator tab through a live Qt Quick view. Each test types, clicks or presses keys
 * on items found by object name, then checks the visible properties alongside the module's model,
 * history, pasteboard and stored defaults. init builds a simulated clock, main queue, pasteboard
 * and defaults, builds a fresh CalculatorModule from them, switches it on and shows its tab.
 * cleanup closes the view before releasing the module and then its queue, so each test starts
 * clean. Timed changes, such as the copied checkmark reverting, happen only when a test advances
 * the simulated queue.
 */
#include "app/Calculator/CalculatorModule.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "core/Calculator/CalculatorEngine.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "support/PanelEscape.hpp"
#include "support/TabViewTest.hpp"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The tab's open card, as CalculatorTabView.Card numbers it.
enum class TabCard { none = 0, examples = 1, history = 2 };

// QTest runs these slots in declaration order, each framed by init and cleanup. The private
// helpers reach items by object name through the TabViewTest base. The members own the simulated
// services the module is built from, so they must stay alive while the module exists.
class tst_CalculatorTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typingShowsTheResult();
    void returnCommitsAndKeepsTheField();
    void keypadEditsAtTheCaret();
    void keypadRowsCoverTheWidth();
    void clickingTheResultCopiesItForOneSecond();
    void copyWithNothingSelectedCopiesTheResult();
    void anErrorShowsItsSentence();
    void keypadFollowsTheSwitchAndTheHeight();
    void exampleGoesIntoTheField();
    void historyCard();
    void escClosesTheOpenCardBeforeThePanel_data();
    void escClosesTheOpenCardBeforeThePanel();
    void switchingOffEmptiesTheField();
    void pressedKeysShrinkUnlessMotionIsReduced();
    void everyTextIsPlain();
    void keepsScreenshots();

private:
    // The text input that every typing test targets; its text and cursorPosition properties are
    // compared with the model's input.
    QQuickItem *field() const { return item("calculatorField"); }
    // The label's text includes the "= " prefix before the value, so for 2+3*4 it reads "= 14".
    QString shownResult() const { return item("resultText")->property("text").toString(); }
    void typeFresh(const QString &text)
    {
        // Typed keys go to whichever item has focus, so the helper polls until the field has
        // active focus before sending any characters.
        QTRY_VERIFY(field()->hasActiveFocus());
        typeText(text);
    }

    // init hands this to the shared accessibility object, so a test can switch reduce-motion while
    // the view is running.
    SimAccessibilitySettings m_accessibility;
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimPasteboard> m_pasteboard;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    // Built last from the other members; cleanup releases it before the queue it was constructed
    // from.
    std::unique_ptr<CalculatorModule> m_module;
};

void tst_CalculatorTabView::init()
{
    // Every test starts with motion enabled, because pressedKeysShrinkUnlessMotionIsReduced turns
    // reduce-motion on partway through.
    m_accessibility.setReduceMotion(false);
    OrviAccessibility::shared()->follow(&m_accessibility);
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_pasteboard = std::make_unique<SimPasteboard>();
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_module = std::make_unique<CalculatorModule>(*m_queue, *m_clock, *m_pasteboard, *m_defaults);
    // The module is on before the view exists; switchingOffEmptiesTheField turns it off later to
    // see the field cleared.
    m_module->setActive(true);

    // The tab is made the way the content view makes it: the module's component and view model.
    showModuleTab(*m_module, {Qt::transparent, true});
}

void tst_CalculatorTabView::cleanup()
{
    // The view is closed first so no QML item is left reading from a module that has already been
    // released.
    closeView();
    m_module.reset();
    m_queue.reset();
    // Stops the shared accessibility object from following this test object's settings once the
    // test is over.
    OrviAccessibility::shared()->follow(nullptr);
}

void tst_CalculatorTabView::typingShowsTheResult()
{
    QVERIFY(item("emptyResult")->isVisible());
    QCOMPARE(item("emptyResult")->property("text").toString(), u"0"_s);
    QVERIFY(item("prompt")->isVisible());
    QCOMPARE(item("prompt")->property("text").toString(), u"Digite uma conta"_s);

    typeFresh(u"2+3*4"_s);
    QCOMPARE(m_module->model().input(), u"2+3*4"_s);
    QCOMPARE(shownResult(), u"= 14"_s);
    QVERIFY(!item("prompt")->isVisible());
    QVERIFY(!item("emptyResult")->isVisible());

    // Backspace leaves "2+3*", which is incomplete, so the failure row takes the result's place. A
    // second Backspace leaves "2+3", which shows "= 5".
    QTest::keyClick(m_view.get(), Qt::Key_Backspace);
    QVERIFY(item("failure")->isVisible());
    QTest::keyClick(m_view.get(), Qt::Key_Backspace);
    QCOMPARE(shownResult(), u"= 5"_s);

    // A result with a second line shows it beside the value.
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selected the whole text, so this input replaces "2+3" rather than being appended to
    // it.
    typeText(u"2h30 + 45min"_s);
    // The expected value and second line come from the engine itself, so the check covers only how
    // the view shows them, not how the engine formats times.
    const CalcResult expected = CalculatorEngine::evaluate(u"2h30 + 45min").result;
    QCOMPARE(shownResult(), u"= "_s + expected.text);
    QCOMPARE(item("resultDetail")->property("text").toString(), expected.detail.value_or(QString()));
    QCOMPARE(item("resultText")->property("textFormat").toInt(), 0 /* Text.PlainText */);
}

void tst_CalculatorTabView::returnCommitsAndKeepsTheField()
{
    // While the history is empty the history button is hidden; the single commit below makes it
    // appear.
    QVERIFY(!item("historyButton")->isVisible());
    typeFresh(u"6*7"_s);
    // Return commits "6*7" as one entry with result 42, but the text and focus stay in the field.
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QCOMPARE(m_module->model().history().entries.size(), 1);
    QCOMPARE(m_module->model().history().entries.first().result, u"42"_s);
    QVERIFY(field()->hasActiveFocus());
    QCOMPARE(field()->property("text").toString(), u"6*7"_s);
    QVERIFY(item("historyButton")->isVisible());
}

void tst_CalculatorTabView::keypadEditsAtTheCaret()
{
    typeFresh(u"12"_s);
    // Left moves the caret between "1" and "2", and key insertions land at the caret. "+" makes
    // "1+2" with the caret at 2; "5" then makes "1+52", which evaluates to 53.
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    click(item("key-mais"));
    QCOMPARE(field()->property("text").toString(), u"1+2"_s);
    QCOMPARE(field()->property("cursorPosition").toInt(), 2);
    QVERIFY(field()->hasActiveFocus());
    click(item("key-5"));
    QCOMPARE(m_module->model().input(), u"1+52"_s);
    QCOMPARE(shownResult(), u"= 53"_s);

    // The equals key commits the same way Return does: one history entry, with the input left as
    // it was.
    click(item("key-igual"));
    QCOMPARE(m_module->model().history().entries.size(), 1);
    QCOMPARE(m_module->model().input(), u"1+52"_s);

    // The keys' edits are in the field's undo history like typed ones, and the model follows.
    QTest::keyClick(m_view.get(), Qt::Key_Z, Qt::ControlModifier);
    // A single undo takes "1+52" straight back to "12", so both key insertions are undone as one
    // step here.
    QCOMPARE(field()->property("text").toString(), u"12"_s);
    QCOMPARE(m_module->model().input(), u"12"_s);

    // The clear-all key empties the model's input, and the prompt comes back.
    click(item("key-limpar tudo"));
    QCOMPARE(m_module->model().input(), QString());
    QVERIFY(item("prompt")->isVisible());
}

void tst_CalculatorTabView::keypadRowsCoverTheWidth()
{
    auto *keypad = item("keypad");
    QVERIFY(keypad->isVisible());
    // Six column units share the width left after 25; wider keys add 5 for each gap they span.
    // With a keypad 325 wide, unit is 50, key-igual is 2*50+5 = 105 and key-0 is 3*50+10 = 160.
    const qreal unit = (keypad->width() - 25) / 6;
    QCOMPARE(item("key-7")->width(), unit);
    QCOMPARE(item("key-igual")->width(), 2 * unit + 5);
    QCOMPARE(item("key-0")->width(), 3 * unit + 10);
    // Every row spans the keypad: its last key ends at the keypad's trailing edge.
    for (const char *last : {"key-fecha parênteses", "key-limpar tudo", "key-apagar", "key-igual"}) {
        QQuickItem *key = item(last);
        QCOMPARE(key->mapToItem(keypad, QPointF(key->width(), 0)).x(), keypad->width());
    }
    // Rows start at the keypad's leading edge, and keys are 32 high.
    QCOMPARE(item("key-7")->mapToItem(keypad, QPointF()).x(), 0.0);
    QCOMPARE(item("key-7")->height(), 32.0);
    // The delete key shows a named symbol rather than a text label.
    QCOMPARE(item("key-apagar")->property("symbol").toString(), u"delete.left"_s);
}

void tst_CalculatorTabView::clickingTheResultCopiesItForOneSecond()
{
    typeFresh(u"2+3"_s);
    auto *button = item("resultButton");
    auto *symbol = item("copySymbol");
    QCOMPARE(symbol->property("name").toString(), u"doc.on.doc"_s);
    QCOMPARE(button->property("help").toString(), u"Clique para copiar o resultado (Ctrl+C)"_s);
    QCOMPARE(button->property("Accessible.name").toString(), QString());

    click(button);
    QCOMPARE(m_pasteboard->text(), u"5"_s);
    QCOMPARE(m_pasteboard->types(), QStringList({u"text/plain"_s, u"org.nspasteboard.TransientType"_s}));
    QCOMPARE(symbol->property("name").toString(), u"checkmark"_s);
    QCOMPARE(button->property("help").toString(), u"Copiado"_s);

    // One second on the simulated queue brings back the copy symbol and the original help text;
    // nothing reverts until the queue is advanced.
    m_queue->advance(1);
    QCOMPARE(symbol->property("name").toString(), u"doc.on.doc"_s);
    QCOMPARE(button->property("help").toString(), u"Clique para copiar o resultado (Ctrl+C)"_s);
}

void tst_CalculatorTabView::copyWithNothingSelectedCopiesTheResult()
{
    typeFresh(u"10/4"_s);
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    // 10/4 shows with a decimal comma. Ctrl+C with nothing selected writes that result, which is
    // one pasteboard change.
    QCOMPARE(m_pasteboard->text(), u"2,5"_s);
    QCOMPARE(m_pasteboard->changeCount(), 1);

    // With a selection the field copies it itself; the calculator leaves its clipboard alone.
    QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
    // Still 1: copying the selected text does not go through this pasteboard.
    QCOMPARE(m_pasteboard->changeCount(), 1);

    // The panel's edit performer asks the focused field the same question.
    bool handled = false;
    QVariant answer;
    // Called through the meta-object with a placeholder argument. The answer is true, and the call
    // writes the result once more, so the change count goes from 1 to 2.
    QVERIFY(QMetaObject::invokeMethod(
        field(), "handleEmptySelectionCopy", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, QVariant(0))));
    handled = answer.toBool();
    QVERIFY(handled);
    QCOMPARE(m_pasteboard->changeCount(), 2);
}

void tst_CalculatorTabView::anErrorShowsItsSentence()
{
    // The unclosed parenthesis makes the engine fail. The view shows the engine's own failure
    // sentence and hides the result button.
    typeFresh(u"2 + (3"_s);
    auto *failure = item("failureText");
    QVERIFY(item("failure")->isVisible());
    QVERIFY(!item("resultButton")->isVisible());
    QCOMPARE(failure->property("text").toString(), CalculatorEngine::evaluate(u"2 + (3").failure);
    // The sentence has to fit in at most two lines, and it is plain text (format 0), like the
    // result.
    QVERIFY(failure->property("lineCount").toInt() <= 2);
    QCOMPARE(failure->property("textFormat").toInt(), 0);
    // Clicking it copies nothing.
    click(item("failure"));
    QCOMPARE(m_pasteboard->changeCount(), 0);
}

void tst_CalculatorTabView::keypadFollowsTheSwitchAndTheHeight()
{
    auto *keypad = item("keypad");
    auto *button = item("keypadButton");
    QVERIFY(keypad->isVisible());
    QCOMPARE(button->property("help").toString(), u"Esconder o teclado"_s);

    // Switching off hides the keypad and stores false under the keypad key. The button then offers
    // to show the keypad and looks inactive.
    click(button);
    QVERIFY(!keypad->isVisible());
    QCOMPARE(m_defaults->value(u"orvi.calculator.showKeypad"_s), QVariant(false));
    QCOMPARE(button->property("help").toString(), u"Mostrar o teclado"_s);
    QVERIFY(!button->property("active").toBool());

    click(button);
    QVERIFY(keypad->isVisible());

    // A short panel has no room for keys: the switch stays on.
    m_view->rootObject()->setHeight(150);
    // At a height of 150 the keypad hides because of the height alone. The stored setting stays
    // true, and the button still offers to hide the keys.
    QVERIFY(!keypad->isVisible());
    QCOMPARE(button->property("help").toString(), u"Esconder o teclado"_s);
    QVERIFY(m_module->keypadSetting().showKeypad());
}

void tst_CalculatorTabView::exampleGoesIntoTheField()
{
    typeFresh(u"99"_s);
    click(item("examplesButton"));
    // The card property changes at once on the click; the card itself appears later, which is why
    // its visibility is polled.
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::examples));
    QTRY_VERIFY(item("examplesCard")->isVisible());
    auto *examples = item("examplesCard");
    // Example rows are found among the card's children by their modelData, which is the example
    // string each row shows.
    QQuickItem *first = nullptr;
    for (QQuickItem *child : examples->childItems())
        if (child->property("modelData").toString() == CalculatorEngine::examples().first())
            first = child;
    QVERIFY(first);
    // Picking an example replaces "99" entirely, puts the caret after the example's last
    // character, and closes the card.
    click(first);
    QCOMPARE(m_module->model().input(), CalculatorEngine::examples().first());
    QCOMPARE(field()->property("text").toString(), CalculatorEngine::examples().first());
    QCOMPARE(field()->property("cursorPosition").toInt(), int(CalculatorEngine::examples().first().size()));
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::none));

    // The next key goes at the end of the new text.
    click(item("key-1"));
    QCOMPARE(m_module->model().input(), CalculatorEngine::examples().first() + u'1');
}

void tst_CalculatorTabView::historyCard()
{
    CalculatorModel &model = m_module->model();
    // Nine commits, "1*10" through "9*10", are made directly on the model without going through
    // the view.
    for (int i = 1; i <= 9; ++i) {
        model.setInput(QString::number(i) + u"*10"_s);
        model.commit();
    }
    click(item("historyButton"));
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::history));
    auto *rows = m_tab->findChild<QObject *>(u"historyRows"_s);
    // The history holds nine entries, but the card's row model reports six.
    QCOMPARE(rows->property("count").toInt(), 6);
    QTRY_VERIFY(item("historyCard")->isVisible());

    // Twice closes; examples while history is open switches.
    click(item("historyButton"));
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::none));
    click(item("historyButton"));
    click(item("examplesButton"));
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::examples));
    click(item("historyButton"));
    // The shared card container fades in; waiting for full opacity keeps the screenshot below from
    // catching it halfway.
    QTRY_COMPARE(item("card")->opacity(), 1.0);

    // The newest entry is on top; its copy button copies the result and leaves the card open.
    auto *copy = item("copyHistoryEntry");
    click(copy);
    // "90" is the result of "9*10", the newest commit, so it sits in the top row.
    QCOMPARE(m_pasteboard->text(), u"90"_s);
    QCOMPARE(copy->property("symbol").toString(), u"checkmark"_s);
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::history));
    saveShot(u"calculator-tab-history.png"_s);

    // Clicking the entry row itself, rather than its copy button, loads the expression into the
    // input and closes the card.
    click(item("historyEntry"));
    QCOMPARE(model.input(), u"9*10"_s);
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::none));

    click(item("historyButton"));
    // Clearing empties the history and closes the card; with nothing left, the history button
    // hides again.
    click(item("clearHistoryButton"));
    QVERIFY(model.history().entries.isEmpty());
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::none));
    QVERIFY(!item("historyButton")->isVisible());
}

// Each row names the button that opens a card and that card's object name; the test body reads
// both through QFETCH.
void tst_CalculatorTabView::escClosesTheOpenCardBeforeThePanel_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("card");
    QTest::newRow("examples") << QByteArray("examplesButton") << QByteArray("examplesCard");
    QTest::newRow("history") << QByteArray("historyButton") << QByteArray("historyCard");
}

void tst_CalculatorTabView::escClosesTheOpenCardBeforeThePanel()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, card);
    // One committed entry makes the history button visible, so both rows have a button to click.
    m_module->model().setInput(u"6*7"_s);
    m_module->model().commit();
    // press() sends one Esc to the view's root item, and panelCloses() is compared before and
    // after to tell whether the panel was asked to close.
    test::PanelEscape panel(m_view->rootObject());

    click(item(button.constData()));
    QTRY_VERIFY(item(card.constData())->isVisible());
    QVERIFY(panel.press());
    QVERIFY2(panel.panelCloses() == 0, "the Esc over the open card closed the panel");
    QCOMPARE(m_tab->property("card").toInt(), int(TabCard::none));
    QTRY_VERIFY2(!item("card")->isVisible(), "the card is still drawn after Esc");
    // Nothing is open any more: the next Esc closes the panel.
    QVERIFY(panel.press());
    QCOMPARE(panel.panelCloses(), 1);
}

void tst_CalculatorTabView::switchingOffEmptiesTheField()
{
    typeFresh(u"2+3"_s);
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    // Turning the module off clears the field and brings back the prompt and the zero placeholder,
    // while the committed entry stays in the history.
    m_module->setActive(false);
    QCOMPARE(field()->property("text").toString(), QString());
    QVERIFY(item("prompt")->isVisible());
    QVERIFY(item("emptyResult")->isVisible());
    QCOMPARE(m_module->model().history().entries.size(), 1);
}

void tst_CalculatorTabView::pressedKeysShrinkUnlessMotionIsReduced()
{
    QQuickItem *key = item("key-8");
    auto *tint = item(key, "tint");
    // The press point is the key's centre in scene coordinates, so the mouse events land on the
    // key wherever the layout puts it.
    const QPoint centre = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
    // The tint's resting alpha is the baseline; a press has to raise it by more than 0.05.
    const qreal restingTint = tint->property("color").value<QColor>().alphaF();

    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, centre);
    // The scale animates, so the check polls until the key reaches 0.96, and again later until it
    // is back at 1.0.
    QTRY_COMPARE(key->scale(), 0.96);
    QVERIFY(tint->property("color").value<QColor>().alphaF() > restingTint + 0.05);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, centre);
    QTRY_COMPARE(key->scale(), 1.0);

    m_accessibility.setReduceMotion(true);
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, centre);
    // With reduced motion the scale is checked straight away and is still 1.0, so no shrink
    // animation starts.
    QCOMPARE(key->scale(), 1.0);
    // The surface still shows the press.
    QVERIFY(tint->property("color").value<QColor>().alphaF() > restingTint + 0.05);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, centre);
    // Each press-and-release typed an 8, so the input is "88".
    QCOMPARE(m_module->model().input(), u"88"_s);
}

void tst_CalculatorTabView::everyTextIsPlain()
{
    typeFresh(u"1+1"_s);
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QStringList rich;
    // The first click opens history and the second switches to examples; richTexts is gathered in
    // each state, and the failure message lists whatever it found.
    for (const char *card : {"historyButton", "examplesButton"}) {
        click(item(card));
        rich += test::richTexts(m_tab);
    }
    QVERIFY2(rich.isEmpty(), qPrintable(rich.join(u"; ")));
}

void tst_CalculatorTabView::keepsScreenshots()
{
    typeFresh(u"15% de 340"_s);
    // "15% de 340" evaluates to 51, which is the value shown in the screenshot.
    QCOMPARE(shownResult(), u"= 51"_s);
    // The pointer is moved near the view's corner, away from the keys, before the screenshot is
    // taken.
    QTest::mouseMove(m_view.get(), QPoint(2, 2));
    saveShot(u"calculator-tab.png"_s);
}

// A full GUI application, because these tests show a QQuickView.
QTEST_MAIN(tst_CalculatorTabView)
#include "tst_CalculatorTabView.moc"
