// The clipboard-manager hand-over against a real X server: a stand-in manager, on a connection and
// thread of its own, owns CLIPBOARD_MANAGER, reads the clipboard from Orvi when asked to
// SAVE_TARGETS, and answers; or refuses; or never answers. No manager at all is the fourth case.

#include "RunOnDesktop.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/X11ClipboardManager.hpp"
#include "support/X11StandIn.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMutex>
#include <QTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <poll.h>
#include <thread>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

class StandInManager : public test::X11StandIn {
public:
    enum class Answer { takes, refuses, silent };

    explicit StandInManager(Answer answer)
        : m_answer(answer)
    {
        m_manager = atom("CLIPBOARD_MANAGER");
        m_saveTargets = atom("SAVE_TARGETS");
        m_clipboard = atom("CLIPBOARD");
        m_utf8 = atom("UTF8_STRING");
        m_kept = atom("_STAND_IN_KEPT");
        xcb_set_selection_owner(m_c, m_window, m_manager, XCB_CURRENT_TIME);
        // The owner is in place before anyone asks for it.
        std::free(xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_manager), nullptr));
        start();
    }
    ~StandInManager() override { stop(); }

    QByteArray kept() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_keptText;
    }
    std::atomic<int> requests = 0;

private:
    void handle(const xcb_generic_event_t &event) override
    {
        const int kind = event.response_type & ~0x80;
        if (kind == XCB_SELECTION_REQUEST)
            onRequest(reinterpret_cast<const xcb_selection_request_event_t &>(event));
        else if (kind == XCB_SELECTION_NOTIFY)
            onContents(reinterpret_cast<const xcb_selection_notify_event_t &>(event));
    }
    // Asked to save: the clipboard's text is read from its owner first, then the asker is answered.
    void onRequest(const xcb_selection_request_event_t &request)
    {
        if (request.selection != m_manager || request.target != m_saveTargets)
            return;
        ++requests;
        m_asker = request;
        if (m_answer == Answer::silent)
            return;
        if (m_answer == Answer::refuses)
            return answer(XCB_ATOM_NONE);
        xcb_convert_selection(m_c, m_window, m_clipboard, m_utf8, m_kept, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }
    void onContents(const xcb_selection_notify_event_t &notify)
    {
        if (notify.requestor != m_window || notify.selection != m_clipboard)
            return;
        if (notify.property != XCB_ATOM_NONE) {
            const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                xcb_get_property_reply(
                    m_c, xcb_get_property(m_c, 1, m_window, m_kept, XCB_ATOM_ANY, 0, 1 << 20), nullptr),
                &std::free);
            if (reply) {
                const QMutexLocker lock(&m_mutex);
                m_keptText = QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
            }
        }
        answer(notify.property == XCB_ATOM_NONE ? xcb_atom_t(XCB_ATOM_NONE) : m_asker.property);
    }
    void answer(xcb_atom_t property)
    {
        xcb_selection_notify_event_t notify {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = m_asker.requestor;
        notify.selection = m_asker.selection;
        notify.target = m_asker.target;
        notify.property = property;
        notify.time = m_asker.time;
        xcb_send_event(m_c, 0, m_asker.requestor, 0, reinterpret_cast<const char *>(&notify));
        xcb_flush(m_c);
    }

    Answer m_answer;
    xcb_atom_t m_manager = 0, m_saveTargets = 0, m_clipboard = 0, m_utf8 = 0, m_kept = 0;
    xcb_selection_request_event_t m_asker {};
    mutable QMutex m_mutex;
    QByteArray m_keptText;
};

// Hands over what is on the clipboard now and waits, the event loop turning (Orvi serves its
// clipboard there), for the answer.
std::optional<bool> handOver(X11ClipboardManager &manager)
{
    auto answer = std::make_shared<std::optional<bool>>();
    manager.handOver([answer](bool taken) { *answer = taken; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, 20'000))
        return std::nullopt;
    return *answer;
}

} // namespace

Q_DECLARE_METATYPE(StandInManager::Answer)

class tst_X11ClipboardManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void managerTakesTheText();
    void noManagerAnswersAtOnce();
    void managerThatDoesNotTakeIt_data();
    void managerThatDoesNotTakeIt();
};

void tst_X11ClipboardManager::managerTakesTheText()
{
    QObject context;
    QtMainQueue queue(&context);
    X11ClipboardManager manager(queue);
    const StandInManager standIn(StandInManager::Answer::takes);
    QGuiApplication::clipboard()->setText(u"# Plano\nmuito importante ✓\n"_s);
    QCOMPARE(handOver(manager), std::optional(true));
    QCOMPARE(standIn.kept(), u"# Plano\nmuito importante ✓\n"_s.toUtf8());
}

void tst_X11ClipboardManager::noManagerAnswersAtOnce()
{
    QObject context;
    QtMainQueue queue(&context);
    // Bound longer than the test's wait: only the missing owner can answer in time.
    X11ClipboardManager manager(queue, 600);
    QGuiApplication::clipboard()->setText(u"texto"_s);
    QCOMPARE(handOver(manager), std::optional(false));
}

void tst_X11ClipboardManager::managerThatDoesNotTakeIt_data()
{
    QTest::addColumn<StandInManager::Answer>("answer");
    QTest::addColumn<double>("bound");
    // Longer than the test's wait: only the refusal can answer in time.
    QTest::newRow("refuses") << StandInManager::Answer::refuses << 600.0;
    QTest::newRow("never answers") << StandInManager::Answer::silent << 0.5;
}

void tst_X11ClipboardManager::managerThatDoesNotTakeIt()
{
    QFETCH(StandInManager::Answer, answer);
    QFETCH(double, bound);
    QObject context;
    QtMainQueue queue(&context);
    X11ClipboardManager manager(queue, bound);
    const StandInManager standIn(answer);
    QGuiApplication::clipboard()->setText(u"texto"_s);
    QCOMPARE(handOver(manager), std::optional(false));
    QCOMPARE(standIn.requests.load(), 1);
    QCOMPARE(standIn.kept(), QByteArray());
}

int main(int argc, char **argv)
{
    return runOnDesktop<tst_X11ClipboardManager, QGuiApplication>(argc, argv);
}

#include "tst_X11ClipboardManager.moc"
