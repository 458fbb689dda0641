#pragma once

#include <QString>

// Remote (FTP) paths: "\" becomes "/" and leading separators are dropped, then the
// path is split at its last "/".

// The last component: "gallery\index.htm" gives "index.htm".
QString GetRemoteFileName(const QString& path);

// Up to and including the last "/": "gallery\index.htm" gives "gallery/",
// "index.htm" and "/index.htm" give "".
QString GetRemoteFolder(const QString& path);

// True when path stays below the current remote folder once every "\" is a "/" (as the
// client sends it): it does not begin with "/" and no level of it is "." or "..".
bool IsContainedRemotePath(const QString& path);
