#pragma once

#include <QString>

#include <functional>

class QFile;

// The files a gallery run writes land in folders it shares with the user, who may have
// left links there (or a gallery template may bring them). Every such file is written
// under a scratch name beside its target and then renamed onto the target, so:
// - a link at the target is replaced by the new file, never written through;
// - a failed or cut-short write leaves the target as it was;
// - the new file gets the permissions of any new file (the umask), never those of
//   the file it was copied from or of the file it replaces.

// A hidden scratch path in the folder of target. Unguessable, so nothing can have been
// put there in advance; recognisable, so a later run can remove what an interrupted one
// left (RemoveScratchLeftovers).
QString OutputScratchPath(const QString& target);

// Writes target through a new scratch file: write gets the open file and returns false
// to give up. replace false: an existing target (or link) makes it fail and stays.
// False with a reason in *error on any failure; the scratch file is gone afterwards.
bool WriteOutputFile(const QString& target, const std::function<bool(QFile&)>& write, bool replace = true,
                     QString* error = nullptr);

// Moves a finished scratch file onto target in one step; the same rules as above. The
// scratch file is removed when the move fails.
bool CommitOutputFile(const QString& scratch, const QString& target, bool replace = true,
                      QString* error = nullptr);

// Removes from folder (not below it) the scratch files of runs that are no longer going:
// those of this process, and those whose process has ended. Returns how many went.
int RemoveScratchLeftovers(const QString& folder);
