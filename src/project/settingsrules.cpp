#include "settingsrules.h"

#include "galleryproject.h"

#include <algorithm>

bool IsFrameTargetKeyword(const QString& name)
{
    return name == "_top" || name == "_self" || name == "_parent" || name == "_blank";
}

void ApplyLayoutTypeRule(GalleryProject& project)
{
    if (project.Layout.LayoutType == 0)
        project.Layout.ImageFrameName = "_self";
    else if (IsFrameTargetKeyword(project.Layout.ImageFrameName))
        project.Layout.ImageFrameName = "image_frame";
}

long long NumberTextValue(const QString& text)
{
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

QString ApplyLowerBound(const QString& numberText, int bound)
{
    if (numberText.isEmpty())
        return numberText;
    return NumberTextValue(numberText) < bound ? QString::number(bound) : numberText;
}

void ApplyFrameSizeRule(GalleryProject& project)
{
    FrameLayout& layout = project.Layout;
    layout.FrameSize = ApplyLowerBound(layout.FrameSize, 1);
    if (layout.FrameSizeInPercent == 1 && !layout.FrameSize.isEmpty() && NumberTextValue(layout.FrameSize) > 99)
        layout.FrameSize = "99";
    const int size = int(std::clamp(NumberTextValue(layout.FrameSize), -32768LL, 32767LL));
    if (layout.FrameSizingPriority == 0)
        project.ThumbFrameSize = size;
    else
        project.ImageFrameSize = size;
}

void ApplySlideShowRule(GalleryProject& project)
{
    if (project.SlideShow.Enabled == 1)
        project.ImagePage.Use = 1;
}

void ApplyImagePageUseRule(GalleryProject& project)
{
    if (project.ImagePage.Use == 0)
        project.SlideShow.Enabled = 0;
}
