/*
 * Keeps the settings controls and the gallery project in step, in both directions. Each bind
 * method connects a control's change signal to a project field and stores a function in m_bindings
 * that copies the field back. An edit writes its field, after which settingChanged marks the
 * project modified, runs the setting's rule and calls SyncControlsFromProject. That replays
 * m_bindings and lets ApplyControlStates adjust the dependent controls, with m_syncDepth above
 * zero so that these changes are not taken for edits. FillFixedLists must run before a sync can
 * select entries in the fixed lists.
 */
#include "settingsbinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include "project/enumerations.h"
#include "project/galleryproject.h"
#include "project/projectstate.h"
#include "project/settingsrules.h"
#include "ui/dialogs/colordialogs.h"
#include "ui/widgets/colourbutton.h"
#include "ui/widgets/freetextspinbox.h"

// The project and state are held by reference and the widgets by pointer, so the widgets must
// exist before this runs and all of them must outlive the binder's use. Nothing is copied to the
// controls yet; that waits for the first SyncControlsFromProject.
SettingsBinder::SettingsBinder(const frmMainWidgets& widgets, GalleryProject& boundProject,
                               ProjectState& boundState, SettingsBinderHooks hooks)
    : frmMainWidgets(widgets), project(boundProject), state(boundState), m_hooks(std::move(hooks)) {
    connectBindings();
}

// The common end of an edit. The caller has already stored the new value, so the rule sees it in
// the project. The sync comes last because a rule may change other fields, whose controls must
// then follow.
void SettingsBinder::settingChanged(const std::function<void()>& rule) {
    if (m_syncDepth > 0)
        return;
    state.IsModified = true;
    // Many settings have no rule, and calling an empty std::function would throw.
    if (rule)
        rule();
    SyncControlsFromProject();
}

// The field is an int used as a flag: an edit stores 1 or 0, and any value other than 0 shows as
// ticked. The field function returns a reference, so the same function serves for reading and for
// writing.
void SettingsBinder::bindCheck(QCheckBox* box, std::function<int&(GalleryProject&)> field,
                               std::function<void()> rule) {
    // A rule runs only when the ticked state changes, as a check box's click does.
    connect(box, &QCheckBox::toggled, this, [this, field, rule](bool checked) {
        if (m_syncDepth > 0)
            return;
        field(project) = checked ? 1 : 0;
        settingChanged(rule);
    });
    // The way back, from project to control. It runs on every sync, so it touches the box only
    // when the state differs, and blocks its signals so that other listeners do not see a click
    // either.
    m_bindings.push_back([this, box, field] {
        const bool checked = field(project) != 0;
        if (box->isChecked() != checked) {
            const QSignalBlocker blocker(box);
            box->setChecked(checked);
        }
    });
}

void SettingsBinder::bindCombo(QComboBox* box, std::function<int&(GalleryProject&)> field,
                               std::function<void()> rule) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, field, rule](int index) {
        // Index -1 means nothing is selected, as when a list is cleared; storing it would
        // overwrite the project's choice.
        if (m_syncDepth > 0 || index < 0)
            return;
        field(project) = index;
        settingChanged(rule);
    });
    m_bindings.push_back([this, box, field] {
        const int index = field(project);
        if (box->currentIndex() != index) {
            const QSignalBlocker blocker(box);
            // A value beyond the end of the list selects nothing and stays unchanged in the
            // project: 5 with a list of three entries shows an empty box, and the field remains 5.
            box->setCurrentIndex(index < box->count() ? index : -1);
        }
    });
}

void SettingsBinder::bindText(QLineEdit* box, std::function<QString&(GalleryProject&)> field,
                              std::function<void()> rule) {
    // Fires on each change of the text, so typing a three-letter word stores, runs the rule and
    // syncs three times.
    connect(box, &QLineEdit::textChanged, this, [this, field, rule](const QString& text) {
        if (m_syncDepth > 0)
            return;
        field(project) = text;
        settingChanged(rule);
    });
    m_bindings.push_back([this, box, field] {
        const QString& text = field(project);
        // Needed for typing as well as for speed: setText moves the cursor to the end, and a sync
        // follows every keystroke. While the text already matches the field, the cursor stays
        // where the user put it.
        if (box->text() != text) {
            const QSignalBlocker blocker(box);
            box->setText(text);
        }
    });
}

// Binds a box whose value is kept as text, so an empty or half-typed entry can be stored too. The
// number argument selects the range, the project field and the rule, which keeps the three from
// being mixed up between boxes.
void SettingsBinder::bindNumber(FreeTextSpinBox* box, NumberBox number, std::function<void()> continuation) {
    const NumberBoxRange range = NumberBoxRangeOf(number);
    // Set before the signals are connected, so nothing the box does in response can count as an
    // edit.
    box->setRange(range.SpinMinimum, range.SpinMaximum);
    connect(box, &FreeTextSpinBox::textChanged, this, [this, number, continuation](const QString& text) {
        if (m_syncDepth > 0)
            return;
        NumberBoxText(project, number) = text;
        // The two steps are joined into one rule to fix their order: the continuation sees the
        // project as ApplyNumberBoxRule left it, and the sync after both shows the result.
        settingChanged([this, number, continuation] {
            ApplyNumberBoxRule(project, number);
            if (continuation)
                continuation();
        });
    });
    // The spinner's own change handler only marks the project modified; the text
    // change above has already run the box's rule.
    connect(box, &FreeTextSpinBox::spun, this, [this] {
        if (m_syncDepth == 0)
            state.IsModified = true;
    });
    m_bindings.push_back([this, box, number] {
        const QString& text = NumberBoxText(project, number);
        // As with plain text boxes, an unchanged text is left alone; when the rule has altered the
        // entry, the two differ and the box is rewritten.
        if (box->text() != text) {
            const QSignalBlocker blocker(box);
            box->setText(text);
        }
    });
}

// Fills the lists whose entries do not depend on other settings. The two caption alignment lists
// are absent because their entries follow the placement; each sync fills them through
// fillCaptionAlignmentList.
void SettingsBinder::FillFixedLists() {
    using namespace Enumerations;
    const std::pair<QComboBox*, QStringList> lists[] = {
        {comboImagesSortingOrder, ImageSortOrderItems()},
        {comboThumbnailsTableAlignment, TableAlignmentItems()},
        {comboCaptionsThumbnailsRegularPlacement, CaptionPlacementItems()},
        {comboCaptionsImagesRegularPlacement, CaptionPlacementItems()},
        {comboGalleryLayoutType, LayoutTypeItems()},
        {comboGallerySlideShowBeginWith, SlideShowBeginWithItems()},
        {comboGallerySlideShowActionAfterImage, SlideShowAfterImageItems()},
        {comboGallerySlideShowStartOverWith, SlideShowStartOverItems()},
        {comboGalleryFrameSizingPriority, FrameSizingPriorityItems()},
        {comboPageLinksThumbnailLinkPlacement, ThumbnailLinkPlacementItems()},
        {comboPageLinksImageLinkPlacement, ImageLinkPlacementItems()},
    };
    for (const auto& [box, items] : lists) {
        // Clearing a combo box and adding to an empty one both change its current index.
        // Unblocked, that would reach the bindCombo handler and store index 0 as if the user had
        // chosen it.
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(items);
        // Left without a selection until the next sync takes the index from the project.
        box->setCurrentIndex(-1);
    }
}

// Run once, by the constructor; a second run would connect every signal twice and double
// m_bindings. The order of the calls is the order in which a sync updates the controls. A binding
// without a rule still marks the project modified and syncs, which is how its dependent controls
// get shown, hidden or enabled.
void SettingsBinder::connectBindings() {
    // The lambda holds only this, so the copies captured below stay usable after this method
    // returns.
    auto updatePages = [this] { UpdatePageCountLabel(); };

    // Gallery tab.
    bindText(textGalleryTitle, [](GalleryProject& g) -> QString& { return g.Title; });
    bindCombo(
        comboGalleryLayoutType, [](GalleryProject& g) -> int& { return g.Layout.LayoutType; },
        [this] { ApplyLayoutTypeRule(project); });
    bindCheck(checkGalleryFramesResizable,
              [](GalleryProject& g) -> int& { return g.Layout.FramesResizable; });
    bindCombo(comboGalleryFrameSizingPriority,
              [](GalleryProject& g) -> int& { return g.Layout.FrameSizingPriority; });
    // The same size box serves for percent and pixels, so switching the unit runs a rule on the
    // project; the label's unit is changed by ApplyControlStates.
    bindCheck(
        checkGalleryFrameSizeInPercent, [](GalleryProject& g) -> int& { return g.Layout.FrameSizeInPercent; },
        [this] { ApplyFrameSizeRule(project); });
    // No rule is passed here, because bindNumber always applies the rule that belongs to the
    // NumberBox value.
    bindNumber(textGalleryFrameSize, NumberBox::FrameSize);
    bindCheck(checkGalleryFramesDisplayBorders,
              [](GalleryProject& g) -> int& { return g.Layout.FrameBorders; });
    bindCheck(
        checkGallerySlideShow, [](GalleryProject& g) -> int& { return g.SlideShow.Enabled; },
        [this] { ApplySlideShowRule(project); });
    bindCombo(comboGallerySlideShowBeginWith,
              [](GalleryProject& g) -> int& { return g.SlideShow.BeginWith; });
    bindCheck(checkGallerySlideShowAutoStart,
              [](GalleryProject& g) -> int& { return g.SlideShow.AutoStart; });
    bindNumber(textGallerySlideShowAutoStartDelay, NumberBox::SlideShowAutoStartDelay);
    bindNumber(textGallerySlideShowDelay, NumberBox::SlideShowDelay);
    bindCombo(comboGallerySlideShowActionAfterImage,
              [](GalleryProject& g) -> int& { return g.SlideShow.AfterImage; });
    bindCombo(comboGallerySlideShowStartOverWith,
              [](GalleryProject& g) -> int& { return g.SlideShow.StartOverWith; });

    // Images tab: the sort choice; index 0 leaves the rows in their present order.
    bindCombo(
        comboImagesSortingOrder, [](GalleryProject& g) -> int& { return g.SortOrder; },
        [this] { SortImageList(project.SortOrder); });

    // Image Wrappers tab.
    bindCheck(
        checkImageWrapperUse, [](GalleryProject& g) -> int& { return g.ImagePage.Use; },
        [this] { ApplyImagePageUseRule(project); });
    // Works the other way round from most switches: a value of 1 hides the size controls in
    // ApplyControlStates instead of showing them.
    bindCheck(checkImageWrapperImageKeepSize,
              [](GalleryProject& g) -> int& { return g.ImageModify.Resize.KeepSize; });
    bindCheck(checkImageWrapperImagePhysicalResize,
              [](GalleryProject& g) -> int& { return g.ImageModify.Resize.PhysicalResize; });
    bindCheck(checkImageWrapperImageKeepAspectRatio,
              [](GalleryProject& g) -> int& { return g.ImageModify.Resize.KeepAspectRatio; });
    bindCheck(checkImageWrapperImageSetWidth,
              [](GalleryProject& g) -> int& { return g.ImageModify.Resize.SetWidth; });
    bindCheck(checkImageWrapperImageSizesInPercent,
              [](GalleryProject& g) -> int& { return g.ImageModify.Resize.SizesInPercent; });
    bindNumber(textImageWrapperImageWidth, NumberBox::ImageWidth);
    bindNumber(textImageWrapperImageHeight, NumberBox::ImageHeight);
    bindCheck(checkImageWrapperSetColors,
              [](GalleryProject& g) -> int& { return g.ImagePage.Colors.Enabled; });
    bindText(textImageWrapperBackdrop, [](GalleryProject& g) -> QString& { return g.ImagePage.Backdrop; });

    // Thumbnails tab.
    bindNumber(textThumbnailsTableRows, NumberBox::TableRows, [this, updatePages] {
        if (!project.ThumbnailPage.Table.Rows.isEmpty())
            updatePages();
    });
    // The same holds for columns.
    bindNumber(textThumbnailsTableColumns, NumberBox::TableColumns, [this, updatePages] {
        if (!project.ThumbnailPage.Table.Columns.isEmpty())
            updatePages();
    });
    bindCombo(comboThumbnailsTableAlignment,
              [](GalleryProject& g) -> int& { return g.ThumbnailPage.Table.Alignment; });
    bindNumber(textThumbnailsTableBorder, NumberBox::TableBorder);
    bindNumber(textThumbnailsTableCellSpacing, NumberBox::TableCellSpacing);
    bindNumber(textThumbnailsTableCellPadding, NumberBox::TableCellPadding);
    bindText(textThumbnailsTableBackdrop,
             [](GalleryProject& g) -> QString& { return g.ThumbnailPage.Table.Backdrop; });
    bindCheck(checkThumbnailsTableUseBGColor,
              [](GalleryProject& g) -> int& { return g.ThumbnailPage.Table.UseBGColor; });
    bindCheck(checkThumbnailsPageSetColors,
              [](GalleryProject& g) -> int& { return g.ThumbnailPage.Colors.Enabled; });
    bindText(textThumbnailsPageBackdrop,
             [](GalleryProject& g) -> QString& { return g.ThumbnailPage.Backdrop; });
    bindCheck(checkThumbnailsImageKeepAspectRatio,
              [](GalleryProject& g) -> int& { return g.ThumbModify.Resize.KeepAspectRatio; });
    bindCheck(checkThumbnailsImageSetWidth,
              [](GalleryProject& g) -> int& { return g.ThumbModify.Resize.SetWidth; });
    bindNumber(textThumbnailsImageWidth, NumberBox::ThumbWidth);
    bindNumber(textThumbnailsImageHeight, NumberBox::ThumbHeight);

    // Captions tab: a placement first refills its alignment list (in the sync).
    bindCheck(checkCaptionsImagesRegular,
              [](GalleryProject& g) -> int& { return g.ImageCaptions.RegularEnabled; });
    bindCombo(
        comboCaptionsImagesRegularPlacement,
        [](GalleryProject& g) -> int& { return g.ImageCaptions.RegularPlacement; },
        [this] { ApplyCaptionPlacementRule(project.ImageCaptions); });
    // The alignment has no rule of its own, but its list depends on the placement bound above.
    // Choosing a placement runs the rule, then the sync refills this list and selects the stored
    // alignment.
    bindCombo(comboCaptionsImagesRegularAlignment,
              [](GalleryProject& g) -> int& { return g.ImageCaptions.RegularAlignment; });
    bindCheck(checkCaptionsImagesPopup,
              [](GalleryProject& g) -> int& { return g.ImageCaptions.PopupEnabled; });
    bindCheck(checkCaptionsThumbnailsRegular,
              [](GalleryProject& g) -> int& { return g.ThumbCaptions.RegularEnabled; });
    bindCombo(
        comboCaptionsThumbnailsRegularPlacement,
        [](GalleryProject& g) -> int& { return g.ThumbCaptions.RegularPlacement; },
        [this] { ApplyCaptionPlacementRule(project.ThumbCaptions); });
    bindCombo(comboCaptionsThumbnailsRegularAlignment,
              [](GalleryProject& g) -> int& { return g.ThumbCaptions.RegularAlignment; });
    bindCheck(checkCaptionsThumbnailsPopup,
              [](GalleryProject& g) -> int& { return g.ThumbCaptions.PopupEnabled; });

    // Page Links tab.
    bindCombo(comboPageLinksThumbnailLinkPlacement,
              [](GalleryProject& g) -> int& { return g.ThumbnailPage.Links.Placement; });
    bindCheck(checkPageLinksThumbnailDirectLinks,
              [](GalleryProject& g) -> int& { return g.ThumbnailPage.Links.DirectLinks; });
    // A number in an ordinary line edit: it has no spinner and no range to set, so bindNumber does
    // not fit and the number rule is passed by hand.
    bindText(
        textPageLinksThumbnailMaxDirectLinks,
        [](GalleryProject& g) -> QString& { return g.ThumbnailPage.Links.MaxDirectLinks; },
        [this] { ApplyNumberBoxRule(project, NumberBox::MaxDirectLinks); });
    bindCombo(comboPageLinksImageLinkPlacement,
              [](GalleryProject& g) -> int& { return g.ImagePage.Links.Placement; });
}

// Placements are grouped by kind: kind 1 uses the items for 2 and any other kind the items for 0.
// Moving between placements of the same kind therefore keeps the same list.
void SettingsBinder::fillCaptionAlignmentList(QComboBox* list, int placement, int alignment) {
    const QStringList items =
        Enumerations::CaptionAlignmentItems(CaptionAlignmentKind(placement) == 1 ? 2 : 0);
    const QSignalBlocker blocker(list);
    // This runs on every sync, even for a keystroke in an unrelated box, so the list is rebuilt
    // only when its entries differ. The loop stops at the first difference and is skipped when the
    // counts already differ.
    bool same = list->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = list->itemText(i) == items[i];
    if (!same) {
        list->clear();
        list->addItems(items);
    }
    // Needed after a refill, which would otherwise leave the first entry selected. An alignment
    // outside the list selects nothing: with three items, 0 to 2 are accepted and 3 gives -1.
    list->setCurrentIndex(alignment >= 0 && alignment < items.size() ? alignment : -1);
}

void SettingsBinder::SyncControlsFromProject() {
    // A counter and not a flag, so that a sync started inside another one does not lift the guard
    // early: 1, 2, back to 1, and only 0 lets edits through again.
    ++m_syncDepth;
    // The alignment lists are filled before their bindings select an entry.
    fillCaptionAlignmentList(comboCaptionsImagesRegularAlignment, project.ImageCaptions.RegularPlacement,
                             project.ImageCaptions.RegularAlignment);
    fillCaptionAlignmentList(comboCaptionsThumbnailsRegularAlignment, project.ThumbCaptions.RegularPlacement,
                             project.ThumbCaptions.RegularAlignment);
    for (const auto& binding : m_bindings)
        binding();
    // Still inside the guard, so a signal caused by showing, hiding or disabling a control cannot
    // write to the project.
    ApplyControlStates();
    --m_syncDepth;
}

// Derives the visible and enabled state of dependent controls from the project alone, never from
// the controls themselves. It changes no setting, so running it again gives the same result. A new
// dependency belongs here and not in a signal handler; otherwise it would be missed when the
// project changes without an edit.
void SettingsBinder::ApplyControlStates() {
    const GalleryProject& p = project;

    // Captions.
    for (QWidget* w : {static_cast<QWidget*>(btnCaptionsImagesRegular),
                       static_cast<QWidget*>(comboCaptionsImagesRegularPlacement),
                       static_cast<QWidget*>(comboCaptionsImagesRegularAlignment)})
        w->setEnabled(p.ImageCaptions.RegularEnabled == 1);
    btnCaptionsImagesPopup->setEnabled(p.ImageCaptions.PopupEnabled == 1);
    // The casts give the braced list a single element type; pointers to different widget classes
    // would not compile here.
    for (QWidget* w : {static_cast<QWidget*>(btnCaptionsThumbnailsRegular),
                       static_cast<QWidget*>(comboCaptionsThumbnailsRegularPlacement),
                       static_cast<QWidget*>(comboCaptionsThumbnailsRegularAlignment)})
        w->setEnabled(p.ThumbCaptions.RegularEnabled == 1);
    btnCaptionsThumbnailsPopup->setEnabled(p.ThumbCaptions.PopupEnabled == 1);

    // Colours and direct links.
    btnImageWrapperColors->setEnabled(p.ImagePage.Colors.Enabled == 1);
    btnThumbnailsPageColors->setEnabled(p.ThumbnailPage.Colors.Enabled == 1);
    textPageLinksThumbnailMaxDirectLinks->setEnabled(p.ThumbnailPage.Links.DirectLinks == 1);
    btnThumbnailsTableBGColor->setVisible(p.ThumbnailPage.Table.UseBGColor == 1);
    // Done even while the button is hidden, so its colour is already right when it appears.
    updateTableColourButton();

    // Wrapper image sizes.
    frmImageWrapperImageSettingsSub->setVisible(p.ImageModify.Resize.KeepSize != 1);

    // Slide show and wrapper pages.
    frmFrameLayoutSlideShow->setVisible(p.SlideShow.Enabled == 1);
    // One switch governs frames for several groups of settings, so turning image pages off hides
    // their captions and links as well. The stored values are kept and show again when it is
    // turned back on.
    const bool wrappers = p.ImagePage.Use == 1;
    for (QWidget* frame :
         {static_cast<QWidget*>(frmImageWrapperCodeSettings),
          static_cast<QWidget*>(frmImageWrapperImageSettings),
          static_cast<QWidget*>(frmPageLinksOnImagePages), static_cast<QWidget*>(frmCaptionsImages)})
        frame->setVisible(wrappers);

    // Frame size label.
    lblFrameLayoutFrameSize->setText(p.Layout.FrameSizeInPercent == 1 ? "Frame Size (%)"
                                                                      : "Frame Size (Pixels)");
    const bool percent = p.ImageModify.Resize.SizesInPercent == 1;
    lblImageWrapperImageWidth->setText(percent ? "Width (%)" : "Width (Pixels)");
    lblImageWrapperImageHeight->setText(percent ? "Height (%)" : "Height (Pixels)");

    // Aspect ratio: with the ratio kept one dimension is given, chosen by Set Width.
    struct AspectGroup {
        // A reference into the project, valid because the groups exist only during this call.
        const ResizeSettings& resize;
        QCheckBox* setWidth;
        QList<QWidget*> width;
        QList<QWidget*> height;
    };
    // The full image and the thumbnail follow the same rule, so a further resizable picture needs
    // just another entry.
    const AspectGroup groups[] = {
        {p.ImageModify.Resize,
         checkImageWrapperImageSetWidth,
         {lblImageWrapperImageWidth, textImageWrapperImageWidth},
         {lblImageWrapperImageHeight, textImageWrapperImageHeight}},
        {p.ThumbModify.Resize,
         checkThumbnailsImageSetWidth,
         {lblThumbnailsWidth, textThumbnailsImageWidth},
         {lblThumbnailsHeight, textThumbnailsImageHeight}},
    };
    // Without a kept ratio, width and height both show and the Set Width box is hidden. With the
    // ratio kept and Set Width on, only the width shows; with it off, only the height does. At
    // least one dimension can thus always be entered.
    for (const AspectGroup& g : groups) {
        const bool keep = g.resize.KeepAspectRatio == 1;
        const bool setWidth = g.resize.SetWidth == 1;
        g.setWidth->setVisible(keep);
        for (QWidget* w : g.width)
            w->setVisible(!keep || setWidth);
        for (QWidget* w : g.height)
            w->setVisible(!keep || !setWidth);
    }

    // Layout.
    const bool single = Enumerations::is(p.Layout.LayoutType, Enumerations::LayoutType::SingleFrame);
    // Exactly one of the two frames shows, since both follow the same value.
    frmFrameLayoutMultipleFrames->setVisible(!single);
    frmFrameLayoutSingleFrame->setVisible(single);
    btnPageLinksImageIndexLink->setEnabled(single);
    updateLayoutPicture();

    // Slide-show choices.
    const bool autoStart =
        !Enumerations::is(p.SlideShow.BeginWith, Enumerations::SlideShowBeginWith::FirstImage);
    // The automatic start and its delay are offered only when the show begins with something other
    // than the first image.
    for (QWidget* w :
         {static_cast<QWidget*>(checkGallerySlideShowAutoStart),
          static_cast<QWidget*>(textGallerySlideShowAutoStartDelay), static_cast<QWidget*>(lblSeconds)})
        w->setVisible(autoStart);
    const bool startOver =
        Enumerations::is(p.SlideShow.AfterImage, Enumerations::SlideShowAfterImage::NextImage);
    // Where to start over matters only when the show goes on to the next image, so the choice and
    // its label are hidden for the other actions.
    comboGallerySlideShowStartOverWith->setVisible(startOver);
    lblFrameLayoutSlideShowStartOverWith->setVisible(startOver);
}

// Converts the project's stored colour to a QColor for the button; the project is only read.
void SettingsBinder::updateTableColourButton() {
    ShowColourOnButton(btnThumbnailsTableBGColor, ColourToQColor(project.ThumbnailPage.Table.BGColor));
}

void SettingsBinder::updateLayoutPicture() {
    // One small picture per layout: the thumbnail frame shaded, the image frame light.
    const int layout = project.Layout.LayoutType;
    // Drawn at the label's present size, so the proportions follow the form's layout.
    QPixmap picture(picLayoutType->size());
    // A new pixmap has undefined contents, so it is filled before anything is drawn.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The right and bottom give up one pixel more because drawRect with a thin pen covers one
    // pixel beyond the rectangle's width and height. For a label 60 wide, the rectangle starts at
    // 2 and is 55 wide, so the outline covers 2 to 57 and leaves two pixels free on both sides.
    const QRect all = picture.rect().adjusted(2, 2, -3, -3);
    QRect thumbs;
    switch (static_cast<Enumerations::LayoutType>(layout)) {
    case Enumerations::LayoutType::ThumbFrameLeft:
        // The strip takes a third in whole pixels: of a width of 55 it gets 18.
        thumbs = QRect(all.left(), all.top(), all.width() / 3, all.height());
        break;
    case Enumerations::LayoutType::ThumbFrameRight:
        thumbs = QRect(all.right() - all.width() / 3, all.top(), all.width() / 3, all.height());
        break;
    case Enumerations::LayoutType::ThumbFrameTop:
        thumbs = QRect(all.left(), all.top(), all.width(), all.height() / 3);
        break;
    case Enumerations::LayoutType::ThumbFrameBottom:
        thumbs = QRect(all.left(), all.bottom() - all.height() / 3, all.width(), all.height() / 3);
        break;
    // Single-frame and unknown layout values have no thumbnail strip; thumbs stays null and only
    // the light frame is drawn.
    default:
        break;
    }
    painter.setPen(Qt::darkGray);
    painter.setBrush(QColor(225, 235, 250));
    painter.drawRect(all);
    // Drawn second, so that the shaded strip lies on top of the light frame.
    if (!thumbs.isNull()) {
        painter.setBrush(QColor(150, 170, 210));
        painter.drawRect(thumbs);
    }
    // The painter must let go of the pixmap before the label takes a copy of it.
    painter.end();
    picLayoutType->setPixmap(picture);
}
