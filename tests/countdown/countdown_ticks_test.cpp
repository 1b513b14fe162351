// The countdown on the real clock: Form1 with its own handlers, ticking once
// a second. Each test runs as a process of its own, so they run side by side.
#include <QtTest>

#include "tests/countdown/countdown_fixture.h"
#include "tests/runtime/form1_fixture.h"

using namespace countdown_testing;

namespace {

// A tick comes a full interval after what started it; a little slack for
// the clock, none for a tick that comes early.
constexpr qint64 fullSecond = 950;
constexpr int waitForTick = 3000;

const QString locked = "locked,locked,locked";
const QString editable = "editable,editable,editable";

struct Write {
    QString text;
    qint64 at;
};

}  // namespace

class CountdownTicks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing_support::prepareTestApplication(); }
    void init();
    void cleanup() { shown_.reset(); }

    void alertComesWithTheTickAfterTheLastZero();
    void firstTickBorrowsFromTheMinutes();
    void clickBeforeTheAlertEndsTheCountdown();
    void resumeWaitsAFullSecond();

private:
    bool timer1On() { return shown_->form().timer("Timer1").Enabled(); }
    QStringList secondsWritten() const;

    std::unique_ptr<ShownForm1> shown_;
    QElapsedTimer clock_;
    std::vector<Write> secondsWrites_;  // each text written to s, when
};

void CountdownTicks::init() {
    shown_ = std::make_unique<ShownForm1>();
    QVERIFY(shown_->reactivate());
    secondsWrites_.clear();
    clock_.start();
    connect(shown_->box("s"), &QLineEdit::textChanged, this,
            [this](const QString& text) { secondsWrites_.push_back({text, clock_.elapsed()}); });
}

QStringList CountdownTicks::secondsWritten() const {
    QStringList texts;
    for (const Write& write : secondsWrites_) texts << write.text;
    return texts;
}

void CountdownTicks::alertComesWithTheTickAfterTheLastZero() {
    shown_->setTime(0, 0, 2);
    shown_->box("Text2")->setText("<b>note</b>");
    secondsWrites_.clear();
    BoxWatcher watcher(*shown_, clock_);
    clock_.restart();
    shown_->clickCommand1();
    QCOMPARE(shown_->timeFieldsState(), locked);

    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen().size(), std::size_t{1}, 3 * waitForTick);
    QCOMPARE(secondsWritten(), QStringList({"1", "0"}));
    const SeenBox& box = watcher.seen().front();
    // Tick 1, tick 2, then the alert with a tick of its own.
    QVERIFY(secondsWrites_[0].at >= fullSecond);
    QVERIFY(secondsWrites_[1].at - secondsWrites_[0].at >= fullSecond);
    QVERIFY2(box.at - secondsWrites_[1].at >= fullSecond, qPrintable(QString::number(box.at)));

    QCOMPARE(box.title, QString("快点去"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::Ok);
    QCOMPARE(box.text, QString("<b>note</b>"));
    QCOMPARE(box.format, Qt::PlainText);
    // While the box waits the countdown is stopped but not yet given back.
    QCOMPARE(box.timeShown, QString("0,0,0"));
    QCOMPARE(box.fieldsState, locked);
    QVERIFY(!box.timer1Enabled);
    QVERIFY(!box.timer1Ticking);

    // Dismissed: the fields are the user's again, and 0,0,0 starts nothing.
    QTRY_COMPARE(shown_->timeFieldsState(), editable);
    QCOMPARE(shown_->shownTime(), QString("0,0,0"));
    QVERIFY(!timer1On());
    QVERIFY(shown_->reactivate());
    shown_->clickCommand1();
    QVERIFY(!timer1On());
    QCOMPARE(shown_->timeFieldsState(), editable);
    QCOMPARE(shown_->reportedErrors(), std::vector<int>{});
}

void CountdownTicks::firstTickBorrowsFromTheMinutes() {
    shown_->setTime(0, 1, 0);
    shown_->clickCommand1();
    QTRY_COMPARE_WITH_TIMEOUT(shown_->shownTime(), QString("0,0,59"), waitForTick);
    QVERIFY(timer1On());
    QCOMPARE(shown_->timeFieldsState(), locked);
}

void CountdownTicks::clickBeforeTheAlertEndsTheCountdown() {
    shown_->setTime(0, 0, 1);
    BoxWatcher watcher(*shown_, clock_);
    shown_->clickCommand1();
    QTRY_COMPARE_WITH_TIMEOUT(shown_->shownTime(), QString("0,0,0"), waitForTick);
    QVERIFY(timer1On());

    shown_->clickCommand1();
    QVERIFY(!timer1On());
    QVERIFY(!shown_->timer1()->isTicking());
    QCOMPARE(shown_->timeFieldsState(), editable);
    // Past the moment the alert's tick was due.
    QTest::qWait(1500);
    QCOMPARE(watcher.seen().size(), std::size_t{0});
    QCOMPARE(shown_->shownTime(), QString("0,0,0"));

    shown_->clickCommand1();
    QVERIFY(!timer1On());
    QCOMPARE(shown_->timeFieldsState(), editable);
    QCOMPARE(shown_->reportedErrors(), std::vector<int>{});
}

void CountdownTicks::resumeWaitsAFullSecond() {
    shown_->setTime(0, 1, 30);
    shown_->clickCommand1();
    QTRY_COMPARE_WITH_TIMEOUT(shown_->shownTime(), QString("0,1,29"), waitForTick);

    // Pause well into the next second.
    QTest::qWait(400);
    shown_->clickCommand1();
    QVERIFY(!timer1On());
    QCOMPARE(shown_->timeFieldsState(), editable);
    // The interrupted second would have ended by now.
    QTest::qWait(800);
    QCOMPARE(shown_->shownTime(), QString("0,1,29"));

    const qint64 resumedAt = clock_.elapsed();
    shown_->clickCommand1();
    QVERIFY(timer1On());
    QCOMPARE(shown_->timeFieldsState(), locked);
    QTRY_COMPARE_WITH_TIMEOUT(shown_->shownTime(), QString("0,1,28"), waitForTick);
    const qint64 firstTickAfter = secondsWrites_.back().at - resumedAt;
    QVERIFY2(firstTickAfter >= fullSecond, qPrintable(QString::number(firstTickAfter)));
}

QTEST_MAIN(CountdownTicks)
#include "countdown_ticks_test.moc"
