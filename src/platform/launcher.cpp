/*
 * Hands a page to the desktop's default handler, or starts a given program detached with the page
 * as its argument. Failure is false, plus a sentence when error is not null.
 */
#include "launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

bool DesktopBrowserLauncher::openInDefaultBrowser(const QString& page, QString* error) {
    // fromLocalFile keeps a # or ? in the file name as part of the path.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return true;
    if (error)
        *error = "No program is set up to open \"" + page + "\".";
    return false;
}

bool DesktopBrowserLauncher::openInBrowser(const QString& program, const QString& page, QString* error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({page});
    // The started program must not read from this program's standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    if (error)
        *error = "The browser \"" + program + "\" cannot be started: " + process.errorString();
    return false;
}
