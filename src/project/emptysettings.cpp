/*
 * Fills empty project settings with fallback values in one pass. Each setting goes through the
 * same helper, which leaves text that is already there alone and reports whether it wrote. Two
 * flags collect those reports: one also marks the project modified, the other only feeds the
 * return value.
 */
#include "emptysettings.h"

#include "galleryproject.h"
#include "projectstate.h"

namespace {

bool fill(QString& setting, const QString& value) {
    if (!setting.isEmpty())
        return false;
    setting = value;
    return true;
}

} // namespace

bool FillEmptySettingsWithDefaults(GalleryProject& project, ProjectState& state) {
    ThumbnailTableSettings& table = project.ThumbnailPage.Table;
    FrameLayout& layout = project.Layout;
    bool filled = false;
    // The |= operator evaluates its right side even when filled is already true; a
    // short-circuiting || would skip the remaining settings.
    filled |= fill(project.ThumbModify.Resize.Width, "1");
    filled |= fill(project.ThumbModify.Resize.Height, "1");
    filled |= fill(table.Rows, "1");
    filled |= fill(table.Columns, "1");
    filled |= fill(table.CellSpacing, "0");
    filled |= fill(table.CellPadding, "0");
    filled |= fill(table.Border, "0");
    filled |= fill(project.SlideShow.Delay, "5");
    filled |= fill(project.SlideShow.AutoStartDelay, "10");
    // Deliberately not a new project's names ("thumb_frame", "_self").
    filled |= fill(layout.ThumbFrameName,
                   layout.ImageFrameName == "thumbnail_frame" ? "thumbnail_frame_2" : "thumbnail_frame");
    // Runs after the thumbnail frame has its name, so an empty image frame avoids it: beside
    // "image_frame" it becomes "image_frame_2".
    filled |=
        fill(layout.ImageFrameName, layout.ThumbFrameName == "image_frame" ? "image_frame_2" : "image_frame");
    filled |= fill(project.ImageModify.Resize.Width, "1");
    filled |= fill(project.ImageModify.Resize.Height, "1");
    filled |= fill(project.ThumbnailPage.Links.MaxDirectLinks, "0");
    if (filled)
        state.IsModified = true;

    bool copied = false;
    for (PageLink* link : {&project.ImagePage.Links.Next, &project.ImagePage.Links.Previous,
                           &project.ThumbnailPage.Links.Next, &project.ThumbnailPage.Links.Previous})
        copied |= fill(link->DisabledGraphic, link->Graphic) && !link->Graphic.isEmpty();
    return filled || copied;
}
