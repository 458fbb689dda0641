/*
 * Converts between the project's colour values and QColor, and runs modal colour and font choosers
 * over values the caller owns. The colour chooser lends the caller's custom colour table to Qt's
 * global one while its dialog is open. The font chooser reaches a colour service from its own
 * button, and DisplayColorDialog2 puts the project state in front of one. The caller's values are
 * written after a confirmed dialog, so a cancel leaves them as they were.
 */
#include "colordialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "project/colortext.h"
#include "project/projectstate.h"
#include "ui/widgets/colourbutton.h"

QColor ColourToQColor(Colour colour) {
    return QColor(ColourToRgb(colour));
}

Colour QColorToColour(const QColor& colour) {
    return RgbToColour(colour.rgb());
}

namespace {

CustomColorTable currentQtCustomColors() {
    CustomColorTable table{};
    for (int i = 0; i < int(table.size()); ++i)
        table[i] = QColorToColour(QColorDialog::customColor(i));
    return table;
}

void setQtCustomColors(const CustomColorTable& table) {
    for (int i = 0; i < int(table.size()); ++i)
        QColorDialog::setCustomColor(i, ColourToQColor(table[i]));
}

} // namespace

bool QtColorDialogService::ShowColorDialog(QWidget* owner, Colour& colour, CustomColorTable& customColors) {
    // Saved before the next line overwrites Qt's global table, and put back after OK and cancel
    // alike.
    const CustomColorTable outside = currentQtCustomColors();
    setQtCustomColors(customColors);
    bool confirmed = false;
    QColor chosen;
    {
        QColorDialog dialog(ColourToQColor(colour), owner);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        confirmed = answer ? answer(dialog) : dialog.exec() == QDialog::Accepted;
        // Read inside the block, because the dialog is destroyed at its end.
        chosen = dialog.currentColor();
    }
    if (confirmed) {
        colour = QColorToColour(chosen);
        // Must come before the restore below, which would replace the user's edits with the
        // outside colours.
        customColors = currentQtCustomColors();
    }
    setQtCustomColors(outside);
    return confirmed;
}

bool QtFontDialogService::ShowFontDialog(QWidget* owner, const QString&, FontRecord& font) {
    // An empty name, or a size or weight of 0 or less, keeps the default font's own value.
    QFont initial;
    if (!font.Name.isEmpty())
        initial.setFamily(font.Name);
    if (font.Size > 0)
        initial.setPointSize(font.Size);
    // QFont accepts weights from 1 to 1000, so a stored 1200 is taken as 1000.
    if (font.Weight > 0)
        initial.setWeight(QFont::Weight(qBound(1, font.Weight, 1000)));
    initial.setItalic(font.Italic != 0);
    initial.setUnderline(font.Underline != 0);
    initial.setStrikeOut(font.StrikeOut != 0);

    QDialog window(owner);
    window.setWindowTitle(QStringLiteral("Font"));
    auto* chooser = new QFontDialog(&window);
    // A QFontDialog is a window of its own by default; the plain widget flag lets it sit in this
    // window's layout.
    chooser->setWindowFlags(Qt::Widget);
    chooser->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    chooser->setCurrentFont(initial);
    // The button works on this copy, so font.Color survives a cancel.
    Colour colour = font.Color;
    auto* colourButton = new QPushButton(QStringLiteral("&Color..."), &window);
    auto showColour = [colourButton, &colour] { ShowColourOnButton(colourButton, ColourToQColor(colour)); };
    showColour();
    QObject::connect(colourButton, &QPushButton::clicked, &window, [&] {
        Colour picked = colour;
        // Custom colours confirmed here stay in m_fontCustomColors even when the font window is
        // cancelled afterwards.
        if (m_colors.ShowColorDialog(&window, picked, m_fontCustomColors)) {
            colour = picked;
            showColour();
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(colourButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(chooser);
    layout->addLayout(bottom);

    const bool confirmed = answer ? answer(*chooser, colour) : window.exec() == QDialog::Accepted;
    if (!confirmed)
        return false;
    const QFont chosen = chooser->currentFont();
    font.Weight = int(chosen.weight());
    // Set flags are stored as -1, while the reading above takes any nonzero value as set.
    font.Italic = chosen.italic() ? -1 : 0;
    font.Underline = chosen.underline() ? -1 : 0;
    font.Name = chosen.family();
    // The size is passed on in whole tenths, rounded: 10.46 points become 105.
    font.Size = PointSizeFromTenths(int(std::lround(chosen.pointSizeF() * 10.0)));
    font.Color = colour;
    font.StrikeOut = chosen.strikeOut() ? -1 : 0;
    return true;
}

bool DisplayColorDialog2(ColorDialogService& colors, QWidget* owner, Colour& colour, ProjectState& state) {
    // A copy goes in, so the state keeps its table even if a service changes it and then returns
    // false.
    CustomColorTable table = state.CustomColors;
    if (!colors.ShowColorDialog(owner, colour, table))
        return false;
    state.CustomColors = table;
    return true;
}
