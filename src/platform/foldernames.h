#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// Folders and their entries by native path: the bytes the file system holds. Qt's
// folder listings leave out names that are not UTF-8, and a QString cannot carry their
// bytes back to the file system, so a walk that must miss no entry and reach each one
// under its own name works here.

// The names in the folder, in the order the file system gives them, without "." and
// "..". Nothing when the folder cannot be read to its end.
std::optional<QByteArrayList> NamesInFolder(const QByteArray& folder);
// The same for an open folder handle, which stays open.
std::optional<QByteArrayList> NamesInFolder(int folder);

// What an entry is: the kind is that of what a link leads to. An entry that is gone,
// or a link that leads nowhere, is none of them.
struct NativeEntryKind {
    bool IsLink = false;
    bool IsFolder = false;
    bool IsFile = false;      // a regular file
    bool Unreachable = false; // there, but its folder may not be searched: nothing is known
};
NativeEntryKind EntryKindOf(const QByteArray& path);

// The absolute path without links, "." or ".." in it; empty when it leads nowhere.
QByteArray CanonicalPathOf(const QByteArray& path);
