// The baseline for the program's figures: a bare Qt window holding one text
// box. With --count it also counts down in that box once a second, the box
// read-only and without the focus, as the time fields are while they count
// (the focus is on the start button then): the least a Qt program can spend
// on showing a countdown.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.setFixedSize(666, 419);
    QLineEdit field(&window);
    field.setGeometry(80, 216, 113, 73);

    QTimer clock;
    int seconds = 24 * 60 * 60;
    if (argc > 1 && std::strcmp(argv[1], "--count") == 0) {
        field.setReadOnly(true);
        field.setFocusPolicy(Qt::NoFocus);
        field.setText(QString::number(seconds));
        clock.setTimerType(Qt::PreciseTimer);
        QObject::connect(&clock, &QTimer::timeout, [&] { field.setText(QString::number(--seconds)); });
        clock.start(1000);
    }
    window.show();
    return app.exec();
}
