#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "project/imagelistops.h"
#include "ui/imagelist/imagelistdialogs.h"

class ImageList;
class ImageListDropFilter;
class MessageService;
class PreviewLoader;
class QCheckBox;
class QComboBox;
class QLabel;
class QTreeView;
struct PreviewPicture;
struct ProjectState;

// The controls of the "Images" tab that the image list drives.
struct ImageListControls {
    QTreeView* lvImagesList = nullptr;
    QComboBox* comboImagesSortingOrder = nullptr;
    QCheckBox* checkImagesPreview = nullptr;
    QLabel* pbImagesPreview = nullptr;
    QLabel* lblImagesSize = nullptr;
};

// What the main window does for the image list; an empty function does nothing.
struct ImageListHooks {
    std::function<void()> UpdateImageCountStatus;
    // Fills the description window from the current row (it restores IsModified itself).
    std::function<void()> RefreshDescriptionsWindow;
    // Shows the description window modelessly and gives it the focus.
    std::function<void()> ShowDescriptionsWindow;
    // The ImageSourceFolder preference: where Add Files and Add Folder start.
    std::function<QString()> ImageSourceFolder;
};

// lvImagesList and its commands over the ImageList: adding files and folders, rename,
// find, moves, shuffle, removal, the sort choice with sorted insertion, the keys, drag
// and drop inside the list (its events through ImageListDropFilter), and the selection
// refresh with its preview pane, whose picture PreviewLoader decodes off the window
// thread; it is shown when ready.
class ImageListController : public QObject {
    Q_OBJECT
public:
    ImageListController(QWidget* owner, ImageList& list, ProjectState& state,
                        const ImageListControls& controls, MessageService& messages,
                        ImageListHooks hooks = {}, std::shared_ptr<ImageListDialogs> dialogs = {},
                        QObject* parent = nullptr);
    ~ImageListController() override;

    void setRandomSource(UniformRandom random) { m_random = std::move(random); }

    // Commands of the "Images" tab.
    void btnImagesAddFiles_Click();
    void btnImagesAddFolder_Click();
    void btnImagesRename_Click();
    void btnImagesFind_Click();
    void btnImagesDescriptions_Click();
    void btnImagesMoveUp_Click();
    void btnImagesMoveDown_Click();
    void btnImagesShuffle_Click();
    void btnImagesRemove_Click();
    void btnImagesRemoveAll_Click();

    // Selection refresh: description window, preview pane and size label.
    void lvImagesList_Click();
    void checkImagesPreview_Click() { lvImagesList_Click(); }
    void pbImagesPreview_DblClick();
    // A choice in the sort box (by the user or set by a command).
    void comboImagesSortingOrder_Click(int choice);
    void lvImagesList_KeyUp(int key);

    // Drag and drop inside the list.
    void lvImagesList_OLEStartDrag();
    void lvImagesList_OLECompleteDrag();
    bool isListDragActive() const;
    // A drop of text at height y of the list's viewport; true when it moved a row.
    bool lvImagesList_OLEDragDrop(const QString& text, int y);

    // Adds one file at the end (or at its sorted place); false after the "File Error" box.
    bool addImageFile(const QString& path);
    // The sort choice the list is kept in (0: none).
    int keptSortChoice() const;

    // The rows carrying the selected mark, and the current row (-1: none).
    QList<int> selectedRows() const;
    int currentRow() const;
    void selectRow(int row, bool clearOthers = true);

signals:
    // A selection refresh has finished: the pane shows its picture, or stays empty.
    void refreshDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupView();
    void chooseUnsorted();
    // Sorts the rows; the current image stays the current one.
    void sortKeepingCurrent(ImageSortOrder order);
    void applySelection(const QList<int>& rows);
    void clearPreview();
    void showPreview(const QString& key, const QString& path, const PreviewPicture& picture);
    void afterRowsAdded(int added);
    // The text a drag of the row carries: the image's name.
    std::optional<QString> dragText(int row) const;

    QWidget* m_owner;
    ImageList& m_list;
    ProjectState& m_state;
    ImageListControls m_controls;
    MessageService& m_messages;
    ImageListHooks m_hooks;
    std::shared_ptr<ImageListDialogs> m_dialogs;
    UniformRandom m_random;

    int m_keptSort = 0;
    // Keys pressed while the list had the focus: only their release is a key of the
    // list. A key that closed a window over the list comes up here too.
    QSet<int> m_keysDown;
    std::unique_ptr<ImageListDropFilter> m_dropFilter;
    std::unique_ptr<PreviewLoader> m_previewLoader;
};
