#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct GalleryProject;
struct CaptionSettings;

// Value rules that the main window runs when a control changes. They live on the
// model so the defaults, the project reader and the window apply them alike.
// Callers mark the project modified; these only change values. Showing, hiding and
// enabling dependent controls stays in the window.

// Layout 0 forces the single frame's target "_self"; a two-frame layout replaces a
// frame target keyword by "image_frame".
void ApplyLayoutTypeRule(GalleryProject& project);

// The frame-size box: the number check (1 to 32767, "1" for what is no number), at
// most 99 in percent mode, then the number stored in ThumbFrameSize or
// ImageFrameSize by the sizing priority. An empty text stores nothing.
void ApplyFrameSizeRule(GalleryProject& project);

// Slide show on switches wrapper pages on.
void ApplySlideShowRule(GalleryProject& project);

// Wrapper pages off switches the slide show off.
void ApplyImagePageUseRule(GalleryProject& project);

// The caption alignment list is refilled for the placement; its position is kept,
// and becomes 0 when nothing was selected (below 0).
void ApplyCaptionPlacementRule(CaptionSettings& captions);

// 0 for placements beside the image (top/center/bottom), 1 above or below it
// (left/center/right); no selection (below 0) counts as beside.
int CaptionAlignmentKind(int captionPlacement);

// The number check of a numeric box as the user types: empty stays empty; a text
// that does not read as a number becomes notANumber; a number below minimum becomes
// minimum and one that rounds to more than maximum becomes maximum, in decimal digits;
// any other text stays as typed.
QString CheckNumberText(const QString& text, int minimum, const QString& notANumber, int maximum);

// The main window's numeric boxes.
enum class NumberBox {
    FrameSize,
    SlideShowAutoStartDelay,
    SlideShowDelay,
    ImageWidth,
    ImageHeight,
    ThumbWidth,
    ThumbHeight,
    TableRows,
    TableColumns,
    TableBorder,
    TableCellSpacing,
    TableCellPadding,
    MaxDirectLinks,
};
inline constexpr NumberBox AllNumberBoxes[] = {
    NumberBox::FrameSize,        NumberBox::SlideShowAutoStartDelay,
    NumberBox::SlideShowDelay,   NumberBox::ImageWidth,
    NumberBox::ImageHeight,      NumberBox::ThumbWidth,
    NumberBox::ThumbHeight,      NumberBox::TableRows,
    NumberBox::TableColumns,     NumberBox::TableBorder,
    NumberBox::TableCellSpacing, NumberBox::TableCellPadding,
    NumberBox::MaxDirectLinks,
};

// What a numeric box keeps (CheckNumberText with these). Maximum is the largest number
// the project file reader takes for the setting (16 bits, 32 for the image sizes), so
// a project the window saves always opens again. The box's spinner steps from
// SpinMinimum to SpinMaximum.
struct NumberBoxRange {
    int Minimum;
    int Maximum;
    QString NotANumber;
    int SpinMinimum;
    int SpinMaximum;
};
NumberBoxRange NumberBoxRangeOf(NumberBox box);

// The setting the box edits.
QString& NumberBoxText(GalleryProject& project, NumberBox box);

// The box's rule as the window runs it on every change: the number check, and for the
// frame size ApplyFrameSizeRule.
void ApplyNumberBoxRule(GalleryProject& project, NumberBox box);

// Every numeric box's rule at once.
void ApplyNumberRules(GalleryProject& project);

// Every value rule in the order the defaults and the project reader run them:
// layout, frame size, slide show, wrapper pages, caption placements, numbers.
void ApplyAllSettingsRules(GalleryProject& project);

// A typed number as the window reads it: blanks around it ignored, fractions and
// exponents accepted (the C locale first, then the user's locale); nothing for a
// text that is not a finite number.
std::optional<double> ReadNumberText(const QString& text);

// Nearest whole number, a half to the even neighbour; nothing outside 16 bits.
std::optional<int> RoundToInt16(double value);

bool IsFrameTargetKeyword(const QString& name);
