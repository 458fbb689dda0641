#pragma once

#include <QDialog>

#include <functional>

// How an editing dialog is shown modally. Empty: exec(). A test passes a function
// that answers the dialog through its controls and handlers, so no nested event
// loop runs.
using ModalRunner = std::function<void(QDialog& dialog)>;

inline void RunModal(const ModalRunner& runner, QDialog& dialog) {
    if (runner) {
        dialog.show();
        runner(dialog);
        if (dialog.isVisible())
            dialog.hide();
    } else {
        dialog.exec();
    }
}
