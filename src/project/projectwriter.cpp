/*
 * Turns the gallery settings and the image rows into the XML text of a project file and puts that
 * text on disk. The document is built completely in memory first, by a writer that walks the
 * settings in one fixed order and keeps the element nesting balanced. Each text from the user is
 * checked on its way out for characters XML cannot hold, and the first one found is remembered
 * with a phrase naming where it sits. Writing goes on after such a find, but the finished document
 * is then dropped and the phrase goes back to the caller. The target file is opened only once a
 * complete document exists, so a refused save leaves an existing file as it was.
 */
#include "projectwriter.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "colortext.h"
#include "enumerations.h"
#include "settingsrules.h"
#include "platform/productinfo.h"
#include "platform/savefile.h"

using Enumerations::CaptionPlacement;
using Enumerations::DescriptionPlacement;
using Enumerations::LayoutType;
using Enumerations::LinkPlacement;
using Enumerations::SlideShowBeginWith;

namespace {

// The word of a choice, or nothing for a value outside the list.
std::optional<QString> word(const QStringList& words, int value) {
    // Settings hold plain ints, so a number outside the list can get here. It gives nothing
    // instead of an out-of-range index, and optionalAttribute then leaves the attribute out.
    if (value < 0 || value >= words.size())
        return std::nullopt;
    return words[value];
}

// In these lists a word's position is the number the setting holds: layout 0 is written as
// "singleframe", 3 as "thumbstop". Inserting or reordering words would change what existing
// numbers are saved as.
const QStringList layoutWords{"singleframe", "thumbsleft", "thumbsright", "thumbstop", "thumbsbottom"};
const QStringList beginWithWords{"firstThumbPage", "firstImage"};
const QStringList afterImageWords{"nextImage", "thumbPage", "firstThumbPage"};
const QStringList startOverWords{"firstThumbPage", "firstImage", "stop"};
const QStringList captionPlaceWords{"left", "right", "above", "below"};
// Alignment shares one number range between two lists: 0 means "top" beside an image but "left"
// above or below it, and 2 means "bottom" or "right". The placement decides which list applies.
const QStringList besideAlignWords{"top", "center", "bottom"};
const QStringList aboveBelowAlignWords{"left", "center", "right"};
// Position 0 is an empty slot that moves the real words to 1 through 4. The list is indexed
// directly, without word(), so the range check in descriptionFrames has to come first.
const QStringList descriptionPlaceWords{"", "left", "right", "top", "bottom"};
const QStringList watermarkPositionWords{"topleft",
                                         "topcenter",
                                         "topright",
                                         "leftcenter",
                                         "center",
                                         "rightcenter",
                                         "bottomleft",
                                         "bottomcenter",
                                         "bottomright",
                                         "toplefttobottomright",
                                         "bottomlefttotopright"};
const QStringList tableAlignWords{"fitToPage", "left", "center", "right"};
// Position 0 is an empty slot here too, and 3 stands for both places in one value, "top,bottom".
// pageLinks checks the range before it indexes.
const QStringList linkPlaceWords{"", "top", "bottom", "top,bottom"};

// The first character XML 1.0 cannot hold (a file with it could not be read back);
// nothing when every character can be held.
std::optional<char16_t> unholdableCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Below 0x20, XML 1.0 allows only tab, line feed and carriage return, not even as
        // character references, so escaping could not save the others.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return c;
        if (c == 0xFFFE || c == 0xFFFF)
            return c;
        // Characters above U+FFFF take two UTF-16 units. U+1F600 is D83D followed by DE00 and
        // passes as a pair, while D83D at the end of the text or before an ordinary letter is
        // returned as unholdable.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return c;
            // Steps over the low half of the pair just accepted; otherwise the next round would
            // report it as a lone low surrogate.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            // A low surrogate reached here has no high one before it, because the low half of a
            // valid pair is skipped.
            return c;
        }
    }
    return std::nullopt;
}

// Every text that comes from the user is written with what holds it ("the gallery
// title"), so a refused save can say where the character is that the file cannot hold.
class Writer {
public:
    explicit Writer(QIODevice* device) : m_xml(device) {}

    bool write(const GalleryProject& p, const QList<ImageEntry>& rows);
    // Why write failed: the first value that could not be written; "" for other faults.
    const QString& refusal() const { return m_refusal; }

private:
    // Each start needs its own end. Attributes go only into a start tag that is still open, so
    // they must be written before the element's first child or CDATA text.
    void start(const char* name) { m_xml.writeStartElement(QLatin1String(name)); }
    void end() { m_xml.writeEndElement(); }
    // Only the first reason is kept; later ones are ignored, so the message names the earliest
    // fault in document order.
    void refuse(const QString& reason) {
        if (m_refusal.isEmpty())
            m_refusal = reason;
    }
    // Records a refusal but does not stop the writing. The value still goes into the document,
    // which write() then reports as failed. A vertical tab in the title gives "The gallery title
    // holds a character that a project file cannot hold (U+000B).", with the holder's first letter
    // raised and the code padded to four digits.
    void check(const QString& text, const QString& holder) {
        if (const std::optional<char16_t> c = unholdableCharacter(text)) {
            const QString code = QString::number(*c, 16).toUpper().rightJustified(4, '0');
            refuse(holder.left(1).toUpper() + holder.mid(1) +
                   " holds a character that a project file cannot hold (U+" + code + ").");
        }
    }
    // A value the program itself makes (a number, a word, a colour).
    void attribute(const char* name, const QString& value) {
        m_xml.writeAttribute(QLatin1String(name), value);
    }
    void attribute(const char* name, int value) { attribute(name, QString::number(value)); }
    // A text the user typed or chose.
    void attribute(const char* name, const QString& value, const QString& holder) {
        check(value, holder);
        attribute(name, value);
    }
    // Leaves the attribute out completely when there is no value, rather than writing it empty.
    void optionalAttribute(const char* name, const std::optional<QString>& value) {
        if (value)
            attribute(name, *value);
    }
    void colorAttribute(const char* name, Colour value) { attribute(name, ColorToHex(value)); }
    // The text goes in as it is, without escaping by the caller; the stream writer splits the
    // section itself where the text contains "]]>".
    void cdata(const QString& text, const QString& holder) {
        check(text, holder);
        m_xml.writeCDATA(text);
    }
    // An element whose only content is a CDATA section.
    void cdataElement(const char* name, const QString& text, const QString& holder) {
        // Also writes the element for an empty text. Where an empty text should leave no element,
        // use the variant below.
        start(name);
        cdata(text, holder);
        end();
    }
    void cdataElementUnlessEmpty(const char* name, const QString& text, const QString& holder) {
        if (!text.isEmpty())
            cdataElement(name, text, holder);
    }

    void layout(const GalleryProject& p);
    void captions(const CaptionSettings& c, const QString& side);
    void descriptionFrames(const DescriptionFrameSettings& d, const QString& side);
    void size(const ResizeSettings& r, bool withPhysicalResize, const QString& side);
    void filters(const FilterSettings& f);
    void watermark(const WatermarkSettings& w, const QString& side);
    void quality(const ModifySettings& m, bool countWatermark);
    void pageColors(const PageColors& c);
    bool pageLinks(const PageLinkSet& links, bool thumbnailPage, const QString& pages);
    void link(const char* name, const PageLink& l, const char* disabledName, const QString& holder);

    QXmlStreamWriter m_xml;
    // Never cleared, so a Writer serves one document only.
    QString m_refusal;
};

// A link graphic keeps its path as typed; an empty one stays empty.
QString linkUrl(const QString& path) {
    return path.isEmpty() ? QString() : QStringLiteral("file://") + path;
}

void Writer::layout(const GalleryProject& p) {
    const FrameLayout& l = p.Layout;
    start("LAYOUT");
    optionalAttribute("TYPE", word(layoutWords, l.LayoutType));
    attribute("IMAGEFRAMENAME", l.ImageFrameName, "the image frame name");
    attribute("THUMBFRAMENAME", l.ThumbFrameName, "the thumbnail frame name");
    // The percent flag is folded into the text: size "25" with the flag at 1 is saved as "25%",
    // otherwise as "25".
    attribute("FRAMESIZE", l.FrameSize + (l.FrameSizeInPercent == 1 ? "%" : ""), "the frame size");
    attribute("RESIZABLE", l.FramesResizable);
    attribute("BORDERS", l.FrameBorders);
    // Slide show settings are saved only when the layout is a single frame and the show is
    // enabled; with any other layout they are left out even if enabled.
    if (is(l.LayoutType, LayoutType::SingleFrame) && p.SlideShow.Enabled != 0) {
        const SlideShowSettings& s = p.SlideShow;
        // Auto start counts only when the show begins at the first thumbnail page. With AutoStart
        // 1 and another beginning, AUTOSTART is saved as "0" and the start delay is left out.
        const bool autoStart = s.AutoStart == 1 && is(s.BeginWith, SlideShowBeginWith::FirstThumbPage);
        start("SLIDESHOW");
        optionalAttribute("FIRSTSLIDE", word(beginWithWords, s.BeginWith));
        optionalAttribute("NEXTSLIDE", word(afterImageWords, s.AfterImage));
        optionalAttribute("STARTOVER", word(startOverWords, s.StartOverWith));
        attribute("AUTOSTART", autoStart ? "1" : "0");
        if (autoStart)
            attribute("AUTOSTARTDELAY", s.AutoStartDelay, "the slide show's start delay");
        attribute("DELAY", s.Delay, "the slide show's delay");
        end();
    }
    end();
}

// Writes up to two CAPTION elements, regular before pop-up, each only when its flag is exactly 1.
// The side, "images" or "thumbnails", is used only in refusal messages and never reaches the file.
void Writer::captions(const CaptionSettings& c, const QString& side) {
    if (c.RegularEnabled == 1) {
        start("CAPTION");
        attribute("TYPE", "regular");
        optionalAttribute("PLACE", word(captionPlaceWords, c.RegularPlacement));
        const bool aboveOrBelow =
            is(c.RegularPlacement, CaptionPlacement::AboveImage, CaptionPlacement::BelowImage);
        // The same alignment number needs the word list that fits the placement: 2 is "right"
        // above or below the image and "bottom" beside it. Any placement other than above or below
        // uses the beside list.
        optionalAttribute("ALIGN",
                          word(aboveOrBelow ? aboveBelowAlignWords : besideAlignWords, c.RegularAlignment));
        cdata(c.RegularCaption, "the regular caption of the " + side);
        end();
    }
    if (c.PopupEnabled == 1) {
        start("CAPTION");
        attribute("TYPE", "popup");
        cdata(c.PopupCaption, "the pop-up caption of the " + side);
        end();
    }
}

// Header and footer elements are both written even when their texts are empty. A placement outside
// the four positions leaves out PLACE and ALIGN together, but the header text is still saved.
void Writer::descriptionFrames(const DescriptionFrameSettings& d, const QString& side) {
    start("DESCRIPTIONHEADER");
    if (between(d.Placement, DescriptionPlacement::LeftOfImage, DescriptionPlacement::BelowImage)) {
        attribute("PLACE", descriptionPlaceWords[d.Placement]);
        const bool beside =
            is(d.Placement, DescriptionPlacement::LeftOfImage, DescriptionPlacement::RightOfImage);
        optionalAttribute("ALIGN", word(beside ? besideAlignWords : aboveBelowAlignWords, d.Alignment));
    }
    cdata(d.Header, "the description header of the " + side);
    end();
    cdataElement("DESCRIPTIONFOOTER", d.Footer, "the description footer of the " + side);
}

// With the aspect ratio kept, only the side that was set is saved: SetWidth 1 gives WIDTH alone,
// SetWidth 0 gives HEIGHT alone. Without it both are saved. At least one of the two is therefore
// present in each SIZE element.
void Writer::size(const ResizeSettings& r, bool withPhysicalResize, const QString& side) {
    start("SIZE");
    const bool keepAspectRatio = r.KeepAspectRatio != 0;
    attribute("KEEPASPECTRATIO", keepAspectRatio ? "1" : "0");
    if (!keepAspectRatio || r.SetWidth != 0)
        attribute("WIDTH", r.Width, "the width of the " + side);
    if (!keepAspectRatio || r.SetWidth == 0)
        attribute("HEIGHT", r.Height, "the height of the " + side);
    if (withPhysicalResize)
        attribute("PHYSICALRESIZE", r.PhysicalResize);
    end();
}

// Each filter that is on becomes its own FILTER element, told apart by TYPE. The values of a
// filter that is off are not saved.
void Writer::filters(const FilterSettings& f) {
    if (f.Grayscale == 1) {
        start("FILTER");
        attribute("TYPE", "grayscale");
        end();
    }
    if (f.Noise == 1) {
        start("FILTER");
        attribute("TYPE", "noise");
        attribute("RANDOM", f.NoiseRandom);
        attribute("VALUE", f.NoiseValue);
        end();
    }
    if (f.Brightness == 1) {
        start("FILTER");
        attribute("TYPE", "brightness");
        attribute("VALUE", f.BrightnessValue);
        end();
    }
    if (f.Fade == 1) {
        start("FILTER");
        attribute("TYPE", "fade");
        attribute("VALUE", f.FadeValue);
        end();
    }
}

// Writes nothing unless the flag is 1. FONT is a child of FILTER, so all the FILTER attributes
// have to be out before it starts.
void Writer::watermark(const WatermarkSettings& w, const QString& side) {
    if (w.Enabled != 1)
        return;
    start("FILTER");
    attribute("TYPE", "watermark");
    attribute("CAPTION", w.Text, "the watermark text of the " + side);
    attribute("ALPHA", w.Alpha);
    optionalAttribute("AUTOPOSITION", word(watermarkPositionWords, w.TextPlacement));
    start("FONT");
    attribute("FACE", w.FontName, "the watermark font of the " + side);
    attribute("HEIGHT", w.FontSize);
    attribute("WEIGHT", w.FontWeight);
    attribute("ITALIC", w.FontItalic);
    attribute("UNDERLINE", w.FontUnderline);
    attribute("STRIKEOUT", w.FontStrikeOut);
    colorAttribute("COLOR", w.FontColor);
    end();
    end();
}

// Adding the flags counts the active filters, given that each is 0 or 1. With all of them off and
// the quality at its default nothing is written; one filter on, or a changed quality, is enough to
// write it. The watermark joins the count for images but not for thumbnails.
void Writer::quality(const ModifySettings& m, bool countWatermark) {
    const FilterSettings& f = m.Filters;
    int active = f.Grayscale + f.Noise + f.Brightness + f.Fade;
    if (countWatermark)
        active += m.Watermark.Enabled;
    // A quality chosen for resized images would otherwise be lost when no filter is on.
    if (active <= 0 && m.Quality == ModifySettings().Quality)
        return;
    start("FILTER");
    attribute("TYPE", "quality");
    attribute("VALUE", m.Quality);
    end();
}

// Adds attributes to whatever element is open instead of starting one, so callers must call it
// before writing that element's first child.
void Writer::pageColors(const PageColors& c) {
    if (c.Enabled != 1)
        return;
    colorAttribute("BGCOLOR", c.BGColor);
    colorAttribute("TEXT", c.FGColor);
    colorAttribute("LINK", c.LinkColor);
    colorAttribute("ALINK", c.ActiveLinkColor);
    colorAttribute("VLINK", c.VisitedLinkColor);
}

void Writer::link(const char* name, const PageLink& l, const char* disabledName, const QString& holder) {
    start(name);
    attribute("CAPTION", l.Label, "the caption of " + holder);
    attribute("IMAGE", linkUrl(l.Graphic), "the graphic of " + holder);
    // A null name marks a link that has no disabled graphic, as with the Index link.
    if (disabledName)
        attribute(disabledName, linkUrl(l.DisabledGraphic), "the disabled graphic of " + holder);
    end();
}

// Returns false only for a direct-link maximum that cannot be read as a number. That can happen
// only for thumbnail pages, which is why the image page call needs no check of the result.
bool Writer::pageLinks(const PageLinkSet& links, bool thumbnailPage, const QString& pages) {
    start("PAGELINKS");
    if (thumbnailPage && links.DirectLinks == 1) {
        const std::optional<double> number = ReadNumberText(links.MaxDirectLinks);
        // Two steps can fail here: reading the text as a number, and rounding it to a 16-bit
        // integer. Both end as an empty maxLinks and the same refusal.
        const std::optional<int> maxLinks = number ? RoundToInt16(*number) : std::nullopt;
        if (!maxLinks) {
            refuse("The maximum number of direct links is not a number.");
            return false;
        }
        // Zero means no limit and is saved as "all"; a text of "12" is saved as "12".
        attribute("DIRECT", *maxLinks == 0 ? QStringLiteral("all") : QString::number(*maxLinks));
    }
    if (between(links.Placement, LinkPlacement::Above, LinkPlacement::AboveAndBelow))
        attribute("PLACE", linkPlaceWords[links.Placement]);
    const auto holder = [&](const char* link) { return QString("the %1 link of the %2").arg(link, pages); };
    // First and Previous share the attribute name FIRSTIMAGE for the disabled graphic, and Last
    // and Next share LASTIMAGE. Each sits on its own element, so they do not clash.
    link("FIRST", links.First, "FIRSTIMAGE", holder("First"));
    link("LAST", links.Last, "LASTIMAGE", holder("Last"));
    link("PREVIOUS", links.Previous, "FIRSTIMAGE", holder("Previous"));
    link("NEXT", links.Next, "LASTIMAGE", holder("Next"));
    if (!thumbnailPage)
        link("INDEX", links.Index, nullptr, holder("Index"));
    end();
    return true;
}

// The order of the calls is the order of the elements in the file. The result is true only if no
// value was refused and the stream had no error; after false, the bytes written so far must not be
// used.
bool Writer::write(const GalleryProject& p, const QList<ImageEntry>& rows) {
    start("GALLERYPROJECT");
    attribute("VERSION", ProductVersion);
    start("META");
    attribute("NAME", "GENERATOR");
    attribute("CONTENT", ProductGenerator);
    end();

    start("GALLERY");
    attribute("TITLE", p.Title, "the gallery title");
    cdataElementUnlessEmpty("HEAD", p.HeadCode, "the HEAD code of the index page");
    cdataElementUnlessEmpty("INFO", p.Info, "the gallery information");
    layout(p);

    start("IMAGES");
    attribute("FOLDER", p.ImageSubFolder, "the image sub-folder");
    for (int i = 0; i < rows.size(); ++i) {
        const ImageEntry& row = rows[i];
        // The name is filled in last, so a "%1" inside a file name stays as it is instead of being
        // taken for a marker.
        const QString image = QString("image %1 \"%2\"").arg(i + 1).arg(row.Name);
        start("IMAGE");
        // Rows are numbered from 1 in the file, and THUMBNAIL elements below refer to the same
        // numbers.
        attribute("INDEX", i + 1);
        // The name cannot be quoted when it holds the character itself.
        attribute("NAME", row.Name, QString("the name of image %1").arg(i + 1));
        // Local paths are POSIX paths: a "\" is part of a file name and stays.
        attribute("SOURCE", QStringLiteral("file://") + row.SourcePath, "the source path of " + image);
        cdataElementUnlessEmpty("DESCRIPTION", row.Description, "the description of " + image);
        end();
    }
    captions(p.ImageCaptions, "images");
    descriptionFrames(p.ImageDescriptions, "images");
    start("MODIFY");
    // Images kept at their own size get no SIZE element. Thumbnails always get one, without
    // PHYSICALRESIZE.
    if (p.ImageModify.Resize.KeepSize == 0)
        size(p.ImageModify.Resize, true, "images");
    filters(p.ImageModify.Filters);
    watermark(p.ImageModify.Watermark, "images");
    quality(p.ImageModify, true);
    end();
    end();

    start("THUMBNAILS");
    attribute("FOLDER", p.ThumbImageSubFolder, "the thumbnail sub-folder");
    for (int i = 0; i < rows.size(); ++i) {
        // Rows without a thumbnail description are skipped, but the index still counts them: if
        // only the third of three rows has one, a single THUMBNAIL with INDEX 3 is written.
        if (rows[i].ThumbDescription.isEmpty())
            continue;
        start("THUMBNAIL");
        attribute("INDEX", i + 1);
        cdataElement("DESCRIPTION", rows[i].ThumbDescription,
                     QString("the thumbnail description of image %1 \"%2\"").arg(i + 1).arg(rows[i].Name));
        end();
    }
    captions(p.ThumbCaptions, "thumbnails");
    descriptionFrames(p.ThumbDescriptions, "thumbnails");
    start("MODIFY");
    size(p.ThumbModify.Resize, false, "thumbnails");
    filters(p.ThumbModify.Filters);
    quality(p.ThumbModify, false);
    watermark(p.ThumbModify.Watermark, "thumbnails");
    end();
    end();

    const ThumbnailPageSettings& tp = p.ThumbnailPage;
    start("THUMBNAILPAGE");
    const QString thumbPages = "thumbnail pages";
    attribute("PREFIX", tp.FilePrefix, "the file name prefix of the " + thumbPages);
    attribute("EXTENSION", tp.FileExtension, "the file extension of the " + thumbPages);
    pageColors(tp.Colors);
    if (!tp.Backdrop.isEmpty())
        attribute("BACKGROUND", tp.Backdrop, "the backdrop of the " + thumbPages);
    cdataElementUnlessEmpty("HEAD", tp.HeadCode, "the HEAD code of the " + thumbPages);
    cdataElementUnlessEmpty("HEADER", tp.BodyHeader, "the body header of the " + thumbPages);
    cdataElementUnlessEmpty("FOOTER", tp.BodyFooter, "the body footer of the " + thumbPages);
    const ThumbnailTableSettings& t = tp.Table;
    start("ARRANGEMENT");
    attribute("ROWS", t.Rows, "the rows of the thumbnail table");
    attribute("COLS", t.Columns, "the columns of the thumbnail table");
    optionalAttribute("ALIGN", word(tableAlignWords, t.Alignment));
    attribute("BORDER", t.Border, "the border of the thumbnail table");
    attribute("CELLSPACING", t.CellSpacing, "the cell spacing of the thumbnail table");
    attribute("CELLPADDING", t.CellPadding, "the cell padding of the thumbnail table");
    if (!t.Backdrop.isEmpty())
        attribute("BACKGROUND", t.Backdrop, "the backdrop of the thumbnail table");
    if (t.UseBGColor == 1)
        colorAttribute("BGCOLOR", t.BGColor);
    end();
    cdataElementUnlessEmpty("THUMBNAILHEADER", tp.ThumbHeader, "the thumbnail header");
    cdataElementUnlessEmpty("THUMBNAILFOOTER", tp.ThumbFooter, "the thumbnail footer");
    // Leaves with elements still open. This does no harm because ProjectFileBytes discards the
    // buffer when write() fails.
    if (!pageLinks(tp.Links, true, thumbPages))
        return false;
    end();

    // With image pages off the whole element is left out, and none of their settings are saved.
    if (p.ImagePage.Use == 1) {
        const ImagePageSettings& ip = p.ImagePage;
        start("IMAGEPAGE");
        attribute("PREFIX", QString());
        const QString imagePages = "image pages";
        attribute("EXTENSION", ip.FileExtension, "the file extension of the " + imagePages);
        pageColors(ip.Colors);
        if (!ip.Backdrop.isEmpty())
            attribute("BACKGROUND", ip.Backdrop, "the backdrop of the " + imagePages);
        attribute("USE", ip.Use);
        cdataElementUnlessEmpty("HEAD", ip.HeadCode, "the HEAD code of the " + imagePages);
        cdataElementUnlessEmpty("HEADER", ip.BodyHeader, "the body header of the " + imagePages);
        cdataElementUnlessEmpty("FOOTER", ip.BodyFooter, "the body footer of the " + imagePages);
        cdataElementUnlessEmpty("IMAGEHEADER", ip.ImageHeader, "the image header of the " + imagePages);
        cdataElementUnlessEmpty("IMAGEFOOTER", ip.ImageFooter, "the image footer of the " + imagePages);
        pageLinks(ip.Links, false, imagePages);
        end();
    }
    end(); // GALLERY
    end(); // GALLERYPROJECT
    // Refused characters are noticed only here, after the whole document was written.
    return m_refusal.isEmpty() && !m_xml.hasError();
}

} // namespace

// Gives the complete document or nothing, never a part of it. On failure refusal, which may be
// null, receives the reason, or an empty text when the stream itself failed; on success it is not
// touched.
std::optional<QByteArray> ProjectFileBytes(const GalleryProject& project, const QList<ImageEntry>& rows,
                                           QString* refusal) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Writer writer(&buffer);
    if (!writer.write(project, rows)) {
        if (refusal)
            *refusal = writer.refusal();
        return std::nullopt;
    }
    return bytes;
}

// When this returns false, refusal is set only if building the document failed. A failure to open,
// write or commit the file leaves it unchanged, so callers should start with an empty text to tell
// the two apart.
bool WriteProjectFile(const QString& fileName, const GalleryProject& project, const QList<ImageEntry>& rows,
                      QString* refusal) {
    const std::optional<QByteArray> bytes = ProjectFileBytes(project, rows, refusal);
    if (!bytes)
        return false;
    // QSaveFile collects the data in a temporary file and replaces the target only on commit, so
    // an error before that keeps the previous project file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write, such as on a full disk, counts as a failure; cancelling makes sure the
    // incomplete data cannot replace the target.
    if (file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}
