#include "runtime/text_box.h"

#include <limits>

namespace forms {

TextBoxControl::TextBoxControl(Form& form, QWidget* parent) : QLineEdit(parent), form_(form) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrame(true);
    // A text box holds texts of any length; Qt's default stops at 32,767.
    setMaxLength(std::numeric_limits<int>::max());
    // A text box takes no dropped text: a drop puts text in without giving
    // the box the focus, so the box would never lose it either, and LostFocus
    // would not see the text. Pasting needs the focus and stays.
    setAcceptDrops(false);
    // textChanged comes for the user's edits and for every write of a new
    // text, as Change does; the stored text is set before any handler is
    // bound, so it raises nothing.
    connect(this, &QLineEdit::textChanged, this, [this] { raiseEvent(change_, form_); });
}

std::string TextBoxControl::Text() const { return text().toStdString(); }

void TextBoxControl::setText(const std::string& text) {
    QLineEdit::setText(QString::fromStdString(text));
}

bool TextBoxControl::Locked() const { return isReadOnly(); }

void TextBoxControl::setLocked(bool locked) {
    setReadOnly(locked);
    // A locked box still takes the focus, the caret and selections; Qt gives
    // a read-only edit the arrow, we keep the text pointer.
    setCursor(Qt::IBeamCursor);
}

bool TextBoxControl::Enabled() const { return isEnabled(); }

void TextBoxControl::setEnabled(bool enabled) { QWidget::setEnabled(enabled); }

bool TextBoxControl::bindEvent(std::string_view event, Handler handler) {
    if (event == "Change") {
        change_ = handler;
    } else if (event == "LostFocus") {
        lostFocus_ = handler;
    } else {
        return false;
    }
    return true;
}

void TextBoxControl::raiseLostFocus() { raiseEvent(lostFocus_, form_); }

}  // namespace forms
