/*
 * Shows the progress of a run and turns button presses into cancel or close requests. The run
 * pushes captions, bar values and log text in; the first showing resets the controls and, when
 * logging to file, starts the log. Cancel sets a flag and calls the cancel check, while after
 * SetCloseCaption the same button ends WaitForCloseRequest. The window really closes only through
 * CloseForGood, which first ends the log. The log switch and clock must be set before the first
 * showing, since the log starts there.
 */
#include "frmprogress.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "builder/uploadlog.h"

namespace {
// Also the button's state: CancelButton_Click compares the caption with this text to tell a cancel
// from a close, so both must use the same constant.
const QString CancelCaption = QStringLiteral("&Cancel");
}

frmProgress::frmProgress(QWidget* owner, MessageService& messages)
    : QWidget(owner, Qt::Window), m_messages(messages) {
    lblText1 = new QLabel(this);
    lblText2 = new QLabel(this);
    // Plain text keeps Qt from reading a status line with angle brackets as markup.
    lblText2->setTextFormat(Qt::PlainText);
    lblText1->setTextFormat(Qt::PlainText);
    pbProgress = new QProgressBar(this);
    pbProgress->setMinimum(0);
    pbProgress->setTextVisible(false);
    pbFile = new QProgressBar(this);
    pbFile->setRange(0, 100);
    pbFile->setTextVisible(false);
    infoText = new QPlainTextEdit(this);
    infoText->setReadOnly(true);
    CancelButton = new QPushButton(CancelCaption, this);
    btnShowLog = new QPushButton("&Show Log", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnShowLog);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText1);
    layout->addWidget(lblText2);
    layout->addWidget(pbProgress);
    layout->addWidget(pbFile);
    layout->addWidget(infoText, 1);
    layout->addLayout(buttons);
    resize(480, 320);

    openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    connect(CancelButton, &QPushButton::clicked, this, &frmProgress::CancelButton_Click);
    connect(btnShowLog, &QPushButton::clicked, this, &frmProgress::btnShowLog_Click);
}

frmProgress::~frmProgress() = default;

// A maximum below the current value makes Qt reset the bar, so set the maximum before the progress
// that belongs to it.
void frmProgress::SetMax(int value) {
    pbProgress->setMaximum(value);
}

int frmProgress::GetMax() const {
    return pbProgress->maximum();
}

void frmProgress::SetProgress(int value) {
    // The bar would repaint at once for every step; it is painted with the window's next
    // update instead, as the labels are.
    pbProgress->setUpdatesEnabled(false);
    // QProgressBar ignores a value outside its range; clamping shows a full bar instead, so 70
    // with a maximum of 50 becomes 50.
    pbProgress->setValue(qBound(pbProgress->minimum(), value, pbProgress->maximum()));
    pbProgress->setUpdatesEnabled(true);
}

int frmProgress::GetProgress() const {
    return pbProgress->value();
}

void frmProgress::SetCaption(const QString& text) {
    setWindowTitle(text);
}

void frmProgress::SetText1(const QString& text) {
    lblText1->setText(text);
}

void frmProgress::SetText2(const QString& text) {
    lblText2->setText(text);
}

void frmProgress::SetText3(const QString& text, bool append) {
    // The box keeps the text as written (CR LF line ends go to the log unchanged).
    // An append only adds the new text to the widget, so a long run's log costs each
    // line once.
    const bool emptied =
        !append || AppendToLogBox(m_log, text, m_logToFile, [this](const QString& box) { WriteLog(box); });
    if (!append)
        m_log = text;
    // When the whole content changed, the box is loaded again from m_log; otherwise just the new
    // text goes in at the end.
    if (emptied) {
        infoText->setPlainText(m_log);
    } else {
        QTextCursor end(infoText->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    }
    // The document counts one closing separator that is not text. For "abc" and a line break the
    // count is 5 and the length 4, so the cursor goes to 3, the end of the "abc" line, and that
    // line is scrolled into view rather than the blank one after it. An empty box is skipped, as
    // the position would be -1.
    const int length = infoText->document()->characterCount() - 1;
    if (length > 0) {
        QTextCursor cursor = infoText->textCursor();
        cursor.setPosition(length - 1);
        infoText->setTextCursor(cursor);
        infoText->ensureCursorVisible();
    }
}

void frmProgress::SetFileProgress(int percent) {
    // The first showing hides this bar, so it appears once a file reports progress.
    pbFile->setVisible(true);
    pbFile->setValue(qBound(0, percent, 100));
}

void frmProgress::WriteLog(const QString& text) {
    WriteLogReporting(m_messages, text);
}

void frmProgress::ShowWindow() {
    show();
    // A first show() has already run this through showEvent, and the flag makes the second call do
    // nothing.
    activate();
}

void frmProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activate();
}

// Once per run: a message box over the window or a restore must not start the log anew.
void frmProgress::activate() {
    if (m_activated)
        return;
    m_activated = true;
    pbFile->setVisible(false);
    CloseRequested = false;
    CancelButton->setText(CancelCaption);
    btnShowLog->setVisible(false);
    if (m_logToFile)
        StartUploadLog(m_messages, m_now());
}

void frmProgress::SetBusyCursor(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmProgress::SetCloseCaption() {
    CancelButton->setText("&Close");
}

QString frmProgress::LogText() const {
    return m_log;
}

void frmProgress::ShowLogButton() {
    btnShowLog->setVisible(true);
}

void frmProgress::WaitForCloseRequest() {
    // A request made before the wait began has already sent its signal, so the flag must be looked
    // at first or the loop would wait for another press.
    if (CloseRequested)
        return;
    QEventLoop loop;
    connect(this, &frmProgress::closeRequested, &loop, &QEventLoop::quit);
    loop.exec();
}

void frmProgress::CloseForGood() {
    if (m_closedForGood)
        return;
    // Set before close(), because closeEvent turns every close away while this is false. It also
    // keeps a second call from ending the log twice.
    m_closedForGood = true;
    if (m_logToFile)
        EndUploadLog(m_messages, m_log, m_now());
    close();
}

void frmProgress::closeEvent(QCloseEvent* event) {
    if (m_closedForGood) {
        event->accept();
        return;
    }
    // The close box acts as the button does: a cancel request while running, Close after a failure.
    event->ignore();
    CancelButton_Click();
}

void frmProgress::CancelButton_Click() {
    if (CancelButton->text() == CancelCaption) {
        // Set before the check runs, so that the check already finds the window cancelled when it
        // asks.
        m_cancelled = true;
        if (m_cancelCheck)
            m_cancelCheck->CheckForCancel(*this);
    } else {
        CloseRequested = true;
        emit closeRequested();
    }
}

void frmProgress::btnShowLog_Click() {
    if (openFile)
        openFile(UploadLogPath());
}
