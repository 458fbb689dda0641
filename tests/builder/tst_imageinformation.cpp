/*
 * Checks how display and thumbnail sizes are worked out from the resize settings, and how the
 * collecting stage applies them to a list of images. The size tests are tables of settings, a
 * given size and the expected result, and cover exact halves, unusable text and sizes of 0. The
 * stage tests run on image paths that do not exist, with a fake context that records progress
 * texts and can ask for a cancel.
 */
#include <QTest>

#include "builder/imageinformation.h"
#include "testenv.h"
#include "helper_fakes.h"

// QFETCH and the data columns carry PixelSize through Qt's meta-type system, which has to know the
// type before the columns are added. The macro belongs at global scope.
Q_DECLARE_METATYPE(PixelSize)

class TestImageInformation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::isolate(); }

    // Width and height are text because the settings keep them as typed. With aspect on, setWidth
    // picks the box that counts and the other side is calculated; the unused box holds 1, so using
    // it by mistake shows.
    void displaySize_data() {
        QTest::addColumn<int>("keepSize");
        QTest::addColumn<int>("aspect");
        QTest::addColumn<int>("setWidth");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<PixelSize>("source");
        QTest::addColumn<PixelSize>("expected");
        // Keep size wins over the aspect setting and both boxes.
        QTest::newRow("keep size") << 1 << 1 << 1 << "10"
                                   << "10" << PixelSize{1600, 1200} << PixelSize{1600, 1200};
        // 1200 * 500 / 1600 = 375.
        QTest::newRow("width 500 of 1600x1200") << 0 << 1 << 1 << "500"
                                                << "1" << PixelSize{1600, 1200} << PixelSize{500, 375};
        // 1000 * 100 / 1600 = 62.5. Together with the next row this tells rounding to even from
        // always rounding halves up or down.
        QTest::newRow("62.5 rounds to the even 62") << 0 << 1 << 1 << "100"
                                                    << "1" << PixelSize{1600, 1000} << PixelSize{100, 62};
        QTest::newRow("187.5 rounds to the even 188") << 0 << 1 << 1 << "300"
                                                      << "1" << PixelSize{1600, 1000} << PixelSize{300, 188};
        // The height leads here: 3000 * 333 / 2000 = 499.5, which goes to 500.
        QTest::newRow("499.5 rounds to the even 500")
            << 0 << 1 << 0 << "1"
            << "333" << PixelSize{3000, 2000} << PixelSize{500, 333};
        // 1024 * 400 / 768 = 533.33, so the width is 533.
        QTest::newRow("height 400 of 1024x768") << 0 << 1 << 0 << "1"
                                                << "400" << PixelSize{1024, 768} << PixelSize{533, 400};
        // Exactly, this is 62.5 and would give 62. But 1000 / 1920 has no exact binary fraction;
        // the stored value is slightly too large, and times 120 it lands just above 62.5, so it
        // rounds to 63. Multiplying before dividing breaks this row.
        QTest::newRow("1920x1000 at width 120: division first")
            << 0 << 1 << 1 << "120"
            << "1" << PixelSize{1920, 1000} << PixelSize{120, 63};
        // With aspect off, setWidth plays no part and the 100 x 100 source leaves no trace in the
        // result.
        QTest::newRow("aspect off takes both boxes") << 0 << 0 << 0 << "640"
                                                     << "480" << PixelSize{100, 100} << PixelSize{640, 480};
        // Typed fractions follow the same rule: 12.5 goes down to 12 and 13.5 up to 14, the even
        // neighbours.
        QTest::newRow("box 12.5 gives 12") << 0 << 0 << 0 << "12.5"
                                           << "13.5" << PixelSize{1, 1} << PixelSize{12, 14};
        // Text that is no number counts as 0 and does not disturb the other side.
        QTest::newRow("width box abc") << 0 << 0 << 0 << "abc"
                                       << "300" << PixelSize{1, 1} << PixelSize{0, 300};
    }
    void displaySize() {
        QFETCH(int, keepSize);
        QFETCH(int, aspect);
        QFETCH(int, setWidth);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(PixelSize, source);
        QFETCH(PixelSize, expected);
        ResizeSettings resize;
        resize.KeepSize = keepSize;
        resize.KeepAspectRatio = aspect;
        resize.SetWidth = setWidth;
        resize.Width = width;
        resize.Height = height;
        bool measured = false;
        // The callback takes the place of reading the picture file and records that it was asked.
        // The return type is spelled out because the lambda would otherwise return a plain
        // PixelSize.
        const PixelSize size = DisplaySizeFor(resize, [&]() -> std::optional<PixelSize> {
            measured = true;
            return source;
        });
        QCOMPARE(size, expected);
        // The source is read only when a rule needs its proportions.
        QCOMPARE(measured, keepSize == 1 || aspect == 1);
    }

    void unreadableSourceGivesZero() {
        ResizeSettings resize;
        resize.KeepSize = 1;
        QCOMPARE(DisplaySize(resize, std::nullopt), (PixelSize{0, 0}));
        ResizeSettings thumb;
        thumb.KeepAspectRatio = 1;
        thumb.SetWidth = 1;
        thumb.Width = "100";
        // The typed side keeps its 100 while the calculated side becomes 0, although the display
        // width to divide by is 0 as well.
        QCOMPARE(ThumbnailSize(thumb, {0, 0}), (PixelSize{100, 0}));
    }

    void thumbnailSize_data() {
        QTest::addColumn<int>("aspect");
        QTest::addColumn<int>("setWidth");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<PixelSize>("display");
        QTest::addColumn<PixelSize>("expected");
        QTest::newRow("500x375 width 100") << 1 << 1 << "100"
                                           << "1" << PixelSize{500, 375} << PixelSize{100, 75};
        // 500 * 100 / 375 = 133.33, so an upright picture gets a thumbnail taller than the box
        // that was set.
        QTest::newRow("375x500 width 100") << 1 << 1 << "100"
                                           << "1" << PixelSize{375, 500} << PixelSize{100, 133};
        QTest::newRow("500x375 height 100") << 1 << 0 << "1"
                                            << "100" << PixelSize{500, 375} << PixelSize{133, 100};
        QTest::newRow("aspect off 120x120") << 0 << 0 << "120"
                                            << "120" << PixelSize{640, 480} << PixelSize{120, 120};
    }
    void thumbnailSize() {
        QFETCH(int, aspect);
        QFETCH(int, setWidth);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(PixelSize, display);
        QFETCH(PixelSize, expected);
        ResizeSettings resize;
        resize.KeepAspectRatio = aspect;
        resize.SetWidth = setWidth;
        resize.Width = width;
        resize.Height = height;
        // Thumbnails take their proportions from the display size, not from the source file.
        QCOMPARE(ThumbnailSize(resize, display), expected);
    }

    void progressTextsEveryHundredImages_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        // Only full hundreds are announced, so the 250th image brings no text of its own, just the
        // closing one.
        QTest::newRow("250 images") << 250
                                    << QStringList{"Collecting Image Information...",
                                                   "Collecting Image Information (100 out of 250)...",
                                                   "Collecting Image Information (200 out of 250)...",
                                                   "Collecting Image Information (complete)..."};
        QTest::newRow("99 images") << 99
                                   << QStringList{"Collecting Image Information...",
                                                  "Collecting Image Information (complete)..."};
    }
    void progressTextsEveryHundredImages() {
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        GalleryRun run;
        run.Project.ImageModify.Resize.KeepAspectRatio = 0; // no file is read
        for (int i = 0; i < count; ++i)
            run.Images.append(TestImage(QString("img%1").arg(i), QString("/nowhere/img%1.JPG").arg(i)));
        FakeRunContext context;
        QCOMPARE(CollectImageInformation(run, context), StageOutcome::Continue);
        // The progress window and the status line get the same texts in the same order.
        QCOMPARE(context.window.texts2, expected);
        QCOMPARE(context.statusTexts, expected);
        QCOMPARE(context.window.GetProgress(), count);
        QCOMPARE(run.ImageCount, count);
        // The file name comes from the path with its suffix and case kept, not from the entry's
        // name img0.
        QCOMPARE(run.ImageInfos.at(0).FileName, QString("img0.JPG"));
        // The file does not exist; its size is given as 0KB and the pass goes on.
        QCOMPARE(run.ImageInfos.at(0).FileSizeText, QString("0KB"));
        // The test sets no width, so 400 comes from the project's defaults.
        QCOMPARE(run.ImageInfos.at(0).DisplayWidth, 400);
    }

    void maximaStandAlone() {
        GalleryRun run;
        // Keep size makes the pass ask for the source's own size, which cannot be read here.
        run.Project.ImageModify.Resize.KeepSize = 1;
        FakeRunContext context;
        // Unreadable sources keep 0; a maximum is never below 0.
        run.Images = {TestImage("a", "/nowhere/a.jpg")};
        QCOMPARE(CollectImageInformation(run, context), StageOutcome::Continue);
        QCOMPARE(run.MaxImageWidth, 0);
        QCOMPARE(run.MaxImageHeight, 0);
    }

    void cancelledFlagEndsThePass() {
        GalleryRun run;
        run.Images = {TestImage("a", "/nowhere/a.jpg")};
        FakeRunContext context;
        context.cancel.CancelRequested = true;
        // The flag is set before the pass starts, so even a list with one image ends in Cancel
        // rather than Continue.
        QCOMPARE(CollectImageInformation(run, context), StageOutcome::Cancel);
    }
};

QTEST_MAIN(TestImageInformation)
#include "tst_imageinformation.moc"
