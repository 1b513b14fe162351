// What the user's typing does to Form1 with its own handlers: a time field
// is made a whole number before the click reads it, a caption box takes one
// edit and then no more and the keys after it reach no other box, a drop
// puts no text into any box, and a field that was never made a whole number
// is a run-time error for the click.
#include <QMimeData>
#include <QtTest>

#include "runtime/forms.h"
#include "tests/countdown/countdown_fixture.h"
#include "tests/runtime/form1_fixture.h"

using namespace countdown_testing;

namespace {

const QString locked = "locked,locked,locked";
const QString editable = "editable,editable,editable";

const char* const textBoxes[] = {"Text1", "Text2", "Text3", "Text4", "h", "m", "s"};

// Drags the text over the middle of the box and drops it there, through the
// box's window as a drag from another program arrives. Returns whether the
// window took the drag; a refused drag is not dropped.
bool dragAndDrop(QWidget* box, const QString& text) {
    QWindow* window = box->window()->windowHandle();
    const QPoint at = box->mapTo(box->window(), box->rect().center());
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return true;
}

}  // namespace

class CountdownEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing_support::prepareTestApplication(); }
    void init();
    void cleanup() { shown_.reset(); }

    void secondsAreNormalisedBeforeTheClickReadsThem_data();
    void secondsAreNormalisedBeforeTheClickReadsThem();
    void aCaptionBoxTakesOneEdit_data();
    void aCaptionBoxTakesOneEdit();
    void tabPassesAnEditedCaptionBox();
    void keysAfterACaptionBoxSwitchesOffReachNoBox_data();
    void keysAfterACaptionBoxSwitchesOffReachNoBox();
    void noBoxTakesADrop_data();
    void noBoxTakesADrop();
    void aTimeThatIsNotANumberIsATypeMismatch_data();
    void aTimeThatIsNotANumberIsATypeMismatch();

private:
    bool timer1On() { return shown_->form().timer("Timer1").Enabled(); }
    // The texts of every text box, in the order of textBoxes.
    QStringList texts() const;

    std::unique_ptr<ShownForm1> shown_;
};

void CountdownEditing::init() {
    shown_ = std::make_unique<ShownForm1>();
    QVERIFY(shown_->reactivate());
}

void CountdownEditing::secondsAreNormalisedBeforeTheClickReadsThem_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("timeAtTheClick");
    QTest::addColumn<bool>("starts");
    QTest::newRow("letters") << 0 << "abc" << "0,0,0" << false;
    QTest::newRow("letters, minutes set") << 1 << "abc" << "0,1,0" << true;
    QTest::newRow("digits then letters") << 0 << "12abc" << "0,0,12" << true;
    QTest::newRow("above the bound") << 0 << "99" << "0,0,59" << true;
}

void CountdownEditing::secondsAreNormalisedBeforeTheClickReadsThem() {
    QFETCH(int, minutes);
    QFETCH(QString, typed);
    QFETCH(QString, timeAtTheClick);
    QFETCH(bool, starts);
    shown_->setTime(0, minutes, 0);
    QLineEdit* s = shown_->box("s");
    QTest::mouseClick(s, Qt::LeftButton);
    QTest::keyClick(s, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s, typed);
    QCOMPARE(s->text(), typed);

    // The press moves the focus: s is rewritten before the release clicks.
    shown_->clickCommand1();
    QCOMPARE(shown_->reportedErrors(), std::vector<int>{});
    QCOMPARE(shown_->shownTime(), timeAtTheClick);
    QCOMPARE(timer1On(), starts);
    QCOMPARE(shown_->timeFieldsState(), starts ? locked : editable);
}

void CountdownEditing::aCaptionBoxTakesOneEdit_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("disabled");  // the box the edit turns off, if any
    QTest::newRow("Text1") << "Text1" << "Text1";
    QTest::newRow("Text3") << "Text3" << "Text3";
    QTest::newRow("Text4") << "Text4" << "Text4";
    QTest::newRow("the note") << "Text2" << "";
}

void CountdownEditing::aCaptionBoxTakesOneEdit() {
    QFETCH(QString, edited);
    QFETCH(QString, disabled);
    QLineEdit* box = shown_->box(edited.toStdString());
    const QString before = box->text();
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(box->isEnabled());  // the focus alone changes nothing

    QTest::keyClick(box, Qt::Key_X);
    QCOMPARE(box->text().size(), before.size() + 1);
    QVERIFY(box->text().contains('x'));
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "h", "m", "s"}) {
        QCOMPARE(shown_->box(name)->isEnabled(), name != disabled);
    }
}

void CountdownEditing::tabPassesAnEditedCaptionBox() {
    QLineEdit* note = shown_->box("Text2");
    note->setFocus(Qt::TabFocusReason);
    QTest::keyClick(note, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), shown_->box("Text3"));

    QTest::keyClick(shown_->box("Text3"), Qt::Key_X);
    QVERIFY(!shown_->box("Text3")->isEnabled());
    note->setFocus(Qt::TabFocusReason);
    QTest::keyClick(note, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), shown_->box("Text4"));
}

QStringList CountdownEditing::texts() const {
    QStringList all;
    for (const char* name : textBoxes) all << shown_->box(name)->text();
    return all;
}

void CountdownEditing::keysAfterACaptionBoxSwitchesOffReachNoBox_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusAfterTheKey");
    QTest::newRow("Text1, Tab") << "Text1" << int(Qt::Key_Tab) << "Text2";
    QTest::newRow("Text1, Shift+Tab") << "Text1" << int(Qt::Key_Backtab) << "Command1";
    QTest::newRow("Text3, Tab") << "Text3" << int(Qt::Key_Tab) << "Text4";
    QTest::newRow("Text3, Shift+Tab") << "Text3" << int(Qt::Key_Backtab) << "Text2";
    QTest::newRow("Text4, Tab") << "Text4" << int(Qt::Key_Tab) << "h";
    QTest::newRow("Text4, Shift+Tab") << "Text4" << int(Qt::Key_Backtab) << "Text3";
}

void CountdownEditing::keysAfterACaptionBoxSwitchesOffReachNoBox() {
    QFETCH(QString, edited);
    QFETCH(int, key);
    QFETCH(QString, focusAfterTheKey);
    QLineEdit* box = shown_->box(edited.toStdString());
    QWindow* window = shown_->form().windowHandle();
    // Click at the end of the box and type a word, each key going where the
    // window sends it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QCOMPARE(QApplication::focusWidget(), box);
    QStringList expected = texts();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (textBoxes[i] == edited) expected[i] += "x";
    }
    for (const char typed : {'x', 'y', 'z', ' ', '5'}) QTest::keyClick(window, typed);
    QCOMPARE(texts(), expected);
    for (const char* name : textBoxes) QCOMPARE(shown_->box(name)->isEnabled(), name != edited);
    // The window keeps the keys; no control has them.
    QCOMPARE(QApplication::focusWindow(), window);
    QCOMPARE(QApplication::focusWidget(), &shown_->form());

    const Qt::KeyboardModifiers shift = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(window, Qt::Key(key), shift);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfterTheKey);
    QCOMPARE(texts(), expected);
    QCOMPARE(shown_->reportedErrors(), std::vector<int>{});
}

void CountdownEditing::noBoxTakesADrop_data() {
    QTest::addColumn<QString>("target");
    for (const char* name : textBoxes) QTest::newRow(name) << name;
}

void CountdownEditing::noBoxTakesADrop() {
    QFETCH(QString, target);
    // Dropped while the focus is elsewhere, the text would miss the
    // rewriting that leaving a time field brings.
    shown_->button()->setFocus(Qt::OtherFocusReason);
    const QStringList before = texts();
    const bool taken = dragAndDrop(shown_->box(target.toStdString()), "1abc");
    QCOMPARE(texts(), before);
    QVERIFY(!taken);
    for (const char* name : textBoxes) QVERIFY(shown_->box(name)->isEnabled());

    shown_->clickCommand1();
    QCOMPARE(shown_->reportedErrors(), std::vector<int>{});
}

void CountdownEditing::aTimeThatIsNotANumberIsATypeMismatch_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("h letters") << "h" << "abc";
    QTest::newRow("m empty") << "m" << "";
    QTest::newRow("s digits then letters") << "s" << "1x";
}

void CountdownEditing::aTimeThatIsNotANumberIsATypeMismatch() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    // Written as a handler writes, with the focus left where it is, so no
    // normalisation runs before the click.
    shown_->form().textBox(field.toStdString()).setText(text.toStdString());
    shown_->button()->click();
    QCOMPARE(shown_->reportedErrors(), std::vector<int>{forms::errors::TypeMismatch});
    // The click fails on its reads, before it writes anything.
    QVERIFY(!timer1On());
    QCOMPARE(shown_->timeFieldsState(), editable);
    QCOMPARE(shown_->box(field.toStdString())->text(), text);
}

QTEST_MAIN(CountdownEditing)
#include "countdown_editing_test.moc"
