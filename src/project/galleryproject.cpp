/*
 * Holds the default HTML for the page bodies and the defaults that differ between image and
 * thumbnail settings, which share their types and so their member initialisers. SetProjectDefaults
 * builds on these by assigning a fresh GalleryProject and running the settings rules on it.
 */
#include "galleryproject.h"

#include "projectstate.h"
#include "settingsrules.h"

const QString DefaultThumbPageBodyHeader =
    "<!-- This code is used to center the contents of the thumbnail page vertically -->\r\n"
    "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">\r\n"
    "<TR>\r\n"
    "<TD VALIGN=\"CENTER\">";
const QString DefaultImagePageBodyHeader =
    "<!-- This code is used to center the contents of the image wrapper vertically and horizontally -->\r\n"
    "<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">\r\n"
    "<TR>\r\n"
    "<TD ALIGN=\"CENTER\" VALIGN=\"CENTER\">";
// Closes the cell, row and table that both headers above leave open, so the three strings must
// change together.
const QString DefaultPageBodyFooter = "</TD>\r\n</TR>\r\n</TABLE>";

namespace {

ModifySettings thumbModifyDefaults() {
    ModifySettings m;
    m.Resize.KeepAspectRatio = 0;
    m.Resize.Width = "60";
    m.Resize.Height = "60";
    m.Watermark.Text = "THUMB";
    m.Watermark.FontSize = 14;
    return m;
}

} // namespace

GalleryProject::GalleryProject() {
    ThumbCaptions.RegularAlignment = 1;
    ThumbModify = thumbModifyDefaults();
    ImagePage.Links.Placement = 2;
}

void SetProjectDefaults(GalleryProject& project, ProjectState& state) {
    state.IsUntouchedNew = true;
    state.IsModified = false;

    // Everything but the title is replaced; the rules then run in the order the
    // controls would run them, which leaves the project marked modified.
    const QString title = project.Title;
    project = GalleryProject();
    project.Title = title;

    // The rules are given only the project, not state, so the modified flag is set separately
    // after them.
    ApplyAllSettingsRules(project);
    state.IsModified = true;
}
