#include "settingsrules.h"

#include <QLocale>

#include <cmath>

#include "galleryproject.h"

bool IsFrameTargetKeyword(const QString& name) {
    return name == "_top" || name == "_self" || name == "_parent" || name == "_blank";
}

void ApplyLayoutTypeRule(GalleryProject& project) {
    if (project.Layout.LayoutType == 0)
        project.Layout.ImageFrameName = "_self";
    else if (IsFrameTargetKeyword(project.Layout.ImageFrameName))
        project.Layout.ImageFrameName = "image_frame";
}

long long NumberTextValue(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (value < 1'000'000'000'000LL)
            value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

std::optional<double> ReadNumberText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> RoundToInt16(double value) {
    const double rounded = std::nearbyint(value); // the default rounding mode: ties to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return int(rounded);
}

QString CheckNumberText(const QString& text, int bound, const QString& notANumber) {
    if (text.isEmpty())
        return text;
    const std::optional<double> value = ReadNumberText(text);
    if (!value)
        return notANumber;
    if (*value < bound)
        return QString::number(bound);
    return text;
}

QString ApplyLowerBound(const QString& numberText, int bound) {
    return CheckNumberText(numberText, bound, QString::number(bound));
}

QString ApplyMaxDirectLinksRule(const QString& text) {
    return CheckNumberText(text, 0, QString());
}

void ApplyFrameSizeRule(GalleryProject& project) {
    FrameLayout& layout = project.Layout;
    layout.FrameSize = ApplyLowerBound(layout.FrameSize, 1);
    if (layout.FrameSize.isEmpty())
        return;
    if (layout.FrameSizeInPercent == 1 && ReadNumberText(layout.FrameSize).value_or(0) > 99)
        layout.FrameSize = "99";
    const std::optional<int> size = RoundToInt16(ReadNumberText(layout.FrameSize).value_or(0));
    if (!size)
        return;
    if (layout.FrameSizingPriority == 0)
        project.ThumbFrameSize = *size;
    else
        project.ImageFrameSize = *size;
}

void ApplySlideShowRule(GalleryProject& project) {
    if (project.SlideShow.Enabled == 1)
        project.ImagePage.Use = 1;
}

void ApplyImagePageUseRule(GalleryProject& project) {
    if (project.ImagePage.Use == 0)
        project.SlideShow.Enabled = 0;
}

int CaptionAlignmentKind(int captionPlacement) {
    return captionPlacement == 2 || captionPlacement == 3 ? 1 : 0;
}

void ApplyCaptionPlacementRule(CaptionSettings& captions) {
    if (captions.RegularAlignment < 0)
        captions.RegularAlignment = 0;
}

void ApplyNumberRules(GalleryProject& project) {
    ResizeSettings& wrapper = project.ImageModify.Resize;
    ResizeSettings& thumbs = project.ThumbModify.Resize;
    ThumbnailTableSettings& table = project.ThumbnailPage.Table;
    for (QString* text : {&wrapper.Width, &wrapper.Height, &thumbs.Width, &thumbs.Height})
        *text = ApplyLowerBound(*text, 1);
    for (QString* text : {&table.Rows, &table.Columns, &table.Border, &table.CellSpacing, &table.CellPadding})
        *text = ApplyLowerBound(*text, 0);
    project.ThumbnailPage.Links.MaxDirectLinks =
        ApplyMaxDirectLinksRule(project.ThumbnailPage.Links.MaxDirectLinks);
    ApplyFrameSizeRule(project);
}

void ApplyAllSettingsRules(GalleryProject& project) {
    ApplyLayoutTypeRule(project);
    ApplyFrameSizeRule(project);
    ApplySlideShowRule(project);
    ApplyImagePageUseRule(project);
    ApplyCaptionPlacementRule(project.ThumbCaptions);
    ApplyCaptionPlacementRule(project.ImageCaptions);
    ApplyNumberRules(project);
}
