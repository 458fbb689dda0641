#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class MessageService;
class frmBrowseForFolder;

// Where the temporary folder QUILLOMAR_TEMP lives, and whether it is emptied at exit.
// The caller fills both controls (SetLocation), shows the window modally and copies
// both back (Location, AutoClear) whenever the show returns. "Use this Path" (also
// Enter and Esc) closes only with an absolute path in which QUILLOMAR_TEMP exists or
// could be created. The close box is the way out: it hands back the values the
// caller put in, so nothing unchecked leaves the window.
class frmTempFolderLocation : public QDialog {
    Q_OBJECT
public:
    explicit frmTempFolderLocation(MessageService& messages, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* textTempFolderLocation = nullptr;
    QToolButton* btnBrowse = nullptr;
    QCheckBox* checkAutoClear = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* btnReset = nullptr;

    void SetLocation(const QString& location, int autoClear);
    QString Location() const;
    int AutoClear() const;

    // The picker behind Browse; created on first use and kept, so its tree stays
    // expanded as the user left it.
    frmBrowseForFolder& folderPicker();

    void btnBrowse_Click();
    void btnReset_Click();
    void OKButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    MessageService& m_messages;
    frmBrowseForFolder* m_picker = nullptr;
    QString m_locationAtShow;
    int m_autoClearAtShow = 0;
};
