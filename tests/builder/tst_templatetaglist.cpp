/*
 * Checks the tag pop-up's list against the code that expands tags. Both tests walk the groups from
 * TemplateTagGroups(): the first sends each captioned tag through the two expansion functions over
 * a sample gallery, the second looks up known captions and compares the tags found. QtTest calls a
 * _data method first and then runs the test of the same name once per row.
 */
#include <QtTest>

#include "builder/templatetaglist.h"
#include "builder/templatetags.h"
#include "helper_linkcheck.h"
#include "testenv.h"

class TestTemplateTagList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestEnv::isolate(); }

    // The pop-up offers only tags the builder expands: with an image and a thumbnail
    // page at hand, none of them is left as typed.
    void everyOfferedTagIsExpanded_data() {
        QTest::addColumn<QString>("tag");
        for (const TemplateTagGroup& group : TemplateTagGroups()) {
            for (const TemplateTagItem& item : group.Tags) {
                // An item with an empty caption gets no row.
                if (!item.Caption.isEmpty())
                    QTest::addRow("%s", qPrintable(item.Caption)) << QString(item.Tag);
            }
        }
    }

    void everyOfferedTagIsExpanded() {
        QFETCH(QString, tag);
        GalleryRun run = PageTest::sampleRun(3);
        PageTest::refreshCounts(run);
        const QString text = "[" + tag + "]";
        // Image 2 and page 1 are both given, since image tags and page tags each need their own
        // context, and both functions run because neither expands the other's tags.
        const QString expanded = ExpandDescriptionTags(run, ExpandTemplateTags(run, text, 2, 1), 2, 1);
        QVERIFY2(!expanded.contains(tag, Qt::CaseInsensitive), qPrintable(expanded));
        // The brackets prove that the surrounding text survives even when a tag expands to
        // nothing.
        QVERIFY(expanded.startsWith('[') && expanded.endsWith(']'));
    }

    void tagsAreTheBuildersNames_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tag");
        QTest::newRow("first") << "Gallery Creation Date (long)"
                               << "<QUILLOMAR_GALLERY_CREATIONDATE_LONG>";
        QTest::newRow("image file size") << "Image File Size"
                                         << "<QUILLOMAR_IMAGE_FILESIZE>";
        QTest::newRow("thumbnail maximum") << "Thumbnail Height Maximum"
                                           << "<QUILLOMAR_THUMB_HEIGHT_MAX>";
        QTest::newRow("previous image graphic") << "Previous Image (Graphic)"
                                                << "<QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>";
        QTest::newRow("last") << "Direct Thumbnail Page Links"
                              << "<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>";
    }

    void tagsAreTheBuildersNames() {
        QFETCH(QString, caption);
        QFETCH(QString, tag);
        QStringList found;
        for (const TemplateTagGroup& group : TemplateTagGroups()) {
            for (const TemplateTagItem& item : group.Tags) {
                if (item.Caption == caption)
                    found << QString(item.Tag);
            }
        }
        // Collecting the matches in a list makes a caption that is absent or listed twice fail
        // too.
        QCOMPARE(found, QStringList{tag});
    }
};

QTEST_GUILESS_MAIN(TestTemplateTagList)
#include "tst_templatetaglist.moc"
