/*
 * Applies the value rules behind the editing dialogs: text and extension clean-up, filter
 * switches, font rounding and copying, link graphics and the browser list. The functions keep no
 * state of their own and work on the values or references passed in. The browser functions share
 * one exact name search and report a refused edit through their result, before the list has been
 * touched.
 */
#include "editorrules.h"

#include <cmath>

#include "projectstate.h"

int FindCDataTerminator(const QString& text) {
    return int(text.indexOf(QStringLiteral("]]>")));
}

QString TextBoxLineBreaks(const QString& shown) {
    QString text = shown;
    // Existing pairs are reduced to a bare LF first; otherwise the next step would turn CR LF into
    // CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

bool StoreChangedText(QString& field, const QString& text, ProjectState& state) {
    if (field == text)
        return false;
    field = text;
    state.IsModified = true;
    return true;
}

QChar NameBoxTypedChar(QChar typed) {
    return typed == QLatin1Char(' ') ? QLatin1Char('_') : typed;
}

QChar ExtensionBoxTypedChar(QChar typed) {
    return typed == QLatin1Char(' ') || typed == QLatin1Char('.') ? QLatin1Char('_') : typed;
}

QString ExtensionForEditing(const QString& storedExtension) {
    QString shown = storedExtension;
    // Dots inside the extension go too, so ".tar.gz" is shown as "targz" and would be stored back
    // as ".targz".
    return shown.remove(QLatin1Char('.'));
}

QString ExtensionForStoring(const QString& editedExtension) {
    return QLatin1Char('.') + editedExtension;
}

// Only the switch is cleared; the neutral value itself stays in the settings.
void ClearNeutralFilters(FilterSettings& filters) {
    if (filters.NoiseValue == 0)
        filters.Noise = 0;
    if (filters.BrightnessValue == 0)
        filters.Brightness = 0;
    if (filters.FadeValue == 255)
        filters.Fade = 0;
}

int MulDivRound(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The rule takes the product in 32 bits, so it wraps; point sizes times pixel
    // densities stay far below that.
    const qint32 product = qint32(quint32(a) * quint32(b));
    // With the default rounding mode a tie goes to the even neighbour: 5 * 1 / 2 is 2.5 and gives
    // 2, 7 * 1 / 2 is 3.5 and gives 4.
    const double rounded = std::nearbyint(double(product) / double(c));
    // The quotient can leave the int range in one case: -2147483648 / -1 is one above the maximum
    // and is clamped to it.
    if (rounded >= 2147483647.0)
        return 2147483647;
    if (rounded <= -2147483648.0)
        return -2147483647 - 1;
    return int(rounded);
}

int PointSizeFromTenths(int tenths) {
    return int(std::nearbyint(double(tenths) / 10.0));
}

FontRecord WatermarkFontRecord(const WatermarkSettings& watermark) {
    FontRecord font;
    font.Name = watermark.FontName;
    font.Weight = watermark.FontWeight;
    font.Size = watermark.FontSize;
    font.Underline = watermark.FontUnderline;
    font.Italic = watermark.FontItalic;
    font.StrikeOut = watermark.FontStrikeOut;
    font.Color = watermark.FontColor;
    return font;
}

void StoreWatermarkFont(WatermarkSettings& watermark, const FontRecord& font) {
    watermark.FontWeight = font.Weight;
    watermark.FontItalic = font.Italic;
    watermark.FontUnderline = font.Underline;
    watermark.FontSize = font.Size;
    watermark.FontName = font.Name;
    watermark.FontStrikeOut = font.StrikeOut;
    watermark.FontColor = font.Color;
}

QString PageLinkDialogCaption(const QString& title) {
    return QLatin1Char('"') + title + QStringLiteral("\" Link");
}

void CompleteLinkGraphics(QString& graphic, QString& disabledGraphic) {
    // Both empty or both filled: there is nothing to copy, or nothing to copy into.
    if (graphic.isEmpty() == disabledGraphic.isEmpty())
        return;
    if (disabledGraphic.isEmpty())
        disabledGraphic = graphic;
    else
        graphic = disabledGraphic;
}

int FindBrowserRow(const QList<BrowserEntry>& browsers, const QString& name) {
    for (int row = 0; row < browsers.size(); ++row) {
        if (browsers.at(row).Name == name)
            return row;
    }
    return -1;
}

BrowserEditResult AddBrowserRow(QList<BrowserEntry>& browsers, const BrowserEntry& browser) {
    if (browsers.size() >= MaxBrowserCount)
        return BrowserEditResult::LimitReached;
    if (FindBrowserRow(browsers, browser.Name) >= 0)
        return BrowserEditResult::DuplicateName;
    browsers.prepend(browser);
    return BrowserEditResult::Done;
}

BrowserEditResult EditBrowserRow(QList<BrowserEntry>& browsers, int row, const BrowserEntry& browser) {
    if (row < 0 || row >= browsers.size())
        return BrowserEditResult::NoSelection;
    // Tested before the duplicate search, which would otherwise find this very row and refuse a
    // change of location.
    if (browsers.at(row).Name == browser.Name) {
        browsers[row].Location = browser.Location;
        return BrowserEditResult::Done;
    }
    if (FindBrowserRow(browsers, browser.Name) >= 0)
        return BrowserEditResult::DuplicateName;
    // The old row goes first, because prepending would shift it to row + 1.
    browsers.removeAt(row);
    browsers.prepend(browser);
    return BrowserEditResult::Done;
}

int RemoveBrowserRow(QList<BrowserEntry>& browsers, int row) {
    if (row < 0 || row >= browsers.size())
        return -1;
    browsers.removeAt(row);
    if (row < browsers.size())
        return row;
    // The last row was removed: from three rows, removing row 2 gives 1; from a single row,
    // removing row 0 gives -1.
    return int(browsers.size()) - 1;
}

QString AboutVersionText(int major, int minor, int revision) {
    return QStringLiteral("Version %1.%2 (Build %3)").arg(major).arg(minor).arg(revision);
}
