// Form1 as the runtime builds it: every control's place, look, text and tab
// position, the window itself, the stacking and the picture behind it all.
#include <algorithm>
#include <cmath>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "runtime/command_button.h"
#include "runtime/form_builder.h"
#include "runtime/format/stream.h"
#include "runtime/image_control.h"
#include "runtime/picture_cache.h"
#include "runtime/text_box.h"
#include "runtime/timer_control.h"
#include "tests/runtime/form1_fixture.h"
#include "window/form1.h"

using namespace testing_support;

namespace {

const QColor boxBack(192, 192, 255);
const QColor captionText(128, 128, 255);
const QColor black(0, 0, 0);
// The grey a disabled box draws its text in; disabledBoxesShowGreyText measures it against
// boxBack.
const QColor greyText(109, 109, 109);
// Image1 sits at (-192, -392), so the form pixel at (x, y) shows the picture pixel at (x + 192, y
// + 392).
const QPoint pictureOffset(192, 392);

// The eight controls that show, topmost first.
const QStringList shownControls{"Text4", "Text3", "Text2", "Text1", "Command1", "s", "m", "h"};

// The contrast ratio of two colours, from 1 to 21, by their relative
// luminance in sRGB.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        // The inverse sRGB transfer: channels at or below 0.04045 scale linearly, and larger ones
        // follow the power curve. For example, 0.5 gives about 0.214.
        const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance over the darker, each offset by 0.05. Black on white gives 1.05 / 0.05
    // = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Null when the name is not a control or the control is not a widget.
QWidget* widget(forms::FormWindow& form, const QString& name) {
    return control<QWidget>(form, name.toStdString());
}

}  // namespace

class Form1Layout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestApplication(); }
    // Each slot gets a freshly built, hidden form and an empty call log, so no state carries from
    // one slot into the next.
    void init() {
        form_ = buildForm1();
        calls().clear();
    }
    void cleanup() { form_.reset(); }

    void textBoxes_data();
    void textBoxes();
    void disabledBoxesShowGreyText_data();
    void disabledBoxesShowGreyText();
    void lockedBoxesKeepTheTextPointer();
    void commandButton();
    void tabOrder();
    void window();
    void focusIsInHoursWhenShown();
    void loadSwitchesTimer1Off();
    void storedTextsRaiseNoChange();
    void stacking();
    void pictureShowsOutsideTheControls();
    void eachPictureIsDecodedOnce();

private:
    std::unique_ptr<forms::FormWindow> form_;
};

void Form1Layout::textBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QColor>("text");  // invalid: the palette's window text
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("content");

    // The twelve leading spaces belong to Text4's stored text and must survive building.
    QTest::newRow("Text4") << "Text4" << QRect(104, 160, 433, 33) << captionText << 19 << false
                           << QString(12, ' ') + "请在下方输入计时时间";
    QTest::newRow("Text3") << "Text3" << QRect(0, 96, 145, 57) << captionText << 24 << true << "到时后我要";
    QTest::newRow("Text2") << "Text2" << QRect(144, 88, 145, 73) << QColor() << 32 << true << "";
    // The three leading spaces are likewise part of the stored text.
    QTest::newRow("Text1") << "Text1" << QRect(176, 16, 353, 43) << captionText << 35 << true << "   Zorvatel";
    QTest::newRow("s") << "s" << QRect(448, 216, 113, 73) << QColor() << 32 << true << "0";
    QTest::newRow("m") << "m" << QRect(264, 216, 113, 73) << black << 32 << true << "0";
    QTest::newRow("h") << "h" << QRect(80, 216, 113, 73) << black << 32 << true << "0";
}

void Form1Layout::textBoxes() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QColor, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QString, content);

    auto* box = control<forms::TextBoxControl>(*form_, name.toStdString());
    QVERIFY(box);
    QCOMPARE(box->geometry(), rect);
    QCOMPARE(box->palette().color(QPalette::Base), boxBack);
    // Rows with an invalid colour expect the application palette's Text colour, which means the
    // box must not override it.
    const QColor expectedText = text.isValid() ? text : QApplication::palette().color(QPalette::Text);
    QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text), expectedText);
    QCOMPARE(box->font().family(), QString("宋体"));
    QCOMPARE(box->font().pixelSize(), pixelSize);
    QCOMPARE(box->font().weight(), bold ? QFont::Bold : QFont::Normal);
    QCOMPARE(box->text(), content);
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(box->hasFrame());
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isReadOnly());
    // A limit above 32767 shows that the builder changed QLineEdit's default maximum of 32767.
    QVERIFY(box->maxLength() > 32767);
}

void Form1Layout::disabledBoxesShowGreyText_data() {
    QTest::addColumn<QString>("name");
    // Only these four boxes are checked; each is disabled only after the form is exposed.
    for (const char* name : {"Text1", "Text3", "Text4", "h"}) QTest::newRow(name) << name;
}

void Form1Layout::disabledBoxesShowGreyText() {
    QFETCH(QString, name);
    auto* box = control<QLineEdit>(*form_, name.toStdString());
    form_->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    box->setEnabled(false);
    // Inside the border: the back colour, and the text in the grey.
    const QImage shot = box->grab().toImage().copy(box->rect().adjusted(4, 4, -4, -4));
    // The middle pixel of the right edge lies past the text, so it must show the plain back
    // colour.
    QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() / 2), boxBack);
    // Starting from the back colour, the loop keeps the pixel with the lowest lightness. Lighter
    // antialiased edge pixels lose to the solid text colour.
    QColor darkest = boxBack;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            if (colour.lightness() < darkest.lightness()) darkest = colour;
        }
    }
    QCOMPARE(darkest, greyText);
    // The grey (109, 109, 109) on (192, 192, 255) gives about 3.01, just above the bound of 3.
    QVERIFY2(contrast(darkest, boxBack) >= 3.0, qPrintable(QString::number(contrast(darkest, boxBack))));
}

// Locking must not swap the I-beam pointer for another, and neither must unlocking.
void Form1Layout::lockedBoxesKeepTheTextPointer() {
    auto* h = control<forms::TextBoxControl>(*form_, "h");
    QCOMPARE(h->cursor().shape(), Qt::IBeamCursor);
    h->setLocked(true);
    QCOMPARE(h->cursor().shape(), Qt::IBeamCursor);
    h->setLocked(false);
    QCOMPARE(h->cursor().shape(), Qt::IBeamCursor);
}

void Form1Layout::commandButton() {
    auto* button = control<forms::CommandButtonControl>(*form_, "Command1");
    QVERIFY(button);
    QCOMPARE(button->geometry(), QRect(256, 312, 129, 65));
    QCOMPARE(button->palette().color(QPalette::Button), QColor(255, 255, 192));
    QCOMPARE(button->text(), QString("开始/停止"));
    QCOMPARE(button->font().family(), QString("宋体"));
    QCOMPARE(button->font().pixelSize(), 12);
    // The button is neither default nor auto-default, so Enter pressed in a text box does not
    // click it, as buttonKeys also checks.
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    // The face shows the back colour in the caption band.
    const QImage face = button->grab().toImage();
    // Pixel (6, 62) lies near the lower left corner of the 129 x 65 face.
    QCOMPARE(face.pixelColor(6, 62), QColor(255, 255, 192));
}

// Walks the focus chain from h, skipping widgets with no focus policy, until nine names are
// collected. Ending on h again shows that the chain closes into a loop over exactly these eight
// controls.
void Form1Layout::tabOrder() {
    const QStringList expected{"h", "m", "s", "Command1", "Text1", "Text2", "Text3", "Text4", "h"};
    QWidget* at = widget(*form_, "h");
    QStringList visited{at->objectName()};
    while (visited.size() < expected.size()) {
        do {
            at = at->nextInFocusChain();
        } while (at->focusPolicy() == Qt::NoFocus);
        visited << at->objectName();
    }
    QCOMPARE(visited, expected);
}

void Form1Layout::window() {
    QCOMPARE(form_->windowTitle(), QString("Zorvatel"));
    QCOMPARE(form_->size(), QSize(666, 419));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(form_->palette().color(QPalette::Window), QColor(255, 255, 128));
    QCOMPARE(form_->cursor().shape(), Qt::WhatsThisCursor);
    // Image1 sets no cursor of its own, so the form's cursor shows over the picture as well.
    QVERIFY(!widget(*form_, "Image1")->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(form_->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // 1080 x 1350 is the picture's own size. It is shifted up and left so that its point (192,
    // 392) lands on the client origin.
    QCOMPARE(widget(*form_, "Image1")->geometry(), QRect(-192, -392, 1080, 1350));
    // The picture is opaque where it shows: the form's colour is never painted beneath it.
    QVERIFY(widget(*form_, "Image1")->testAttribute(Qt::WA_OpaquePaintEvent));
}

void Form1Layout::focusIsInHoursWhenShown() {
    form_->showForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), widget(*form_, "h"));
}

void Form1Layout::loadSwitchesTimer1Off() {
    // The program's real Load handler runs here. The recorder gives Timer1 a handler, without
    // which a timer does not tick at all (see timerWithoutHandlerNeverRuns), so the check below
    // shows that Load itself stopped it.
    form_->bindHandler({"Form1", "Load", window::Form1_Load});
    form_->bindHandler(recording("Timer1", "Timer"));
    auto* timer1 = control<forms::TimerControl>(*form_, "Timer1");
    QVERIFY(timer1->Enabled());
    form_->raiseLoad();
    QVERIFY(!timer1->Enabled());
    QVERIFY(!timer1->isTicking());
    // Load leaves the interval at 1000.
    QCOMPARE(timer1->Interval(), 1000u);
}

void Form1Layout::storedTextsRaiseNoChange() {
    // The recorders are bound before Load and show, so any Change raised while the stored texts
    // are loaded or shown would be logged.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) form_->bindHandler(recording(box, "Change"));
    form_->raiseLoad();
    form_->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCOMPARE(calls(), std::vector<std::string>{});
    // A real new text set through the runtime does raise Change, which proves the recorders were
    // live all along.
    form_->textBox("Text1").setText("x");
    QCOMPARE(calls(), std::vector<std::string>{"Text1.Change"});
}

void Form1Layout::stacking() {
    // Qt stacks children in the order of the list, the last on top.
    QStringList stacked;
    // Prepending reverses children() so the list runs top first, matching shownControls.
    for (QObject* child : form_->children()) {
        if (child->isWidgetType()) stacked.prepend(child->objectName());
    }
    QCOMPARE(stacked.mid(0, 8), shownControls);
    // The picture beneath them, the labels beneath the picture.
    QCOMPARE(stacked.mid(8), QStringList({"Image1", "Label4", "Label3", "Label2", "Label1"}));
    // Where two boxes overlap, the upper one is hit.
    QCOMPARE(form_->childAt(144, 120), widget(*form_, "Text3"));
    // (144, 120) lies on column 144, which Text3 (x 0..144) and Text2 (x 144..288) share. (200,
    // 160) lies on row 160, which Text2 (y 88..160) and Text4 (y 160..192) share.
    QCOMPARE(form_->childAt(200, 160), widget(*form_, "Text4"));
}

void Form1Layout::pictureShowsOutsideTheControls() {
    // Both images are converted to RGB32, so pixel() returns values that can be compared directly.
    const QImage picture = QImage(PICTURE_FILE).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(1080, 1350));
    form_->showForm();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    const QImage shot = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(666, 419));
    QRegion controls;
    // Only the eight shown controls are cut out. The labels lie beneath the picture and are
    // covered by it.
    for (const QString& name : shownControls) controls += widget(*form_, name)->geometry();
    int compared = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (controls.contains(QPoint(x, y))) continue;
            // For example, the form pixel at (0, 0) must equal the picture pixel at (192, 392).
            const QPoint source = QPoint(x, y) + pictureOffset;
            if (shot.pixel(x, y) != picture.pixel(source)) {
                QFAIL(qPrintable(QString("pixel %1,%2 differs from the picture").arg(x).arg(y)));
            }
            ++compared;
        }
    }
    // More than half of the 666 x 419 = 279,054 client pixels must actually be compared, so
    // controls covering most of the form would fail the test.
    QVERIFY(compared > 666 * 419 / 2);
}

// The two Picture properties carry separate payload copies, yet the cache must decode the picture
// only once.
void Form1Layout::eachPictureIsDecodedOnce() {
    const auto description = std::get<format::Description>(format::read(form1Stream()));
    const auto picture = [&](const format::ObjectRecord& record, const char* property) {
        return *record.get<format::Picture>(property);
    };
    const format::Picture onImage = picture(*description.control("Image1"), "Picture");
    const format::Picture onButton = picture(*description.control("Command1"), "Picture");
    QVERIFY(onImage.payload.data() != onButton.payload.data());  // two copies in the stream
    // The cache is given every picture use found in the description before any picture is
    // requested.
    forms::PictureCache pictures(forms::pictureUses(description));
    const forms::DecodedPicture first = pictures.picture(onImage);
    QCOMPARE(first.size, QSize(1080, 1350));
    // Only the rows the window shows, from the picture's row 392 down to the
    // client area's bottom; the button's part lies within them.
    QCOMPARE(first.top, 392);
    // 392 + 419 = 811, so rows 392 through 810 of the 1350 are kept.
    QCOMPARE(first.rows.height(), 419);
    // The same decoded rows, shared rather than decoded again.
    QCOMPARE(pictures.picture(onButton).rows.cacheKey(), first.rows.cacheKey());
    // The form's Icon is a different picture, so it gets its own decoded rows.
    QVERIFY(pictures.picture(picture(description.form, "Icon")).rows.cacheKey() != first.rows.cacheKey());
}

QTEST_MAIN(Form1Layout)
#include "form1_layout_test.moc"
