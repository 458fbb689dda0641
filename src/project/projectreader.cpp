/*
 * Turns the bytes of a project file into a filled project and image list. The bytes are decoded to
 * text, the text is scanned for markup that must not reach the parser, and the parsed document is
 * walked by Reader, which writes straight into the caller's objects. Project and images are reset
 * before the walk, so what the file leaves out mostly keeps its default, though some absent parts
 * are deliberately emptied. A fatal problem is thrown as ReadStop and becomes the result's
 * message, while the values read before it stay. Images have to be read before thumbnails, whose
 * indexes refer to the finished image list.
 */
#include "projectreader.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "colortext.h"
#include "enumerations.h"
#include "galleryproject.h"
#include "projectstate.h"
#include "settingsrules.h"
#include "platform/inputfile.h"
#include "platform/productinfo.h"

using namespace Qt::StringLiterals;

using Enumerations::LayoutType;

namespace {

// The format nests six levels deep; anything far deeper is no project file, and
// refusing it early keeps the recursive document tree shallow.
constexpr int MaxElementDepth = 64;

// No element of the format has more than nine attributes. Far more is no project file,
// and they must be counted before the XML parser sees them: it checks each attribute
// against every earlier one of its element, so a flood on one element takes minutes.
constexpr int MaxAttributesPerElement = 64;

// Ends the read with its message; caught in ReadProjectBytes only.
struct ReadStop {
    ProjectMessage message;
};

// The document as characters, decoded as the XML parser would decode it: by its byte
// order mark or the UTF-16/32 pattern of its first "<", else by the encoding its
// declaration names, else as UTF-8. The parser is handed these very characters, so
// the scan below sees what the parser sees. Nothing for bytes that do not decode.
std::optional<QString> documentText(const QByteArray& bytes) {
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, u'<');
    if (!encoding) {
        static const QRegularExpression declared(
            QStringLiteral(R"(^<\?xml\s[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._-]+)["'])"));
        // Latin-1 turns each byte into one character and cannot fail, so the declaration can be
        // searched before the encoding is known. Only the first 256 bytes are looked at, and the
        // pattern is anchored: a declaration that does not start at the first byte is not found,
        // and UTF-8 is used.
        const QRegularExpressionMatch match = declared.match(QString::fromLatin1(bytes.left(256)));
        encoding = match.hasMatch()
                       ? QStringConverter::encodingForName(match.captured(1).toLatin1().constData())
                       : QStringConverter::Utf8;
        // A declared name that Qt has no encoding for ends here instead of falling back to UTF-8,
        // which could turn the text into wrong characters.
        if (!encoding)
            return std::nullopt;
    }
    QStringDecoder decoder(*encoding);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// One linear pass over the markup before it is parsed: no document type (so no entity
// can be declared, expanded or fetched), no element nested deeper than MaxElementDepth
// and none with more than MaxAttributesPerElement attributes. Whether the text is
// well-formed is left to the parser.
bool isPlainMarkup(QStringView text) {
    const qsizetype size = text.size();
    // The position just past the first end found from from on, or the end of the text.
    const auto skipPast = [&](qsizetype from, QLatin1StringView end) {
        // A construct that is never closed moves the scan to the end of the text, which ends the
        // loop; the parser then judges the missing end.
        const qsizetype found = text.indexOf(end, from);
        return found < 0 ? size : found + end.size();
    };
    int depth = 0;
    qsizetype i = 0;
    while ((i = text.indexOf(u'<', i)) >= 0) {
        const QStringView rest = text.mid(i);
        // Comments and CDATA sections must be tested before the general "!" case below, which
        // would otherwise refuse them as document types. What they contain is skipped whole, so
        // markup inside them counts neither as depth nor as attributes.
        if (rest.startsWith(u"<!--")) {
            // The search starts after the four opening characters, so the two dashes of the
            // opening cannot also serve as part of the end mark.
            i = skipPast(i + 4, "-->"_L1);
        } else if (rest.startsWith(u"<![CDATA[")) {
            i = skipPast(i + 9, "]]>"_L1);
        } else if (rest.startsWith(u"<!")) {
            return false;
        } else if (rest.startsWith(u"<?")) {
            i = skipPast(i + 2, "?>"_L1);
        } else if (rest.startsWith(u"</")) {
            // Held at 0, because stray end tags could otherwise push the count below zero and let
            // later elements nest deeper than the limit.
            depth = std::max(depth - 1, 0);
            i = skipPast(i + 2, ">"_L1);
        } else {
            // A start tag: each attribute has one "=" outside the quoted values.
            int attributes = 0;
            // Null while outside a quoted value, else the quote character that will close it. In
            // a="x>y=z" the ">" and the second "=" lie inside the value, so the tag goes on and
            // one attribute is counted.
            QChar quote;
            for (++i; i < size; ++i) {
                const QChar c = text[i];
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == u'"' || c == u'\'') {
                    quote = c;
                } else if (c == u'=') {
                    // The count is raised before the test: the 64th attribute passes and the 65th
                    // refuses the document.
                    if (++attributes > MaxAttributesPerElement)
                        return false;
                } else if (c == u'>') {
                    break;
                }
            }
            // After a complete tag i stands on its ">", so a "/" just before it marks an element
            // without content, which has no end tag and must not raise the depth. The test against
            // size covers a tag cut off by the end of the text.
            const bool empty = i < size && text[i - 1] == u'/';
            if (!empty && ++depth > MaxElementDepth)
                return false;
        }
    }
    return true;
}

using Words = std::initializer_list<std::pair<const char*, int>>;

// Walks the document once and writes each value as it is found, so a ReadStop leaves everything up
// to that point in the project. Three kinds of attribute are told apart: a malformed number or
// colour stops the read, an unknown word counts as missing, and plain text is taken as it is.
// Element and attribute names must match in letter case; the listed words need not.
class Reader {
public:
    Reader(const QString& fileName, GalleryProject& project, ImageList& images)
        : m_fileName(fileName), p(project), m_images(images) {}

    void read(const QDomDocument& document);

private:
    [[noreturn]] void invalid(const QString& reason) const {
        throw ReadStop{InvalidProjectFileMessage(m_fileName, reason)};
    }
    [[noreturn]] void badValue(const QDomElement& element, const char* name, const QString& value,
                               const char* kind) const {
        // All four parts are filled in by one arg call, so a value that itself contains "%2" is
        // not expanded again. A ROWS of "abc" gives: The value "abc" of ROWS in ARRANGEMENT is not
        // a valid number.
        throw ReadStop{{QString(),
                        QString("The value \"%1\" of %2 in %3 is not %4.")
                            .arg(value, QLatin1String(name), element.tagName(), QLatin1String(kind)),
                        MessageIcon::None}};
    }

    // Keeps a missing attribute apart from an empty one. Callers mostly leave the default when
    // nothing comes back, while TITLE="" really sets an empty title.
    static std::optional<QString> attribute(const QDomElement& element, const char* name) {
        const QString key = QLatin1String(name);
        if (!element.hasAttribute(key))
            return std::nullopt;
        return element.attribute(key);
    }
    // Element texts come back with the CR LF line ends the XML parser took away.
    static QString text(const QDomElement& element) { return element.text().replace('\n', "\r\n"); }
    // For settings whose default must not survive when the element is missing: the result is then
    // an empty string.
    static QString textOrEmpty(const QDomElement& element) {
        return element.isNull() ? QString() : text(element);
    }

    std::optional<int> number(const QDomElement& element, const char* name, bool wide = false) const;
    // The number boxes hold text, so the value is checked and rounded as a number first and then
    // written back as plain digits.
    std::optional<QString> numberText(const QDomElement& element, const char* name, bool wide = false) const {
        const std::optional<int> value = number(element, name, wide);
        return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
    }
    std::optional<Colour> color(const QDomElement& element, const char* name) const;
    static std::optional<int> word(const QDomElement& element, const char* name, Words words);

    void readLayout(const QDomElement& gallery);
    void readSlideShow(const QDomElement& slideShow);
    void readImages(const QDomElement& images);
    void readImageRows(const QDomElement& images);
    void readThumbnails(const QDomElement& thumbnails);
    void readCaptions(const QDomElement& parent, CaptionSettings& captions);
    void readDescriptionFrames(const QDomElement& parent, DescriptionFrameSettings& frames);
    void readModify(const QDomElement& modify, ModifySettings& settings, bool galleryImages);
    void readWatermark(const QDomElement& filter, WatermarkSettings& watermark);
    void readPageColors(const QDomElement& page, PageColors& colors);
    void readPageLinks(const QDomElement& page, PageLinkSet& links, bool thumbnailPage);
    void readThumbnailPage(const QDomElement& gallery);
    void readImagePage(const QDomElement& gallery);

    const QString m_fileName;
    GalleryProject& p;
    ImageList& m_images;
};

// Gives nothing only when the attribute is missing; one that is present yields a number or stops
// the read. wide allows the whole int range, as indexes and pixel sizes need, while other values
// go through RoundToInt16.
std::optional<int> Reader::number(const QDomElement& element, const char* name, bool wide) const {
    const std::optional<QString> value = attribute(element, name);
    if (!value)
        return std::nullopt;
    const std::optional<double> number = ReadNumberText(*value);
    std::optional<int> result;
    if (number && !wide) {
        result = RoundToInt16(*number);
    } else if (number) {
        const double rounded = std::nearbyint(*number);
        // The range is tested on the double, because converting one that does not fit into an int
        // is undefined. A NaN fails both comparisons and so leaves result empty. With the usual
        // rounding mode nearbyint takes halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        if (rounded >= double(INT_MIN) && rounded <= double(INT_MAX))
            result = int(rounded);
    }
    // badValue throws and does not return, so the value returned below is always set.
    if (!result)
        badValue(element, name, *value, "a valid number");
    return result;
}

std::optional<Colour> Reader::color(const QDomElement& element, const char* name) const {
    const std::optional<QString> value = attribute(element, name);
    if (!value)
        return std::nullopt;
    const std::optional<Colour> result = HexToColor(*value);
    if (!result)
        badValue(element, name, *value, "a hexadecimal colour");
    return result;
}

// Only the value from the file is put in upper case, so the words in each table must be written in
// upper case. A word that is not in the table gives the same result as a missing attribute: the
// caller keeps what it has.
std::optional<int> Reader::word(const QDomElement& element, const char* name, Words words) {
    const std::optional<QString> value = attribute(element, name);
    if (!value)
        return std::nullopt;
    const QString upper = value->toUpper();
    for (const auto& [text, index] : words) {
        if (upper == QLatin1String(text))
            return index;
    }
    return std::nullopt;
}

void Reader::readSlideShow(const QDomElement& slideShow) {
    if (slideShow.isNull())
        return;
    SlideShowSettings& s = p.SlideShow;
    s.Enabled = 1;
    // Applied before the attributes are read, so that the values in the file win over whatever the
    // rule sets.
    ApplySlideShowRule(p);
    if (auto v = word(slideShow, "FIRSTSLIDE", {{"FIRSTIMAGE", 1}, {"FIRSTTHUMBPAGE", 0}}))
        s.BeginWith = *v;
    if (auto v = word(slideShow, "NEXTSLIDE", {{"NEXTIMAGE", 0}, {"FIRSTTHUMBPAGE", 2}, {"THUMBPAGE", 1}}))
        s.AfterImage = *v;
    if (auto v = word(slideShow, "STARTOVER", {{"FIRSTIMAGE", 1}, {"FIRSTTHUMBPAGE", 0}, {"STOP", 2}}))
        s.StartOverWith = *v;
    // Anything other than 1, a missing attribute included, turns the automatic start off. The two
    // delays below likewise become "0" when missing instead of keeping their defaults, and the
    // number box rule then works on that text.
    s.AutoStart = number(slideShow, "AUTOSTART").value_or(0) == 1 ? 1 : 0;
    s.AutoStartDelay = numberText(slideShow, "AUTOSTARTDELAY").value_or("0");
    ApplyNumberBoxRule(p, NumberBox::SlideShowAutoStartDelay);
    s.Delay = numberText(slideShow, "DELAY").value_or("0");
    ApplyNumberBoxRule(p, NumberBox::SlideShowDelay);
}

void Reader::readLayout(const QDomElement& gallery) {
    const QString noLayout = "No Gallery Layout has been specified.";
    const QDomElement layout = gallery.firstChildElement("LAYOUT");
    // Only a missing LAYOUT or TYPE stops the read. A TYPE with an unknown word passes and leaves
    // the default layout, and SLIDESHOW is then not looked at.
    if (layout.isNull() || !layout.hasAttribute("TYPE"))
        invalid(noLayout);
    FrameLayout& l = p.Layout;
    if (auto type = word(layout, "TYPE",
                         {{"SINGLEFRAME", 0},
                          {"THUMBSLEFT", 1},
                          {"THUMBSRIGHT", 2},
                          {"THUMBSTOP", 3},
                          {"THUMBSBOTTOM", 4}})) {
        l.LayoutType = *type;
        ApplyLayoutTypeRule(p);
        if (*type == 0)
            readSlideShow(layout.firstChildElement("SLIDESHOW"));
    }
    if (auto name = attribute(layout, "IMAGEFRAMENAME"))
        l.ImageFrameName = *name;
    else if (is(l.LayoutType, LayoutType::SingleFrame))
        l.ImageFrameName = "_self";
    // A single-frame layout still needs two different names. If the file calls the image frame
    // "thumb_frame" and names no thumbnail frame, the latter becomes "thumb_frame_2".
    if (auto name = attribute(layout, "THUMBFRAMENAME"))
        l.ThumbFrameName = *name;
    else if (is(l.LayoutType, LayoutType::SingleFrame))
        l.ThumbFrameName = l.ImageFrameName == "thumb_frame" ? "thumb_frame_2" : "thumb_frame";
    // Taken as text, so no badValue can come from here. "25%" sets the percent flag and stores
    // "25"; "150" clears the flag and stores "150" before the rule is applied.
    if (auto size = attribute(layout, "FRAMESIZE")) {
        // The unit first, so the size box applies the limit of the right unit.
        const bool percent = size->endsWith('%');
        l.FrameSizeInPercent = percent ? 1 : 0;
        ApplyFrameSizeRule(p);
        l.FrameSize = percent ? size->chopped(1) : *size;
        ApplyFrameSizeRule(p);
    }
    // A missing attribute keeps the default; any number other than 1 is stored as 0.
    if (auto v = number(layout, "RESIZABLE"))
        l.FramesResizable = *v == 1 ? 1 : 0;
    if (auto v = number(layout, "BORDERS"))
        l.FrameBorders = *v == 1 ? 1 : 0;
}

void Reader::readImageRows(const QDomElement& images) {
    // Rows are rebuilt in INDEX order; elements without INDEX follow in document
    // order, and equal INDEX values keep theirs.
    QList<std::pair<int, QDomElement>> elements;
    // INT_MAX stands for a missing INDEX and sorts such elements to the end. For the values 3,
    // none, 1 the order becomes 1, 3, none.
    for (QDomElement e = images.firstChildElement("IMAGE"); !e.isNull(); e = e.nextSiblingElement("IMAGE"))
        elements.append({number(e, "INDEX", true).value_or(INT_MAX), e});
    // The sort has to be stable, or elements with equal or missing INDEX could change places.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, e] : elements) {
        // Each entry goes in at the current count, that is at the end, so only the order of the
        // INDEX values matters: 5 and 9 become the first and second image.
        const AddImageResult added = AddImageEntry(
            m_images, m_images.count(), attribute(e, "SOURCE").value_or(QString()),
            attribute(e, "NAME").value_or(QString()), textOrEmpty(e.firstChildElement("DESCRIPTION")), {});
        // Its message already says the loading was cancelled.
        if (!added.Added)
            throw ReadStop{added.Message};
    }
}

// Fills the captions of images or thumbnails, whichever the caller passes. The texts are emptied
// first, while the enabled flags, placement and alignment keep their values unless a caption
// element sets them.
void Reader::readCaptions(const QDomElement& parent, CaptionSettings& c) {
    c.PopupCaption.clear();
    c.RegularCaption.clear();
    // elementsByTagName finds captions at any depth below parent, not just direct children. When a
    // type occurs more than once, the text of the last one stays.
    const QDomNodeList captions = parent.elementsByTagName("CAPTION");
    for (int i = 0; i < captions.size(); ++i) {
        const QDomElement e = captions.item(i).toElement();
        const QString type = attribute(e, "TYPE").value_or(QString()).toUpper();
        if (type == "POPUP") {
            c.PopupEnabled = 1;
            c.PopupCaption = text(e);
        } else if (type == "REGULAR") {
            c.RegularEnabled = 1;
            c.RegularCaption = text(e);
            if (auto v = word(
                    e, "PLACE",
                    {{"LEFT", 0}, {"RIGHT", 1}, {"ABOVE", 2}, {"TOP", 2}, {"BELOW", 3}, {"BOTTOM", 3}})) {
                // The rule runs on the new placement before ALIGN is read, so an alignment given
                // in the file is not overwritten by it.
                c.RegularPlacement = *v;
                ApplyCaptionPlacementRule(c);
            }
            if (auto v =
                    word(e, "ALIGN", {{"TOP", 0}, {"LEFT", 0}, {"CENTER", 1}, {"BOTTOM", 2}, {"RIGHT", 2}}))
                c.RegularAlignment = *v;
        }
    }
}

void Reader::readDescriptionFrames(const QDomElement& parent, DescriptionFrameSettings& d) {
    const QDomElement header = parent.firstChildElement("DESCRIPTIONHEADER");
    // Without a header the placement is set to 0, a number no PLACE word stands for. A header with
    // no PLACE, or with an unknown one, keeps the placement it had, and the alignment is left
    // alone when there is no header.
    if (header.isNull()) {
        d.Header.clear();
        d.Placement = 0;
    } else {
        d.Header = text(header);
        if (auto v = word(header, "PLACE", {{"LEFT", 1}, {"RIGHT", 2}, {"TOP", 3}, {"BOTTOM", 4}}))
            d.Placement = *v;
        if (auto v =
                word(header, "ALIGN", {{"TOP", 0}, {"LEFT", 0}, {"CENTER", 1}, {"BOTTOM", 2}, {"RIGHT", 2}}))
            d.Alignment = *v;
    }
    d.Footer = textOrEmpty(parent.firstChildElement("DESCRIPTIONFOOTER"));
}

// The filter being there is enough to enable the watermark. Each attribute it lacks keeps its
// default, and without a FONT element so does the whole font.
void Reader::readWatermark(const QDomElement& filter, WatermarkSettings& w) {
    w.Enabled = 1;
    if (auto v = attribute(filter, "CAPTION"))
        w.Text = *v;
    if (auto v = number(filter, "ALPHA"))
        w.Alpha = *v;
    if (auto v = word(filter, "AUTOPOSITION",
                      {{"TOPLEFT", 0},
                       {"TOPCENTER", 1},
                       {"TOPRIGHT", 2},
                       {"LEFTCENTER", 3},
                       {"CENTER", 4},
                       {"RIGHTCENTER", 5},
                       {"BOTTOMLEFT", 6},
                       {"BOTTOMCENTER", 7},
                       {"BOTTOMRIGHT", 8},
                       {"TOPLEFTTOBOTTOMRIGHT", 9},
                       {"BOTTOMLEFTTOTOPRIGHT", 10}}))
        w.TextPlacement = *v;
    const QDomElement font = filter.firstChildElement("FONT");
    if (font.isNull())
        return;
    if (auto v = attribute(font, "FACE"))
        w.FontName = *v;
    if (auto v = number(font, "HEIGHT"))
        w.FontSize = *v;
    if (auto v = number(font, "WEIGHT"))
        w.FontWeight = *v;
    if (auto v = number(font, "ITALIC"))
        w.FontItalic = *v;
    if (auto v = number(font, "UNDERLINE"))
        w.FontUnderline = *v;
    if (auto v = number(font, "STRIKEOUT"))
        w.FontStrikeOut = *v;
    if (auto v = color(font, "COLOR"))
        w.FontColor = *v;
}

// galleryImages must match the settings passed in: true with p.ImageModify, false with
// p.ThumbModify. It picks the number box for the rule, and the rule works on p and not on m, so a
// mismatch would apply it to the other set of sizes.
void Reader::readModify(const QDomElement& modify, ModifySettings& m, bool galleryImages) {
    ResizeSettings& r = m.Resize;
    const QDomElement size = modify.firstChildElement("SIZE");
    // Only gallery images have the choice to keep their size, and it follows from SIZE alone:
    // absent means keep, present means resize.
    if (size.isNull()) {
        if (galleryImages)
            r.KeepSize = 1;
    } else {
        if (galleryImages)
            r.KeepSize = 0;
        if (auto v = number(size, "KEEPASPECTRATIO"))
            r.KeepAspectRatio = *v;
        // SetWidth records whether the file gave a width at all. With only a HEIGHT it becomes 0
        // and the Width text keeps its default; a missing HEIGHT has no such flag and just leaves
        // the Height text.
        if (auto v = numberText(size, "WIDTH", true)) {
            r.Width = *v;
            ApplyNumberBoxRule(p, galleryImages ? NumberBox::ImageWidth : NumberBox::ThumbWidth);
            r.SetWidth = 1;
        } else {
            r.SetWidth = 0;
        }
        if (auto v = numberText(size, "HEIGHT", true)) {
            r.Height = *v;
            ApplyNumberBoxRule(p, galleryImages ? NumberBox::ImageHeight : NumberBox::ThumbHeight);
        }
        if (galleryImages) {
            if (auto v = number(size, "PHYSICALRESIZE"))
                r.PhysicalResize = *v;
        }
    }

    FilterSettings& f = m.Filters;
    // Filters are found at any depth below MODIFY and may come in any order. Each known type
    // switches its own flag on, and nothing here switches one off, so a filter not listed keeps
    // its default. A repeated type overwrites the values of the earlier one.
    const QDomNodeList filters = modify.elementsByTagName("FILTER");
    for (int i = 0; i < filters.size(); ++i) {
        const QDomElement e = filters.item(i).toElement();
        const QString type = attribute(e, "TYPE").value_or(QString()).toUpper();
        if (type == "GRAYSCALE") {
            f.Grayscale = 1;
        } else if (type == "NOISE") {
            f.Noise = 1;
            if (auto v = number(e, "RANDOM"))
                f.NoiseRandom = *v;
            if (auto v = number(e, "VALUE"))
                f.NoiseValue = *v;
        } else if (type == "BRIGHTNESS") {
            f.Brightness = 1;
            if (auto v = number(e, "VALUE"))
                f.BrightnessValue = *v;
        } else if (type == "FADE") {
            f.Fade = 1;
            if (auto v = number(e, "VALUE"))
                f.FadeValue = *v;
        } else if (type == "QUALITY") {
            // QUALITY has no flag to enable; it only changes the number.
            if (auto v = number(e, "VALUE"))
                m.Quality = *v;
        } else if (type == "WATERMARK") {
            readWatermark(e, m.Watermark);
        }
    }
}

void Reader::readImages(const QDomElement& images) {
    p.ImageSubFolder = attribute(images, "FOLDER").value_or("Images");
    // Has to run before readThumbnails, which checks its indexes against the list built here.
    readImageRows(images);
    readCaptions(images, p.ImageCaptions);
    readDescriptionFrames(images, p.ImageDescriptions);
    const QDomElement modify = images.firstChildElement("MODIFY");
    if (!modify.isNull())
        readModify(modify, p.ImageModify, true);
}

void Reader::readThumbnails(const QDomElement& thumbnails) {
    p.ThumbImageSubFolder = attribute(thumbnails, "FOLDER").value_or("Thumbs");
    const QDomNodeList elements = thumbnails.elementsByTagName("THUMBNAIL");
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement e = elements.item(i).toElement();
        // INDEX is the position in the sorted image list, counted from 1, and not the INDEX an
        // image carried in the file. With three images, 3 goes to entry 2, while 0 or 4 stops the
        // read. Elements without INDEX are skipped.
        const std::optional<int> index = number(e, "INDEX", true);
        if (!index)
            continue;
        if (*index < 1 || *index > m_images.count())
            invalid("Invalid Thumbnail Description Index.");
        m_images.setThumbDescription(*index - 1, textOrEmpty(e.firstChildElement("DESCRIPTION")));
    }
    readCaptions(thumbnails, p.ThumbCaptions);
    readDescriptionFrames(thumbnails, p.ThumbDescriptions);
    const QDomElement modify = thumbnails.firstChildElement("MODIFY");
    if (!modify.isNull())
        readModify(modify, p.ThumbModify, false);
}

void Reader::readPageColors(const QDomElement& page, PageColors& c) {
    const std::pair<const char*, Colour*> colors[] = {{"BGCOLOR", &c.BGColor},
                                                      {"TEXT", &c.FGColor},
                                                      {"LINK", &c.LinkColor},
                                                      {"ALINK", &c.ActiveLinkColor},
                                                      {"VLINK", &c.VisitedLinkColor}};
    for (const auto& [name, value] : colors) {
        // A single colour is enough to enable the page's own colours; the others keep their
        // defaults. With none given, Enabled stays as it was.
        if (auto v = color(page, name)) {
            *value = *v;
            c.Enabled = 1;
        }
    }
}

// A link graphic loses a leading "file://" in any letter case.
void Reader::readPageLinks(const QDomElement& page, PageLinkSet& links, bool thumbnailPage) {
    // Fills the navigation links of either page kind. DIRECT is read for the thumbnail page only
    // and the INDEX link for the image page only. A missing PAGELINKS ends the whole read, since
    // every page that is described must have one.
    const QDomElement e = page.firstChildElement("PAGELINKS");
    if (e.isNull())
        invalid("No Page Links specified.");
    if (thumbnailPage) {
        // "ALL" in any letter case is stored as "0"; anything else must be a number. The attribute
        // is known to exist here, so numberText either returns a value or throws, and reading
        // through the star is never done on an empty result.
        if (auto direct = attribute(e, "DIRECT")) {
            links.DirectLinks = 1;
            links.MaxDirectLinks =
                direct->toUpper() == "ALL" ? QStringLiteral("0") : *numberText(e, "DIRECT");
            ApplyNumberBoxRule(p, NumberBox::MaxDirectLinks);
        } else {
            links.DirectLinks = 0;
        }
    }
    // Placement adds 1 for top and 2 for bottom. A missing PLACE gives 0, while one that names
    // neither leaves the placement unchanged.
    if (auto place = attribute(e, "PLACE")) {
        const QString u = place->toUpper();
        if (u == "TOP") {
            links.Placement = 1;
        } else if (u == "BOTTOM") {
            links.Placement = 2;
        } else {
            // The commas are part of the match, so a longer word that merely contains TOP does not
            // count. "TOP,BOTTOM" starts with "TOP," and ends with ",BOTTOM", which gives 1 + 2 =
            // 3.
            const bool top = u.endsWith(",TOP") || u.startsWith("TOP,") || u.contains(",TOP,");
            const bool bottom = u.endsWith(",BOTTOM") || u.startsWith("BOTTOM,") || u.contains(",BOTTOM,");
            if (top || bottom)
                links.Placement = (top ? 1 : 0) + (bottom ? 2 : 0);
        }
    } else {
        links.Placement = 0;
    }
    // A link element that is missing empties label and graphics, so no default link survives. A
    // null disabledName leaves DisabledGraphic untouched, as for the INDEX link.
    const auto readLink = [&](const char* name, PageLink& link, const char* disabledName) {
        const QDomElement l = e.firstChildElement(QLatin1String(name));
        link.Label = l.isNull() ? QString() : attribute(l, "CAPTION").value_or(QString());
        link.Graphic = l.isNull() ? QString() : StripFileUrlPrefix(attribute(l, "IMAGE").value_or(QString()));
        if (disabledName)
            link.DisabledGraphic =
                l.isNull() ? QString() : StripFileUrlPrefix(attribute(l, disabledName).value_or(QString()));
    };
    readLink("FIRST", links.First, "FIRSTIMAGE");
    readLink("LAST", links.Last, "LASTIMAGE");
    // The attribute is looked up on the link's own element: PREVIOUS uses its own FIRSTIMAGE, not
    // the one written on FIRST.
    readLink("PREVIOUS", links.Previous, "FIRSTIMAGE");
    readLink("NEXT", links.Next, "LASTIMAGE");
    if (!thumbnailPage)
        readLink("INDEX", links.Index, nullptr);
}

void Reader::readThumbnailPage(const QDomElement& gallery) {
    const QDomElement page = gallery.firstChildElement("THUMBNAILPAGE");
    if (page.isNull())
        invalid("No Thumbnail Page Format specified.");
    ThumbnailPageSettings& tp = p.ThumbnailPage;
    if (auto v = attribute(page, "PREFIX"))
        tp.FilePrefix = *v;
    if (auto v = attribute(page, "EXTENSION"))
        tp.FileExtension = *v;
    // Unlike prefix and extension above, which keep their defaults, a missing background is stored
    // as empty.
    tp.Backdrop = attribute(page, "BACKGROUND").value_or(QString());
    readPageColors(page, tp.Colors);
    tp.HeadCode = textOrEmpty(page.firstChildElement("HEAD"));
    tp.BodyHeader = textOrEmpty(page.firstChildElement("HEADER"));
    tp.BodyFooter = textOrEmpty(page.firstChildElement("FOOTER"));

    const QDomElement arrangement = page.firstChildElement("ARRANGEMENT");
    if (arrangement.isNull())
        invalid("ARRANGEMENT?");
    ThumbnailTableSettings& t = tp.Table;
    const std::pair<const char*, NumberBox> numbers[] = {{"ROWS", NumberBox::TableRows},
                                                         {"COLS", NumberBox::TableColumns},
                                                         {"BORDER", NumberBox::TableBorder},
                                                         {"CELLSPACING", NumberBox::TableCellSpacing},
                                                         {"CELLPADDING", NumberBox::TableCellPadding}};
    for (const auto& [name, box] : numbers) {
        if (auto v = numberText(arrangement, name)) {
            // NumberBoxText gives access to the text the box edits, so one loop serves all five
            // settings. The text must be in place before the rule for that box runs.
            NumberBoxText(p, box) = *v;
            ApplyNumberBoxRule(p, box);
        }
    }
    if (auto v = word(arrangement, "ALIGN", {{"FITTOPAGE", 0}, {"LEFT", 1}, {"CENTER", 2}, {"RIGHT", 3}}))
        t.Alignment = *v;
    // BACKDROP counts only when BACKGROUND is absent; an empty BACKGROUND still wins.
    if (auto v = attribute(arrangement, "BACKGROUND"))
        t.Backdrop = *v;
    else if (auto v = attribute(arrangement, "BACKDROP"))
        t.Backdrop = *v;
    if (auto v = color(arrangement, "BGCOLOR")) {
        t.BGColor = *v;
        t.UseBGColor = 1;
    }
    tp.ThumbHeader = textOrEmpty(page.firstChildElement("THUMBNAILHEADER"));
    tp.ThumbFooter = textOrEmpty(page.firstChildElement("THUMBNAILFOOTER"));
    readPageLinks(page, tp.Links, true);
}

void Reader::readImagePage(const QDomElement& gallery) {
    const QDomElement page = gallery.firstChildElement("IMAGEPAGE");
    ImagePageSettings& ip = p.ImagePage;
    // The image page is optional, unlike the thumbnail page: without the element it is switched
    // off, the rule is applied and the rest keeps its defaults.
    if (page.isNull()) {
        ip.Use = 0;
        ApplyImagePageUseRule(p);
        return;
    }
    ip.Use = 1;
    if (auto v = attribute(page, "EXTENSION"))
        ip.FileExtension = *v;
    ip.Backdrop = attribute(page, "BACKGROUND").value_or(QString());
    readPageColors(page, ip.Colors);
    ip.HeadCode = textOrEmpty(page.firstChildElement("HEAD"));
    ip.BodyHeader = textOrEmpty(page.firstChildElement("HEADER"));
    ip.BodyFooter = textOrEmpty(page.firstChildElement("FOOTER"));
    ip.ImageHeader = textOrEmpty(page.firstChildElement("IMAGEHEADER"));
    ip.ImageFooter = textOrEmpty(page.firstChildElement("IMAGEFOOTER"));
    readPageLinks(page, ip.Links, false);
}

// Goes through the gallery in a fixed order that does not depend on the order in the file. IMAGES
// and THUMBNAILS may be missing, while the layout and the thumbnail page may not. Since the pages
// come last, a fault there stops the read with layout, images and captions already filled in.
void Reader::read(const QDomDocument& document) {
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != "GALLERYPROJECT")
        invalid("The File does not contain a Gallery Project Description.");
    const QDomElement gallery = root.firstChildElement("GALLERY");
    if (gallery.isNull())
        invalid("The File does not contain a Gallery Description.");

    if (auto title = attribute(gallery, "TITLE"))
        p.Title = *title;
    p.Info = textOrEmpty(gallery.firstChildElement("INFO"));
    readLayout(gallery);
    p.HeadCode = textOrEmpty(gallery.firstChildElement("HEAD"));

    const QDomElement images = gallery.firstChildElement("IMAGES");
    if (!images.isNull())
        readImages(images);
    const QDomElement thumbnails = gallery.firstChildElement("THUMBNAILS");
    if (!thumbnails.isNull())
        readThumbnails(thumbnails);
    readThumbnailPage(gallery);
    readImagePage(gallery);
}

} // namespace

ProjectMessage InvalidProjectFileMessage(const QString& path, const QString& reason) {
    return {"Invalid Project File",
            '"' + path + "\" could not be loaded in whole because it is not a valid " + ProductTitle +
                " Project File.\r\rReason: " + reason,
            MessageIcon::Critical};
}

ReadProjectResult ReadProjectBytes(const QByteArray& bytes, const QString& fileName, GalleryProject& project,
                                   ProjectState& state, ImageList& images) {
    // Resetting first is what lets the reader skip missing attributes, and it keeps values of the
    // earlier project from mixing with the new one.
    SetProjectDefaults(project, state);
    images.clear();

    // A document that fails these checks is read as an empty one, which holds no project.
    QDomDocument document;
    const std::optional<QString> text = documentText(bytes);
    // The checks run from left to right, so the parser sees only text that was decoded and passed
    // the scan. The empty document put in place on failure has no root element, and Reader.read
    // then stops with its message about a missing project description.
    if (!text || !isPlainMarkup(*text) || !document.setContent(*text))
        document = QDomDocument();

    ReadProjectResult result;
    try {
        Reader(fileName, project, images).read(document);
        // Reached only when read returns without a ReadStop. Other exceptions are not caught here.
        result.Ok = true;
    } catch (const ReadStop& stop) {
        result.Message = stop.message;
    }
    return result;
}

ReadProjectResult ReadProjectFile(const QString& fileName, GalleryProject& project, ProjectState& state,
                                  ImageList& images) {
    // Only a regular file, and never more than a project can hold: a pipe or a device
    // could stall the read forever or never end.
    const InputFileData file = ReadInputFile(fileName, MaxProjectFileSize);
    // Any other error value goes on to ReadProjectBytes with the data there is; empty data ends
    // there as a file without a project.
    if (file.error == InputFileError::NotRegular || file.error == InputFileError::TooLarge ||
        file.error == InputFileError::Unreadable) {
        // ReadProjectBytes is not reached on this path, so the reset is done here to leave the
        // same defaults and empty image list.
        SetProjectDefaults(project, state);
        images.clear();
        return {false, InvalidProjectFileMessage(fileName, InputFileErrorText(file.error))};
    }
    return ReadProjectBytes(file.data, fileName, project, state, images);
}
