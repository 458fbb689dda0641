/*
 * Brings the settings of a GalleryProject into values that fit together, editing the project in
 * place and keeping no state of its own. A number stays text on its way through: NumberBoxText
 * finds the string, NumberBoxRangeOf gives its limits, CheckNumberText decides what to keep, and
 * the result is written back. The frame size takes the same check, then also ends up as an integer
 * in the project. The remaining rules settle settings that depend on each other, so their order
 * matters when they run together.
 */
#include "settingsrules.h"

#include <QLocale>

#include <climits>
#include <cmath>

#include "enumerations.h"
#include "galleryproject.h"

using Enumerations::CaptionPlacement;
using Enumerations::FrameSizingPriority;
using Enumerations::LayoutType;

bool IsFrameTargetKeyword(const QString& name) {
    return name == "_top" || name == "_self" || name == "_parent" || name == "_blank";
}

void ApplyLayoutTypeRule(GalleryProject& project) {
    // The two branches undo each other: "_self" set here for a single frame is a keyword, so a
    // later change to another layout turns it into "image_frame". A name that is no keyword
    // survives that change.
    if (is(project.Layout.LayoutType, LayoutType::SingleFrame))
        project.Layout.ImageFrameName = "_self";
    else if (IsFrameTargetKeyword(project.Layout.ImageFrameName))
        project.Layout.ImageFrameName = "image_frame";
}

std::optional<double> ReadNumberText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale wins where both could read the text: "1.500" is 1.5 even for a user whose
    // locale groups thousands with a point.
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> RoundToInt16(double value) {
    const double rounded = std::nearbyint(value); // the default rounding mode: ties to even
    // Tested after rounding and before the cast, which is undefined for a double that int cannot
    // hold. So 32767.4 gives 32767, while 32767.5 rounds to 32768 and gives nothing.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return int(rounded);
}

QString CheckNumberText(const QString& text, int minimum, const QString& notANumber, int maximum) {
    if (text.isEmpty())
        return text;
    const std::optional<double> value = ReadNumberText(text);
    if (!value)
        return notANumber;
    // Compared without rounding, unlike the maximum: with a minimum of 1, "0.6" becomes "1"
    // although it would round to 1 anyway.
    if (*value < minimum)
        return QString::number(minimum);
    // The reader rounds before it checks the range, so must the box.
    if (std::nearbyint(*value) > maximum)
        return QString::number(maximum);
    return text;
}

NumberBoxRange NumberBoxRangeOf(NumberBox box) {
    constexpr int int16 = 32767;
    constexpr int int32 = INT_MAX;
    switch (box) {
    case NumberBox::FrameSize:
        return {1, int16, "1", 1, int16};
    case NumberBox::SlideShowAutoStartDelay:
    case NumberBox::SlideShowDelay:
        return {0, int16, "0", 0, int16};
    case NumberBox::ImageWidth:
    case NumberBox::ImageHeight:
    case NumberBox::ThumbWidth:
    case NumberBox::ThumbHeight:
        // A typed size above 99999 is kept; only the spinner stops there.
        return {1, int32, "1", 1, 99999};
    case NumberBox::TableRows:
    case NumberBox::TableColumns:
        // A typed 0 is kept, though the spinner goes no lower than 1.
        return {0, int16, "0", 1, int16};
    case NumberBox::TableBorder:
    case NumberBox::TableCellSpacing:
    case NumberBox::TableCellPadding:
        return {0, int16, "0", 0, int16};
    case NumberBox::MaxDirectLinks:
        // No number means all pages; the box has no spinner.
        return {0, int16, QString(), 0, int16};
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {0, int16, "0", 0, int16};
}

// The reference points into project, so assigning to it changes the setting, and it must not
// outlive the project.
QString& NumberBoxText(GalleryProject& project, NumberBox box) {
    switch (box) {
    case NumberBox::FrameSize:
        return project.Layout.FrameSize;
    case NumberBox::SlideShowAutoStartDelay:
        return project.SlideShow.AutoStartDelay;
    case NumberBox::SlideShowDelay:
        return project.SlideShow.Delay;
    case NumberBox::ImageWidth:
        return project.ImageModify.Resize.Width;
    case NumberBox::ImageHeight:
        return project.ImageModify.Resize.Height;
    case NumberBox::ThumbWidth:
        return project.ThumbModify.Resize.Width;
    case NumberBox::ThumbHeight:
        return project.ThumbModify.Resize.Height;
    case NumberBox::TableRows:
        return project.ThumbnailPage.Table.Rows;
    case NumberBox::TableColumns:
        return project.ThumbnailPage.Table.Columns;
    case NumberBox::TableBorder:
        return project.ThumbnailPage.Table.Border;
    case NumberBox::TableCellSpacing:
        return project.ThumbnailPage.Table.CellSpacing;
    case NumberBox::TableCellPadding:
        return project.ThumbnailPage.Table.CellPadding;
    case NumberBox::MaxDirectLinks:
        return project.ThumbnailPage.Links.MaxDirectLinks;
    }
    return project.Layout.FrameSize;
}

namespace {

QString checkedBoxText(const QString& text, NumberBox box) {
    const NumberBoxRange range = NumberBoxRangeOf(box);
    return CheckNumberText(text, range.Minimum, range.NotANumber, range.Maximum);
}

} // namespace

void ApplyFrameSizeRule(GalleryProject& project) {
    FrameLayout& layout = project.Layout;
    layout.FrameSize = checkedBoxText(layout.FrameSize, NumberBox::FrameSize);
    if (layout.FrameSize.isEmpty())
        return;
    // Compares the unrounded number, so in percent mode "99.4" becomes "99" just as "150" does.
    if (layout.FrameSizeInPercent == 1 && ReadNumberText(layout.FrameSize).value_or(0) > 99)
        layout.FrameSize = "99";
    // Only the stored number is rounded: "40.5" stays in the text and 40 is stored.
    const std::optional<int> size = RoundToInt16(ReadNumberText(layout.FrameSize).value_or(0));
    if (!size)
        return;
    if (is(layout.FrameSizingPriority, FrameSizingPriority::ThumbFrameSizeSet))
        project.ThumbFrameSize = *size;
    else
        project.ImageFrameSize = *size;
}

void ApplyNumberBoxRule(GalleryProject& project, NumberBox box) {
    // The plain check alone would miss the percent limit and leave the stored integer out of date.
    if (box == NumberBox::FrameSize) {
        ApplyFrameSizeRule(project);
        return;
    }
    QString& text = NumberBoxText(project, box);
    text = checkedBoxText(text, box);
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
    return is(captionPlacement, CaptionPlacement::AboveImage, CaptionPlacement::BelowImage) ? 1 : 0;
}

void ApplyCaptionPlacementRule(CaptionSettings& captions) {
    if (captions.RegularAlignment < 0)
        captions.RegularAlignment = 0;
}

void ApplyNumberRules(GalleryProject& project) {
    for (const NumberBox box : AllNumberBoxes)
        ApplyNumberBoxRule(project, box);
}

void ApplyAllSettingsRules(GalleryProject& project) {
    ApplyLayoutTypeRule(project);
    ApplyFrameSizeRule(project);
    // Must come before the wrapper page rule: with the slide show on and wrapper pages off, this
    // turns the pages on and the slide show survives. The other way round, the slide show would be
    // switched off.
    ApplySlideShowRule(project);
    ApplyImagePageUseRule(project);
    ApplyCaptionPlacementRule(project.ThumbCaptions);
    ApplyCaptionPlacementRule(project.ImageCaptions);
    // Handles the frame size a second time, which changes nothing because its text is already
    // within the limits.
    ApplyNumberRules(project);
}
