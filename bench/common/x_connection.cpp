/*
 * Wraps one xcb connection that watches and drives another program's windows. The constructor
 * connects to the default display and finds the first screen's root, the DAMAGE event base and the
 * _NET_WM_PID atom, exiting on any failure; everything after relies on these. Callers ask for new
 * windows or paints, pull events with nextEvent and decode paints with paintedArea. pressAt and
 * release inject clicks through XTEST and wait in sync until the server has handled them.
 */
#include "bench/common/x_connection.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <cstdio>

namespace bench {

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::exit(2);
}

// Ties an xcb reply to free(); a result left as a temporary is freed at the end of its statement,
// which is how replies awaited only for the round trip are dropped.
template <class Reply>
std::unique_ptr<Reply, FreeDeleter> owned(Reply* reply) {
    return std::unique_ptr<Reply, FreeDeleter>(reply);
}

}  // namespace

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

XConnection::XConnection() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) fail("cannot open the display");
    // Only the first screen's root is used; translated coordinates and fake pointer motion both
    // refer to it.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) fail("the X server has no DAMAGE extension");
    // DAMAGE events arrive numbered from this base, which paintedArea compares against.
    damageEventBase_ = damage->first_event;
    // DAMAGE reports nothing to a client that has not asked for its version.
    owned(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));

    const char name[] = "_NET_WM_PID";
    auto atom = owned(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr));
    if (!atom) fail("cannot look up _NET_WM_PID");
    wmPid_ = atom->atom;
}

XConnection::~XConnection() { xcb_disconnect(connection_); }

void XConnection::watchNewWindows() {
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

void XConnection::watchPaints(xcb_window_t window, bool firstOnly) {
    const auto level = firstOnly ? XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY : XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES;
    // The damage object's id is not kept, so the watch lasts as long as the connection.
    xcb_damage_create(connection_, xcb_generate_id(connection_), window, level);
    xcb_flush(connection_);
}

Event XConnection::nextEvent(Clock::time_point deadline) {
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
        // Queued events are handed out before the deadline is looked at, so events already read
        // still come out after it has passed.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) return Event(event);
        if (xcb_connection_has_error(connection_)) fail("lost the display");
        // Rounding up keeps a remaining 0.3 ms from becoming a zero-millisecond poll that would
        // spin until the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        poll(&fd, 1, static_cast<int>(left));
    }
}

std::optional<PaintedArea> XConnection::paintedArea(const xcb_generic_event_t& event) const {
    // The top bit marks events sent by another client; masking it lets those match too.
    if ((event.response_type & 0x7f) != damageEventBase_ + XCB_DAMAGE_NOTIFY) return std::nullopt;
    const auto& damage = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
    return PaintedArea{damage.drawable, damage.area.x, damage.area.y, damage.area.width, damage.area.height};
}

std::optional<std::uint32_t> XConnection::windowPid(xcb_window_t window) const {
    auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // Anything but a single 32-bit value of 4 bytes, a missing property included, gives none.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return *static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
}

Point XConnection::toRoot(xcb_window_t window, Point inWindow) const {
    auto reply = owned(xcb_translate_coordinates_reply(
        connection_,
        xcb_translate_coordinates(connection_, window, root_, static_cast<std::int16_t>(inWindow.x),
                                  static_cast<std::int16_t>(inWindow.y)),
        nullptr));
    if (!reply) fail("cannot find the window on the screen");
    return {reply->dst_x, reply->dst_y};
}

void XConnection::pressAt(Point onRoot) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                        static_cast<std::int16_t>(onRoot.x), static_cast<std::int16_t>(onRoot.y), 0);
    // Button 1 goes down wherever the pointer now is, which the motion just before it has set.
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void XConnection::release() {
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

// GetInputFocus is a round trip, and its reply comes only after every earlier request has been
// handled.
void XConnection::sync() { owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

}  // namespace bench
