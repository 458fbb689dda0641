/*
 * Builds a two-tab window for an image's description texts and the project's placement, alignment,
 * header and footer settings, and keeps it in step with the image list. Typed text runs through
 * textChanged to storeDescription, which finds the row by m_key and writes to the list; changes in
 * the list come back through showImage. With an image shown, both paths compare texts before
 * writing, so they don't feed each other. Placement and alignment wait in the combo boxes until
 * btnClose_Click copies them to the project, and m_reload makes the next showing read them back
 * through loadLists.
 */
#include "frmimagedescriptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frmhtml.h"
#include "platform/messageservice.h"
#include "project/editorrules.h"
#include "project/enumerations.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectstate.h"
#include "ucpopupmenu.h"

namespace {

// The style sheet reaches the children of the frame too, which is why the widgets put inside set
// their own weight back to normal.
QGroupBox* boldFrame(QWidget* parent, const QString& name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return frame;
}

QComboBox* dropDown(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return combo;
}

// Carries the widgets of one tab from buildPage to the constructor, which copies the pointers into
// the public members. It owns nothing: the widgets belong to the page through their Qt parents.
struct DescriptionPage {
    QGroupBox* frame;
    PlainTextBox* text;
    QComboBox* placement;
    QComboBox* alignment;
    QPushButton* headerAndFooter;
};

// Builds one tab. The kind is "Image" or "Thumb" and goes into the object names, but the lists and
// the button use the longer "Thumbnail": "Thumb" gives frmThumbDescription next to
// comboThumbnailDescriptionPlacement.
DescriptionPage buildPage(QWidget* page, const QString& kind, const QString& tip,
                          const QString& globalCaption, const QString& buttonText) {
    DescriptionPage p{};
    p.frame = boldFrame(page, QStringLiteral("frm%1Description").arg(kind), QString());
    p.text = new PlainTextBox(p.frame);
    p.text->setObjectName(kind == QLatin1String("Image") ? QStringLiteral("textDescription")
                                                         : QStringLiteral("textThumbDescription"));
    p.text->setToolTip(tip);
    p.text->setStyleSheet(QStringLiteral("font-weight: normal;"));
    p.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(p.frame))->addWidget(p.text);
    QGroupBox* global = boldFrame(page, QString(), globalCaption);
    const QString listKind =
        kind == QLatin1String("Image") ? QStringLiteral("Image") : QStringLiteral("Thumbnail");
    p.placement = dropDown(global, QStringLiteral("combo%1DescriptionPlacement").arg(listKind));
    p.alignment = dropDown(global, QStringLiteral("combo%1DescriptionAlignment").arg(listKind));
    p.headerAndFooter = new QPushButton(buttonText, global);
    p.headerAndFooter->setObjectName(QStringLiteral("btn%1DescriptionsHeaderAndFooter").arg(listKind));
    p.headerAndFooter->setStyleSheet(QStringLiteral("font-weight: normal;"));
    auto* grid = new QGridLayout(global);
    grid->addWidget(p.placement, 0, 0);
    grid->addWidget(p.alignment, 0, 1);
    grid->addWidget(p.headerAndFooter, 1, 0, 1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare height to the text, while the frame with the global settings
    // keeps its natural height.
    layout->addWidget(p.frame, 1);
    layout->addWidget(global);
    // The alignment list stays empty here because its items depend on the placement; loadLists and
    // placementClicked fill it.
    p.placement->addItems(Enumerations::DescriptionPlacementItems());
    return p;
}

} // namespace

frmImageDescriptions::frmImageDescriptions(GalleryProject& project, ProjectState& state, ImageList& images,
                                           MessageService& messages, QWidget* parent)
    : QDialog(parent), m_project(project), m_state(state), m_images(images), m_messages(messages) {
    setObjectName(QStringLiteral("frmImageDescriptions"));
    setWindowTitle(QStringLiteral("Image Descriptions ToolBox"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);

    tabDescription = new QTabWidget(this);
    tabDescription->setObjectName(QStringLiteral("tabDescription"));
    // Created without a parent; addTab below hands both pages over to the tab widget, which then
    // owns them.
    frmImage = new QWidget;
    frmImage->setObjectName(QStringLiteral("frmImage"));
    frmThumb = new QWidget;
    frmThumb->setObjectName(QStringLiteral("frmThumb"));
    const DescriptionPage image = buildPage(
        frmImage, QStringLiteral("Image"),
        QStringLiteral("Image Description Text (note that you may use HTML Tags to format the Text)"),
        QStringLiteral("Global Settings for all Image Descriptions"),
        QStringLiteral("Global Image Descriptions Header and Footer..."));
    const DescriptionPage thumb = buildPage(
        frmThumb, QStringLiteral("Thumb"),
        QStringLiteral("Tumbnail Description Text (note that you may use HTML Tags to format the Text)"),
        QStringLiteral("Global Settings for all Thumbnail Descriptions"),
        QStringLiteral("Global Thumbnail Descriptions Header and Footer..."));
    frmImageDescription = image.frame;
    textDescription = image.text;
    comboImageDescriptionPlacement = image.placement;
    comboImageDescriptionAlignment = image.alignment;
    btnImageDescriptionsHeaderAndFooter = image.headerAndFooter;
    frmThumbDescription = thumb.frame;
    textThumbDescription = thumb.text;
    comboThumbnailDescriptionPlacement = thumb.placement;
    comboThumbnailDescriptionAlignment = thumb.alignment;
    btnThumbnailDescriptionsHeaderAndFooter = thumb.headerAndFooter;
    tabDescription->addTab(frmImage, QStringLiteral("Image Description"));
    tabDescription->addTab(frmThumb, QStringLiteral("Thumbnail Description"));

    btnClearAll = new QPushButton(QStringLiteral("Clear All"), this);
    btnClearAll->setObjectName(QStringLiteral("btnClearAll"));
    btnClearAll->setToolTip(QStringLiteral("Clear all Image Descriptions in this Gallery"));
    // QDialog makes its push buttons auto-default, so without this Enter could press a button that
    // clears the descriptions of the whole gallery.
    btnClearAll->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setToolTip(QStringLiteral("Close this Dialog"));
    btnClose->setAutoDefault(false);
    auto* hint = new QLabel(QStringLiteral("Right-click on the Text Fields for more Options."), this);
    hint->setObjectName(QStringLiteral("Label2"));
    hint->setStyleSheet(QStringLiteral("color: grey;"));
    hint->setAlignment(Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnClearAll);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabDescription, 1);
    layout->addLayout(buttons);
    layout->addWidget(hint);
    setFixedSize(386, 386);

    popupMenu = new ucPopupMenu(this);
    popupMenu->attach(textDescription);
    popupMenu->attach(textThumbDescription);

    connect(textDescription, &QPlainTextEdit::textChanged, this, [this] {
        storeDescription(textDescription, &ImageList::setDescription, &ImageEntry::Description);
    });
    connect(textThumbDescription, &QPlainTextEdit::textChanged, this, [this] {
        storeDescription(textThumbDescription, &ImageList::setThumbDescription,
                         &ImageEntry::ThumbDescription);
    });
    // Every change of the rows is looked at, so the window never shows an image that
    // has gone, nor stores into another one that took its row.
    connect(&m_images, &ImageList::rowsInserted, this, &frmImageDescriptions::showImage);
    connect(&m_images, &ImageList::rowsRemoved, this, &frmImageDescriptions::showImage);
    connect(&m_images, &ImageList::rowMoved, this, &frmImageDescriptions::showImage);
    connect(&m_images, &ImageList::modelReset, this, &frmImageDescriptions::showImage);
    connect(&m_images, &ImageList::rowChanged, this, &frmImageDescriptions::rowChanged);
    // Puts the window into its empty state, with read-only boxes. The text signals are already
    // connected, but m_key is still empty, so storeDescription finds no row and stores nothing.
    showImage();
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // loadLists can fill the lists without marking the project as modified.
    connect(comboImageDescriptionPlacement, &QComboBox::activated, this,
            [this] { placementClicked(comboImageDescriptionPlacement, comboImageDescriptionAlignment); });
    connect(comboThumbnailDescriptionPlacement, &QComboBox::activated, this, [this] {
        placementClicked(comboThumbnailDescriptionPlacement, comboThumbnailDescriptionAlignment);
    });
    // The choice itself is not stored here; btnClose_Click reads it from the list later.
    for (QComboBox* alignment : {comboImageDescriptionAlignment, comboThumbnailDescriptionAlignment})
        connect(alignment, &QComboBox::activated, this, [this] { m_state.IsModified = true; });
    connect(btnImageDescriptionsHeaderAndFooter, &QPushButton::clicked, this,
            &frmImageDescriptions::btnImageDescriptionsHeaderAndFooter_Click);
    connect(btnThumbnailDescriptionsHeaderAndFooter, &QPushButton::clicked, this,
            &frmImageDescriptions::btnThumbnailDescriptionsHeaderAndFooter_Click);
    connect(btnClearAll, &QPushButton::clicked, this, &frmImageDescriptions::btnClearAll_Click);
    connect(btnClose, &QPushButton::clicked, this, &frmImageDescriptions::btnClose_Click);
}

// Creates the editor on first use and reuses it afterwards. It is a child of this window and goes
// with it, so callers must not delete it.
frmHTML& frmImageDescriptions::htmlEditor() {
    if (!m_html)
        m_html = new frmHTML(m_messages, this);
    return *m_html;
}

// Sets the key before the boxes change. Going from row 2 to row 5, the textChanged signals from
// showImage are then compared with the texts of row 5; with the old key they would write those
// texts into row 2. A row outside the list counts as no image.
void frmImageDescriptions::Refresh(int selectedRow) {
    const bool wasModified = m_state.IsModified;
    m_key = selectedRow >= 0 && selectedRow < m_images.count() ? m_images.at(selectedRow).Key : QString();
    showImage();
    // Filling the boxes runs the same handlers as typing, so the flag is put back to keep a mere
    // selection from counting as an edit.
    m_state.IsModified = wasModified;
}

// Looks the row up afresh at each call instead of remembering it, since rows can be inserted,
// removed or moved between two calls.
int frmImageDescriptions::selectedRow() const {
    return m_key.isEmpty() ? -1 : m_images.findByKey(m_key);
}

// Brings boxes, captions and read-only state in line with the image behind m_key. It also notes
// the row in m_lastRow, which rowChanged needs to recognise a renamed image, so changes of rows
// have to pass through here.
void frmImageDescriptions::showImage() {
    const int row = selectedRow();
    m_lastRow = row;
    if (row < 0) {
        // Forgets a key whose image has gone, so that an image added later under the same key is
        // not taken for the one shown before.
        m_key.clear();
        textDescription->setText(QString());
        textThumbDescription->setText(QString());
        frmImageDescription->setTitle(QStringLiteral("Image Description: (No Image selected)"));
        frmThumbDescription->setTitle(QStringLiteral("Thumb Description: (No Image selected)"));
    } else {
        const ImageEntry& entry = m_images.at(row);
        // A box that already holds the text keeps its caret and its undo steps.
        if (textDescription->text() != entry.Description)
            textDescription->setText(entry.Description);
        if (textThumbDescription->text() != entry.ThumbDescription)
            textThumbDescription->setText(entry.ThumbDescription);
        frmImageDescription->setTitle(QStringLiteral("Image Description: ") + entry.Name);
        frmThumbDescription->setTitle(QStringLiteral("Thumb Description: ") + entry.Name);
    }
    // Without an image there is no row to store into, so typed text would be lost; the boxes
    // refuse input instead.
    textDescription->setReadOnly(row < 0);
    textThumbDescription->setReadOnly(row < 0);
}

// Follows a rename before refreshing. If the image shown stands at row 3 and its key changes, the
// old key is no longer found, row equals m_lastRow, and the new key is taken from row 3. Without
// that step showImage would treat the image as gone and empty the boxes.
void frmImageDescriptions::rowChanged(int row) {
    // A renamed image has a new key; it is still the image shown.
    if (!m_key.isEmpty() && row == m_lastRow && selectedRow() < 0)
        m_key = m_images.at(row).Key;
    showImage();
}

// Serves both boxes: the two member pointers choose which setter to call and which field to
// compare, and they must name the same description, or the comparison would be made against the
// wrong text.
void frmImageDescriptions::storeDescription(PlainTextBox* box, void (ImageList::*store)(int, const QString&),
                                            QString ImageEntry::*field) {
    const int row = selectedRow();
    if (row < 0)
        return;
    // An equal text means the change came from showImage or from clearing the gallery, not from
    // typing, so neither the list nor the modified flag is touched.
    const QString text = box->text();
    if (m_images.at(row).*field == text)
        return;
    m_state.IsModified = true;
    (m_images.*store)(row, text);
}

void frmImageDescriptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres on the parent at the first showing only, so a position the user chose later is kept.
    // With the parent's centre at (800, 500), the centre of the 386 by 386 window is (192, 192)
    // and it moves to (608, 308).
    if (!m_centred && parentWidget()) {
        m_centred = true;
        move(parentWidget()->geometry().center() - rect().center());
    }
    // Reloads only after Close or a change of project. Being shown again for another reason leaves
    // choices that are not stored yet as they are.
    if (m_reload) {
        loadLists();
        m_reload = false;
    }
}

// Fills the lists from the project. A stored value outside its list selects nothing (-1). With a
// placement of -1, qMax picks the alignment items of placement 0, and the alignment list is
// hidden, as it is for placement 0 itself.
void frmImageDescriptions::loadLists() {
    auto select = [](QComboBox* placement, QComboBox* alignment, int placementValue, int alignmentValue) {
        placement->setCurrentIndex(placementValue >= 0 && placementValue < placement->count() ? placementValue
                                                                                              : -1);
        // The placement must be selected before this point, because its index decides which
        // alignment items are added.
        alignment->clear();
        alignment->addItems(Enumerations::DescriptionAlignmentItems(qMax(0, placement->currentIndex())));
        alignment->setCurrentIndex(alignmentValue >= 0 && alignmentValue < alignment->count() ? alignmentValue
                                                                                              : -1);
        alignment->setVisible(placement->currentIndex() > 0);
    };
    select(comboImageDescriptionPlacement, comboImageDescriptionAlignment,
           m_project.ImageDescriptions.Placement, m_project.ImageDescriptions.Alignment);
    select(comboThumbnailDescriptionPlacement, comboThumbnailDescriptionAlignment,
           m_project.ThumbDescriptions.Placement, m_project.ThumbDescriptions.Alignment);
}

void frmImageDescriptions::placementClicked(QComboBox* placement, QComboBox* alignment) {
    m_state.IsModified = true;
    const int index = placement->currentIndex();
    alignment->setVisible(index != 0);
    // Read before clear, which resets the index. The position is carried over, not the text: index
    // 1 stays index 1 even if the new list has another wording there.
    const int kept = alignment->currentIndex();
    alignment->clear();
    alignment->addItems(Enumerations::DescriptionAlignmentItems(qMax(0, index)));
    alignment->setCurrentIndex(kept);
}

// The header and footer are references into the project, so a changed text is stored there as soon
// as the editor returns, without waiting for Close.
void frmImageDescriptions::editHeaderAndFooter(const QString& title, QString& header, QString& footer) {
    frmHTML& editor = htmlEditor();
    editor.setWindowTitle(title);
    // The editor is reused for images and thumbnails, so its texts are replaced before each run;
    // otherwise it would still hold those of the previous one.
    editor.setTexts(header, footer);
    RunModal(showModal, editor);
    StoreChangedText(header, editor.header(), m_state);
    StoreChangedText(footer, editor.footer(), m_state);
}

void frmImageDescriptions::btnImageDescriptionsHeaderAndFooter_Click() {
    editHeaderAndFooter(QStringLiteral("Image Descriptions Header and Footer"),
                        m_project.ImageDescriptions.Header, m_project.ImageDescriptions.Footer);
}

void frmImageDescriptions::btnThumbnailDescriptionsHeaderAndFooter_Click() {
    editHeaderAndFooter(QStringLiteral("Thumbnail Descriptions Header and Footer"),
                        m_project.ThumbDescriptions.Header, m_project.ThumbDescriptions.Footer);
}

// Clears one kind of description in all rows, chosen by the tab in front, and leaves the other
// kind alone. An empty gallery returns before the question is asked.
void frmImageDescriptions::btnClearAll_Click() {
    if (m_images.isEmpty())
        return;
    // Index 0 is the image tab because the constructor adds it first; changing the order of the
    // tabs would make this clear the wrong kind.
    const bool imageTab = tabDescription->currentIndex() == 0;
    const QString text =
        imageTab
            ? QStringLiteral("This will delete the Descriptions for ALL Images in the Gallery.  Are you sure "
                             "you wish to continue?")
            : QStringLiteral("This will delete the Descriptions for ALL Thumbnails in the Gallery.  Are you "
                             "sure you wish to continue?");
    const QString title = imageTab ? QStringLiteral("Clear Image Descriptions")
                                   : QStringLiteral("Clear Thumbnail Descriptions");
    if (m_messages.show(text, title, MessageIcon::Exclamation, MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The rows are emptied before the box, so the textChanged signal of the box finds its row
    // already empty and stores nothing.
    for (int row = 0; row < m_images.count(); ++row) {
        if (imageTab)
            m_images.setDescription(row, QString());
        else
            m_images.setThumbDescription(row, QString());
    }
    (imageTab ? textDescription : textThumbDescription)->clear();
    // Set here directly, because storeDescription leaves the flag alone when it finds the texts
    // equal.
    m_state.IsModified = true;
}

// Copies the four list positions to the project. The modified flag needs no change here, since it
// was set when the user made the choice.
void frmImageDescriptions::btnClose_Click() {
    m_project.ImageDescriptions.Placement = comboImageDescriptionPlacement->currentIndex();
    m_project.ImageDescriptions.Alignment = comboImageDescriptionAlignment->currentIndex();
    m_project.ThumbDescriptions.Placement = comboThumbnailDescriptionPlacement->currentIndex();
    m_project.ThumbDescriptions.Alignment = comboThumbnailDescriptionAlignment->currentIndex();
    m_reload = true;
    hide();
}

// Differs from Close in that it stores nothing: the lists still show the choices for the earlier
// project, which could otherwise end up in the next one.
void frmImageDescriptions::HideForNewProject() {
    m_reload = true;
    hide();
}

// Esc reaches a QDialog as reject, whose default would hide the window without storing the
// placement and alignment choices.
void frmImageDescriptions::reject() {
    btnClose_Click();
}
