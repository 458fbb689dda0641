/*
 * Turns the commands, clicks, keys and drops of the image list view into edits of an ImageList,
 * and keeps the sort choice, preview pane and size label in step with them. A typical command asks
 * the user, changes the list, marks the project modified and calls lvImagesList_Click to refresh
 * for the current row. That refresh either ends at once with refreshDone or starts a decode that
 * comes back later in showPreview. View rows and list rows are used as the same numbers
 * throughout, and m_keptSort tells whether an added image must be put at a sorted place.
 */
#include "imagelistcontroller.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

#include "imaging/jpegfile.h"
#include "platform/messageservice.h"
#include "project/fileutils.h"
#include "project/imagelist.h"
#include "project/projectstate.h"
#include "ui/dialogs/frmaddfolders.h"
#include "ui/dialogs/frminvalidimage.h"
#include "ui/imagelist/imagelistdropfilter.h"
#include "ui/imagelist/previewloader.h"
#include "ui/imagelist/previewpicture.h"

namespace {

// The hourglass for the length of a command.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each push needs exactly one pop; tying the pair to
    // a scope holds that on early returns too.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor twice for a single push.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Calling an empty std::function throws, so a hook that was not set is skipped here.
void call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

} // namespace

// The list, state and messages are kept as references and must outlive the controller. Without
// dialogs passed in, the standard ImageListDialogs are used.
ImageListController::ImageListController(QWidget* owner, ImageList& list, ProjectState& state,
                                         const ImageListControls& controls, MessageService& messages,
                                         ImageListHooks hooks, std::shared_ptr<ImageListDialogs> dialogs,
                                         QObject* parent)
    : QObject(parent), m_owner(owner), m_list(list), m_state(state), m_controls(controls),
      m_messages(messages), m_hooks(std::move(hooks)),
      m_dialogs(dialogs ? std::move(dialogs) : std::make_shared<ImageListDialogs>()),
      m_random(ClockSeededRandom()), m_previewLoader(std::make_unique<PreviewLoader>()) {
    connect(m_previewLoader.get(), &PreviewLoader::loaded, this, &ImageListController::showPreview);
    setupView();
}

// Defined here because the header only forward-declares PreviewLoader and ImageListDropFilter, and
// unique_ptr needs the complete types to delete them.
ImageListController::~ImageListController() = default;

// lvImagesList must not be null and should already have its model, since the loop that hides
// columns does nothing without one. The other controls may be null and are checked wherever they
// are used.
void ImageListController::setupView() {
    QTreeView* view = m_controls.lvImagesList;
    view->setToolTip("List of Images contained in the Gallery (double-click for full Screen Preview)");
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setUniformRowHeights(true);
    // Key and focus events reach the view itself, while mouse events reach its viewport, so
    // eventFilter has to watch both.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    m_dropFilter = std::make_unique<ImageListDropFilter>(
        view, ImageListDropFilter::Handlers{
                  [this](int row) { return dragText(row); },
                  [this](const QString& text, int y) { return lvImagesList_OLEDragDrop(text, y); }});
    // A click refreshes, also on the row that is already current; moving the current
    // row by keys refreshes once the key is released.
    connect(view, &QAbstractItemView::clicked, this, &ImageListController::lvImagesList_Click);
    // Only the name and the source path have a width; the other columns carry data.
    for (int column = 2; view->model() && column < view->model()->columnCount(); ++column)
        view->setColumnHidden(column, true);
    if (m_controls.pbImagesPreview) {
        m_controls.pbImagesPreview->setToolTip(
            "Preview currently selected Image (double-click for full Screen Preview)");
        // A QLabel has no double-click signal; the event filter supplies it.
        m_controls.pbImagesPreview->installEventFilter(this);
    }
    if (m_controls.checkImagesPreview)
        m_controls.checkImagesPreview->setToolTip("Allow Image Preview");
    if (m_controls.comboImagesSortingOrder)
        m_controls.comboImagesSortingOrder->setToolTip("Sorting Order for the Images");
}

// The selection model gives rows in the order they were selected, so they are sorted to give
// callers ascending list positions. A view without a model has no selection model and yields an
// empty list.
QList<int> ImageListController::selectedRows() const {
    QList<int> rows;
    if (const QItemSelectionModel* selection = m_controls.lvImagesList->selectionModel()) {
        for (const QModelIndex& index : selection->selectedRows())
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The row is also checked against the list's own count, so a result other than -1 can be passed
// straight to m_list.at().
int ImageListController::currentRow() const {
    const QModelIndex index = m_controls.lvImagesList->currentIndex();
    return index.isValid() && index.row() < m_list.count() ? index.row() : -1;
}

// Makes the row current and selected in one step. A row outside the model is ignored, so callers
// may pass -1 or the result of emptying the list.
void ImageListController::selectRow(int row, bool clearOthers) {
    QTreeView* view = m_controls.lvImagesList;
    if (!view->model() || row < 0 || row >= view->model()->rowCount())
        return;
    const QModelIndex index = view->model()->index(row, 0);
    const auto flags = (clearOthers ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                       QItemSelectionModel::Rows;
    view->selectionModel()->setCurrentIndex(index, flags);
    view->scrollTo(index);
}

// Replaces the selection with the given rows. The last element, not the highest row, becomes
// current and is scrolled to, so the caller's order matters: {3, 1} selects both rows and makes
// row 1 current.
void ImageListController::applySelection(const QList<int>& rows) {
    QTreeView* view = m_controls.lvImagesList;
    QItemSelection selection;
    // Each range spans all columns, because QItemSelectionModel::selectedRows reports only rows
    // that are selected in full.
    for (const int row : rows)
        selection.select(view->model()->index(row, 0),
                         view->model()->index(row, view->model()->columnCount() - 1));
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty()) {
        const QModelIndex last = view->model()->index(rows.last(), 0);
        // NoUpdate moves the current index without touching the selection just made.
        view->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
        view->scrollTo(last);
    }
}

// The stored choice counts only while the box still shows it. With 2 stored and the box back at 0,
// the answer is 0 and new images stay at the end.
int ImageListController::keptSortChoice() const {
    const QComboBox* combo = m_controls.comboImagesSortingOrder;
    // The box may have been reset without its handler (a new or opened project).
    if (combo && combo->currentIndex() != m_keptSort)
        return 0;
    return m_keptSort;
}

// Cleared directly as well as through the box, so the result holds when there is no box or it
// already stood at 0.
void ImageListController::chooseUnsorted() {
    QComboBox* combo = m_controls.comboImagesSortingOrder;
    if (combo && combo->currentIndex() != 0)
        combo->setCurrentIndex(0);
    m_keptSort = 0;
}

// ---- adding ----------------------------------------------------------------------------

bool ImageListController::addImageFile(const QString& path) {
    // The image is first appended, with the current count as its position, and moved to its sorted
    // place afterwards if an order is kept.
    const AddImageResult result =
        AddImageEntry(m_list, m_list.count(), path, ImageNameFromFile(path), {}, {});
    if (!result.Added) {
        // The message box needs the normal cursor, so the caller's hourglass is popped and pushed
        // again. Callers must therefore hold a BusyCursor; without one, the push below would have
        // no matching pop.
        QApplication::restoreOverrideCursor();
        m_messages.show(result.Message.Text, result.Message.Title, result.Message.Icon);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    // Placing a single row works only while the other rows are already in this order, which is why
    // a rename sorts the list again.
    if (const std::optional<ImageSortOrder> order = ImageSortOrderOfChoice(keptSortChoice()))
        PlaceRowSorted(m_list, result.Row, *order);
    return true;
}

// Shared end of both add commands. When nothing was added, the modified flag, the count and the
// preview stay as they were.
void ImageListController::afterRowsAdded(int added) {
    if (added == 0)
        return;
    m_state.IsModified = true;
    call(m_hooks.UpdateImageCountStatus);
    lvImagesList_Click();
}

// Adding stops at the first refused file, but the earlier ones stay. If the third of five files is
// refused, two remain and are reported to afterRowsAdded.
void ImageListController::btnImagesAddFiles_Click() {
    const QString start = m_hooks.ImageSourceFolder ? m_hooks.ImageSourceFolder() : QString();
    const QStringList files = m_dialogs->chooseImageFiles(m_owner, start);
    int added = 0;
    {
        // The inner block ends the hourglass before the refresh runs.
        const BusyCursor busy;
        for (const QString& file : files) {
            if (!addImageFile(file))
                break;
            ++added;
        }
    }
    afterRowsAdded(added);
}

void ImageListController::btnImagesAddFolder_Click() {
    const QString start = m_hooks.ImageSourceFolder ? m_hooks.ImageSourceFolder() : QString();
    const std::optional<ImageFolderChoice> choice = m_dialogs->chooseImageFolders(m_owner, start);
    if (!choice)
        return;
    int added = 0;
    {
        // Declared before the progress window, so the window is destroyed first and the cursor is
        // restored last.
        const BusyCursor busy;
        std::unique_ptr<frmAddFoldersProcess> progress(m_dialogs->createAddFoldersProgress(m_owner));
        progress->show();
        // The list is drawn once at the end: repainting it between files would cost
        // more than adding them.
        m_controls.lvImagesList->setUpdatesEnabled(false);
        ImageFolderScan scan(choice->Folders, choice->Excluded);
        QElapsedTimer sinceShown;
        for (;;) {
            // The texts change a few times a second, not for every file.
            if (!sinceShown.isValid() || sinceShown.elapsed() >= 40) {
                // The timer is invalid on the first pass, so the first folder is shown at once;
                // later updates wait at least 40 ms.
                progress->setProgress(scan.currentFolder(), added);
                sinceShown.start();
            }
            // Between files the window paints and Stop gets through.
            QCoreApplication::processEvents();
            // Read directly after the events that can set it, so no further file is added once
            // Stop has been handled.
            if (progress->StopRequested)
                break;
            // The end of the scan and a refused file leave the loop the same way; images added
            // until then are kept.
            const std::optional<QString> file = scan.next();
            if (!file || !addImageFile(*file))
                break;
            ++added;
        }
        progress->close();
        // Every way out of the loop passes here; with updates left off the list would no longer
        // repaint.
        m_controls.lvImagesList->setUpdatesEnabled(true);
    }
    afterRowsAdded(added);
}

// ---- rename, find, descriptions --------------------------------------------------------

void ImageListController::btnImagesRename_Click() {
    if (m_list.isEmpty())
        return;
    const std::optional<RenameRequest> request = m_dialogs->askRename(m_owner);
    if (!request)
        return;
    // An empty message means the name base is acceptable. The check comes before any row is
    // touched, so a refusal changes nothing.
    const QString refusal = UnsafeImageNameMessage(request->NameBase);
    if (!refusal.isEmpty()) {
        m_messages.show(refusal, "Invalid Name", MessageIcon::Critical);
        return;
    }
    QList<int> rows;
    if (request->RenameAll) {
        for (int row = 0; row < m_list.count(); ++row)
            rows << row;
    } else if (currentRow() >= 0) {
        // Without RenameAll only the current row is renamed, even when several rows are selected.
        rows << currentRow();
    }
    int changed = 0;
    {
        const BusyCursor busy;
        changed = RenameImageRows(m_list, rows, request->NameBase);
    }
    if (changed == 0)
        return;
    // New names can break the name order the list is kept in; sorted inserts rely on it.
    if (const std::optional<ImageSortOrder> order = ImageSortOrderOfChoice(keptSortChoice()))
        sortKeepingCurrent(*order);
    m_state.IsModified = true;
    call(m_hooks.UpdateImageCountStatus);
    lvImagesList_Click();
}

void ImageListController::btnImagesFind_Click() {
    if (m_list.isEmpty())
        return;
    const QString title = m_dialogs->askFindTitle(m_owner);
    if (title.isEmpty())
        return;
    // Names are unique without regard to letter case, so the search ignores it too.
    const int row = m_list.findByKey(ImageList::keyForName(title));
    if (row < 0) {
        m_messages.show("This Gallery does not contain an Image named \"" + title + "\".", "Image not found",
                        MessageIcon::Critical);
        return;
    }
    selectRow(row);
    lvImagesList_Click();
}

void ImageListController::btnImagesDescriptions_Click() {
    // Showing and filling the window is not an edit, so the flag is put back to its earlier value
    // whatever the hooks do to it.
    const bool modified = m_state.IsModified;
    call(m_hooks.ShowDescriptionsWindow);
    call(m_hooks.RefreshDescriptionsWindow);
    m_state.IsModified = modified;
}

// ---- moves, shuffle, removal -----------------------------------------------------------

void ImageListController::btnImagesMoveDown_Click() {
    // An order made by hand cannot hold while inserts are sorted, so the sort choice is dropped
    // before the rows move.
    chooseUnsorted();
    bool moved = false;
    const QList<int> rows = MoveSelectedRowsDown(m_list, selectedRows(), &moved);
    if (!moved)
        return;
    // MoveSelectedRowsDown returns the rows to select after the move; the last of them becomes
    // current.
    applySelection(rows);
    m_state.IsModified = true;
}

void ImageListController::btnImagesMoveUp_Click() {
    chooseUnsorted();
    bool moved = false;
    QList<int> rows = MoveSelectedRowsUp(m_list, selectedRows(), &moved);
    if (!moved)
        return;
    // The first moved row is the one last scrolled to.
    std::reverse(rows.begin(), rows.end());
    applySelection(rows);
    m_state.IsModified = true;
}

void ImageListController::btnImagesShuffle_Click() {
    if (m_list.count() < 2)
        return;
    if (m_messages.show("Are you sure you wish to shuffle the Images?", "Shuffle Images",
                        MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // Set before the shuffle starts, so one that is stopped halfway still counts as an edit.
    m_state.IsModified = true;
    bool completed = false;
    {
        const BusyCursor busy;
        chooseUnsorted();
        // Events are handled between moves; the list is drawn once at the end.
        m_controls.lvImagesList->setUpdatesEnabled(false);
        completed = m_dialogs->shuffle(m_owner, m_list, m_random);
        m_controls.lvImagesList->setUpdatesEnabled(true);
    }
    // After a full shuffle only row 0 ends up selected. After a stopped one the existing selection
    // stays and row 0 is added to it, because selectRow then gets clearOthers as false.
    if (completed)
        m_controls.lvImagesList->selectionModel()->clearSelection();
    if (!m_list.isEmpty()) {
        selectRow(0, completed);
        lvImagesList_Click();
    }
}

// Removes the selected rows without asking. The refresh runs even if nothing was removed, and with
// an emptied list it clears the preview and the size label.
void ImageListController::btnImagesRemove_Click() {
    RemoveRowsResult result;
    {
        const BusyCursor busy;
        result = RemoveSelectedRows(m_list, selectedRows());
    }
    if (result.Removed) {
        m_state.IsModified = true;
        selectRow(result.CurrentRow);
    }
    lvImagesList_Click();
    call(m_hooks.UpdateImageCountStatus);
}

void ImageListController::btnImagesRemoveAll_Click() {
    if (m_list.isEmpty())
        return;
    if (m_messages.show("Are you sure you wish to remove all image entries from the gallery?",
                        "Remove all Images", MessageIcon::Question,
                        MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The list is now empty, so the refresh below finds no current row and clears the pane and
    // label. The sort choice is not changed by this command.
    m_list.clear();
    m_state.IsModified = true;
    lvImagesList_Click();
    call(m_hooks.UpdateImageCountStatus);
}

// ---- sort choice and keys --------------------------------------------------------------

void ImageListController::comboImagesSortingOrder_Click(int choice) {
    m_state.IsModified = true;
    const std::optional<ImageSortOrder> order = ImageSortOrderOfChoice(choice);
    // The question comes only when going from unsorted to sorted, where an order made by hand
    // would be lost. Going from choice 1 to 2, or choosing for an empty list, needs no answer.
    if (order && m_keptSort == 0 && !m_list.isEmpty()) {
        if (m_messages.show(
                "Are you sure you wish to change the Sorting Order for the Images in this Gallery?",
                "Change Sorting Order", MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
            // Declining puts the box back to unsorted, so it matches the list, whose rows have not
            // moved.
            chooseUnsorted();
            return;
        }
    }
    // Ending the sort leaves the rows in their present order; only later inserts change, going to
    // the end.
    if (choice == 0) {
        m_keptSort = 0;
        return;
    }
    if (!order)
        return;
    m_keptSort = choice;
    sortKeepingCurrent(*order);
}

// Row numbers change in a sort but keys do not, so the current image is remembered by key and
// looked up afterwards.
void ImageListController::sortKeepingCurrent(ImageSortOrder order) {
    const int current = currentRow();
    const QString currentKey = current >= 0 ? m_list.at(current).Key : QString();
    SortImageRows(m_list, order);
    const int row = currentKey.isEmpty() ? -1 : m_list.findByKey(currentKey);
    // selectRow clears the other selected rows, so it is called only when the current index did
    // not already follow its image.
    if (row >= 0 && currentRow() != row)
        selectRow(row);
}

// Runs on release, so a held arrow key costs one refresh at the end. Keys other than Delete and
// Insert just refresh for the row that is now current.
void ImageListController::lvImagesList_KeyUp(int key) {
    switch (key) {
    case Qt::Key_Delete:
        btnImagesRemove_Click();
        break;
    case Qt::Key_Insert:
        btnImagesAddFiles_Click();
        break;
    default:
        lvImagesList_Click();
        break;
    }
}

// ---- selection refresh and preview -----------------------------------------------------

void ImageListController::clearPreview() {
    if (m_controls.pbImagesPreview)
        m_controls.pbImagesPreview->clear();
}

void ImageListController::lvImagesList_Click() {
    // A newer refresh makes any picture still being decoded stale.
    m_previewLoader->discardPending();
    // Picks up a box that was reset without its handler. Clearing the stored choice here makes the
    // next sort choice ask again before it reorders the rows.
    if (m_controls.comboImagesSortingOrder && m_controls.comboImagesSortingOrder->currentIndex() <= 0)
        m_keptSort = 0;
    const int row = currentRow();
    if (row < 0) {
        clearPreview();
        if (m_controls.lblImagesSize)
            m_controls.lblImagesSize->clear();
        emit refreshDone();
        return;
    }
    // Filling the description window for another row must not mark the project as modified.
    const bool modified = m_state.IsModified;
    call(m_hooks.RefreshDescriptionsWindow);
    m_state.IsModified = modified;
    m_controls.lvImagesList->scrollTo(m_controls.lvImagesList->model()->index(row, 0));

    // With the preview off or no pane to draw in, the refresh is complete here and still reports
    // refreshDone.
    if (!m_controls.checkImagesPreview || !m_controls.checkImagesPreview->isChecked() ||
        !m_controls.pbImagesPreview) {
        clearPreview();
        if (m_controls.lblImagesSize)
            m_controls.lblImagesSize->clear();
        emit refreshDone();
        return;
    }
    clearPreview();
    const ImageEntry& entry = m_list.at(row);
    // The key and path go along instead of the row, because rows can move or vanish while the
    // picture is decoded. refreshDone then comes from showPreview.
    m_previewLoader->load(entry.Key, entry.SourcePath, m_controls.pbImagesPreview->contentsRect().size());
}

void ImageListController::showPreview(const QString& key, const QString& path,
                                      const PreviewPicture& picture) {
    // The image is looked up again by key. If it has been removed, or its key now belongs to
    // another source file, the picture is dropped.
    const int row = m_list.findByKey(key);
    if (row < 0 || m_list.at(row).SourcePath != path) {
        emit refreshDone();
        return;
    }
    if (!picture.Decoded) {
        // Remove and Retry both start a new refresh, which may lead back here; any other answer
        // keeps the entry and leaves the pane empty.
        const int answer = m_dialogs->askInvalidImage(m_owner, m_list.at(row).Name);
        if (answer == InvalidImageRemove) {
            m_list.removeAt(row);
            // A removed image is an edit: the saved project must not bring it back unasked.
            m_state.IsModified = true;
            // The image that moved up into the gap is selected, or the new last one. Removing row
            // 4 of five leaves four, so min(4, 3) selects row 3.
            if (!m_list.isEmpty())
                selectRow(std::min(row, m_list.count() - 1));
            call(m_hooks.UpdateImageCountStatus);
            lvImagesList_Click();
        } else if (answer == InvalidImageRetry) {
            lvImagesList_Click();
        } else {
            emit refreshDone();
        }
        return;
    }
    if (!picture.Image.isNull())
        m_controls.pbImagesPreview->setPixmap(QPixmap::fromImage(picture.Image));
    call(m_hooks.UpdateImageCountStatus);
    // These are the dimensions read from the file, not the size of the picture in the pane. If no
    // file size can be formatted, the label reads like "(800x600, )".
    int width = 0;
    int height = 0;
    GetJPGDimensions(path, width, height);
    if (m_controls.lblImagesSize)
        m_controls.lblImagesSize->setText("(" + QString::number(width) + "x" + QString::number(height) +
                                          ", " + FormatFileSize(path, false).value_or(QString()) + ")");
    emit refreshDone();
}

// Works from the current row, so it also opens the full-screen preview when the pane is switched
// off. The title joins the name and the text of the size label.
void ImageListController::pbImagesPreview_DblClick() {
    const int row = currentRow();
    if (row < 0)
        return;
    const ImageEntry& entry = m_list.at(row);
    m_dialogs->showFullScreenPreview(
        m_owner, entry.Name + " " + (m_controls.lblImagesSize ? m_controls.lblImagesSize->text() : QString()),
        entry.SourcePath);
}

// ---- drag and drop ---------------------------------------------------------------------

void ImageListController::lvImagesList_OLEStartDrag() {
    // The flag is held by the drop filter and opens lvImagesList_OLEDragDrop for the drag;
    // lvImagesList_OLECompleteDrag has to close it again.
    m_dropFilter->setListDragActive(true);
}

void ImageListController::lvImagesList_OLECompleteDrag() {
    m_dropFilter->setListDragActive(false);
}

bool ImageListController::isListDragActive() const {
    return m_dropFilter->isListDragActive();
}

// Accepts only text from a drag begun in this list. Each refusal returns false before the list or
// the modified flag is touched.
bool ImageListController::lvImagesList_OLEDragDrop(const QString& text, int y) {
    if (!isListDragActive())
        return false;
    const QComboBox* combo = m_controls.comboImagesSortingOrder;
    if (combo && combo->currentIndex() > 0) {
        m_messages.show("You cannot change the order of images while the list is being kept sorted.\r\r"
                        "Please select 'unsorted' in the 'Sorting' box!",
                        "Item cannot be moved", MessageIcon::Critical);
        return false;
    }
    QTreeView* view = m_controls.lvImagesList;
    if (m_list.isEmpty())
        return false;
    // The text is the name that dragText supplied; as names are unique, its key finds the one
    // dragged row.
    const int source = m_list.findByKey(ImageList::keyForName(text));
    if (source < 0)
        return false;
    m_state.IsModified = true;
    // An invalid index has row -1, so a drop that hits no row falls into the branch below.
    int target = view->indexAt(QPoint(1, y)).row();
    if (target < 0) {
        const QModelIndex firstVisible = view->indexAt(QPoint(1, 1));
        const int firstTop = firstVisible.isValid() ? view->visualRect(firstVisible).top() : 0;
        // Below the rows the target is the last one: with five images, row 4. Above the first
        // visible row it is that row, and max turns the -1 of an invalid index into 0.
        target = y >= firstTop ? m_list.count() - 1 : std::max(firstVisible.row(), 0);
    }
    MoveListItem(m_list, source, target);
    selectRow(target);
    lvImagesList_Click();
    return true;
}

std::optional<QString> ImageListController::dragText(int row) const {
    if (row < 0 || row >= m_list.count())
        return std::nullopt;
    return m_list.at(row).Name;
}

// Only handled double-clicks are consumed. Key and focus events return false, so the view still
// does its own navigation and selection.
bool ImageListController::eventFilter(QObject* watched, QEvent* event) {
    QTreeView* view = m_controls.lvImagesList;
    if (watched == m_controls.pbImagesPreview && event->type() == QEvent::MouseButtonDblClick) {
        pbImagesPreview_DblClick();
        return true;
    }
    if (watched == view) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat sends extra press and release pairs while a key is held; skipping both
            // kinds leaves one real press and one real release.
            if (!key->isAutoRepeat())
                m_keysDown.insert(key->key());
            return false;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // remove() is true only if the press was recorded. The key leaves the set before the
            // command runs, so a dialog opened by it finds no leftover entry.
            if (!key->isAutoRepeat() && m_keysDown.remove(key->key()))
                lvImagesList_KeyUp(key->key());
            return false;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A key held during a focus change may be released elsewhere, and its entry would then
            // wrongly match a later release.
            m_keysDown.clear();
            return false;
        default:
            return false;
        }
    }
    if (watched != view->viewport() || event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    // The position is relative to the viewport, as indexAt expects. A double-click on the empty
    // area below the rows opens nothing and is passed on.
    if (view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
        pbImagesPreview_DblClick();
        return true;
    }
    return false;
}
