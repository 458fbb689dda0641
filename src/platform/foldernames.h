#pragma once

#include <QString>
#include <QStringList>

// The names in a folder whose bytes are not valid UTF-8, each shown with
// replacement characters for its bad bytes. Qt's folder listings leave such entries
// out, so a walk that must not miss an entry asks for them here. Empty when the
// folder holds none or cannot be read.
QStringList NamesNotUtf8(const QString& folder);
