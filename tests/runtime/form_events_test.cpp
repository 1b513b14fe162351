// Events of Form1's controls as the handlers rely on them: LostFocus only
// for a move to another control, before the Click that took the focus;
// Change; the timer's Enabled; the button's keys; binding and lookup errors;
// and errors raised by handlers.
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "runtime/form_window.h"
#include "runtime/run_time_error.h"
#include "runtime/text_box.h"
#include "runtime/timer_control.h"
#include "tests/runtime/form1_fixture.h"

using namespace testing_support;
using Calls = std::vector<std::string>;

class FormEvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestApplication(); }
    void init();
    void cleanup();

    void lostFocusOnTab();
    void lostFocusRunsBeforeTheClickThatTookTheFocus();
    void noLostFocusWhenTheWindowIsDeactivated();
    void lostFocusOnceWhenReactivatedOnAnotherControl();
    void noLostFocusForAModalBox();
    void noEventsWhileTheFormCloses();
    void noLostFocusWhenTheFocusedBoxIsSwitchedOff();
    void changeForEveryNewText();
    void timerEnabled();
    void timerWithoutHandlerNeverRuns();
    void buttonKeys_data();
    void buttonKeys();
    void bindingErrors_data();
    void bindingErrors();
    void lookupErrors();
    void handlerErrorsAreReported();

private:
    QWidget* widget(std::string_view name) { return control<QWidget>(*form_, name); }
    void showWithFocusIn(std::string_view name);

    std::unique_ptr<forms::FormWindow> form_;
    // The numbers of the errors handed to the run-time error action, in order, collected instead
    // of being shown in a box during each slot.
    std::vector<int> reported_;
};

// Each slot starts with a new form, recorders on the LostFocus of h, m and s and on Command1's
// Click, an empty log and an action that collects error numbers.
void FormEvents::init() {
    form_ = buildForm1();
    for (const char* field : {"h", "m", "s"}) form_->bindHandler(recording(field, "LostFocus"));
    form_->bindHandler(recording("Command1", "Click"));
    calls().clear();
    reported_.clear();
    forms::setRunTimeErrorAction([this](const forms::RunTimeError& error) { reported_.push_back(error.number()); });
}

void FormEvents::cleanup() {
    form_.reset();
    // The action captures this, so it is cleared before the fixture moves on.
    forms::setRunTimeErrorAction({});
}

// The window must be active before setFocus, so the focus lands in an active window. The log is
// cleared last, so focus moves made while showing are not counted.
void FormEvents::showWithFocusIn(std::string_view name) {
    form_->showForm();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    widget(name)->setFocus(Qt::OtherFocusReason);
    calls().clear();
}

void FormEvents::lostFocusOnTab() {
    showWithFocusIn("h");
    QTest::keyClick(widget("h"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget("m"));
    QTest::keyClick(widget("m"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), widget("h"));
    // Tab from h and Backtab from m each log the box that lost the focus, in that order.
    QCOMPARE(calls(), Calls({"h.LostFocus", "m.LostFocus"}));
}

void FormEvents::lostFocusRunsBeforeTheClickThatTookTheFocus() {
    showWithFocusIn("s");
    QWidget* button = widget("Command1");
    QTest::mousePress(button, Qt::LeftButton);
    // The press alone moves the focus, so s's LostFocus must already have run; Click follows only
    // on the release.
    QCOMPARE(calls(), Calls({"s.LostFocus"}));
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(calls(), Calls({"s.LostFocus", "Command1.Click"}));
}

void FormEvents::noLostFocusWhenTheWindowIsDeactivated() {
    showWithFocusIn("h");
    QLineEdit other;  // another window, whose own box takes the focus
    other.setFocus();
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(QApplication::focusWidget(), &other);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), widget("h"));
    // Leaving for another window and coming back to h is no move between controls, so nothing is
    // logged.
    QCOMPARE(calls(), Calls{});
}

void FormEvents::lostFocusOnceWhenReactivatedOnAnotherControl() {
    showWithFocusIn("h");
    QLineEdit other;
    other.setFocus();
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // A click on another control of the inactive window moves its focus there.
    QTest::mouseClick(widget("m"), Qt::LeftButton);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), widget("m"));
    // Exactly one LostFocus for h, even though the window was deactivated and reactivated in
    // between.
    QCOMPARE(calls(), Calls({"h.LostFocus"}));
}

void FormEvents::noLostFocusForAModalBox() {
    showWithFocusIn("h");
    // Close the box once it has taken the focus from h.
    QString focusWindow;
    // As in seeBox, the zero-delay timer fires inside the box's modal loop.
    QTimer::singleShot(0, [&focusWindow] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        box->activateWindow();  // offscreen, a new window is not activated by itself
        if (QTest::qWaitFor([box] { return QApplication::activeWindow() == box; })) {
            // The box's title reaching focusWindow shows that the focus really left h for the box.
            focusWindow = QApplication::focusWidget()->window()->windowTitle();
        }
        box->close();
    });
    forms::MsgBox("note", forms::style::Exclamation, "title");
    QCOMPARE(focusWindow, QString("title"));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), widget("h"));
    // The focus went to the box and came back to h without a LostFocus either way.
    QCOMPARE(calls(), Calls{});
}

void FormEvents::noEventsWhileTheFormCloses() {
    showWithFocusIn("m");
    // Destroying the form while m has the focus must not raise m's LostFocus.
    form_.reset();
    QCOMPARE(calls(), Calls{});
}

void FormEvents::noLostFocusWhenTheFocusedBoxIsSwitchedOff() {
    // Text3's Change handler disables Text3 itself, the very box that has the focus.
    form_->bindHandler({"Text3", "Change", [](forms::Form& form) {
                            calls().push_back("Text3.Change");
                            form.textBox("Text3").setEnabled(false);
                        }});
    form_->bindHandler(recording("Text3", "LostFocus"));
    showWithFocusIn("Text3");
    QWindow* window = form_->windowHandle();
    // The keys go to the window, not to Text3, because Text3 is disabled after the first one. 'x'
    // raises the one Change and disables the box, and 'y' reaches no box.
    QTest::keyClick(window, 'x');
    QTest::keyClick(window, 'y');
    // With its focused box disabled, the focus stays on the form itself rather than moving to
    // another control.
    QCOMPARE(QApplication::focusWidget(), form_.get());

    // Away from the window and back: the focus returns to no control.
    QLineEdit other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_.get());

    // Tab from the form goes to Text4, which follows Text3 in the tab order.
    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget("Text4"));
    // The click moves the focus from Text4 to h, and Text4 has no recorder. The Tab that follows
    // leaves h and logs h.LostFocus.
    QTest::mouseClick(widget("h"), Qt::LeftButton);
    QTest::keyClick(window, Qt::Key_Tab);
    // Text3.LostFocus never appears: the disabled box gave up the focus without raising the event.
    QCOMPARE(calls(), Calls({"Text3.Change", "h.LostFocus"}));
}

void FormEvents::changeForEveryNewText() {
    form_->bindHandler(recording("Text2", "Change"));
    showWithFocusIn("Text2");
    // Typing gives two Changes, for "a" and then "ab". Setting the same text adds none, and
    // clearing it adds the third.
    QTest::keyClicks(widget("Text2"), "ab");
    form_->textBox("Text2").setText("ab");  // the same text: no change
    form_->textBox("Text2").setText("");
    QCOMPARE(calls(), Calls({"Text2.Change", "Text2.Change", "Text2.Change"}));
    QCOMPARE(form_->textBox("Text2").Text(), std::string());
}

void FormEvents::timerEnabled() {
    form_->bindHandler(recording("Timer1", "Timer"));
    // timer() is the object handlers use, while TimerControl is the widget that is asked whether
    // it actually ticks.
    auto& timer1 = form_->timer("Timer1");
    auto* clock = control<forms::TimerControl>(*form_, "Timer1");
    QVERIFY(timer1.Enabled());
    timer1.setEnabled(false);
    QVERIFY(!timer1.Enabled());
    QVERIFY(!clock->isTicking());
    timer1.setEnabled(true);
    QVERIFY(timer1.Enabled());
    QVERIFY(clock->isTicking());
    // With the recorder bound, the timer must fire. QTRY retries the comparison for up to 3000 ms
    // until the log holds exactly one Timer entry.
    QTRY_COMPARE_WITH_TIMEOUT(calls(), Calls({"Timer1.Timer"}), 3000);
    timer1.setEnabled(false);
    QVERIFY(!clock->isTicking());
}

// Timer2 is enabled in the stream, yet without a Timer handler it never starts ticking.
void FormEvents::timerWithoutHandlerNeverRuns() {
    auto* timer2 = control<forms::TimerControl>(*form_, "Timer2");
    QVERIFY(timer2->Enabled());
    QCOMPARE(timer2->Interval(), 500u);
    QVERIFY(!timer2->isTicking());
}

void FormEvents::buttonKeys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("clicks");
    // Enter, keypad Enter and Space click the focused button, while Esc does not. No key pressed
    // in a text box clicks the button.
    QTest::newRow("Enter on the button") << "Command1" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on the button") << "Command1" << int(Qt::Key_Enter) << true;
    QTest::newRow("Space on the button") << "Command1" << int(Qt::Key_Space) << true;
    QTest::newRow("Esc on the button") << "Command1" << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter in a box") << "Text2" << int(Qt::Key_Return) << false;
    QTest::newRow("Esc in a box") << "Text2" << int(Qt::Key_Escape) << false;
}

void FormEvents::buttonKeys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, clicks);
    showWithFocusIn(focus.toStdString());
    // The key goes to whatever has the focus, so the row's focus name decides its target.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(calls(), clicks ? Calls({"Command1.Click"}) : Calls{});
}

void FormEvents::bindingErrors_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("event");
    // Each row names either a missing control or an event that the control does not raise. Binding
    // must throw invalid_argument instead of ignoring the pair.
    QTest::newRow("no such control") << "Text9" << "Change";
    QTest::newRow("a timer has no Click") << "Timer1" << "Click";
    QTest::newRow("a text box has no Timer") << "h" << "Timer";
    QTest::newRow("a button has no Change") << "Command1" << "Change";
    QTest::newRow("the form has no Click") << "Form1" << "Click";
    QTest::newRow("an image raises none here") << "Image1" << "Click";
}

void FormEvents::bindingErrors() {
    QFETCH(QString, control);
    QFETCH(QString, event);
    const std::string controlName = control.toStdString();
    const std::string eventName = event.toStdString();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             form_->bindHandler({controlName, eventName, [](forms::Form&) {}}));
}

void FormEvents::lookupErrors() {
    // Returns the RunTimeError's number, or 0 when the access throws nothing.
    const auto numberOf = [](const auto& access) {
        try {
            access();
        } catch (const forms::RunTimeError& error) {
            return error.number();
        }
        return 0;
    };
    QCOMPARE(numberOf([&] { form_->textBox("nothing"); }), forms::errors::ControlNotFound);
    // A name of the wrong kind differs from a missing name: PropertyNotSupported instead of
    // ControlNotFound.
    QCOMPARE(numberOf([&] { form_->textBox("Timer1"); }), forms::errors::PropertyNotSupported);
    QCOMPARE(numberOf([&] { form_->timer("h"); }), forms::errors::PropertyNotSupported);
    QCOMPARE(numberOf([&] { form_->timer("Timer1"); }), 0);
}

void FormEvents::handlerErrorsAreReported() {
    // The handlers' errors go only as far as the run-time error action, so both setText calls
    // return normally.
    form_->bindHandler({"Text1", "Change", [](forms::Form& form) { form.textBox("nothing"); }});
    form_->bindHandler({"Text3", "Change", [](forms::Form&) { throw std::length_error("too long"); }});
    form_->textBox("Text1").setText("x");
    form_->textBox("Text3").setText("x");
    // A RunTimeError keeps its own number, while the length_error from the Text3 handler is
    // reported as 51.
    QCOMPARE(reported_, std::vector<int>({forms::errors::ControlNotFound, 51}));
}

QTEST_MAIN(FormEvents)
#include "form_events_test.moc"
