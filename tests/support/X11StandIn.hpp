#pragma once

// Another X11 program in a test (a clipboard owner, a clipboard manager), on a connection and a
// thread of its own so that it answers while the test's main thread waits: an input-only window,
// and each event handed to handle() on that thread once start() runs. A subclass calls stop() in its
// destructor, before the members handle() reads are gone.

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <thread>

namespace orvi::test {

class X11StandIn {
public:
    X11StandIn()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    virtual ~X11StandIn()
    {
        stop();
        xcb_disconnect(m_c);
    }
    X11StandIn(const X11StandIn &) = delete;
    X11StandIn &operator=(const X11StandIn &) = delete;

protected:
    virtual void handle(const xcb_generic_event_t &event) = 0;

    void start()
    {
        m_thread = std::thread([this] { serve(); });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    xcb_atom_t atom(const char *name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t *const m_c;
    xcb_window_t m_window = 0;

private:
    void serve()
    {
        while (!m_stop) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_c);
            if (!event) {
                pollfd fd {xcb_get_file_descriptor(m_c), POLLIN, 0};
                ::poll(&fd, 1, 20);
                continue;
            }
            handle(*event);
            std::free(event);
        }
    }

    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

} // namespace orvi::test
