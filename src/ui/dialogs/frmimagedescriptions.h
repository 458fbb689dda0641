#pragma once

#include <QDialog>

#include "modalrunner.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class ImageList;
class MessageService;
class frmHTML;
class ucPopupMenu;
struct GalleryProject;
struct ProjectState;

// The modeless description window: the selected image's two descriptions (stored
// into its row at every change), the description headers and footers (stored when
// the header and footer editor returns a changed text) and the placement and
// alignment of both kinds (stored by Close, also Esc). The main window calls
// Refresh on every selection change.
class frmImageDescriptions : public QDialog {
    Q_OBJECT
public:
    frmImageDescriptions(GalleryProject& project, ProjectState& state, ImageList& images,
                         MessageService& messages, QWidget* parent = nullptr);

    QTabWidget* tabDescription = nullptr;
    QWidget* frmImage = nullptr;
    QWidget* frmThumb = nullptr;
    QGroupBox* frmImageDescription = nullptr;
    QPlainTextEdit* textDescription = nullptr;
    QComboBox* comboImageDescriptionPlacement = nullptr;
    QComboBox* comboImageDescriptionAlignment = nullptr;
    QPushButton* btnImageDescriptionsHeaderAndFooter = nullptr;
    QGroupBox* frmThumbDescription = nullptr;
    QPlainTextEdit* textThumbDescription = nullptr;
    QComboBox* comboThumbnailDescriptionPlacement = nullptr;
    QComboBox* comboThumbnailDescriptionAlignment = nullptr;
    QPushButton* btnThumbnailDescriptionsHeaderAndFooter = nullptr;
    QPushButton* btnClearAll = nullptr;
    QPushButton* btnClose = nullptr;
    ucPopupMenu* popupMenu = nullptr;

    // How the header and footer editor is shown (a test answers it in code).
    ModalRunner showModal;
    frmHTML& htmlEditor();

    // The selected row (-1 for none): descriptions, frame captions and the hidden
    // header and footer copies; the modified flag is left as it was.
    void Refresh(int selectedRow);
    int selectedRow() const { return m_row; }

    void placementClicked(QComboBox* placement, QComboBox* alignment);
    void btnImageDescriptionsHeaderAndFooter_Click();
    void btnThumbnailDescriptionsHeaderAndFooter_Click();
    void btnClearAll_Click();
    void btnClose_Click();
    // Hides the window for a new or another project; the lists reload at the next showing.
    void HideForNewProject();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void editHeaderAndFooter(const QString& title, QString& header, QString& footer);
    void loadLists();

    GalleryProject& m_project;
    ProjectState& m_state;
    ImageList& m_images;
    MessageService& m_messages;
    frmHTML* m_html = nullptr;
    int m_row = -1;
    bool m_reload = true;
    bool m_centred = false;
};
