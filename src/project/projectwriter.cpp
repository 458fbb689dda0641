#include "projectwriter.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include "colortext.h"
#include "settingsrules.h"
#include "platform/savefile.h"

namespace {

// The word of a choice, or nothing for a value outside the list.
std::optional<QString> word(const QStringList& words, int value) {
    if (value < 0 || value >= words.size())
        return std::nullopt;
    return words[value];
}

const QStringList layoutWords{"singleframe", "thumbsleft", "thumbsright", "thumbstop", "thumbsbottom"};
const QStringList beginWithWords{"firstThumbPage", "firstImage"};
const QStringList afterImageWords{"nextImage", "thumbPage", "firstThumbPage"};
const QStringList startOverWords{"firstThumbPage", "firstImage", "stop"};
const QStringList captionPlaceWords{"left", "right", "above", "below"};
const QStringList besideAlignWords{"top", "center", "bottom"};
const QStringList aboveBelowAlignWords{"left", "center", "right"};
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
const QStringList linkPlaceWords{"", "top", "bottom", "top,bottom"};

// Only characters XML 1.0 can hold: a file with others could not be read back.
bool isXmlText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

class Writer {
public:
    explicit Writer(QIODevice* device) : m_xml(device) {}

    bool write(const GalleryProject& p, const QList<ImageEntry>& rows);

private:
    void start(const char* name) { m_xml.writeStartElement(QLatin1String(name)); }
    void end() { m_xml.writeEndElement(); }
    void attribute(const char* name, const QString& value) {
        m_xml.writeAttribute(QLatin1String(name), value);
    }
    void attribute(const char* name, int value) { attribute(name, QString::number(value)); }
    void optionalAttribute(const char* name, const std::optional<QString>& value) {
        if (value)
            attribute(name, *value);
    }
    void colorAttribute(const char* name, Colour value) { attribute(name, ColorToHex(value)); }
    void cdata(const QString& text) {
        // The stream writer checks attribute texts only.
        if (!isXmlText(text))
            m_failed = true;
        m_xml.writeCDATA(text);
    }
    // An element whose only content is a CDATA section.
    void cdataElement(const char* name, const QString& text) {
        start(name);
        cdata(text);
        end();
    }
    void cdataElementUnlessEmpty(const char* name, const QString& text) {
        if (!text.isEmpty())
            cdataElement(name, text);
    }

    void layout(const GalleryProject& p);
    void captions(const CaptionSettings& c);
    void descriptionFrames(const DescriptionFrameSettings& d);
    void size(const ResizeSettings& r, bool withPhysicalResize);
    void filters(const FilterSettings& f);
    void watermark(const WatermarkSettings& w);
    void quality(const ModifySettings& m, bool countWatermark);
    void pageColors(const PageColors& c);
    bool pageLinks(const PageLinkSet& links, bool thumbnailPage);
    void link(const char* name, const PageLink& l, const char* disabledName);

    QXmlStreamWriter m_xml;
    bool m_failed = false;
};

// A link graphic keeps its path as typed; an empty one stays empty.
QString linkUrl(const QString& path) {
    return path.isEmpty() ? QString() : QStringLiteral("file://") + path;
}

void Writer::layout(const GalleryProject& p) {
    const FrameLayout& l = p.Layout;
    start("LAYOUT");
    optionalAttribute("TYPE", word(layoutWords, l.LayoutType));
    attribute("IMAGEFRAMENAME", l.ImageFrameName);
    attribute("THUMBFRAMENAME", l.ThumbFrameName);
    attribute("FRAMESIZE", l.FrameSize + (l.FrameSizeInPercent == 1 ? "%" : ""));
    attribute("RESIZABLE", l.FramesResizable);
    attribute("BORDERS", l.FrameBorders);
    if (l.LayoutType == 0 && p.SlideShow.Enabled != 0) {
        const SlideShowSettings& s = p.SlideShow;
        const bool autoStart = s.AutoStart == 1 && s.BeginWith == 0;
        start("SLIDESHOW");
        optionalAttribute("FIRSTSLIDE", word(beginWithWords, s.BeginWith));
        optionalAttribute("NEXTSLIDE", word(afterImageWords, s.AfterImage));
        optionalAttribute("STARTOVER", word(startOverWords, s.StartOverWith));
        attribute("AUTOSTART", autoStart ? "1" : "0");
        if (autoStart)
            attribute("AUTOSTARTDELAY", s.AutoStartDelay);
        attribute("DELAY", s.Delay);
        end();
    }
    end();
}

void Writer::captions(const CaptionSettings& c) {
    if (c.RegularEnabled == 1) {
        start("CAPTION");
        attribute("TYPE", "regular");
        optionalAttribute("PLACE", word(captionPlaceWords, c.RegularPlacement));
        const bool aboveOrBelow = c.RegularPlacement == 2 || c.RegularPlacement == 3;
        optionalAttribute("ALIGN",
                          word(aboveOrBelow ? aboveBelowAlignWords : besideAlignWords, c.RegularAlignment));
        cdata(c.RegularCaption);
        end();
    }
    if (c.PopupEnabled == 1) {
        start("CAPTION");
        attribute("TYPE", "popup");
        cdata(c.PopupCaption);
        end();
    }
}

void Writer::descriptionFrames(const DescriptionFrameSettings& d) {
    start("DESCRIPTIONHEADER");
    if (d.Placement >= 1 && d.Placement <= 4) {
        attribute("PLACE", descriptionPlaceWords[d.Placement]);
        const bool beside = d.Placement == 1 || d.Placement == 2;
        optionalAttribute("ALIGN", word(beside ? besideAlignWords : aboveBelowAlignWords, d.Alignment));
    }
    cdata(d.Header);
    end();
    cdataElement("DESCRIPTIONFOOTER", d.Footer);
}

void Writer::size(const ResizeSettings& r, bool withPhysicalResize) {
    start("SIZE");
    const bool keepAspectRatio = r.KeepAspectRatio != 0;
    attribute("KEEPASPECTRATIO", keepAspectRatio ? "1" : "0");
    if (!keepAspectRatio || r.SetWidth != 0)
        attribute("WIDTH", r.Width);
    if (!keepAspectRatio || r.SetWidth == 0)
        attribute("HEIGHT", r.Height);
    if (withPhysicalResize)
        attribute("PHYSICALRESIZE", r.PhysicalResize);
    end();
}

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

void Writer::watermark(const WatermarkSettings& w) {
    if (w.Enabled != 1)
        return;
    start("FILTER");
    attribute("TYPE", "watermark");
    attribute("CAPTION", w.Text);
    attribute("ALPHA", w.Alpha);
    optionalAttribute("AUTOPOSITION", word(watermarkPositionWords, w.TextPlacement));
    start("FONT");
    attribute("FACE", w.FontName);
    attribute("HEIGHT", w.FontSize);
    attribute("WEIGHT", w.FontWeight);
    attribute("ITALIC", w.FontItalic);
    attribute("UNDERLINE", w.FontUnderline);
    attribute("STRIKEOUT", w.FontStrikeOut);
    colorAttribute("COLOR", w.FontColor);
    end();
    end();
}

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

void Writer::pageColors(const PageColors& c) {
    if (c.Enabled != 1)
        return;
    colorAttribute("BGCOLOR", c.BGColor);
    colorAttribute("TEXT", c.FGColor);
    colorAttribute("LINK", c.LinkColor);
    colorAttribute("ALINK", c.ActiveLinkColor);
    colorAttribute("VLINK", c.VisitedLinkColor);
}

void Writer::link(const char* name, const PageLink& l, const char* disabledName) {
    start(name);
    attribute("CAPTION", l.Label);
    attribute("IMAGE", linkUrl(l.Graphic));
    if (disabledName)
        attribute(disabledName, linkUrl(l.DisabledGraphic));
    end();
}

bool Writer::pageLinks(const PageLinkSet& links, bool thumbnailPage) {
    start("PAGELINKS");
    if (thumbnailPage && links.DirectLinks == 1) {
        const std::optional<double> number = ReadNumberText(links.MaxDirectLinks);
        const std::optional<int> maxLinks = number ? RoundToInt16(*number) : std::nullopt;
        if (!maxLinks)
            return false;
        attribute("DIRECT", *maxLinks == 0 ? QStringLiteral("all") : QString::number(*maxLinks));
    }
    if (links.Placement >= 1 && links.Placement <= 3)
        attribute("PLACE", linkPlaceWords[links.Placement]);
    link("FIRST", links.First, "FIRSTIMAGE");
    link("LAST", links.Last, "LASTIMAGE");
    link("PREVIOUS", links.Previous, "FIRSTIMAGE");
    link("NEXT", links.Next, "LASTIMAGE");
    if (!thumbnailPage)
        link("INDEX", links.Index, nullptr);
    end();
    return true;
}

bool Writer::write(const GalleryProject& p, const QList<ImageEntry>& rows) {
    start("GALLERYPROJECT");
    attribute("VERSION", "3.0");
    start("META");
    attribute("NAME", "GENERATOR");
    attribute("CONTENT", "Quillomar Image Gallery Creator 3.0");
    end();

    start("GALLERY");
    attribute("TITLE", p.Title);
    cdataElementUnlessEmpty("HEAD", p.HeadCode);
    cdataElementUnlessEmpty("INFO", p.Info);
    layout(p);

    start("IMAGES");
    attribute("FOLDER", p.ImageSubFolder);
    for (int i = 0; i < rows.size(); ++i) {
        const ImageEntry& row = rows[i];
        start("IMAGE");
        attribute("INDEX", i + 1);
        attribute("NAME", row.Name);
        // Local paths are POSIX paths: a "\" is part of a file name and stays.
        attribute("SOURCE", QStringLiteral("file://") + row.SourcePath);
        cdataElementUnlessEmpty("DESCRIPTION", row.Description);
        end();
    }
    captions(p.ImageCaptions);
    descriptionFrames(p.ImageDescriptions);
    start("MODIFY");
    if (p.ImageModify.Resize.KeepSize == 0)
        size(p.ImageModify.Resize, true);
    filters(p.ImageModify.Filters);
    watermark(p.ImageModify.Watermark);
    quality(p.ImageModify, true);
    end();
    end();

    start("THUMBNAILS");
    attribute("FOLDER", p.ThumbImageSubFolder);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].ThumbDescription.isEmpty())
            continue;
        start("THUMBNAIL");
        attribute("INDEX", i + 1);
        cdataElement("DESCRIPTION", rows[i].ThumbDescription);
        end();
    }
    captions(p.ThumbCaptions);
    descriptionFrames(p.ThumbDescriptions);
    start("MODIFY");
    size(p.ThumbModify.Resize, false);
    filters(p.ThumbModify.Filters);
    quality(p.ThumbModify, false);
    watermark(p.ThumbModify.Watermark);
    end();
    end();

    const ThumbnailPageSettings& tp = p.ThumbnailPage;
    start("THUMBNAILPAGE");
    attribute("PREFIX", tp.FilePrefix);
    attribute("EXTENSION", tp.FileExtension);
    pageColors(tp.Colors);
    if (!tp.Backdrop.isEmpty())
        attribute("BACKGROUND", tp.Backdrop);
    cdataElementUnlessEmpty("HEAD", tp.HeadCode);
    cdataElementUnlessEmpty("HEADER", tp.BodyHeader);
    cdataElementUnlessEmpty("FOOTER", tp.BodyFooter);
    const ThumbnailTableSettings& t = tp.Table;
    start("ARRANGEMENT");
    attribute("ROWS", t.Rows);
    attribute("COLS", t.Columns);
    optionalAttribute("ALIGN", word(tableAlignWords, t.Alignment));
    attribute("BORDER", t.Border);
    attribute("CELLSPACING", t.CellSpacing);
    attribute("CELLPADDING", t.CellPadding);
    if (!t.Backdrop.isEmpty())
        attribute("BACKGROUND", t.Backdrop);
    if (t.UseBGColor == 1)
        colorAttribute("BGCOLOR", t.BGColor);
    end();
    cdataElementUnlessEmpty("THUMBNAILHEADER", tp.ThumbHeader);
    cdataElementUnlessEmpty("THUMBNAILFOOTER", tp.ThumbFooter);
    if (!pageLinks(tp.Links, true))
        return false;
    end();

    if (p.ImagePage.Use == 1) {
        const ImagePageSettings& ip = p.ImagePage;
        start("IMAGEPAGE");
        attribute("PREFIX", QString());
        attribute("EXTENSION", ip.FileExtension);
        pageColors(ip.Colors);
        if (!ip.Backdrop.isEmpty())
            attribute("BACKGROUND", ip.Backdrop);
        attribute("USE", ip.Use);
        cdataElementUnlessEmpty("HEAD", ip.HeadCode);
        cdataElementUnlessEmpty("HEADER", ip.BodyHeader);
        cdataElementUnlessEmpty("FOOTER", ip.BodyFooter);
        cdataElementUnlessEmpty("IMAGEHEADER", ip.ImageHeader);
        cdataElementUnlessEmpty("IMAGEFOOTER", ip.ImageFooter);
        pageLinks(ip.Links, false);
        end();
    }
    end(); // GALLERY
    end(); // GALLERYPROJECT
    return !m_failed && !m_xml.hasError();
}

} // namespace

std::optional<QByteArray> ProjectFileBytes(const GalleryProject& project, const QList<ImageEntry>& rows) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Writer writer(&buffer);
    if (!writer.write(project, rows))
        return std::nullopt;
    return bytes;
}

bool WriteProjectFile(const QString& fileName, const GalleryProject& project, const QList<ImageEntry>& rows) {
    const std::optional<QByteArray> bytes = ProjectFileBytes(project, rows);
    if (!bytes)
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(*bytes) != bytes->size()) {
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}
