// A timer: raises Timer every Interval milliseconds while Enabled.
#pragma once

#include <QObject>
#include <QTimer>

#include "runtime/event_dispatch.h"
#include "runtime/forms.h"

namespace forms {

class TimerControl : public QObject, public Timer, public EventSource {
public:
    TimerControl(Form& form, bool enabled, std::uint32_t interval, QObject* parent);

    bool Enabled() const override;
    void setEnabled(bool enabled) override;
    std::uint32_t Interval() const override;

    // Timer.
    bool bindEvent(std::string_view event, Handler handler) override;

    // Whether the underlying clock runs (only with a handler to call).
    bool isTicking() const { return clock_.isActive(); }

private:
    // (Re)starts the clock for a full interval, or stops it.
    void restartClock();

    Form& form_;
    QTimer clock_;
    bool enabled_;
    Handler tick_ = nullptr;
};

}  // namespace forms
