// A form: the top-level window, its controls by name, Load, LostFocus of its
// text boxes, and its placement when it is shown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <QPointer>
#include <QWidget>

#include "runtime/event_dispatch.h"
#include "runtime/forms.h"
#include "runtime/x11_window_manager.h"

namespace forms {

class FormWindow : public QWidget, public Form, public EventSource {
public:
    explicit FormWindow(std::string name);
    ~FormWindow() override;

    // The form the runtime's boxes belong to; nullptr where there is none.
    static FormWindow* current();

    const std::string& name() const { return name_; }

    TextBox& textBox(std::string_view name) override;
    Timer& timer(std::string_view name) override;
    WindowHandle hWnd() const override;

    // Load.
    bool bindEvent(std::string_view event, Handler handler) override;

    // Registers a control under its name; the form's children own it.
    void addControl(const std::string& name, QObject* control);
    QObject* control(std::string_view name) const;

    // Binds a handler to the event of the control (or of the form) it names;
    // throws std::invalid_argument where there is no such control or event.
    void bindHandler(const HandlerBinding& binding);

    void raiseLoad();

    // Whether show() centres the whole window, frame included, on the screen.
    // Set once the window's flags are: the window manager is asked for the
    // frame it will draw at once, and answers while the controls are built.
    void setCentredOnScreen(bool centred);
    // Shows the window, placed as set; the focus goes to the control the
    // builder marked for it.
    void showForm();

protected:
    // Tab and Shift+Tab, and Qt's move of the focus away from a control that
    // is disabled while it has the focus.
    bool focusNextPrevChild(bool next) override;

private:
    void placeOnScreen();
    QMargins frameExtents();
    void followFocus(QWidget* now);
    // The next control after `from` in the tab order that can take the focus
    // (the previous one where next is false); nullptr where there is none.
    QWidget* tabStopBeside(QWidget* from, bool next) const;

    std::string name_;
    std::map<std::string, QObject*, std::less<>> controls_;
    Handler load_ = nullptr;
    bool centredOnScreen_ = false;
    std::unique_ptr<x11::FrameExtentsRequest> frameRequest_;
    // The control of this form that last had the focus, or the form itself
    // while no control has it; the focus may be outside the form meanwhile
    // (window deactivated, modal box open).
    QPointer<QWidget> focusOwner_;
    // The control that was disabled while it had the focus: Tab goes on from
    // there while the form itself holds the focus.
    QPointer<QWidget> disabledWithFocus_;
    QMetaObject::Connection focusTracking_;
};

}  // namespace forms
