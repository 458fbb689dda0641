/*
 * Drives the main window's image list through its own widgets, with clicks, key releases, the sort
 * box and the preview check box, and reads the outcome from the window's image list and labels.
 * Fake services stand in for the dialogs: a test queues the answer first, then triggers the action
 * that asks for it. Every test starts with new fakes and a new window, while the folder of JPEGs
 * is shared.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "fixturejpeg.h"
#include "helper_fakeservices.h"
#include "project/imagelist.h"
#include "testenv.h"
#include "ui/imagelist/imagelistcontroller.h"
#include "ui/imagelist/mainwindowimagelist.h"
#include "ui/main/frmmain.h"

// The image list inside the main window: its buttons, keys, sort box and preview.
class tst_ImageListMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared before the window, so it is destroyed after it and the fakes outlive their user.
    FakeServices fakes;
    std::unique_ptr<frmMain> window;

    QString jpeg(const QString& name) {
        const QString path = m_dir.filePath(name);
        FixtureJpeg::write(path, {.width = 40, .height = 30});
        return path;
    }
    QStringList names() const {
        QStringList result;
        for (const ImageEntry& entry : window->images->entries())
            result << entry.Name;
        return result;
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }
    void init() {
        // Replaced before the window is built on it; cleanup has already destroyed the previous
        // window.
        fakes = FakeServices();
        window = std::make_unique<frmMain>(fakes.services());
        window->Form_Load(QString());
        window->show();
    }
    void cleanup() { window.reset(); }

    void addFilesSortAndRemove() {
        frmMain& w = *window;
        fakes.files->answers << jpeg("b.jpg");
        w.btnImagesAddFiles->click();
        fakes.files->answers << jpeg("a.jpg");
        QTest::keyRelease(w.lvImagesList, Qt::Key_Insert);
        QCOMPARE(names(), (QStringList{"b", "a"}));
        QVERIFY(w.state.IsModified);
        QCOMPARE(w.imageCount(), 2);

        fakes.messages->answers << MessageAnswer::Yes;
        w.comboImagesSortingOrder->setCurrentIndex(1);
        QCOMPARE(names(), (QStringList{"a", "b"}));
        QCOMPARE(fakes.messages->shown.last().title, "Change Sorting Order");
        fakes.files->answers << jpeg("aa.jpg");
        w.btnImagesAddFiles->click();
        // The chosen order also holds for later additions: "aa" lands between the two instead of
        // at the end.
        QCOMPARE(names(), (QStringList{"a", "aa", "b"}));

        ImageListOf(w).selectRow(1);
        QTest::keyRelease(w.lvImagesList, Qt::Key_Delete);
        QCOMPARE(names(), (QStringList{"a", "b"}));
        // Row 1 was "aa"; the selection keeps its index and so moves on to "b".
        QCOMPARE(ImageListOf(w).currentRow(), 1);
    }

    void previewOfTheSelectedImage() {
        frmMain& w = *window;
        w.checkImagesPreview->setChecked(true);
        fakes.files->answers << jpeg("p.jpg");
        w.btnImagesAddFiles->click();
        QSignalSpy done(&ImageListOf(w), &ImageListController::refreshDone);
        ImageListOf(w).selectRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(!w.pbImagesPreview->pixmap().isNull(), 5000);
        // 40x30 is the size jpeg() writes; the rest of the label is left unchecked.
        QTRY_VERIFY(w.lblImagesSize->text().startsWith("(40x30, "));
    }
};

QTEST_MAIN(tst_ImageListMainWindow)
#include "tst_imagelistmainwindow.moc"
