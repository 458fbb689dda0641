/*
 * Drives an ImageListController through real Qt widgets and checks what each command leaves in the
 * list, the selection, the modified flag, the messages and the preview pane. A test builds its own
 * Harness, fills the list with small JPEGs named by single letters, queues the answers to coming
 * questions, then calls a command and compares the names as one string. Answers must be queued
 * before the command, because the fakes reply at once from their queues. Selecting a row reaches
 * the controller through the view's current-row signal, and with the preview on the refresh
 * finishes later in the event loop, so those tests wait for refreshDone.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

#include "fixturejpeg.h"
#include "helper_fakeservices.h"
#include "project/enumerations.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/projectstate.h"
#include "testenv.h"
#include "ui/dialogs/frmaddfolders.h"
#include "ui/dialogs/frminvalidimage.h"
#include "ui/dialogs/frmshuffle.h"
#include "ui/imagelist/imagelistcontroller.h"
#include "ui/imagelist/imagelistviewmodel.h"

namespace {

// Dialog answers from queues; every question is recorded.
class FakeImageListDialogs : public ImageListDialogs {
public:
    // One entry per call of chooseImageFiles, taken from the front. An empty queue yields an empty
    // list, as if nothing had been chosen.
    QList<QStringList> files;
    QStringList fileStarts;
    // An empty queue and a queued nullopt mean the same: no folder was chosen.
    QList<std::optional<ImageFolderChoice>> folders;
    QStringList findTitles;
    int findAsked = 0;
    QList<std::optional<RenameRequest>> renames;
    // Taken from the front, one per question. With the queue empty the answer is 0, the value the
    // invalidImage test uses for the close box.
    QList<int> invalidAnswers;
    QStringList invalidAsked;
    QStringList previewTitles;
    // Gets the real progress window before the controller does, so a test can plant a timer that
    // acts while the folder run is going on.
    std::function<void(frmAddFoldersProcess&)> onProgress;

    QStringList chooseImageFiles(QWidget*, const QString& startFolder) override {
        fileStarts << startFolder;
        return files.isEmpty() ? QStringList() : files.takeFirst();
    }
    std::optional<ImageFolderChoice> chooseImageFolders(QWidget*, const QString&) override {
        return folders.isEmpty() ? std::nullopt : folders.takeFirst();
    }
    frmAddFoldersProcess* createAddFoldersProgress(QWidget* owner) override {
        // The base class builds the window, so the stop button and its flag are the program's own
        // and not faked.
        auto* window = ImageListDialogs::createAddFoldersProgress(owner);
        if (onProgress)
            onProgress(*window);
        return window;
    }
    QString askFindTitle(QWidget*) override {
        ++findAsked;
        return findTitles.isEmpty() ? QString() : findTitles.takeFirst();
    }
    std::optional<RenameRequest> askRename(QWidget*) override {
        return renames.isEmpty() ? std::nullopt : renames.takeFirst();
    }
    int askInvalidImage(QWidget*, const QString& name) override {
        invalidAsked << name;
        return invalidAnswers.isEmpty() ? 0 : invalidAnswers.takeFirst();
    }
    void showFullScreenPreview(QWidget*, const QString& title, const QString&) override {
        previewTitles << title;
    }
    bool shuffle(QWidget* owner, ImageList& list, const UniformRandom& random) override {
        // Runs the real shuffle window on the caller's list and random source; only the other
        // dialogs are answered from queues.
        frmShuffleImages window(owner);
        return window.RunShuffle(list, random);
    }
};

// The Images tab's controls around one controller, wired as the main window wires them.
struct Harness {
    // The list outlives the window whose view shows it.
    ImageList list;
    ProjectState state;
    FakeMessageService messages;
    std::shared_ptr<FakeImageListDialogs> dialogs = std::make_shared<FakeImageListDialogs>();
    QWidget window;
    // The widgets are children of window, which deletes them, so these plain pointers need no
    // cleanup.
    QTreeView* view = new QTreeView(&window);
    QComboBox* combo = new QComboBox(&window);
    QCheckBox* preview = new QCheckBox("Preview", &window);
    QLabel* pane = new QLabel(&window);
    QLabel* size = new QLabel(&window);
    // Counts the hook's calls, which lets a test demand one status update per command instead of
    // one per image.
    int countUpdates = 0;
    int descriptionRefreshes = 0;
    // Declared last and therefore destroyed first, while the list, state, messages and widgets it
    // was given still exist.
    std::unique_ptr<ImageListController> controller;

    explicit Harness(bool previewOn = false) {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{view, combo, preview, pane, size})
            layout->addWidget(w);
        // The fixed size gives the preview tests a pane whose size does not depend on the layout
        // or on the picture put into it.
        pane->setFixedSize(80, 60);
        combo->addItems(Enumerations::ImageSortOrderItems());
        // Set before the combo is connected below, so building a Harness does not run the sorting
        // command.
        combo->setCurrentIndex(0);
        preview->setChecked(previewOn);
        view->setModel(new ImageListViewModel(list, view));
        window.resize(400, 600);
        ImageListHooks hooks;
        hooks.UpdateImageCountStatus = [this] { ++countUpdates; };
        // Sets the modified flag on purpose: previewPane relies on it to show that the
        // controller's refresh leaves an unedited gallery unmodified.
        hooks.RefreshDescriptionsWindow = [this] {
            ++descriptionRefreshes;
            state.IsModified = true; // the description boxes' change handlers do this
        };
        hooks.ImageSourceFolder = [] { return QStringLiteral("/pictures"); };
        controller = std::make_unique<ImageListController>(
            &window, list, state, ImageListControls{view, combo, preview, pane, size}, messages, hooks,
            dialogs);
        // A fixed seed makes the shuffle come out the same in each run.
        controller->setRandomSource(SeededRandom(11));
        // Only the combo and the view's current row are connected here. The preview check box is
        // not, so a test that changes it must call checkImagesPreview_Click itself.
        QObject::connect(combo, &QComboBox::currentIndexChanged, controller.get(),
                         &ImageListController::comboImagesSortingOrder_Click);
        // Must come after setModel, which gives the view a new selection model. Listening to
        // currentChanged means that rows selected by code reach the controller just as clicked
        // rows do.
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, controller.get(),
                         &ImageListController::lvImagesList_Click);
        window.show();
    }

    // Joins the names without a separator, so single-letter images read as a word: rows A, C and E
    // give "ACE". Longer names simply run together, as in "goneAB".
    QString order() const {
        QString text;
        for (const ImageEntry& entry : list.entries())
            text += entry.Name;
        return text;
    }
    void select(const QList<int>& rows) {
        // Drops the current row as well as the selection. The false passed below adds each row to
        // those already selected, which the tests with two or more rows need.
        view->selectionModel()->clear();
        for (const int row : rows)
            controller->selectRow(row, false);
    }
    bool waitForRefresh() {
        // The spy sees only signals sent after it is made, so this must be called before control
        // goes back to the event loop. It returns false when no refresh ends within five seconds.
        QSignalSpy done(controller.get(), &ImageListController::refreshDone);
        return done.wait(5000);
    }
};

} // namespace

// All tests share one temporary folder, so a file written by one test is still there for the next.
// The list, state and window are new in each Harness.
class tst_ImageListController : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the file only if it is not there yet. Asking again for a known name with another
    // width or height returns the first picture unchanged, so a special size needs a name of its
    // own.
    QString jpeg(const QString& name, int width = 64, int height = 48) {
        const QString path = m_dir.filePath(name);
        if (!QFile::exists(path))
            FixtureJpeg::write(path, {.width = width, .height = height});
        return path;
    }
    // Adds through the controller, one image per letter. The image name is the file name without
    // its extension, and in an unsorted list "CAB" gives the rows C, A, B in that order.
    void fill(Harness& h, const QString& letters) {
        for (const QChar letter : letters)
            QVERIFY(h.controller->addImageFile(jpeg(QString(letter) + ".jpg")));
    }
    QPoint rowCentre(Harness& h, int row) {
        return h.view->visualRect(h.view->model()->index(row, 0)).center();
    }
    // Sends the events straight to the viewport, where an item view receives drags, so no real
    // drag loop runs. The text is the dragged image's name. It counts as a drag from the list
    // itself only between lvImagesList_OLEStartDrag and lvImagesList_OLECompleteDrag, which the
    // caller must call.
    void drop(Harness& h, const QString& text, QPoint at) {
        QMimeData mime;
        mime.setText(text);
        // A drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h.view->viewport(), &enter);
        QDropEvent event(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h.view->viewport(), &event);
    }

private slots:
    // Runs once before the tests; if a check in here fails, Qt Test runs none of them.
    void initTestCase() {
        TestEnv::isolate();
        QVERIFY(m_dir.isValid());
    }

    void columnsAndHeaders() {
        Harness h;
        QCOMPARE(h.view->model()->headerData(0, Qt::Horizontal).toString(), "Image Name");
        QCOMPARE(h.view->model()->headerData(1, Qt::Horizontal).toString(), "Image Source File");
        QCOMPARE(h.view->model()->columnCount(), 6);
        QVERIFY(!h.view->isColumnHidden(1));
        for (int column = 2; column < 6; ++column)
            QVERIFY(h.view->isColumnHidden(column));
        // Extended selection is what lets the remove and move commands work on several rows at
        // once.
        QCOMPARE(h.view->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // The expected current row is the smaller of the first removed row and the new last row.
    // Removing rows 1 and 3 of five leaves ACE with row 1 current; removing 3 and 4 leaves ABC,
    // whose last row is 2; removing all gives -1.
    void removeSelection_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("modified");
        QTest::newRow("B and D: C becomes row 2") << QList<int>{1, 3} << "ACE" << 1 << true;
        QTest::newRow("D and E: C is the new last row") << QList<int>{3, 4} << "ABC" << 2 << true;
        QTest::newRow("all rows") << QList<int>{0, 1, 2, 3, 4} << "" << -1 << true;
    }
    void removeSelection() {
        QFETCH(QList<int>, selected);
        QFETCH(QString, after);
        QFETCH(int, current);
        QFETCH(bool, modified);
        Harness h;
        fill(h, "ABCDE");
        h.select(selected);
        // Filling the list has already touched the flag and the counter, so both are reset to
        // measure the remove command alone.
        h.state.IsModified = false;
        h.countUpdates = 0;
        h.controller->btnImagesRemove_Click();
        QCOMPARE(h.order(), after);
        QCOMPARE(h.controller->currentRow(), current);
        // With -1 nothing may stay selected; otherwise the selection is exactly the new current
        // row.
        QCOMPARE(h.controller->selectedRows(), current < 0 ? QList<int>{} : QList<int>{current});
        QCOMPARE(h.state.IsModified, modified);
        // One update for the whole command, however many rows went.
        QCOMPARE(h.countUpdates, 1);
        QVERIFY(h.messages.shown.isEmpty());
    }

    void removeWithNothingSelected() {
        Harness h;
        fill(h, "ABC");
        h.view->selectionModel()->clear();
        h.state.IsModified = false;
        h.countUpdates = 0;
        h.controller->btnImagesRemove_Click();
        QCOMPARE(h.order(), "ABC");
        QVERIFY(!h.state.IsModified);
        // The count hook runs once even though no row was removed, while the modified flag stays
        // clear.
        QCOMPARE(h.countUpdates, 1);
    }

    void deleteKeyRemovesInsertKeyAdds() {
        Harness h;
        fill(h, "ABC");
        h.select({1});
        // The keys go to the view, not to a button, so this covers the way from the key press to
        // the command.
        QTest::keyClick(h.view, Qt::Key_Delete);
        QCOMPARE(h.order(), "AC");
        h.dialogs->files << QStringList{jpeg("Z.jpg")};
        QTest::keyClick(h.view, Qt::Key_Insert);
        // The start folder is the one the ImageSourceFolder hook returns.
        QCOMPARE(h.dialogs->fileStarts, QStringList{"/pictures"});
        QCOMPARE(h.order(), "ACZ");
    }

    void moveSelection() {
        Harness h;
        fill(h, "ABCD");
        h.select({1, 2});
        h.state.IsModified = false;
        // The selected rows move as a block: B and C pass D, ABCD becomes ADBC, and the selection
        // follows them from rows 1 and 2 to 2 and 3. Moving up again restores both.
        h.controller->btnImagesMoveDown_Click();
        QCOMPARE(h.order(), "ADBC");
        QCOMPARE(h.controller->selectedRows(), (QList<int>{2, 3}));
        QVERIFY(h.state.IsModified);
        h.controller->btnImagesMoveUp_Click();
        QCOMPARE(h.order(), "ABCD");
        QCOMPARE(h.controller->selectedRows(), (QList<int>{1, 2}));
    }

    void moveInSortedListUnsortsFirst() {
        Harness h;
        fill(h, "DBCA");
        // Going from unsorted to sorted asks first, and without this queued Yes the default No
        // would put the combo back to 0.
        h.messages.answers << MessageAnswer::Yes;
        h.combo->setCurrentIndex(1);
        QCOMPARE(h.order(), "ABCD");
        h.select({3});
        h.controller->btnImagesMoveDown_Click(); // the last row: nothing moves
        // The command switches sorting off before it looks for a place to move to, so the combo is
        // at 0 even though the last row had nowhere to go. The order reached by sorting stays.
        QCOMPARE(h.combo->currentIndex(), 0);
        QCOMPARE(h.order(), "ABCD");
        h.select({0});
        h.controller->btnImagesMoveDown_Click();
        QCOMPARE(h.order(), "BACD");
    }

    // Moving must carry the entry over as it is and not add it again from disk. The file is
    // deleted after it was added, and the row still goes from 2 to 0 with its path intact.
    void movedRowWhoseFileIsGoneSurvives() {
        Harness h;
        fill(h, "AB");
        const QString gone = m_dir.filePath("gone.jpg");
        QVERIFY(FixtureJpeg::write(gone, {}));
        QVERIFY(h.controller->addImageFile(gone));
        QVERIFY(QFile::remove(gone));
        h.select({2});
        h.controller->btnImagesMoveUp_Click();
        h.controller->btnImagesMoveUp_Click();
        QCOMPARE(h.order(), "goneAB");
        QCOMPARE(h.list.at(0).SourcePath, gone);
        QCOMPARE(h.controller->selectedRows(), QList<int>{0});
    }

    // The dragged image ends up at the index of the row it was dropped on. B onto D: taking B out
    // leaves ACDE, and putting it in at 3 gives ACDBE. Below the last row means the last index, 4.
    void dragAndDrop_data() {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<int>("onto"); // -1: below the last row
        QTest::addColumn<QString>("after");
        QTest::newRow("B onto D") << "B" << 3 << "ACDBE";
        QTest::newRow("D onto B") << "D" << 1 << "ADBCE";
        QTest::newRow("B below the last row") << "B" << -1 << "ACDEB";
        QTest::newRow("B onto itself") << "B" << 1 << "ABCDE";
    }
    void dragAndDrop() {
        QFETCH(QString, dragged);
        QFETCH(int, onto);
        QFETCH(QString, after);
        Harness h;
        fill(h, "ABCDE");
        // Two pixels above the bottom of the viewport there is no row, since the window is 600
        // high and shows only five.
        const QPoint at = onto >= 0 ? rowCentre(h, onto) : QPoint(5, h.view->viewport()->height() - 2);
        h.state.IsModified = false;
        h.controller->lvImagesList_OLEStartDrag();
        drop(h, dragged, at);
        h.controller->lvImagesList_OLECompleteDrag();
        QCOMPARE(h.order(), after);
        const int target = onto >= 0 ? onto : 4;
        QCOMPARE(h.controller->currentRow(), target);
        QCOMPARE(h.list.at(target).Name, dragged);
        // Holds for each data row, so even B dropped onto itself marks the gallery as modified.
        QVERIFY(h.state.IsModified);
    }

    // No lvImagesList_OLEStartDrag comes first, so the drop is ignored although its text names an
    // image in the list.
    void dropFromOutsideDoesNothing() {
        Harness h;
        fill(h, "ABC");
        h.state.IsModified = false;
        drop(h, "A", rowCentre(h, 2));
        QCOMPARE(h.order(), "ABC");
        QVERIFY(!h.state.IsModified);
    }

    void dropRefusedWhileSorted() {
        Harness h;
        fill(h, "CAB");
        h.messages.answers << MessageAnswer::Yes;
        h.combo->setCurrentIndex(2); // name, descending
        QCOMPARE(h.order(), "CBA");
        // The sort question was recorded too; clearing it leaves the refusal as the one message
        // counted below.
        h.messages.shown.clear();
        h.state.IsModified = false;
        h.controller->lvImagesList_OLEStartDrag();
        drop(h, "C", rowCentre(h, 2));
        QCOMPARE(h.order(), "CBA");
        QVERIFY(!h.state.IsModified);
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, "Item cannot be moved");
        QCOMPARE(h.messages.shown[0].text,
                 "You cannot change the order of images while the list is being kept "
                 "sorted.\r\rPlease select 'unsorted' in the 'Sorting' box!");
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Critical);
    }

    // Only the step from unsorted to sorted asks. The test goes through No, then Yes, then a
    // change of sort order, then back to unsorted, counting the questions along the way.
    void sortQuestion() {
        Harness h;
        fill(h, "CAB");
        h.state.IsModified = false;
        h.combo->setCurrentIndex(5); // size, ascending; the default answer is No
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, "Change Sorting Order");
        QCOMPARE(h.messages.shown[0].text,
                 "Are you sure you wish to change the Sorting Order for the Images in this Gallery?");
        // After No the combo is back at 0, and that change of index has raised no second question.
        QCOMPARE(h.combo->currentIndex(), 0);
        QCOMPARE(h.order(), "CAB");
        // The flag is set although the answer was No and the order is unchanged.
        QVERIFY(h.state.IsModified);

        h.messages.answers << MessageAnswer::Yes;
        h.combo->setCurrentIndex(1);
        QCOMPARE(h.order(), "ABC");
        h.combo->setCurrentIndex(2); // from one sort to another: no question
        QCOMPARE(h.order(), "CBA");
        // Two in all: the one answered No and the one answered Yes.
        QCOMPARE(h.messages.shown.size(), 2);
        h.combo->setCurrentIndex(0);
        QCOMPARE(h.messages.shown.size(), 2);
        // Turning sorting off keeps the order last reached and does not bring back CAB.
        QCOMPARE(h.order(), "CBA");
        h.dialogs->files << QStringList{jpeg("D.jpg")};
        h.controller->btnImagesAddFiles_Click();
        // D goes to the end because the list is no longer sorted; the descending order would have
        // put it first.
        QCOMPARE(h.order(), "CBAD");
    }

    void sortOnEmptyListAsksNothing() {
        Harness h;
        // With no images there is nothing to reorder, so the choice is taken without a question.
        h.combo->setCurrentIndex(3);
        QVERIFY(h.messages.shown.isEmpty());
        QCOMPARE(h.combo->currentIndex(), 3);
    }

    void addedRowLandsInSortedPlace() {
        Harness h;
        fill(h, "BDF");
        h.messages.answers << MessageAnswer::Yes;
        h.combo->setCurrentIndex(2); // name, descending
        h.state.IsModified = false;
        h.countUpdates = 0;
        // The files come in no useful order, so each one must find its own place: FDB becomes
        // FEDB, then FEDBA, then GFEDBA. The count is still updated only once for the three.
        h.dialogs->files << QStringList{jpeg("E.jpg"), jpeg("A.jpg"), jpeg("G.jpg")};
        h.controller->btnImagesAddFiles_Click();
        QCOMPARE(h.order(), "GFEDBA");
        QVERIFY(h.state.IsModified);
        QCOMPARE(h.countUpdates, 1);
    }

    void addFilesStopsAtUnreadableFile() {
        Harness h;
        h.dialogs->files << QStringList{jpeg("A.jpg"), m_dir.filePath("missing.jpg"), jpeg("B.jpg")};
        h.controller->btnImagesAddFiles_Click();
        // A was added before the missing file and stays; B comes after it and is never added.
        QCOMPARE(h.order(), "A");
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, "File Error");
        QVERIFY(h.messages.shown[0].text.endsWith("\r\rLoading Process cancelled."));
    }

    void previewPane() {
        // The preview is on, so selecting the row starts a refresh that ends later with
        // refreshDone.
        Harness h(true);
        const QString path = jpeg("wide.jpg", 200, 50);
        QVERIFY(h.controller->addImageFile(path));
        h.controller->selectRow(0);
        QVERIFY(h.waitForRefresh());
        const QPixmap shown = h.pane->pixmap();
        QCOMPARE(shown.size(), h.pane->contentsRect().size()); // stretched to the pane
        const qint64 bytes = QFileInfo(path).size();
        // The text gives the picture's own size, 200x50, and not the size it is stretched to in
        // the pane.
        QCOMPARE(h.size->text(), "(200x50, " + FormatSizeText(bytes, false) + ")");

        h.state.IsModified = false;
        h.preview->setChecked(false);
        h.controller->checkImagesPreview_Click();
        QVERIFY(h.pane->pixmap().isNull());
        QCOMPARE(h.size->text(), QString());
        QVERIFY(!h.state.IsModified); // the description window's refill is no edit
        QVERIFY(h.descriptionRefreshes > 0);

        // Double-clicking opens the full screen preview even with the small preview switched off.
        // The title is the image name followed by a blank.
        h.controller->pbImagesPreview_DblClick();
        QCOMPARE(h.dialogs->previewTitles, QStringList{"wide "});
    }

    void largePictureIsDecodedOffTheWindowThread() {
        Harness h(true);
        const QString path = m_dir.filePath("large.jpg");
        QVERIFY(FixtureJpeg::write(path, {.width = 4000, .height = 3000, .quality = 50}));
        QVERIFY(h.controller->addImageFile(path));
        // Made before the row is selected, so that it would also catch a refreshDone sent from
        // within selectRow.
        QSignalSpy done(h.controller.get(), &ImageListController::refreshDone);
        h.controller->selectRow(0); // runs the refresh through the current-row signal
        // If the picture were decoded inside selectRow, the signal would already be here and the
        // pane filled. Both being empty shows that the call returned before the work was done.
        QVERIFY(done.isEmpty());
        QVERIFY(h.pane->pixmap().isNull());
        QVERIFY(done.wait(10000));
        QCOMPARE(h.pane->pixmap().size(), h.pane->contentsRect().size());
        QVERIFY(h.size->text().startsWith("(4000x3000, "));
    }

    void emptyListClearsThePane() {
        Harness h(true);
        // A leftover text that the refresh of an empty list must wipe. The descriptions hook must
        // not run in that case.
        h.size->setText("(1x1, 1 Bytes)");
        h.controller->lvImagesList_Click();
        QCOMPARE(h.size->text(), QString());
        QCOMPARE(h.descriptionRefreshes, 0);
    }

    void invalidImage_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("modified");
        QTest::newRow("remove") << QList<int>{InvalidImageRemove} << 1 << "AC" << true;
        // Each retry loads the picture again and asks again while it still fails, so two retries
        // and an ignore make three questions.
        QTest::newRow("retry twice, then ignore")
            << QList<int>{InvalidImageRetry, InvalidImageRetry, InvalidImageIgnore} << 3 << "ABC" << false;
        QTest::newRow("close box") << QList<int>{0} << 1 << "ABC" << false;
    }
    void invalidImage() {
        QFETCH(QList<int>, answers);
        QFETCH(int, asked);
        QFETCH(QString, after);
        QFETCH(bool, modified);
        Harness h(true);
        fill(h, "A");
        const QString bad = m_dir.filePath("B.jpg");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text makes loading fail but not adding, as the check below shows. Since jpeg() keeps
        // existing files, B.jpg holds this text for the tests that follow too; those only add it
        // with the preview off.
        file.write("this is no JPEG");
        file.close();
        QVERIFY(h.controller->addImageFile(bad));
        fill(h, "C");
        // A marker that shows whether the failed refresh touches the size text.
        h.size->setText("(earlier)");
        h.state.IsModified = false;
        h.countUpdates = 0;
        h.dialogs->invalidAnswers = answers;
        QSignalSpy done(h.controller.get(), &ImageListController::refreshDone);
        h.controller->selectRow(1);
        // Loading runs apart from the test, so the questions come in through the event loop; the
        // macro keeps it turning until the expected number has been asked.
        QTRY_COMPARE_WITH_TIMEOUT(h.dialogs->invalidAsked.size(), asked, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 5000);
        QCOMPARE(h.dialogs->invalidAsked.first(), "B");
        QCOMPARE(h.order(), after);
        QCOMPARE(h.state.IsModified, modified);
        if (after == "AC") {
            // C has moved up into the place of the removed image and is the current row.
            QCOMPARE(h.controller->currentRow(), 1);
            QVERIFY(h.countUpdates > 0);
        } else {
            // An ignored image leaves the size text as it was, and the pane stays empty.
            QCOMPARE(h.size->text(), "(earlier)");
            QVERIFY(h.pane->pixmap().isNull());
        }
    }

    void invalidImageDialogCloseBoxIsIgnore() {
        frmInvalidImage dialog;
        // If this value survived, closing the box would remove an image the user meant to keep.
        dialog.Result = InvalidImageRemove; // a previous answer must not come back
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.close();
        QCOMPARE(dialog.Result, int(InvalidImageIgnore));
    }

    void addFolder() {
        // tree/ a.jpg B.jpeg notes.txt  sub/ c.jpg  sub/loop -> tree
        const QString root = m_dir.filePath("tree");
        QVERIFY(QDir().mkpath(root + "/sub"));
        for (const char* name : {"B.jpeg", "a.jpg", "sub/c.jpg"})
            QVERIFY(FixtureJpeg::write(root + "/" + QString(name), {}));
        QFile text(root + "/notes.txt");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        // The link leads back to the top folder. A recursive walk that followed it would meet the
        // same pictures again, so the "aBc" below also shows that it is not followed.
        QFile::link(root, root + "/sub/loop");
        Harness h;
        h.dialogs->folders << ImageFolderChoice{{{root, true}}, {}};
        h.controller->btnImagesAddFolder_Click();
        // Case does not count in the order, so a comes before B, and the subfolder's files come
        // after those of the folder itself. notes.txt is passed over.
        QCOMPARE(h.order(), "aBc");
        QCOMPARE(h.list.at(2).SourcePath, root + "/sub/c.jpg");
        QVERIFY(h.state.IsModified);
        QCOMPARE(h.countUpdates, 1);

        // The same folder again: the names get suffixes, the files come once each.
        h.dialogs->folders << ImageFolderChoice{{{root, false}}, {}};
        h.controller->btnImagesAddFolder_Click();
        // This time the folder was chosen without its subfolders, so there is no second c.
        QCOMPARE(h.order(), "aBca_1B_1");
    }

    void addFolderStops() {
        const QString root = m_dir.filePath("many");
        QVERIFY(QDir().mkpath(root));
        for (int i = 0; i < 20; ++i)
            QVERIFY(FixtureJpeg::write(root + QString("/p%1.jpg").arg(i, 2, 10, QChar('0')),
                                       {.width = 8, .height = 8}));
        Harness h;
        h.dialogs->folders << ImageFolderChoice{{{root, false}}, {}};
        h.dialogs->onProgress = [&h](frmAddFoldersProcess& window) {
            auto* poll = new QTimer(&window);
            // The timer fires whenever the folder run lets events through. Testing for exactly 3
            // works only if that happens after each added image; with larger steps the count could
            // jump past 3 and all 20 would be added.
            QObject::connect(poll, &QTimer::timeout, &window, [&window, &h] {
                if (h.list.count() == 3)
                    window.OKButton->click();
            });
            poll->start(0);
        };
        h.controller->btnImagesAddFolder_Click();
        // Stopping keeps the images added so far, and they count as a modification.
        QCOMPARE(h.list.count(), 3);
        QVERIFY(h.state.IsModified);
    }

    void shuffle() {
        Harness h(false);
        // The same picture 130 times: the entries differ by name and key, not by file.
        for (int i = 0; i < 130; ++i)
            QVERIFY(h.controller->addImageFile(jpeg("s.jpg")));
        QSet<QString> keysBefore;
        for (const ImageEntry& entry : h.list.entries())
            keysBefore.insert(entry.Key);
        const QList<ImageEntry> before = h.list.entries();
        h.select({5, 6});
        h.messages.answers << MessageAnswer::Yes;
        h.state.IsModified = false;
        h.controller->btnImagesShuffle_Click();
        QCOMPARE(h.messages.shown.last().title, "Shuffle Images");
        QSet<QString> keysAfter;
        for (const ImageEntry& entry : h.list.entries())
            keysAfter.insert(entry.Key);
        QCOMPARE(h.list.count(), 130);
        // The same keys and the same count show that the shuffle only reorders entries and neither
        // loses nor replaces one.
        QCOMPARE(keysAfter, keysBefore);
        QVERIFY(h.list.entries() != before);
        QVERIFY(h.state.IsModified);
        // The two rows selected before are not followed to their new places; the first row is
        // selected instead.
        QCOMPARE(h.controller->selectedRows(), QList<int>{0});
        QCOMPARE(h.controller->currentRow(), 0);
        QCOMPARE(h.combo->currentIndex(), 0);
    }

    void shuffleAnsweredNo() {
        Harness h;
        fill(h, "AB");
        h.state.IsModified = false;
        // No answer is queued, so the question gets the default No.
        h.controller->btnImagesShuffle_Click();
        QCOMPARE(h.order(), "AB");
        QVERIFY(!h.state.IsModified);
        Harness single;
        fill(single, "A");
        single.controller->btnImagesShuffle_Click();
        // A single image cannot change places, so the command does not even ask.
        QVERIFY(single.messages.shown.isEmpty());
    }

    void find() {
        Harness h;
        h.controller->btnImagesFind_Click();
        QCOMPARE(h.dialogs->findAsked, 0); // an empty list opens no dialog
        fill(h, "ABC");
        h.select({0});
        h.dialogs->findTitles << "nothing";
        h.controller->btnImagesFind_Click();
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, "Image not found");
        QCOMPARE(h.messages.shown[0].text, "This Gallery does not contain an Image named \"nothing\".");
        // A failed search leaves the current row where it was.
        QCOMPARE(h.controller->currentRow(), 0);
        h.dialogs->findTitles << "C";
        h.controller->btnImagesFind_Click();
        QCOMPARE(h.controller->currentRow(), 2);
        // A hit replaces the old selection and does not add to it.
        QCOMPARE(h.controller->selectedRows(), QList<int>{2});
    }

    void rename() {
        Harness h;
        fill(h, "ABC");
        h.select({1});
        h.state.IsModified = false;
        // A name with path characters is refused with a message, and nothing changes.
        h.dialogs->renames << RenameRequest{"../up", false};
        h.controller->btnImagesRename_Click();
        QCOMPARE(h.order(), "ABC");
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].title, "Invalid Name");
        QVERIFY(!h.state.IsModified);

        h.dialogs->renames << RenameRequest{"A", false};
        h.controller->btnImagesRename_Click();
        // Another row already has the name A, so the renamed one gets a suffix, and its key is
        // built anew from the final name.
        QCOMPARE(h.list.at(1).Name, "A_1");
        QCOMPARE(h.list.at(1).Key, "key_A_1");
        QVERIFY(h.state.IsModified);

        // True renames every row, not just the selected one, and numbers them from 1 in list
        // order.
        h.dialogs->renames << RenameRequest{"trip", true};
        h.controller->btnImagesRename_Click();
        QCOMPARE(h.order(), "trip_1trip_2trip_3");
    }

    // Renaming must move the row to its new sorted place: A renamed to Z turns ABC into BCZ, and A
    // renamed to D turns CBA into DCB. Unsorted, the row stays where it is.
    void renameKeepsTheListSorted_data() {
        QTest::addColumn<int>("sortChoice");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("renamedRow");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("after");
        QTest::newRow("by name, ascending") << 1 << "ABC" << 0 << "Z"
                                            << "BCZ";
        QTest::newRow("by name, descending") << 2 << "CBA" << 2 << "D"
                                             << "DCB";
        QTest::newRow("unsorted keeps its place") << 0 << "ABC" << 0 << "Z"
                                                  << "ZBC";
    }

    void renameKeepsTheListSorted() {
        QFETCH(int, sortChoice);
        QFETCH(QString, before);
        QFETCH(int, renamedRow);
        QFETCH(QString, base);
        Harness h;
        fill(h, "ABC");
        h.messages.answers << MessageAnswer::Yes;
        // For choice 0 the combo does not change, so no question is asked and the queued Yes stays
        // unused.
        h.combo->setCurrentIndex(sortChoice);
        QCOMPARE(h.order(), before);
        h.select({renamedRow});
        h.dialogs->renames << RenameRequest{base, false};
        h.controller->btnImagesRename_Click();
        QTEST(h.order(), "after");
        // The renamed image stays the current one, and later rows still go in sorted.
        QCOMPARE(h.list.at(h.controller->currentRow()).Name, base);
        if (sortChoice == 1) {
            QVERIFY(h.controller->addImageFile(jpeg("Y.jpg")));
            QCOMPARE(h.order(), "BCYZ");
        }
    }

    void removeAll() {
        Harness h;
        fill(h, "AB");
        h.controller->btnImagesRemoveAll_Click(); // answered No
        QCOMPARE(h.order(), "AB");
        h.messages.answers << MessageAnswer::Yes;
        h.controller->btnImagesRemoveAll_Click();
        QCOMPARE(h.list.count(), 0);
        QVERIFY(h.state.IsModified);
        QCOMPARE(h.messages.shown.last().title, "Remove all Images");
    }
};

// Supplies main() with the QApplication that widgets need. The .moc is included below because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_ImageListController)
#include "tst_imagelistcontroller.moc"
