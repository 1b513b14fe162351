// Another program for the end-to-end tests to drag text from: a window at
// the top left of the screen with the text to drag in its upper half and a
// box that takes drops in its lower half. It writes one line to standard
// output when a drag of its text ends and when its box takes a drop, so the
// test sees that a drag really ran and how it ended.
//
// Usage: drag_source TEXT
#include <cstdio>

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class DraggedText : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(text());
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        say(action == Qt::IgnoreAction ? "drag refused" : "drag taken");
    }

private:
    QPoint pressedAt_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString text = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("text");

    QWidget window;
    window.setWindowTitle(QStringLiteral("drag source"));
    window.setFixedSize(240, 120);
    auto* source = new DraggedText(text, &window);
    source->setGeometry(0, 0, 240, 60);
    source->setAlignment(Qt::AlignCenter);
    auto* target = new QLineEdit(&window);
    target->setGeometry(0, 60, 240, 60);
    QObject::connect(target, &QLineEdit::textChanged, [](const QString& now) { say("dropped here: " + now); });
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
