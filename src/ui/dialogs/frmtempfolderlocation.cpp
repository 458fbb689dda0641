/*
 * Asks where the temporary folder goes and whether it is cleared at exit. The two controls hold
 * the values: SetLocation fills them before the showing, and Location and AutoClear read them
 * afterwards. OKButton_Click is the gate that normalises the path and tries to create the folder,
 * and Esc passes through it too. Closing the window skips the gate and puts back the values
 * remembered in showEvent.
 */
#include "frmtempfolderlocation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "folderpicker.h"
#include "platform/messageservice.h"
#include "project/fileutils.h"
#include "project/tempfolder.h"
#include "ui/widgets/fixedsize.h"

namespace {

// The location with its trailing "/" removed; the root stays "/".
QString withoutTrailingSlashes(QString path) {
    // The size test keeps the last character, so "/data//" becomes "/data" and "//" becomes "/".
    // An empty path stays empty and fails the later test for a leading slash.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

frmTempFolderLocation::frmTempFolderLocation(MessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages) {
    setWindowTitle("Location of Temporary Folder");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel("Please specify the Location of Quillomar's Temporary Folder (\"QUILLOMAR_TEMP\").  "
                        "This Folder will be used for Storage during a Gallery Preview and should be "
                        "cleared regularly.",
                        this);
    Label1->setWordWrap(true);
    textTempFolderLocation = new QLineEdit(this);
    textTempFolderLocation->setToolTip("Path that will contain the Folder named QUILLOMAR_TEMP");
    btnBrowse = new QToolButton(this);
    btnBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnBrowse->setToolTip("Browse Folders");
    checkAutoClear = new QCheckBox("Clear &automatically when closing Quillomar", this);
    checkAutoClear->setToolTip(
        "Specifies that Quillomar will clear the contents of the Temporary Folder automatically when closed");
    OKButton = new QPushButton("&Use this Path", this);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    btnReset = new QPushButton("&Reset to Default", this);
    // Keeps Enter on "Use this Path" even while this button has the focus.
    btnReset->setAutoDefault(false);

    connect(btnBrowse, &QToolButton::clicked, this, &frmTempFolderLocation::btnBrowse_Click);
    connect(btnReset, &QPushButton::clicked, this, &frmTempFolderLocation::btnReset_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmTempFolderLocation::OKButton_Click);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(textTempFolderLocation, 1);
    pathRow->addWidget(btnBrowse);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnReset);
    buttonRow->addWidget(OKButton);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addLayout(pathRow, 1, 0);
    layout->addWidget(checkAutoClear, 2, 0);
    layout->addLayout(buttonRow, 3, 0);
    FixDialogSize(this, QSize(460, 0));
}

void frmTempFolderLocation::SetLocation(const QString& location, int autoClear) {
    textTempFolderLocation->setText(location);
    // Any non-zero number counts as on, but AutoClear() returns only 0 or 1: a 5 put in here comes
    // back as 1.
    checkAutoClear->setChecked(autoClear != 0);
}

QString frmTempFolderLocation::Location() const {
    return textTempFolderLocation->text();
}

int frmTempFolderLocation::AutoClear() const {
    return checkAutoClear->isChecked() ? 1 : 0;
}

frmBrowseForFolder& frmTempFolderLocation::folderPicker() {
    if (!m_picker)
        m_picker = new frmBrowseForFolder(this);
    return *m_picker;
}

void frmTempFolderLocation::btnBrowse_Click() {
    const auto folder =
        folderPicker().ChooseFolder("Location of Temporary Folder", textTempFolderLocation->text());
    // Without a chosen folder the text stays. A chosen one is checked only when the path is
    // accepted.
    if (folder)
        textTempFolderLocation->setText(*folder);
}

void frmTempFolderLocation::btnReset_Click() {
    // Changes the controls only; the defaults still have to pass OKButton_Click, and the close box
    // undoes them.
    textTempFolderLocation->setText(GetAppPath());
    checkAutoClear->setChecked(true);
}

void frmTempFolderLocation::OKButton_Click() {
    // Each correction is shown at once, so a refused path is seen as it was checked.
    const QString location = withoutTrailingSlashes(textTempFolderLocation->text());
    textTempFolderLocation->setText(location);
    // Tested before anything is created, so that a relative path such as "temp" does not make a
    // folder below the current directory. A network path starting with "//" passes.
    if (!location.startsWith('/')) {
        m_messages.show(" You must specify an absolute Path or a Network Path.", "Invalid Path",
                        MessageIcon::Critical);
        return;
    }
    // Creating the folder is itself the test of the path. On failure the window stays open with
    // the text in place for correction.
    if (!CreatePath(TempGalleryFolder(location))) {
        m_messages.show("The temporary Folder cannot be created in the Path you have specified.  Please make "
                        "sure that your input is correct.",
                        "Invalid Path", MessageIcon::Critical);
        return;
    }
    done(QDialog::Accepted);
}

void frmTempFolderLocation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Remembers what the controls hold at this moment for closeEvent, so the caller must call
    // SetLocation before showing the window.
    m_locationAtShow = Location();
    m_autoClearAtShow = AutoClear();
    textTempFolderLocation->setFocus();
    textTempFolderLocation->selectAll();
}

// The close box leaves with what the caller put in.
void frmTempFolderLocation::closeEvent(QCloseEvent* event) {
    // The base closeEvent would call reject(), which here runs the path check and could keep the
    // window open. The old values go back first, because the caller reads the controls after a
    // rejected showing too.
    SetLocation(m_locationAtShow, m_autoClearAtShow);
    done(QDialog::Rejected);
    event->accept();
}

// Esc checks the path like "Use this Path"; it does not cancel.
void frmTempFolderLocation::reject() {
    OKButton_Click();
}
