/*
 * Runs the modal file dialogs and turns their outcome into return values and result fields.
 * DisplayFileDialog clears the earlier results, builds a dialog on the stack, and optionally
 * grafts on a preview pane whose widgets live only as long as that dialog. While it runs, each
 * selection change goes to FileBrowse, which decodes the picture and records it in PreviewedFile.
 * The check box and the double click work from that field, so an empty PreviewedFile means there
 * is nothing to enlarge.
 */
#include "frmfilebrowser.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "imaging/jpegfile.h"
#include "project/fileutils.h"
#include "ui/dialogs/frmimagepreview.h"

namespace {

// One constant sets the picture box, the width of the size label and the decode size, so the
// decoded picture needs no further scaling.
constexpr int PreviewSide = 120;

// QLabel has no double-click signal, so this filter turns the mouse event into a call.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(std::function<void()> action, QObject* parent)
        : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            // Returning true consumes the double click; the watched widget does not see it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

bool isJpegName(const QString& path) {
    // Upper-casing makes the test ignore case: "photo.Jpg" gives ".JPG" and matches.
    const QString extension = GetFileExtension(path).toUpper();
    return extension == QLatin1String(".JPEG") || extension == QLatin1String(".JPG") ||
           extension == QLatin1String(".JFIF");
}

} // namespace

frmFileBrowser::frmFileBrowser(QObject* parent) : QObject(parent) {}

QWidget* frmFileBrowser::buildPreviewPane(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName("previewPane");
    pbPreview = new QLabel(pane);
    pbPreview->setObjectName("pbPreview");
    pbPreview->setFixedSize(PreviewSide, PreviewSide);
    pbPreview->setFrameShape(QFrame::StyledPanel);
    pbPreview->setToolTip("Double click for full Screen Preview");
    // The label is the filter's parent, so the filter is destroyed with the pane.
    pbPreview->installEventFilter(new DoubleClickFilter([this] { pbPreview_DblClick(); }, pbPreview));
    lblSize = new QLabel(pane);
    lblSize->setObjectName("lblSize");
    lblSize->setFixedWidth(PreviewSide);
    lblSize->setTextFormat(Qt::PlainText);
    checkPreview = new QCheckBox("Preview", pane);
    checkPreview->setObjectName("checkPreview");
    checkPreview->setToolTip("Check this Box to see a Preview of the selected Image");
    connect(checkPreview, &QCheckBox::clicked, this, [this] { checkPreview_Click(); });
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pbPreview);
    layout->addWidget(lblSize);
    layout->addSpacing(4);
    layout->addWidget(checkPreview);
    layout->addStretch();
    return pane;
}

QString frmFileBrowser::DisplayFileDialog(QWidget* owner, bool openMode, bool multiSelect,
                                          const QString& title, const QString& startFolder,
                                          const QString& fileName, const QString& filter,
                                          const QString& defaultExtension, bool imagePreview,
                                          int filterIndex) {
    // LastBrowsedFile is not reset here, so it carries over from one dialog to the next.
    SelectedFiles.clear();
    SelectedFolder.clear();
    PreviewedFile.clear();
    m_owner = owner;

    QFileDialog dialog(owner, title, startFolder);
    m_dialog = &dialog;
    SetUpFileDialog(dialog, openMode, multiSelect, fileName, filter, defaultExtension, filterIndex);
    // Only a save dialog asks before overwriting; when opening, the chosen file is expected to
    // exist.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, openMode);
    dialog.setLabelText(QFileDialog::Accept, imagePreview ? (multiSelect ? "Add Images" : "Use Image")
                                                          : (openMode ? "Open" : "Save"));
    dialog.setLabelText(QFileDialog::Reject, "Cancel");

    if (imagePreview) {
        // The pane goes to the right of the file list, in the dialog's own grid.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            QWidget* pane = buildPreviewPane(&dialog);
            grid->addWidget(pane, 1, grid->columnCount(), 2, 1);
            // setChecked does not emit clicked, so checkPreview_Click runs only for the user's own
            // clicks.
            checkPreview->setChecked(true);
        }
        connect(&dialog, &QFileDialog::currentChanged, this, &frmFileBrowser::FileBrowse);
    }
    QLineEdit* fileNameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
    // The zero timer fires once exec() is running its event loop, so the callback gets a live
    // dialog.
    if (onDialogShown)
        QTimer::singleShot(0, &dialog, [this, &dialog] { onDialogShown(dialog); });

    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The box text and the selection must be read here, while the dialog still exists.
    const QString boxText = fileNameBox ? fileNameBox->text() : QString();
    const QStringList chosen = dialog.selectedFiles();
    // These widgets belong to the local dialog and are destroyed on return. Nulling the pointers
    // keeps later calls to the slots from using them.
    pbPreview = nullptr;
    lblSize = nullptr;
    checkPreview = nullptr;
    m_dialog = nullptr;
    if (!accepted || chosen.isEmpty())
        return {};

    SelectedFolder = QFileInfo(chosen.constFirst()).absolutePath();
    // A save dialog yields one path even if multiSelect is set. In this branch SelectedFiles holds
    // the full path, not the bare name.
    if (!openMode || !multiSelect) {
        SelectedFiles << chosen.constFirst();
        return chosen.constFirst();
    }
    for (const QString& path : chosen)
        SelectedFiles << QFileInfo(path).fileName();
    // With an empty box the names are joined by spaces, for example "a.jpg b.jpg".
    return boxText.isEmpty() ? SelectedFiles.join(' ') : boxText;
}

void frmFileBrowser::clearPreview() {
    if (pbPreview)
        pbPreview->clear();
    if (lblSize)
        lblSize->clear();
}

void frmFileBrowser::FileBrowse(const QString& path) {
    if (!GetFileExtension(path).isEmpty() && QFileInfo(path).isFile())
        LastBrowsedFile = path;
    PreviewedFile.clear();
    if (!checkPreview || !checkPreview->isChecked())
        return;
    clearPreview();
    if (!QFileInfo(path).isFile())
        return;
    // Decoded straight at pane size (JPEG scales while decoding), so big files stay quick.
    QImageReader reader(path);
    // The natural size is asked for before the scaled read, since the decoded picture is 120 x 120
    // whatever its original shape.
    const QSize natural = reader.size();
    reader.setScaledSize(QSize(PreviewSide, PreviewSide));
    const QImage picture = reader.read();
    const std::optional<QString> size = FormatFileSize(path, false);
    // On failure the pane stays blank and PreviewedFile stays empty, so a double click does
    // nothing.
    if (picture.isNull() || !size)
        return;
    pbPreview->setPixmap(QPixmap::fromImage(picture));
    PreviewedFile = path;
    int width = 0;
    int height = 0;
    if (isJpegName(path)) {
        GetJPGDimensions(path, width, height);
    } else {
        width = natural.width();
        height = natural.height();
    }
    lblSize->setText("(" + QString::number(width) + "x" + QString::number(height) + ", " + *size + ")");
}

void frmFileBrowser::checkPreview_Click() {
    if (!checkPreview)
        return;
    if (!checkPreview->isChecked()) {
        // PreviewedFile is kept when the box is unticked, so ticking it again can decode the same
        // file.
        clearPreview();
        return;
    }
    // The copy is needed: FileBrowse takes a reference and clears PreviewedFile first, which would
    // empty its own argument.
    const QString path = PreviewedFile;
    if (!path.isEmpty())
        FileBrowse(path);
}

void frmFileBrowser::pbPreview_DblClick() {
    // The pane's pointers are set and nulled together, so a non-null checkPreview also vouches for
    // lblSize below.
    if (!checkPreview || !checkPreview->isChecked() || PreviewedFile.isEmpty())
        return;
    frmPreview preview(m_owner ? m_owner.data() : m_dialog.data());
    preview.SetPicture(PreviewedFile + " " + lblSize->text(), PreviewedFile);
    preview.exec();
}
