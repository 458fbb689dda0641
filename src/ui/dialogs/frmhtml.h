#pragma once

#include "frmhtmlsingle.h"

// The editor of a header and footer pair of user code. The caller sets the title
// and both boxes, shows it modally and reads both back; there is no Cancel. Close
// refuses while either text holds "]]>", the header's first.
class frmHTML : public CodeEditorDialog {
    Q_OBJECT
public:
    explicit frmHTML(MessageService& messages, QWidget* parent = nullptr);

    QLabel* lblHeader = nullptr;
    PlainTextBox* textHeader = nullptr;
    QLabel* lblFooter = nullptr;
    PlainTextBox* textFooter = nullptr;

    void setTexts(const QString& header, const QString& footer);
    QString header() const;
    QString footer() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
