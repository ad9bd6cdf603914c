#include "app/QmlModule.hpp"
#include "app/Shell/OrviPanel.hpp"
#include "app/Shell/ScreenPanelController.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPanelWindows.hpp"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A menu declared deep inside the content, as the tabs declare theirs, and a tooltip.
const QByteArray kContent = R"(
import QtQuick
import QtQuick.Controls.Basic
Item {
    width: 400
    height: 300
    Item {
        Item {
            Menu {
                objectName: "menu"
                MenuItem { text: "Colar" }
            }
        }
    }
    ToolTip {
        objectName: "tip"
        text: "Dica"
    }
    ComboBox {
        objectName: "list"
        model: ["Foco", "Pausa"]
    }
}
)";

// Open layers at several depths and places: each tells the order it was closed in.
const QByteArray kLayers = R"(
import QtQuick
import Orvi
Item {
    id: root
    property string closed
    width: 400
    height: 300
    component Layered: Item {
        id: layered
        required property string name
        property bool open: true
        DismissibleLayer {
            open: layered.open
            onDismissRequested: {
                layered.open = false
                root.closed += layered.name + ";"
            }
        }
    }
    Layered {
        name: "fundo"
        Layered { name: "dentro do fundo" }
    }
    Layered { name: "erguido"; z: 1 }
    Layered { name: "escondido"; visible: false }
    Layered { name: "por cima" }
}
)";

const PanelKeyPress kEsc {Qt::Key_Escape, {}, Qt::NoModifier};

bool shown(const QObject *popup)
{
    return popup->property("visible").toBool();
}

} // namespace

class tst_OrviPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void escClosesAnOpenMenuBeforeThePanel();
    void escClosesTheInnermostLayerFirst();
    void closingThePanelClosesItsMenus();

private:
    // The content, made inside a window of its own so that its popups can open.
    QQuickItem *makeContent(const QByteArray &qml = kContent);
    QObject *popup(const char *name) const
    {
        return m_content->findChild<QObject *>(QString::fromLatin1(name));
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_content;
    SimPanelWindows m_windows;
};

void tst_OrviPanel::init()
{
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(400, 300);
    m_window->show();
}

void tst_OrviPanel::cleanup()
{
    delete m_content;
    m_window.reset();
}

QQuickItem *tst_OrviPanel::makeContent(const QByteArray &qml)
{
    QmlModule::install(m_engine);
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl());
    m_content = qobject_cast<QQuickItem *>(component.create());
    if (!m_content) {
        qWarning() << component.errors();
        return nullptr;
    }
    m_content->setParentItem(m_window->contentItem());
    return m_content;
}

void tst_OrviPanel::escClosesAnOpenMenuBeforeThePanel()
{
    OrviPanel panel(m_windows.create());
    auto &window = static_cast<SimPanelWindow &>(panel.window());
    int escapes = 0;
    panel.onEscape = [&] { ++escapes; };
    QVERIFY(makeContent());
    panel.setContent(m_content);
    QCOMPARE(window.content(), m_content.data());

    QObject *menu = popup("menu");
    QVERIFY(QMetaObject::invokeMethod(menu, "open"));
    QVERIFY(shown(menu));
    // The first Esc closes the menu and leaves the panel open; the next one closes the panel.
    QVERIFY(window.pressKey(kEsc));
    QTRY_VERIFY(!shown(menu));
    QCOMPARE(escapes, 0);
    QVERIFY(window.pressKey(kEsc));
    QCOMPARE(escapes, 1);

    // An open list goes first too.
    QObject *list = popup("list")->property("popup").value<QObject *>();
    QVERIFY(QMetaObject::invokeMethod(list, "open"));
    QVERIFY(shown(list));
    QVERIFY(window.pressKey(kEsc));
    QTRY_VERIFY(!shown(list));
    QCOMPARE(escapes, 1);

    // A tooltip under the pointer is no menu: Esc closes the panel.
    QObject *tip = popup("tip");
    QVERIFY(QMetaObject::invokeMethod(tip, "open"));
    QVERIFY(shown(tip));
    QVERIFY(window.pressKey(kEsc));
    QCOMPARE(escapes, 2);
}

void tst_OrviPanel::escClosesTheInnermostLayerFirst()
{
    OrviPanel panel(m_windows.create());
    auto &window = static_cast<SimPanelWindow &>(panel.window());
    int escapes = 0;
    panel.onEscape = [&] { ++escapes; };
    QVERIFY(makeContent(kLayers));
    panel.setContent(m_content);

    // Topmost first (a higher z, then the later sibling), and within an item the deepest; one a
    // press. A hidden item's layer is not there to close.
    for (int press = 0; press < 4; ++press)
        QVERIFY(window.pressKey(kEsc));
    QCOMPARE(m_content->property("closed").toString(), u"erguido;por cima;dentro do fundo;fundo;"_s);
    QCOMPARE(escapes, 0);
    QVERIFY(window.pressKey(kEsc));
    QCOMPARE(escapes, 1);
}

void tst_OrviPanel::closingThePanelClosesItsMenus()
{
    SimClock clock;
    SimMainQueue queue {clock};
    ScreenPanelController controller(u"tela"_s,
        {m_windows, queue, [] { return true; }, [this](ScreenContentState &) { return makeContent(); }},
        nullptr);
    QVERIFY(m_content);
    controller.setExpanded(true);
    QObject *menu = popup("menu");
    QVERIFY(QMetaObject::invokeMethod(menu, "open"));
    QVERIFY(shown(menu));

    controller.setExpanded(false);
    QTRY_VERIFY(!shown(menu));
}

QTEST_MAIN(tst_OrviPanel)
#include "tst_OrviPanel.moc"
