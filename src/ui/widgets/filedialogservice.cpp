/*
 * Translates a "|" separated filter string into Qt name filters and applies these, the mode,
 * suffix and start file to a dialog.
 */
#include "filedialogservice.h"

#include <QFileDialog>

QStringList FileDialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Takes the parts in pairs, so "Images|*.png;*.jpg|All|*.*" gives "Images (*.png *.jpg)" and
    // "All (*)". A last description without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" stands for every file, also one without an extension.
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // The dialog shows the description as given and lists what the patterns in
        // the last parentheses match.
        filters << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

void SetUpFileDialog(QFileDialog& dialog, bool openMode, bool multiSelect, const QString& fileName,
                     const QString& filter, const QString& defaultExtension, int filterIndex) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(openMode ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(openMode ? (multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile)
                                : QFileDialog::AnyFile);
    const QStringList filters = FileDialogNameFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1, so 2 selects filters[1]. Zero or a number past the end leaves
        // the dialog's own choice.
        if (filterIndex > 0 && filterIndex <= filters.size())
            dialog.selectNameFilter(filters[filterIndex - 1]);
    }
    QString suffix = defaultExtension;
    // Qt wants the bare suffix: "*.qmp" and ".qmp" both become "qmp".
    suffix.remove(QStringLiteral("*.")).remove('.');
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
}
