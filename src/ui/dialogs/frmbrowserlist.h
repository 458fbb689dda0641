#pragma once

#include <QDialog>

#include "modalrunner.h"
#include "project/editorrules.h"
#include "project/preferences.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class FileDialogService;
class MessageService;

// Asks for one browser's name and program. OK is enabled only while both boxes hold
// text. The caller reads Cancelled.
class frmAddBrowser : public QDialog {
    Q_OBJECT
public:
    explicit frmAddBrowser(FileDialogService& files, QWidget* parent = nullptr);

    bool Cancelled = true;
    QLineEdit* browserName = nullptr;
    QLineEdit* browserLocation = nullptr;
    QToolButton* btnBrowse = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void btnBrowse_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enableOK();
    FileDialogService& m_files;
};

// The preview browsers: at most 8, in the order the browser menus show them. New and
// renamed browsers go first; the caller reads the rows back in the order shown.
class frmBrowserList : public QDialog {
    Q_OBJECT
public:
    frmBrowserList(MessageService& messages, FileDialogService& files, QWidget* parent = nullptr);

    QTreeWidget* lvBrowsers = nullptr;
    QPushButton* btnAddBrowser = nullptr;
    QPushButton* btnEditBrowser = nullptr;
    QPushButton* btnRemoveBrowser = nullptr;
    QPushButton* CloseButton = nullptr;

    // How the add dialog is shown (a test answers it in code).
    ModalRunner showModal;

    void SetBrowsers(const QList<BrowserEntry>& browsers);
    QList<BrowserEntry> Browsers() const;
    int selectedRow() const;
    void selectRow(int row);

    frmAddBrowser& addBrowserDialog();

    void btnAddBrowser_Click();
    void btnEditBrowser_Click();
    void btnRemoveBrowser_Click();
    void CloseButton_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the add dialog until edit accepts its name (true, rows replaced) or it is
    // cancelled (false).
    bool
    askUntilAccepted(const std::function<BrowserEditResult(QList<BrowserEntry>&, const BrowserEntry&)>& edit);
    void sizeColumns();

    MessageService& m_messages;
    FileDialogService& m_files;
    frmAddBrowser* m_add = nullptr;
};
