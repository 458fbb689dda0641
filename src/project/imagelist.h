#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "imageentry.h"
#include "platform/messageservice.h"

// A message the engine hands back for the window to show.
struct ProjectMessage {
    QString Title; // empty: the application's own title
    QString Text;
    MessageIcon Icon = MessageIcon::None;
    bool isEmpty() const { return Text.isEmpty(); }
    bool operator==(const ProjectMessage&) const = default;
};

// The gallery's images, one ImageEntry per row in gallery order (rows count from 0
// here). Every row's Key is "key_" + Name, and names are unique without regard to
// letter case, so two images never share a page or file name even on a server that
// folds case. No operation drops a row: a move or reorder that cannot be done
// changes nothing. The signals let a list view follow every change.
class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr);

    int count() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const ImageEntry& at(int row) const { return m_rows.at(row); }
    // The rows as a value: a snapshot for a gallery run costs no copy until changed.
    const QList<ImageEntry>& entries() const { return m_rows; }

    static QString keyForName(const QString& name) { return QStringLiteral("key_") + name; }
    // -1 when no row holds it.
    int findByKey(const QString& key) const;
    bool containsName(const QString& name) const;
    // The wished name, or the first free of wished_1, wished_2 ...
    QString uniqueName(const QString& wished) const;

    // Inserts at row (0 to count; outside that the nearest end). The Key is set from
    // the Name. False, and nothing inserted, when the name is taken.
    bool insertEntry(int row, ImageEntry entry);
    // Inserts under the unique form of the entry's name; returns the row.
    int insertUnique(int row, ImageEntry entry);
    void removeAt(int row);
    void clear();
    // Moves the row at from so that it stands at to, counted after it was taken out.
    bool moveRow(int from, int to);
    // New row i is old row order[i]; refused unless order is a permutation of all rows.
    bool reorder(const QList<int>& order);

    void setDescription(int row, const QString& text);
    void setThumbDescription(int row, const QString& text);
    void setFileKeys(int row, const QString& sizeKey, const QString& dateKey);
    // Renames keeping Key = "key_" + Name; false when another row holds the name.
    bool setName(int row, const QString& name);

signals:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowAboutToBeMoved(int from, int to);
    void rowMoved(int from, int to);
    void modelAboutToBeReset();
    void modelReset();
    void rowChanged(int row);

private:
    static QString foldedKey(const QString& name) { return name.toCaseFolded(); }

    QList<ImageEntry> m_rows;
    QSet<QString> m_names; // case-folded names of all rows
    // Per case-folded wished name, the suffix uniqueName tries first.
    mutable QHash<QString, qsizetype> m_nextSuffix;
};

struct AddImageResult {
    bool Added = false;
    int Row = -1;           // where the row went
    QString Name;           // the name it got (the wished one or a suffixed form)
    ProjectMessage Message; // the "File Error" box when the file could not be read
};

// The one way rows are made from files: a leading "file://" (any case) is cut from
// the path, the file's size and time give the sort keys, and the name is made
// unique by "_1", "_2" ... . index is the row (0 to count). When the file cannot be
// read nothing is added and Message holds the text to show.
AddImageResult AddImageEntry(ImageList& list, int index, const QString& path, const QString& name,
                             const QString& description, const QString& thumbDescription);

// Moves a row and reads its sort keys anew; a file that can no longer be read keeps
// the row with its old keys.
bool MoveListItem(ImageList& list, int from, int to);

// The path without a leading "file://" in any letter case.
QString StripFileUrlPrefix(const QString& path);
