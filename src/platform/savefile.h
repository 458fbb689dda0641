#pragma once

class QSaveFile;

// Commits a QSaveFile only when every byte reached the disk. QSaveFile::commit()
// flushes its last buffered bytes while closing and does not notice when that
// write fails (a full disk, a size limit), so it would rename a cut-short file over
// the old one. Flushing first turns that into a failure that keeps the old file.
bool CommitSaveFile(QSaveFile& file);
