/*
 * Loads settings from an INI file into a Preferences value and stores them back one key at a time.
 * A read that finds nothing leaves the field as it was, and ReadPreferences then fills in
 * fallbacks, so it reports no failure. WritePreferences leaves the browser entries alone;
 * WriteBrowserPreferences stores those. Browser slots are numbered from 1, in the arrays as in the
 * key names, while BrowserList and SetBrowserList convert to and from a list that counts from 0.
 */
#include "preferences.h"

#include <QDir>

#include <algorithm>

#include "fileutils.h"
#include "inifile.h"
#include "tempfolder.h"

namespace {

void readText(QString& field, const QString& section, const QString& key, const QString& file) {
    const IniString read = ReadINIString(section, key, file);
    // A key stored as "" does read and empties the field; only a failed read keeps the earlier
    // value.
    if (read.ok())
        field = read.Value;
}

// A switch read as a number: 0 stays 0; anything else that reads, or nothing at all,
// is the default 1 (a value outside 16 bits would have overflowed).
int readSwitch(const QString& section, const QString& key, const QString& file) {
    const IniLong read = ReadINILong(section, key, file);
    if (!read.ok() || read.Value < -32768 || read.Value > 32767)
        return 1;
    // Returned as it stands: 5 stays 5, and a caller that needs just 0 or 1 folds it itself.
    return read.Value;
}

} // namespace

QString DefaultCreateFolder() {
    return QDir::homePath() + "/gallery/";
}

Preferences ReadPreferences(const QString& iniFile) {
    Preferences p;
    readText(p.GalleryIndexFileName, "FOLDERS", "GalleryIndexFileName", iniFile);
    readText(p.ProjectFolder, "FOLDERS", "ProjectFolder", iniFile);
    readText(p.CreateFolder, "FOLDERS", "CreateFolder", iniFile);
    readText(p.ImageSourceFolder, "FOLDERS", "ImageSourceFolder", iniFile);
    readText(p.ImageDescriptionsFolder, "FOLDERS", "ImageDescriptionsFolder", iniFile);

    readText(p.TempFolderLocation, "FOLDERS", "TempFolderLocation", iniFile);
    if (p.TempFolderLocation.isEmpty()) {
        p.TempFolderLocation = GetAppPath();
        // Runs only when no location is set; a configured folder is not created here.
        CreateTempFolder(p.TempFolderLocation);
    } else if (QDir::isRelativePath(p.TempFolderLocation)) {
        // Relative to the program folder, not to wherever the program was started from.
        p.TempFolderLocation = GetAppPath() + '/' + p.TempFolderLocation;
    }

    p.TempFolderAutoClear = readSwitch("FOLDERS", "TempFolderAutoClear", iniFile);
    p.ImagesPreview = readSwitch("SETTINGS", "ImagesPreview", iniFile) == 0 ? 0 : 1;

    // Tested after the read, so a key stored as "" gets the default too.
    if (p.CreateFolder.isEmpty())
        p.CreateFolder = DefaultCreateFolder();
    if (p.GalleryIndexFileName.isEmpty())
        p.GalleryIndexFileName = "index.htm";

    // No number reads as no browsers; a negative count as none rather than a broken list.
    const IniLong count = ReadINILong("BROWSERS", "Count", iniFile);
    // A failed read has Value 0. The upper limit also bounds the slot index in the loop below.
    p.BrowserCount = std::clamp(count.Value, 0, MaxBrowserCount);
    for (int i = 1; i <= p.BrowserCount; ++i) {
        readText(p.BrowserNames[i], "BROWSERS", "Name" + QString::number(i), iniFile);
        readText(p.BrowserLocations[i], "BROWSERS", "Location" + QString::number(i), iniFile);
    }
    return p;
}

bool WritePreferences(const Preferences& p, const QString& iniFile) {
    const std::pair<QString, QString> folders[] = {
        {"ProjectFolder", p.ProjectFolder},
        {"ImageSourceFolder", p.ImageSourceFolder},
        {"CreateFolder", p.CreateFolder},
        {"ImageDescriptionsFolder", p.ImageDescriptionsFolder},
        {"TempFolderLocation", p.TempFolderLocation},
        {"TempFolderAutoClear", QString::number(p.TempFolderAutoClear)},
        {"GalleryIndexFileName", p.GalleryIndexFileName},
    };
    bool allWritten = true;
    // The write stands left of && so that it runs even after an earlier key failed; the other way
    // round, the first failure would skip the rest.
    for (const auto& [key, value] : folders)
        allWritten = WriteINIString("FOLDERS", key, value, iniFile) && allWritten;
    allWritten =
        WriteINIString("SETTINGS", "ImagesPreview", QString::number(p.ImagesPreview), iniFile) && allWritten;
    return allWritten;
}

QList<BrowserEntry> BrowserList(const Preferences& p) {
    QList<BrowserEntry> browsers;
    for (int i = 1; i <= std::clamp(p.BrowserCount, 0, MaxBrowserCount); ++i)
        browsers.append({p.BrowserNames[i], p.BrowserLocations[i]});
    return browsers;
}

void SetBrowserList(Preferences& p, const QList<BrowserEntry>& browsers) {
    // Entries past MaxBrowserCount are dropped. Slots above the new count keep their old text,
    // which the loops here do not reach.
    p.BrowserCount = int(std::min<qsizetype>(browsers.size(), MaxBrowserCount));
    for (int i = 1; i <= p.BrowserCount; ++i) {
        p.BrowserNames[i] = browsers[i - 1].Name;
        p.BrowserLocations[i] = browsers[i - 1].Location;
    }
}

bool WriteBrowserPreferences(const Preferences& p, const QString& iniFile) {
    const int count = std::clamp(p.BrowserCount, 0, MaxBrowserCount);
    // Going from 3 browsers to 2 leaves Name3 and Location3 in the file, and the lower Count keeps
    // ReadPreferences from reading them.
    bool allWritten = WriteINIString("BROWSERS", "Count", QString::number(count), iniFile);
    for (int i = 1; i <= count; ++i) {
        allWritten =
            WriteINIString("BROWSERS", "Name" + QString::number(i), p.BrowserNames[i], iniFile) && allWritten;
        allWritten =
            WriteINIString("BROWSERS", "Location" + QString::number(i), p.BrowserLocations[i], iniFile) &&
            allWritten;
    }
    return allWritten;
}
