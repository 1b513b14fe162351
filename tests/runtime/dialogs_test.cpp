// The runtime's boxes and routines: the message box, the run-time error box
// and the binding of platform routines by library and name.
#include <functional>

#include <QLabel>
#include <QScreen>
#include <QScrollBar>

#include <QPushButton>
#include <QMessageBox>
#include <QtTest>

#include "runtime/forms.h"
#include "runtime/note_view.h"
#include "runtime/run_time_error.h"
#include "tests/runtime/form1_fixture.h"

using namespace testing_support;

namespace {

// What a box showed, copied while it was open, so the checks can run after the modal call has
// returned and the box is gone.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Opens a box with `open`, notes what it shows, lets `inspect` look at it,
// and dismisses it with Enter (its default button).
SeenBox seeBox(const std::function<void()>& open, const std::function<void(QMessageBox&)>& inspect = {}) {
    // This stays default-constructed (empty title, NoIcon, NoButton) when no modal message box was
    // active, so the later comparisons fail instead of touching a missing box.
    SeenBox seen;
    // A zero-delay timer only fires once an event loop turns, which here is the box's own modal
    // loop started inside open(), so the lambda finds the box already showing.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Any other modal widget, or none at all, leaves seen untouched.
        if (box == nullptr) return;
        seen = {box->windowTitle(), box->text(),          box->textFormat(),
                box->icon(),        box->standardButtons(), box->standardButton(box->defaultButton())};
        if (inspect) inspect(*box);
        // Enter presses the default button, which ends the modal loop so that open() can return.
        QTest::keyClick(box, Qt::Key_Return);
    });
    open();
    return seen;
}

// Appends whole pieces until the size reaches at least length, so the result may overshoot: piece
// "ab" with length 3 gives "abab", 4 characters. A length of zero or less gives an empty string.
QString repeated(const QString& piece, qsizetype length) {
    QString text;
    while (text.size() < length) text += piece;
    return text;
}

}  // namespace

class Dialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestApplication(); }

    // First: it sees the application as start-up leaves it.
    void translationComesWithTheFirstBox();

    void messageBoxShowsThePromptAsTyped_data();
    void messageBoxShowsThePromptAsTyped();
    void messageBoxIcon_data();
    void messageBoxIcon();
    void boxIsWideEnoughForItsTitle_data();
    void boxIsWideEnoughForItsTitle();
    void longNoteScrollsInsideTheScreen_data();
    void longNoteScrollsInsideTheScreen();
    void runTimeErrorBox_data();
    void runTimeErrorBox();
    void bindRoutine_data();
    void bindRoutine();
};

// Before any box is shown, translate returns the untranslated OK. Showing the first box must
// install the translation, after which both the box's OK button and a fresh translate call give
// the translated text. The first check only holds because QtTest runs slots in declaration order,
// so no earlier slot has opened a box.
void Dialogs::translationComesWithTheFirstBox() {
    const auto ok = [] { return QCoreApplication::translate("QPlatformTheme", "OK"); };
    QCOMPARE(ok(), QString("OK"));
    QString button;
    seeBox([] { forms::MsgBox("x", 48, "快点去"); },
           [&](QMessageBox& box) { button = box.button(QMessageBox::Ok)->text(); });
    QCOMPARE(button, QString("确定"));
    QCOMPARE(ok(), QString("确定"));
}

// Each prompt must reach the box unchanged. Markup stays literal, the image reference is not
// loaded, and an empty prompt stays empty.
void Dialogs::messageBoxShowsThePromptAsTyped_data() {
    QTest::addColumn<QString>("prompt");
    QTest::newRow("empty") << "";
    QTest::newRow("bold markup") << "<b>x</b>";
    QTest::newRow("image markup") << "<img src=\"/tmp/none.png\">";
    QTest::newRow("Chinese") << "喝水";
}

void Dialogs::messageBoxShowsThePromptAsTyped() {
    QFETCH(QString, prompt);
    int result = 0;
    const SeenBox seen = seeBox([&] { result = forms::MsgBox(prompt.toStdString(), 48, "快点去"); });
    // MsgBox returns 1 after the box is closed with its OK button through Enter.
    QCOMPARE(result, 1);
    QCOMPARE(seen.title, QString("快点去"));
    QCOMPARE(seen.text, prompt);
    // PlainText keeps the markup rows literal; with AutoText they would be rendered.
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.defaultButton, QMessageBox::Ok);
}

void Dialogs::messageBoxIcon_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("0") << 0 << QMessageBox::NoIcon;
    QTest::newRow("16") << 16 << QMessageBox::Critical;
    QTest::newRow("32") << 32 << QMessageBox::Question;
    QTest::newRow("48") << 48 << QMessageBox::Warning;
    QTest::newRow("64") << 64 << QMessageBox::Information;
}

void Dialogs::messageBoxIcon() {
    QFETCH(int, style);
    QFETCH(QMessageBox::Icon, icon);
    QCOMPARE(seeBox([&] { forms::MsgBox("x", style, "t"); }).icon, icon);
}

// The narrowest client widths at which openbox, with its default theme,
// shows each title in full, measured in an X session: a box at least that
// wide shows its title whatever its text.
void Dialogs::boxIsWideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("leastWidth");
    // These two rows share a title and differ only in the note, so the width the box needs comes
    // from its title, not from its text.
    QTest::newRow("alert, empty note") << "快点去" << "" << 141;
    QTest::newRow("alert, short note") << "快点去" << "喝水" << 141;
    QTest::newRow("Latin title") << "Vantrel" << "x" << 154;
    QTest::newRow("long title") << "Zorvatel countdown timer" << "" << 273;
}

void Dialogs::boxIsWideEnoughForItsTitle() {
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(int, leastWidth);
    int width = 0;
    seeBox([&] { forms::MsgBox(prompt.toStdString(), 48, title.toStdString()); },
           [&](QMessageBox& box) { width = box.width(); });
    QVERIFY2(width >= leastWidth, qPrintable(QString("%1 px wide").arg(width)));
    // Not much wider than the title needs: the box is sized to it.
    QVERIFY2(width <= leastWidth + 40, qPrintable(QString("%1 px wide").arg(width)));
}

// A note of any length: the box stays within the screen, wraps the note and
// shows all of it, as typed, by scrolling inside the box.
void Dialogs::longNoteScrollsInsideTheScreen_data() {
    QTest::addColumn<QString>("note");
    // 1 << 20 is 1,048,576 UTF-16 units. The piece carries markup, so the view must still show
    // that markup as typed.
    QTest::newRow("1 MiB of words") << repeated("喝水 stretch <b>x</b> ", 1 << 20);
    // One unbroken word forces the view to wrap inside a word, since there are no spaces to break
    // at.
    QTest::newRow("1 MiB in one word") << repeated("x", 1 << 20);
    // 5000 lines of five units each (four characters plus the newline), 25,000 in all.
    QTest::newRow("many short lines") << repeated("起来走走\n", 5000);
}

void Dialogs::longNoteScrollsInsideTheScreen() {
    QFETCH(QString, note);
    QRect frame, area;
    QString shown, labelText;
    // -1 marks that no NoteView was found, so the comparison of top with 0 fails in that case.
    qsizetype top = -1, end = -1;
    seeBox([&] { forms::MsgBox(note.toStdString(), 48, "快点去"); },
           [&](QMessageBox& box) {
               frame = box.geometry();
               area = box.screen()->availableGeometry();
               // The label's own text must be empty, because the note is shown by the NoteView
               // instead.
               labelText = box.text();
               const auto* view = box.findChild<forms::NoteView*>();
               if (view == nullptr) return;
               shown = view->text();
               top = view->topLine();
               // Setting the scroll bar to its maximum moves the view to its end. topLine then
               // reports the offset where the last visible stretch begins.
               view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
               end = view->topLine();
           });
    // The whole frame must lie inside the screen's available area, whatever the length of the
    // note.
    QVERIFY2(area.contains(frame), qPrintable(QString("box %1 x %2").arg(frame.width()).arg(frame.height())));
    QVERIFY(labelText.isEmpty());
    QCOMPARE(shown, note);
    QCOMPARE(top, 0);
    // At the end, the last line is on show: a line's worth of text at most.
    QVERIFY2(end > note.size() - 200 && end <= note.size(), qPrintable(QString::number(end)));
}

// Listed numbers get a fixed message whatever their description, as rows 438 and 730 with
// description "x" show. For 453 and for the unlisted 51, the message is the description itself,
// markup included.
void Dialogs::runTimeErrorBox_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::newRow("13") << 13 << "Type mismatch" << "类型不匹配";
    QTest::newRow("6") << 6 << "Overflow" << "溢出";
    QTest::newRow("11") << 11 << "Division by zero" << "除数为零";
    QTest::newRow("5") << 5 << "Invalid procedure call" << "无效的过程调用或参数";
    QTest::newRow("48") << 48 << "Error in loading DLL x" << "加载 DLL 错误";
    QTest::newRow("438") << 438 << "x" << "对象不支持该属性或方法";
    QTest::newRow("730") << 730 << "x" << "控件未找到";
    QTest::newRow("453") << 453 << "找不到 DLL 入口点 F 于 user32" << "找不到 DLL 入口点 F 于 user32";
    QTest::newRow("other, with markup") << 51 << "<b>x</b>" << "<b>x</b>";
}

void Dialogs::runTimeErrorBox() {
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(QString, message);
    const forms::RunTimeError error(number, description.toStdString());
    const SeenBox seen = seeBox([&] { forms::showRunTimeErrorBox(error); });
    // The title is the application title set by prepareTestApplication, not the form's caption.
    QCOMPARE(seen.title, QString("Vantrel"));
    // For example, row 13 expects the fixed prefix, then '13' in quotes with a colon, then a blank
    // line, then that row's message.
    QCOMPARE(seen.text, QString("实时错误 '%1':\n\n%2").arg(number).arg(message));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// Library names match in any case, but routine names only match exactly. An unknown routine raises
// 453 and an unknown library raises 48.
void Dialogs::bindRoutine_data() {
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("routine");
    QTest::addColumn<int>("error");  // 0: bound
    QTest::newRow("FlashWindow") << "user32" << "FlashWindow" << 0;
    QTest::newRow("library in capitals") << "USER32" << "FlashWindow" << 0;
    QTest::newRow("routine in another case") << "user32" << "flashwindow" << 453;
    QTest::newRow("unknown routine") << "user32" << "FlashWindowEx" << 453;
    QTest::newRow("unknown library") << "kernel33" << "FlashWindow" << 48;
}

void Dialogs::bindRoutine() {
    QFETCH(QString, library);
    QFETCH(QString, routine);
    QFETCH(int, error);
    int raised = 0;
    void* bound = nullptr;
    // Both outcomes are recorded: a RunTimeError yields its number, a return yields the pointer.
    // An error value of 0 means no exception is expected.
    try {
        bound = forms::BindRoutine(library.toStdString(), routine.toStdString());
    } catch (const forms::RunTimeError& failure) {
        raised = failure.number();
        // The 453 message must contain the routine name exactly as asked for, for example
        // flashwindow in lower case.
        if (raised == 453) QVERIFY(QString::fromUtf8(failure.what()).contains(routine));
    }
    QCOMPARE(raised, error);
    // The pointer is non-null exactly when no error was raised.
    QCOMPARE(bound != nullptr, error == 0);
}

QTEST_MAIN(Dialogs)
#include "dialogs_test.moc"
