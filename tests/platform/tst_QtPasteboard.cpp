// The QClipboard adapter against a real X clipboard: what we write is offered to other programs
// type by type, and what another program (xclip) owns is read back and counted as a change.

#include "VirtualDisplay.hpp"
#include "platform/linux/QtPasteboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cstring>
#include <poll.h>
#include <thread>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::PasteboardBytes::Kind)

namespace {

const QString transient = u"org.nspasteboard.TransientType"_s;

// xclip's output for a read of the clipboard; the event loop runs meanwhile, so that this process
// can answer when it owns the clipboard.
std::optional<QByteArray> readWithXclip(const QString &target)
{
    QProcess xclip;
    QSignalSpy finished(&xclip, &QProcess::finished);
    xclip.start(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-o"_s, u"-t"_s, target});
    if (!finished.wait(10'000) || xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0)
        return std::nullopt;
    return xclip.readAllStandardOutput();
}

// The window that owns the clipboard now, asked of the X server itself.
xcb_window_t selectionOwner()
{
    static xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    static const xcb_atom_t clipboard = [] {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr), &std::free);
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr), &std::free);
    return owner ? owner->owner : xcb_window_t(XCB_NONE);
}

// An owner on a connection of its own, answered on a thread of its own: it offers UTF-8 text and
// answers a request for it by announcing an incremental transfer of `announced` bytes, then never
// sends one (as a 100 MB copy would start).
class AnnouncingOwner {
public:
    explicit AnnouncingOwner(uint32_t announced)
        : m_announced(announced)
        , m_c(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = atom("CLIPBOARD");
        m_targets = atom("TARGETS");
        m_utf8 = atom("UTF8_STRING");
        m_incr = atom("INCR");
        xcb_set_selection_owner(m_c, m_window, m_clipboard, XCB_CURRENT_TIME);
        xcb_flush(m_c);
        m_thread = std::thread([this] { serve(); });
    }
    ~AnnouncingOwner()
    {
        m_stop = true;
        m_thread.join();
        xcb_disconnect(m_c);
    }

    std::atomic<int> dataRequests = 0;

private:
    xcb_atom_t atom(const char *name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    void serve()
    {
        while (!m_stop) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_c);
            if (!event) {
                pollfd fd {xcb_get_file_descriptor(m_c), POLLIN, 0};
                ::poll(&fd, 1, 20);
                continue;
            }
            if ((event->response_type & ~0x80) == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t *>(event));
            std::free(event);
        }
    }
    void answer(const xcb_selection_request_event_t &request)
    {
        xcb_selection_notify_event_t notify {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        notify.time = request.time;
        if (request.target == m_targets) {
            const xcb_atom_t offered[] {m_targets, m_utf8};
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                XCB_ATOM_ATOM, 32, 2, offered);
        } else if (request.target == m_utf8) {
            ++dataRequests;
            xcb_change_property(
                m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_incr, 32, 1, &m_announced);
        } else {
            notify.property = XCB_ATOM_NONE;
        }
        xcb_send_event(m_c, 0, request.requestor, 0, reinterpret_cast<const char *>(&notify));
        xcb_flush(m_c);
    }

    uint32_t m_announced;
    xcb_connection_t *m_c;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0, m_targets = 0, m_utf8 = 0, m_incr = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

} // namespace

class tst_QtPasteboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void writeOffersEveryDeclaredType();
    void anotherOwnerIsReadAndCounted();
    void boundedReadKnowsTheSizeFirst_data();
    void boundedReadKnowsTheSizeFirst();
    void announcedSizeIsRefusedUnread();

private:
    // Makes xclip the clipboard's owner, offering `bytes` under `type`, until it loses the clipboard.
    void ownWithXclip(const QString &type, const QByteArray &bytes);

    std::unique_ptr<QtPasteboard> m_pasteboard;
    std::vector<std::unique_ptr<QProcess>> m_owners;
};

void tst_QtPasteboard::init()
{
    m_pasteboard = std::make_unique<QtPasteboard>(QGuiApplication::clipboard());
}

void tst_QtPasteboard::cleanup()
{
    m_pasteboard.reset();
    for (const auto &owner : m_owners) {
        owner->kill();
        owner->waitForFinished(5'000);
    }
    m_owners.clear();
}

void tst_QtPasteboard::ownWithXclip(const QString &type, const QByteArray &bytes)
{
    const xcb_window_t before = selectionOwner();
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    auto owner = std::make_unique<QProcess>();
    owner->start(u"xclip"_s, {u"-quiet"_s, u"-selection"_s, u"clipboard"_s, u"-t"_s, type, u"-i"_s});
    QVERIFY2(owner->waitForStarted(5'000), "xclip is missing (scripts/deps installs it)");
    owner->write(bytes);
    owner->closeWriteChannel();
    m_owners.push_back(std::move(owner));
    // The change Qt hears first may be the end of an earlier owner: wait for this one.
    QTRY_VERIFY_WITH_TIMEOUT(
        selectionOwner() != before && selectionOwner() != XCB_NONE && changed.count() > 0, 10'000);
    QTRY_VERIFY_WITH_TIMEOUT(m_pasteboard->types().contains(type), 10'000);
}

void tst_QtPasteboard::writeOffersEveryDeclaredType()
{
    const qint64 before = m_pasteboard->changeCount();
    const QString text = u"√2 ≈ 1,41"_s;
    const qint64 after = m_pasteboard->write({{u"text/plain"_s, text.toUtf8()}, {transient, QByteArray()}});
    QCOMPARE(after, before + 1);
    QCOMPARE(m_pasteboard->types(), QStringList({u"text/plain"_s, transient}));
    QCOMPARE(m_pasteboard->text(), text);

    // Another program sees both types, the text as UTF-8 and the marker with no bytes.
    const std::optional<QByteArray> targets = readWithXclip(u"TARGETS"_s);
    QVERIFY(targets);
    const QList<QByteArray> offered = targets->split('\n');
    QVERIFY2(offered.contains("text/plain"), targets->constData());
    QVERIFY2(offered.contains(transient.toUtf8()), targets->constData());
    QCOMPARE(readWithXclip(u"text/plain"_s), text.toUtf8());
    QCOMPARE(readWithXclip(u"UTF8_STRING"_s), text.toUtf8());
    QCOMPARE(readWithXclip(transient), QByteArray());

    // Serving those reads changed nothing: our write counted once.
    QCOMPARE(m_pasteboard->changeCount(), after);

    const qint64 second = m_pasteboard->write({{u"text/plain"_s, "2"}});
    QCOMPARE(second, after + 1);
    QCOMPARE(m_pasteboard->types(), QStringList({u"text/plain"_s}));
    QVERIFY(!m_pasteboard->data(transient));
}

void tst_QtPasteboard::anotherOwnerIsReadAndCounted()
{
    m_pasteboard->write({{u"text/plain"_s, "ours"}, {transient, QByteArray()}});
    const qint64 before = m_pasteboard->changeCount();

    ownWithXclip(u"text/plain"_s, u"olá de fora"_s.toUtf8());
    QCOMPARE(m_pasteboard->changeCount(), before + 1);
    const QStringList types = m_pasteboard->types();
    QVERIFY2(types.contains(u"text/plain"_s), qPrintable(types.join(u", ")));
    QVERIFY(!types.contains(transient));
    // The selection protocol's own targets are not contents.
    QVERIFY(!types.contains(u"TARGETS"_s));
    QVERIFY(!types.contains(u"TIMESTAMP"_s));
    QCOMPARE(m_pasteboard->text(), u"olá de fora"_s);
    QVERIFY(!m_pasteboard->data(u"image/png"_s));

    // Bytes of another type come through unchanged.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(QByteArray(64, '\0'));
    ownWithXclip(u"image/png"_s, png);
    QCOMPARE(m_pasteboard->changeCount(), before + 2);
    QVERIFY(m_pasteboard->types().contains(u"image/png"_s));
    QCOMPARE(m_pasteboard->data(u"image/png"_s), png);
}

void tst_QtPasteboard::boundedReadKnowsTheSizeFirst_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<PasteboardBytes::Kind>("kind");
    using K = PasteboardBytes::Kind;
    // xclip hands data above about a megabyte over in pieces, announcing the size first.
    QTest::newRow("in one property, at the limit") << u"text/plain"_s << 100 << qint64(100) << K::bytes;
    QTest::newRow("in one property, one byte over") << u"text/plain"_s << 100 << qint64(99) << K::tooLarge;
    QTest::newRow("in pieces, at the limit") << u"text/plain"_s << 3'000'000 << qint64(3'000'000) << K::bytes;
    QTest::newRow("in pieces, one byte over")
        << u"text/plain"_s << 3'000'000 << qint64(2'999'999) << K::tooLarge;
    QTest::newRow("another type, in pieces") << u"image/png"_s << 2'500'000 << qint64(3'000'000) << K::bytes;
    QTest::newRow("a type not on offer") << u"text/uri-list"_s << 100 << qint64(1000) << K::absent;
}

void tst_QtPasteboard::boundedReadKnowsTheSizeFirst()
{
    QFETCH(QString, type);
    QFETCH(int, size);
    QFETCH(qint64, limit);
    QFETCH(PasteboardBytes::Kind, kind);
    QByteArray bytes = u"ação e pão; "_s.toUtf8().repeated(size / 14 + 1);
    bytes.truncate(size);
    ownWithXclip(type == u"text/uri-list"_s ? u"text/plain"_s : type, bytes);
    const PasteboardBytes read = m_pasteboard->boundedData(type, limit);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.bytes.size(), kind == PasteboardBytes::Kind::bytes ? size : 0);
    if (kind == PasteboardBytes::Kind::bytes)
        QVERIFY(read.bytes == bytes);
    // A refusal leaves the clipboard readable: the next owner's data comes through.
    ownWithXclip(u"text/plain"_s, "depois");
    QCOMPARE(m_pasteboard->boundedData(u"text/plain"_s, 100).bytes, QByteArray("depois"));
}

void tst_QtPasteboard::announcedSizeIsRefusedUnread()
{
    const qint64 before = m_pasteboard->changeCount();
    AnnouncingOwner owner(100'000'000);
    QTRY_VERIFY_WITH_TIMEOUT(m_pasteboard->changeCount() > before, 10'000);
    const PasteboardBytes read = m_pasteboard->boundedData(u"text/plain"_s, 10'000'000);
    QCOMPARE(read.kind, PasteboardBytes::Kind::tooLarge);
    QCOMPARE(owner.dataRequests.load(), 1);
}

int main(int argc, char **argv)
{
    VirtualDisplay display;
    if (!display.isReady()) {
        qWarning("Xvfb and openbox could not be started (scripts/deps installs them)");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    tst_QtPasteboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QtPasteboard.moc"
