/*
 * Builds gallery runs by hand, records what is asked of a run context, and checks that the links
 * of finished pages resolve. sampleRun leaves TargetFolder unset, so a test sets it before
 * writeMediaFiles puts placeholder pictures there. checkGalleryLinks then works from the disk
 * alone: it finds the pages, pulls out their links and resolves each against the folder.
 * countGalleryLinks goes through the same two helpers, so its number covers exactly the links that
 * were checked.
 */
#include "helper_linkcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "builder/pagearithmetic.h"
#include "project/fileutils.h"

namespace PageTest {

GalleryRun sampleRun(int imageCount, GalleryMode mode) {
    GalleryRun run;
    run.Project.Title = "Gallery1";
    run.Mode = mode;
    run.IndexFileName = "index.htm";
    // The two modes differ in letter case only, which still means two different folders on a
    // case-sensitive file system.
    run.ImagesURLFolder = mode == GalleryMode::Preview ? "images/" : "Images/";
    run.ThumbsURLFolder = mode == GalleryMode::Preview ? "thumbs/" : "Thumbs/";
    run.CreationDate = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26));
    for (int i = 1; i <= imageCount; ++i) {
        // Pads to four digits: 7 gives IMG_0007.
        const QString name = QString("IMG_%1").arg(i, 4, 10, QChar('0'));
        ImageEntry row;
        row.Name = name;
        row.Key = "key_" + name;
        row.SourcePath = "/photos/" + name + ".jpg";
        // Images and ImageInfos are filled in step, so the same index means the same picture in
        // both lists.
        run.Images.append(row);
        ImageInfo info;
        info.SourcePath = row.SourcePath;
        info.FileName = name + ".jpg";
        info.FileTime = QDateTime(QDate(2025, 7, 1), QTime(8, 30, 0), Qt::UTC);
        info.DisplayWidth = 400;
        info.DisplayHeight = 300;
        info.ThumbWidth = 120;
        info.ThumbHeight = 90;
        info.FileSizeText = "42KB";
        run.ImageInfos.append(info);
    }
    run.MaxImageWidth = 400;
    run.MaxImageHeight = 300;
    run.MaxThumbWidth = 120;
    run.MaxThumbHeight = 90;
    // Comes last because the counts are taken from the filled image list and the project's
    // settings.
    refreshCounts(run);
    return run;
}

void refreshCounts(GalleryRun& run) {
    run.ImageCount = int(run.Images.size());
    // Uses the ImageCount stored just above, so the order of these two lines matters.
    run.ThumbPageCount = GetThumbPageCount(run.Project, run.ImageCount);
}

QString readFile(const QString& path) {
    QFile file(path);
    // The marker keeps an unreadable file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
}

QStringList pageLines(const QString& text) {
    QStringList lines = text.split("\r\n");
    // A final CR LF leaves one empty piece after the split: "a\r\nb\r\n" gives "a", "b" and "",
    // and the last is dropped. Without that ending a marker line is added, so a comparison with
    // the expected lines fails visibly.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    else
        lines.append("<< the page does not end with CR LF >>");
    return lines;
}

bool RecordingContext::checkForCancel() {
    ++checks;
    // With cancelAtCheck 3 the first two calls return false and the third confirms the cancel.
    // Nothing here resets cancelConfirmed, so later calls keep returning true.
    if (cancelAtCheck > 0 && checks >= cancelAtCheck)
        cancelConfirmed = true;
    return cancelConfirmed;
}

bool RecordingContext::uploadFile(const QString& localFile, const QString& remoteFile, bool overwrite) {
    // Recorded before anything can fail, so uploads.size() is the 1-based number of the current
    // upload, which is what failUpload is compared with.
    uploads.append(localFile + " -> " + remoteFile + (overwrite ? "" : " (no overwrite)"));
    if (failUpload > 0 && uploads.size() == failUpload) {
        // Confirmed before the failure is returned, so a caller that then asks cancelRequested()
        // can tell a cancel from a plain failure.
        if (cancelDuringUpload)
            cancelConfirmed = true;
        return false;
    }
    if (!remoteRoot.isEmpty()) {
        const QString target = remoteRoot + "/" + remoteFile;
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy refuses to replace an existing file, so an earlier copy has to go first.
        QFile::remove(target);
        return QFile::copy(localFile, target);
    }
    return true;
}

namespace {

void touch(const QString& path) {
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("stand-in");
}

struct Link {
    QString kind;
    QString url;
};

// Returns the links grouped by kind, not in page order. The \b after a tag name keeps <FRAMESET
// from matching as FRAME, and the \s before an attribute demands a separate word, so LOWSRC is not
// taken for SRC. Only double-quoted values are found.
QList<Link> pageLinks(const QString& text) {
    static const QList<std::pair<QString, QRegularExpression>> patterns = {
        {"FRAME SRC", QRegularExpression(R"re(<FRAME\b[^>]*?\sSRC="([^"]*)")re",
                                         QRegularExpression::CaseInsensitiveOption)},
        {"A HREF",
         QRegularExpression(R"re(<A\b[^>]*?\sHREF="([^"]*)")re", QRegularExpression::CaseInsensitiveOption)},
        {"IMG SRC",
         QRegularExpression(R"re(<IMG\b[^>]*?\sSRC="([^"]*)")re", QRegularExpression::CaseInsensitiveOption)},
        {"BACKGROUND",
         QRegularExpression(R"re(\sBACKGROUND="([^"]*)")re", QRegularExpression::CaseInsensitiveOption)},
        {"refresh",
         QRegularExpression(R"re(<META\s+HTTP-EQUIV="REFRESH"\s+CONTENT="[^";]*;\s*URL=([^"]*)")re",
                            QRegularExpression::CaseInsensitiveOption)},
    };
    QList<Link> links;
    for (const auto& [kind, pattern] : patterns) {
        // The loop header has no step because match.next() in the body advances the iterator.
        for (auto match = pattern.globalMatch(text); match.hasNext();)
            links.append({kind, match.next().captured(1)});
    }
    return links;
}

QStringList anchorNames(const QString& text) {
    static const QRegularExpression pattern(R"re(<A\b[^>]*?\sNAME="([^"]*)")re",
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        names.append(match.next().captured(1));
    return names;
}

QString readText(const QString& path) {
    QFile file(path);
    // An unreadable file gives empty text here, not a marker, so galleryPages passes over it.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList galleryPages(const QString& folder) {
    QStringList pages;
    // Looks at the folder's own files, not at subfolders; sorting by name keeps the order of
    // reported problems stable.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        if (readText(folder + "/" + name).startsWith("<HTML>"))
            pages.append(name);
    }
    return pages;
}

// A URL value as a browser reads it: the fragment begins at the first "#", the
// query at the first "?" before it, and the path's percent-escapes are decoded.
struct ReadUrl {
    QString path;
    bool hasFragment = false;
    QString fragment; // as written, escapes and all
};

QString percentDecoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

ReadUrl readUrl(const QString& url) {
    ReadUrl read;
    // The "#" is looked for first because a "?" after it belongs to the fragment: "a.htm#x?y" has
    // the fragment "x?y" and no query.
    const qsizetype hash = url.indexOf('#');
    QString beforeFragment = hash < 0 ? url : url.left(hash);
    if (hash >= 0) {
        read.hasFragment = true;
        read.fragment = url.mid(hash + 1);
    }
    const qsizetype query = beforeFragment.indexOf('?');
    if (query >= 0)
        beforeFragment.truncate(query);
    // Decoded only after both cuts, so an escaped separator stays part of the name: "a%23b.htm"
    // becomes the path "a#b.htm".
    read.path = percentDecoded(beforeFragment);
    return read;
}

// A browser looks for the fragment as written first, then for its decoded form.
bool namesAnchor(const QString& pageText, const QString& fragment) {
    const QStringList names = anchorNames(pageText);
    return names.contains(fragment) || names.contains(percentDecoded(fragment));
}

// The problem of one link, or "" when it resolves.
QString linkProblem(const QString& folder, const QString& pageText, const Link& link) {
    if (link.url.startsWith("file://")) {
        const QString path = readUrl(link.url.mid(7)).path;
        return QFileInfo(path).isFile() ? QString() : "names no file";
    }
    if (link.url.contains("://") || link.url.startsWith("/"))
        return "leaves the gallery";
    const ReadUrl url = readUrl(link.url);
    // Compares whole decoded segments: "%2E%2E/a.htm" is refused while "a..b.htm" passes. Even
    // "sub/../a.htm", which would end up inside the folder, is refused.
    if (url.path.split('/').contains(".."))
        return "leaves the gallery";
    // A link such as "#top" has an empty path and is checked against the page that holds it.
    QString targetText = pageText;
    if (!url.path.isEmpty()) {
        const QString target = QDir::cleanPath(folder + "/" + url.path);
        if (!QFileInfo(target).isFile())
            return "names no file";
        if (!url.fragment.isEmpty())
            targetText = readText(target);
    }
    if (url.hasFragment && !namesAnchor(targetText, url.fragment))
        return "names no anchor \"" + url.fragment + "\"";
    return QString();
}

} // namespace

void writeMediaFiles(const GalleryRun& run) {
    const QString folder = run.TargetFolder;
    const GalleryProject& project = run.Project;
    for (const ImageInfo& info : run.ImageInfos) {
        // The parts are joined without a separator, so TargetFolder and both URL folders must end
        // with "/".
        touch(folder + run.ImagesURLFolder + info.FileName);
        touch(folder + run.ThumbsURLFolder + project.ThumbImageFilePrefix + info.FileName);
    }
    const auto backdrop = [&](const QString& setting, const QString& stem) {
        // The setting only decides whether a file is made and with which extension: "paper.jpg" as
        // the thumbnail page's backdrop gives "_backdrop_thumbpage.jpg". The configured picture
        // itself is not read.
        if (!setting.isEmpty())
            touch(folder + run.ImagesURLFolder + stem + GetFileExtension(setting));
    };
    backdrop(project.ThumbnailPage.Backdrop, "_backdrop_thumbpage");
    backdrop(project.ThumbnailPage.Table.Backdrop, "_backdrop_thumbtable");
    backdrop(project.ImagePage.Backdrop, "_backdrop_imagepage");
    const auto graphics = [&](const PageLink& link, const QString& stem, const QString& disabledSuffix) {
        if (!link.Graphic.isEmpty())
            touch(folder + run.ImagesURLFolder + stem + GetFileExtension(link.Graphic));
        if (!disabledSuffix.isEmpty() && !link.DisabledGraphic.isEmpty())
            touch(folder + run.ImagesURLFolder + stem + disabledSuffix +
                  GetFileExtension(link.DisabledGraphic));
    };
    const PageLinkSet& image = project.ImagePage.Links;
    // First and Previous share the suffix "_first", Next and Last share "_last", after the end of
    // the gallery where each pair has nowhere to lead.
    graphics(image.First, "_imagelink_first", "_first");
    graphics(image.Previous, "_imagelink_previous", "_first");
    graphics(image.Next, "_imagelink_next", "_last");
    graphics(image.Last, "_imagelink_last", "_last");
    // The empty suffix means that no disabled variant is written for the index link.
    graphics(image.Index, "_imagelink_index", "");
    const PageLinkSet& thumb = project.ThumbnailPage.Links;
    graphics(thumb.First, "_thumblink_first", "_first");
    graphics(thumb.Previous, "_thumblink_previous", "_first");
    graphics(thumb.Next, "_thumblink_next", "_last");
    graphics(thumb.Last, "_thumblink_last", "_last");
}

QStringList checkGalleryLinks(const QString& folder) {
    const QStringList pages = galleryPages(folder);
    // Reported as a problem so that an empty result cannot come from having checked nothing.
    if (pages.isEmpty())
        return {"no page in " + folder};
    QStringList problems;
    for (const QString& page : pages) {
        const QString text = readText(folder + "/" + page);
        for (const Link& link : pageLinks(text)) {
            const QString problem = linkProblem(folder, text, link);
            if (!problem.isEmpty())
                problems.append(page + ": " + link.kind + " \"" + link.url + "\" " + problem);
        }
    }
    return problems;
}

int countGalleryLinks(const QString& folder) {
    int count = 0;
    for (const QString& page : galleryPages(folder))
        count += int(pageLinks(readText(folder + "/" + page)).size());
    return count;
}

} // namespace PageTest
