#include "app/Calculator/CalculatorModule.hpp"
#include "app/Modules/ModuleRegistryModel.hpp"
#include "core/Calculator/CalculatorEngine.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPasteboard.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

using K = CalcKey::Kind;

const QString transient = u"org.nspasteboard.TransientType"_s;

} // namespace

class tst_CalculatorModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typingEvaluates_data();
    void typingEvaluates();
    void commitRecordsAndKeepsTheInput();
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

private:
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimPasteboard> m_pasteboard;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<CalculatorModule> m_module;
    CalculatorModel *m_model = nullptr;
};

void tst_CalculatorModel::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_pasteboard = std::make_unique<SimPasteboard>();
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_module = std::make_unique<CalculatorModule>(*m_queue, *m_clock, *m_pasteboard, *m_defaults);
    m_model = &m_module->model();
}

void tst_CalculatorModel::cleanup()
{
    m_module.reset();
    m_queue.reset();
}

void tst_CalculatorModel::typingEvaluates_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    QTest::newRow("sum") << u"2+3"_s << u"value"_s << u"5"_s;
    QTest::newRow("decimal comma") << u"1,5 * 2"_s << u"value"_s << u"3"_s;
    QTest::newRow("percent of") << u"15% de 340"_s << u"value"_s << u"51"_s;
    QTest::newRow("error") << u"2 +"_s << u"failure"_s << QString();
    QTest::newRow("blank") << u"   "_s << u"empty"_s << QString();
}

void tst_CalculatorModel::typingEvaluates()
{
    QFETCH(QString, input);
    QFETCH(QString, kind);
    QFETCH(QString, text);

    QSignalSpy changed(m_model, &CalculatorModel::inputChanged);
    m_model->fieldTextChanged(input);
    QCOMPARE(m_model->input(), input);
    QCOMPARE(changed.size(), 1);
    const QVariantMap outcome = m_model->outcome();
    QCOMPARE(outcome.value(u"kind"_s).toString(), kind);
    QCOMPARE(outcome.value(u"text"_s).toString(), text);
    if (kind == u"failure")
        QCOMPARE(outcome.value(u"failure"_s).toString(), CalculatorEngine::evaluate(input).failure);

    // The same text again publishes nothing.
    m_model->fieldTextChanged(input);
    QCOMPARE(changed.size(), 1);
}

void tst_CalculatorModel::commitRecordsAndKeepsTheInput()
{
    QSignalSpy history(m_model, &CalculatorModel::historyChanged);
    m_model->setInput(u"2+3"_s);
    m_model->commit();
    QCOMPARE(history.size(), 1);
    QCOMPARE(m_model->input(), u"2+3"_s);
    QCOMPARE(m_model->history().entries.size(), 1);
    const QVariantMap entry = m_model->historyEntries().value(0).toMap();
    QCOMPARE(entry.value(u"expression"_s).toString(), u"2+3"_s);
    QCOMPARE(entry.value(u"result"_s).toString(), u"5"_s);

    m_model->setInput(u"10/4"_s);
    m_model->commit();
    QCOMPARE(m_model->historyEntries().value(0).toMap().value(u"result"_s).toString(), u"2,5"_s);

    m_model->clearHistory();
    QCOMPARE(history.size(), 3);
    QVERIFY(m_model->historyEntries().isEmpty());
}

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

void tst_CalculatorModel::copyWritesTheTextAndTheTransientMarker()
{
    m_model->copy(u"3,25 h"_s);
    const QList<PasteboardEntry> expected {{u"text/plain"_s, "3,25 h"}, {transient, QByteArray()}};
    QCOMPARE(m_pasteboard->entries(), expected);
    QCOMPARE(m_pasteboard->changeCount(), 1);
    QCOMPARE(m_pasteboard->text(), u"3,25 h"_s);
    QCOMPARE(CalculatorModel::transientType, transient);
}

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

void tst_CalculatorModel::expiryAfterTheModelIsGoneDoesNothing()
{
    m_model->copy(u"1"_s);
    m_module.reset();
    m_queue->advance(2);
    QCOMPARE(m_queue->pendingCount(), 0);
}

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

void tst_CalculatorModel::keysEditAtTheRememberedSelection()
{
    m_model->setInput(u"12"_s);
    m_model->fieldBridge()->rememberSelection(1, 0);
    m_model->pressKey(CalcKey::of(K::add));
    QCOMPARE(m_model->input(), u"1+2"_s);
    // With no field to write into, the remembered selection stays.
    QCOMPARE(m_model->fieldBridge()->lastSelection(), CalculatorFieldBridge::Selection({1, 0}));

    // A remembered selection beyond a shorter text is brought back into it.
    m_model->fieldBridge()->rememberSelection(10, 4);
    m_model->pressKey(CalcKey::digitKey(9));
    QCOMPARE(m_model->input(), u"1+29"_s);

    m_model->fieldBridge()->forgetSelection();
    m_model->pressKey(CalcKey::of(K::backspace));
    QCOMPARE(m_model->input(), u"1+2"_s);
}

void tst_CalculatorModel::equalsAppliesThenCommits()
{
    m_model->setInput(u"6*7"_s);
    m_model->pressKey(CalcKey::of(K::equals));
    QCOMPARE(m_model->input(), u"6*7"_s);
    QCOMPARE(m_model->history().entries.size(), 1);
    QCOMPARE(m_model->history().entries.first().result, u"42"_s);
}

void tst_CalculatorModel::keysEditTheFieldAndPublishInputOnce()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { text: \"12\" }", QUrl());
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY(field);
    m_model->setInput(u"12"_s);
    m_model->fieldBridge()->attach(field.get());
    m_model->fieldBridge()->rememberSelection(0, 1);

    QSignalSpy changed(m_model, &CalculatorModel::inputChanged);
    m_model->pressKey(CalcKey::digitKey(5));
    QCOMPARE(field->property("text").toString(), u"52"_s);
    QCOMPARE(field->property("cursorPosition").toInt(), 1);
    QCOMPARE(m_model->input(), u"52"_s);
    QCOMPARE(changed.size(), 1);

    // Without a field the model edits its own input with the remembered selection.
    field.reset();
    QVERIFY(!m_model->fieldBridge()->field());
    m_model->pressKey(CalcKey::digitKey(0));
    QCOMPARE(m_model->input(), u"502"_s);
}

void tst_CalculatorModel::fieldChangesAreIgnoredWhileAKeyWrites()
{
    // A field that reports its text changes the way the QML field does.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextInput { property var sink: null\n"
                      "onTextChanged: if (sink) sink.fieldTextChanged(text) }",
        QUrl());
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY(field);
    m_model->fieldBridge()->attach(field.get());
    field->setProperty("sink", QVariant::fromValue<QObject *>(m_model));
    field->setProperty("text", u"7"_s);
    QCOMPARE(m_model->input(), u"7"_s);

    QStringList published;
    connect(m_model, &CalculatorModel::inputChanged, this, [&] { published.append(m_model->input()); });
    m_model->pressKey(CalcKey::of(K::clear));
    m_model->pressKey(CalcKey::digitKey(4));
    QCOMPARE(published, QStringList({QString(), u"4"_s}));
}

void tst_CalculatorModel::diagnosticText_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("text");

    QTest::newRow("on, empty") << true << 0 << u"ligada; histórico da sessão: 0 conta(s) (só em memória)"_s;
    QTest::newRow("off, three") << false << 3
                                << u"desligada; histórico da sessão: 3 conta(s) (só em memória)"_s;
}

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
    QCOMPARE(m_model->outcome().value(u"kind"_s).toString(), u"empty"_s);
    QCOMPARE(m_model->history().entries.size(), 1);

    registry.registry().setEnabled(true, u"calculadora"_s);
    QVERIFY(m_model->isActive());
    QCOMPARE(m_model->input(), QString());
}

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

QTEST_MAIN(tst_CalculatorModel)
#include "tst_CalculatorModel.moc"
