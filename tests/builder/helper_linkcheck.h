#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "builder/galleryrun.h"
#include "builder/runcontext.h"
#include "platform/messageservice.h"
#include "platform/progresssink.h"

// Test support for the page writers: hand-made runs, a recording run context and
// the link check over a generated gallery.
namespace PageTest {

// A run as the page examples describe it: a new project titled Gallery1, images
// IMG_0001 ... from /photos/IMG_0001.jpg ..., mode Create, folders Images/ and
// Thumbs/, thumbnails 120 x 90, images 400 x 300, page count from the table.
GalleryRun sampleRun(int imageCount, GalleryMode mode = GalleryMode::Create);

// Recomputes ImageCount and ThumbPageCount after a test changed the images or the table.
void refreshCounts(GalleryRun& run);

// The file's text (UTF-8); "<missing>" when it cannot be read.
QString readFile(const QString& path);

// The printed lines of a page (split at CR LF; the text must end with CR LF).
QStringList pageLines(const QString& text);

struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon;
};

class RecordingProgress : public ProgressSink {
public:
    void SetMax(int value) override { max = value; }
    int GetMax() const override { return max; }
    void SetProgress(int value) override { progress = value; }
    int GetProgress() const override { return progress; }
    void SetCaption(const QString& text) override { caption = text; }
    void SetText1(const QString& text) override { text1 = text; }
    void SetText2(const QString& text) override { text2.append(text); }
    void SetText3(const QString& text, bool append) override { log = append ? log + text : text; }
    void SetFileProgress(int) override {}
    void WriteLog(const QString&) override {}
    bool IsCancelled() const override { return cancelled; }
    void SetIsCancelled(bool value) override { cancelled = value; }

    int max = 0;
    int progress = 0;
    QString caption;
    QString text1;
    QStringList text2;
    QString log;
    bool cancelled = false;
};

class RecordingMessages : public MessageService {
public:
    MessageAnswer show(const QString& text, const QString& title, MessageIcon icon, MessageButtons) override {
        shown.append({text, title, icon});
        return MessageAnswer::Ok;
    }
    QList<ShownMessage> shown;
};

// Cancels at the cancelAtCheck-th cancel check (1-based; 0 never). Uploads copy the
// file into remoteRoot (when set) unless the upload's number is failUpload; with
// cancelDuringUpload that failing upload first confirms a cancel.
class RecordingContext : public RunContext {
public:
    ProgressSink& progress() override { return progressSink; }
    bool checkForCancel() override;
    bool cancelRequested() const override { return cancelConfirmed; }
    void setStatusText(const QString& text) override { statusTexts.append(text); }
    MessageService& messages() override { return messageLog; }
    bool uploadFile(const QString& localFile, const QString& remoteFile, bool overwrite) override;

    RecordingProgress progressSink;
    RecordingMessages messageLog;
    QStringList statusTexts;
    int cancelAtCheck = 0;
    int checks = 0;
    bool cancelConfirmed = false;
    QString remoteRoot;
    int failUpload = 0;
    bool cancelDuringUpload = false;
    QStringList uploads; // "local -> remote"
};

// Writes stand-ins for every file a run's earlier stages make (gallery images,
// thumbnails, configured backdrops and link graphics) under run.TargetFolder, so
// the pages alone can be checked.
void writeMediaFiles(const GalleryRun& run);

// Every link of every page in folder (the files there that begin with "<HTML>"):
// FRAME SRC, A HREF, IMG SRC, BACKGROUND and refresh URLs must name a file that
// exists (relative ones inside folder, file:// ones anywhere), and a "#name" part
// an anchor NAME="name" in the page it names. URLs are read as a browser reads
// them: a "?" starts a query that names no file, a "#" a fragment, and "%XX"
// escapes in the path are decoded. One text per broken link; empty when every
// link resolves. A folder without pages is itself a problem.
QStringList checkGalleryLinks(const QString& folder);

// The count of links checkGalleryLinks followed in folder (so a test can see that
// the check had something to check).
int countGalleryLinks(const QString& folder);

} // namespace PageTest
