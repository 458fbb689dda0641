#pragma once

#include <QDialog>
#include <QImage>

#include "imaging/dibsection.h"
#include "project/editorrules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class FontDialogService;
class MessageService;

// One watermark set with its JPEG quality and a live preview: the sample scaled to
// the preview box, the text drawn as the generator draws it, then encoded and
// decoded at the chosen quality. The preview is made at preview size, so it is
// quick on the UI thread. The caller fills the controls and public fields, shows
// the dialog and reads Cancelled first.
class frmWatermark : public QDialog {
    Q_OBJECT
public:
    frmWatermark(MessageService& messages, FontDialogService& fonts, QWidget* parent = nullptr);

    bool Cancelled = true;
    int TextPlacement = 0;
    QString FontName;
    int FontSize = 0;
    int FontWeight = 0;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeOut = false;
    Colour FontColor = 0;

    QString SamplePath;
    QString DefaultPreviewPath;
    QString TempFolderLocation;
    int PixelsPerInch = 96;

    QCheckBox* checkUseWatermark = nullptr;
    QLineEdit* textWatermark = nullptr;
    QComboBox* comboTextPlacement = nullptr;
    QPushButton* btnBrowseFont = nullptr;
    QSlider* sliderAlpha = nullptr;
    QLabel* lblAlpha = nullptr;
    QSlider* sliderQuality = nullptr;
    QLabel* lblQuality = nullptr;
    QLabel* pbPreview = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void btnBrowseFont_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void reject() override;

    // The font being edited (filled from the public fields at every showing).
    const FontRecord& watermarkFont() const { return WatermarkFont; }
    int previewCount() const { return m_previewCount; }
    QImage previewImage() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activate();
    void Preview();
    void failAndHide(const QString& text);

    MessageService& m_messages;
    FontDialogService& m_fonts;
    FontRecord WatermarkFont;
    bool TextChanged = false;
    cDIBSection PreviewSource;
    cDIBSection PreviewImage;
    QImage m_shown;
    int m_previewCount = 0;
};
