/*
 * Operates the image list's dialogs with key presses and clicks and checks the answers they leave
 * behind. Dialogs shown with open() or show() return at once, so the test acts on them in the next
 * lines. Calls that block until the dialog closes, such as ShowDialog, RunShuffle and the ask
 * functions, need their answer prepared first: a zero-delay timer, or the file browser's
 * onDialogShown hook, acts from inside the running call. Several tests use one dialog twice to
 * show which values survive and which are reset.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "fixturejpeg.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "testenv.h"
#include "ui/dialogs/folderpicker.h"
#include "ui/dialogs/frmaddfolders.h"
#include "ui/dialogs/frmfilebrowser.h"
#include "ui/dialogs/frmfind.h"
#include "ui/dialogs/frmimagepreview.h"
#include "ui/dialogs/frminvalidimage.h"
#include "ui/dialogs/frmrename.h"
#include "ui/dialogs/frmshuffle.h"
#include "ui/imagelist/imagelistcontroller.h"
#include "ui/widgets/underscorelineedit.h"

// The temporary folder is shared by all tests, so each one uses file or folder names of its own in
// it.
class tst_ImageListDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    void findDialog() {
        frmFind find;
        find.open();
        QVERIFY(!find.OKButton->isEnabled());
        QTest::keyClick(find.textTitle, Qt::Key_Return);
        QVERIFY(find.isVisible()); // Enter on an empty box finds nothing
        QTest::keyClicks(find.textTitle, "two words");
        // A blank typed as a key arrives as an underscore.
        QCOMPARE(find.textTitle->text(), "two_words");
        QVERIFY(find.OKButton->isEnabled());
        QTest::keyClick(find.textTitle, Qt::Key_Return);
        QVERIFY(!find.isVisible());
        QCOMPARE(find.SearchTitle, "two_words");

        find.open();
        // Opening clears the confirmed title but keeps the text in the box. It is selected, so
        // typing replaces it.
        QCOMPARE(find.SearchTitle, QString());
        QCOMPARE(find.textTitle->selectedText(), "two_words"); // the last title, selected
        // insert() does not go through the key handling, so these blanks stay as they are.
        find.textTitle->insert("pasted with blanks");
        QCOMPARE(find.textTitle->text(), "pasted with blanks");
        QTest::keyClick(&find, Qt::Key_Escape);
        QCOMPARE(find.SearchTitle, QString());
    }

    void renameDialog() {
        frmRename rename;
        rename.open();
        // NoNameBase means that no name has been confirmed, whatever the text box holds.
        QCOMPARE(rename.GetNameBase(), frmRename::NoNameBase);
        QVERIFY(!rename.OKButton->isEnabled());
        // Enter on an empty box must not confirm an empty name.
        QTest::keyClick(rename.textNameBase, Qt::Key_Return);
        QCOMPARE(rename.GetNameBase(), frmRename::NoNameBase);
        QTest::keyClicks(rename.textNameBase, "holiday 2026");
        rename.CheckRenameAll->setChecked(true);
        rename.OKButton->click();
        QCOMPARE(rename.GetNameBase(), "holiday_2026");
        QVERIFY(rename.CheckRenameAll->isChecked());

        rename.open(); // kept values, but no confirmed base
        QCOMPARE(rename.textNameBase->text(), "holiday_2026");
        QTest::keyClick(&rename, Qt::Key_Escape);
        // The box still held "holiday_2026", but only OK confirms a name.
        QCOMPARE(rename.GetNameBase(), frmRename::NoNameBase);
        rename.open();
        QCOMPARE(rename.textNameBase->text(), QString()); // cancel unloaded it
        QVERIFY(!rename.CheckRenameAll->isChecked());
        rename.CancelButton->click();
    }

    void invalidImageDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter retries") << int(Qt::Key_Return) << int(InvalidImageRetry);
        QTest::newRow("Esc ignores") << int(Qt::Key_Escape) << int(InvalidImageIgnore);
    }
    void invalidImageDialog() {
        QFETCH(int, key);
        QFETCH(int, answer);
        frmInvalidImage dialog;
        dialog.lblImageName->setText("first");
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The key goes to the focused widget, as a real one would, or to the dialog itself if the
        // application has no focus at that moment.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key(key));
        QCOMPARE(dialog.Result, answer);
        QVERIFY(!dialog.isVisible());
        // Clicking works on the hidden dialog as well and overwrites the answer the key gave.
        dialog.btnRemove->click();
        QCOMPARE(dialog.Result, int(InvalidImageRemove));
    }

    void invalidImageShowsTheNameOfEachCall() {
        frmInvalidImage dialog;
        for (const QString& name : {QStringLiteral("one"), QStringLiteral("two")}) {
            // ShowDialog blocks, so the check and the click run from its event loop. Capturing by
            // reference works because the call returns before name goes out of scope.
            QTimer::singleShot(0, &dialog, [&] {
                QCOMPARE(dialog.lblImageName->text(), name);
                dialog.btnRemove->click();
            });
            QCOMPARE(dialog.ShowDialog(nullptr, name), int(InvalidImageRemove));
        }
    }

    void invalidImageShowsALongNameWhole() {
        frmInvalidImage dialog;
        // Six times 23 characters plus "end" makes 141, far more than a usual name.
        const QString name = QString("a_very_long_image_name_").repeated(6) + "end";
        QSize labelSize;
        QSize labelNeeds;
        bool inside = false;
        // The sizes are taken while the dialog is on screen and laid out, and are compared only
        // after it has closed.
        QTimer::singleShot(0, &dialog, [&] {
            QLabel* label = dialog.lblImageName;
            labelSize = label->size();
            labelNeeds = label->sizeHint();
            // The label must lie wholly within the dialog, so the window has to grow with the name
            // and not cut it off.
            inside = dialog.rect().contains(label->geometry());
            dialog.btnIgnore->click();
        });
        QCOMPARE(dialog.ShowDialog(nullptr, name), int(InvalidImageIgnore));
        QCOMPARE(dialog.lblImageName->text(), name);
        QVERIFY2(labelSize.width() >= labelNeeds.width(),
                 qPrintable(QString("%1 < %2").arg(labelSize.width()).arg(labelNeeds.width())));
        QVERIFY(inside);
        // Equal limits mean the user cannot resize the window, even after it has grown for the
        // name.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }

    void addFoldersProgress() {
        frmAddFoldersProcess progress;
        progress.show();
        QVERIFY(!progress.StopRequested);
        progress.setProgress("/pictures/2026", 12);
        QCOMPARE(progress.lblFolder->text(), "Processing: /pictures/2026");
        QVERIFY(progress.lblCount->text().startsWith("12 "));
        progress.OKButton->click();
        QVERIFY(progress.StopRequested);
        QVERIFY(progress.isVisible()); // the owner closes it
        progress.hide();
        // Showing the window again clears the stop request, so a reused window does not end the
        // next run at once.
        progress.show();
        QVERIFY(!progress.StopRequested);
    }

    void imageFolderPicker() {
        const QString root = m_dir.filePath("pick");
        QVERIFY(QDir().mkpath(root + "/a/deep"));
        QVERIFY(QDir().mkpath(root + "/b"));
        frmBrowseForImageFolders picker;
        picker.StartFolder = root + "/b";
        picker.open();
        // Counts as cancelled from the moment it opens until OK is clicked, so each other way of
        // closing is a cancel.
        QVERIFY(picker.Cancelled);
        QCOMPARE(picker.ftvFolders->selectedFolder(), root + "/b");
        // Nothing ticked: the selected folder, recursive as the box says.
        QCOMPARE(picker.chosenFolders(), (QList<ImageFolderRoot>{{root + "/b", false}}));

        picker.checkRecursive->setChecked(true);
        // With the recursive box ticked, a mark spreads to the subfolders, so a/deep is marked
        // along with the root.
        picker.toggleFolder(root);
        QVERIFY(picker.checkMarks().isChecked(root + "/a/deep"));
        // Taking the mark off a takes it off a/deep too. The result is not a list of the remaining
        // folders but the root with its subfolders, less the excluded a.
        picker.toggleFolder(root + "/a");
        QVERIFY(!picker.checkMarks().isChecked(root + "/a/deep"));
        QCOMPARE(picker.chosenFolders(), (QList<ImageFolderRoot>{{root, true}}));
        QCOMPARE(picker.excludedFolders(), QStringList{root + "/a"});
        picker.btnOK->click();
        QVERIFY(!picker.Cancelled);

        picker.open();
        QVERIFY(picker.Cancelled);
        picker.close(); // the close box is a cancel
        QVERIFY(picker.Cancelled);
        QVERIFY(picker.checkMarks().isChecked(root)); // marks stay between uses

        picker.show();
        picker.setFixedSize(500, 600); // a fixed window: only the program sizes it
        // QRect::right() is the last pixel inside, x + width - 1. In a window 500 wide, 500 - 1 -
        // 4 = 495 leaves a margin of 4 pixels. The same sum gives the gap of 4 between the
        // controls below.
        QCOMPARE(picker.btnCancel->geometry().right(), 500 - 1 - 4);
        QCOMPARE(picker.btnCancel->geometry().bottom(), 600 - 1 - 4);
        QCOMPARE(picker.btnOK->geometry().right(), picker.btnCancel->x() - 1 - 4);
        QCOMPARE(picker.ftvFolders->geometry().bottom(), picker.checkRecursive->y() - 1 - 4);
    }

    // A shuffle makes two moves per row and first reacts to Cancel at the 250th. 124 rows make 248
    // moves and finish before that; 125 rows make exactly 250 and are stopped.
    void shuffleStop_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("completed");
        QTest::newRow("124 rows cannot be stopped") << 124 << true;
        QTest::newRow("125 rows stop at the 250th move") << 125 << false;
    }
    void shuffleStop() {
        QFETCH(int, rows);
        QFETCH(bool, completed);
        const QString file = m_dir.filePath("s.jpg");
        QVERIFY(FixtureJpeg::write(file, {.width = 8, .height = 8}));
        ImageList list;
        for (int i = 0; i < rows; ++i)
            QVERIFY(AddImageEntry(list, i, file, "r" + QString::number(i), {}, {}).Added);
        frmShuffleImages window;
        window.show();
        // Queued before the blocking call, so the click arrives only when the shuffle lets events
        // through.
        QTimer::singleShot(0, window.CancelButton, &QPushButton::click);
        QCOMPARE(window.RunShuffle(list, SeededRandom(9)), completed);
        // A stopped shuffle leaves a complete list, with only the order changed.
        QCOMPARE(list.count(), rows);
        // When stopped, 249 of 250 moves are done, and the whole-number division 24900 / 250 gives
        // 99.
        QCOMPARE(window.pbProgress->value(), completed ? 100 : 100 * 249 / (2 * rows));
        // Handles a click that a finished run has left waiting, while the window still exists.
        QCoreApplication::processEvents();
    }

    void fullScreenPreview_data() {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("smaller than the screen") << QSize(120, 80);
        QTest::newRow("larger than the screen") << QSize(3000, 2500);
    }
    void fullScreenPreview() {
        QFETCH(QSize, picture);
        const QString path = m_dir.filePath("preview.jpg");
        QVERIFY(FixtureJpeg::write(path, {.width = picture.width(), .height = picture.height()}));
        frmPreview preview;
        preview.SetPicture("title (x)", path);
        QCOMPARE(preview.windowTitle(), "Full Screen Preview: title (x)");
        QCOMPARE(preview.pictureSize(), picture);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // A picture larger than the screen is cut to its middle part. For 3000x2500 on a 1920x1080
        // screen that part is 1920x1080 starting at (540, 710). A smaller picture is shown whole,
        // starting at (0, 0).
        const QSize shown = picture.boundedTo(screen);
        QCOMPARE(preview.shownPart(),
                 QRect(QPoint((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2),
                       shown));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The window may get its final size only after it appears, hence the retry. For a picture
        // larger than the window the offset is negative.
        QTRY_COMPARE(preview.pictureOffset(), QPoint((preview.width() - picture.width()) / 2,
                                                     (preview.height() - picture.height()) / 2));
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
    }

    // The program's own dialogs behind the image list commands, answered while they run.
    void defaultDialogs() {
        // The dialogs are created below this widget, which is how findChild gets hold of them
        // while the ask call is blocking.
        QWidget owner;
        ImageListDialogs dialogs;
        QTimer::singleShot(0, &owner, [&] {
            auto* find = owner.findChild<frmFind*>();
            QTest::keyClicks(find->textTitle, "sun set");
            find->OKButton->click();
        });
        QCOMPARE(dialogs.askFindTitle(&owner), "sun_set");

        QTimer::singleShot(0, &owner, [&] {
            auto* rename = owner.findChild<frmRename*>();
            QTest::keyClicks(rename->textNameBase, "trip");
            rename->CheckRenameAll->setChecked(true);
            rename->OKButton->click();
        });
        const std::optional<RenameRequest> request = dialogs.askRename(&owner);
        QVERIFY(request);
        QCOMPARE(request->NameBase, "trip");
        QVERIFY(request->RenameAll);
        // Cancel must give nullopt, although a name was confirmed in the call before.
        QTimer::singleShot(0, &owner, [&] { owner.findChild<frmRename*>()->CancelButton->click(); });
        QVERIFY(!dialogs.askRename(&owner));

        QTimer::singleShot(0, &owner, [&] { owner.findChild<frmInvalidImage*>()->close(); });
        QCOMPARE(dialogs.askInvalidImage(&owner, "broken"), int(InvalidImageIgnore));
    }

    void fileDialogSeveralFiles() {
        const QString folder = m_dir.filePath("browse");
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : {QStringLiteral("one.jpg"), QStringLiteral("two.jpg")})
            QVERIFY(FixtureJpeg::write(folder + "/" + name, {.width = 64, .height = 48}));
        QImage bitmap(30, 20, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        QVERIFY(bitmap.save(folder + "/pic.png"));

        frmFileBrowser browser;
        QString paneText;
        QString pngText;
        bool clearedByCheck = false;
        QString okCaption;
        // Called while the file dialog is up. What it reads is kept in locals, because the preview
        // controls change again before the dialog closes.
        browser.onDialogShown = [&](QFileDialog& dialog) {
            okCaption = dialog.labelText(QFileDialog::Accept);
            browser.FileBrowse(folder + "/one.jpg");
            paneText = browser.lblSize->text();
            browser.FileBrowse(folder + "/pic.png");
            pngText = browser.lblSize->text();
            browser.checkPreview->setChecked(false);
            browser.checkPreview_Click();
            clearedByCheck = browser.lblSize->text().isEmpty() && browser.pbPreview->pixmap().isNull();
            browser.checkPreview->setChecked(true);
            browser.checkPreview_Click(); // no other item selected meanwhile: drawn again
            // Several names are given as quoted strings separated by blanks, and the returned text
            // has the same form.
            dialog.selectFile("\"one.jpg\" \"two.jpg\"");
            // QFileDialog declares accept() protected, while it is public in QDialog. The call is
            // virtual, so the file dialog's own accept() still runs.
            static_cast<QDialog&>(dialog).accept();
        };
        const QString result = browser.DisplayFileDialog(nullptr, true, true, "Add", folder, QString(),
                                                         "JPEG|*.jpg;*.png", QString(), true, 0);
        QCOMPARE(okCaption, "Add Images");
        QCOMPARE(paneText, "(64x48, " + *FormatFileSize(folder + "/one.jpg", false) + ")");
        QCOMPARE(pngText, "(30x20, " + *FormatFileSize(folder + "/pic.png", false) + ")");
        QVERIFY(clearedByCheck);
        // The previewed file is the last one browsed to, which need not be among the files finally
        // chosen.
        QCOMPARE(browser.PreviewedFile, folder + "/pic.png");
        QCOMPARE(browser.LastBrowsedFile, folder + "/pic.png");
        QCOMPARE(browser.SelectedFolder, folder);
        QCOMPARE(browser.SelectedFiles, (QStringList{"one.jpg", "two.jpg"}));
        QCOMPARE(result, "\"one.jpg\" \"two.jpg\"");

        // The same browser is used again: rejecting must also clear the files and the folder left
        // from the first use.
        browser.onDialogShown = [](QFileDialog& dialog) { dialog.reject(); };
        QCOMPARE(browser.DisplayFileDialog(nullptr, true, false, "Open", folder, QString(), "All|*",
                                           QString(), false, 0),
                 QString());
        QVERIFY(browser.SelectedFiles.isEmpty());
        QCOMPARE(browser.SelectedFolder, QString());
    }
};

QTEST_MAIN(tst_ImageListDialogs)
#include "tst_imagelistdialogs.moc"
