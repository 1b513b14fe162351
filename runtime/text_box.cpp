#include "runtime/text_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <limits>

#include "runtime/language.h"

namespace forms {

namespace {

// What the box draws itself, the style leaves out: Qt's text cursor is
// drawn with no width (the box draws its own, TextCaret), and the panel is
// the back colour alone, without the style's frame or focus ring (the box
// draws the sunken edge over it).
class TextBoxStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) {
            painter->fillRect(option->rect, option->palette.base());
        } else {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};

QProxyStyle* textBoxStyle() {
    static auto* style = new TextBoxStyle;
    return style;
}

// The colours of the classic sunken edge: button shadow and highlight
// outside, dark shadow and light inside.
const QPalette& sunkenEdgeColours() {
    static const QPalette colours = [] {
        QPalette palette;
        palette.setColor(QPalette::Dark, QColor(128, 128, 128));
        palette.setColor(QPalette::Light, QColor(255, 255, 255));
        palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
        palette.setColor(QPalette::Midlight, QColor(192, 192, 192));
        return palette;
    }();
    return colours;
}

constexpr int sunkenEdgeWidth = 2;

}  // namespace

TextBoxControl::TextBoxControl(Form& form, QWidget* parent) : QLineEdit(parent), form_(form), caret_(*this) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrame(true);
    setStyle(textBoxStyle());
    // Every pixel is painted (the panel, then the edge): nothing beneath
    // needs painting first, and what the box painted stays for the caret.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void TextBoxControl::contextMenuEvent(QContextMenuEvent* event) {
    loadTranslation();
    QLineEdit::contextMenuEvent(event);
}

TextBoxControl::Look TextBoxControl::look() const {
    return {text(),  cursorPosition(), selectionStart(), selectionLength(), size(),
            hasFocus(), isEnabled(),   isReadOnly(),     isActiveWindow()};
}

void TextBoxControl::paintEvent(QPaintEvent* event) {
    // A blink repaints the caret alone: the box is opaque, so it still holds
    // its pixels there, and inverting them again shows or hides the caret.
    // Anything else is Qt's paint, which lays out the whole text.
    const bool blink = caret_.area().contains(event->rect()) && look() == painted_;
    if (!blink) {
        QLineEdit::paintEvent(event);
        paintSunkenEdge();
        if (!(visibleRegion() - event->region()).isEmpty()) {
            // Part of what shows of the box only: the whole of it follows,
            // caret and all.
            update();
            return;
        }
        painted_ = look();
        placeCaret();
        caretShown_ = false;
    }
    if (caretShown_ != caret_.visible()) {
        QPainter painter(this);
        painter.setClipRect(rect().adjusted(sunkenEdgeWidth, sunkenEdgeWidth, -sunkenEdgeWidth, -sunkenEdgeWidth));
        TextCaret::paint(painter, caret_.area());
        caretShown_ = !caretShown_;
    }
}

void TextBoxControl::placeCaret() {
    // Finding the caret's place costs a walk over the text: only where one shows.
    if (!hasFocus() || isReadOnly()) {
        caret_.setArea({});
        return;
    }
    // Qt's cursor rectangle is wider than the caret: 5 pixels to the left of
    // it, and one row taller.
    const QRect area = cursorRect();
    const int width = textBoxStyle()->baseStyle()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    caret_.setArea(QRect(area.x() + 5, area.y(), width, area.height() - 1));
}

void TextBoxControl::paintSunkenEdge() {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), sunkenEdgeColours(), true);
}

}  // namespace forms
