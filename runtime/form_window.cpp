#include "runtime/form_window.h"

#include <chrono>
#include <stdexcept>

#include <QApplication>
#include <QScreen>

#include "runtime/text_box.h"
#include "runtime/window_placement.h"

namespace forms {

namespace {

// How long to wait for the window manager to tell the frame's size.
constexpr std::chrono::milliseconds frameExtentsWait{300};

}  // namespace

FormWindow::FormWindow(std::string name) : name_(std::move(name)) {
    // QApplication reports every move of the focus, including those into and
    // out of the window as a whole, which a focus-out of the box alone does
    // not tell apart from a move to another control.
    focusTracking_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { followFocus(now); });
}

FormWindow::~FormWindow() {
    // The focus leaves the controls while QWidget's destructor runs, when this
    // object's own members are already gone.
    disconnect(focusTracking_);
}

FormWindow* FormWindow::current() {
    FormWindow* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<FormWindow*>(widget)) {
            if (form->isActiveWindow()) return form;
            if (found == nullptr) found = form;
        }
    }
    return found;
}

QObject* FormWindow::control(std::string_view name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

TextBox& FormWindow::textBox(std::string_view name) {
    QObject* found = control(name);
    if (found == nullptr) {
        throw RunTimeError(errors::ControlNotFound, "Control not found: " + std::string(name));
    }
    auto* box = dynamic_cast<TextBox*>(found);
    if (box == nullptr) {
        throw RunTimeError(errors::PropertyNotSupported,
                           std::string(name) + " is not a text box");
    }
    return *box;
}

Timer& FormWindow::timer(std::string_view name) {
    QObject* found = control(name);
    if (found == nullptr) {
        throw RunTimeError(errors::ControlNotFound, "Control not found: " + std::string(name));
    }
    auto* clock = dynamic_cast<Timer*>(found);
    if (clock == nullptr) {
        throw RunTimeError(errors::PropertyNotSupported, std::string(name) + " is not a timer");
    }
    return *clock;
}

WindowHandle FormWindow::hWnd() const { return static_cast<WindowHandle>(winId()); }

bool FormWindow::bindEvent(std::string_view event, Handler handler) {
    if (event != "Load") return false;
    load_ = handler;
    return true;
}

void FormWindow::addControl(const std::string& name, QObject* control) {
    controls_[name] = control;
}

void FormWindow::bindHandler(const HandlerBinding& binding) {
    EventSource* source = nullptr;
    if (binding.control == name_) {
        source = this;
    } else if (QObject* found = control(binding.control)) {
        source = dynamic_cast<EventSource*>(found);
    } else {
        throw std::invalid_argument("no control named " + std::string(binding.control) +
                                    " on " + name_);
    }
    if (source == nullptr || !source->bindEvent(binding.event, binding.handler)) {
        throw std::invalid_argument(std::string(binding.control) + " raises no event " +
                                    std::string(binding.event));
    }
}

void FormWindow::raiseLoad() { raiseEvent(load_, *this); }

void FormWindow::showForm() {
    if (centredOnScreen_) placeOnScreen();
    show();
}

void FormWindow::placeOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Qt learns the frame's size only once the window manager has framed the
    // shown window, too late to centre it without a jump; so create the
    // native window and ask the window manager beforehand.
    // The window manager counts in device pixels, Qt in scaled ones.
    const QMargins frame = frameExtents() / screen->devicePixelRatio();
    const QSize outer = size().grownBy(frame);
    const QPoint outerAt = centredFramePosition(outer, screen->geometry(), screen->availableGeometry());
    // Once the native window exists, move() places the client area.
    move(outerAt + QPoint(frame.left(), frame.top()));
}

void FormWindow::setCentredOnScreen(bool centred) {
    centredOnScreen_ = centred;
    if (!centred || frameRequest_) return;
    const WId native = winId();
    if (x11::isAvailable()) frameRequest_ = std::make_unique<x11::FrameExtentsRequest>(native);
}

QMargins FormWindow::frameExtents() {
    if (!frameRequest_) return {};  // no window manager to ask
    const QMargins frame = frameRequest_->extents(frameExtentsWait).value_or(QMargins());
    frameRequest_.reset();  // its connection is no longer needed
    return frame;
}

void FormWindow::followFocus(QWidget* now) {
    // Focus leaving the form (window deactivated, a modal box opened) is not a
    // LostFocus; the control that had it keeps it as far as the form goes.
    if (now == nullptr || now->window() != this) return;
    QWidget* previous = focusOwner_;
    focusOwner_ = now;
    // The form itself takes the focus only from a control being disabled,
    // which loses it to no other control: no LostFocus.
    if (previous == nullptr || previous == now || now == this) return;
    if (auto* box = dynamic_cast<TextBoxControl*>(previous)) box->raiseLostFocus();
}

bool FormWindow::focusNextPrevChild(bool next) {
    QWidget* focused = focusWidget();
    // Qt moves the focus on to the next control when a handler disables the
    // one that has it, and the keys typed next would edit that control. The
    // form keeps the focus instead, so those keys reach no control.
    if (focused != nullptr && focused != this && !focused->isEnabled()) {
        disabledWithFocus_ = focused;
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (focused == this && disabledWithFocus_ != nullptr) {
        QWidget* stop = tabStopBeside(disabledWithFocus_, next);
        if (stop != nullptr) stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return stop != nullptr;
    }
    return QWidget::focusNextPrevChild(next);
}

QWidget* FormWindow::tabStopBeside(QWidget* from, bool next) const {
    // The focus chain is a cycle through every widget of the form.
    for (QWidget* at = from;;) {
        at = next ? at->nextInFocusChain() : at->previousInFocusChain();
        if (at == from) return nullptr;
        if (at != this && at->window() == this && at->isEnabled() && at->isVisibleTo(this) &&
            (at->focusPolicy() & Qt::TabFocus)) {
            return at;
        }
    }
}

}  // namespace forms
