#pragma once

#include <QString>

#include "builder/galleryrun.h"

// Which of the nine page links: image links take (image index, ImageCount), the
// thumbnail page links (page number, ThumbPageCount).
enum class PageLinkKind {
    ImageFirstLink = 0,
    ImagePreviousLink = 1,
    ImageNextLink = 2,
    ImageLastLink = 3,
    ImageIndexLink = 4,
    ThumbnailFirstLink = 5,
    ThumbnailPreviousLink = 6,
    ThumbnailNextLink = 7,
    ThumbnailLastLink = 8,
};

// The page-link record of a kind; nullptr for a value outside the nine kinds.
const PageLink* PageLinkRecord(const GalleryProject& project, PageLinkKind kind);

// Thumbnail page p: prefix, p in decimal digits, extension.
QString ThumbPageFileName(const GalleryProject& project, int page);

// The wrapper page of image i (1-based): its Name and the wrapper extension.
QString WrapperPageFileName(const GalleryRun& run, int imageIndex);

// True when image i (1-based) has both its row and its ImageInfo in the run.
bool IsRunImage(const GalleryRun& run, int imageIndex);

// The opening anchor "<A HREF="...">" of a link, or "" where the link has no
// target. Only the index link can fail (its image's thumbnail page cannot be
// found); it then gives "" and sets *ok to false.
QString BuildPageLinkHref(const GalleryRun& run, PageLinkKind kind, int current, int total,
                          bool* ok = nullptr);

// The link graphic's IMG tag, in its disabled form where the link has no target;
// "" in a gallery of one image or one page, and where the picture of that form is
// not configured (no file of that name is copied into the gallery).
QString BuildPageLinkGraphic(const GalleryRun& run, PageLinkKind kind, int current, int total);

// The numbered links to the pages around currentPage ("..." links beyond the
// window), the current page as its bare number.
QString BuildDirectThumbPageLinks(const GalleryRun& run, int currentPage);

// Link-bar pieces from a link's anchor (href) and picture (graphic). Without a
// configured Graphic a piece is the text link; with one the graphic link stands
// before the text link for first and previous, after it for next and last.
QString LeadingGraphicLinkPiece(const PageLink& link, const QString& href, const QString& graphic);
QString TrailingGraphicLinkPiece(const PageLink& link, const QString& href, const QString& graphic);
