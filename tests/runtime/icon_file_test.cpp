// Reading the window icon without Qt's image plugins: the same image as Qt's
// reader gives, and anything else left to that reader.
#include <QFile>
#include <QtTest>

#include "runtime/icon_file.h"

namespace {

// Reads the array's chars as unsigned bytes and builds format::Bytes from the begin and end
// pointers; an empty array gives an empty range.
format::Bytes bytesOf(const QByteArray& data) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.constData());
    return {begin, begin + data.size()};
}

}  // namespace

class IconFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAsQtDoes();
    void leavesOtherKindsToQt_data();
    void leavesOtherKindsToQt();

private:
    QByteArray icon_;
};

void IconFile::initTestCase() {
    QFile file(ICON_FILE);
    QVERIFY(file.open(QIODevice::ReadOnly));
    icon_ = file.readAll();
}

void IconFile::readsAsQtDoes() {
    const QImage ours = forms::readSimpleIcon(bytesOf(icon_));
    const QImage qts = QImage::fromData(icon_, "ICO");
    // The reader must give a 32 × 32 image, the same as Qt's ICO reader gives.
    QCOMPARE(ours.size(), QSize(32, 32));
    QCOMPARE(ours, qts);
}

void IconFile::leavesOtherKindsToQt_data() {
    QTest::addColumn<QByteArray>("payload");
    // Each row below is the icon with one byte changed, and each must be left to Qt.
    const auto changed = [this](int at, char value) {
        QByteArray copy = icon_;
        copy[at] = value;
        return copy;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << icon_.left(icon_.size() / 2);
    QTest::newRow("a cursor file") << changed(2, 2);
    QTest::newRow("two images") << changed(4, 2);
    QTest::newRow("8 bits a pixel") << changed(22 + 14, 8);
    QTest::newRow("compressed") << changed(22 + 16, 3);
    QTest::newRow("no alpha") << [this] {
        QByteArray copy = icon_;
        // Zeroes the fourth byte of each of the 32 × 32 four-byte pixels after the 40-byte header,
        // starting 3 bytes in.
        for (int at = 22 + 40 + 3; at < 22 + 40 + 32 * 32 * 4; at += 4) copy[at] = 0;
        return copy;
    }();
}

void IconFile::leavesOtherKindsToQt() {
    QFETCH(QByteArray, payload);
    // A null image is the reader's way of leaving the file to Qt.
    QVERIFY(forms::readSimpleIcon(bytesOf(payload)).isNull());
}

QTEST_MAIN(IconFile)
#include "icon_file_test.moc"
