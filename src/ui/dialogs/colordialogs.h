#pragma once

#include <QColor>

#include <array>
#include <functional>

#include "project/editorrules.h"
#include "project/galleryproject.h"

class QColorDialog;
class QDialog;
class QFontDialog;
class QWidget;
struct ProjectState;

using CustomColorTable = std::array<Colour, 16>;

QColor ColourToQColor(Colour colour);
Colour QColorToColour(const QColor& colour);

// The colour chooser. On true the colour holds the choice and the table the custom
// colours as the user left them; on false nothing changes.
class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    virtual bool ShowColorDialog(QWidget* owner, Colour& colour, CustomColorTable& customColors) = 0;
};

// The font chooser with the text colour. The title is accepted and not shown (the
// chooser keeps its own). On true the record holds the choice.
class FontDialogService {
public:
    virtual ~FontDialogService() = default;
    virtual bool ShowFontDialog(QWidget* owner, const QString& title, FontRecord& font) = 0;
};

// A non-native QColorDialog. Qt keeps the custom colours globally; they are set from
// the caller's table before the dialog and put back as they were afterwards, so no
// other caller sees colours that belong to this table.
class QtColorDialogService : public ColorDialogService {
public:
    // Test hook: answers the dialog instead of exec(); true means OK.
    std::function<bool(QColorDialog& dialog)> answer;

    bool ShowColorDialog(QWidget* owner, Colour& colour, CustomColorTable& customColors) override;
};

// A non-native QFontDialog inside a small window with a colour button (the Qt
// chooser has no text colour).
class QtFontDialogService : public FontDialogService {
public:
    explicit QtFontDialogService(ColorDialogService& colors) : m_colors(colors) {}
    // Test hook: answers the chooser instead of exec(); true means OK. colour is the
    // text colour the chooser will hand back.
    std::function<bool(QFontDialog& chooser, Colour& colour)> answer;

    bool ShowFontDialog(QWidget* owner, const QString& title, FontRecord& font) override;

private:
    ColorDialogService& m_colors;
    CustomColorTable m_fontCustomColors{};
};

// The main window's colour chooser: the project state's custom colours go in and
// are kept only when the user confirms.
bool DisplayColorDialog2(ColorDialogService& colors, QWidget* owner, Colour& colour, ProjectState& state);
