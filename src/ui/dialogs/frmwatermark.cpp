/*
 * Edits the watermark settings and previews them on a sample picture. The caller sets the public
 * fields before the showing; Activate loads the picture and copies the font fields into
 * WatermarkFont, the working copy that the font dialog changes. Preview scales the picture, draws
 * the caption, and sends the result through a JPEG file so that the chosen quality is visible.
 * Apply copies the font and the placement back to the fields, while caption, check box and sliders
 * keep their values in the controls. When no picture can be loaded or a preview fails, a message
 * appears and the window closes as cancelled.
 */
#include "frmwatermark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include "colordialogs.h"
#include "frmimagefilters.h"
#include "imaging/jpegfile.h"
#include "imaging/watermark.h"
#include "platform/messageservice.h"
#include "project/enumerations.h"
#include "ui/widgets/fixedsize.h"

frmWatermark::frmWatermark(MessageService& messages, FontDialogService& fonts, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_fonts(fonts) {
    setObjectName(QStringLiteral("frmWatermark"));
    setWindowTitle(QStringLiteral("Watermark Text for Images"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // With no screen, PixelsPerInch keeps the value it already had.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        PixelsPerInch = qRound(screen->logicalDotsPerInchY());

    checkUseWatermark = new QCheckBox(QStringLiteral("Use Watermark Text"), this);
    checkUseWatermark->setObjectName(QStringLiteral("checkUseWatermark"));
    checkUseWatermark->setToolTip(
        QStringLiteral("Check this Box if you want Quillomar to add Watermark Captions to all Images"));
    textWatermark = new QLineEdit(QStringLiteral("Sample"), this);
    textWatermark->setObjectName(QStringLiteral("textWatermark"));
    textWatermark->setToolTip(QStringLiteral("The Caption that You wish to place on all Images"));
    comboTextPlacement = new QComboBox(this);
    comboTextPlacement->setObjectName(QStringLiteral("comboTextPlacement"));
    comboTextPlacement->setToolTip(QStringLiteral("Caption Placement in the Image"));
    btnBrowseFont = new QPushButton(QStringLiteral("&Font..."), this);
    btnBrowseFont->setObjectName(QStringLiteral("btnBrowseFont"));
    btnBrowseFont->setToolTip(QStringLiteral("Click here to select a Font, Size and Color for the Caption"));
    btnBrowseFont->setAutoDefault(false);
    sliderAlpha = PreviewSlider(this, QStringLiteral("sliderAlpha"), 1, 100, 10, 5);
    sliderAlpha->setToolTip(QStringLiteral("Alpha Value for the Caption (\"Transparency\")"));
    sliderQuality = PreviewSlider(this, QStringLiteral("sliderQuality"), 1, 100, 10, 5);
    sliderQuality->setToolTip(QStringLiteral("JPG Image Output Quality"));
    lblAlpha = new QLabel(this);
    lblAlpha->setObjectName(QStringLiteral("lblAlpha"));
    lblQuality = new QLabel(this);
    lblQuality->setObjectName(QStringLiteral("lblQuality"));
    pbPreview = new QLabel(this);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    pbPreview->setFixedSize(176, 148);
    pbPreview->setFrameShape(QFrame::Box);
    OKButton = new QPushButton(QStringLiteral("&Apply"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setToolTip(QStringLiteral("Use these Settings"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setToolTip(QStringLiteral("Discard these Settings"));
    CancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(checkUseWatermark, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Caption"), this), 1, 0);
    grid->addWidget(textWatermark, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Placement"), this), 2, 0);
    grid->addWidget(comboTextPlacement, 2, 1);
    grid->addWidget(btnBrowseFont, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Alpha Value"), this), 3, 0);
    grid->addWidget(sliderAlpha, 3, 1);
    grid->addWidget(lblAlpha, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("JPEG Quality"), this), 4, 0);
    grid->addWidget(sliderQuality, 4, 1);
    grid->addWidget(lblQuality, 4, 2);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(pbPreview, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(
        QStringLiteral("Please note that Watermark Text Settings cannot be seen in Gallery Preview Mode."),
        this));
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    comboTextPlacement->clear();
    // The position in this list is the placement value itself: it is stored in TextPlacement and
    // passed to DrawWatermarkText, so the order of the items matters.
    comboTextPlacement->addItems(Enumerations::WatermarkPositionItems());

    // clicked and activated come from user actions only, so setting these controls in code does
    // not start a preview.
    connect(checkUseWatermark, &QCheckBox::clicked, this, &frmWatermark::Preview);
    connect(comboTextPlacement, &QComboBox::activated, this, &frmWatermark::Preview);
    connect(btnBrowseFont, &QPushButton::clicked, this, &frmWatermark::btnBrowseFont_Click);
    // Moving a slider only shows its value; a click (mouse released on it) redraws.
    connect(sliderAlpha, &QSlider::valueChanged, this,
            [this](int v) { lblAlpha->setText(QString::number(v)); });
    connect(sliderQuality, &QSlider::valueChanged, this,
            [this](int v) { lblQuality->setText(QString::number(v)); });
    sliderAlpha->installEventFilter(this);
    sliderQuality->installEventFilter(this);
    textWatermark->installEventFilter(this);
    // textEdited reports typing but not setText(), so a caption set by the caller does not count
    // as a change.
    connect(textWatermark, &QLineEdit::textEdited, this, [this] { TextChanged = true; });
    connect(OKButton, &QPushButton::clicked, this, &frmWatermark::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmWatermark::CancelButton_Click);
    FixDialogSize(this);
}

bool frmWatermark::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && (watched == sliderAlpha || watched == sliderQuality)) {
        // After the slider has taken the click, so the preview sees the new value.
        QMetaObject::invokeMethod(this, &frmWatermark::Preview, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && watched == textWatermark && TextChanged) {
        // Typing only sets the flag; the redraw waits until the box loses the focus. This saves a
        // JPEG round trip for every key, and leaving an unchanged box costs nothing.
        Preview();
        TextChanged = false;
    }
    // The event is passed on, so the sliders and the text box still react to it normally.
    return QDialog::eventFilter(watched, event);
}

void frmWatermark::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

void frmWatermark::Activate() {
    pbPreview->clear();
    // Both numbers are written here because valueChanged stays silent when a slider is set to the
    // value it already has.
    lblQuality->setText(QString::number(sliderQuality->value()));
    lblAlpha->setText(QString::number(sliderAlpha->value()));
    textWatermark->setFocus();
    // The caller's sample is tried first, the default picture only if that path is empty or fails
    // to load. When both fail, the method returns before the font is copied or anything is drawn.
    bool loaded = !SamplePath.isEmpty() && LoadJPG(PreviewSource, SamplePath);
    if (!loaded)
        loaded = !DefaultPreviewPath.isEmpty() && LoadJPG(PreviewSource, DefaultPreviewPath);
    if (!loaded) {
        failAndHide(NoPreviewImageText);
        return;
    }
    TextChanged = false;
    WatermarkFont.Name = FontName;
    WatermarkFont.Weight = FontWeight;
    WatermarkFont.Size = FontSize;
    // The font record keeps its switches as numbers, with -1 for on. Preview and OKButton_Click
    // test only for non-zero, so other non-zero values work as well.
    WatermarkFont.Underline = FontUnderline ? -1 : 0;
    WatermarkFont.Italic = FontItalic ? -1 : 0;
    WatermarkFont.StrikeOut = FontStrikeOut ? -1 : 0;
    WatermarkFont.Color = FontColor;
    // An index outside the list selects nothing. With four items, for instance, 0 to 3 would be
    // taken and 4 would become -1.
    comboTextPlacement->setCurrentIndex(
        TextPlacement >= 0 && TextPlacement < comboTextPlacement->count() ? TextPlacement : -1);
    Preview();
}

void frmWatermark::Preview() {
    // There is nothing to draw until Activate has loaded a picture.
    if (PreviewSource.isEmpty())
        return;
    ++m_previewCount;
    // Takes the height first, then the width. Every preview starts from a new scaled copy and
    // leaves PreviewSource unmarked, otherwise the captions of earlier previews would pile up.
    std::optional<cDIBSection> display = PreviewSource.Resample(pbPreview->height(), pbPreview->width());
    bool ok = display.has_value();
    if (ok && checkUseWatermark->isChecked()) {
        LOGFONT font;
        // Turns the point size into pixels: 12 points at 96 pixels per inch give 12 * 96 / 72 =
        // 16, stored as -16. In a LOGFONT a negative height means the height of the characters,
        // not of the whole cell.
        font.lfHeight = -MulDivRound(WatermarkFont.Size, PixelsPerInch, 72);
        font.lfWeight = WatermarkFont.Weight;
        font.lfItalic = WatermarkFont.Italic ? 255 : 0;
        font.lfUnderline = WatermarkFont.Underline ? 255 : 0;
        font.lfStrikeOut = WatermarkFont.StrikeOut ? 255 : 0;
        // Cuts the name one short of LF_FACESIZE, the place a LOGFONT keeps for the terminating
        // null.
        font.lfFaceName = WatermarkFont.Name.left(LF_FACESIZE - 1);
        ok = DrawWatermarkText(*display, font, textWatermark->text(), comboTextPlacement->currentIndex(),
                               WatermarkFont.Color, quint8(sliderAlpha->value()));
    }
    const QString file = PreviewTempFile(TempFolderLocation);
    // The order of the tests matters: display is dereferenced only after ok has shown that it
    // holds a picture, and nothing is written when the folder name is empty. Loading the saved
    // file back replaces the drawn picture with the one JPEG compression has left.
    ok = ok && !TempFolderLocation.isEmpty() && SaveJPG(*display, file, sliderQuality->value()) &&
         LoadJPG(*display, file);
    if (!ok) {
        failAndHide(PreviewTempFolderMessage(TempFolderLocation));
        return;
    }
    // Reached only when every step succeeded, so a failed preview leaves the last good
    // PreviewImage in place.
    PreviewImage = std::move(*display);
    m_shown = PreviewImage.toQImage();
    pbPreview->setPixmap(QPixmap::fromImage(m_shown));
}

void frmWatermark::btnBrowseFont_Click() {
    // The dialog edits the working copy. The public font fields stay as they are until Apply, and
    // the next Activate overwrites the working copy from them.
    if (m_fonts.ShowFontDialog(this, QStringLiteral("Select Watermark Font"), WatermarkFont))
        Preview();
}

void frmWatermark::failAndHide(const QString& text) {
    m_messages.show(text, NoPreviewImageTitle, MessageIcon::Critical, MessageButtons::Ok);
    Cancelled = true;
    // This can run inside showEvent, by way of Activate, while the window is still being shown.
    // The queued call puts off closing until control is back in the event loop.
    QMetaObject::invokeMethod(
        this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

void frmWatermark::OKButton_Click() {
    // Numbers become booleans again here, so -1 is stored as true. Activate does the reverse at
    // the next showing.
    FontWeight = WatermarkFont.Weight;
    FontItalic = WatermarkFont.Italic != 0;
    FontUnderline = WatermarkFont.Underline != 0;
    FontSize = WatermarkFont.Size;
    Cancelled = false;
    FontName = WatermarkFont.Name;
    FontStrikeOut = WatermarkFont.StrikeOut != 0;
    FontColor = WatermarkFont.Color;
    // Stays -1 when no placement is selected; Activate accepts that value again as no selection.
    TextPlacement = comboTextPlacement->currentIndex();
    done(QDialog::Accepted);
}

void frmWatermark::CancelButton_Click() {
    // The font and placement fields keep what the caller put in. Changes to the caption, check box
    // and sliders are not undone here, so Cancelled tells the caller whether to use them.
    Cancelled = true;
    done(QDialog::Rejected);
}

void frmWatermark::reject() {
    // Sends Esc through the same path, so that a Cancelled left false by an earlier Apply is set
    // again.
    CancelButton_Click();
}
