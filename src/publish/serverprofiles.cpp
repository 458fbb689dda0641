/*
 * Keeps a list of server profiles in one INI section whose keys carry the profile's position,
 * counted from 1. Both readers load the file through readPubFile and let countProfiles decide how
 * many profiles there are, so a damaged count affects them alike. Reading the full list repairs
 * what it can, keeps the first problem found and tells the caller whether the list should be
 * written back. Saving builds the whole file in memory before it touches the disk. The functions
 * at the end tidy slashes in paths and addresses and use no file.
 */
#include "serverprofiles.h"

#include <QSaveFile>

#include "platform/inputfile.h"
#include "platform/savefile.h"
#include "project/inifile.h"
#include "publish/remotepath.h"

namespace {

const QString Section = QStringLiteral("PUBLISH");

QString keyOf(const char* name, int position) {
    return QString::fromLatin1(name) + QString::number(position);
}

// The file in one read. A missing file reads as an empty one; any other failure is
// the reason it could not be read.
struct PubFile {
    IniDocument Document;
    InputFileError Error = InputFileError::None;
};

PubFile readPubFile(const QString& pubFile) {
    const InputFileData file = ReadInputFile(pubFile, MaxServerListFileSize);
    // To the callers a missing file is an empty list, which lets ReadServerList generate a first
    // profile.
    if (file.error == InputFileError::Missing)
        return {IniDocument(), InputFileError::None};
    return {IniDocument(file.data), file.error};
}

bool exists(const IniDocument& pub, const QString& key) {
    return pub.ReadString(Section, key).ok();
}

// Count can be used even when Error is set.
struct ProfileCount {
    int Count = 0;
    QString Error; // the count line is damaged or too small
    int ErrorNumber = 0;
};

// ServerCount as stored, or, when that line is missing, damaged or too small, the
// number of consecutive profiles that have a name: a damaged count must not cost a
// profile.
ProfileCount countProfiles(const IniDocument& pub) {
    ProfileCount result;
    const IniLong stored = pub.ReadLong(Section, "ServerCount");
    const bool inRange = stored.ok() && stored.Value >= 0 && stored.Value <= MaxServerProfiles;
    if (inRange)
        result.Count = stored.Value;
    // The search begins after the stored count, so a name missing within that count is not noticed
    // here; ReadServerList reports it. With a stored 2 and names 1 to 4 present, found ends at 4
    // and the mismatch is an error.
    int found = result.Count;
    while (found < MaxServerProfiles && exists(pub, keyOf("ServerName", found + 1)))
        ++found;
    if (stored.ok() && !inRange) {
        result.Error = QString("The value %1 of \"ServerCount\" is out of range.").arg(stored.Value);
        result.ErrorNumber = OverflowErrorNumber;
    } else if (found > result.Count) {
        result.Error =
            stored.Status == IniStatus::NotANumber ? "The value of \"ServerCount\" is not a number."
            : stored.ok() ? QString("\"ServerCount\" does not match the %1 profiles in the file.").arg(found)
                          : QString("The key \"ServerCount\" is missing.");
        result.ErrorNumber =
            stored.Status == IniStatus::MissingKey ? MissingKeyErrorNumber : InvalidValueErrorNumber;
    }
    result.Count = found;
    return result;
}

// Anything outside 1 to count falls back to 1, so 7 with three profiles gives 1. That holds for a
// count of 0 too, so callers must have at least one profile.
int preferredPosition(const IniDocument& pub, int count) {
    const IniLong preferred = pub.ReadLong(Section, "PreferredServer");
    return preferred.Value >= 1 && preferred.Value <= count ? preferred.Value : 1;
}

QString missingKeyText(const QString& key) {
    return QString("The key \"%1\" is missing.").arg(key);
}

} // namespace

// Splits "gallery\sub\index.htm" into the path "gallery/sub" and the name "index.htm"; a bare name
// leaves the path empty.
void SetProfileIndexFile(ServerProfile& profile, const QString& indexFile) {
    profile.IndexFileName = GetRemoteFileName(indexFile);
    QString path = GetRemoteFolder(indexFile);
    while (path.endsWith('/'))
        path.chop(1);
    profile.IndexPath = path;
}

// An empty path gives "/index.htm". SetProfileIndexFile drops that leading slash again, so the
// value survives saving and reading.
QString ProfileIndexFile(const ServerProfile& profile) {
    return profile.IndexPath + "/" + profile.IndexFileName;
}

ServerProfile GeneratedServerProfile() {
    ServerProfile profile = NewServerProfile("Server");
    profile.ServerURL = "ftp.example.invalid";
    profile.UserName = "username";
    return profile;
}

ServerProfile NewServerProfile(const QString& name) {
    ServerProfile profile;
    profile.ServerName = name;
    SetProfileIndexFile(profile, "gallery/index.htm");
    return profile;
}

ServerListRead ReadServerList(const QString& pubFile) {
    ServerListRead result;
    // Only the first problem is kept; later ones do not overwrite it.
    auto noteError = [&result](const QString& text, int number) {
        if (result.Error.isEmpty()) {
            result.Error = text;
            result.ErrorNumber = number;
        }
    };

    // A file that is there but cannot be read keeps its profiles: nothing is generated
    // over it.
    const PubFile file = readPubFile(pubFile);
    if (file.Error != InputFileError::None) {
        result.Error = QString("The file \"%1\" cannot be read.").arg(pubFile);
        if (file.Error != InputFileError::Unreadable)
            result.Error += "  " + InputFileErrorText(file.Error);
        result.ErrorNumber = FileAccessErrorNumber;
        result.MustWrite = false;
        return result;
    }
    const IniDocument& pub = file.Document;

    const ProfileCount count = countProfiles(pub);
    if (!count.Error.isEmpty())
        noteError(count.Error, count.ErrorNumber);

    for (int i = 1; i <= count.Count; ++i) {
        const IniString name = pub.ReadString(Section, keyOf("ServerName", i));
        if (!name.ok()) {
            noteError(missingKeyText(keyOf("ServerName", i)), MissingKeyErrorNumber);
            // Later profiles move up: if name 2 of 3 is missing, the third becomes the second in
            // the list.
            continue;
        }
        // A missing key is noted, but the profile is still added to the list.
        auto text = [&](const char* key) {
            const IniString value = pub.ReadString(Section, keyOf(key, i));
            if (!value.ok())
                noteError(missingKeyText(keyOf(key, i)), MissingKeyErrorNumber);
            return value.Value;
        };
        ServerProfile profile;
        profile.ServerName = name.Value;
        profile.ServerURL = text("ServerURL");
        profile.UserName = text("UserName");
        SetProfileIndexFile(profile, text("IndexFile"));
        // Unlike the text keys, a missing or malformed time-out is not noted as an error.
        profile.TimeOut = pub.ReadLong(Section, keyOf("TimeOut", i)).Value;
        profile.JumpTo = text("JumpTo");
        result.Profiles.append(profile);
    }

    // An empty list with an error is not replaced by the generated profile.
    if (result.Profiles.isEmpty() && result.Error.isEmpty()) {
        result.Profiles.append(GeneratedServerProfile());
        result.Selected = 1;
        result.Generated = true;
    } else if (!result.Error.isEmpty()) {
        // After an error the stored preference is ignored and the last profile is selected, or 0
        // when there is none.
        result.Selected = int(result.Profiles.size());
    } else {
        // No error means no profile was skipped, so positions in the file and in the list agree.
        result.Selected = preferredPosition(pub, int(result.Profiles.size()));
    }
    result.MustWrite = result.Generated || !result.Error.isEmpty();
    return result;
}

ServerListWrite SaveServerList(const QString& pubFile, const QList<ServerProfile>& profiles,
                               int preferredServer) {
    ServerListWrite result;
    QByteArray bytes;
    bool refused = false;
    // A line break inside a value would start a new INI line, so one such value refuses the whole
    // save. The first key concerned is the one reported.
    auto line = [&](const QString& key, const QString& value) {
        if (value.contains('\r') || value.contains('\n')) {
            if (!refused) {
                result.Error = QString("The value of \"%1\" holds a line break.").arg(key);
                result.ErrorNumber = InvalidValueErrorNumber;
            }
            refused = true;
        }
        bytes += (key + "=\"" + value + "\"\r\n").toUtf8();
    };

    // Must match Section, which the readers look up.
    bytes += "[PUBLISH]\r\n";
    line("ServerCount", QString::number(profiles.size()));
    line("PreferredServer", QString::number(preferredServer));
    for (int i = 1; i <= profiles.size(); ++i) {
        const ServerProfile& profile = profiles[i - 1];
        line(keyOf("ServerName", i), profile.ServerName);
        line(keyOf("ServerURL", i), profile.ServerURL);
        line(keyOf("UserName", i), profile.UserName);
        line(keyOf("IndexFile", i), ProfileIndexFile(profile));
        line(keyOf("TimeOut", i), QString::number(profile.TimeOut));
        line(keyOf("JumpTo", i), profile.JumpTo);
    }
    // Returning before the file is opened leaves the existing list untouched.
    if (refused)
        return result;

    // QSaveFile writes to a temporary file, so a failed open or a short write leaves the old list
    // in place.
    QSaveFile file(pubFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !CommitSaveFile(file)) {
        result.Error = file.errorString();
        result.ErrorNumber = FileAccessErrorNumber;
        return result;
    }
    result.Ok = true;
    return result;
}

// The fields are read in a fixed order up to the first missing key; those after it stay unset,
// while Count is already filled in.
PreferredServerRead ReadPreferredServer(const QString& pubFile) {
    PreferredServerRead result;
    const PubFile file = readPubFile(pubFile);
    if (file.Error != InputFileError::None)
        return result;
    const IniDocument& pub = file.Document;
    result.Count = countProfiles(pub).Count;
    if (result.Count == 0)
        return result;
    const int k = preferredPosition(pub, result.Count);
    auto next = [&](const char* key, std::optional<QString>& field) {
        const IniString value = pub.ReadString(Section, keyOf(key, k));
        if (value.ok())
            field = value.Value;
        return value.ok();
    };
    if (next("ServerURL", result.ServerURL) && next("UserName", result.UserName) &&
        next("JumpTo", result.JumpTo) && next("IndexFile", result.IndexFile))
        result.IndexFile->replace('\\', '/');
    return result;
}

// A single pass over pairs: "a////b" becomes "a//b", not "a/b".
QString CollapseDoubleSlashesOnce(const QString& text) {
    return QString(text).replace("//", "/");
}

namespace {

QString collapseAllDoubleSlashes(QString text) {
    // Each pass shortens the text, so the loop ends; "a////b" takes two passes.
    while (text.contains("//"))
        text.replace("//", "/");
    return text;
}

} // namespace

// "/gallery//sub/" becomes "gallery/sub", and a path of slashes alone becomes empty.
QString NormaliseIndexPath(QString path) {
    while (path.startsWith('/'))
        path.remove(0, 1);
    while (path.endsWith('/'))
        path.chop(1);
    return collapseAllDoubleSlashes(path);
}

QString NormaliseServerURL(QString url) {
    const int scheme = url.indexOf("://");
    if (scheme >= 0)
        url = url.mid(scheme + 3);
    while (url.startsWith('/'))
        url.remove(0, 1);
    return collapseAllDoubleSlashes(url);
}
