#pragma once

#include <QDialog>

#include "modalrunner.h"
#include "ui/widgets/plaintextbox.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class ImageList;
class MessageService;
class frmHTML;
class ucPopupMenu;
struct GalleryProject;
struct ImageEntry;
struct ProjectState;

// The modeless description window: the selected image's two descriptions (stored
// into its row at every change), the description headers and footers (stored when
// the header and footer editor returns a changed text) and the placement and
// alignment of both kinds (stored by Close, also Esc). The main window calls
// Refresh on every selection change. The window holds on to the image it shows, not
// to its row: it follows every change of the rows, so what is typed always lands in
// the image whose name the window shows. With no image the boxes are empty and
// read-only.
class frmImageDescriptions : public QDialog {
    Q_OBJECT
public:
    frmImageDescriptions(GalleryProject& project, ProjectState& state, ImageList& images,
                         MessageService& messages, QWidget* parent = nullptr);

    QTabWidget* tabDescription = nullptr;
    QWidget* frmImage = nullptr;
    QWidget* frmThumb = nullptr;
    QGroupBox* frmImageDescription = nullptr;
    PlainTextBox* textDescription = nullptr;
    QComboBox* comboImageDescriptionPlacement = nullptr;
    QComboBox* comboImageDescriptionAlignment = nullptr;
    QPushButton* btnImageDescriptionsHeaderAndFooter = nullptr;
    QGroupBox* frmThumbDescription = nullptr;
    PlainTextBox* textThumbDescription = nullptr;
    QComboBox* comboThumbnailDescriptionPlacement = nullptr;
    QComboBox* comboThumbnailDescriptionAlignment = nullptr;
    QPushButton* btnThumbnailDescriptionsHeaderAndFooter = nullptr;
    QPushButton* btnClearAll = nullptr;
    QPushButton* btnClose = nullptr;
    ucPopupMenu* popupMenu = nullptr;

    // How the header and footer editor is shown (a test answers it in code).
    ModalRunner showModal;
    frmHTML& htmlEditor();

    // Shows the image of the selected row (-1 for none): descriptions and frame
    // captions; the modified flag is left as it was.
    void Refresh(int selectedRow);
    // The row of the image shown; -1 for none.
    int selectedRow() const;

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
    void showImage();
    void rowChanged(int row);
    void storeDescription(PlainTextBox* box, void (ImageList::*store)(int, const QString&),
                          QString ImageEntry::*field);

    GalleryProject& m_project;
    ProjectState& m_state;
    ImageList& m_images;
    MessageService& m_messages;
    frmHTML* m_html = nullptr;
    // The image shown, by its key; "" for none. A rename gives the image a new key,
    // so the row where it stood at the last look is kept to follow it.
    QString m_key;
    int m_lastRow = -1;
    bool m_reload = true;
    bool m_centred = false;
};
