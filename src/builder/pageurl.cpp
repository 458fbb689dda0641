/*
 * Turns file paths into URL values for page attributes; the source, picture and backdrop forms all
 * get their escapes from PageUrl.
 */
#include "pageurl.h"

#include "project/fileutils.h"

QString PageUrl(const QString& path) {
    // "%" first, so the escapes written for the other two stay as they are.
    return QString(path)
        .replace(u'%', QLatin1StringView("%25"))
        .replace(u'#', QLatin1StringView("%23"))
        .replace(u'?', QLatin1StringView("%3F"));
}

QString SourceFileUrl(const QString& sourcePath) {
    return QStringLiteral("file://") + PageUrl(QString(sourcePath).replace(u'\\', u'/'));
}

QString CopiedPictureUrl(const GalleryRun& run, const QString& stem, const QString& setting) {
    // Folder, stem and extension are joined first and escaped once.
    return PageUrl(run.ImagesURLFolder + stem + GetFileExtension(setting));
}

QString BackdropAttribute(const GalleryRun& run, const QString& stem, const QString& backdrop) {
    if (backdrop.isEmpty())
        return QString();
    return " BACKGROUND=\"" + CopiedPictureUrl(run, stem, backdrop) + "\"";
}
