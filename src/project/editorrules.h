#pragma once

#include <QList>
#include <QString>

#include "galleryproject.h"
#include "preferences.h"

struct ProjectState;

// Value rules of the editing dialogs, kept on the model side so they are tested
// without windows. The dialogs only bind controls to them.

// The 0-based position of the first "]]>" in a code text (it would end the project
// file's CDATA section); -1 when there is none.
int FindCDataTerminator(const QString& text);

// A multi-line box gives its line breaks as CR LF, the form the project file reader
// and the defaults use, so an untouched text compares equal to its field.
QString TextBoxLineBreaks(const QString& shown);

// Stores text into field when it differs (exact comparison) and marks the project
// modified; an equal text changes nothing. True when stored.
bool StoreChangedText(QString& field, const QString& text, ProjectState& state);

// The character a typed character becomes in a frame name, sub-folder or prefix box
// (a blank is "_"), and in a page extension box (a blank or "." is "_").
QChar NameBoxTypedChar(QChar typed);
QChar ExtensionBoxTypedChar(QChar typed);

// A page extension as its box shows it (every "." removed) and as it is stored
// ("." in front; an empty box gives ".").
QString ExtensionForEditing(const QString& storedExtension);
QString ExtensionForStoring(const QString& editedExtension);

// Apply of the filters dialog: a filter left at its neutral value is switched off
// (noise 0, brightness 0, fade 255).
void ClearNeutralFilters(FilterSettings& filters);

// a x b / c in double precision, rounded half to even; -1 when c is 0. The product
// is formed in 32 bits, as the font height rule expects.
int MulDivRound(int a, int b, int c);

// Font chooser point sizes come in tenths; whole points round half to even
// (105 gives 10, 115 gives 12).
int PointSizeFromTenths(int tenths);

// The font as it travels between the watermark dialog and the font chooser. Truth
// values are -1 and 0.
struct FontRecord {
    QString Name;
    int Weight = 0;
    int Size = 0;
    int Underline = 0;
    int Italic = 0;
    int StrikeOut = 0;
    Colour Color = 0;
    bool operator==(const FontRecord&) const = default;
};

FontRecord WatermarkFontRecord(const WatermarkSettings& watermark);
// Copies the font fields back (the text, alpha, placement and switch stay).
void StoreWatermarkFont(WatermarkSettings& watermark, const FontRecord& font);

// The caption of the page-link dialog: the link's title in double quotes, a blank
// and "Link".
QString PageLinkDialogCaption(const QString& title);

// The page-link dialog's close rule: with a disabled graphic offered and exactly one
// of the two graphic paths empty, the empty one takes the other.
void CompleteLinkGraphics(QString& graphic, QString& disabledGraphic);

// The browser list editor. Names are compared exactly (the edit's same-name test
// does the same), so a rename that only changes letter case is allowed.
enum class BrowserEditResult { Done, LimitReached, DuplicateName, NoSelection };

inline const QString BrowserLimitTitle = QStringLiteral("Reached Browser Limit");
inline const QString BrowserLimitText = QStringLiteral("You cannot list more than 8 Browsers.");
inline const QString DuplicateBrowserTitle = QStringLiteral("Duplicate Browser Name");
inline const QString DuplicateBrowserText =
    QStringLiteral("A Browser with this Name already exists in the Browser List. Please rename it.");
inline const QString NoBrowserSelectedTitle = QStringLiteral("No Browser selected");
inline const QString NoBrowserSelectedText =
    QStringLiteral("Please select one of the Browsers in the List first.");

int FindBrowserRow(const QList<BrowserEntry>& browsers, const QString& name);
// A new browser goes in as the first row. LimitReached with 8 rows, DuplicateName
// when the name is listed; the list is unchanged then.
BrowserEditResult AddBrowserRow(QList<BrowserEntry>& browsers, const BrowserEntry& browser);
// Edits row: the same name replaces only the location in place; a new name puts the
// browser first and removes the old row (the count never changes). DuplicateName
// leaves the list as it was.
BrowserEditResult EditBrowserRow(QList<BrowserEntry>& browsers, int row, const BrowserEntry& browser);
// Removes row and returns the row to select then: the one now at row, else the new
// last row, -1 for an empty list. A row outside the list changes nothing.
int RemoveBrowserRow(QList<BrowserEntry>& browsers, int row);

// "Version 3.0 (Build 0)": major, minor and revision as plain decimal numbers.
QString AboutVersionText(int major, int minor, int revision);
