/*
 * Checks SwayBinding::line, which turns a Qt key combination and a command into one bindsym line
 * for a sway configuration, or into no line at all. Modifiers come out as Ctrl, Shift, Alt and
 * Mod4 (for Meta) in a fixed order. Keys appear by lowercase or named key names, and the command
 * follows exec unchanged, with its full path kept.
 */
#include "core/System/SwayBinding.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;

class tst_SwayBinding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void line_data();
    void line();
};

void tst_SwayBinding::line_data()
{
    QTest::addColumn<QKeyCombination>("combination");
    QTest::addColumn<QString>("command");
    // The empty optional in this column marks a key with no name.
    QTest::addColumn<OptText>("line");
    const auto all = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    QTest::newRow("default, on the PATH") << QKeyCombination(all, Qt::Key_Space) << u"orvi --toggle"_s
                                          << OptText(u"bindsym Ctrl+Alt+Mod4+space exec orvi --toggle"_s);
    QTest::newRow("by its path") << QKeyCombination(all, Qt::Key_V) << u"/home/ana/.local/bin/orvi --toggle"_s
                                 << OptText(
                                        u"bindsym Ctrl+Alt+Mod4+v exec /home/ana/.local/bin/orvi --toggle"_s);
    // The combination is built Meta first but written Ctrl+Shift+Mod4, so the order comes from the
    // formatter.
    QTest::newRow("modifier order") << QKeyCombination(
        Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_7)
                                    << u"orvi --toggle"_s
                                    << OptText(u"bindsym Ctrl+Shift+Mod4+7 exec orvi --toggle"_s);
    QTest::newRow("function key alone")
        << QKeyCombination(Qt::Key_F12) << u"orvi --toggle"_s << OptText(u"bindsym F12 exec orvi --toggle"_s);
    QTest::newRow("named key") << QKeyCombination(Qt::AltModifier, Qt::Key_PageDown) << u"orvi --toggle"_s
                               << OptText(u"bindsym Alt+Page_Down exec orvi --toggle"_s);
    // A key without a name yields no line, even with a valid modifier, rather than a line with a
    // blank key.
    QTest::newRow("no name") << QKeyCombination(Qt::ControlModifier, Qt::Key_MediaPlay) << u"orvi --toggle"_s
                             << OptText();
}

void tst_SwayBinding::line()
{
    QFETCH(QKeyCombination, combination);
    QFETCH(QString, command);
    QFETCH(OptText, line);
    QCOMPARE(SwayBinding::line(combination, command), line);
}

QTEST_GUILESS_MAIN(tst_SwayBinding)
#include "tst_SwayBinding.moc"
