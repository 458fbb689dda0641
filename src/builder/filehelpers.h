#pragma once

#include <QString>

// Gives Dest the last-access and last-write times of Source (Linux keeps no settable
// creation time). False, and Dest unchanged, when either file cannot be opened.
bool CopyFileTime(const QString& Source, const QString& Dest);

// True when a and b name the same existing file (through links and "..").
bool IsSameFile(const QString& a, const QString& b);
