#pragma once

struct GalleryProject;
struct ProjectState;

// Gives every empty numeric box, the two frame names and the four disabled "next"
// and "previous" link graphics a value, before every gallery action and every
// save. Filling a box or a frame name marks the project modified; copying a link
// graphic does not. Returns true when anything was filled, so the window can show
// the new values.
bool FillEmptySettingsWithDefaults(GalleryProject& project, ProjectState& state);
