#pragma once

#include <QString>
#include <QStringList>

struct GalleryProject;

// Value rules that the main window runs when a control changes. They live on the
// model so the defaults, the project reader and the window apply them alike.
// Callers mark the project modified; these only change values.

// Layout 0 forces the single frame's target "_self"; a two-frame layout replaces a
// frame target keyword by "image_frame".
void ApplyLayoutTypeRule(GalleryProject& project);

// Lower bound 1, at most 99 in percent mode; stores the number in ThumbFrameSize or
// ImageFrameSize by the sizing priority.
void ApplyFrameSizeRule(GalleryProject& project);

// Slide show on switches wrapper pages on.
void ApplySlideShowRule(GalleryProject& project);

// Wrapper pages off switches the slide show off.
void ApplyImagePageUseRule(GalleryProject& project);

// A non-empty number text below the bound becomes the bound.
QString ApplyLowerBound(const QString& numberText, int bound);

// The number the original's Val() would read: leading blanks skipped, optional
// sign, then digits; anything else ends the number (0 when none).
long long NumberTextValue(const QString& text);

bool IsFrameTargetKeyword(const QString& name);
