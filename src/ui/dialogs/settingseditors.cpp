/*
 * Connects the settings buttons to their dialogs: a handler picks a caption and the project
 * fields, and a shared edit helper fills the dialog, runs it through RunModal and writes the
 * result back into the same fields by reference. The accessors build a kept dialog on first use
 * and return the same one afterwards, so a helper must refill whatever the previous use left
 * behind. Storing differs by kind: colours, filters and watermarks are stored only when Cancelled
 * is false, code texts go through StoreChangedText, and links are read back after any closing. The
 * description window is opened with show() rather than RunModal.
 */
#include "settingseditors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "colordialogs.h"
#include "frmabout.h"
#include "frmbrowserlist.h"
#include "frmfilenamesettings.h"
#include "frmframenamesettings.h"
#include "frmhtml.h"
#include "frmhtmlsingle.h"
#include "frmimagedescriptions.h"
#include "frmimagefilters.h"
#include "frmlinks.h"
#include "frmselectcolors.h"
#include "frmwatermark.h"
#include "project/editorrules.h"
#include "project/fileutils.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectstate.h"
#include "ui/widgets/filedialogservice.h"

// The context is moved into m_context, so the body must read the member and not the parameter.
// Only colors and fonts are replaced when null; the project, state, preferences and other services
// must be set before a handler that uses them runs.
SettingsEditors::SettingsEditors(SettingsEditorContext context, QObject* parent)
    : QObject(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("settingsEditors"));
    if (!m_context.colors) {
        m_ownColors = std::make_unique<QtColorDialogService>();
        m_context.colors = m_ownColors.get();
    }
    // Colours are settled first because the default font service is built on *m_context.colors, be
    // it the caller's or our own. m_ownFonts is declared after m_ownColors, so our font service is
    // destroyed before the colour service it was given.
    if (!m_context.fonts) {
        m_ownFonts = std::make_unique<QtFontDialogService>(*m_context.colors);
        m_context.fonts = m_ownFonts.get();
    }
}

// The members are QPointers: a dialog the owner window has already destroyed reads as null, and
// deleting null does nothing, so the owner and this object may go in either order.
SettingsEditors::~SettingsEditors() {
    // The kept dialogs belong to the owner window; they go with this connector.
    delete m_htmlSingle;
    delete m_html;
    delete m_selectColors;
    delete m_watermark;
    delete m_links;
    delete m_descriptions;
}

// Built on the first call. If the owner window destroys the dialog, the QPointer turns null and
// the next call builds a fresh one, so callers should fetch the reference anew for each use and
// not store it.
frmHTMLSingle& SettingsEditors::htmlSingle() {
    if (!m_htmlSingle)
        m_htmlSingle = new frmHTMLSingle(*m_context.messages, m_context.owner);
    return *m_htmlSingle;
}

frmHTML& SettingsEditors::html() {
    if (!m_html)
        m_html = new frmHTML(*m_context.messages, m_context.owner);
    return *m_html;
}

frmSelectColors& SettingsEditors::selectColors() {
    if (!m_selectColors)
        m_selectColors =
            new frmSelectColors(*m_context.colors, *m_context.project, *m_context.state, m_context.owner);
    return *m_selectColors;
}

frmWatermark& SettingsEditors::watermark() {
    if (!m_watermark)
        m_watermark = new frmWatermark(*m_context.messages, *m_context.fonts, m_context.owner);
    return *m_watermark;
}

frmLinks& SettingsEditors::links() {
    if (!m_links)
        m_links = new frmLinks(*m_context.files, m_context.preferences->ImageSourceFolder, *m_context.state,
                               m_context.owner);
    return *m_links;
}

// The runner is assigned only when the window is built. Set showModal before the first call, since
// a later change does not reach a window that already exists until UnloadDescriptionWindow has
// dropped it.
frmImageDescriptions& SettingsEditors::descriptions() {
    if (!m_descriptions) {
        m_descriptions = new frmImageDescriptions(*m_context.project, *m_context.state, *m_context.images,
                                                  *m_context.messages, m_context.owner);
        m_descriptions->showModal = showModal;
    }
    return *m_descriptions;
}

// The source file of the selected image, for the previews. It is empty when there is no callback,
// no image list, or a row outside the list: with 3 images, rows 0 to 2 give a path while -1 and 3
// give an empty string.
QString SettingsEditors::samplePath() const {
    const int row = m_context.selectedRow ? m_context.selectedRow() : -1;
    if (!m_context.images || row < 0 || row >= m_context.images->count())
        return {};
    return m_context.images->at(row).SourcePath;
}

// The callback is optional; without it the project still changes and only the redraw is skipped.
void SettingsEditors::refresh() {
    if (m_context.refreshControls)
        m_context.refreshControls();
}

// Works on the project's own string through field. There is no Cancelled test here: whatever
// text() returns after closing goes to StoreChangedText, together with the state.
void SettingsEditors::editSingle(const QString& caption, QString& field) {
    frmHTMLSingle& editor = htmlSingle();
    editor.setWindowTitle(caption);
    editor.setText(field);
    RunModal(showModal, editor);
    StoreChangedText(field, editor.text(), *m_context.state);
}

// Header and footer are handed over one by one, so each is judged against its own old text. Both
// arguments must be separate fields, as the first store happens before the second field is looked
// at.
void SettingsEditors::editPair(const QString& caption, QString& header, QString& footer) {
    frmHTML& editor = html();
    editor.setWindowTitle(caption);
    editor.setTexts(header, footer);
    RunModal(showModal, editor);
    StoreChangedText(header, editor.header(), *m_context.state);
    StoreChangedText(footer, editor.footer(), *m_context.state);
}

void SettingsEditors::editColors(const QString& caption, PageColors& colors) {
    frmSelectColors& dialog = selectColors();
    dialog.setWindowTitle(caption);
    dialog.setColors(colors);
    // The dialog is kept between uses, so an earlier OK could still stand in this flag. Starting
    // from true means that closing the dialog without accepting counts as a cancel.
    dialog.Cancelled = true;
    RunModal(showModal, dialog);
    if (dialog.Cancelled)
        return;
    m_context.state->IsModified = true;
    dialog.readColors(colors);
}

// Uses the file dialog service directly, so showModal plays no part. An empty result leaves the
// backdrop, the folder and the modified flag alone. A chosen file marks the project modified even
// if it is the one already set, and its folder becomes the ImageSourceFolder passed to the next
// browse.
void SettingsEditors::browseBackdrop(const QString& title, QString& backdrop) {
    const QString chosen = m_context.files->DisplayFileDialog(
        m_context.owner, true, false, title, m_context.preferences->ImageSourceFolder, backdrop,
        QStringLiteral("All Files (*.*)|*.*"), QString(), true, 0);
    if (chosen.isEmpty())
        return;
    backdrop = chosen;
    m_context.preferences->ImageSourceFolder = GetFolderPart(chosen);
    m_context.state->IsModified = true;
    refresh();
}

// Serves both images and thumbnails; the caller's ModifySettings decides which. The dialog is
// local, so it starts fresh each time and nothing is carried over from an earlier use.
void SettingsEditors::editFilters(const QString& caption, ModifySettings& modify) {
    frmImageFilters dialog(*m_context.messages, m_context.owner);
    dialog.setWindowTitle(caption);
    // A reference into modify, so the assignments after OK change the project directly.
    FilterSettings& f = modify.Filters;
    // The flags are numbers in which exactly 1 means on. Any other value shows as unticked and is
    // written back as 0 on OK.
    dialog.checkGrayscale->setChecked(f.Grayscale == 1);
    dialog.checkBrightness->setChecked(f.Brightness == 1);
    dialog.checkFade->setChecked(f.Fade == 1);
    dialog.checkNoise->setChecked(f.Noise == 1);
    dialog.checkNoiseRandom->setChecked(f.NoiseRandom == 1);
    // A slider clamps to its own range, so a stored value outside it appears at the nearest end,
    // and that end value is what OK stores.
    dialog.sliderBrightness->setValue(f.BrightnessValue);
    dialog.sliderFade->setValue(f.FadeValue);
    dialog.sliderNoise->setValue(f.NoiseValue);
    // Quality belongs to the whole ModifySettings and not to its filters: editWatermark shows and
    // stores the same number, so a change made in either dialog appears in the other.
    dialog.sliderQuality->setValue(modify.Quality);
    dialog.SamplePath = samplePath();
    // The temporary folder must be set before the next line, which derives the default preview
    // path from it.
    dialog.TempFolderLocation = m_context.preferences->TempFolderLocation;
    dialog.DefaultPreviewPath = DefaultPreviewImagePath(dialog.TempFolderLocation);
    dialog.Cancelled = true;
    RunModal(showModal, dialog);
    if (dialog.Cancelled)
        return;
    m_context.state->IsModified = true;
    f.Grayscale = dialog.checkGrayscale->isChecked() ? 1 : 0;
    f.Brightness = dialog.checkBrightness->isChecked() ? 1 : 0;
    f.Fade = dialog.checkFade->isChecked() ? 1 : 0;
    f.Noise = dialog.checkNoise->isChecked() ? 1 : 0;
    f.NoiseRandom = dialog.checkNoiseRandom->isChecked() ? 1 : 0;
    f.BrightnessValue = dialog.sliderBrightness->value();
    f.FadeValue = dialog.sliderFade->value();
    f.NoiseValue = dialog.sliderNoise->value();
    modify.Quality = dialog.sliderQuality->value();
}

// Fills the kept watermark dialog, shows it and stores everything back on OK. Controls and public
// fields must all be set before RunModal, because the dialog takes its working font from the
// public fields each time it is shown.
void SettingsEditors::editWatermark(const QString& caption, ModifySettings& modify) {
    frmWatermark& dialog = watermark();
    WatermarkSettings& w = modify.Watermark;
    dialog.textWatermark->setText(w.Text);
    dialog.sliderAlpha->setValue(w.Alpha);
    dialog.checkUseWatermark->setChecked(w.Enabled == 1);
    // The stored font is turned into a FontRecord here and back again by StoreWatermarkFont below,
    // so this method handles a single form of it.
    const FontRecord font = WatermarkFontRecord(w);
    dialog.TextPlacement = w.TextPlacement;
    dialog.FontName = font.Name;
    dialog.FontSize = font.Size;
    dialog.FontWeight = font.Weight;
    // A nonzero style number counts as true here, and true is written back as -1. An Italic of 1
    // therefore becomes -1 after OK, even if the user left the font alone.
    dialog.FontItalic = font.Italic != 0;
    dialog.FontUnderline = font.Underline != 0;
    dialog.FontStrikeOut = font.StrikeOut != 0;
    dialog.FontColor = font.Color;
    dialog.sliderQuality->setValue(modify.Quality);
    dialog.SamplePath = samplePath();
    dialog.TempFolderLocation = m_context.preferences->TempFolderLocation;
    dialog.DefaultPreviewPath = DefaultPreviewImagePath(dialog.TempFolderLocation);
    dialog.setWindowTitle(caption);
    dialog.Cancelled = true;
    RunModal(showModal, dialog);
    if (dialog.Cancelled)
        return;
    m_context.state->IsModified = true;
    w.Enabled = dialog.checkUseWatermark->isChecked() ? 1 : 0;
    w.Text = dialog.textWatermark->text();
    w.Alpha = dialog.sliderAlpha->value();
    FontRecord chosen;
    chosen.Name = dialog.FontName;
    chosen.Size = dialog.FontSize;
    chosen.Weight = dialog.FontWeight;
    chosen.Italic = dialog.FontItalic ? -1 : 0;
    chosen.Underline = dialog.FontUnderline ? -1 : 0;
    chosen.StrikeOut = dialog.FontStrikeOut ? -1 : 0;
    chosen.Color = dialog.FontColor;
    StoreWatermarkFont(w, chosen);
    // Placement is read from the dialog's public field, not from its combo box, just as it was
    // passed in.
    w.TextPlacement = dialog.TextPlacement;
    modify.Quality = dialog.sliderQuality->value();
}

// Edits one page link with a label, a graphic and a disabled graphic. The fields are read back
// however the dialog was closed. The modified flag is not touched here; the dialog received the
// state when links() built it.
void SettingsEditors::editLink(const QString& title, const QString& disabledLabel, PageLink& link) {
    frmLinks& dialog = links();
    // Setting text in code makes a line edit emit its change signal just as typing does. Loading
    // is true only while the fields are filled and must be false again before the dialog is shown.
    dialog.Loading = true;
    dialog.setWindowTitle(PageLinkDialogCaption(title));
    dialog.textLinkLabel->setText(link.Label);
    dialog.textLinkGraphic->setText(link.Graphic);
    dialog.textLinkGraphicDisabled->setText(link.DisabledGraphic);
    dialog.lblFirstLastLink->setText(disabledLabel);
    // Set on every use because editIndexLink shares this dialog and leaves the flag false.
    dialog.HasFirstLastGraphic = true;
    dialog.Loading = false;
    RunModal(showModal, dialog);
    link.Label = dialog.textLinkLabel->text();
    link.Graphic = dialog.textLinkGraphic->text();
    link.DisabledGraphic = dialog.textLinkGraphicDisabled->text();
}

// The index link has no disabled graphic to edit. That text box may still hold the text of an
// earlier editLink, so it is deliberately not read back and link.DisabledGraphic keeps its value.
void SettingsEditors::editIndexLink(const QString& title, PageLink& link) {
    frmLinks& dialog = links();
    dialog.Loading = true;
    dialog.setWindowTitle(PageLinkDialogCaption(title));
    dialog.textLinkLabel->setText(link.Label);
    dialog.textLinkGraphic->setText(link.Graphic);
    dialog.HasFirstLastGraphic = false;
    dialog.Loading = false;
    RunModal(showModal, dialog);
    link.Label = dialog.textLinkLabel->text();
    link.Graphic = dialog.textLinkGraphic->text();
}

void SettingsEditors::btnGalleryInfo_Click() {
    editSingle(QStringLiteral("Information about this Gallery"), m_context.project->Info);
}

void SettingsEditors::btnGalleryHEAD_Click() {
    editSingle(QStringLiteral("Gallery <HEAD> Code"), m_context.project->HeadCode);
}

// The dialog gets the project and state themselves, so there is nothing to copy back here. The
// controls are refreshed after any closing, cancelled or not.
void SettingsEditors::btnGalleryFileNameSettings_Click() {
    frmFileNameSettings dialog(*m_context.project, *m_context.state, m_context.owner);
    RunModal(showModal, dialog);
    refresh();
}

void SettingsEditors::btnGalleryMultiFrameNames_Click() {
    frmFrameNameSettings dialog(*m_context.project, *m_context.state, m_context.owner);
    RunModal(showModal, dialog);
    refresh();
}

// Single and multiple frame names are edited in the same dialog, so a change to that handler
// affects both buttons.
void SettingsEditors::btnGallerySingleFrameNames_Click() {
    btnGalleryMultiFrameNames_Click();
}

void SettingsEditors::btnImageWrapperHEAD_Click() {
    editSingle(QStringLiteral("Image Wrapper <HEAD> Code"), m_context.project->ImagePage.HeadCode);
}

void SettingsEditors::btnImageWrapperBODY_Click() {
    editPair(QStringLiteral("Image Wrapper <BODY> Header and Footer"),
             m_context.project->ImagePage.BodyHeader, m_context.project->ImagePage.BodyFooter);
}

void SettingsEditors::btnImageWrapperImageHeaderAndFooter_Click() {
    editPair(QStringLiteral("Image Wrapper Image HTML Header and Footer"),
             m_context.project->ImagePage.ImageHeader, m_context.project->ImagePage.ImageFooter);
}

void SettingsEditors::btnImageWrapperColors_Click() {
    editColors(QStringLiteral("Select Image Wrapper Colors"), m_context.project->ImagePage.Colors);
}

void SettingsEditors::btnImageWrapperBackdropBrowse_Click() {
    browseBackdrop(QStringLiteral("Select Backdrop Image for Image (Wrapper) Page"),
                   m_context.project->ImagePage.Backdrop);
}

void SettingsEditors::btnImagesFilters_Click() {
    editFilters(QStringLiteral("Filters for Images"), m_context.project->ImageModify);
}

void SettingsEditors::btnImagesWatermark_Click() {
    editWatermark(QStringLiteral("Image Watermarks"), m_context.project->ImageModify);
}

void SettingsEditors::btnThumbnailsPageHEAD_Click() {
    editSingle(QStringLiteral("Thumbnail Page <HEAD> Code"), m_context.project->ThumbnailPage.HeadCode);
}

void SettingsEditors::btnThumbnailsPageHeaderAndFooter_Click() {
    editPair(QStringLiteral("Thumbnail Page <BODY> Header and Footer"),
             m_context.project->ThumbnailPage.BodyHeader, m_context.project->ThumbnailPage.BodyFooter);
}

void SettingsEditors::btnThumbnailsPageColors_Click() {
    editColors(QStringLiteral("Select Thumbnail Page Colors"), m_context.project->ThumbnailPage.Colors);
}

void SettingsEditors::btnThumbnailsPageBackDropBrowse_Click() {
    browseBackdrop(QStringLiteral("Select Backdrop Image for Thumbnail Page"),
                   m_context.project->ThumbnailPage.Backdrop);
}

void SettingsEditors::btnThumbnailsTableBackdropBrowse_Click() {
    browseBackdrop(QStringLiteral("Select Thumbnail Table Backdrop Image"),
                   m_context.project->ThumbnailPage.Table.Backdrop);
}

// The chooser works on a local copy, so the project keeps its colour unless the call returns true.
void SettingsEditors::btnThumbnailsTableBGColor_Click() {
    Colour colour = m_context.project->ThumbnailPage.Table.BGColor;
    if (!DisplayColorDialog2(*m_context.colors, m_context.owner, colour, *m_context.state))
        return;
    m_context.project->ThumbnailPage.Table.BGColor = colour;
    m_context.state->IsModified = true;
    refresh();
}

void SettingsEditors::btnThumbnailsImageHeaderAndFooter_Click() {
    editPair(QStringLiteral("Thumbnail Page Thumb HTML Header and Footer"),
             m_context.project->ThumbnailPage.ThumbHeader, m_context.project->ThumbnailPage.ThumbFooter);
}

void SettingsEditors::btnThumbnailsImageFilters_Click() {
    editFilters(QStringLiteral("Filters for Thumbnails"), m_context.project->ThumbModify);
}

void SettingsEditors::btnThumbnailsWatermark_Click() {
    editWatermark(QStringLiteral("Thumbnail Watermarks"), m_context.project->ThumbModify);
}

void SettingsEditors::btnCaptionsImagesRegular_Click() {
    editSingle(QStringLiteral("Image Regular Caption Code"), m_context.project->ImageCaptions.RegularCaption);
}

void SettingsEditors::btnCaptionsImagesPopup_Click() {
    editSingle(QStringLiteral("Image Popup Caption Code"), m_context.project->ImageCaptions.PopupCaption);
}

void SettingsEditors::btnCaptionsThumbnailsRegular_Click() {
    editSingle(QStringLiteral("Thumbnail Regular Caption Code"),
               m_context.project->ThumbCaptions.RegularCaption);
}

void SettingsEditors::btnCaptionsThumbnailsPopup_Click() {
    editSingle(QStringLiteral("Thumbnail Popup Caption Code"), m_context.project->ThumbCaptions.PopupCaption);
}

// The second text says on which page the disabled graphic appears. First and Previous have no
// target on the first page, Next and Last have none on the last, so the handlers pair up: two name
// the first page and two the last. The image links follow the same pattern.
void SettingsEditors::btnPageLinksThumbnailFirstLink_Click() {
    editLink(QStringLiteral("First Thumbnail Page"), QStringLiteral("Link Graphic on first Thumbnail Page"),
             m_context.project->ThumbnailPage.Links.First);
}

void SettingsEditors::btnPageLinksThumbnailPreviousLink_Click() {
    editLink(QStringLiteral("Previous Thumbnail Page"),
             QStringLiteral("Link Graphic on first Thumbnail Page"),
             m_context.project->ThumbnailPage.Links.Previous);
}

void SettingsEditors::btnPageLinksThumbnailNextLink_Click() {
    editLink(QStringLiteral("Next Thumbnail Page"), QStringLiteral("Link Graphic on last Thumbnail Page"),
             m_context.project->ThumbnailPage.Links.Next);
}

void SettingsEditors::btnPageLinksThumbnailLastLink_Click() {
    editLink(QStringLiteral("Last Thumbnail Page"), QStringLiteral("Link Graphic on last Thumbnail Page"),
             m_context.project->ThumbnailPage.Links.Last);
}

void SettingsEditors::btnPageLinksImageFirstLink_Click() {
    editLink(QStringLiteral("First Image"), QStringLiteral("Link Graphic on first Image Wrapper"),
             m_context.project->ImagePage.Links.First);
}

void SettingsEditors::btnPageLinksImagePreviousLink_Click() {
    editLink(QStringLiteral("Previous Image"), QStringLiteral("Link Graphic on first Image Wrapper"),
             m_context.project->ImagePage.Links.Previous);
}

void SettingsEditors::btnPageLinksImageNextLink_Click() {
    editLink(QStringLiteral("Next Image"), QStringLiteral("Link Graphic on last Image Wrapper"),
             m_context.project->ImagePage.Links.Next);
}

void SettingsEditors::btnPageLinksImageLastLink_Click() {
    editLink(QStringLiteral("Last Image"), QStringLiteral("Link Graphic on last Image Wrapper"),
             m_context.project->ImagePage.Links.Last);
}

void SettingsEditors::btnPageLinksImageIndexLink_Click() {
    editIndexLink(QStringLiteral("Index Page"), m_context.project->ImagePage.Links.Index);
}

void SettingsEditors::btnImagesDescriptions_Click() {
    // Opening the window only looks at the project. The flag is saved here and put back at the
    // end, so a mark set while the window is shown and refreshed does not count as an edit. A
    // project that was already modified stays so.
    const bool wasModified = m_context.state->IsModified;
    frmImageDescriptions& window = descriptions();
    if (!window.isVisible())
        window.show();
    // For a window that is already open, raising and activating it is what brings it back to the
    // front.
    window.raise();
    window.activateWindow();
    RefreshDescriptionsWindow();
    m_context.state->IsModified = wasModified;
}

// Passes the selected row, or -1 when there is no selectedRow callback. Because it goes through
// descriptions(), a call before the first opening builds the window.
void SettingsEditors::RefreshDescriptionsWindow() {
    descriptions().Refresh(m_context.selectedRow ? m_context.selectedRow() : -1);
}

void SettingsEditors::HideDescriptionWindow() {
    descriptions().HideForNewProject();
}

// Deleting clears the QPointer, so the next descriptions() call builds a new window; with no
// window this does nothing.
void SettingsEditors::UnloadDescriptionWindow() {
    delete m_descriptions;
}

// Runs on its own, without a SettingsEditors object. The runner is used for the list window and
// also handed to it for dialogs it opens itself. The caller's list is replaced after any closing,
// so what a cancel keeps is decided by what Browsers() returns.
void EditBrowserListDialog(QWidget* owner, MessageService& messages, FileDialogService& files,
                           QList<BrowserEntry>& browsers, const ModalRunner& showModal) {
    frmBrowserList window(messages, files, owner);
    window.showModal = showModal;
    window.SetBrowsers(browsers);
    RunModal(showModal, window);
    browsers = window.Browsers();
}
