// The runtime's boxes and routines: the message box, the run-time error box
// and the binding of platform routines by library and name.
#include <functional>

#include <QPushButton>
#include <QMessageBox>
#include <QtTest>

#include "runtime/forms.h"
#include "runtime/run_time_error.h"
#include "tests/runtime/form1_fixture.h"

using namespace testing_support;

namespace {

struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Opens a box with `open`, notes what it shows, and dismisses it with Enter
// (its default button).
SeenBox seeBox(const std::function<void()>& open) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = {box->windowTitle(), box->text(),          box->textFormat(),
                box->icon(),        box->standardButtons(), box->standardButton(box->defaultButton())};
        QTest::keyClick(box, Qt::Key_Return);
    });
    open();
    return seen;
}

}  // namespace

class Dialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestApplication(); }

    void messageBoxShowsThePromptAsTyped_data();
    void messageBoxShowsThePromptAsTyped();
    void messageBoxIcon_data();
    void messageBoxIcon();
    void runTimeErrorBox_data();
    void runTimeErrorBox();
    void bindRoutine_data();
    void bindRoutine();
};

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
    QCOMPARE(result, 1);
    QCOMPARE(seen.title, QString("快点去"));
    QCOMPARE(seen.text, prompt);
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
    QCOMPARE(seen.title, QString("Vantrel"));
    QCOMPARE(seen.text, QString("实时错误 '%1':\n\n%2").arg(number).arg(message));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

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
    try {
        bound = forms::BindRoutine(library.toStdString(), routine.toStdString());
    } catch (const forms::RunTimeError& failure) {
        raised = failure.number();
        if (raised == 453) QVERIFY(QString::fromUtf8(failure.what()).contains(routine));
    }
    QCOMPARE(raised, error);
    QCOMPARE(bound != nullptr, error == 0);
}

QTEST_MAIN(Dialogs)
#include "dialogs_test.moc"
