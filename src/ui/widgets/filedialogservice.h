#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// The file chooser of the project and backdrop commands. Returns the chosen full
// path, or "" when the user cancels. filter: pairs of description and pattern
// separated by "|" ("Quillomar 3.0 Project Files (*.qmp)|*.qmp").
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual QString DisplayFileDialog(QWidget* owner, bool openMode, bool multiSelect, const QString& title,
                                      const QString& startFolder, const QString& fileName,
                                      const QString& filter, const QString& defaultExtension,
                                      bool imagePreview, int filterIndex) = 0;
};

// "desc|pattern|desc|pattern" as Qt name filters ("desc (pattern pattern)"), shown
// with their details hidden, so the user reads each description as given.
QStringList FileDialogNameFilters(const QString& filter);

// Mode, filters, default suffix and start file shared by every file dialog we show.
void SetUpFileDialog(QFileDialog& dialog, bool openMode, bool multiSelect, const QString& fileName,
                     const QString& filter, const QString& defaultExtension, int filterIndex);
