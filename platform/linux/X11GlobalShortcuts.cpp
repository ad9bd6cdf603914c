/*
 * Global key shortcuts on X11 through Qt's own xcb connection. bind maps a Qt key to a keysym and
 * its keycodes and the modifiers to X masks, then grabs each keycode on the root window once for
 * every combination of lock modifiers, so a lit NumLock or CapsLock does not stop the shortcut.
 * Key presses arrive through the native event filter, which compares keycode and modifiers with
 * the lock bits masked out and runs the matching handler. unbind and the destructor ungrab the
 * same combinations. Without a connection, as on the offscreen platform, nothing binds.
 */
#include "platform/linux/X11GlobalShortcuts.hpp"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace orvi {

namespace {

constexpr quint32 kKeysymSpace = 0x20;
constexpr quint32 kKeysymNumLock = 0xff7f;
constexpr quint32 kKeysymScrollLock = 0xff14;
constexpr quint32 kKeysymAltL = 0xffe9;
constexpr quint32 kKeysymSuperL = 0xffeb;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The X keysym of a Qt key; 0 for keys that have none here.
quint32 keysymOf(int key)
{
    // Letters map to the lowercase keysym, so Key_C gives 'c'; other printable ASCII keys share
    // their code with their keysym.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<quint32>(key - Qt::Key_A + 'a');
    if (key >= static_cast<int>(kKeysymSpace) && key < 0x7f)
        return static_cast<quint32>(key);
    // Function keys run in order: Key_F3 gives 0xffbe + 2 = 0xffc0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + static_cast<quint32>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Tab:
        return 0xff09;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Insert:
        return 0xff63;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    default:
        return 0;
    }
}

// The keyboard's keysyms and its modifier mapping, as read together.
struct KeyboardMap {
    quint8 minKeycode = 0;
    quint8 perKeycode = 0;
    QList<quint32> keysyms; // perKeycode entries per keycode, from minKeycode on
    int perModifier = 0;
    QList<quint8> modifierKeycodes; // perModifier entries for each of the 8 modifiers

    QList<quint8> keycodesOf(quint32 keysym) const
    {
        QList<quint8> codes;
        // A perKeycode of 0 (no mapping read) ends the loop at once, before the modulo could
        // divide by zero.
        for (qsizetype i = 0; perKeycode > 0 && i < keysyms.size(); ++i) {
            // Only the first group's unshifted and shifted columns.
            if (i % perKeycode < 2 && keysyms[i] == keysym) {
                // With 7 keysyms per keycode and minKeycode 8, index 15 is column 1 of keycode 8 +
                // 15/7 = 10.
                const auto code = static_cast<quint8>(minKeycode + i / perKeycode);
                if (!codes.contains(code))
                    codes.append(code);
            }
        }
        return codes;
    }

    // The modifier mask (Mod1…Mod5) that holds a key with `keysym`, or 0.
    quint16 modifierMaskOf(quint32 keysym) const
    {
        const QList<quint8> codes = keycodesOf(keysym);
        // Modifier index mod stands for the X modifier bit 1 << mod, so index 3 gives 8, Mod1's
        // mask; an empty keycode list skips the search.
        for (int mod = 0; mod < 8 && !codes.isEmpty(); ++mod)
            for (int k = 0; k < perModifier; ++k)
                if (codes.contains(modifierKeycodes.value(mod * perModifier + k)))
                    return static_cast<quint16>(1u << mod);
        return 0;
    }
};

// Both requests go out before either answer is awaited: one round trip to the X server, not two.
KeyboardMap readKeyboardMap(xcb_connection_t *c)
{
    KeyboardMap map;
    const xcb_setup_t *setup = xcb_get_setup(c);
    map.minKeycode = setup->min_keycode;
    // Keycodes run from min to max inclusive: 8 to 255 gives 248.
    const auto count = static_cast<quint8>(setup->max_keycode - setup->min_keycode + 1);
    const xcb_get_keyboard_mapping_cookie_t keys = xcb_get_keyboard_mapping(c, setup->min_keycode, count);
    const xcb_get_modifier_mapping_cookie_t modifiers = xcb_get_modifier_mapping(c);
    Reply<xcb_get_keyboard_mapping_reply_t> keysReply(
        xcb_get_keyboard_mapping_reply(c, keys, nullptr), &std::free);
    Reply<xcb_get_modifier_mapping_reply_t> modifiersReply(
        xcb_get_modifier_mapping_reply(c, modifiers, nullptr), &std::free);
    // A failed reply leaves the lists empty, so keycodesOf finds nothing and bind refuses.
    if (keysReply) {
        map.perKeycode = keysReply->keysyms_per_keycode;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(keysReply.get());
        const int n = xcb_get_keyboard_mapping_keysyms_length(keysReply.get());
        for (int i = 0; i < n; ++i)
            map.keysyms.append(syms[i]);
    }
    if (modifiersReply) {
        map.perModifier = modifiersReply->keycodes_per_modifier;
        const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(modifiersReply.get());
        const int n = xcb_get_modifier_mapping_keycodes_length(modifiersReply.get());
        map.modifierKeycodes = QList<quint8>(codes, codes + n);
    }
    return map;
}

} // namespace

X11GlobalShortcuts::X11GlobalShortcuts()
{
    // The offscreen platform answers as an X11 application without a connection.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        // The first screen's root window is the one grabs go on and presses are matched against.
        m_connection = x11->connection();
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen ? screen->root : 0;
        qGuiApp->installNativeEventFilter(this);
    }
}

X11GlobalShortcuts::~X11GlobalShortcuts()
{
    if (!m_connection)
        return;
    for (const Grab &grab : std::as_const(m_grabs))
        release(grab);
    // Ungrab requests are only buffered; the flush sends them before the filter is removed.
    xcb_flush(m_connection);
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

void X11GlobalShortcuts::readLockModifiers()
{
    const KeyboardMap map = readKeyboardMap(m_connection);
    // CapsLock, NumLock and ScrollLock masks. A lock key on no modifier gives 0 and is skipped, as
    // is one whose mask is already taken.
    const quint16 locks[]
        = {XCB_MOD_MASK_LOCK, map.modifierMaskOf(kKeysymNumLock), map.modifierMaskOf(kKeysymScrollLock)};
    m_lockVariants = {0};
    m_lockMask = 0;
    for (quint16 lock : locks) {
        if (lock == 0 || (m_lockMask & lock))
            continue;
        m_lockMask |= lock;
        // Each lock doubles the variants: with Lock (2) and NumLock on Mod2 (16), {0} becomes {0,
        // 2} and then {0, 2, 16, 18}.
        const qsizetype n = m_lockVariants.size();
        for (qsizetype i = 0; i < n; ++i)
            m_lockVariants.append(m_lockVariants[i] | lock);
    }
}

bool X11GlobalShortcuts::bind(
    const QString &name, QKeyCombination combination, std::function<void()> onKeyDown)
{
    // Binding a name again replaces its grab.
    unbind(name);
    if (!m_connection || !m_root)
        return false;
    // Read at the first binding, not at launch, which need not wait for the server.
    if (!std::exchange(m_locksRead, true))
        readLockModifiers();
    const quint32 keysym = keysymOf(combination.key());
    // The map is read afresh at each bind, so a changed keyboard mapping is seen.
    const KeyboardMap map = readKeyboardMap(m_connection);
    Grab grab;
    grab.keycodes = map.keycodesOf(keysym);
    if (keysym == 0 || grab.keycodes.isEmpty())
        return false;

    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    const quint16 alt = map.modifierMaskOf(kKeysymAltL);
    const quint16 super = map.modifierMaskOf(kKeysymSuperL);
    // Alt or Meta asked for but held by no modifier cannot be grabbed, so the binding fails.
    if ((mods & Qt::AltModifier && !alt) || (mods & Qt::MetaModifier && !super))
        return false;
    if (mods & Qt::ShiftModifier)
        grab.modifiers |= XCB_MOD_MASK_SHIFT;
    if (mods & Qt::ControlModifier)
        grab.modifiers |= XCB_MOD_MASK_CONTROL;
    if (mods & Qt::AltModifier)
        grab.modifiers |= alt;
    if (mods & Qt::MetaModifier)
        grab.modifiers |= super;
    grab.handler = std::move(onKeyDown);

    // The checked grabs all go out before any is checked, so their errors come back in one round
    // trip; a single refusal fails the whole binding.
    QList<xcb_void_cookie_t> cookies;
    for (quint8 code : std::as_const(grab.keycodes))
        for (quint16 lock : std::as_const(m_lockVariants))
            cookies.append(xcb_grab_key_checked(m_connection, 1, m_root, grab.modifiers | lock, code,
                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (const xcb_void_cookie_t &cookie : std::as_const(cookies)) {
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) {
        // Releases every combination, granted ones included, so nothing stays half bound.
        release(grab);
        xcb_flush(m_connection);
        return false;
    }
    m_grabs.insert(name, std::move(grab));
    return true;
}

void X11GlobalShortcuts::unbind(const QString &name)
{
    const auto it = m_grabs.find(name);
    if (it == m_grabs.end())
        return;
    release(*it);
    m_grabs.erase(it);
    // A round trip, not a flush: the keys are free at the server before the caller hands them to
    // the desktop's shortcut service, whose grab would fail against ours.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11GlobalShortcuts::release(const Grab &grab)
{
    for (quint8 code : grab.keycodes)
        for (quint16 lock : std::as_const(m_lockVariants))
            xcb_ungrab_key(m_connection, code, m_root, grab.modifiers | lock);
}

bool X11GlobalShortcuts::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Masking off the top bit also accepts presses sent by other clients.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
    // Only presses reported to the root window come from these grabs.
    if (press->event != m_root)
        return false;
    // Lock is not among these bits, so CapsLock is always ignored; NumLock and ScrollLock are
    // removed through m_lockMask.
    constexpr quint16 relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_2
        | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
    for (const Grab &grab : std::as_const(m_grabs)) {
        if (!grab.keycodes.contains(press->detail))
            continue;
        // Lock modifiers may be lit; everything else must match exactly.
        if ((press->state & relevant & ~m_lockMask) == grab.modifiers) {
            // The handler is copied first, since running it may unbind the name and destroy the
            // grab that holds it.
            const auto handler = grab.handler;
            handler();
            return true;
        }
    }
    return false;
}

} // namespace orvi
