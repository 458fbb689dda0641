#pragma once

#include <QString>

// Opens a gallery page in a browser. The page and the program are passed as they
// are, never through a shell.
class BrowserLauncher {
public:
    virtual ~BrowserLauncher() = default;
    // The desktop's default browser; false with the reason in error.
    virtual bool openInDefaultBrowser(const QString& page, QString* error) = 0;
    // A listed browser: program started with the page as its one argument, not waited for.
    virtual bool openInBrowser(const QString& program, const QString& page, QString* error) = 0;
};

// QDesktopServices for the default browser, QProcess::startDetached for a listed one.
class DesktopBrowserLauncher : public BrowserLauncher {
public:
    bool openInDefaultBrowser(const QString& page, QString* error) override;
    bool openInBrowser(const QString& program, const QString& page, QString* error) override;
};
