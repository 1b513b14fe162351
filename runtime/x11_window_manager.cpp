/*
 * Sends window-manager requests straight to the X server, following the EWMH client-message
 * conventions. Small helpers intern atoms, find a window's root, read 32-bit properties and send
 * client messages to the root, with every reply freed through a unique_ptr. FrameExtentsRequest
 * opens a connection of its own, checks that the root lists _NET_REQUEST_FRAME_EXTENTS, selects
 * property changes on the window and then sends the request. extents() later reads
 * _NET_FRAME_EXTENTS, or waits on that connection for the change event until a deadline.
 * setDemandsAttention instead uses Qt's connection and flushes at once.
 */
#include "runtime/x11_window_manager.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace forms::x11 {

namespace {

// Client messages to the root window carry their action in the first word.
constexpr std::uint32_t stateRemove = 0;
constexpr std::uint32_t stateAdd = 1;
// The fourth word of a _NET_WM_STATE message; 1 marks the request as coming from an ordinary
// application.
constexpr std::uint32_t sourceApplication = 1;

// XCB replies are allocated with malloc and belong to the caller, so each one goes to free when
// its pointer leaves scope; a null reply is never passed to free.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPointer<Reply> owned(Reply* reply) {
    return ReplyPointer<Reply>(reply, &std::free);
}

// Null without a QGuiApplication or when the platform is not xcb, which turns every request below
// into a no-op.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_intern_atom_cookie_t askForAtom(xcb_connection_t* c, const char* name) {
    return xcb_intern_atom(c, false, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// Kept apart from askForAtom so that several requests go out before any reply is awaited; yields
// XCB_ATOM_NONE where no reply came.
xcb_atom_t atomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t asked) {
    const auto reply = owned(xcb_intern_atom_reply(c, asked, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) { return atomOf(c, askForAtom(c, name)); }

// XCB_WINDOW_NONE where the geometry request got no reply, for instance for an id the server does
// not know.
xcb_window_t rootOf(xcb_connection_t* c, xcb_get_geometry_cookie_t asked) {
    const auto reply = owned(xcb_get_geometry_reply(c, asked, nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window) { return rootOf(c, xcb_get_geometry(c, window)); }

// The 32-bit items of a window property; empty where it is not set.
std::vector<std::uint32_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type) {
    // Asks for at most 1024 32-bit units from offset 0, so a longer property comes back cut short.
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, name, type, 0, 1024), nullptr));
    // An unset property comes back with format 0 and so falls out here as empty.
    if (!reply || reply->format != 32) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, four to an item.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

void sendToWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                         std::array<std::uint32_t, 5> data) {
    if (root == XCB_WINDOW_NONE) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    // EWMH has client messages to the window manager sent to the root with these two masks; the
    // message's window field names the managed window, not the destination.
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         std::array<std::uint32_t, 5> data) {
    sendToWindowManager(c, rootOf(c, window), window, type, data);
}

// Clearing the 0x80 bit also accepts events sent by another client; deleting the property does not
// count as an answer.
bool isPropertyChange(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t name) {
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == name && change.state == XCB_PROPERTY_NEW_VALUE;
}

}  // namespace

bool isAvailable() { return connection() != nullptr; }

FrameExtentsRequest::FrameExtentsRequest(WId window) : window_(static_cast<xcb_window_t>(window)) {
    if (!isAvailable()) return;
    // X event masks belong to each client, so the mask selected below makes the PropertyNotify
    // events arrive here and not in Qt's queue.
    connection_ = xcb_connect(nullptr, nullptr);  // the display Qt opened, named by DISPLAY
    xcb_connection_t* c = connection_;
    // On failure asked_ stays false, so extents() returns nullopt at once; the destructor still
    // releases the broken connection.
    if (xcb_connection_has_error(c)) return;
    // One round trip for what the request needs.
    const auto askedSupported = askForAtom(c, "_NET_SUPPORTED");
    const auto askedRequest = askForAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto askedExtents = askForAtom(c, "_NET_FRAME_EXTENTS");
    const auto askedGeometry = xcb_get_geometry(c, window_);
    const xcb_atom_t supported = atomOf(c, askedSupported);
    const xcb_atom_t request = atomOf(c, askedRequest);
    extentsAtom_ = atomOf(c, askedExtents);
    const xcb_window_t root = rootOf(c, askedGeometry);
    if (root == XCB_WINDOW_NONE) return;  // not a window of this display

    const auto hints = property(c, root, supported, XCB_ATOM_ATOM);
    // A window manager that does not list the request in _NET_SUPPORTED is not asked, since no
    // answer might ever come.
    if (std::find(hints.begin(), hints.end(), request) == hints.end()) return;
    // Watch the property before asking, so that the answer cannot slip by.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // This sets the event mask that this connection holds on the window.
    xcb_change_window_attributes(c, window_, XCB_CW_EVENT_MASK, &mask);
    sendToWindowManager(c, root, window_, request, {});
    asked_ = true;
}

FrameExtentsRequest::~FrameExtentsRequest() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

std::optional<QMargins> FrameExtentsRequest::currentExtents() {
    const auto sides = property(connection_, window_, extentsAtom_, XCB_ATOM_CARDINAL);
    // Anything but exactly four items, an unset property included, counts as no answer yet.
    if (sides.size() != 4) return std::nullopt;
    // The property lists left, right, top, bottom, but QMargins takes left, top, right, bottom:
    // {4, 4, 28, 4} becomes QMargins(4, 28, 4, 4).
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

std::optional<QMargins> FrameExtentsRequest::extents(std::chrono::milliseconds wait) {
    if (!asked_) return std::nullopt;
    // The window manager may have answered already.
    if (auto answered = currentExtents()) return answered;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
        // Queued events are drained before each wait; any other event on this connection is
        // dropped.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const bool answer = isPropertyChange(*event, window_, extentsAtom_);
            std::free(event);
            // The event only says that the value changed, so the property is read again; a
            // malformed value still yields nullopt.
            if (answer) return currentExtents();
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection_)) return std::nullopt;
        // Wakes on readable data or on timeout; either way the loop drains the queue and checks
        // the deadline again.
        poll(&socket, 1, static_cast<int>(left));
    }
}

// Uses Qt's connection because no answer is awaited; each atom() call costs one round trip.
void setDemandsAttention(WId window, bool demands) {
    xcb_connection_t* c = connection();
    if (c == nullptr) return;
    sendToWindowManager(c, static_cast<xcb_window_t>(window), atom(c, "_NET_WM_STATE"),
                        {demands ? stateAdd : stateRemove,
                         atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION"), 0, sourceApplication, 0});
}

}  // namespace forms::x11
