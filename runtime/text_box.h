// A text box: a single-line edit with the Text, Locked and Enabled
// properties, raising Change and LostFocus.
#pragma once

#include <QLineEdit>

#include "runtime/event_dispatch.h"
#include "runtime/forms.h"
#include "runtime/text_caret.h"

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

    const TextCaret& caret() const { return caret_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The menu is built from Qt's texts: their translation is read first.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What a full paint of the box depends on. Qt lays out the whole text
    // for every paint, which for a long text takes far longer than a blink;
    // so a blink repaints only the caret, unless this has changed.
    struct Look {
        QString text;
        int cursor = 0;
        int selectionStart = 0;
        int selectionLength = 0;
        QSize size;
        bool focus = false;
        bool enabled = false;
        bool readOnly = false;
        bool active = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    void placeCaret();
    void paintSunkenEdge();

    Form& form_;
    Handler change_ = nullptr;
    Handler lostFocus_ = nullptr;
    TextCaret caret_;
    Look painted_;
    // Whether the caret is drawn in the pixels the box holds.
    bool caretShown_ = false;
};

}  // namespace forms
