// A text box: a single-line edit with the Text, Locked and Enabled
// properties, raising Change and LostFocus.
#pragma once

#include <QLineEdit>

#include "runtime/event_dispatch.h"
#include "runtime/forms.h"

namespace forms {

class TextBoxControl : public QLineEdit, public TextBox, public EventSource {
public:
    TextBoxControl(Form& form, QWidget* parent);

    std::string Text() const override;
    void setText(const std::string& text) override;
    bool Locked() const override;
    void setLocked(bool locked) override;
    bool Enabled() const override;
    void setEnabled(bool enabled) override;

    // Change and LostFocus.
    bool bindEvent(std::string_view event, Handler handler) override;

    // Called by the form when the focus has moved from this box to another
    // of its controls.
    void raiseLostFocus();

private:
    Form& form_;
    Handler change_ = nullptr;
    Handler lostFocus_ = nullptr;
};

}  // namespace forms
