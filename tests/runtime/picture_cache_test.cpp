// Decoding pictures for the controls that show them: only the rows asked
// for, each distinct picture once, copies told apart by their bytes.
#include <QFile>
#include <QtTest>

#include "runtime/picture_cache.h"

namespace {

format::Bytes bytesOf(const QByteArray& data) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.constData());
    return {begin, begin + data.size()};
}

// A use that shows this part of the picture, whatever its size.
forms::PictureUse showing(const QByteArray& payload, const QRect& area) {
    return {{bytesOf(payload)}, [area](QSize) { return area; }};
}

}  // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void partsMatchTheWholePicture_data();
    void partsMatchTheWholePicture();
    void copiesShareOneDecoding();
    void differentPicturesOfOneLengthAreDecodedApart();
    void partsKeepAlphaOnlyWhereAPixelIsTransparent_data();
    void partsKeepAlphaOnlyWhereAPixelIsTransparent();

private:
    QByteArray gif_;
    QImage whole_;  // as Qt's own reader decodes the first frame
};

void PictureCacheTest::initTestCase() {
    QFile file(PICTURE_FILE);
    QVERIFY(file.open(QIODevice::ReadOnly));
    gif_ = file.readAll();
    whole_ = QImage::fromData(gif_, "GIF").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(whole_.size(), QSize(1080, 1350));
}

void PictureCacheTest::partsMatchTheWholePicture_data() {
    QTest::addColumn<QList<QRect>>("areas");  // of the uses; each part is checked
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("rows");
    QTest::newRow("the window's part") << QList<QRect>{QRect(192, 392, 666, 419)} << 392 << 419;
    QTest::newRow("first row") << QList<QRect>{QRect(0, 0, 1080, 1)} << 0 << 1;
    QTest::newRow("last row") << QList<QRect>{QRect(5, 1349, 10, 1)} << 1349 << 1;
    QTest::newRow("two uses") << QList<QRect>{QRect(192, 392, 666, 419), QRect(477, 640, 125, 65)} << 392
                              << 419;
    QTest::newRow("beyond the picture") << QList<QRect>{QRect(1000, 1300, 500, 500)} << 1300 << 50;
}

void PictureCacheTest::partsMatchTheWholePicture() {
    QFETCH(QList<QRect>, areas);
    QFETCH(int, top);
    QFETCH(int, rows);
    std::vector<forms::PictureUse> uses;
    for (const QRect& area : areas) uses.push_back(showing(gif_, area));
    forms::PictureCache cache(uses);
    const forms::DecodedPicture decoded = cache.picture({bytesOf(gif_)});
    QCOMPARE(decoded.size, QSize(1080, 1350));
    QCOMPARE(decoded.top, top);
    QCOMPARE(decoded.rows.height(), rows);
    for (const QRect& area : areas) {
        const QRect kept = area & whole_.rect();
        QCOMPARE(decoded.part(kept).convertToFormat(QImage::Format_RGB32), whole_.copy(kept));
    }
}

void PictureCacheTest::copiesShareOneDecoding() {
    const QByteArray copy(gif_.constData(), gif_.size());  // a second copy, elsewhere in memory
    forms::PictureCache cache({showing(gif_, QRect(0, 400, 10, 10)), showing(copy, QRect(0, 600, 10, 10))});
    const forms::DecodedPicture first = cache.picture({bytesOf(gif_)});
    const forms::DecodedPicture second = cache.picture({bytesOf(copy)});
    QCOMPARE(second.rows.cacheKey(), first.rows.cacheKey());
    QCOMPARE(first.top, 400);
    QCOMPARE(first.rows.height(), 210);
}

void PictureCacheTest::differentPicturesOfOneLengthAreDecodedApart() {
    // The first entry of the global colour table (after the 13-byte header)
    // made white: another picture of the same length.
    QByteArray other(gif_.constData(), gif_.size());
    other[13] = other[14] = other[15] = char(0xff);
    forms::PictureCache cache({showing(gif_, QRect(0, 400, 1080, 10)), showing(other, QRect(0, 400, 1080, 10))});
    const forms::DecodedPicture first = cache.picture({bytesOf(gif_)});
    const forms::DecodedPicture second = cache.picture({bytesOf(other)});
    QVERIFY(second.rows.cacheKey() != first.rows.cacheKey());
    const auto byte = [this](int at) { return static_cast<std::uint8_t>(gif_[at]); };
    QCOMPARE(first.rows.color(0), qRgb(byte(13), byte(14), byte(15)));
    QCOMPARE(second.rows.color(0), qRgb(255, 255, 255));
}

void PictureCacheTest::partsKeepAlphaOnlyWhereAPixelIsTransparent_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QImage::Format>("format");
    // Columns 0 to 3 use an opaque colour, column 4 the transparent one.
    QTest::newRow("opaque pixels only") << QRect(0, 0, 4, 2) << QImage::Format_RGB32;
    QTest::newRow("a transparent pixel") << QRect(2, 0, 3, 2) << QImage::Format_ARGB32_Premultiplied;
}

void PictureCacheTest::partsKeepAlphaOnlyWhereAPixelIsTransparent() {
    QFETCH(QRect, area);
    QFETCH(QImage::Format, format);
    QImage rows(5, 2, QImage::Format_Indexed8);
    rows.setColorTable({qRgb(10, 20, 30), qRgba(0, 0, 0, 0)});
    rows.fill(0u);
    for (int y = 0; y < 2; ++y) rows.setPixel(4, y, 1);
    const forms::DecodedPicture picture{rows.size(), 0, rows};
    QCOMPARE(picture.part(area).format(), format);
    // The picture the window shows is opaque, though its colours name a
    // transparent one.
    forms::PictureCache cache({showing(gif_, QRect(192, 392, 666, 419))});
    QCOMPARE(cache.picture({bytesOf(gif_)}).part(QRect(192, 392, 666, 419)).format(), QImage::Format_RGB32);
}

QTEST_MAIN(PictureCacheTest)
#include "picture_cache_test.moc"
