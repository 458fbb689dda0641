#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "builder/createanswers.h"
#include "builder/gallerydriver.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QPushButton;
class FileDialogService;
class MessageService;
class frmBrowseForFolder;
class frmPublish;
struct Preferences;

// The create dialog "Create Gallery": create the gallery in a local folder, publish
// it to an FTP server profile, or upload a local folder tree. The caller keeps one
// instance for the whole run; the gallery driver shows it modally and reads its
// answers (showCreateDialog). Every show refills the paths, the destinations and the
// server fields from the preferences and quillomar.pub; the chosen option, the four
// check boxes and Mode stay from the last use. The password lives only in the two
// password boxes and in Password.
class frmCreateGallery : public QDialog, public CreateDialogService {
    Q_OBJECT
public:
    // preferences: CreateFolder and GalleryIndexFileName are read at every show.
    frmCreateGallery(const Preferences& preferences, MessageService& messages, FileDialogService& fileDialogs,
                     QWidget* parent = nullptr);
    ~frmCreateGallery() override;

    bool Cancelled = true;
    CreateGalleryOption Mode = CreateGalleryOption::CreateGallery;
    QString IndexPath;
    QString IndexFile;
    QString UserName;
    QString Password;
    QString ServerURL;
    QString JumpTo;

    // Everything the driver reads on return, taken from the fields and the controls.
    CreateDialogAnswers answers() const;
    // The driver's way in: the modal show, then answers().
    CreateDialogAnswers showCreateDialog() override;

    QRadioButton* optionCreateGallery = nullptr;
    QRadioButton* optionUploadGallery = nullptr;
    QRadioButton* optionUploadFolder = nullptr;
    QLabel* lblCreateFilePath = nullptr;
    QLineEdit* textCreateFilePath = nullptr;
    QToolButton* btnBrowseCreateFilePath = nullptr;
    QLabel* lblPublishDestination = nullptr;
    QLineEdit* textPublishDestination = nullptr;
    QToolButton* btnBrowsePublishDestination = nullptr;
    QLabel* lblPublishPassword = nullptr;
    QLineEdit* textPublishPassword = nullptr;
    QLabel* lblUploadDestination = nullptr;
    QLineEdit* textUploadDestination = nullptr;
    QToolButton* btnBrowseUploadDestination = nullptr;
    QLabel* lblUploadSourceFolder = nullptr;
    QLineEdit* textUploadSourceFolder = nullptr;
    QToolButton* btnBrowseUploadSourceFolder = nullptr;
    QLabel* lblUploadPassword = nullptr;
    QLineEdit* textUploadPassword = nullptr;
    QGroupBox* frmOptions = nullptr;
    QCheckBox* checkCreateImages = nullptr;
    QCheckBox* checkCreateThumbnails = nullptr;
    QCheckBox* checkCreateHTMLFiles = nullptr;
    QCheckBox* checkOverwrite = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The profile window behind the two destination buttons, shown modally; tests
    // answer it here instead.
    std::function<void(frmPublish&)> runProfileWindow;
    // The folder picker behind the source folder button: caption and start folder
    // in, the chosen folder out (nothing when cancelled). Default: folderPicker().
    std::function<std::optional<QString>(const QString& caption, const QString& startFolder)> chooseFolder;
    // Created on first use and kept.
    frmBrowseForFolder& folderPicker();

    // The option buttons: draws the chosen caption highlighted and enables exactly
    // the controls of that mode.
    void SetOption(CreateGalleryOption mode);
    CreateGalleryOption chosenOption() const;

    void textCreateFilePath_LostFocus();
    void btnBrowseCreateFilePath_Click();
    void btnBrowsePublishDestination_Click();
    void btnBrowseUploadDestination_Click();
    void btnBrowseUploadSourceFolder_Click();
    void OKButton_Click();
    void CancelButton_Click();

    // No mask when the user name is "anonymous" in any letter case, "*" otherwise;
    // both password boxes are emptied.
    void ApplyPasswordMaskingRule(const QString& userName);

    // The source folder check: an absolute path, given back with exactly one trailing
    // "/" (the root stays "/"), also when it is refused with the message (an empty
    // text stays empty).
    static bool ValidateFolderPath(QString& path, MessageService& messages);
    // The local index path completed as when the box loses the focus.
    static QString CompleteIndexFilePath(const QString& text, const QString& createFolder);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void refill();
    void browseDestination(bool uploadFolder);
    void checkOverwriteRule();
    void copyPassword(QLineEdit* from, QLineEdit* to);

    const Preferences& m_preferences;
    MessageService& m_messages;
    FileDialogService& m_fileDialogs;
    frmBrowseForFolder* m_picker = nullptr;
};

// The name the gallery action driver knows the dialog by.
using frmCreate = frmCreateGallery;
