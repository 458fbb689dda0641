/*
 * Builds one modal dialog that gathers the answers for three jobs, a local gallery, an FTP gallery
 * upload and a folder upload, and hands them back as a CreateDialogAnswers. The constructor makes
 * the controls and wires them. Each show then passes through showEvent() to refill(), and the
 * buttons edit the boxes until OKButton_Click() or CancelButton_Click() ends the modal loop. Two
 * kinds of state run side by side: the controls, which change as the user works, and public fields
 * such as Mode, Password and Cancelled, which OK or Cancel settles. answers() merges both, so it
 * is meant to be read after exec() has returned.
 */
#include "frmcreate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "folderpicker.h"
#include "frmpublish.h"
#include "platform/messageservice.h"
#include "project/fileutils.h"
#include "project/preferences.h"
#include "publish/remotepath.h"
#include "publish/serverprofiles.h"
#include "ui/widgets/filedialogservice.h"
#include "ui/widgets/fixedsize.h"

namespace {

// The colour comes from the application palette, not from the button's own, because an earlier
// call has already overwritten the button's own text colours. Both text roles are set, since a
// style may draw a radio button caption with either one.
void setCaptionColour(QRadioButton* option, bool chosen) {
    QPalette palette = option->palette();
    const QColor colour =
        QGuiApplication::palette().color(chosen ? QPalette::Highlight : QPalette::ButtonText);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    option->setPalette(palette);
}

} // namespace

// The three references are kept, not copied, so the preferences and both services must outlive the
// dialog. The work runs in a fixed order: controls, layouts, connections, then the starting state,
// because SetOption() touches nearly all the controls and needs them to exist.
frmCreateGallery::frmCreateGallery(const Preferences& preferences, MessageService& messages,
                                   FileDialogService& fileDialogs, QWidget* parent)
    : QDialog(parent), m_preferences(preferences), m_messages(messages), m_fileDialogs(fileDialogs) {
    setWindowTitle("Create Gallery");
    // CustomizeWindowHint switches off the default title bar buttons, and only the title is asked
    // for again, so the dialog is normally left through Apply, Cancel or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto browseButton = [this](QStyle::StandardPixmap picture) {
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(picture));
        return button;
    };
    auto box = [this](const QString& tip) {
        auto* edit = new QLineEdit(this);
        edit->setToolTip(tip);
        return edit;
    };
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    // Gives the box the button colour as its background, so it looks fixed. The text can still be
    // selected and copied, and code can still change it with setText().
    auto readOnly = [](QLineEdit* edit) {
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        edit->setPalette(palette);
    };

    optionCreateGallery = new QRadioButton("Create &Local Gallery", this);
    textCreateFilePath = box("Path and Name of the Destination Index File");
    lblCreateFilePath = label("Destination Index File", textCreateFilePath);
    btnBrowseCreateFilePath = browseButton(QStyle::SP_DialogSaveButton);

    optionUploadGallery = new QRadioButton("&Upload Gallery (FTP)", this);
    textPublishDestination = box("Server to upload to");
    readOnly(textPublishDestination);
    lblPublishDestination = label("Upload Destination", textPublishDestination);
    btnBrowsePublishDestination = browseButton(QStyle::SP_DriveNetIcon);
    textPublishPassword = box("Password for Server Login");
    textPublishPassword->setEchoMode(QLineEdit::Password);
    lblPublishPassword = label("Password", textPublishPassword);

    optionUploadFolder = new QRadioButton("Upload &Folder Contents (FTP)", this);
    // Each option heads its own frame, so they are made exclusive as one group.
    auto* optionGroup = new QButtonGroup(this);
    for (QRadioButton* option : {optionCreateGallery, optionUploadGallery, optionUploadFolder})
        optionGroup->addButton(option);
    textUploadDestination = box("Server to upload to");
    readOnly(textUploadDestination);
    lblUploadDestination = label("Upload Destination", textUploadDestination);
    btnBrowseUploadDestination = browseButton(QStyle::SP_DriveNetIcon);
    textUploadSourceFolder = box("Local Source Folder that will be uploaded");
    lblUploadSourceFolder = label("Source Folder", textUploadSourceFolder);
    btnBrowseUploadSourceFolder = browseButton(QStyle::SP_DirOpenIcon);
    textUploadPassword = box("Password for Server Login");
    textUploadPassword->setEchoMode(QLineEdit::Password);
    lblUploadPassword = label("Password", textUploadPassword);

    frmOptions = new QGroupBox("Options", this);
    checkCreateImages = new QCheckBox("Create &Images", frmOptions);
    checkCreateImages->setToolTip("Create Image Files");
    checkCreateThumbnails = new QCheckBox("Create &Thumbnails", frmOptions);
    checkCreateThumbnails->setToolTip("Create Thumbnail Files");
    checkCreateHTMLFiles = new QCheckBox("Create &HTML Files", frmOptions);
    checkCreateHTMLFiles->setToolTip("Create HTML Files");
    checkOverwrite = new QCheckBox("&Overwrite", frmOptions);
    checkOverwrite->setToolTip(
        "Overwrite all Image and Thumbnail Files that already exist; otherwise, only those "
        "Files will be copied that do not yet exist in the destination Folder");

    OKButton = new QPushButton("&Apply", this);
    // Enter presses Apply from the text boxes. Cancel gives up autoDefault below, otherwise it
    // would take over the default role whenever it had the focus.
    OKButton->setDefault(true);
    CancelButton = new QPushButton("&Cancel", this);
    CancelButton->setAutoDefault(false);

    // Puts the option in grid row 0 across all three columns and the given rows beneath it, so
    // rows[1][0], the password label of the upload group, lands in grid row 2, column 0. Adding a
    // widget to the grid also makes the frame its parent. Column 1 takes the spare width, which
    // lets the text boxes grow while labels and buttons keep their size.
    auto group = [this](QRadioButton* option, const QList<QList<QWidget*>>& rows) {
        auto* frame = new QGroupBox(this);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(option, 0, 0, 1, 3);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                grid->addWidget(rows[r][c], r + 1, c);
        grid->setColumnStretch(1, 1);
        return frame;
    };
    auto* groups = new QVBoxLayout;
    groups->addWidget(
        group(optionCreateGallery, {{lblCreateFilePath, textCreateFilePath, btnBrowseCreateFilePath}}));
    groups->addWidget(group(optionUploadGallery,
                            {{lblPublishDestination, textPublishDestination, btnBrowsePublishDestination},
                             {lblPublishPassword, textPublishPassword}}));
    groups->addWidget(group(optionUploadFolder,
                            {{lblUploadDestination, textUploadDestination, btnBrowseUploadDestination},
                             {lblUploadSourceFolder, textUploadSourceFolder, btnBrowseUploadSourceFolder},
                             {lblUploadPassword, textUploadPassword}}));
    auto* options = new QVBoxLayout(frmOptions);
    for (QCheckBox* check : {checkCreateImages, checkCreateThumbnails, checkCreateHTMLFiles, checkOverwrite})
        options->addWidget(check);
    options->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(groups, 1);
    top->addWidget(frmOptions);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(620);

    // clicked is emitted for user action but not for setChecked(), so SetOption() can check the
    // button itself without being called again from here.
    connect(optionCreateGallery, &QRadioButton::clicked, this,
            [this] { SetOption(CreateGalleryOption::CreateGallery); });
    connect(optionUploadGallery, &QRadioButton::clicked, this,
            [this] { SetOption(CreateGalleryOption::UploadGallery); });
    connect(optionUploadFolder, &QRadioButton::clicked, this,
            [this] { SetOption(CreateGalleryOption::UploadFolder); });
    connect(checkCreateImages, &QCheckBox::clicked, this, [this] { checkOverwriteRule(); });
    connect(checkCreateThumbnails, &QCheckBox::clicked, this, [this] { checkOverwriteRule(); });
    // The two password boxes mirror each other, so a password typed under one upload option is
    // already there when the user switches to the other.
    connect(textPublishPassword, &QLineEdit::textChanged, this,
            [this] { copyPassword(textPublishPassword, textUploadPassword); });
    connect(textUploadPassword, &QLineEdit::textChanged, this,
            [this] { copyPassword(textUploadPassword, textPublishPassword); });
    for (QLineEdit* destination : {textPublishDestination, textUploadDestination})
        connect(destination, &QLineEdit::textChanged, this, [this] {
            // A password belongs to the server it was typed for, so a new destination text empties
            // both boxes. This also happens when code changes the text, which means a password has
            // to be typed after the destination is settled.
            textPublishPassword->clear();
            textUploadPassword->clear();
        });
    connect(btnBrowseCreateFilePath, &QToolButton::clicked, this,
            &frmCreateGallery::btnBrowseCreateFilePath_Click);
    connect(btnBrowsePublishDestination, &QToolButton::clicked, this,
            &frmCreateGallery::btnBrowsePublishDestination_Click);
    connect(btnBrowseUploadDestination, &QToolButton::clicked, this,
            &frmCreateGallery::btnBrowseUploadDestination_Click);
    connect(btnBrowseUploadSourceFolder, &QToolButton::clicked, this,
            &frmCreateGallery::btnBrowseUploadSourceFolder_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmCreateGallery::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmCreateGallery::CancelButton_Click);
    // Sends the box's events through eventFilter(), which completes the path when the focus
    // leaves.
    textCreateFilePath->installEventFilter(this);

    // Both hooks get working defaults here and can be replaced after construction. The folder
    // picker is not built until the default chooseFolder first runs.
    runProfileWindow = [](frmPublish& window) { window.exec(); };
    chooseFolder = [this](const QString& caption, const QString& startFolder) {
        return folderPicker().ChooseFolder(caption, startFolder);
    };

    // Loading: the local option, all four boxes ticked, the last local index path.
    optionCreateGallery->setChecked(true);
    // setChecked() above emits no clicked signal, so the caption colours and the enabled controls
    // have to be set by this direct call.
    SetOption(CreateGalleryOption::CreateGallery);
    for (QCheckBox* check : {checkCreateImages, checkCreateThumbnails, checkCreateHTMLFiles, checkOverwrite})
        check->setChecked(true);
    textCreateFilePath->setText(m_preferences.CreateFolder + m_preferences.GalleryIndexFileName);
    FixDialogSize(this);
}

// The controls and the folder picker are children of the dialog, so Qt deletes them with it.
frmCreateGallery::~frmCreateGallery() = default;

// The result is filled in after a cancel too, so the caller must look at Cancelled before using
// the rest. Both local paths are copied whatever the mode, and Mode tells which of them counts.
CreateDialogAnswers frmCreateGallery::answers() const {
    CreateDialogAnswers a;
    a.Cancelled = Cancelled;
    a.Mode = Mode;
    a.CreateFilePath = textCreateFilePath->text();
    a.UploadSourceFolder = textUploadSourceFolder->text();
    a.IndexPath = IndexPath;
    a.IndexFile = IndexFile;
    a.ServerURL = ServerURL;
    a.UserName = UserName;
    a.JumpTo = JumpTo;
    // A local gallery needs no login, so no password leaves the dialog in that mode.
    a.Password = Mode == CreateGalleryOption::CreateGallery ? QString() : Password;
    a.CreateImages = checkCreateImages->isChecked();
    a.CreateThumbnails = checkCreateThumbnails->isChecked();
    a.CreateHTMLFiles = checkCreateHTMLFiles->isChecked();
    a.Overwrite = checkOverwrite->isChecked();
    return a;
}

// The result of exec() is not needed, because OK and Cancel record the outcome in Cancelled before
// they close the dialog.
CreateDialogAnswers frmCreateGallery::showCreateDialog() {
    exec();
    return answers();
}

// The picker is a child of this dialog and lives as long as it does, so the returned reference
// stays valid between calls.
frmBrowseForFolder& frmCreateGallery::folderPicker() {
    if (!m_picker)
        m_picker = new frmBrowseForFolder(this);
    return *m_picker;
}

// Reads the buttons, not Mode: until OK succeeds, Mode still holds the choice applied last time.
// With neither upload option checked the answer is the local gallery.
CreateGalleryOption frmCreateGallery::chosenOption() const {
    if (optionUploadGallery->isChecked())
        return CreateGalleryOption::UploadGallery;
    if (optionUploadFolder->isChecked())
        return CreateGalleryOption::UploadFolder;
    return CreateGalleryOption::CreateGallery;
}

// Sets the whole picture for one mode: the checked button, the caption colours and the enabled
// state of each group. It leaves Mode alone, so looking at another option and then cancelling does
// not change the last applied mode.
void frmCreateGallery::SetOption(CreateGalleryOption mode) {
    QRadioButton* chosen = mode == CreateGalleryOption::UploadGallery  ? optionUploadGallery
                           : mode == CreateGalleryOption::UploadFolder ? optionUploadFolder
                                                                       : optionCreateGallery;
    chosen->setChecked(true);
    for (QRadioButton* option : {optionCreateGallery, optionUploadGallery, optionUploadFolder})
        setCaptionColour(option, option == chosen);

    const bool local = mode == CreateGalleryOption::CreateGallery;
    const bool publish = mode == CreateGalleryOption::UploadGallery;
    const bool folder = mode == CreateGalleryOption::UploadFolder;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblCreateFilePath, textCreateFilePath, btnBrowseCreateFilePath})
        w->setEnabled(local);
    for (QWidget* w : std::initializer_list<QWidget*>{lblPublishDestination, textPublishDestination,
                                                      btnBrowsePublishDestination, lblPublishPassword,
                                                      textPublishPassword})
        w->setEnabled(publish);
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblUploadDestination, textUploadDestination, btnBrowseUploadDestination, lblUploadPassword,
             textUploadPassword, lblUploadSourceFolder, textUploadSourceFolder, btnBrowseUploadSourceFolder})
        w->setEnabled(folder);
    // The creation options apply to both gallery modes but not to a plain folder upload. The ticks
    // are kept while the boxes are disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{checkCreateImages, checkCreateThumbnails,
                                                      checkCreateHTMLFiles, checkOverwrite, frmOptions})
        w->setEnabled(!folder);
}

// Overwriting concerns image and thumbnail files only. With Images off and Thumbnails on the box
// stays enabled; with both off it is disabled but keeps its tick.
void frmCreateGallery::checkOverwriteRule() {
    checkOverwrite->setEnabled(checkCreateImages->isChecked() || checkCreateThumbnails->isChecked());
}

void frmCreateGallery::copyPassword(QLineEdit* from, QLineEdit* to) {
    // Setting the other box fires its textChanged, which calls back here with the boxes swapped.
    // By then the texts are equal, so this test ends the exchange after one round.
    if (to->text() != from->text())
        to->setText(from->text());
}

// Runs from refill() with the stored user name and again on the profile window's deactivated
// signal. Emptying the boxes along with the change of echo mode keeps a password typed under the
// mask from appearing in plain text when the mode becomes Normal.
void frmCreateGallery::ApplyPasswordMaskingRule(const QString& userName) {
    const auto mode = userName.toLower() == "anonymous" ? QLineEdit::Normal : QLineEdit::Password;
    textPublishPassword->setEchoMode(mode);
    textUploadPassword->setEchoMode(mode);
    textPublishPassword->clear();
    textUploadPassword->clear();
}

// Runs before the user can act on each show. The server fields are emptied first and then filled
// from the preferred profile one key at a time, each checked before it is dereferenced.
void frmCreateGallery::refill() {
    const QString& createFolder = m_preferences.CreateFolder;
    // The slash is added only between a non-empty folder and the name: "/home/pics" and
    // "index.htm" give "/home/pics/index.htm", "/home/pics/" gives the same, and an empty folder
    // leaves just "index.htm".
    textCreateFilePath->setText(createFolder +
                                (!createFolder.isEmpty() && !createFolder.endsWith('/') ? "/" : "") +
                                m_preferences.GalleryIndexFileName);
    ServerURL.clear();
    UserName.clear();
    Password.clear();
    IndexPath.clear();
    // A password typed for an earlier run does not wait in the hidden dialog.
    textPublishPassword->clear();
    textUploadPassword->clear();

    // A key of the preferred profile that cannot be read ends the refill quietly.
    const PreferredServerRead preferred = ReadPreferredServer(GetPubFilePath());
    if (preferred.Count == 0) {
        textPublishDestination->clear();
        IndexPath.clear();
        IndexFile.clear();
    } else {
        if (!preferred.ServerURL)
            return;
        ServerURL = *preferred.ServerURL;
        if (!preferred.UserName)
            return;
        UserName = *preferred.UserName;
        if (!preferred.JumpTo)
            return;
        JumpTo = *preferred.JumpTo;
        ApplyPasswordMaskingRule(UserName);
        if (!preferred.IndexFile)
            return;
        // The profile stores the index file as one remote path, while the answers carry folder and
        // name separately, so it is split here.
        IndexFile = GetRemoteFileName(*preferred.IndexFile);
        IndexPath = GetRemoteFolder(*preferred.IndexFile);
        // With IndexPath "photos" and IndexFile "index.htm" the text becomes ServerURL +
        // "/photos/index.htm". An empty IndexPath gets no second slash, giving ServerURL +
        // "/index.htm".
        const bool separate = !IndexPath.isEmpty() && !IndexPath.endsWith('/');
        textPublishDestination->setText(ServerURL + "/" + IndexPath + (separate ? "/" : "") + IndexFile);
    }
    // A folder upload targets the remote folder, so the index file name is left out of this text.
    textUploadDestination->setText(preferred.Count != 0 ? ServerURL + "/" + IndexPath : QString());
    textUploadSourceFolder->setText(GetFolderPart(createFolder));
    textPublishDestination->setText(CollapseDoubleSlashesOnce(textPublishDestination->text()));
    textUploadDestination->setText(CollapseDoubleSlashesOnce(textUploadDestination->text()));
}

// Renewed each time the dialog is shown, not when it gets the focus back from a
// message box or one of its own windows: what the user typed stays.
void frmCreateGallery::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored, and must not discard what was typed.
    if (!event->spontaneous())
        refill();
}

// A text without a leading slash is replaced by createFolder, not joined to it: "pics/a.htm" with
// "/home/g" gives "/home/g/index.htm". An absolute text is kept and only completed: "/srv/web" and
// "/srv/web/" both give "/srv/web/index.htm", while "/srv/web/a.html" is returned unchanged.
QString frmCreateGallery::CompleteIndexFilePath(const QString& text, const QString& createFolder) {
    QString path = text.startsWith('/') ? text : createFolder;
    if (path.endsWith('/'))
        path += "index.htm";
    else if (GetFileExtension(path).isEmpty())
        path += "/index.htm";
    return path;
}

void frmCreateGallery::textCreateFilePath_LostFocus() {
    const QString completed = CompleteIndexFilePath(textCreateFilePath->text(), m_preferences.CreateFolder);
    // setText() moves the cursor and drops the selection, so a path that is already complete is
    // left untouched.
    if (completed != textCreateFilePath->text())
        textCreateFilePath->setText(completed);
}

bool frmCreateGallery::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textCreateFilePath && event->type() == QEvent::FocusOut)
        textCreateFilePath_LostFocus();
    // The event is passed on, not swallowed, because the line edit still has to do its own focus
    // handling.
    return QDialog::eventFilter(watched, event);
}

void frmCreateGallery::btnBrowseCreateFilePath_Click() {
    const QString chosen = m_fileDialogs.DisplayFileDialog(
        this, false, false, "Select Location and File Name for Gallery Index File",
        m_preferences.CreateFolder, m_preferences.GalleryIndexFileName,
        "All Files (*.*)|*.*|HTML Files (*.htm,*.html)|*.htm;*.html|SHTML Files "
        "(*.shtm,*.shtml)|*.shtm;*.shtml",
        QString(), false, 0);
    // An empty result means no file was chosen, and the path in the box stays.
    if (!chosen.isEmpty())
        textCreateFilePath->setText(chosen);
}

// Serves both destination buttons; the flag selects the profile window's mode and the password box
// that gets the focus afterwards. One accepted profile fills both destination boxes, so the two
// upload options share the same server.
void frmCreateGallery::browseDestination(bool uploadFolder) {
    {
        frmPublish window(GetPubFilePath(), m_messages, this);
        window.UploadFolderMode = uploadFolder;
        connect(&window, &frmPublish::deactivated, this, &frmCreateGallery::ApplyPasswordMaskingRule);
        // Must not return before the user is done, because the next line asks the window for its
        // outcome. A replacement for this hook has to keep to that.
        runProfileWindow(window);
        // The values are copied out here because the window is destroyed at the end of this block.
        // When QueryPublish() is false, the server fields keep their values.
        if (window.QueryPublish()) {
            ServerURL = window.textServerURL->text();
            UserName = window.textUserName->text();
            IndexPath = window.textGalleryIndexPath->text();
            IndexFile = window.textGalleryIndexFile->text();
            JumpTo = window.textJumpTo->text();
            textPublishDestination->setText(ServerURL + "/" + IndexPath + "/" + IndexFile);
            textUploadDestination->setText(ServerURL + "/" + IndexPath);
        }
    }
    textPublishDestination->setText(CollapseDoubleSlashesOnce(textPublishDestination->text()));
    textUploadDestination->setText(CollapseDoubleSlashesOnce(textUploadDestination->text()));
    (uploadFolder ? textUploadPassword : textPublishPassword)->setFocus();
}

void frmCreateGallery::btnBrowsePublishDestination_Click() {
    browseDestination(false);
}

void frmCreateGallery::btnBrowseUploadDestination_Click() {
    browseDestination(true);
}

void frmCreateGallery::btnBrowseUploadSourceFolder_Click() {
    // The picker starts in the folder of the local index file, since a gallery just created there
    // is a likely source. Without a choice the box keeps its text, and it gets the focus either
    // way.
    const auto folder = chooseFolder("Select Source Folder", GetFolderPart(textCreateFilePath->text()));
    if (folder)
        textUploadSourceFolder->setText(*folder);
    textUploadSourceFolder->setFocus();
}

// Changes path in place and returns whether it was absolute. "/a/b//" becomes "/a/b/" and is
// accepted; "a/b" becomes "a/b/" and is refused with the message; an empty text is refused and
// stays empty.
bool frmCreateGallery::ValidateFolderPath(QString& path, MessageService& messages) {
    const bool absolute = path.startsWith('/');
    // Stopping at one character keeps the root: "///" shrinks to "/" and not to an empty text.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    if (!absolute)
        messages.show("You must specify an absolute Path.", "Invalid Path", MessageIcon::Critical);
    // An empty text stays empty: a lone "/" would pass the next check as the root.
    if (!path.isEmpty() && !path.endsWith('/'))
        path += '/';
    return absolute;
}

// Checks first and commits afterwards. A refused input returns with the dialog still open, and
// Mode, Password and Cancelled are untouched.
void frmCreateGallery::OKButton_Click() {
    const CreateGalleryOption mode = chosenOption();
    // A gallery run needs something to create, and Overwrite alone does not count. A folder upload
    // skips the test because these boxes are disabled in that mode.
    if (mode != CreateGalleryOption::UploadFolder && !checkCreateImages->isChecked() &&
        !checkCreateThumbnails->isChecked() && !checkCreateHTMLFiles->isChecked()) {
        m_messages.show("Please make sure you have one of the Options checked!", "Cannot create Gallery",
                        MessageIcon::Critical);
        return;
    }
    if (mode == CreateGalleryOption::CreateGallery) {
        // Enter applies without the box losing the focus; complete the path all the same.
        textCreateFilePath_LostFocus();
        Mode = CreateGalleryOption::CreateGallery;
    } else if (mode == CreateGalleryOption::UploadGallery) {
        Mode = CreateGalleryOption::UploadGallery;
        Password = textPublishPassword->text();
    } else {
        QString folder = textUploadSourceFolder->text();
        const bool ok = ValidateFolderPath(folder, m_messages);
        // The tidied path is written back before the result is tested, because answers() reads
        // this box and not the local variable. After a refusal the user sees the tidied text with
        // the focus on it.
        textUploadSourceFolder->setText(folder);
        if (!ok) {
            textUploadSourceFolder->setFocus();
            return;
        }
        Mode = CreateGalleryOption::UploadFolder;
        Password = textUploadPassword->text();
    }
    // Cancelled must be set before done(), which ends exec() and lets showCreateDialog() collect
    // the answers.
    Cancelled = false;
    done(QDialog::Accepted);
}

// Cancelled is set explicitly because the instance is reused and may still hold false from an
// earlier Apply. Edits to the controls are not undone here; the next show refills the paths and
// destinations.
void frmCreateGallery::CancelButton_Click() {
    Cancelled = true;
    done(QDialog::Rejected);
}

// Esc, and a close by the window system, are Cancel.
void frmCreateGallery::reject() {
    // There is no loop here: CancelButton_Click() closes through done(), which does not call
    // reject().
    CancelButton_Click();
}
