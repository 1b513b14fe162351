#include "runtime/timer_control.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

#include "runtime/message_box.h"

namespace forms {

namespace {

itimerspec everyInterval(std::uint32_t milliseconds) {
    const timespec period{static_cast<time_t>(milliseconds / 1000),
                          static_cast<long>(milliseconds % 1000) * 1000000L};
    return itimerspec{period, period};
}

}  // namespace

TimerControl::TimerControl(Form& form, bool enabled, std::uint32_t interval, QObject* parent)
    : QObject(parent), form_(form), enabled_(enabled), interval_(interval) {
    clock_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clock_ < 0) throw std::runtime_error("no timer can be created");
    clockReady_ = new QSocketNotifier(clock_, QSocketNotifier::Read, this);
    connect(clockReady_, &QSocketNotifier::activated, this, [this] { elapsed(); });
}

TimerControl::~TimerControl() {
    delete clockReady_;  // before the descriptor it watches is closed
    close(clock_);
}

bool TimerControl::Enabled() const { return enabled_; }

void TimerControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    restartClock();
    // Its handler may open a box, maybe after a long wait: have the box ready
    // by then. It is got ready once the repaint that follows this write is
    // out, long before the first tick: it delays neither.
    if (ticking_) prepareMessageBoxSoon(std::chrono::milliseconds(interval_ / 10));
}

std::uint32_t TimerControl::Interval() const { return interval_; }

bool TimerControl::bindEvent(std::string_view event, Handler handler) {
    if (event != "Timer") return false;
    tick_ = handler;
    restartClock();
    return true;
}

void TimerControl::restartClock() {
    // A timer with nothing to call, or an interval of 0, never wakes the
    // process up. Arming again starts a full interval from now; disarming
    // drops the interval under way, and either forgets a tick that fell due
    // but was not yet raised.
    ticking_ = enabled_ && tick_ != nullptr && interval_ > 0;
    const itimerspec setting = ticking_ ? everyInterval(interval_) : itimerspec{};
    timerfd_settime(clock_, 0, &setting, nullptr);
}

void TimerControl::elapsed() {
    // Ticks that fell due while the thread was busy come as one, as a
    // platform timer's do.
    std::uint64_t expirations = 0;
    if (read(clock_, &expirations, sizeof expirations) != sizeof expirations) return;
    if (ticking_) raiseEvent(tick_, form_);
}

}  // namespace forms
