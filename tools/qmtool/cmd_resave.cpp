#include <QTextStream>

#include "command.h"
#include "project/galleryproject.h"
#include "project/imagelist.h"
#include "project/projectreader.h"
#include "project/projectstate.h"
#include "project/projectwriter.h"

// Reads a project file into the model and writes it again: shows what the reader
// keeps of a file, and checks that a file survives a save unchanged.
static int runResave(const QStringList& arguments) {
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "usage: qmtool resave IN.qmp OUT.qmp\n";
        return 2;
    }
    GalleryProject project;
    ProjectState state;
    ImageList images;
    const ReadProjectResult read = ReadProjectFile(arguments[0], project, state, images);
    if (!read.Ok) {
        // The box breaks lines with single CRs; a terminal wants LF.
        const QString text = QString(read.Message.Text).replace('\r', '\n');
        err << (read.Message.Title.isEmpty() ? QString() : read.Message.Title + ": ") << text << '\n';
        return 1;
    }
    QString refusal;
    if (!WriteProjectFile(arguments[1], project, images.entries(), &refusal)) {
        err << "cannot write \"" << arguments[1] << "\"" << (refusal.isEmpty() ? "" : ": " + refusal) << '\n';
        return 1;
    }
    return 0;
}

static const QmCommand resave("resave", "IN.qmp OUT.qmp", runResave);
