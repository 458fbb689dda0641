/*
 * Keeps the gallery rows in order under names that are unique by foldedKey, and announces changes
 * through signals. m_names mirrors the folded names in m_rows, so whatever adds, removes or
 * renames a row must update both; m_nextSuffix only shortens the search in uniqueName and is
 * cleared when a name is freed. AddImageEntry and MoveListItem sit on top: they read the size and
 * date keys from the file and hand them to the list.
 */
#include "imagelist.h"

#include <QFile>

#include <algorithm>

#include "fileutils.h"
#include "platform/inputfile.h"

ImageList::ImageList(QObject* parent) : QObject(parent) {}

int ImageList::findByKey(const QString& key) const {
    if (!key.startsWith(QLatin1String("key_")))
        return -1;
    const QString name = key.mid(4);
    // The set lookup spares the scan over the rows when the name is unknown.
    if (!containsName(name))
        return -1;
    const QString folded = foldedKey(name);
    for (int row = 0; row < m_rows.size(); ++row) {
        if (foldedKey(m_rows[row].Name) == folded)
            return row;
    }
    return -1;
}

bool ImageList::containsName(const QString& name) const {
    return m_names.contains(foldedKey(name));
}

QString ImageList::uniqueName(const QString& wished) const {
    if (!containsName(wished))
        return wished;
    // Suffixes below the remembered one were all taken when it was found; names only
    // come and go through insertEntry, removeAt, clear and setName, which keep that
    // true. So many rows of one name take one try each instead of one per earlier row.
    qsizetype& next = m_nextSuffix[foldedKey(wished)];
    // If "pic" and "pic_1" are taken, the search starts at 1 and returns "pic_2". next refers into
    // the hash and stays at 2, so the following call starts there, finds it taken if it was
    // inserted, and moves on to 3.
    for (next = std::max<qsizetype>(next, 1);; ++next) {
        const QString candidate = wished + '_' + QString::number(next);
        if (!containsName(candidate))
            return candidate;
    }
}

// False means the name is taken; nothing has changed and no signal was sent. The row is clamped,
// so -1 inserts at the front and a too large value appends. A Key set by the caller is overwritten
// to match the name.
bool ImageList::insertEntry(int row, ImageEntry entry) {
    if (containsName(entry.Name))
        return false;
    row = std::clamp(row, 0, int(m_rows.size()));
    entry.Key = keyForName(entry.Name);
    emit rowsAboutToBeInserted(row, row);
    m_names.insert(foldedKey(entry.Name));
    m_rows.insert(row, std::move(entry));
    emit rowsInserted(row, row);
    return true;
}

int ImageList::insertUnique(int row, ImageEntry entry) {
    // Clamped here as well, so that the returned row is the one really used. uniqueName leaves
    // insertEntry no reason to refuse, so its result is not tested.
    row = std::clamp(row, 0, int(m_rows.size()));
    entry.Name = uniqueName(entry.Name);
    insertEntry(row, std::move(entry));
    return row;
}

void ImageList::removeAt(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    emit rowsAboutToBeRemoved(row, row);
    // The name has to be read before the row goes. It may free a suffix below a remembered one, so
    // the remembered suffixes are dropped too.
    m_names.remove(foldedKey(m_rows[row].Name));
    m_nextSuffix.clear();
    m_rows.removeAt(row);
    emit rowsRemoved(row, row);
}

void ImageList::clear() {
    emit modelAboutToBeReset();
    m_rows.clear();
    m_names.clear();
    m_nextSuffix.clear();
    emit modelReset();
}

// to is the row's index after the move: with A, B, C, D, moving 0 to 2 gives B, C, A, D. Moving a
// row onto itself succeeds without signals.
bool ImageList::moveRow(int from, int to) {
    if (from < 0 || from >= m_rows.size() || to < 0 || to >= m_rows.size())
        return false;
    if (from == to)
        return true;
    emit rowAboutToBeMoved(from, to);
    m_rows.move(from, to);
    emit rowMoved(from, to);
    return true;
}

bool ImageList::reorder(const QList<int>& order) {
    if (order.size() != m_rows.size())
        return false;
    // Equal length, indexes in range and no repeats together prove that each row appears exactly
    // once, so none is lost or doubled.
    QList<bool> seen(m_rows.size(), false);
    for (const int old : order) {
        if (old < 0 || old >= m_rows.size() || seen[old])
            return false;
        seen[old] = true;
    }
    QList<ImageEntry> rows;
    rows.reserve(m_rows.size());
    // order gives the old row for each new position: A, B, C with {2, 0, 1} becomes C, A, B. The
    // names stay the same, so m_names needs no update.
    for (const int old : order)
        rows.append(m_rows[old]);
    emit modelAboutToBeReset();
    m_rows = std::move(rows);
    emit modelReset();
    return true;
}

// row must be a valid index; unlike removeAt, the setters do not check it.
void ImageList::setDescription(int row, const QString& text) {
    m_rows[row].Description = text;
    emit rowChanged(row);
}

void ImageList::setThumbDescription(int row, const QString& text) {
    m_rows[row].ThumbDescription = text;
    emit rowChanged(row);
}

void ImageList::setFileKeys(int row, const QString& sizeKey, const QString& dateKey) {
    m_rows[row].SizeKey = sizeKey;
    m_rows[row].DateKey = dateKey;
    emit rowChanged(row);
}

bool ImageList::setName(int row, const QString& name) {
    ImageEntry& entry = m_rows[row];
    // A new spelling that folds to the same name skips the test, which would otherwise find this
    // row's own name and refuse it.
    if (foldedKey(name) != foldedKey(entry.Name)) {
        if (containsName(name))
            return false;
        m_names.remove(foldedKey(entry.Name));
        m_names.insert(foldedKey(name));
        m_nextSuffix.clear();
    }
    entry.Name = name;
    entry.Key = keyForName(name);
    emit rowChanged(row);
    return true;
}

QString StripFileUrlPrefix(const QString& path) {
    return path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive) ? path.mid(7) : path;
}

namespace {

struct FileKeys {
    QString SizeKey;
    QString DateKey;
    QString Error; // the reason, when the file cannot be read
};

// Callers test Error first: only when it is empty have the keys been filled in.
FileKeys readFileKeys(const QString& path) {
    FileKeys keys;
    const std::optional<QString> size = FormatFileSize(path, true);
    if (!size && path.isEmpty()) {
        keys.Error = QStringLiteral("No file name specified.");
        return keys;
    }
    if (!size) {
        // The reason comes from an open that never waits on a FIFO.
        QFile file;
        const InputFileError error = OpenInputFile(path, file);
        keys.Error = error == InputFileError::None ? QStringLiteral("The length of the file cannot be read.")
                                                   : InputFileErrorText(error);
        return keys;
    }
    keys.SizeKey = *size;
    keys.DateKey = GetFileDateText(path, true, 0);
    return keys;
}

} // namespace

AddImageResult AddImageEntry(ImageList& list, int index, const QString& path, const QString& name,
                             const QString& description, const QString& thumbDescription) {
    AddImageResult result;
    const QString sourcePath = StripFileUrlPrefix(path);
    // Read before the list is touched, so a file that cannot be read adds no row.
    const FileKeys keys = readFileKeys(sourcePath);
    if (!keys.Error.isEmpty()) {
        result.Message = {"File Error",
                          "An Error occurred trying to read the image file \"" + sourcePath + "\":\r\r" +
                              keys.Error + "\r\rLoading Process cancelled.",
                          MessageIcon::Critical};
        return result;
    }
    ImageEntry entry;
    entry.Name = name;
    entry.SourcePath = sourcePath;
    entry.SizeKey = keys.SizeKey;
    entry.DateKey = keys.DateKey;
    entry.Description = description;
    entry.ThumbDescription = thumbDescription;
    result.Row = list.insertUnique(index, std::move(entry));
    // Taken back from the list because insertUnique may have added a suffix.
    result.Name = list.at(result.Row).Name;
    result.Added = true;
    return result;
}

bool MoveListItem(ImageList& list, int from, int to) {
    if (!list.moveRow(from, to))
        return false;
    // Also done when from equals to. If the file cannot be read, the row keeps its old keys and
    // the move still counts as done.
    const FileKeys keys = readFileKeys(list.at(to).SourcePath);
    if (keys.Error.isEmpty())
        list.setFileKeys(to, keys.SizeKey, keys.DateKey);
    return true;
}
