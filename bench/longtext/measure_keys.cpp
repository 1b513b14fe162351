// Presses keys in a running program's window, one after another as a user
// would, and times how soon the program has answered each: from the press
// to the last repaint of an area of the window (a text box) that follows
// it. Repaints of the text cursor alone (two pixels wide at most) are not
// answers: the blinking goes on by itself.
//
//   measure_keys WINDOW X,Y,WIDTH,HEIGHT KEY [KEY ...]
//
// WINDOW is the program's top-level window; the area is in its client
// pixels; each KEY one or more keysyms joined by "+", held down in that
// order (0x35 for the digit 5, 0xff09 for Tab, 0xffe3+0x76 for Ctrl+V). The
// key goes to whichever control has the focus. Prints one line per key and
// the median and the largest time.
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/x_connection.h"

namespace {

using bench::Clock;

// The program has answered once its area has not been repainted for this
// long; the wait itself is not counted.
constexpr auto Quiet = std::chrono::milliseconds(400);
constexpr auto GiveUp = std::chrono::seconds(20);

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};

std::optional<xcb_keycode_t> keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeReply> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr));
    if (!mapping) return std::nullopt;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code)
        if (keysyms[code * perKeycode] == keysym) return static_cast<xcb_keycode_t>(setup->min_keycode + code);
    return std::nullopt;
}

bool overlaps(const bench::PaintedArea& a, const bench::PaintedArea& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The keycodes of "KEYSYM+KEYSYM...", none where a keysym has no key.
std::optional<std::vector<xcb_keycode_t>> keycodesOf(xcb_connection_t* connection, const std::string& keys) {
    std::vector<xcb_keycode_t> codes;
    std::istringstream in(keys);
    for (std::string keysym; std::getline(in, keysym, '+');) {
        const auto code = keycodeOf(connection, static_cast<xcb_keysym_t>(std::strtoul(keysym.c_str(), nullptr, 0)));
        if (!code) return std::nullopt;
        codes.push_back(*code);
    }
    return codes;
}

// Milliseconds from the press to the last answering repaint, -1 for none.
double pressAndTime(bench::XConnection& x, const std::vector<xcb_keycode_t>& keys, const bench::PaintedArea& area) {
    const auto pressed = Clock::now();
    for (xcb_keycode_t key : keys)
        xcb_test_fake_input(x.get(), XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        xcb_test_fake_input(x.get(), XCB_KEY_RELEASE, *key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    std::optional<Clock::time_point> answered;
    const auto giveUpAt = pressed + GiveUp;
    for (;;) {
        const auto deadline = answered ? std::min(*answered + Quiet, giveUpAt) : giveUpAt;
        bench::Event event = x.nextEvent(deadline);
        if (!event) break;
        const auto painted = x.paintedArea(*event);
        if (painted && painted->width > 2 && overlaps(*painted, area)) answered = Clock::now();
    }
    return answered ? bench::millisecondsBetween(pressed, *answered) : -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    bench::PaintedArea area;
    if (argc < 4 || std::sscanf(argv[2], "%d,%d,%d,%d", &area.x, &area.y, &area.width, &area.height) != 4) {
        std::fprintf(stderr, "usage: measure_keys WINDOW X,Y,WIDTH,HEIGHT KEYSYM [KEYSYM ...]\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    bench::XConnection x;
    x.watchPaints(window, false);
    x.sync();
    // The watch reports the whole window at once: no answer to anything.
    const auto settled = Clock::now() + std::chrono::milliseconds(200);
    while (x.nextEvent(settled)) {
    }

    std::vector<double> times;
    for (int i = 3; i < argc; ++i) {
        const auto keys = keycodesOf(x.get(), argv[i]);
        if (!keys) {
            std::fprintf(stderr, "measure_keys: no key gives %s\n", argv[i]);
            return 2;
        }
        const double ms = pressAndTime(x, *keys, area);
        if (ms < 0) {
            std::fprintf(stderr, "measure_keys: no answer to %s\n", argv[i]);
            return 1;
        }
        std::printf("key %s answer_ms=%.2f\n", argv[i], ms);
        times.push_back(ms);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("keys=%zu median_ms=%.2f largest_ms=%.2f\n", sorted.size(), sorted[sorted.size() / 2], sorted.back());
    return 0;
}
