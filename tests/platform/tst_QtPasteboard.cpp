// The QClipboard adapter against a real X clipboard: what we write is offered to other programs
// type by type, and what another program (xclip) owns is read back and counted as a change.

#include "RunOnDesktop.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/QtPasteboard.hpp"
#include "support/X11StandIn.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cstring>
#include <functional>
#include <poll.h>
#include <thread>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::PasteboardBytes::Kind)

// What ends a read while an owner keeps it busy.
enum class Ending { stoppedByItsCaller, pasteboardGoes };
Q_DECLARE_METATYPE(Ending)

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

// An owner on a connection of its own, answered on a thread of its own, for answers xclip cannot
// give. Each target it offers answers with its bytes in one property; or announces an incremental
// transfer of `announced` bytes and then sends nothing, as a 100 MB copy would start; or drips a
// byte per piece for ever, as a hostile owner could.
class ThreadOwner : public test::X11StandIn {
public:
    enum class Answer { bytes, announceOnly, drip };
    struct Offer {
        QByteArray target;
        Answer answer = Answer::bytes;
        QByteArray bytes = {};
        uint32_t announced = 0;
    };

    explicit ThreadOwner(QList<Offer> offers)
        : m_offers(std::move(offers))
    {
        m_targets = atom("TARGETS");
        m_incr = atom("INCR");
        for (const Offer &offer : std::as_const(m_offers))
            m_offerAtoms.append(atom(offer.target.constData()));
        xcb_set_selection_owner(m_c, m_window, atom("CLIPBOARD"), XCB_CURRENT_TIME);
        xcb_flush(m_c);
        start();
    }
    ~ThreadOwner() override { stop(); }

    std::atomic<int> dataRequests = 0;
    std::atomic<int> piecesSent = 0;
    // Called on the owner's thread after each piece it drips.
    std::function<void()> onPiece;

private:
    void handle(const xcb_generic_event_t &event) override
    {
        const int kind = event.response_type & ~0x80;
        if (kind == XCB_SELECTION_REQUEST)
            answer(reinterpret_cast<const xcb_selection_request_event_t &>(event));
        else if (kind == XCB_PROPERTY_NOTIFY)
            drip(reinterpret_cast<const xcb_property_notify_event_t &>(event));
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
        const qsizetype index = m_offerAtoms.indexOf(request.target);
        if (request.target == m_targets) {
            QList<xcb_atom_t> offered {m_targets};
            offered.append(m_offerAtoms);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                XCB_ATOM_ATOM, 32, uint32_t(offered.size()), offered.constData());
        } else if (index >= 0) {
            ++dataRequests;
            const Offer &offer = m_offers.at(index);
            if (offer.answer == Answer::bytes) {
                xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                    request.target, 8, uint32_t(offer.bytes.size()), offer.bytes.constData());
            } else {
                if (offer.answer == Answer::drip) {
                    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(m_c, request.requestor, XCB_CW_EVENT_MASK, &mask);
                    m_dripping = {request.requestor, request.property, request.target};
                }
                xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_incr,
                    32, 1, &offer.announced);
            }
        } else {
            notify.property = XCB_ATOM_NONE;
        }
        xcb_send_event(m_c, 0, request.requestor, 0, reinterpret_cast<const char *>(&notify));
        xcb_flush(m_c);
    }
    // The requestor took a piece (deleted the property): the next one is a single byte.
    void drip(const xcb_property_notify_event_t &event)
    {
        if (event.window != m_dripping.window || event.atom != m_dripping.property
            || event.state != XCB_PROPERTY_DELETE)
            return;
        xcb_change_property(
            m_c, XCB_PROP_MODE_REPLACE, m_dripping.window, m_dripping.property, m_dripping.type, 8, 1, "x");
        xcb_flush(m_c);
        ++piecesSent;
        if (onPiece)
            onPiece();
    }

    QList<Offer> m_offers;
    QList<xcb_atom_t> m_offerAtoms;
    xcb_atom_t m_targets = 0, m_incr = 0;
    struct {
        xcb_window_t window = 0;
        xcb_atom_t property = 0;
        xcb_atom_t type = 0;
    } m_dripping;
};

// Runs `read` as Orvi's reads run, off the main thread, and waits for its answer while the event
// loop turns (Orvi answers requests for its own contents there); none when it never answers.
template <typename T>
std::optional<T> readContents(
    QtPasteboard &pasteboard, std::function<T(PasteboardContents &)> read, std::stop_token stop = {})
{
    struct Answer {
        std::optional<T> value;
        std::atomic<bool> done = false;
    };
    const auto answer = std::make_shared<Answer>();
    pasteboard.readContents(std::move(stop), [answer, read = std::move(read)](PasteboardContents &contents) {
        answer->value = read(contents);
        answer->done = true;
    });
    if (!QTest::qWaitFor([&] { return answer->done.load(); }, 20'000))
        return std::nullopt;
    return answer->value;
}

PasteboardBytes readBytes(QtPasteboard &pasteboard, const QString &type, qint64 limit)
{
    return readContents<PasteboardBytes>(pasteboard, [type, limit](PasteboardContents &contents) {
        return contents.boundedData(type, limit);
    }).value_or(PasteboardBytes {});
}

std::optional<PasteboardOwner> readOwner(QtPasteboard &pasteboard)
{
    return readContents<std::optional<PasteboardOwner>>(pasteboard, [](PasteboardContents &contents) {
        return contents.owner();
    }).value_or(PasteboardOwner {-1, u"<no answer>"_s, {}});
}

QStringList readTypes(QtPasteboard &pasteboard)
{
    return readContents<QStringList>(pasteboard, [](PasteboardContents &contents) {
        return contents.types();
    }).value_or(QStringList {u"<no answer>"_s});
}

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
    void ownerOfferingOtherNames_data();
    void ownerOfferingOtherNames();
    void ownerIsNamedOnlyByItsWindow();
    void readInFlightEnds_data();
    void readInFlightEnds();

private:
    // An owner of this process's own, once Qt heard that it owns the clipboard; none if it never did.
    std::unique_ptr<ThreadOwner> own(QList<ThreadOwner::Offer> offers);
    // Makes xclip the clipboard's owner, offering `bytes` under `type`, until it loses the clipboard.
    void ownWithXclip(const QString &type, const QByteArray &bytes);

    QtMainQueue m_queue {this};
    std::unique_ptr<QtPasteboard> m_pasteboard;
    std::vector<std::unique_ptr<QProcess>> m_owners;
};

void tst_QtPasteboard::init()
{
    m_pasteboard = std::make_unique<QtPasteboard>(QGuiApplication::clipboard(), m_queue);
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

    // Orvi's own reads see it as another program does, while the main thread answers them.
    const QStringList read = readTypes(*m_pasteboard);
    QVERIFY2(read.contains(u"text/plain"_s) && read.contains(transient), qPrintable(read.join(u", ")));
    QCOMPARE(readBytes(*m_pasteboard, u"text/plain"_s, 100).bytes, text.toUtf8());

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
    QCOMPARE(readTypes(*m_pasteboard), QStringList {u"text/plain"_s});
    QCOMPARE(readBytes(*m_pasteboard, u"text/plain"_s, 100).bytes, u"olá de fora"_s.toUtf8());

    // Bytes of another type come through unchanged.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(QByteArray(64, '\0'));
    ownWithXclip(u"image/png"_s, png);
    QCOMPARE(m_pasteboard->changeCount(), before + 2);
    QVERIFY(m_pasteboard->types().contains(u"image/png"_s));
    QCOMPARE(m_pasteboard->data(u"image/png"_s), png);
    QCOMPARE(readTypes(*m_pasteboard), QStringList {u"image/png"_s});
    QCOMPARE(readBytes(*m_pasteboard, u"image/png"_s, 72).bytes, png);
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
    const PasteboardBytes read = readBytes(*m_pasteboard, type, limit);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.bytes.size(), kind == PasteboardBytes::Kind::bytes ? size : 0);
    if (kind == PasteboardBytes::Kind::bytes)
        QVERIFY(read.bytes == bytes);
    // A refusal leaves the clipboard readable: the next owner's data comes through.
    ownWithXclip(u"text/plain"_s, "depois");
    QCOMPARE(readBytes(*m_pasteboard, u"text/plain"_s, 100).bytes, QByteArray("depois"));
}

std::unique_ptr<ThreadOwner> tst_QtPasteboard::own(QList<ThreadOwner::Offer> offers)
{
    const qint64 before = m_pasteboard->changeCount();
    auto owner = std::make_unique<ThreadOwner>(std::move(offers));
    if (!QTest::qWaitFor([&] { return m_pasteboard->changeCount() > before; }, 10'000))
        return nullptr;
    return owner;
}

void tst_QtPasteboard::announcedSizeIsRefusedUnread()
{
    const auto owner = own({{"UTF8_STRING", ThreadOwner::Answer::announceOnly, {}, 100'000'000}});
    QVERIFY(owner);
    const PasteboardBytes read = readBytes(*m_pasteboard, u"text/plain"_s, 10'000'000);
    QCOMPARE(read.kind, PasteboardBytes::Kind::tooLarge);
    QCOMPARE(owner->dataRequests.load(), 1);
}

void tst_QtPasteboard::ownerOfferingOtherNames_data()
{
    QTest::addColumn<QList<ThreadOwner::Offer>>("offers");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QByteArray>("text");
    const QString hint = u"x-kde-passwordManagerHint"_s;
    const ThreadOwner::Offer password {"UTF8_STRING", ThreadOwner::Answer::bytes, "s3nh@ç"};
    QTest::newRow("a password manager's secret")
        << QList<ThreadOwner::Offer> {password, {hint.toUtf8(), ThreadOwner::Answer::bytes, "secret"}}
        << QStringList {u"text/plain"_s, hint, u"org.nspasteboard.ConcealedType"_s} << QByteArray("s3nh@ç");
    QTest::newRow("a hint that is no secret")
        << QList<ThreadOwner::Offer> {password, {hint.toUtf8(), ThreadOwner::Answer::bytes, "public"}}
        << QStringList {u"text/plain"_s, hint} << QByteArray("s3nh@ç");
    QTest::newRow("Latin-1 text only")
        << QList<ThreadOwner::Offer> {{"STRING", ThreadOwner::Answer::bytes, "p\xe3o quente"}}
        << QStringList {u"text/plain"_s} << QByteArray("pão quente");
}

void tst_QtPasteboard::ownerOfferingOtherNames()
{
    QFETCH(QList<ThreadOwner::Offer>, offers);
    QFETCH(QStringList, types);
    QFETCH(QByteArray, text);
    const auto owner = own(offers);
    QVERIFY(owner);
    QCOMPARE(readTypes(*m_pasteboard), types);
    // As Qt names them.
    QCOMPARE(m_pasteboard->types(), types);
    QCOMPARE(readBytes(*m_pasteboard, u"text/plain"_s, 100).bytes, text);
}

void tst_QtPasteboard::ownerIsNamedOnlyByItsWindow()
{
    // xclip's window says nothing of its process, as XWayland's for a Wayland window's copy: no owner.
    ownWithXclip(u"text/plain"_s, "de quem?");
    QCOMPARE(readOwner(*m_pasteboard), std::optional<PasteboardOwner>());

    // A window that gives its process and class names them.
    QProcess other;
    other.setProcessEnvironment(QProcessEnvironment());
    other.start(u"/bin/sleep"_s, {u"30"_s});
    QVERIFY(other.waitForStarted(5'000));
    const auto owner = own({{"UTF8_STRING", ThreadOwner::Answer::bytes, "relógio"}});
    QVERIFY(owner);
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const auto atom = [c](const char *name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const uint32_t pid = uint32_t(other.processId());
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, selectionOwner(), atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    const QByteArray wmClass("relogio\0Relogio\0", 16);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, selectionOwner(), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        uint32_t(wmClass.size()), wmClass.constData());
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    QCOMPARE(
        readOwner(*m_pasteboard), std::optional(PasteboardOwner {qint32(pid), u"sleep"_s, u"Relogio"_s}));
    other.kill();
    other.waitForFinished(5'000);
}

void tst_QtPasteboard::readInFlightEnds_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("stopped by its caller") << Ending::stoppedByItsCaller;
    QTest::newRow("the clipboard adapter goes") << Ending::pasteboardGoes;
}

void tst_QtPasteboard::readInFlightEnds()
{
    QFETCH(Ending, ending);
    std::stop_source stop;
    std::atomic<bool> tenth = false;
    // Byte by byte, a gigabyte would take days.
    const auto owner = own({{"UTF8_STRING", ThreadOwner::Answer::drip}});
    QVERIFY(owner);
    owner->onPiece = [&] {
        if (owner->piecesSent != 10)
            return;
        tenth = true;
        if (ending == Ending::stoppedByItsCaller)
            stop.request_stop();
    };
    const auto answer = std::make_shared<std::optional<PasteboardBytes>>();
    const auto done = std::make_shared<std::atomic<bool>>(false);
    m_pasteboard->readContents(stop.get_token(), [answer, done](PasteboardContents &contents) {
        *answer = contents.boundedData(u"text/plain"_s, 1'000'000'000);
        *done = true;
    });
    if (ending == Ending::pasteboardGoes) {
        QTRY_VERIFY_WITH_TIMEOUT(tenth.load(), 10'000);
        // Waits for the read, which ends.
        m_pasteboard.reset();
    }
    QTRY_VERIFY_WITH_TIMEOUT(done->load(), 10'000);
    QCOMPARE(*answer, std::optional(PasteboardBytes {}));
}

int main(int argc, char **argv)
{
    return runOnDesktop<tst_QtPasteboard, QGuiApplication>(argc, argv);
}

#include "tst_QtPasteboard.moc"
