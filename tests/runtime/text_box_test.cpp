// The text boxes' own drawing: the sunken edge, the caret that stops
// blinking when left alone, and long texts that pass whole through the
// clipboard and the Text property.
#include <QClipboard>
#include <QLineEdit>
#include <QStyleHints>
#include <QtTest>

#include "runtime/form_window.h"
#include "runtime/text_box.h"
#include "tests/runtime/form1_fixture.h"

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

// Blinks every 50 ms for 300 ms after the last input, so that no test waits
// for the ten seconds the program blinks.
constexpr int flashTimeMs = 100;
constexpr auto blinkingFor = 300ms;

const QColor backColour(192, 192, 255);
// The caret inverts the pixels it covers.
const QColor caretOnBack(63, 63, 0);

// Counts the paints of a widget.
struct PaintCount : QObject {
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

}  // namespace

class TextBoxDrawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { form_.reset(); }

    void sunkenEdge_data();
    void sunkenEdge();
    void caretStopsBlinkingWhenLeftAlone();
    void inputStartsTheBlinkingAgain_data();
    void inputStartsTheBlinkingAgain();
    void noCaretInALockedBox();
    void longTextPassesWhole();

private:
    forms::TextBoxControl* box(std::string_view name) { return control<forms::TextBoxControl>(*form_, name); }
    void showWithFocusIn(std::string_view name);
    bool caretShownIn(std::string_view name);
    void waitForTheBlinkingToStop(std::string_view name);

    std::unique_ptr<forms::FormWindow> form_;
};

void TextBoxDrawing::initTestCase() {
    QGuiApplication::styleHints()->setCursorFlashTime(flashTimeMs);
    prepareTestApplication();
    forms::TextCaret::setBlinkingFor(blinkingFor);
}

void TextBoxDrawing::init() { form_ = buildForm1(); }

void TextBoxDrawing::showWithFocusIn(std::string_view name) {
    form_->showForm();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    box(name)->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(box(name)->caret().blinking());
}

// Whether the box shows its caret after the last character of its text.
bool TextBoxDrawing::caretShownIn(std::string_view name) {
    const QRect area = box(name)->caret().area();
    return !area.isEmpty() && box(name)->grab().toImage().pixelColor(area.center()) == caretOnBack;
}

void TextBoxDrawing::waitForTheBlinkingToStop(std::string_view name) {
    QTRY_VERIFY_WITH_TIMEOUT(!box(name)->caret().blinking(), 2000);
}

void TextBoxDrawing::sunkenEdge_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("time field") << "h" << true;
    QTest::newRow("note") << "Text2" << true;
    QTest::newRow("caption box switched off") << "Text4" << false;
}

// Two pixels all round: grey and black above and left, white and light
// grey below and right; the corners belong to the edge below and right.
void TextBoxDrawing::sunkenEdge() {
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    forms::TextBoxControl* edged = box(name.toStdString());
    edged->setEnabled(enabled);
    form_->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    const QImage image = edged->grab().toImage();
    const int right = image.width() - 1, bottom = image.height() - 1, middleX = image.width() / 2,
              middleY = image.height() / 2;
    const QColor grey(128, 128, 128), black(0, 0, 0), white(255, 255, 255), light(192, 192, 192);
    const struct {
        QPoint at;
        QColor colour;
    } expected[] = {
        {{0, 0}, grey},           {{middleX, 0}, grey},          {{0, middleY}, grey},
        {{right - 1, 0}, grey},   {{0, bottom - 1}, grey},       {{1, 1}, black},
        {{middleX, 1}, black},    {{1, middleY}, black},         {{right, 0}, white},
        {{0, bottom}, white},     {{right, bottom}, white},      {{middleX, bottom}, white},
        {{right, middleY}, white}, {{right - 1, 1}, light},      {{1, bottom - 1}, light},
        {{middleX, bottom - 1}, light}, {{right - 1, middleY}, light}, {{2, 2}, backColour},
        {{right - 2, bottom - 2}, backColour},
    };
    for (const auto& [at, colour] : expected) {
        QVERIFY2(image.pixelColor(at) == colour,
                 qPrintable(QString("pixel %1,%2 is %3").arg(at.x()).arg(at.y()).arg(image.pixelColor(at).name())));
    }
}

void TextBoxDrawing::caretStopsBlinkingWhenLeftAlone() {
    box("Text2")->setText(std::string(20, ' '));
    showWithFocusIn("Text2");
    // While it blinks the caret is seen shown and hidden in turn.
    QTRY_VERIFY(!caretShownIn("Text2"));
    QTRY_VERIFY(caretShownIn("Text2"));
    waitForTheBlinkingToStop("Text2");
    QVERIFY(caretShownIn("Text2"));
    // Then nothing is painted any more.
    PaintCount paints(*box("Text2"));
    QTest::qWait(3 * flashTimeMs);
    QCOMPARE(paints.count, 0);
    QVERIFY(caretShownIn("Text2"));
}

void TextBoxDrawing::inputStartsTheBlinkingAgain_data() {
    QTest::addColumn<int>("input");
    enum { Key, Click, Focus };
    QTest::newRow("key") << int(Key);
    QTest::newRow("click") << int(Click);
    QTest::newRow("focus") << int(Focus);
}

void TextBoxDrawing::inputStartsTheBlinkingAgain() {
    QFETCH(int, input);
    showWithFocusIn("h");
    waitForTheBlinkingToStop("h");
    std::string_view blinking = "h";
    switch (input) {
    case 0: QTest::keyClick(box("h"), Qt::Key_Left); break;
    case 1: QTest::mouseClick(box("h"), Qt::LeftButton, {}, QPoint(20, 30)); break;
    default:
        QTest::keyClick(box("h"), Qt::Key_Tab);
        blinking = "m";
        break;
    }
    QVERIFY(box(blinking)->caret().blinking());
    waitForTheBlinkingToStop(blinking);
}

void TextBoxDrawing::noCaretInALockedBox() {
    showWithFocusIn("h");
    box("h")->setLocked(true);
    QVERIFY(!box("h")->caret().blinking());
    QVERIFY(!caretShownIn("h"));
    box("h")->setLocked(false);
    QVERIFY(box("h")->caret().blinking());
}

// A mebibyte of text, Chinese and digits, pasted into the note and copied
// out again, and written and read through Text.
void TextBoxDrawing::longTextPassesWhole() {
    QString pasted;
    while (pasted.size() < (1 << 20)) pasted += QStringLiteral("到时后我要0123456789");
    showWithFocusIn("Text2");
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(box("Text2"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box("Text2")->Text(), pasted.toStdString());

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box("Text2"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box("Text2"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);

    const std::string written = "x" + pasted.toStdString() + "y";
    box("h")->setText(written);
    QCOMPARE(box("h")->Text(), written);
}

QTEST_MAIN(TextBoxDrawing)
#include "text_box_test.moc"
