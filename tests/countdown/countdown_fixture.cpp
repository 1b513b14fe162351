/*
 * Builds Form1, binds its handlers, raises Load and shows it, while run-time errors are collected
 * into a list that the test reads. The accessors find controls by name, and shownTime and
 * timeFieldsState turn the time fields into strings a test can compare. BoxWatcher polls on a
 * timer for an open modal message box, records what the box shows together with the form's state
 * at that moment, and presses Enter to close it.
 */
#include "tests/countdown/countdown_fixture.h"

#include <QApplication>
#include <QtTest>

#include "runtime/run_time_error.h"
#include "tests/runtime/form1_fixture.h"
#include "window/form1.h"

namespace countdown_testing {

namespace {

constexpr int pollMilliseconds = 10;

}  // namespace

ShownForm1::ShownForm1() : form_(testing_support::buildForm1()) {
    // The lambda captures this, so the destructor must clear the action before the object goes.
    forms::setRunTimeErrorAction([this](const forms::RunTimeError& error) { reported_.push_back(error.number()); });
    for (const forms::HandlerBinding& binding : window::Form1Handlers) form_->bindHandler(binding);
    form_->raiseLoad();
    form_->showForm();
}

ShownForm1::~ShownForm1() {
    // Destroying the form while the action is still set keeps errors raised during teardown in the
    // list.
    form_.reset();
    forms::setRunTimeErrorAction({});
}

QLineEdit* ShownForm1::box(std::string_view name) const {
    return testing_support::control<QLineEdit>(*form_, name);
}

QPushButton* ShownForm1::button() const {
    return testing_support::control<QPushButton>(*form_, "Command1");
}

forms::TimerControl* ShownForm1::timer1() const {
    return testing_support::control<forms::TimerControl>(*form_, "Timer1");
}

void ShownForm1::setTime(int h, int m, int s) {
    box("h")->setText(QString::number(h));
    box("m")->setText(QString::number(m));
    box("s")->setText(QString::number(s));
}

QString ShownForm1::shownTime() const {
    return box("h")->text() + "," + box("m")->text() + "," + box("s")->text();
}

QString ShownForm1::timeFieldsState() const {
    QStringList states;
    for (const char* field : {"h", "m", "s"}) {
        states << (box(field)->isReadOnly() ? "locked" : "editable");
    }
    return states.join(",");
}

void ShownForm1::clickCommand1() { QTest::mouseClick(button(), Qt::LeftButton); }

bool ShownForm1::reactivate() {
    form_->activateWindow();
    return QTest::qWaitForWindowActive(form_.get());
}

BoxWatcher::BoxWatcher(ShownForm1& shown, const QElapsedTimer& clock)
    : shown_(shown), clock_(clock), poll_(new QTimer) {
    // The alert's box runs its own event loop inside the tick: only a timer
    // of ours can look at it while it is open.
    QObject::connect(poll_, &QTimer::timeout, [this] { look(); });
    poll_->start(pollMilliseconds);
}

// poll_ has no parent, so deleting it here is what stops the polling.
BoxWatcher::~BoxWatcher() { delete poll_; }

void BoxWatcher::look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Between ticks there may be no box yet, or one not yet shown.
    if (box == nullptr || !box->isVisible()) return;
    SeenBox seen;
    seen.at = clock_.elapsed();
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.defaultButton = box->standardButton(box->defaultButton());
    seen.timeShown = shown_.shownTime();
    seen.fieldsState = shown_.timeFieldsState();
    seen.timer1Enabled = shown_.form().timer("Timer1").Enabled();
    seen.timer1Ticking = shown_.timer1()->isTicking();
    seen_.push_back(seen);
    // Enter triggers the default button, which closes the box and ends its event loop.
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace countdown_testing
