/*
 * Implements the fakes for message boxes and file dialogs, which record the request and then
 * answer from a queue, and bundles them for a window under test.
 */
#include "helper_fakeservices.h"

MessageAnswer FakeMessageService::show(const QString& text, const QString& title, MessageIcon icon,
                                       MessageButtons buttons) {
    // Recorded before answering, so unexpected boxes are visible to the test too.
    shown.append({text, title, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    // Reached when the queue is empty. YesNo gives No and AbortRetryIgnore gives Ignore, so an
    // unplanned question never blocks a test.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Ignore;
    default:
        return MessageAnswer::Cancel;
    }
}

QString FakeFileDialogService::DisplayFileDialog(QWidget*, bool openMode, bool, const QString& title,
                                                 const QString& startFolder, const QString& fileName,
                                                 const QString& filter, const QString&, bool, int) {
    asked.append({openMode, title, startFolder, fileName, filter});
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

std::shared_ptr<MainWindowServices> FakeServices::services() const {
    // The bundle shares the fakes by pointer, so answers queued later still reach the window.
    auto s = std::make_shared<MainWindowServices>();
    s->messages = messages;
    s->fileDialogs = files;
    s->desktop = desktop;
    s->about = [](QWidget*) {};
    return s;
}
