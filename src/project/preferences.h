#pragma once

#include <QList>
#include <QString>

#include <array>

// One preview browser: its menu name and the path of its program. Browser number 0 is
// the system's default browser and is never stored.
struct BrowserEntry {
    QString Name;
    QString Location;
    bool operator==(const BrowserEntry&) const = default;
};

inline constexpr int MaxBrowserCount = 8;

// The home folder followed by "gallery/".
QString DefaultCreateFolder();

// The preferences kept in quillomar.ini (sections FOLDERS, SETTINGS, BROWSERS; each
// key has the name of its member). A default-constructed value holds the defaults
// that need no application folder; ReadPreferences fills in the rest.
struct Preferences {
    QString GalleryIndexFileName = "index.htm";
    QString ProjectFolder;
    QString CreateFolder = DefaultCreateFolder(); // ends with "/"
    QString ImageSourceFolder;
    QString ImageDescriptionsFolder;
    QString TempFolderLocation;  // holds QUILLOMAR_TEMP; no trailing "/"
    int TempFolderAutoClear = 1; // 1: empty the temporary folder at shutdown
    int ImagesPreview = 1;       // 1: the main window previews the selected image
    int BrowserCount = 0;        // 0 to 8; browsers 1 to BrowserCount are used
    std::array<QString, 10> BrowserNames;
    std::array<QString, 10> BrowserLocations;
    bool operator==(const Preferences&) const = default;
};

// Reads the preferences; a missing or unreadable file (also one that is no regular file
// or larger than MaxIniFileSize), section or key gives that key's default and never
// fails. When no TempFolderLocation is stored the application folder is used and its
// QUILLOMAR_TEMP folder is created; a stored location is used as it is, a relative one
// taken from the application folder.
Preferences ReadPreferences(const QString& iniFile);

// Writes FOLDERS and SETTINGS as the shutdown does (not BROWSERS). Every key is tried;
// false when any of them could not be written.
bool WritePreferences(const Preferences& preferences, const QString& iniFile);

// The browsers 1 to BrowserCount, in menu order.
QList<BrowserEntry> BrowserList(const Preferences& preferences);

// Takes over the browser list editor's rows, in their order (at most 8 are kept).
void SetBrowserList(Preferences& preferences, const QList<BrowserEntry>& browsers);

// Writes the BROWSERS section: Count, then Name and Location of browsers 1 to
// BrowserCount. Keys of browsers beyond the count stay in the file. False when any
// key could not be written.
bool WriteBrowserPreferences(const Preferences& preferences, const QString& iniFile);
