#include "runtime/text_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <qdrawutil.h>

#include <limits>

namespace forms {

namespace {

// What the box draws itself, the style leaves out: Qt's text cursor is
// drawn with no width, so that the pixels the box keeps hold none (the box
// draws its own, TextCaret); its panel is the back colour alone, without
// the style's frame or focus ring (the box draws the sunken edge).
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

TextBoxControl::TextBoxControl(Form& form, QWidget* parent) : QLineEdit(parent), form_(form), caret_(*this, [this] { keepContent(); }) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrame(true);
    setStyle(textBoxStyle());
    // A text box holds texts of any length; Qt's default stops at 32,767.
    setMaxLength(std::numeric_limits<int>::max());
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

void TextBoxControl::setLocked(bool locked) { setReadOnly(locked); }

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

TextBoxControl::Look TextBoxControl::look() const {
    return {text(),  cursorPosition(), selectionStart(), selectionLength(), size(),
            hasFocus(), isEnabled(),   isReadOnly(),     isActiveWindow()};
}

void TextBoxControl::paintEvent(QPaintEvent* event) {
    if (keepingContent_) {
        QLineEdit::paintEvent(event);
        paintSunkenEdge();
        return;
    }
    // A blink repaints no more than the caret, from the pixels kept; any
    // other paint, or one after a change the box was not told of, is Qt's.
    if (caret_.area().contains(event->rect()) && !content_.isNull() && look() == kept_) {
        QPainter(this).drawPixmap(0, 0, content_);
    } else {
        QLineEdit::paintEvent(event);
        paintSunkenEdge();
        placeCaret();
    }
    if (caret_.visible()) {
        QPainter painter(this);
        painter.setClipRect(rect().adjusted(sunkenEdgeWidth, sunkenEdgeWidth, -sunkenEdgeWidth, -sunkenEdgeWidth));
        TextCaret::paint(painter, caret_.area());
    }
}

void TextBoxControl::keepContent() {
    Look now = look();
    if (!content_.isNull() && now == kept_) return;
    kept_ = std::move(now);
    content_ = QPixmap(size() * devicePixelRatio());
    content_.setDevicePixelRatio(devicePixelRatio());
    content_.fill(Qt::transparent);
    keepingContent_ = true;
    render(&content_, QPoint(), QRegion(), {});
    keepingContent_ = false;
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
