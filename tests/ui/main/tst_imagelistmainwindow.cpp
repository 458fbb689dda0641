/*
 * Drives a real frmMain with clicks, key events and timers and checks how its image list, preview,
 * tooltip and description window respond. Each test gets a new window from init(), built on fresh
 * fakes, while one temporary folder holds the pictures of the whole run. File choices and message
 * boxes are scripted, so a test queues the answer in the fakes before the action that will ask for
 * it. Results are then read back from the image entries, the list controller or the widgets
 * themselves.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <memory>

#include "fixturejpeg.h"
#include "helper_fakeservices.h"
#include "project/imagelist.h"
#include "testenv.h"
#include "ui/dialogs/frmimagedescriptions.h"
#include "ui/dialogs/frminvalidimage.h"
#include "ui/dialogs/settingseditors.h"
#include "ui/imagelist/imagelistcontroller.h"
#include "ui/imagelist/imagelistitemmodel.h"
#include "ui/main/frmmain.h"

// The image list inside the main window: its buttons, keys, sort box and preview.
class tst_ImageListMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeServices fakes;
    std::unique_ptr<frmMain> window;

    // The base name matters as well as the file: "b.jpg" is expected to show up in the list as
    // "b". The 40 by 30 pixels are what the preview test looks for in the size label.
    QString jpeg(const QString& name) {
        const QString path = m_dir.filePath(name);
        FixtureJpeg::write(path, {.width = 40, .height = 30});
        return path;
    }
    // Carries the name of a picture but holds plain text, so it can be added to the list and fails
    // only when it is decoded.
    QString corrupt(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("no picture in here");
        return path;
    }
    // One queued answer and one click per file, so an unsorted list ends up in the order given.
    void addFiles(const QStringList& files) {
        for (const QString& file : files) {
            fakes.files->answers << file;
            window->widgets().btnImagesAddFiles->click();
        }
    }
    // The position is in viewport coordinates, which is why clicks and help events go to the
    // viewport and not to the view.
    QPoint rowCentre(int row) const {
        return window->widgets().lvImagesList->visualRect(window->imageModel()->index(row, 0)).center();
    }
    // The Images tab comes forward first, so the list is on show before the row's position is
    // worked out and clicked.
    void clickRow(int row) {
        window->widgets().tsMain->setCurrentWidget(window->widgets().frmImages);
        QTest::mouseClick(window->widgets().lvImagesList->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    QStringList names() const {
        QStringList result;
        for (const ImageEntry& entry : window->images().entries())
            result << entry.Name;
        return result;
    }

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }
    // The fakes are renewed before the window is built, because frmMain receives its services in
    // the constructor.
    void init() {
        fakes = FakeServices();
        window = std::make_unique<frmMain>(fakes.services());
        window->Form_Load(QString());
        window->show();
    }
    // Destroying the window sends no close event, so a modified project raises no question between
    // tests.
    void cleanup() { window.reset(); }

    void addFilesSortAndRemove() {
        frmMain& w = *window;
        fakes.files->answers << jpeg("b.jpg");
        w.widgets().btnImagesAddFiles->click();
        fakes.files->answers << jpeg("a.jpg");
        QTest::keyClick(w.widgets().lvImagesList, Qt::Key_Insert);
        QCOMPARE(names(), (QStringList{"b", "a"}));
        QVERIFY(w.state().IsModified);
        QCOMPARE(w.imageCount(), 2);

        // Choosing another order for a filled list asks first, so the Yes has to be waiting before
        // the index changes.
        fakes.messages->answers << MessageAnswer::Yes;
        w.widgets().comboImagesSortingOrder->setCurrentIndex(1);
        QCOMPARE(names(), (QStringList{"a", "b"}));
        QCOMPARE(fakes.messages->shown.last().title, "Change Sorting Order");
        // With sorting on, a new image goes to its sorted place and not to the end: "aa" lands
        // between "a" and "b".
        fakes.files->answers << jpeg("aa.jpg");
        w.widgets().btnImagesAddFiles->click();
        QCOMPARE(names(), (QStringList{"a", "aa", "b"}));

        // Row 1 is "aa". After the deletion the current row is still 1, which is now "b".
        w.imageList().selectRow(1);
        QTest::keyClick(w.widgets().lvImagesList, Qt::Key_Delete);
        QCOMPARE(names(), (QStringList{"a", "b"}));
        QCOMPARE(w.imageList().currentRow(), 1);
    }

    void previewOfTheSelectedImage() {
        frmMain& w = *window;
        w.widgets().checkImagesPreview->setChecked(true);
        fakes.files->answers << jpeg("p.jpg");
        w.widgets().btnImagesAddFiles->click();
        clickRow(0);
        // The picture may arrive after the click has returned, so both checks poll instead of
        // comparing once.
        QTRY_VERIFY_WITH_TIMEOUT(!w.widgets().pbImagesPreview->pixmap().isNull(), 5000);
        QTRY_VERIFY(w.widgets().lblImagesSize->text().startsWith("(40x30, "));
    }

    void refreshRunsOnClickAndKeyRelease() {
        frmMain& w = *window;
        w.widgets().checkImagesPreview->setChecked(false);
        addFiles({jpeg("a.jpg"), jpeg("b.jpg"), jpeg("c.jpg"), jpeg("d.jpg")});
        // Created after the files are added, so refreshes caused by adding are not counted.
        QSignalSpy refreshes(&w.imageList(), &ImageListController::refreshDone);
        w.widgets().lvImagesList->setFocus();
        clickRow(0);
        QCOMPARE(refreshes.size(), 1);
        // A click on the row that is already current refreshes it as well.
        clickRow(0);
        QCOMPARE(refreshes.size(), 2);
        // Holding Down moves the current row without a refresh; the release refreshes once.
        QTest::keyPress(w.widgets().lvImagesList, Qt::Key_Down);
        // QTest::keyPress sends a plain press, so the repeats are built by hand with the
        // auto-repeat flag set. The press moves from row 0 to 1 and the two repeats go on to 3,
        // the last of the four rows.
        for (int repeat = 0; repeat < 2; ++repeat) {
            QKeyEvent held(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(w.widgets().lvImagesList, &held);
        }
        QCOMPARE(w.imageList().currentRow(), 3);
        QCOMPARE(refreshes.size(), 2);
        QTest::keyRelease(w.widgets().lvImagesList, Qt::Key_Down);
        QCOMPARE(refreshes.size(), 3);
    }

    // Releasing a key over the list can refresh the current row. An Escape pressed in the notice
    // and released over the list could therefore bring the notice up again, and the test demands
    // exactly one showing.
    void escapeClosesCorruptedImageOnce() {
        frmMain& w = *window;
        w.widgets().checkImagesPreview->setChecked(true);
        addFiles({jpeg("good.jpg"), corrupt("bad.jpg")});
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.widgets().lvImagesList->setFocus();
        int shown = 0;
        bool released = false;
        // Remembers which notice has been dealt with, so later ticks leave it alone. A QPointer
        // turns null when its object is deleted, so the release branch below depends on the closed
        // dialog still existing at the next tick.
        QPointer<QWidget> answered;
        QTimer answer;
        answer.setInterval(10);
        // Polling from a timer keeps the answers coming even while the click is held up by the
        // modal window.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<frmInvalidImage*>(QApplication::activeModalWidget());
            if (dialog && dialog != answered) {
                ++shown;
                answered = dialog;
                if (shown == 1) {
                    QTest::keyPress(dialog, Qt::Key_Escape);
                } else {
                    // A second notice is dismissed by its button, so a failing run ends with a
                    // wrong count and does not hang.
                    dialog->btnIgnore->click();
                }
            } else if (!dialog && answered) {
                answered = nullptr;
                if (!released) {
                    // The key comes up after the window has gone, over the list.
                    released = true;
                    // Sent to the native window and not to a widget, so Qt itself passes the key
                    // to whatever has the focus then.
                    QTest::keyRelease(w.windowHandle(), Qt::Key_Escape);
                }
            }
        });
        answer.start();
        clickRow(1);
        QTRY_VERIFY_WITH_TIMEOUT(released, 5000);
        // Leaves a second notice half a second, about 50 ticks, to appear before the count is
        // taken.
        QTest::qWait(500);
        QCOMPARE(shown, 1);
        QCOMPARE(w.images().count(), 2);
    }

    void listTooltipOverRowsAndBelowThem() {
        frmMain& w = *window;
        addFiles({jpeg("a.jpg")});
        w.widgets().tsMain->setCurrentWidget(w.widgets().frmImages);
        QWidget* viewport = w.widgets().lvImagesList->viewport();
        const QString tip = "List of Images contained in the Gallery (double-click for full Screen Preview)";
        // The second point lies 5 pixels above the viewport's lower edge, well below the only row,
        // where no item could supply a tooltip.
        for (const QPoint at : {rowCentre(0), QPoint(10, viewport->height() - 5)}) {
            QToolTip::hideText();
            QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &help);
            QTRY_COMPARE(QToolTip::text(), tip);
        }
        QToolTip::hideText();
    }

    void descriptionWindowFollowsTheCommands() {
        frmMain& w = *window;
        w.widgets().checkImagesPreview->setChecked(false);
        addFiles({jpeg("a.jpg"), jpeg("b.jpg"), jpeg("c.jpg")});
        clickRow(0);
        w.widgets().btnImagesDescriptions->click();
        frmImageDescriptions& descriptions = w.settingsEditors().descriptions();
        QVERIFY(descriptions.isVisible());
        QCOMPARE(descriptions.frmImageDescription->title(), QString("Image Description: a"));

        // "a" moves from row 0 to row 1 and the description window must stay with it, so the typed
        // text belongs in entry 1.
        w.widgets().btnImagesMoveDown->click();
        QCOMPARE(names(), (QStringList{"b", "a", "c"}));
        descriptions.textDescription->moveCursor(QTextCursor::End);
        QTest::keyClicks(descriptions.textDescription, "typed");
        QCOMPARE(w.images().at(1).Description, QString("typed"));
        QVERIFY(w.images().at(0).Description.isEmpty());

        fakes.messages->answers << MessageAnswer::Yes;
        w.widgets().btnImagesRemoveAll->click();
        QCOMPARE(descriptions.frmImageDescription->title(),
                 QString("Image Description: (No Image selected)"));
        QVERIFY(descriptions.textDescription->toPlainText().isEmpty());
        QVERIFY(descriptions.textDescription->isReadOnly());

        // The new image has not been picked in the list, so keys typed into the description window
        // must not reach its entry.
        addFiles({jpeg("e.jpg")});
        QTest::keyClicks(descriptions.textDescription, "lost");
        QVERIFY(w.images().at(0).Description.isEmpty());
    }
};

QTEST_MAIN(tst_ImageListMainWindow)
#include "tst_imagelistmainwindow.moc"
