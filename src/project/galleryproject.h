#pragma once

#include <QString>
#include <QtGlobal>

// Every setting of the open gallery. Member names follow the settings tree
// (project.ThumbnailPage.Table.Rows), so each rule can be found by its path.
//
// Kinds: a "switch" is 0 or 1; a "choice" is an index into a fixed list
// (enumerations.h); a "number text" is kept as text because it may be empty
// while the user edits it; a colour is 0x00BBGGRR (red in the low byte).

using Colour = quint32;

struct FrameLayout {
    int LayoutType = 0;
    QString ThumbFrameName = "thumb_frame";
    QString ImageFrameName = "_self";
    QString FrameSize = "200";
    int FrameSizeInPercent = 0;
    int FrameSizingPriority = 0;
    int FramesResizable = 0;
    int FrameBorders = 0;
    bool operator==(const FrameLayout&) const = default;
};

struct SlideShowSettings {
    int Enabled = 0;
    int BeginWith = 1;
    int AfterImage = 0;
    int StartOverWith = 1;
    int AutoStart = 1;
    QString AutoStartDelay = "10";
    QString Delay = "5";
    bool operator==(const SlideShowSettings&) const = default;
};

struct CaptionSettings {
    int RegularEnabled = 0;
    QString RegularCaption;
    int RegularPlacement = 3;
    int RegularAlignment = 2; // thumbnails default to 1
    int PopupEnabled = 0;
    QString PopupCaption;
    bool operator==(const CaptionSettings&) const = default;
};

struct DescriptionFrameSettings {
    QString Header;
    QString Footer;
    int Placement = 0;
    int Alignment = 0;
    bool operator==(const DescriptionFrameSettings&) const = default;
};

struct ResizeSettings {
    int KeepSize = 0;        // gallery images only
    int KeepAspectRatio = 1; // thumbnails default to 0
    int SetWidth = 0;
    QString Width = "400"; // thumbnails "60"
    QString Height = "300";
    int PhysicalResize = 1; // gallery images only
    int SizesInPercent = 0; // labels only; never stored, cleared at every run
    bool operator==(const ResizeSettings&) const = default;
};

struct FilterSettings {
    int Grayscale = 0;
    int Brightness = 0;
    int BrightnessValue = 25;
    int Fade = 0;
    int FadeValue = 192;
    int Noise = 0;
    int NoiseValue = 50;
    int NoiseRandom = 0;
    bool operator==(const FilterSettings&) const = default;
};

// Font truth values are 0 or -1, as the font chooser stores them.
struct WatermarkSettings {
    int Enabled = 0;
    QString Text = "SAMPLE";
    QString FontName = "Arial";
    int FontSize = 36;
    int FontWeight = 700;
    int FontUnderline = 0;
    int FontItalic = 0;
    Colour FontColor = 0xFFFFFF;
    int Alpha = 65;
    int TextPlacement = 10;
    int FontStrikeOut = 0;
    bool operator==(const WatermarkSettings&) const = default;
};

struct ModifySettings {
    ResizeSettings Resize;
    FilterSettings Filters;
    WatermarkSettings Watermark;
    int Quality = 85;
    bool operator==(const ModifySettings&) const = default;
};

struct PageColors {
    int Enabled = 0;
    Colour BGColor = 0xFFFFFF;
    Colour FGColor = 0x000000;
    Colour LinkColor = 0xA00000;
    Colour VisitedLinkColor = 0xA00000;
    Colour ActiveLinkColor = 0x0000FF;
    bool operator==(const PageColors&) const = default;
};

struct PageLink {
    QString Label;
    QString Graphic;
    QString DisabledGraphic; // the index link has none
    bool operator==(const PageLink&) const = default;
};

struct PageLinkSet {
    int Placement = 1; // image pages default to 2
    int DirectLinks = 0;
    QString MaxDirectLinks = "0";
    PageLink First{"FIRST", {}, {}};
    PageLink Previous{"BACK", {}, {}};
    PageLink Next{"NEXT", {}, {}};
    PageLink Last{"LAST", {}, {}};
    PageLink Index{"INDEX", {}, {}}; // image pages only
    bool operator==(const PageLinkSet&) const = default;
};

struct ThumbnailTableSettings {
    QString Rows = "5";
    QString Columns = "5";
    int Alignment = 2;
    QString Border = "0";
    QString CellSpacing = "2";
    QString CellPadding = "0";
    QString Backdrop;
    int UseBGColor = 0;
    Colour BGColor = 0x000000;
    bool operator==(const ThumbnailTableSettings&) const = default;
};

extern const QString DefaultThumbPageBodyHeader;
extern const QString DefaultImagePageBodyHeader;
extern const QString DefaultPageBodyFooter;

struct ThumbnailPageSettings {
    QString FilePrefix = "thumbpage_";
    QString FileExtension = ".htm";
    PageColors Colors;
    QString Backdrop;
    QString HeadCode;
    QString BodyHeader = DefaultThumbPageBodyHeader;
    QString BodyFooter = DefaultPageBodyFooter;
    ThumbnailTableSettings Table;
    QString ThumbHeader;
    QString ThumbFooter;
    PageLinkSet Links;
    bool operator==(const ThumbnailPageSettings&) const = default;
};

struct ImagePageSettings {
    int Use = 1;
    QString FileExtension = ".htm";
    PageColors Colors;
    QString Backdrop;
    QString HeadCode;
    QString BodyHeader = DefaultImagePageBodyHeader;
    QString BodyFooter = DefaultPageBodyFooter;
    QString ImageHeader;
    QString ImageFooter;
    PageLinkSet Links;
    bool operator==(const ImagePageSettings&) const = default;
};

struct GalleryProject {
    QString Title;
    QString HeadCode;
    QString Info;
    FrameLayout Layout;
    SlideShowSettings SlideShow;
    int SortOrder = 0;
    QString ImageSubFolder = "Images";
    QString ThumbImageSubFolder = "Thumbs";
    QString ThumbImageFilePrefix = "thumb_";
    CaptionSettings ImageCaptions;
    CaptionSettings ThumbCaptions;
    DescriptionFrameSettings ImageDescriptions;
    DescriptionFrameSettings ThumbDescriptions;
    ModifySettings ImageModify;
    ModifySettings ThumbModify;
    ThumbnailPageSettings ThumbnailPage;
    ImagePageSettings ImagePage;

    // The two frame sizes the frame-size rule stores as numbers (the index page
    // reads the one the sizing priority names).
    int ThumbFrameSize = 200;
    int ImageFrameSize = 0;

    GalleryProject();
    bool operator==(const GalleryProject&) const = default;
};

struct ProjectState;

// Puts every setting into its default state; Title and the image rows are left
// alone. Runs the value rules as the controls would, so IsModified ends True.
void SetProjectDefaults(GalleryProject& project, ProjectState& state);
