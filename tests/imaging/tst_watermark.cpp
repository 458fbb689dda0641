/*
 * Checks how watermark text is angled, placed, drawn and blended into a cDIBSection. Angle, layout
 * and font record are tested on their own with tables of worked values. The drawing tests go
 * through DrawWatermarkText, either with FakeRenderer, whose measurements are fixed and which
 * keeps what it was asked, or with real fonts, where the colours, the position and the
 * repeatability of the ink are judged. DrawWatermarkText writes quality and rotation into the font
 * record it is given, so a record carries state from one call to the next.
 */
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>
#include <QtConcurrent>

#include "imaging/dibsection.h"
#include "imaging/logfont.h"
#include "imaging/watermark.h"
#include "imaging/watermarktextrenderer.h"
#include "testenv.h"

namespace {

// Known metrics; paints the measured box in the text colour for box placements and records
// what it was asked.
class FakeRenderer : public WatermarkTextRenderer {
public:
    explicit FakeRenderer(QSize size) : m_size(size) {}
    // The answer is the same for any text and font, which makes the expected positions independent
    // of the installed fonts.
    QSize measureText(const LOGFONT& font, const QString&, bool singleLine) override {
        measuredSingleLine = singleLine;
        measuredEscapement = font.lfEscapement;
        return m_size;
    }
    void drawText(QImage& canvas, const LOGFONT& font, const QString& text, const QRect& rect,
                  WatermarkTextAlign align, QRgb colour) override {
        drawnRect = rect;
        drawnAlign = align;
        drawnText = text;
        drawnQuality = font.lfQuality;
        // Read before painting, since a box placed at the top left would cover this pixel.
        background = canvas.pixel(0, 0);
        // The box takes its size from the measurement and only its corner from rect, because for
        // diagonals rect is as large as the whole image.
        for (int y = rect.top(); y < rect.top() + m_size.height(); ++y)
            for (int x = rect.left(); x < rect.left() + m_size.width(); ++x)
                if (canvas.rect().contains(x, y))
                    canvas.setPixel(x, y, colour);
    }

    bool measuredSingleLine = false;
    int measuredEscapement = 0;
    QRect drawnRect;
    WatermarkTextAlign drawnAlign = WatermarkTextAlign::LeftTop;
    QString drawnText;
    // No quality value is negative, so -1 shows that drawText was not called.
    int drawnQuality = -1;
    QRgb background = 0;

private:
    QSize m_size;
};

// One memset per row sets blue, green and red alike, which is why only greys can be made here.
cDIBSection greyImage(int w, int h, int level) {
    cDIBSection dib;
    dib.Create(w, h);
    for (int y = 0; y < h; ++y)
        std::memset(dib.scanLine(y), level, size_t(w) * 3);
    return dib;
}

// Pixel at (x, y) counted from the top, as the text is placed.
QRgb topDown(const cDIBSection& dib, int x, int y) {
    // Memory row 0 is the bottom of the picture, so row y from the top is height - 1 - y. The
    // bytes lie as blue, green, red and are turned round for qRgb.
    const std::uint8_t* p = dib.scanLine(dib.height() - 1 - y) + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}

// The point size passed is 0 because the height is replaced right after. A negative lfHeight asks
// for a character height in pixels.
LOGFONT testFont(int pixelHeight) {
    LOGFONT font = MakeWatermarkFont(QStringLiteral("DejaVu Sans"), 0, 700, 0, 0, 0, 96);
    font.lfHeight = -pixelHeight;
    return font;
}

} // namespace

class TestWatermark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    void escapement_data() {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("escapement");
        // Escapement counts tenths of a degree. The diagonal of 400 x 300 rises by atan(300 / 400)
        // = 36.87 degrees, which is cut to 36 whole degrees and gives 360; 300 x 400 gives 53.13
        // and so 530. Text falling to the right has the negative sign.
        QTest::newRow("400x300 falling") << 400 << 300 << 9 << -360;
        QTest::newRow("400x300 rising") << 400 << 300 << 10 << 360;
        QTest::newRow("300x400 falling") << 300 << 400 << 9 << -530;
        QTest::newRow("300x400 rising") << 300 << 400 << 10 << 530;
        QTest::newRow("square, just above 45") << 250 << 250 << 9 << -450;
        QTest::newRow("box placement") << 400 << 300 << 4 << 0;
    }
    void escapement() {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(int, placement);
        QFETCH(int, escapement);
        QCOMPARE(WatermarkEscapement(W, H, placement), escapement);
    }

    void layout_data() {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("placement");
        QTest::addColumn<QSize>("measured");
        QTest::addColumn<QPoint>("anchor");
        const QSize line(150, 20);
        // The anchor lies half the line height, 10 pixels, from the centre (200, 150), at right
        // angles to the text. With a slope of 3 to 4 that is 6 across and 8 down: (194, 158) for
        // the falling line and (206, 158) for the rising one.
        QTest::newRow("400x300 diagonal 9") << 400 << 300 << 9 << line << QPoint(194, 158);
        QTest::newRow("400x300 diagonal 10") << 400 << 300 << 10 << line << QPoint(206, 158);
        QTest::newRow("300x400 diagonal 9") << 300 << 400 << 9 << line << QPoint(142, 206);
        QTest::newRow("300x400 diagonal 10") << 300 << 400 << 10 << line << QPoint(158, 206);
        const QSize box(40, 10);
        QTest::newRow("top left") << 101 << 51 << 0 << box << QPoint(0, 0);
        // Half the free width is (101 - 40) / 2 = 30.5, and halves go to the even neighbour. Right
        // and bottom placements use the full remainder, 101 - 40 = 61 and 51 - 10 = 41.
        QTest::newRow("top center, 30.5 to even 30") << 101 << 51 << 1 << box << QPoint(30, 0);
        QTest::newRow("top center, 31.5 to even 32") << 103 << 51 << 1 << box << QPoint(32, 0);
        QTest::newRow("top right") << 101 << 51 << 2 << box << QPoint(61, 0);
        QTest::newRow("left center, 20.5 to even 20") << 101 << 51 << 3 << box << QPoint(0, 20);
        QTest::newRow("center") << 101 << 51 << 4 << box << QPoint(30, 20);
        QTest::newRow("right center") << 101 << 51 << 5 << box << QPoint(61, 20);
        QTest::newRow("bottom left") << 101 << 51 << 6 << box << QPoint(0, 41);
        QTest::newRow("bottom center") << 101 << 51 << 7 << box << QPoint(30, 41);
        QTest::newRow("bottom right") << 101 << 51 << 8 << box << QPoint(61, 41);
        // The remainder 30 - 40 = -10 is kept and not raised to 0, so the text's right edge still
        // meets the image's.
        QTest::newRow("wider text at top right starts left of the image")
            << 30 << 20 << 2 << box << QPoint(-10, 0);
        QTest::newRow("placement 11 is top left") << 101 << 51 << 11 << box << QPoint(0, 0);
        QTest::newRow("placement -1 is top left") << 101 << 51 << -1 << box << QPoint(0, 0);
    }
    void layout() {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(int, placement);
        QFETCH(QSize, measured);
        QFETCH(QPoint, anchor);
        const WatermarkLayout layout = WatermarkTextLayout(W, H, placement, measured);
        QCOMPARE(QPoint(layout.x, layout.y), anchor);
        // For the two diagonals tw and th hold the image size, not the measured one, since the
        // rotated line can reach across the whole picture.
        const bool diagonal = placement == 9 || placement == 10;
        QCOMPARE(layout.diagonal, diagonal);
        QCOMPARE(QSize(layout.tw, layout.th), diagonal ? QSize(W, H) : measured);
    }

    void drawUsesKeyColourAndSetsTheFontRecord() {
        cDIBSection image = greyImage(400, 300, 100);
        FakeRenderer renderer(QSize(150, 20));
        // Not const and shared by both calls below, because the second one has to find the
        // rotation left by the first.
        LOGFONT font = testFont(20);
        QVERIFY(DrawWatermarkText(image, font, "SAMPLE", 9, 0x0000FF, 100, renderer));
        QCOMPARE(font.lfQuality, NONANTIALIASED_QUALITY);
        QCOMPARE(font.lfEscapement, -360);
        QCOMPARE(font.lfOrientation, -360);
        QVERIFY(renderer.measuredSingleLine);
        QCOMPARE(renderer.measuredEscapement, -360);
        QCOMPARE(renderer.drawnRect, QRect(194, 158, 400, 300));
        QCOMPARE(renderer.drawnAlign, WatermarkTextAlign::CenterBottom);
        QCOMPARE(renderer.drawnQuality, int(NONANTIALIASED_QUALITY));
        // The canvas is filled with the complement of the text colour. Red is 0x0000FF, so the
        // background is 0xFFFF00 in blue, green, red order, which is cyan. This keeps background
        // and text apart for any colour.
        QCOMPARE(renderer.background, qRgb(0, 255, 255)); // 0xFFFFFF - red

        // A later box placement resets the rotation.
        QVERIFY(DrawWatermarkText(image, font, "SAMPLE", 4, 0x0000FF, 100, renderer));
        QCOMPARE(font.lfEscapement, 0);
        QCOMPARE(font.lfOrientation, 0);
        QVERIFY(!renderer.measuredSingleLine);
        QCOMPARE(renderer.drawnAlign, WatermarkTextAlign::LeftTop);
    }

    void blendAtAlpha_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QRgb>("text");
        QTest::newRow("alpha 100 white replaces") << 100 << 0xFFFFFF << qRgb(255, 255, 255);
        QTest::newRow("alpha 100 black replaces") << 100 << 0x000000 << qRgb(0, 0, 0);
        // Half of 255 plus half of 100 is 177.5. In the next row red becomes 165.75 + 35 = 200.75
        // -> 201, while green and blue keep 35 percent of 100.
        QTest::newRow("alpha 50 white over 100 gives 178 (177.5 to even)")
            << 50 << 0xFFFFFF << qRgb(178, 178, 178);
        QTest::newRow("alpha 65 red over 100") << 65 << 0x0000FF << qRgb(201, 35, 35);
    }
    void blendAtAlpha() {
        QFETCH(int, alpha);
        QFETCH(int, colour);
        QFETCH(QRgb, text);
        cDIBSection image = greyImage(60, 40, 100);
        FakeRenderer renderer(QSize(10, 5));
        LOGFONT font = testFont(5);
        QVERIFY(DrawWatermarkText(image, font, "x", 0, DibColour(colour), quint8(alpha), renderer));
        // the text box is the top-left 10 x 5 (top rows are the last memory rows)
        QCOMPARE(topDown(image, 0, 0), text);
        // (9, 4) is the last pixel inside the box. The next two checks look just past its right
        // and bottom edges, so a box one pixel too large is caught.
        QCOMPARE(topDown(image, 9, 4), text);
        QCOMPARE(topDown(image, 10, 0), qRgb(100, 100, 100));
        QCOMPARE(topDown(image, 0, 5), qRgb(100, 100, 100));
        QCOMPARE(topDown(image, 59, 39), qRgb(100, 100, 100));
    }

    void emptyImageIsLeftAlone() {
        cDIBSection image;
        FakeRenderer renderer(QSize(10, 5));
        LOGFONT font = testFont(5);
        QVERIFY(!DrawWatermarkText(image, font, "x", 0, 0, 100, renderer));
    }

    void fontRecord_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("height");
        // The height is -(points * ppi / 72) rounded with halves to even: 12 * 96 / 72 = 16, and 3
        // * 60 / 72 = 2.5 gives 2.
        QTest::newRow("12 pt at 96") << 12 << 96 << -16;
        QTest::newRow("10 pt at 96 (13.33)") << 10 << 96 << -13;
        QTest::newRow("11 pt at 96 (14.67)") << 11 << 96 << -15;
        QTest::newRow("9 pt at 120") << 9 << 120 << -15;
        QTest::newRow("3 pt at 60 (2.5 to even)") << 3 << 60 << -2;
    }
    void fontRecord() {
        QFETCH(int, points);
        QFETCH(int, ppi);
        QFETCH(int, height);
        // Input outside the usual form is normalised: the weight loses its sign, any non-zero flag
        // becomes 1 and the 40-letter face name is cut to 31.
        const LOGFONT font = MakeWatermarkFont(QString(40, QChar('A')), points, -700, -1, -1, 0, ppi);
        QCOMPARE(font.lfHeight, height);
        QCOMPARE(font.lfWeight, 700);
        QCOMPARE(font.lfItalic, quint8(1));
        QCOMPARE(font.lfUnderline, quint8(1));
        QCOMPARE(font.lfStrikeOut, quint8(0));
        QCOMPARE(font.lfFaceName.size(), qsizetype(31));
        QCOMPARE(font.lfQuality, quint8(0));
        QCOMPARE(font.lfEscapement, 0);
    }

    void realFontMeasuresLines() {
        QPainterTextRenderer renderer;
        const LOGFONT font = testFont(20);
        const QSize one = renderer.measureText(font, "Wide line", false);
        QVERIFY(one.width() > 40);
        QVERIFY(one.height() >= 20);
        const QSize two = renderer.measureText(font, "Wide line\r\nW", false);
        // The wider line sets the width and each line adds one line height. The pair \r\n must
        // count as one break, or the height would be tripled.
        QCOMPARE(two, QSize(one.width(), 2 * one.height()));
        QCOMPARE(renderer.measureText(font, "Wide line\nW", false), two);
        QCOMPARE(renderer.measureText(font, "Wide line", true).height(), one.height());
    }

    void realFontDrawsTwoColours() {
        cDIBSection image = greyImage(200, 80, 90);
        LOGFONT font = testFont(30);
        QVERIFY(DrawWatermarkText(image, font, "Quillomar", 4, 0xFFFFFF, 100));
        int textPixels = 0;
        QRect box;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb p = topDown(image, x, y);
                // Each pixel must be pure background or pure text. A softened edge would leave
                // blends with the key colour that the copy does not recognise as key.
                QVERIFY2(p == qRgb(90, 90, 90) || p == qRgb(255, 255, 255), "antialiased pixel");
                if (p == qRgb(255, 255, 255)) {
                    ++textPixels;
                    // Joining with the initially null rectangle gives the first pixel's own
                    // square, so the box needs no separate start.
                    box |= QRect(x, y, 1, 1);
                }
            }
        QVERIFY(textPixels > 100);
        // centred: the inked box's middle lies near the image's middle
        QVERIFY(qAbs(box.center().x() - 100) <= 8);
        QVERIFY(qAbs(box.center().y() - 40) <= 8);
    }

    void diagonalsRunTheirWay_data() {
        QTest::addColumn<int>("placement");
        QTest::newRow("top left to bottom right") << 9;
        QTest::newRow("bottom left to top right") << 10;
    }
    void diagonalsRunTheirWay() {
        QFETCH(int, placement);
        cDIBSection image = greyImage(400, 300, 0);
        LOGFONT font = testFont(24);
        QVERIFY(DrawWatermarkText(image, font, "MMMMMMMMMMMMMMMMMMMM", placement, 0xFFFFFF, 100));
        // ink per quadrant, counted from the top
        int quadrant[2][2] = {{0, 0}, {0, 0}};
        // A falling line puts its ink in the top left and bottom right quadrants, a rising one in
        // the other two. The factor of 3 leaves room for the strokes that spill over near the
        // centre.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (topDown(image, x, y) == qRgb(255, 255, 255))
                    ++quadrant[y < 150 ? 0 : 1][x < 200 ? 0 : 1];
        const int falling = quadrant[0][0] + quadrant[1][1];
        const int rising = quadrant[0][1] + quadrant[1][0];
        if (placement == 9)
            QVERIFY2(falling > 3 * rising, qPrintable(QString("%1 %2").arg(falling).arg(rising)));
        else
            QVERIFY2(rising > 3 * falling, qPrintable(QString("%1 %2").arg(falling).arg(rising)));
    }

    void workerThreadsDrawTheSame() {
        // Each call builds its own image and font record, so the threads share only what the
        // drawing code itself shares.
        auto stamp = [](int seed) {
            cDIBSection image = greyImage(320, 240, 40 + seed % 3);
            LOGFONT font = testFont(28);
            DrawWatermarkText(image, font, "SAMPLE", 10, 0x00FFFF, 65);
            return image.toQImage();
        };
        QList<int> seeds;
        for (int i = 0; i < 12; ++i)
            seeds << i;
        // blockingMapped returns its results in the order of the seeds, so entry i can be compared
        // with the same stamp drawn afterwards on the main thread.
        const QList<QImage> parallel = QtConcurrent::blockingMapped(seeds, stamp);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(parallel[i], stamp(i));
    }
};

// Drawing with real fonts needs a GUI application object, so the variant without one would not do
// here.
QTEST_MAIN(TestWatermark)
#include "tst_watermark.moc"
