/*
 * Lets the user tick folders in the shared tree, and shows progress while images are added. The
 * ticks live in m_marks and not in the tree's model: the delegate looks them up when it draws a
 * row, and a click on a box goes through toggleFolder, which changes the marks and repaints. After
 * OK, chosenFolders turns marks or selection into the folders to walk. The progress window just
 * records a stop request, which its owner has to look at.
 */
#include "frmaddfolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "ui/dialogs/folderpicker.h"
#include "ui/widgets/fixedsize.h"

namespace {

// Draws each folder with a check box from the marks and turns a click on the box
// into a toggle; the tree and its model stay the shared folder tree's own.
class FolderCheckDelegate : public QStyledItemDelegate {
public:
    // The window is held by reference. The delegate belongs to the tree and the tree to the
    // window, so it is deleted along with them.
    FolderCheckDelegate(frmBrowseForImageFolders& window, QObject* parent)
        : QStyledItemDelegate(parent), m_window(window) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The model supplies no check state, so the feature is switched on here; without it the
        // style would neither draw a box nor reserve room for one.
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = m_window.checkMarks().isChecked(filePath(index)) ? Qt::Checked : Qt::Unchecked;
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonRelease)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The option handed in lacks this row's check indicator. It has to be filled as for
        // painting, or the rectangle below would not match the box on screen.
        QStyleOptionViewItem full = option;
        initStyleOption(&full, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &full, widget);
        // A release beside the box is reported as not handled, so it does not tick the folder.
        if (!box.contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return false;
        m_window.toggleFolder(filePath(index));
        return true;
    }

private:
    static QString filePath(const QModelIndex& index) {
        // Gives an empty path when the index comes from another model, for example a proxy placed
        // in between.
        const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
        return model ? model->filePath(index) : QString();
    }

    frmBrowseForImageFolders& m_window;
};

} // namespace

frmBrowseForImageFolders::frmBrowseForImageFolders(QWidget* parent) : QDialog(parent) {
    setObjectName("frmBrowseForImageFolders");
    setWindowTitle("Add Folder to Gallery");
    lblInfo = new QLabel("Please select the Folder you wish to add to the Gallery:", this);
    ftvFolders = new FolderTree(this);
    ftvFolders->setObjectName("ftvFolders");
    // A view does not take ownership of its delegate, so the tree is passed as parent to have it
    // deleted.
    ftvFolders->setItemDelegate(new FolderCheckDelegate(*this, ftvFolders));
    checkRecursive = new QCheckBox("&Recursive Folder Selection", this);
    checkRecursive->setObjectName("checkRecursive");
    checkRecursive->setToolTip("With this Box checked, selecting or deselecting a Folder will also select or "
                               "deselect all of its Chilrdren, respectively");
    lblnote =
        new QLabel("Note that, to include a folder's sub folders, you must have this box checked.", this);
    lblnote->setWordWrap(true);
    btnOK = new QPushButton("&Add Folder", this);
    btnOK->setObjectName("btnOK");
    btnOK->setToolTip("Add Contents of selected Folder to Gallery");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setToolTip("Cancel this Dialog");
    connect(btnOK, &QPushButton::clicked, this, &frmBrowseForImageFolders::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmBrowseForImageFolders::btnCancel_Click);
    FixDialogSize(this, QSize(380, 460));
}

void frmBrowseForImageFolders::toggleFolder(const QString& folder) {
    // The recursive box is read at the moment of the toggle; changing it later does not revisit
    // folders already ticked.
    m_marks.setChecked(folder, !m_marks.isChecked(folder), checkRecursive->isChecked());
    // The model sends no change signal for a mark, and a recursive tick can alter many rows, so
    // the whole viewport is repainted.
    ftvFolders->viewport()->update();
}

QList<ImageFolderRoot> frmBrowseForImageFolders::chosenFolders() const {
    // Once there are marks they decide alone and the selected row is ignored. Without marks the
    // selected folder is the single root, paired with the current state of the recursive box.
    if (!m_marks.isEmpty())
        return m_marks.roots();
    const QString selected = ftvFolders->selectedFolder();
    if (selected.isEmpty())
        return {};
    return {{selected, checkRecursive->isChecked()}};
}

void frmBrowseForImageFolders::btnOK_Click() {
    Cancelled = false;
    done(QDialog::Accepted);
}

void frmBrowseForImageFolders::btnCancel_Click() {
    Cancelled = true;
    done(QDialog::Rejected);
}

// Esc and the close box reach the caller as a cancel.
void frmBrowseForImageFolders::reject() {
    btnCancel_Click();
}

void frmBrowseForImageFolders::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Starts as a cancel, so leaving the window in any way other than OK counts as one.
    Cancelled = true;
    // StartFolder must be set before the window is shown; when it is empty, the selection of the
    // last use stays.
    ftvFolders->setSelectedFolder(StartFolder);
    ftvFolders->setFocus();
}

void frmBrowseForImageFolders::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

// Places the widgets by hand, since the window has no layout object. It works upwards from the
// bottom edge: buttons, note, check box. The tree gets the height left between the check box and
// the top label.
void frmBrowseForImageFolders::layOut() {
    const int width = this->width();
    const int height = this->height();
    lblInfo->setGeometry(4, 4, width - 8, lblInfo->sizeHint().height());
    const QSize button = btnCancel->sizeHint().expandedTo(btnOK->sizeHint());
    btnCancel->setGeometry(width - 4 - button.width(), height - 4 - button.height(), button.width(),
                           button.height());
    btnOK->setGeometry(btnCancel->x() - 4 - button.width(), btnCancel->y(), button.width(), button.height());
    // The note wraps, so its height depends on the width: a narrower window can need more lines
    // and pushes the check box up.
    const int noteHeight = lblnote->heightForWidth(width - 22);
    lblnote->setGeometry(22, btnCancel->y() - 4 - noteHeight, width - 22, noteHeight);
    const int checkHeight = checkRecursive->sizeHint().height();
    checkRecursive->setGeometry(4, lblnote->y() - 2 - checkHeight, width - 8, checkHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the 1; the 4 is the gap. A label
    // at 4 with height 16 has bottom 19, so the tree starts at 24.
    const int treeTop = lblInfo->geometry().bottom() + 1 + 4;
    // In a very low window the difference is negative, and the tree then gets height 0.
    ftvFolders->setGeometry(4, treeTop, width - 8, std::max(0, checkRecursive->y() - 4 - treeTop));
}

frmAddFoldersProcess::frmAddFoldersProcess(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAddFoldersProcess");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* title = new QLabel("Adding Images...", this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    lblFolder = new QLabel("Processing:", this);
    lblFolder->setObjectName("lblFolder");
    // Folder names may contain characters such as "<", which automatic format detection could take
    // for markup.
    lblFolder->setTextFormat(Qt::PlainText);
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    OKButton = new QPushButton("&Stop", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { StopRequested = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lblFolder);
    layout->addWidget(lblCount);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    FixDialogSize(this, QSize(360, 0));
}

// Changes the label texts and nothing more. The caller must let events be processed during the
// run, or the texts are not painted and a click on Stop does not arrive.
void frmAddFoldersProcess::setProgress(const QString& folder, int added) {
    lblFolder->setText("Processing: " + folder);
    lblCount->setText(QString::number(added) + " Images added");
}

void frmAddFoldersProcess::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Cleared at each show, so a stop from an earlier run does not end the next one.
    StopRequested = false;
}

// Esc is Stop; the owner closes the window.
void frmAddFoldersProcess::reject() {
    StopRequested = true;
}
