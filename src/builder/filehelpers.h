#pragma once

#include <QString>

// Gives Dest the last-access and last-write times of Source (Linux keeps no settable
// creation time). False, and Dest unchanged, when either file cannot be opened.
bool CopyFileTime(const QString& Source, const QString& Dest);

// Replaces dest by source in one step (both on one file system); false on failure.
bool ReplaceFile(const QString& source, const QString& dest);

// True when a and b name the same existing file (through links and "..").
bool IsSameFile(const QString& a, const QString& b);
