#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "ui/main/services.h"

// Message boxes answered from a queue, recorded for the test to read.
class FakeMessageService : public MessageService {
public:
    struct Shown {
        QString text;
        QString title;
        MessageIcon icon;
        MessageButtons buttons;
    };
    // Answers in order; when none is left, Ok / Cancel / No by the buttons.
    QList<MessageAnswer> answers;
    QList<Shown> shown;

    MessageAnswer show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons = MessageButtons::Ok) override;
};

// File dialogs answered from a queue of paths ("" = cancelled), recorded.
class FakeFileDialogService : public FileDialogService {
public:
    struct Asked {
        bool openMode;
        QString title;
        QString startFolder;
        QString fileName;
        QString filter;
    };
    QStringList answers;
    QList<Asked> asked;

    QString DisplayFileDialog(QWidget* owner, bool openMode, bool multiSelect, const QString& title,
                              const QString& startFolder, const QString& fileName, const QString& filter,
                              const QString& defaultExtension, bool imagePreview, int filterIndex) override;
};

class FakeDesktopService : public DesktopService {
public:
    QStringList opened;
    bool openFile(const QString& path) override {
        opened << path;
        return false;
    }
};

// A full set of fakes for a window under test.
struct FakeServices {
    std::shared_ptr<FakeMessageService> messages = std::make_shared<FakeMessageService>();
    std::shared_ptr<FakeFileDialogService> files = std::make_shared<FakeFileDialogService>();
    std::shared_ptr<FakeDesktopService> desktop = std::make_shared<FakeDesktopService>();

    std::shared_ptr<MainWindowServices> services() const;
};
