#pragma once

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

#include "publish/serverprofiles.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MessageService;

// The profile window "Web Server Selection": pick, add, delete and edit FTP server
// profiles. Constructing it loads the list from the server profile file; the caller
// sets UploadFolderMode, shows it modally, reads QueryPublish() and, after Apply, the
// five boxes, then deletes it, so every use starts from the file.
class frmPublish : public QDialog {
    Q_OBJECT
public:
    frmPublish(const QString& pubFile, MessageService& messages, QWidget* parent = nullptr);

    // True: the window serves a folder upload, the index file row is hidden.
    bool UploadFolderMode = false;
    // True only when Apply closed the window.
    bool QueryPublish() const { return m_applied; }

    QComboBox* comboWebServerName = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QLineEdit* textServerURL = nullptr;
    QLineEdit* textUserName = nullptr;
    QLineEdit* textJumpTo = nullptr;
    QLineEdit* textGalleryIndexPath = nullptr;
    QLabel* lblGalleryIndexFile = nullptr;
    QLineEdit* textGalleryIndexFile = nullptr;
    QLabel* lblTimeout = nullptr;
    QLineEdit* textTimeout = nullptr; // never shown; the time-out is not edited
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The list as it stands, in drop-down order.
    const QList<ServerProfile>& profiles() const { return m_profiles; }

    // The name prompt behind New: the accepted name, or nothing when cancelled. The
    // default opens frmNewWebServer; tests put their own answers here.
    std::function<std::optional<QString>()> namePrompt;

    void btnNew_Click();
    void btnDelete_Click();
    void OKButton_Click();
    void CancelButton_Click();
    bool ValidateFields();

signals:
    // The window stops being the active one (it hides, or the name prompt opens over
    // it): the create dialog applies its password masking with this user name and
    // empties its password boxes.
    void deactivated(const QString& userName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    void loadServerList();
    bool AddServer(const ServerProfile& profile);
    bool SaveServerList();
    void showSelectedProfile();
    void storeEdit(QLineEdit* box);
    ServerProfile* selectedProfile();
    std::optional<QString> askServerName();
    void cancel();

    QString m_pubFile;
    MessageService& m_messages;
    QList<ServerProfile> m_profiles;
    QString m_serverNameAtLoad;
    bool m_applied = false;
};
