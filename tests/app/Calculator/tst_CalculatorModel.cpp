/*
 * Tests CalculatorModel as CalculatorModule builds it over a simulated clock, main queue and
 * pasteboard and in-memory user defaults. Typed text is evaluated, and input and outcome are
 * published only when they change. Commits fill a history whose list model shows the newest six.
 * Copies write the pasteboard and set a one-second flash guarded by a token. Keypad presses edit
 * through CalculatorFieldBridge at a remembered selection, and a small QML TextInput stands in for
 * the real field. m_model points into m_module and is valid only while the module lives. The last
 * tests cover diagnostics, the descriptor, activation, the stored keypad switch and the keypad
 * layout.
 */
#include "app/Calculator/CalculatorKeypadModel.hpp"
#include "app/Calculator/CalculatorLayout.hpp"
#include "app/Calculator/CalculatorModule.hpp"
#include "app/Modules/ModuleRegistryModel.hpp"
#include "core/Calculator/CalculatorEngine.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPasteboard.hpp"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

using K = CalcKey::Kind;
using Kind = CalculatorOutcomeKind::Kind;

// One row of a list model by its role names.
QVariantMap rowOf(const QAbstractItemModel &model, int row)
{
    QVariantMap values;
    const QHash<int, QByteArray> roles = model.roleNames();
    // Every role the model names is read, so comparing with a full QVariantMap also fails if a
    // role is added or removed.
    for (auto it = roles.begin(); it != roles.end(); ++it)
        values.insert(QString::fromUtf8(it.value()), model.data(model.index(row, 0), it.key()));
    return values;
}

// Extra pasteboard type written with empty data beside the copied text. The test also requires
// CalculatorModel::transientType to equal it.
const QString transient = u"org.nspasteboard.TransientType"_s;

} // namespace

class tst_CalculatorModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typingEvaluates_data();
    void typingEvaluates();
    void outcomeIsPublishedWhenItChanges();
    void commitRecordsAndKeepsTheInput();
    void historyRowsAreTheNewestSix();
    void commitOfAnErrorOnlyRepublishes();
    void copyWritesTheTextAndTheTransientMarker();
    void flashLastsOneSecond();
    void laterCopyKeepsTheFlashUntilItsOwnSecondEnds();
    void expiryAfterTheModelIsGoneDoesNothing();
    void copyWithNoSelection_data();
    void copyWithNoSelection();
    void keysEditAtTheEndWithoutAField();
    void keysEditAtTheRememberedSelection();
    void equalsAppliesThenCommits();
    void keysEditTheFieldAndPublishInputOnce();
    void fieldChangesAreIgnoredWhileAKeyWrites();
    void diagnosticText_data();
    void diagnosticText();
    void moduleDescriptor();
    void switchingOffEmptiesTheInputAndKeepsTheHistory();
    void keypadSwitchIsStored();
    void keypadKeysAndTheirPlaces_data();
    void keypadKeysAndTheirPlaces();

private:
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimPasteboard> m_pasteboard;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<CalculatorModule> m_module;
    // Owned by m_module; not used after the module is reset.
    CalculatorModel *m_model = nullptr;
};

// Fresh sims and module for each test, so history, flashes, queued expiries and stored defaults
// start empty.
void tst_CalculatorModel::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_pasteboard = std::make_unique<SimPasteboard>();
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_module = std::make_unique<CalculatorModule>(*m_queue, *m_clock, *m_pasteboard, *m_defaults);
    m_model = &m_module->model();
}

// The module goes first because it was built on the queue, and the queue is released before the
// next init replaces it.
void tst_CalculatorModel::cleanup()
{
    m_module.reset();
    m_queue.reset();
}

// Rows cover a decimal comma ("1,5 * 2" gives 3), a percentage ("15% de 340" gives 51), a result
// with a second detail line ("2h30" gives "2,5 h"), syntax and division errors with their
// messages, and blank input, which gives the Empty kind.
void tst_CalculatorModel::typingEvaluates_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("failure");

    QTest::newRow("sum") << u"2+3"_s << Kind::Value << u"5"_s << QString() << QString();
    QTest::newRow("decimal comma") << u"1,5 * 2"_s << Kind::Value << u"3"_s << QString() << QString();
    QTest::newRow("percent of") << u"15% de 340"_s << Kind::Value << u"51"_s << QString() << QString();
    QTest::newRow("with a second line")
        << u"2h30"_s << Kind::Value << u"2,5 h"_s << u"= 2 h 30 min"_s << QString();
    QTest::newRow("error") << u"2 +"_s << Kind::Failure << QString() << QString()
                           << u"A conta terminou antes da hora: falta um número ou parêntese."_s;
    QTest::newRow("division by zero")
        << u"1 / 0"_s << Kind::Failure << QString() << QString() << u"Divisão por zero."_s;
    QTest::newRow("blank") << u"   "_s << Kind::Empty << QString() << QString() << QString();
}

// fieldTextChanged stores the text and emits inputChanged once. The outcome fields match the row,
// and the outcome QML reads through the property equals outcome().
void tst_CalculatorModel::typingEvaluates()
{
    QFETCH(QString, input);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    QFETCH(QString, failure);

    QSignalSpy changed(m_model, &CalculatorModel::inputChanged);
    m_model->fieldTextChanged(input);
    QCOMPARE(m_model->input(), input);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_model->outcome().kind, kind);
    QCOMPARE(m_model->outcome().text, text);
    QCOMPARE(m_model->outcome().detail, detail);
    QCOMPARE(m_model->outcome().failure, failure);
    // QML reads the same record through the property.
    const auto published = m_model->property("outcome").value<CalculatorOutcome>();
    QCOMPARE(published, m_model->outcome());

    // The same text again publishes nothing.
    m_model->fieldTextChanged(input);
    QCOMPARE(changed.size(), 1);
}

// Only a change of outcome is published: "2+3" and then "3+2" both give 5 and emit once. "3+"
// fails and emits again. Clearing the input emits a third time and leaves the default outcome.
void tst_CalculatorModel::outcomeIsPublishedWhenItChanges()
{
    QSignalSpy outcome(m_model, &CalculatorModel::outcomeChanged);
    m_model->setInput(u"2+3"_s);
    QCOMPARE(outcome.size(), 1);
    // Another expression with the same result leaves the outcome as it is.
    m_model->setInput(u"3+2"_s);
    QCOMPARE(outcome.size(), 1);
    m_model->setInput(u"3+"_s);
    QCOMPARE(outcome.size(), 2);
    QCOMPARE(m_model->outcome().kind, Kind::Failure);
    m_model->setInput(QString());
    QCOMPARE(outcome.size(), 3);
    QCOMPARE(m_model->outcome(), CalculatorOutcome());
}

// Commit adds a history entry and leaves the input as it was. Row 0 of the list is the newest
// commit, so after "10/4" it shows "2,5". clearHistory is the third historyChanged.
void tst_CalculatorModel::commitRecordsAndKeepsTheInput()
{
    QSignalSpy history(m_model, &CalculatorModel::historyChanged);
    m_model->setInput(u"2+3"_s);
    m_model->commit();
    QCOMPARE(history.size(), 1);
    QCOMPARE(m_model->input(), u"2+3"_s);
    QCOMPARE(m_model->history().entries.size(), 1);
    const QVariantMap entry = rowOf(*m_model->historyEntries(), 0);
    QCOMPARE(entry.value(u"expression"_s).toString(), u"2+3"_s);
    QCOMPARE(entry.value(u"result"_s).toString(), u"5"_s);

    m_model->setInput(u"10/4"_s);
    m_model->commit();
    QCOMPARE(rowOf(*m_model->historyEntries(), 0).value(u"result"_s).toString(), u"2,5"_s);

    m_model->clearHistory();
    QCOMPARE(history.size(), 3);
    QCOMPARE(m_model->historyEntries()->rowCount(), 0);
}

// After eight commits the history keeps all 8 entries but the list shows six, newest first: row 0
// has entryId 8 and row 5 has entryId 3.
void tst_CalculatorModel::historyRowsAreTheNewestSix()
{
    CalculatorHistoryModel *rows = m_model->historyEntries();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(rows, &CalculatorHistoryModel::countChanged);
    for (int i = 1; i <= 8; ++i) {
        m_model->setInput(QString::number(i) + u"*10"_s);
        m_model->commit();
    }
    QCOMPARE(m_model->history().entries.size(), 8);
    QCOMPARE(rows->rowCount(), 6);
    QCOMPARE(rows->property("count").toInt(), 6);
    // One notice per count reached: 1 to 6.
    QCOMPARE(count.size(), 6);
    const QVariantMap newest {{u"entryId"_s, 8}, {u"expression"_s, u"8*10"_s}, {u"result"_s, u"80"_s}};
    QCOMPARE(rowOf(*rows, 0), newest);
    const QVariantMap oldestShown {{u"entryId"_s, 3}, {u"expression"_s, u"3*10"_s}, {u"result"_s, u"30"_s}};
    QCOMPARE(rowOf(*rows, 5), oldestShown);

    // A commit that records nothing leaves the rows alone.
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    // The same expression and result as the newest entry.
    m_model->setInput(u"8*10"_s);
    m_model->commit();
    QCOMPARE(reset.size(), 0);

    m_model->clearHistory();
    QCOMPARE(rows->rowCount(), 0);
    QCOMPARE(count.size(), 7);
}

// Committing a failing expression leaves the history equal to what it was, yet emits
// historyChanged once.
void tst_CalculatorModel::commitOfAnErrorOnlyRepublishes()
{
    m_model->setInput(u"1+1"_s);
    m_model->commit();
    const CalcHistory before = m_model->history();
    QSignalSpy history(m_model, &CalculatorModel::historyChanged);
    m_model->setInput(u"2 +"_s);
    m_model->commit();
    QCOMPARE(history.size(), 1);
    QCOMPARE(m_model->history(), before);
}

// A copy writes two pasteboard entries in order, the plain text and then the transient marker with
// empty data, in a single change.
void tst_CalculatorModel::copyWritesTheTextAndTheTransientMarker()
{
    m_model->copy(u"3,25 h"_s);
    const QList<PasteboardEntry> expected {{u"text/plain"_s, "3,25 h"}, {transient, QByteArray()}};
    QCOMPARE(m_pasteboard->entries(), expected);
    QCOMPARE(m_pasteboard->changeCount(), 1);
    QCOMPARE(m_pasteboard->text(), u"3,25 h"_s);
    QCOMPARE(CalculatorModel::transientType, transient);
}

// The flash marks exactly the copied text. It still holds at 0.999 s and ends at 1.000 s with a
// second notice and no queued work left.
void tst_CalculatorModel::flashLastsOneSecond()
{
    QSignalSpy flash(m_model, &CalculatorModel::copyFlashChanged);
    m_model->copy(u"51"_s);
    QCOMPARE(flash.size(), 1);
    QVERIFY(m_model->isCopied(u"51"_s));
    QVERIFY(!m_model->isCopied(u"5"_s));
    QCOMPARE(m_model->flashedText(), u"51"_s);

    m_queue->advance(0.999);
    QVERIFY(m_model->isCopied(u"51"_s));
    QCOMPARE(flash.size(), 1);

    m_queue->advance(0.001);
    QVERIFY(!m_model->isCopied(u"51"_s));
    QCOMPARE(flash.size(), 2);
    QCOMPARE(m_model->flashedText(), QString());
    QCOMPARE(m_queue->pendingCount(), 0);
}

// Timeline: a copy at 0 s and another at 0.5 s, which gets a new token. The expiry at 1.0 s
// belongs to the first copy and is ignored. The one at 1.5 s clears the flash.
void tst_CalculatorModel::laterCopyKeepsTheFlashUntilItsOwnSecondEnds()
{
    m_model->copy(u"51"_s);
    m_queue->advance(0.5);
    m_model->copy(u"51"_s);
    const qint64 token = m_model->copyFlash().token;
    QSignalSpy flash(m_model, &CalculatorModel::copyFlashChanged);

    // The first copy's expiry carries an old token: it clears nothing and publishes nothing.
    m_queue->advance(0.5);
    QVERIFY(m_model->isCopied(u"51"_s));
    QCOMPARE(flash.size(), 0);
    QCOMPARE(m_model->copyFlash().token, token);

    m_queue->advance(0.5);
    QVERIFY(!m_model->isCopied(u"51"_s));
    QCOMPARE(flash.size(), 1);

    // Two places showing the same text flash together.
    m_model->copy(u"7"_s);
    QVERIFY(m_model->isCopied(u"7"_s));
    m_model->copy(u"8"_s);
    QVERIFY(!m_model->isCopied(u"7"_s));
    QVERIFY(m_model->isCopied(u"8"_s));
}

// The module is destroyed while the flash expiry is still queued. Running past it must find
// nothing to touch and leave the queue empty.
void tst_CalculatorModel::expiryAfterTheModelIsGoneDoesNothing()
{
    m_model->copy(u"1"_s);
    m_module.reset();
    m_queue->advance(2);
    QCOMPARE(m_queue->pendingCount(), 0);
}

// Copying is handled only when nothing is selected and the outcome is a value. A selection, empty
// input or an error leaves it to the field.
void tst_CalculatorModel::copyWithNoSelection_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("copied");

    QTest::newRow("result, nothing selected") << u"2+3"_s << 0 << true << u"5"_s;
    QTest::newRow("result, two characters selected") << u"2+3"_s << 2 << false << QString();
    QTest::newRow("empty input") << QString() << 0 << false << QString();
    QTest::newRow("error") << u"2 +"_s << 0 << false << QString();
}

// When the copy is not handled, the pasteboard's change count stays 0 and no text is flashed.
void tst_CalculatorModel::copyWithNoSelection()
{
    QFETCH(QString, input);
    QFETCH(int, selectionLength);
    QFETCH(bool, handled);
    QFETCH(QString, copied);

    m_model->setInput(input);
    QCOMPARE(m_model->copyResultWhenNoSelection(selectionLength), handled);
    if (handled) {
        // The result alone, without the "= " the row shows.
        QCOMPARE(m_pasteboard->text(), copied);
        QVERIFY(m_model->isCopied(copied));
    } else {
        QCOMPARE(m_pasteboard->changeCount(), 0);
        QCOMPARE(m_model->flashedText(), QString());
    }
}

// With no remembered selection, keys act at the end of the input. The int overload used from QML
// ignores an unknown kind (99) and a digit outside 0–9 (12).
void tst_CalculatorModel::keysEditAtTheEndWithoutAField()
{
    m_model->setInput(u"12"_s);
    m_model->pressKey(CalcKey::digitKey(3));
    QCOMPARE(m_model->input(), u"123"_s);
    m_model->pressKey(int(K::add), 0);
    QCOMPARE(m_model->input(), u"123+"_s);
    // Out-of-range keys from QML are ignored.
    m_model->pressKey(99, 0);
    m_model->pressKey(int(K::digit), 12);
    QCOMPARE(m_model->input(), u"123+"_s);
}

// A remembered selection of (1, 0) on "12" inserts at position 1, so the add key gives "1+2".
void tst_CalculatorModel::keysEditAtTheRememberedSelection()
{
    m_model->setInput(u"12"_s);
    m_model->fieldBridge()->rememberSelection(1, 0);
    m_model->pressKey(CalcKey::of(K::add));
    QCOMPARE(m_model->input(), u"1+2"_s);
    // With no field to apply the edit and report its selection, the remembered one stays.
    QCOMPARE(m_model->fieldBridge()->lastSelection(), CalculatorFieldBridge::Selection({1, 0}));

    // A remembered selection beyond a shorter text is brought back into it.
    m_model->fieldBridge()->rememberSelection(10, 4);
    m_model->pressKey(CalcKey::digitKey(9));
    QCOMPARE(m_model->input(), u"1+29"_s);

    // After forgetSelection, backspace acts at the end again and removes the "9".
    m_model->fieldBridge()->forgetSelection();
    m_model->pressKey(CalcKey::of(K::backspace));
    QCOMPARE(m_model->input(), u"1+2"_s);
}

// The equals key leaves "6*7" in the input and records one entry with result 42.
void tst_CalculatorModel::equalsAppliesThenCommits()
{
    m_model->setInput(u"6*7"_s);
    m_model->pressKey(CalcKey::of(K::equals));
    QCOMPARE(m_model->input(), u"6*7"_s);
    QCOMPARE(m_model->history().entries.size(), 1);
    QCOMPARE(m_model->history().entries.first().result, u"42"_s);
}

// With (0, 1) remembered on "12", the digit 5 replaces the "1", giving "52". Each key emits one
// editRequested and one inputChanged.
void tst_CalculatorModel::keysEditTheFieldAndPublishInputOnce()
{
    m_model->setInput(u"12"_s);
    m_model->fieldBridge()->rememberSelection(0, 1);

    QSignalSpy edits(m_model->fieldBridge(), &CalculatorFieldBridge::editRequested);
    QSignalSpy changed(m_model, &CalculatorModel::inputChanged);
    m_model->pressKey(CalcKey::digitKey(5));
    // The field is handed the text and the caret after the typed digit.
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.first(), QVariantList({u"52"_s, 1, 1}));
    QCOMPARE(m_model->input(), u"52"_s);
    QCOMPARE(changed.size(), 1);

    // The next key edits at the selection the field reports back.
    m_model->fieldBridge()->rememberSelection(1, 0);
    m_model->pressKey(CalcKey::digitKey(0));
    QCOMPARE(edits.last(), QVariantList({u"502"_s, 2, 2}));
    QCOMPARE(m_model->input(), u"502"_s);
}

void tst_CalculatorModel::fieldChangesAreIgnoredWhileAKeyWrites()
{
    // A field that applies the edits it is handed and reports its text changes the way the QML
    // field does.
    QQmlEngine engine;
    // The field applies each editRequested by setting its text and selection, and its
    // onTextChanged feeds fieldTextChanged back into the model.
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nTextInput { id: field\nproperty var sink: null\n"
        "onTextChanged: if (sink) sink.fieldTextChanged(text)\n"
        "Connections { target: field.sink ? field.sink.fieldBridge : null\n"
        "function onEditRequested(text, start, end) { field.text = text; field.select(start, end) } } }",
        QUrl());
    // The created item has no parent, so the test owns it and deletes it at the end.
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(field, qPrintable(component.errorString()));
    // The sink is set before the text, so the first text change already reaches the model.
    field->setProperty("sink", QVariant::fromValue<QObject *>(m_model));
    field->setProperty("text", u"7"_s);
    QCOMPARE(m_model->input(), u"7"_s);

    QStringList published;
    connect(m_model, &CalculatorModel::inputChanged, this, [&] { published.append(m_model->input()); });
    // The clear key and then 4 publish exactly "" and "4". The field reporting its own text back
    // while a key writes adds no extra inputChanged.
    m_model->pressKey(CalcKey::of(K::clear));
    m_model->pressKey(CalcKey::digitKey(4));
    QCOMPARE(published, QStringList({QString(), u"4"_s}));
    QCOMPARE(field->property("text").toString(), u"4"_s);
    QCOMPARE(field->property("cursorPosition").toInt(), 1);
}

// One entry uses the singular "conta", while 0 and 2 use the plural. The prefix follows whether
// the module is active.
void tst_CalculatorModel::diagnosticText_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("text");

    QTest::newRow("on, empty") << true << 0 << u"ligada; histórico da sessão: 0 contas (só em memória)"_s;
    QTest::newRow("on, one") << true << 1 << u"ligada; histórico da sessão: 1 conta (só em memória)"_s;
    QTest::newRow("off, two") << false << 2 << u"desligada; histórico da sessão: 2 contas (só em memória)"_s;
}

// The module is activated or deactivated before committing, and in the "off" row two commits still
// reach the history.
void tst_CalculatorModel::diagnosticText()
{
    QFETCH(bool, active);
    QFETCH(int, entries);
    QFETCH(QString, text);

    m_module->setActive(active);
    for (int i = 1; i <= entries; ++i) {
        m_model->setInput(QString::number(i) + u"+1"_s);
        m_model->commit();
    }
    QCOMPARE(m_model->diagnosticText(), text);
    QCOMPARE(m_module->diagnosticSummary(), text);
}

// Fixed descriptor values. The module hands out the same model object as its view model, and the
// model points at the module's own keypad setting.
void tst_CalculatorModel::moduleDescriptor()
{
    const ModuleDescriptor &d = m_module->descriptor();
    QCOMPARE(d.id, ModuleID(u"calculadora"_s));
    QCOMPARE(d.title, u"Calculadora"_s);
    QCOMPARE(d.systemImage, u"plus.forwardslash.minus"_s);
    QVERIFY(d.permissions.isEmpty());
    QVERIFY(d.enabledByDefault);
    QCOMPARE(d.preferredCardSize, CardSize::small);
    QVERIFY(!m_module->compactState());
    QCOMPARE(m_module->tabViewUrl().fileName(), u"CalculatorTabView.qml"_s);
    QCOMPARE(m_module->viewModel(), m_model);
    QCOMPARE(m_model->keypadSetting(), &m_module->keypadSetting());
}

// Registering the module activates it, since it is enabled by default. Disabling it through the
// registry empties the input and outcome but keeps the committed entry. Enabling it again does not
// bring the input back.
void tst_CalculatorModel::switchingOffEmptiesTheInputAndKeepsTheHistory()
{
    ModuleRegistryModel registry {ModuleSettingsStore(*m_defaults)};
    QVERIFY(registry.registry().registerModule(m_module.get()));
    QVERIFY(m_model->isActive());

    m_model->setInput(u"2+3"_s);
    m_model->commit();
    registry.registry().setEnabled(false, u"calculadora"_s);
    QVERIFY(!m_model->isActive());
    QCOMPARE(m_model->input(), QString());
    QCOMPARE(m_model->outcome().kind, Kind::Empty);
    QCOMPARE(m_model->history().entries.size(), 1);

    registry.registry().setEnabled(true, u"calculadora"_s);
    QVERIFY(m_model->isActive());
    QCOMPARE(m_model->input(), QString());
}

// The keypad is shown by default. Hiding it emits once and stores false under its defaults key, so
// a new setting over the same defaults reads it back. Setting the same value again emits nothing.
void tst_CalculatorModel::keypadSwitchIsStored()
{
    CalculatorKeypadSetting &setting = m_module->keypadSetting();
    QVERIFY(setting.showKeypad());
    QSignalSpy changed(&setting, &CalculatorKeypadSetting::showKeypadChanged);
    setting.setShowKeypad(false);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_defaults->value(u"orvi.calculator.showKeypad"_s), QVariant(false));
    QVERIFY(!CalculatorKeypadSetting(*m_defaults).showKeypad());
    setting.setShowKeypad(false);
    QCOMPARE(changed.size(), 1);
}

void tst_CalculatorModel::keypadKeysAndTheirPlaces_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariantMap>("key");

    // Builds the full role map expected for one key. Non-digit keys carry digit 0, and symbol is
    // empty unless the key draws a symbol.
    const auto key = [](K kind, int digit, int row, int column, int span, const QString &label,
                         const QString &accessibilityLabel, const QString &symbol, bool emphasized) {
        return QVariantMap {{u"kind"_s, int(kind)}, {u"digit"_s, digit}, {u"row"_s, row},
            {u"column"_s, column}, {u"span"_s, span}, {u"label"_s, label},
            {u"accessibilityLabel"_s, accessibilityLabel}, {u"symbol"_s, symbol},
            {u"emphasized"_s, emphasized}};
    };
    QTest::newRow("first") << 0 << key(K::digit, 7, 0, 0, 1, u"7"_s, u"7"_s, QString(), false);
    QTest::newRow("operator") << 3 << key(K::divide, 0, 0, 3, 1, u"÷"_s, u"dividido por"_s, QString(), true);
    QTest::newRow("backspace shows a symbol")
        << 17 << key(K::backspace, 0, 2, 5, 1, u"⌫"_s, u"apagar"_s, u"delete.left"_s, false);
    // Zero covers columns 0 to 2 of the last row, and equals starts at column 4 and spans 2.
    QTest::newRow("wide zero") << 18 << key(K::digit, 0, 3, 0, 3, u"0"_s, u"0"_s, QString(), false);
    QTest::newRow("equals after it") << 20 << key(K::equals, 0, 3, 4, 2, u"="_s, u"igual"_s, QString(), true);
}

// A standalone layout's keypad holds 21 keys on 4 rows, passes the item-model contract checks and
// matches each sampled row.
void tst_CalculatorModel::keypadKeysAndTheirPlaces()
{
    QFETCH(int, index);
    QFETCH(QVariantMap, key);

    CalculatorLayout layout;
    CalculatorKeypadModel *keypad = layout.keypad();
    QAbstractItemModelTester tester(keypad, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(keypad->rowCount(), 21);
    QCOMPARE(keypad->rows(), 4);
    QCOMPARE(rowOf(*keypad, index), key);
}

// QML items are created in one test, so the full application main is used.
QTEST_MAIN(tst_CalculatorModel)
#include "tst_CalculatorModel.moc"
