/*
 * Lets the user set filter amounts and a JPEG quality and try them on a sample picture. Showing
 * the window runs Activate, which loads the sample and calls Preview; a worker thread saves it as
 * a JPEG and reads it back, and encodeFinished passes the result to paintPreview for scaling and
 * filtering. SettingsChanged tells whether a new encode is needed, and m_encoding keeps two from
 * running at once. Activate reads the sample and default paths, so they must be set before the
 * window is shown. Cancelled holds the outcome.
 */
#include "frmimagefilters.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "imaging/filterchain.h"
#include "imaging/jpegfile.h"
#include "platform/messageservice.h"
#include "project/editorrules.h"
#include "project/fileutils.h"
#include "project/tempfolder.h"
#include "ui/widgets/fixedsize.h"

namespace {

QCheckBox* check(QWidget* parent, const QString& name, const QString& text, const QString& tip) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setToolTip(tip);
    return c;
}

} // namespace

// Looks for a preview picture at the application path, then beside the executable, and last writes
// the built-in one into the temporary gallery folder. The result is empty when that folder cannot
// be made or the picture cannot be read or written.
QString DefaultPreviewImagePath(const QString& tempFolderLocation) {
    const QStringList candidates{GetAppPath() + QStringLiteral("/preview.jpg"),
                                 QCoreApplication::applicationDirPath() + QStringLiteral("/preview.jpg")};
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    const QString folder = TempGalleryFolder(tempFolderLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    // The picture lives in a static library, so nothing would link its resource in
    // unless it is asked for here.
    Q_INIT_RESOURCE(dialogs);
    QFile builtIn(QStringLiteral(":/dialogs/preview.jpg"));
    if (!builtIn.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = builtIn.readAll();
    // Joined without a separator, so the folder must already end in one.
    const QString copy = folder + QStringLiteral("preview.jpg");
    QFile existing(copy);
    // An identical copy from an earlier run is reused without writing; a different or damaged one
    // is replaced below.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return copy;
    existing.close();
    QFile file(copy);
    // The byte count is compared too, so a write cut short, for instance by a full disk, is not
    // reported as a usable picture.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return copy;
}

QString PreviewTempFolderMessage(const QString& where) {
    return QStringLiteral("Quillomar was unable to load the default Preview Image in \"") + where +
           QStringLiteral("\".  Please check the Temporary Folder Location.");
}

// A new slider stands at 0 and setRange pulls it into the range: a range of 1 to 100 starts at 1,
// while -100 to 100 stays at 0.
QSlider* PreviewSlider(QWidget* parent, const QString& name, int minimum, int maximum, int largeStep,
                       int tick) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setSingleStep(1);
    s->setPageStep(largeStep);
    s->setTickInterval(tick);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

// The name is fixed, so each encode overwrites the file of the one before. Two encodes at once
// would spoil each other's file, which m_encoding prevents.
QString PreviewTempFile(const QString& tempFolderLocation) {
    return TempGalleryFolder(tempFolderLocation) + QStringLiteral("preview_temp.jpg");
}

frmImageFilters::frmImageFilters(MessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages) {
    setObjectName(QStringLiteral("frmImageFilters"));
    setWindowTitle(QStringLiteral("Filters"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    checkGrayscale = check(this, QStringLiteral("checkGrayscale"), QStringLiteral("Grayscale"),
                           QStringLiteral("Convert the Image into Grayscale (remove Color Information)"));
    checkBrightness = check(this, QStringLiteral("checkBrightness"), QStringLiteral("Brightness"),
                            QStringLiteral("Make the Image brighter or darker"));
    sliderBrightness = PreviewSlider(this, QStringLiteral("sliderBrightness"), -100, 100, 5, 10);
    checkFade =
        check(this, QStringLiteral("checkFade"), QStringLiteral("Fade"), QStringLiteral("Fade the Image"));
    sliderFade = PreviewSlider(this, QStringLiteral("sliderFade"), 0, 255, 5, 16);
    checkNoise = check(this, QStringLiteral("checkNoise"), QStringLiteral("Noise"),
                       QStringLiteral("Create Noise on the Image"));
    checkNoiseRandom = check(
        this, QStringLiteral("checkNoiseRandom"), QStringLiteral("Random"),
        QStringLiteral("Check this Box to create random Noise; otherwise, uniform Noise will be generated"));
    sliderNoise = PreviewSlider(this, QStringLiteral("sliderNoise"), 0, 100, 5, 5);
    sliderQuality = PreviewSlider(this, QStringLiteral("sliderQuality"), 1, 100, 10, 5);
    sliderQuality->setToolTip(QStringLiteral("JPG Image Output Quality"));
    lblBrightness = new QLabel(this);
    lblFade = new QLabel(this);
    lblNoise = new QLabel(this);
    lblQuality = new QLabel(this);
    lblBrightness->setObjectName(QStringLiteral("lblBrightness"));
    lblFade->setObjectName(QStringLiteral("lblFade"));
    lblNoise->setObjectName(QStringLiteral("lblNoise"));
    lblQuality->setObjectName(QStringLiteral("lblQuality"));
    pbPreview = new QLabel(this);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    // paintPreview scales the picture to this size, so a change here also changes the preview.
    pbPreview->setFixedSize(169, 151);
    pbPreview->setFrameShape(QFrame::Box);
    btnPreview = new QPushButton(QStringLiteral("&Preview"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setToolTip(QStringLiteral("Preview current Filter Settings using the Image on the Right"));
    btnPreview->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("&Apply"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("Use these Filter Settings"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Discard these Filter Settings"));
    btnCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    // The row number moves on with the last widget of each row, so a new setting can be put in
    // between without renumbering.
    int row = 0;
    grid->addWidget(checkGrayscale, row++, 0, 1, 3);
    grid->addWidget(checkBrightness, row, 0);
    grid->addWidget(sliderBrightness, row, 1);
    grid->addWidget(lblBrightness, row++, 2);
    grid->addWidget(checkFade, row, 0);
    grid->addWidget(sliderFade, row, 1);
    grid->addWidget(lblFade, row++, 2);
    grid->addWidget(checkNoise, row, 0);
    grid->addWidget(sliderNoise, row, 1);
    grid->addWidget(lblNoise, row++, 2);
    grid->addWidget(checkNoiseRandom, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("JPEG Quality"), this), row, 0);
    grid->addWidget(sliderQuality, row, 1);
    grid->addWidget(lblQuality, row++, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(pbPreview);
    right->addWidget(btnPreview);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addLayout(right);
    auto* notes = new QLabel(
        QStringLiteral("To see the Effect of your Settings in this Window, use the \"Preview\" Button.\n"
                       "Please note that Filter Settings cannot be seen in Gallery Preview Mode."),
        this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(notes);
    layout->addLayout(buttons);

    // A click by the user raises the flag, while setChecked in btnOK_Click does not, as it emits
    // no clicked signal.
    for (QCheckBox* box : {checkGrayscale, checkBrightness, checkFade, checkNoise, checkNoiseRandom})
        connect(box, &QCheckBox::clicked, this, [this] { SettingsChanged = true; });
    // Unlike clicked, valueChanged also fires when code moves a slider, so the number beside it
    // stays right in both cases.
    for (QSlider* s : {sliderBrightness, sliderFade, sliderNoise, sliderQuality})
        connect(s, &QSlider::valueChanged, this, [this] {
            showValues();
            SettingsChanged = true;
        });
    connect(btnPreview, &QPushButton::clicked, this, &frmImageFilters::btnPreview_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmImageFilters::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmImageFilters::btnCancel_Click);
    connect(&m_watcher, &QFutureWatcher<std::shared_ptr<cDIBSection>>::finished, this,
            &frmImageFilters::encodeFinished);
    // No slider has reported a change since the connections were made, so the labels would still
    // be empty without this call.
    showValues();
    FixDialogSize(this);
}

// The worker has its own copies and no pointer to the window, but it may still be writing the
// temporary file; waiting lets it finish first.
frmImageFilters::~frmImageFilters() {
    m_watcher.waitForFinished();
}

void frmImageFilters::showValues() {
    lblBrightness->setText(QString::number(sliderBrightness->value()));
    lblFade->setText(QString::number(sliderFade->value()));
    lblNoise->setText(QString::number(sliderNoise->value()));
    lblQuality->setText(QString::number(sliderQuality->value()));
}

void frmImageFilters::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

// Starts afresh at each showing: the user's sample is tried first, then the default picture. If
// neither loads, a message appears and the window closes as if cancelled.
void frmImageFilters::Activate() {
    showValues();
    pbPreview->clear();
    auto sample = std::make_shared<cDIBSection>();
    bool loaded = !SamplePath.isEmpty() && LoadJPG(*sample, SamplePath);
    if (!loaded)
        loaded = !DefaultPreviewPath.isEmpty() && LoadJPG(*sample, DefaultPreviewPath);
    if (!loaded) {
        failAndHide(NoPreviewImageText);
        return;
    }
    // The finished signal of that encode arrives later through the event loop, so m_encoding may
    // still be set when Preview runs below. Preview then notes a repeat, and encodeFinished starts
    // it with the new source.
    m_watcher.waitForFinished();
    PreviewSource = std::move(sample);
    // The encoded picture at hand belongs to the previous source, so a new encode is forced even
    // if no setting was touched.
    SettingsChanged = true;
    Preview();
}

void frmImageFilters::btnPreview_Click() {
    Preview();
}

void frmImageFilters::Preview() {
    if (!PreviewSource)
        return;
    pbPreview->clear();
    // Requests during an encode are merged: three clicks set the same flag and lead to one repeat.
    if (m_encoding) {
        m_previewAgain = true;
        return;
    }
    // With nothing changed, the last encoded picture is still valid and is just painted again.
    if (!SettingsChanged) {
        paintPreview();
        return;
    }
    // Lowered before the encode starts, so a setting changed while it runs raises it again and is
    // not missed by the next preview.
    SettingsChanged = false;
    m_encoding = true;
    ++m_encodeCount;
    // The values are taken here because widgets may only be used on the GUI thread. The shared
    // pointer keeps the picture alive even if Activate replaces PreviewSource.
    const std::shared_ptr<const cDIBSection> source = PreviewSource;
    const QString file = PreviewTempFile(TempFolderLocation);
    const int quality = sliderQuality->value();
    m_watcher.setFuture(QtConcurrent::run([source, file, quality]() -> std::shared_ptr<cDIBSection> {
        if (file.isEmpty() || !SaveJPG(*source, file, quality))
            return {};
        auto encoded = std::make_shared<cDIBSection>();
        if (!LoadJPG(*encoded, file))
            return {};
        return encoded;
    }));
}

void frmImageFilters::encodeFinished() {
    // Comes before the visibility test; otherwise an encode that ends after the window has closed
    // would leave the flag set and hold up later previews.
    m_encoding = false;
    // A result that arrives after Apply or Cancel has nobody left to show it to.
    if (!isVisible())
        return;
    std::shared_ptr<cDIBSection> encoded = m_watcher.result();
    // The worker reports a failed save or load as a null pointer, and an empty picture is treated
    // the same way.
    if (!encoded || encoded->isEmpty()) {
        failAndHide(PreviewTempFolderMessage(PreviewTempFile(TempFolderLocation)));
        return;
    }
    PreviewEncoded = std::move(*encoded);
    // The flag is lowered before Preview runs. That call encodes again if a setting changed
    // meanwhile and otherwise paints the result just stored.
    if (m_previewAgain) {
        m_previewAgain = false;
        Preview();
        return;
    }
    paintPreview();
}

// Filters a scaled copy and leaves PreviewEncoded as it is, so repeated previews do not add
// brightness or noise on top of each other.
void frmImageFilters::paintPreview() {
    std::optional<cDIBSection> display = PreviewEncoded.Resample(pbPreview->height(), pbPreview->width());
    if (!display) {
        failAndHide(NoPreviewImageText);
        return;
    }
    // The sliders keep every amount in range, so the chain cannot stop early here.
    ApplyFilterChain(*display, shownFilters(), FilterOrder::Preview,
                     QRandomGenerator::global()->generate64());
    m_shown = display->toQImage();
    pbPreview->setPixmap(QPixmap::fromImage(m_shown));
}

// Amounts are read even when their box is not checked; the 0 or 1 beside them tells whether the
// filter is on. The JPEG quality is not included, as Preview takes it from its slider.
FilterSettings frmImageFilters::shownFilters() const {
    FilterSettings shown;
    shown.Grayscale = checkGrayscale->isChecked() ? 1 : 0;
    shown.Brightness = checkBrightness->isChecked() ? 1 : 0;
    shown.BrightnessValue = sliderBrightness->value();
    shown.Fade = checkFade->isChecked() ? 1 : 0;
    shown.FadeValue = sliderFade->value();
    shown.Noise = checkNoise->isChecked() ? 1 : 0;
    shown.NoiseValue = sliderNoise->value();
    shown.NoiseRandom = checkNoiseRandom->isChecked() ? 1 : 0;
    return shown;
}

// Ends the window like Cancel does, so a caller that tests Cancelled needs no separate case for a
// failure.
void frmImageFilters::failAndHide(const QString& text) {
    m_messages.show(text, NoPreviewImageTitle, MessageIcon::Critical, MessageButtons::Ok);
    Cancelled = true;
    // Queued: the failure may come while the window is still being shown.
    QMetaObject::invokeMethod(
        this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

// ClearNeutralFilters works on a copy of the settings, so the three boxes are set again from what
// it leaves. This happens before done, so the boxes are final when the dialog reports its result.
void frmImageFilters::btnOK_Click() {
    Cancelled = false;
    FilterSettings shown = shownFilters();
    ClearNeutralFilters(shown);
    checkNoise->setChecked(shown.Noise == 1);
    checkBrightness->setChecked(shown.Brightness == 1);
    checkFade->setChecked(shown.Fade == 1);
    done(QDialog::Accepted);
}

// Records the outcome but does not move the sliders or boxes back; they keep what the user set.
void frmImageFilters::btnCancel_Click() {
    Cancelled = true;
    done(QDialog::Rejected);
}

// Esc also ends here, so that Cancelled is set; the default reject would leave it with its earlier
// value.
void frmImageFilters::reject() {
    btnCancel_Click();
}
