#pragma once

#include <QString>

#include <functional>

// Deletes the folder name inside the folder parent with everything in it. Every step
// goes through directory handles: the folder and each folder inside it are opened
// without following links, so a link is removed as a link, and a folder swapped for a
// link while the deletion runs is not entered. A folder on another file system or
// mount (a bind mount included) is never entered: the deletion stops there with false.
// Folders inside without rights for their owner get them first, so they can be
// emptied. progress runs before each folder inside is entered and once every 201 files.
// True when the folder itself is gone at the end.
bool DeleteFolderTree(const QString& parent, const QString& name, const std::function<void()>& progress);
