/*
 * Edits the list of FTP server profiles kept in m_pubFile. Row n of the drop-down and
 * m_profiles[n] belong together, and each change to the list has to keep them in step. Selecting a
 * row fills the boxes through showSelectedProfile, and a changed box writes back into the selected
 * profile through storeEdit, so edits live in memory until SaveServerList writes the file. New and
 * Apply write it, Delete does not, and loading does so when the read asks for it.
 */
#include "frmpublish.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "frmnewwebserver.h"
#include "platform/messageservice.h"
#include "ui/widgets/fixedsize.h"

namespace {

// Converts characters as they are typed; pasted text stays as it is.
class TypedCharacters : public QObject {
public:
    // The box becomes the parent and deletes the filter with itself, so callers need not keep the
    // pointer.
    TypedCharacters(QLineEdit* box, bool spaceToUnderscore)
        : QObject(box), m_spaceToUnderscore(spaceToUnderscore) {
        box->installEventFilter(this);
    }

protected:
    // Typing a\b enters a/b; with spaceToUnderscore, a typed space enters an underscore.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        QString replacement;
        if (text == "\\")
            replacement = "/";
        else if (text == " " && m_spaceToUnderscore)
            replacement = "_";
        if (replacement.isEmpty())
            return false;
        // insert() replaces a selection just as typing does. Returning true afterwards swallows
        // the key, or the original character would be entered too.
        static_cast<QLineEdit*>(watched)->insert(replacement);
        return true;
    }

private:
    bool m_spaceToUnderscore;
};

QString errorText(const QString& sentence, const QString& description, int number) {
    return sentence + "\n\n" + description + "\n\nError #" + QString::number(number);
}

} // namespace

frmPublish::frmPublish(const QString& pubFile, MessageService& messages, QWidget* parent)
    : QDialog(parent), m_pubFile(pubFile), m_messages(messages) {
    setWindowTitle("Web Server Selection");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    comboWebServerName = new QComboBox(this);
    comboWebServerName->setToolTip("Server Profile Name");
    btnNew = new QPushButton("&New", this);
    btnNew->setToolTip("Add Server Profile");
    btnDelete = new QPushButton("&Delete", this);
    btnDelete->setToolTip("Delete this Server Profile");
    auto box = [this](const QString& tip) {
        auto* edit = new QLineEdit(this);
        edit->setToolTip(tip);
        return edit;
    };
    textServerURL = box("FTP Server Address");
    textUserName = box("User Name for Login");
    textJumpTo = box("Directory to jump to right after Login");
    textGalleryIndexPath = box("Path and File Name of Gallery Index File on the Server");
    textGalleryIndexFile = box("Path and File Name of Gallery Index File on the Server");
    textTimeout = box("Transaciton Timeout for FTP Session");
    OKButton = new QPushButton("&Apply", this);
    OKButton->setToolTip("Use these Settings");
    OKButton->setDefault(true);
    CancelButton = new QPushButton("&Cancel", this);
    CancelButton->setToolTip("Cancel this Dialog");
    // A focused autoDefault button would take over the Enter key; without it Enter stays with
    // Apply.
    for (QPushButton* button : {btnNew, btnDelete, CancelButton})
        button->setAutoDefault(false);

    new TypedCharacters(textServerURL, false);
    new TypedCharacters(textJumpTo, false);
    new TypedCharacters(textGalleryIndexPath, true);
    new TypedCharacters(textGalleryIndexFile, true);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(comboWebServerName, 1);
    nameRow->addWidget(btnNew);
    nameRow->addWidget(btnDelete);
    auto* form = new QFormLayout;
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("Web Server &Name", comboWebServerName), nameRow);
    form->addRow(label("&Server URL", textServerURL), textServerURL);
    form->addRow(label("&User", textUserName), textUserName);
    form->addRow(label("&Jump To", textJumpTo), textJumpTo);
    form->addRow(label("Gallery Index &Path", textGalleryIndexPath), textGalleryIndexPath);
    lblGalleryIndexFile = label("Gallery Index &File", textGalleryIndexFile);
    form->addRow(lblGalleryIndexFile, textGalleryIndexFile);
    lblTimeout = label("Timeout (Seconds)", textTimeout);
    form->addRow(lblTimeout, textTimeout);
    // The timeout row is built but kept hidden, and its box is not connected to storeEdit.
    lblTimeout->hide();
    textTimeout->hide();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(OKButton);
    buttonRow->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow);
    setMinimumWidth(420);

    // The connections come before loadServerList, so that the rows it adds and selects already
    // fill the boxes.
    connect(comboWebServerName, &QComboBox::currentIndexChanged, this, [this] { showSelectedProfile(); });
    for (QLineEdit* edit :
         {textServerURL, textUserName, textJumpTo, textGalleryIndexPath, textGalleryIndexFile})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { storeEdit(edit); });
    connect(btnNew, &QPushButton::clicked, this, &frmPublish::btnNew_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmPublish::btnDelete_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmPublish::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmPublish::CancelButton_Click);

    // btnNew_Click asks through this function object and not through askServerName directly, so
    // another source of names can be put in its place.
    namePrompt = [this] { return askServerName(); };
    loadServerList();
    FixDialogSize(this);
}

void frmPublish::loadServerList() {
    // The profiles go first: clearing the drop-down signals a change, and the boxes emptied by it
    // must find no profile to write into.
    m_profiles.clear();
    comboWebServerName->clear();
    CancelButton->setEnabled(true);

    const ServerListRead read = ReadServerList(m_pubFile);
    for (const ServerProfile& profile : read.Profiles)
        AddServer(profile);
    // Selected counts from 1, with 0 for none: 2 selects row 1. With 0 the row added last stays
    // current, because AddServer selects what it adds.
    if (read.Selected > 0)
        comboWebServerName->setCurrentIndex(read.Selected - 1);
    if (!read.Error.isEmpty()) {
        m_messages.show(errorText("An Error has occurred reading the Server Information File:", read.Error,
                                  read.ErrorNumber),
                        "File Error", MessageIcon::Critical);
    } else if (read.Selected > 0) {
        // Remembered by name for cancel(), which goes back to this profile.
        m_serverNameAtLoad = read.Profiles[read.Selected - 1].ServerName;
    }
    // SaveServerList stores the current row as well, so this has to wait until the selection is
    // restored.
    if (read.MustWrite)
        SaveServerList();
    m_applied = false;
    btnDelete->setEnabled(!m_profiles.isEmpty());
    // An empty list may have signalled no change of row, so the boxes and Apply are brought up to
    // date explicitly.
    showSelectedProfile();
}

// Returns false, after a message, when the list is full; nothing has been added then.
bool frmPublish::AddServer(const ServerProfile& profile) {
    if (m_profiles.size() >= MaxServerProfiles) {
        m_messages.show(
            QString("An Error occurred trying to add a Server: The list already holds %1 Servers.")
                .arg(MaxServerProfiles),
            "Error adding Server", MessageIcon::Critical);
        return false;
    }
    // The profile is appended before its row, because the first row of an empty drop-down becomes
    // current at once and showSelectedProfile then looks the profile up.
    m_profiles.append(profile);
    comboWebServerName->addItem(profile.ServerName);
    comboWebServerName->setCurrentIndex(comboWebServerName->count() - 1);
    return true;
}

bool frmPublish::SaveServerList() {
    const ServerListWrite write =
        ::SaveServerList(m_pubFile, m_profiles, comboWebServerName->currentIndex() + 1);
    if (!write.Ok)
        m_messages.show(errorText("An Error has occurred writing the Server Information File:", write.Error,
                                  write.ErrorNumber),
                        "File Error", MessageIcon::Critical);
    return write.Ok;
}

// Gives null when nothing is selected or the row has no profile yet. The pointer leads into
// m_profiles and must not be kept across an append or a removal.
ServerProfile* frmPublish::selectedProfile() {
    const int index = comboWebServerName->currentIndex();
    return index >= 0 && index < m_profiles.size() ? &m_profiles[index] : nullptr;
}

// Each setText that changes a box runs storeEdit. The new row is already current by then, so the
// text goes back into the field it came from and not into the profile shown before. Without a
// profile a default one supplies the texts and storeEdit stores nothing.
void frmPublish::showSelectedProfile() {
    const ServerProfile* profile = selectedProfile();
    const ServerProfile shown = profile ? *profile : ServerProfile();
    textServerURL->setText(shown.ServerURL);
    textUserName->setText(shown.UserName);
    textGalleryIndexPath->setText(shown.IndexPath);
    textGalleryIndexFile->setText(shown.IndexFileName);
    textJumpTo->setText(shown.JumpTo);
    textTimeout->setText(profile ? "0" : "");
    // Apply needs a server address; storeEdit keeps the same rule while the user types.
    OKButton->setEnabled(!textServerURL->text().isEmpty());
}

void frmPublish::storeEdit(QLineEdit* box) {
    if (box == textServerURL)
        OKButton->setEnabled(!box->text().isEmpty());
    // Boxes can change while no profile is selected, for instance after the last one was deleted;
    // the text is then not stored.
    ServerProfile* profile = selectedProfile();
    if (!profile)
        return;
    if (box == textServerURL)
        profile->ServerURL = box->text();
    else if (box == textUserName)
        profile->UserName = box->text();
    else if (box == textJumpTo)
        profile->JumpTo = box->text();
    else if (box == textGalleryIndexPath)
        profile->IndexPath = box->text();
    else if (box == textGalleryIndexFile)
        profile->IndexFileName = box->text();
}

// No value means cancelled. A returned name is not empty, since the prompt does not accept an
// empty one.
std::optional<QString> frmPublish::askServerName() {
    frmNewWebServer prompt(this);
    prompt.exec();
    if (prompt.IsCancelled())
        return std::nullopt;
    return prompt.GetServerName();
}

void frmPublish::btnNew_Click() {
    // Only a name already taken leads to another round; a cancelled prompt, an added server and a
    // full list each leave the loop.
    for (;;) {
        // The prompt takes the focus from this window.
        emit deactivated(textUserName->text());
        const std::optional<QString> name = namePrompt();
        if (!name)
            break;
        const bool taken =
            std::any_of(m_profiles.cbegin(), m_profiles.cend(),
                        [&](const ServerProfile& profile) { return profile.ServerName == *name; });
        if (taken) {
            m_messages.show("A Server with this name has already been defined.  Please use a different name.",
                            "Name Exists", MessageIcon::Critical);
            continue;
        }
        if (AddServer(NewServerProfile(*name))) {
            // The new profile is written at once and not on Apply, and the Cancel button is
            // disabled from here on.
            SaveServerList();
            btnDelete->setEnabled(true);
            OKButton->setEnabled(true);
            CancelButton->setEnabled(false);
        }
        break;
    }
    showSelectedProfile();
}

// Removes the selected profile from memory; the file keeps it until the next SaveServerList.
void frmPublish::btnDelete_Click() {
    const int index = comboWebServerName->currentIndex();
    if (index < 0)
        return;
    m_profiles.removeAt(index);
    {
        // The drop-down must not show a neighbour before the list matches it again.
        const QSignalBlocker blocker(comboWebServerName);
        comboWebServerName->removeItem(index);
        // The next profile moves up into the same row. Deleting row 2 of three gives min(2, 1) =
        // 1, the new last row; deleting the only one gives min(0, -1) = -1, no selection.
        comboWebServerName->setCurrentIndex(std::min(index, int(m_profiles.size()) - 1));
    }
    const bool any = !m_profiles.isEmpty();
    btnDelete->setEnabled(any);
    OKButton->setEnabled(any);
    // The blocked signals ran no handler, so the boxes are filled by hand. This also sets Apply
    // last, by whether the address is empty.
    showSelectedProfile();
    CancelButton->setEnabled(false);
}

// Puts the fields into the form in which they are saved. Each corrected box runs storeEdit, so the
// profile holds the corrected text before OKButton_Click writes the list. False means that a
// message was shown and the dialog must stay open.
bool frmPublish::ValidateFields() {
    textGalleryIndexPath->setText(NormaliseIndexPath(textGalleryIndexPath->text()));
    textServerURL->setText(NormaliseServerURL(textServerURL->text()));
    if (textGalleryIndexFile->text().contains('/')) {
        // "docs/index.htm" is refused with a message in the normal mode. In UploadFolderMode the
        // box is hidden and the user could not correct it, so the name is dropped and becomes
        // "index.htm" below.
        if (!UploadFolderMode) {
            m_messages.show("The Gallery Index File Name may not contain any path specifications.",
                            "Invalid Index File Name", MessageIcon::Critical);
            textGalleryIndexFile->setFocus();
            return false;
        }
        textGalleryIndexFile->setText("");
    }
    if (textGalleryIndexFile->text().isEmpty())
        textGalleryIndexFile->setText("index.htm");
    return true;
}

void frmPublish::OKButton_Click() {
    // A direct call has to obey the disabled button too.
    if (!OKButton->isEnabled() || !ValidateFields())
        return;
    SaveServerList(); // a failed write has shown its message; Apply goes on
    m_applied = true;
    done(QDialog::Accepted);
}

void frmPublish::CancelButton_Click() {
    if (CancelButton->isEnabled())
        cancel();
}

void frmPublish::cancel() {
    // The row is found by name because deletions shift rows: a profile loaded at row 2 sits at row
    // 1 once row 0 is gone. If it was deleted itself, the present selection stays. Only the
    // selection goes back; the profiles and the file are left alone.
    const int index =
        comboWebServerName->findText(m_serverNameAtLoad, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!m_serverNameAtLoad.isEmpty() && index >= 0)
        comboWebServerName->setCurrentIndex(index);
    m_applied = false;
    done(QDialog::Rejected);
}

void frmPublish::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // UploadFolderMode is read at each showing, so it has to be set before the dialog is shown.
    lblGalleryIndexFile->setVisible(!UploadFolderMode);
    textGalleryIndexFile->setVisible(!UploadFolderMode);
}

// Apply and Cancel both hide the window, so the signal carries the user name out in either case.
void frmPublish::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    emit deactivated(textUserName->text());
}

// Esc and a close by the window system count as Cancel, also after New or Delete
// disabled the Cancel button, so that an emptied list cannot trap the user.
void frmPublish::reject() {
    cancel();
}
