// The message boxes: the one the handlers call, and the run-time error box.
#include "runtime/message_box.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "runtime/form_window.h"
#include "runtime/forms.h"
#include "runtime/language.h"
#include "runtime/note_view.h"
#include "runtime/property_values.h"

namespace forms {

namespace {

constexpr int iconBits = 0x70;
constexpr int okButton = 1;

// The window manager's title bar, measured under openbox with its default
// theme: the title in Sans 8 pt bold, and around it the window icon, the
// three buttons and their padding, 108 pixels of the client's width. A few
// pixels more allow for Qt measuring text a little unlike the window manager.
constexpr int titleFontPoints = 8;
constexpr int titleBarOutsideTitle = 108;
constexpr int titleMeasureAllowance = 8;

// A text longer than this, or taller than a box may be, is shown in a view
// that lays out only what is on show; a shorter one as the box shows text.
constexpr qsizetype longestLabelText = 4096;
// Of the screen's work area, what a note's view may take: the rest is room
// for the box's frame, icon and button.
constexpr int noteWidthShare = 2;   // half the width, as a box's text gets
constexpr int noteWidthMost = 440;  // and no wider than a box wraps its text
constexpr double noteHeightShare = 2.0 / 3;

// The narrowest client area at which the window manager shows `title` in
// full in the title bar.
int titleBarWidth(const QString& title) {
    QFont font(QStringLiteral("Sans"), titleFontPoints, QFont::Bold);
    return QFontMetrics(font).horizontalAdvance(title) + titleBarOutsideTitle + titleMeasureAllowance;
}

QMessageBox::Icon iconOf(int buttonsAndIcon) {
    switch (buttonsAndIcon & iconBits) {
    case style::Critical: return QMessageBox::Critical;
    case style::Question: return QMessageBox::Question;
    case style::Exclamation: return QMessageBox::Warning;
    case style::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A message box with OK alone, its default, and its text as plain text.
class MessageBox : public QMessageBox {
public:
    explicit MessageBox(QWidget* parent) : QMessageBox(parent) {
        setStandardButtons(QMessageBox::Ok);
        setDefaultButton(QMessageBox::Ok);
        // The text may be the user's own: markup in it must show as typed
        // (and an <img> in it must not make Qt open a file).
        setTextFormat(Qt::PlainText);
    }

    void setShownText(const QString& text) {
        const QRect area = screen()->availableGeometry();
        const QSize noteSize(std::min(area.width() / noteWidthShare, noteWidthMost),
                             static_cast<int>(area.height() * noteHeightShare));
        if (fitsLabel(text, noteSize)) {
            setText(text);
        } else {
            showInView(text, noteSize);
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box to its text and centres it
        const int least = titleBarWidth(windowTitle());
        if (width() >= least) return;
        setFixedSize(least, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(least) : height());
        adjustPosition(parentWidget());
        setAttribute(Qt::WA_Moved, false);
    }

private:
    bool fitsLabel(const QString& text, QSize most) const {
        if (text.size() > longestLabelText) return false;
        const QRect needed = QFontMetrics(font()).boundingRect(QRect(0, 0, most.width(), INT_MAX),
                                                               Qt::TextWordWrap, text);
        return needed.height() <= most.height();
    }

    // The box's own label would lay the whole text out, however long: the
    // view takes its place.
    void showInView(const QString& text, QSize most) {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (label == nullptr || grid == nullptr) {
            setText(text);  // slow, but whole
            return;
        }
        setText(QString());
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        label->hide();
        grid->addWidget(new NoteView(text, most, this), row, column, rows, columns);
    }
};

// A child of the form, so that it goes with the form if it is never shown.
QPointer<MessageBox>& preparedBox() {
    static QPointer<MessageBox> box;
    return box;
}

std::unique_ptr<MessageBox> takeBox() {
    std::unique_ptr<MessageBox> box(preparedBox().data());
    preparedBox().clear();
    if (box && box->parentWidget() != FormWindow::current()) box.reset();
    return box ? std::move(box) : std::make_unique<MessageBox>(FormWindow::current());
}

// Builds the box a handler will most likely ask for, and draws it once off
// screen: what it needs is read and cached (the button's translation, the
// icon, the fonts for Chinese text) and its window exists, while it waits
// to be shown.
void prepareBox() {
    if (preparedBox() || FormWindow::current() == nullptr) return;
    loadTranslation();
    auto* box = new MessageBox(FormWindow::current());
    box->setIcon(QMessageBox::Warning);
    box->setText(QStringLiteral("确定 OK"));
    box->grab();
    box->setText(QString());
    box->winId();
    preparedBox() = box;
}

}  // namespace

void showMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    loadTranslation();
    const std::unique_ptr<MessageBox> box = takeBox();
    if (box->icon() != icon) box->setIcon(icon);
    box->setWindowTitle(title);
    box->setShownText(text);
    box->exec();
}

void prepareMessageBoxSoon(std::chrono::milliseconds delay) {
    if (preparedBox()) return;
    QTimer::singleShot(delay, [] { prepareBox(); });
}

// Every button set gives the OK button alone: the only one the program uses.
int MsgBox(const std::string& prompt, int buttonsAndIcon, const std::string& title) {
    showMessageBox(iconOf(buttonsAndIcon), qtString(title), qtString(prompt));
    return okButton;
}

}  // namespace forms
