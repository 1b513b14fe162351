// The stored fonts' face: the program's cut-down copy of the Song face for
// the window's own characters, the installed face for anything else, both
// rendering exactly as the installed face alone would.
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QtTest>

#include "runtime/application.h"

namespace {

const QString storedFace = QStringLiteral("宋体");
const QString installedFace = QStringLiteral("AR PL UMing CN");

QImage rendered(const QString& text, const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, pixelSize * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, pixelSize * 3 / 2, text);
    return image;
}

}  // namespace

class SongFace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowTextUsesTheCutDownFace();
    void rendersAsTheInstalledFace_data();
    void rendersAsTheInstalledFace();

private:
    QByteArray face_;
};

void SongFace::initTestCase() {
    QFile file(SONG_FACE_FILE);
    QVERIFY(file.open(QIODevice::ReadOnly));
    face_ = file.readAll();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(face_.constData());
    forms::prepareApplication({.startUpForm = "Form1", .title = "Vantrel", .locale = 2052,
                               .productName = "Zorvatel", .version = "2.1.0.7",
                               .songFace = {bytes, bytes + face_.size()}});
}

void SongFace::windowTextUsesTheCutDownFace() {
    QCOMPARE(QFontInfo(QFont(storedFace)).family(), QString("Zorvatel UMing Subset"));
    QVERIFY(face_.size() < 512 * 1024);
}

void SongFace::rendersAsTheInstalledFace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    // The window's texts at their sizes, the button's at a size the face
    // holds bitmaps for, and characters the cut-down face lacks.
    QTest::newRow("instruction") << "请在下方输入计时时间" << 19 << false;
    QTest::newRow("lead-in") << "到时后我要" << 24 << true;
    QTest::newRow("title") << "   Zorvatel" << 35 << true;
    QTest::newRow("digits") << "0123456789" << 32 << true;
    QTest::newRow("button") << "开始/停止" << 12 << false;
    QTest::newRow("typed note") << "鑫淼 买菜 ok" << 32 << true;
    QTest::newRow("typed note, small") << "鑫淼" << 12 << false;
}

void SongFace::rendersAsTheInstalledFace() {
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QCOMPARE(rendered(text, storedFace, pixelSize, bold), rendered(text, installedFace, pixelSize, bold));
}

QTEST_MAIN(SongFace)
#include "song_face_test.moc"
