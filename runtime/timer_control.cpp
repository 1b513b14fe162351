#include "runtime/timer_control.h"

#include <algorithm>
#include <cstdint>

namespace forms {

TimerControl::TimerControl(Form& form, bool enabled, std::uint32_t interval, QObject* parent)
    : QObject(parent), form_(form), enabled_(enabled) {
    // The coarse default may shift a tick by several per cent; a countdown
    // wants each one on time.
    clock_.setTimerType(Qt::PreciseTimer);
    clock_.setInterval(static_cast<int>(std::min<std::uint32_t>(interval, INT32_MAX)));
    connect(&clock_, &QTimer::timeout, this, [this] { raiseEvent(tick_, form_); });
}

bool TimerControl::Enabled() const { return enabled_; }

void TimerControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    restartClock();
}

std::uint32_t TimerControl::Interval() const { return static_cast<std::uint32_t>(clock_.interval()); }

bool TimerControl::bindEvent(std::string_view event, Handler handler) {
    if (event != "Timer") return false;
    tick_ = handler;
    restartClock();
    return true;
}

void TimerControl::restartClock() {
    // A timer with nothing to call, or an interval of 0, never wakes the
    // process up.
    if (enabled_ && tick_ != nullptr && clock_.interval() > 0) {
        clock_.start();
    } else {
        clock_.stop();
    }
}

}  // namespace forms
