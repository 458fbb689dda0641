#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// FTP server profiles and the server profile file quillomar.pub (GetPubFilePath).
// A password is never part of a profile and never written to the file.

struct ServerProfile {
    QString ServerName;
    QString ServerURL;
    QString UserName;
    QString IndexFileName; // no "/" in it
    QString IndexPath;     // "/" separators, no leading or trailing "/"; "" = login folder
    qint32 TimeOut = 0;    // kept as read and written back; nothing uses it
    QString JumpTo;
    bool operator==(const ServerProfile&) const = default;
};

inline constexpr int MaxServerProfiles = 32767;
// The largest profile file read: room for every profile with long values. A larger
// file, like a FIFO or a device, is not read at all.
inline constexpr qint64 MaxServerListFileSize = 32 * 1024 * 1024;

// Takes a stored index file text apart: "\" becomes "/", the name is the text after
// the last "/", the path the text before it without leading or trailing "/".
void SetProfileIndexFile(ServerProfile& profile, const QString& indexFile);

// The index file as stored: IndexPath, "/", IndexFileName (the "/" also when
// IndexPath is empty).
QString ProfileIndexFile(const ServerProfile& profile);

// The profile the list gets when the file holds none.
ServerProfile GeneratedServerProfile();

// A profile added by name: no server, no user, "gallery/index.htm".
ServerProfile NewServerProfile(const QString& name);

// Why reading or writing the file failed, for the "Error #" line of the message.
inline constexpr int MissingKeyErrorNumber = qint32(0x80040001);
inline constexpr int OverflowErrorNumber = 6;
inline constexpr int InvalidValueErrorNumber = 5;
inline constexpr int FileAccessErrorNumber = 75;

struct ServerListRead {
    QList<ServerProfile> Profiles;
    int Selected = 0;       // 1-based position to select; 0 when the list is empty
    bool Generated = false; // the file held no profile: the list holds the generated one
    QString Error;          // the first read error's description; "" when none
    int ErrorNumber = 0;
    // The file must be written from the list: it was generated or could not be read
    // whole. False for a file that exists but cannot be opened: it is left alone.
    bool MustWrite = false;
};

// Reads the file once and then every profile of it and the one to select (PreferredServer, or the
// first when it is out of range). A damaged profile does not end the reading: the
// profiles after it are still read, a missing key other than the name reads as "",
// and profiles beyond a damaged or too small ServerCount are found by their names.
// After an error the last profile read is selected.
ServerListRead ReadServerList(const QString& pubFile);

struct ServerListWrite {
    bool Ok = false;
    QString Error; // description when not Ok
    int ErrorNumber = 0;
};

// Writes the whole file: [PUBLISH], ServerCount, PreferredServer (1-based, 0 for none)
// and six keys per profile, every value in double quotes, CR LF line ends. The file
// is replaced only when written completely. A value holding CR or LF is refused and
// nothing is written.
ServerListWrite SaveServerList(const QString& pubFile, const QList<ServerProfile>& profiles,
                               int preferredServer);

// What the create dialog takes from the file: the number of profiles, then the
// preferred profile's keys in reading order. A key that could not be read is empty,
// and so is every key after it (the reading stops there).
struct PreferredServerRead {
    int Count = 0;
    std::optional<QString> ServerURL;
    std::optional<QString> UserName;
    std::optional<QString> JumpTo;
    std::optional<QString> IndexFile; // with "\" turned into "/"
};
PreferredServerRead ReadPreferredServer(const QString& pubFile);

// Apply's clean-up of the profile window's boxes.
// Index path: leading and trailing "/" removed, then "//" collapsed until none is left.
QString NormaliseIndexPath(QString path);
// Server address: the text after the first "://", leading "/" removed, "//" collapsed;
// a trailing "/" stays.
QString NormaliseServerURL(QString url);

// Replaces "//" by "/" in one pass from left to right ("///" gives "//").
QString CollapseDoubleSlashesOnce(const QString& text);
