/*
 * Holds the tag texts as compile-time constants, together with the types that describe the tag
 * pop-up. The expander and the menu share the constants, so a changed spelling reaches both at
 * once. Each text starts with "<QUILLOMAR_", which ExpandTemplateTags looks for before it does any
 * work; a tag without that start could be skipped. Each also ends with ">", which keeps a short
 * tag from matching inside a longer one, as with IMAGE_WIDTH and IMAGE_WIDTH_MAX.
 */
#pragma once

#include <QList>
#include <QString>

// Every template tag the gallery builder expands, spelled once: the expander replaces
// these texts and the tag pop-up of the HTML boxes offers them.
namespace TemplateTag {
// The four creation tags and the gallery title need neither an image nor a page, so they are
// replaced wherever ExpandTemplateTags runs.
inline constexpr QLatin1StringView GalleryCreationDateLong("<QUILLOMAR_GALLERY_CREATIONDATE_LONG>");
inline constexpr QLatin1StringView GalleryCreationDateShort("<QUILLOMAR_GALLERY_CREATIONDATE_SHORT>");
inline constexpr QLatin1StringView GalleryCreationTimeLong("<QUILLOMAR_GALLERY_CREATIONTIME_LONG>");
inline constexpr QLatin1StringView GalleryCreationTimeShort("<QUILLOMAR_GALLERY_CREATIONTIME_SHORT>");
inline constexpr QLatin1StringView GalleryTitle("<QUILLOMAR_GALLERY_TITLE>");
// A total of the run, replaced without an image context, unlike the other IMAGE tags.
inline constexpr QLatin1StringView ImageCount("<QUILLOMAR_IMAGE_COUNT>");
inline constexpr QLatin1StringView ImageFileDateLong("<QUILLOMAR_IMAGE_FILEDATE_LONG>");
inline constexpr QLatin1StringView ImageFileDateShort("<QUILLOMAR_IMAGE_FILEDATE_SHORT>");
inline constexpr QLatin1StringView ImageFileTimeLong("<QUILLOMAR_IMAGE_FILETIME_LONG>");
inline constexpr QLatin1StringView ImageFileTimeShort("<QUILLOMAR_IMAGE_FILETIME_SHORT>");
inline constexpr QLatin1StringView ImageFileName("<QUILLOMAR_IMAGE_FILENAME>");
inline constexpr QLatin1StringView ImageFileSize("<QUILLOMAR_IMAGE_FILESIZE>");
inline constexpr QLatin1StringView ImageTitle("<QUILLOMAR_IMAGE_TITLE>");
inline constexpr QLatin1StringView ImageIndex("<QUILLOMAR_IMAGE_INDEX>");
inline constexpr QLatin1StringView ImageWidth("<QUILLOMAR_IMAGE_WIDTH>");
inline constexpr QLatin1StringView ImageHeight("<QUILLOMAR_IMAGE_HEIGHT>");
// The maximum sizes belong to the whole run, yet the expander replaces them only when it has an
// image.
inline constexpr QLatin1StringView ImageWidthMaximum("<QUILLOMAR_IMAGE_WIDTH_MAX>");
inline constexpr QLatin1StringView ImageHeightMaximum("<QUILLOMAR_IMAGE_HEIGHT_MAX>");
// The description tags, here and for thumbnails below, are replaced by ExpandDescriptionTags and
// not by ExpandTemplateTags. The full form must stay the plain form plus a suffix, because one
// search for the plain tag without its ">" has to find both.
inline constexpr QLatin1StringView ImageDescription("<QUILLOMAR_IMAGE_DESCRIPTION>");
inline constexpr QLatin1StringView ImageDescriptionFull("<QUILLOMAR_IMAGE_DESCRIPTION_FULL>");
// The count is available everywhere; the index beside it needs a thumbnail page.
inline constexpr QLatin1StringView ThumbnailPageCount("<QUILLOMAR_THUMBPAGE_COUNT>");
inline constexpr QLatin1StringView ThumbnailPageIndex("<QUILLOMAR_THUMBPAGE_INDEX>");
// Sizes of one image's thumbnail, so they depend on the image context and not on the page.
inline constexpr QLatin1StringView ThumbnailWidth("<QUILLOMAR_THUMB_WIDTH>");
inline constexpr QLatin1StringView ThumbnailHeight("<QUILLOMAR_THUMB_HEIGHT>");
inline constexpr QLatin1StringView ThumbnailWidthMaximum("<QUILLOMAR_THUMB_WIDTH_MAX>");
inline constexpr QLatin1StringView ThumbnailHeightMaximum("<QUILLOMAR_THUMB_HEIGHT_MAX>");
inline constexpr QLatin1StringView ThumbnailDescription("<QUILLOMAR_THUMB_DESCRIPTION>");
inline constexpr QLatin1StringView ThumbnailDescriptionFull("<QUILLOMAR_THUMB_DESCRIPTION_FULL>");
// Links placed from an image's position, as text here and as graphics further down. The index link
// belongs with them because it leads from an image back to its thumbnail page.
inline constexpr QLatin1StringView FirstImage("<QUILLOMAR_PAGELINK_FIRSTIMAGE_TEXT>");
inline constexpr QLatin1StringView PreviousImage("<QUILLOMAR_PAGELINK_PREVIMAGE_TEXT>");
inline constexpr QLatin1StringView NextImage("<QUILLOMAR_PAGELINK_NEXTIMAGE_TEXT>");
inline constexpr QLatin1StringView LastImage("<QUILLOMAR_PAGELINK_LASTIMAGE_TEXT>");
inline constexpr QLatin1StringView IndexPage("<QUILLOMAR_PAGELINK_INDEX_TEXT>");
inline constexpr QLatin1StringView FirstImageGraphic("<QUILLOMAR_PAGELINK_FIRSTIMAGE_GRAPHIC>");
inline constexpr QLatin1StringView PreviousImageGraphic("<QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>");
inline constexpr QLatin1StringView NextImageGraphic("<QUILLOMAR_PAGELINK_NEXTIMAGE_GRAPHIC>");
inline constexpr QLatin1StringView LastImageGraphic("<QUILLOMAR_PAGELINK_LASTIMAGE_GRAPHIC>");
inline constexpr QLatin1StringView IndexPageGraphic("<QUILLOMAR_PAGELINK_INDEX_GRAPHIC>");
// Links placed from a thumbnail page's position; without a page they stay as typed.
inline constexpr QLatin1StringView FirstThumbnailPage("<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_TEXT>");
inline constexpr QLatin1StringView PreviousThumbnailPage("<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_TEXT>");
inline constexpr QLatin1StringView NextThumbnailPage("<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_TEXT>");
inline constexpr QLatin1StringView LastThumbnailPage("<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_TEXT>");
inline constexpr QLatin1StringView FirstThumbnailPageGraphic("<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_GRAPHIC>");
inline constexpr QLatin1StringView PreviousThumbnailPageGraphic("<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_GRAPHIC>");
inline constexpr QLatin1StringView NextThumbnailPageGraphic("<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_GRAPHIC>");
inline constexpr QLatin1StringView LastThumbnailPageGraphic("<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_GRAPHIC>");
inline constexpr QLatin1StringView DirectThumbnailPageLinks("<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>");
} // namespace TemplateTag

// One item of the tag pop-up: its caption and the tag it inserts. An empty caption is a
// separator.
struct TemplateTagItem {
    QString Caption;
    // A view that owns no characters. The constants above point at string literals, so they
    // outlive any item.
    QLatin1StringView Tag;
};

struct TemplateTagGroup {
    QString Caption;
    QList<TemplateTagItem> Tags;
};

// The tags in the pop-up's four groups, in menu order.
const QList<TemplateTagGroup>& TemplateTagGroups();
