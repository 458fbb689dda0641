#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "modalrunner.h"
#include "project/preferences.h"

class ColorDialogService;
class FileDialogService;
class FontDialogService;
class ImageList;
class MessageService;
class QWidget;
class frmHTML;
class frmHTMLSingle;
class frmImageDescriptions;
class frmLinks;
class frmSelectColors;
class frmWatermark;
struct GalleryProject;
struct PageColors;
struct PageLink;
struct ModifySettings;
struct ProjectState;

// What the settings editor buttons work on: the main window's project, its state,
// the preferences (image source folder, temporary folder) and the image rows.
struct SettingsEditorContext {
    QWidget* owner = nullptr;
    GalleryProject* project = nullptr;
    ProjectState* state = nullptr;
    Preferences* preferences = nullptr;
    ImageList* images = nullptr;
    std::function<int()> selectedRow;      // -1: no image selected
    std::function<void()> refreshControls; // the window shows the model again
    MessageService* messages = nullptr;
    FileDialogService* files = nullptr;
    ColorDialogService* colors = nullptr; // null: the Qt chooser
    FontDialogService* fonts = nullptr;   // null: the Qt chooser
};

// The handlers behind the settings editor buttons and the page-link buttons of the
// main window: each fills its dialog from the project, shows it modally and stores
// the result back as its kind of dialog requires, marking the project modified.
// The code editors, the colour, watermark and link dialogs are kept between uses;
// the filters and name dialogs are made for each use.
class SettingsEditors : public QObject {
    Q_OBJECT
public:
    explicit SettingsEditors(SettingsEditorContext context, QObject* parent = nullptr);
    ~SettingsEditors() override;

    // How every dialog is shown modally; a test answers them in code.
    ModalRunner showModal;

    frmHTMLSingle& htmlSingle();
    frmHTML& html();
    frmSelectColors& selectColors();
    frmWatermark& watermark();
    frmLinks& links();
    frmImageDescriptions& descriptions();

    void btnGalleryInfo_Click();
    void btnGalleryHEAD_Click();
    void btnGalleryFileNameSettings_Click();
    void btnGalleryMultiFrameNames_Click();
    void btnGallerySingleFrameNames_Click();
    void btnImageWrapperHEAD_Click();
    void btnImageWrapperBODY_Click();
    void btnImageWrapperImageHeaderAndFooter_Click();
    void btnImageWrapperColors_Click();
    void btnImageWrapperBackdropBrowse_Click();
    void btnImagesFilters_Click();
    void btnImagesWatermark_Click();
    void btnThumbnailsPageHEAD_Click();
    void btnThumbnailsPageHeaderAndFooter_Click();
    void btnThumbnailsPageColors_Click();
    void btnThumbnailsPageBackDropBrowse_Click();
    void btnThumbnailsTableBackdropBrowse_Click();
    void btnThumbnailsTableBGColor_Click();
    void btnThumbnailsImageHeaderAndFooter_Click();
    void btnThumbnailsImageFilters_Click();
    void btnThumbnailsWatermark_Click();
    void btnCaptionsImagesRegular_Click();
    void btnCaptionsImagesPopup_Click();
    void btnCaptionsThumbnailsRegular_Click();
    void btnCaptionsThumbnailsPopup_Click();
    void btnPageLinksThumbnailFirstLink_Click();
    void btnPageLinksThumbnailPreviousLink_Click();
    void btnPageLinksThumbnailNextLink_Click();
    void btnPageLinksThumbnailLastLink_Click();
    void btnPageLinksImageFirstLink_Click();
    void btnPageLinksImagePreviousLink_Click();
    void btnPageLinksImageNextLink_Click();
    void btnPageLinksImageLastLink_Click();
    void btnPageLinksImageIndexLink_Click();

    // The description window: opened without marking the project, refreshed on every
    // selection change, hidden by a new project, unloaded by a tab switch.
    void btnImagesDescriptions_Click();
    void RefreshDescriptionsWindow();
    void HideDescriptionWindow();
    void UnloadDescriptionWindow();

private:
    void editSingle(const QString& caption, QString& field);
    void editPair(const QString& caption, QString& header, QString& footer);
    void editColors(const QString& caption, PageColors& colors);
    void browseBackdrop(const QString& title, QString& backdrop);
    void editFilters(const QString& caption, ModifySettings& modify);
    void editWatermark(const QString& caption, ModifySettings& modify);
    void editLink(const QString& title, const QString& disabledLabel, PageLink& link);
    void editIndexLink(const QString& title, PageLink& link);
    QString samplePath() const;
    void refresh();

    SettingsEditorContext m_context;
    std::unique_ptr<ColorDialogService> m_ownColors;
    std::unique_ptr<FontDialogService> m_ownFonts;
    QPointer<frmHTMLSingle> m_htmlSingle;
    QPointer<frmHTML> m_html;
    QPointer<frmSelectColors> m_selectColors;
    QPointer<frmWatermark> m_watermark;
    QPointer<frmLinks> m_links;
    QPointer<frmImageDescriptions> m_descriptions;
};

// The browser list editor over browsers, in their order; edits the list in place.
void EditBrowserListDialog(QWidget* owner, MessageService& messages, FileDialogService& files,
                           QList<BrowserEntry>& browsers, const ModalRunner& showModal = {});
