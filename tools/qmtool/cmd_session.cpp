#include <QTextStream>

#include "command.h"
#include "project/fileutils.h"
#include "project/preferences.h"
#include "project/tempfolder.h"

// The preference steps of a session of the window: quillomar.ini read as the start-up
// reads it, then written as the exit writes it (FOLDERS and SETTINGS), and the
// temporary folder emptied when TempFolderAutoClear is 1. Shows what was read and done.
static int runSession(const QStringList& arguments) {
    if (!arguments.isEmpty()) {
        QTextStream(stderr) << "usage: qmtool session\n";
        return 2;
    }
    const QString iniFile = GetIniFilePath();
    const Preferences preferences = ReadPreferences(iniFile);
    QTextStream out(stdout);
    out << "TempFolderLocation: " << preferences.TempFolderLocation << '\n';
    out << "TempFolderAutoClear: " << preferences.TempFolderAutoClear << '\n';
    out << "Preferences written: " << (WritePreferences(preferences, iniFile) ? "yes" : "no") << '\n';
    if (preferences.TempFolderAutoClear == 1) {
        const bool emptied = ResetTempFolder(preferences.TempFolderLocation);
        out << "Temporary folder emptied: " << (emptied ? "yes" : "no") << '\n';
    }
    return 0;
}

static const QmCommand session("session", "", runSession);
