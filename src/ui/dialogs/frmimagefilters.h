#pragma once

#include <QDialog>
#include <QFutureWatcher>

#include <memory>

#include "imaging/dibsection.h"
#include "project/galleryproject.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;
class MessageService;

// The default preview picture: preview.jpg of the application folder, else the one
// beside the executable, else the copy built into the program, written into the
// temporary folder when needed. "" when none can be had.
QString DefaultPreviewImagePath(const QString& tempFolderLocation);

// The messages of a preview that cannot be made: no sample at all, and the
// temporary folder (named by where) refusing the encoded sample.
inline const QString NoPreviewImageTitle = QStringLiteral("Unable to load default Preview Image");
inline const QString NoPreviewImageText =
    QStringLiteral("Quillomar was unable to load the default Preview Image.");
QString PreviewTempFolderMessage(const QString& where);

// A preview dialog's slider: single step 1, the given large step and tick spacing.
QSlider* PreviewSlider(QWidget* parent, const QString& name, int minimum, int maximum, int largeStep,
                       int tick);

// TempFolderLocation's QUILLOMAR_TEMP/preview_temp.jpg, where the previews are
// encoded at the chosen quality and read back.
QString PreviewTempFile(const QString& tempFolderLocation);

// One filter set with its JPEG quality and a preview of their effect on a sample
// (the selected gallery image, else the default picture). The caller sets the
// caption, the check boxes and sliders and the three paths, shows the dialog and
// reads Cancelled first. The sample is encoded and decoded at the chosen quality on
// a worker thread, so a large sample does not freeze the window.
class frmImageFilters : public QDialog {
    Q_OBJECT
public:
    explicit frmImageFilters(MessageService& messages, QWidget* parent = nullptr);
    ~frmImageFilters() override;

    bool Cancelled = true;
    QString SamplePath;         // the selected image's source file; "" for none
    QString DefaultPreviewPath; // DefaultPreviewImagePath()
    QString TempFolderLocation;

    QCheckBox* checkGrayscale = nullptr;
    QCheckBox* checkBrightness = nullptr;
    QSlider* sliderBrightness = nullptr;
    QLabel* lblBrightness = nullptr;
    QCheckBox* checkFade = nullptr;
    QSlider* sliderFade = nullptr;
    QLabel* lblFade = nullptr;
    QCheckBox* checkNoise = nullptr;
    QCheckBox* checkNoiseRandom = nullptr;
    QSlider* sliderNoise = nullptr;
    QLabel* lblNoise = nullptr;
    QSlider* sliderQuality = nullptr;
    QLabel* lblQuality = nullptr;
    QLabel* pbPreview = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnPreview_Click();
    void btnOK_Click();
    void btnCancel_Click();
    void reject() override;

    // True while the sample is being encoded; the preview is painted when it ends.
    bool previewBusy() const { return m_encoding; }
    // How many times the sample was encoded (a Preview without changes reuses it).
    int encodeCount() const { return m_encodeCount; }
    // The picture last painted into pbPreview (preview size).
    QImage previewImage() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activate();
    void Preview();
    void paintPreview();
    // The filters as the boxes and sliders show them.
    FilterSettings shownFilters() const;
    void encodeFinished();
    void failAndHide(const QString& text);
    void showValues();

    MessageService& m_messages;
    std::shared_ptr<cDIBSection> PreviewSource;
    cDIBSection PreviewEncoded;
    bool SettingsChanged = false;
    bool m_encoding = false;
    bool m_previewAgain = false;
    int m_encodeCount = 0;
    QImage m_shown;
    QFutureWatcher<std::shared_ptr<cDIBSection>> m_watcher;
};
