// A timer: raises Timer every Interval milliseconds while Enabled.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include "runtime/event_dispatch.h"
#include "runtime/forms.h"

namespace forms {

class TimerControl : public QObject, public Timer, public EventSource {
public:
    TimerControl(Form& form, bool enabled, std::uint32_t interval, QObject* parent);
    ~TimerControl() override;

    bool Enabled() const override;
    void setEnabled(bool enabled) override;
    std::uint32_t Interval() const override;

    // Timer.
    bool bindEvent(std::string_view event, Handler handler) override;

    // Whether the underlying clock runs (only with a handler to call).
    bool isTicking() const { return ticking_; }

private:
    // (Re)starts the clock for a full interval, or stops it.
    void restartClock();
    void elapsed();

    Form& form_;
    bool enabled_;
    std::uint32_t interval_;
    Handler tick_ = nullptr;
    // The clock is a timerfd: the kernel keeps its period to the microsecond
    // and wakes the event loop once per tick, where Qt's own timers round the
    // wait to whole milliseconds and come about 1.5 ms late.
    int clock_ = -1;
    QSocketNotifier* clockReady_ = nullptr;
    bool ticking_ = false;
};

}  // namespace forms
