// Where a window opens: centred on the screen, and kept with its title bar
// inside the work area where the screen is too small for it.
#include <QtTest>

#include "runtime/window_placement.h"

class WindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void frameTopLeft_data();
    void frameTopLeft();
};

void WindowPlacement::frameTopLeft_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1280, 1024);
    // Form1 with openbox's frame, at scale 1 and at scale 2 (a 640 x 512 screen).
    const QSize form1(668, 445);
    const QSize form1Doubled(668, 432);
    const QRect halved(0, 0, 640, 512);

    // (1280 - 668) / 2 = 306 and (1024 - 445) / 2 = 289.5, rounded down to 289.
    QTest::newRow("fits: centred") << form1 << screen << screen << QPoint(306, 289);
    // (1280 - 667) / 2 = 306.5 rounds down to 306, and (1024 - 444) / 2 = 290.
    QTest::newRow("fits, odd remainder: centred, rounded down")
        << QSize(667, 444) << screen << screen << QPoint(306, 290);
    // x = 1280 + (1920 - 668) / 2 = 1906, and y = (1080 - 445) / 2 = 317.5, rounded down to 317.
    QTest::newRow("fits on a second screen: centred on it")
        << form1 << QRect(1280, 0, 1920, 1080) << QRect(1280, 0, 1920, 1080) << QPoint(1906, 317);
    // The work area is ignored while the centred frame stays inside it.
    QTest::newRow("fits inside the panels: centred on the whole screen")
        << form1 << screen << QRect(40, 30, 1240, 964) << QPoint(306, 289);
    // 668 is wider than 640, so x = 0, while y = (512 - 432) / 2 = 40.
    QTest::newRow("too wide: left edge at the screen's, centred vertically")
        << form1Doubled << halved << halved << QPoint(0, 40);
    QTest::newRow("too wide, panel at the left: left edge at the panel")
        << form1Doubled << halved << QRect(20, 0, 620, 512) << QPoint(20, 40);
    // A too-wide frame keeps its left edge at the work area's left and lets the right panel be
    // covered.
    QTest::newRow("too wide, panel at the right: left edge at the screen's")
        << form1Doubled << halved << QRect(0, 0, 600, 512) << QPoint(0, 40);
    // x = (1280 - 600) / 2 = 340, and the 1100-pixel height exceeds 1024, so y = 0.
    QTest::newRow("too tall: title bar at the top")
        << QSize(600, 1100) << screen << screen << QPoint(340, 0);
    QTest::newRow("too tall, panel at the top: title bar below it")
        << QSize(600, 1000) << screen << QRect(0, 30, 1280, 994) << QPoint(340, 30);
    QTest::newRow("too large both ways: top-left at the work area's")
        << QSize(1400, 1100) << screen << QRect(10, 20, 1270, 1004) << QPoint(10, 20);
    // Centring gives y = (1024 - 900) / 2 = 62, which is above the work area's top at 100.
    QTest::newRow("fits, centring would put the title bar under a top panel: moved below it")
        << QSize(600, 900) << screen << QRect(0, 100, 1280, 924) << QPoint(340, 100);
    // Centring gives y = 62, whose bottom at 962 passes 924, so y = 924 - 900 = 24.
    QTest::newRow("fits, centring would cover a bottom panel: moved up above it")
        << QSize(600, 900) << screen << QRect(0, 0, 1280, 924) << QPoint(340, 24);
    // Centring gives x = 40, left of the panel's edge at 100, and y = (1024 - 400) / 2 = 312.
    QTest::newRow("fits, centring would cover a left panel: moved right of it")
        << QSize(1200, 400) << screen << QRect(100, 0, 1180, 1024) << QPoint(100, 312);
}

void WindowPlacement::frameTopLeft() {
    QFETCH(QSize, frame);
    QFETCH(QRect, screen);
    QFETCH(QRect, workArea);
    QFETCH(QPoint, expected);
    QCOMPARE(forms::centredFramePosition(frame, screen, workArea), expected);
}

QTEST_APPLESS_MAIN(WindowPlacement)
#include "window_placement_test.moc"
