#include "ucpopupmenu.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

ucPopupMenu::TagGroup group(const QString& caption, const QStringList& pairs) {
    ucPopupMenu::TagGroup g{caption, {}};
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        g.Tags.append({pairs.at(i), pairs.at(i + 1)});
    return g;
}

} // namespace

const QList<ucPopupMenu::TagGroup>& ucPopupMenu::TagGroups() {
    static const QList<TagGroup> groups = {
        group("Gallery Tags", {"Gallery Creation Date (long)", "<QUILLOMAR_GALLERY_CREATIONDATE_LONG>",
                               "Gallery Creation Date (short)", "<QUILLOMAR_GALLERY_CREATIONDATE_SHORT>",
                               "Gallery Creation Time (long)", "<QUILLOMAR_GALLERY_CREATIONTIME_LONG>",
                               "Gallery Creation Time (short)", "<QUILLOMAR_GALLERY_CREATIONTIME_SHORT>",
                               "Gallery Title", "<QUILLOMAR_GALLERY_TITLE>"}),
        group("Image Tags", {"Image Count",
                             "<QUILLOMAR_IMAGE_COUNT>",
                             "Image File Date (long)",
                             "<QUILLOMAR_IMAGE_FILEDATE_LONG>",
                             "Image File Date (short)",
                             "<QUILLOMAR_IMAGE_FILEDATE_SHORT>",
                             "Image File Time (long)",
                             "<QUILLOMAR_IMAGE_FILETIME_LONG>",
                             "Image File Time (short)",
                             "<QUILLOMAR_IMAGE_FILETIME_SHORT>",
                             "Image File Name",
                             "<QUILLOMAR_IMAGE_FILENAME>",
                             "Image File Size",
                             "<QUILLOMAR_IMAGE_FILESIZE>",
                             "Image Title",
                             "<QUILLOMAR_IMAGE_TITLE>",
                             "Image Index",
                             "<QUILLOMAR_IMAGE_INDEX>",
                             "Image Width",
                             "<QUILLOMAR_IMAGE_WIDTH>",
                             "Image Height",
                             "<QUILLOMAR_IMAGE_HEIGHT>",
                             "Image Width Maximum",
                             "<QUILLOMAR_IMAGE_WIDTH_MAX>",
                             "Image Height Maximum",
                             "<QUILLOMAR_IMAGE_HEIGHT_MAX>",
                             "Image Description",
                             "<QUILLOMAR_IMAGE_DESCRIPTION>",
                             "Image Description (full)",
                             "<QUILLOMAR_IMAGE_DESCRIPTION_FULL>"}),
        group("Thumbnail Tags",
              {"Thumbnail Page Count", "<QUILLOMAR_THUMBPAGE_COUNT>", "Thumbnail Page Index",
               "<QUILLOMAR_THUMBPAGE_INDEX>", "Thumbnail Width", "<QUILLOMAR_THUMB_WIDTH>",
               "Thumbnail Height", "<QUILLOMAR_THUMB_HEIGHT>", "Thumbnail Width Maximum",
               "<QUILLOMAR_THUMB_WIDTH_MAX>", "Thumbnail Height Maximum", "<QUILLOMAR_THUMB_HEIGHT_MAX>",
               "Thumbnail Description", "<QUILLOMAR_THUMB_DESCRIPTION>", "Thumbnail Description (full)",
               "<QUILLOMAR_THUMB_DESCRIPTION_FULL>"}),
        group("Page Link Tags", {"First Image",
                                 "<QUILLOMAR_PAGELINK_FIRSTIMAGE_TEXT>",
                                 "Previous Image",
                                 "<QUILLOMAR_PAGELINK_PREVIMAGE_TEXT>",
                                 "Next Image",
                                 "<QUILLOMAR_PAGELINK_NEXTIMAGE_TEXT>",
                                 "Last Image",
                                 "<QUILLOMAR_PAGELINK_LASTIMAGE_TEXT>",
                                 "Index Page",
                                 "<QUILLOMAR_PAGELINK_INDEX_TEXT>",
                                 "First Image (Graphic)",
                                 "<QUILLOMAR_PAGELINK_FIRSTIMAGE_GRAPHIC>",
                                 "Previous Image (Graphic)",
                                 "<QUILLOMAR_PAGELINK_PREVIMAGE_GRAPHIC>",
                                 "Next Image (Graphic)",
                                 "<QUILLOMAR_PAGELINK_NEXTIMAGE_GRAPHIC>",
                                 "Last Image (Graphic)",
                                 "<QUILLOMAR_PAGELINK_LASTIMAGE_GRAPHIC>",
                                 "Index Page (Graphic)",
                                 "<QUILLOMAR_PAGELINK_INDEX_GRAPHIC>",
                                 "",
                                 "",
                                 "First Thumbnail Page",
                                 "<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_TEXT>",
                                 "Previous Thumbnail Page",
                                 "<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_TEXT>",
                                 "Next Thumbnail Page",
                                 "<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_TEXT>",
                                 "Last Thumbnail Page",
                                 "<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_TEXT>",
                                 "First Thumbnail Page (Graphic)",
                                 "<QUILLOMAR_PAGELINK_FIRSTTHUMBPAGE_GRAPHIC>",
                                 "Previous Thumbnail Page (Graphic)",
                                 "<QUILLOMAR_PAGELINK_PREVTHUMBPAGE_GRAPHIC>",
                                 "Next Thumbnail Page (Graphic)",
                                 "<QUILLOMAR_PAGELINK_NEXTTHUMBPAGE_GRAPHIC>",
                                 "Last Thumbnail Page (Graphic)",
                                 "<QUILLOMAR_PAGELINK_LASTTHUMBPAGE_GRAPHIC>",
                                 "",
                                 "",
                                 "Direct Thumbnail Page Links",
                                 "<QUILLOMAR_PAGELINK_DIRECTTHUMBPAGE>"}),
    };
    return groups;
}

ucPopupMenu::ucPopupMenu(QWidget* host) : QObject(host), m_host(host) {}

void ucPopupMenu::attach(QPlainTextEdit* box) {
    // A custom menu request replaces the box's own menu, so only this one opens.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box] { ShowPopupMenu(box); });
}

QMenu* ucPopupMenu::menu() {
    if (!m_menu)
        buildMenu();
    return m_menu;
}

void ucPopupMenu::buildMenu() {
    m_menu = new QMenu(QStringLiteral("&Edit"), m_host);
    mnuEditUndo = m_menu->addAction(QStringLiteral("&Undo"), this, [this] {
        if (m_target && m_target->document()->isUndoAvailable())
            m_target->undo();
    });
    m_menu->addSeparator();
    mnuEditCut = m_menu->addAction(QStringLiteral("Cu&t"), this, [this] {
        if (m_target)
            m_target->cut();
    });
    mnuEditCopy = m_menu->addAction(QStringLiteral("&Copy"), this, [this] {
        if (m_target)
            m_target->copy();
    });
    mnuEditPaste = m_menu->addAction(QStringLiteral("&Paste"), this, [this] {
        if (m_target)
            m_target->paste();
    });
    mnuEditClear = m_menu->addAction(QStringLiteral("C&lear"), this, [this] { clearSelection(); });
    m_menu->addSeparator();
    mnuEditSelectAll = m_menu->addAction(QStringLiteral("Select &All"), this, [this] {
        if (m_target)
            m_target->selectAll();
    });
    m_menu->addSeparator();
    QMenu* tags = m_menu->addMenu(QStringLiteral("Insert Quillomar Tag"));
    for (const TagGroup& g : TagGroups()) {
        QMenu* sub = tags->addMenu(g.Caption);
        for (const Tag& tag : g.Tags) {
            if (tag.Caption.isEmpty()) {
                sub->addSeparator();
                continue;
            }
            const QString text = tag.Text;
            sub->addAction(tag.Caption, this, [this, text] { InsertText(text); });
        }
    }
    connect(m_menu, &QMenu::aboutToShow, this, &ucPopupMenu::enableItems);
}

void ucPopupMenu::enableItems() {
    if (!m_target)
        return;
    const bool selection = m_target->textCursor().hasSelection();
    const bool writable = !m_target->isReadOnly();
    mnuEditUndo->setEnabled(m_target->document()->isUndoAvailable());
    mnuEditCut->setEnabled(selection && writable);
    mnuEditCopy->setEnabled(selection);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    mnuEditPaste->setEnabled(clip && clip->hasText());
    mnuEditClear->setEnabled(selection && writable);
}

void ucPopupMenu::ShowPopupMenu(QPlainTextEdit* target) {
    if (!target)
        return;
    target->setFocus();
    m_target = target;
    QMenu* m = menu();
    if (popup) {
        enableItems();
        popup(*m);
    } else {
        m->exec(QCursor::pos());
    }
}

void ucPopupMenu::InsertText(const QString& text) {
    // A read-only box (no image to describe) takes no tag, as it takes no typing.
    if (!m_target || m_target->isReadOnly())
        return;
    // One undoable step that replaces the selection and leaves the caret behind it.
    m_target->insertPlainText(text);
}

void ucPopupMenu::clearSelection() {
    if (!m_target)
        return;
    QTextCursor cursor = m_target->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.removeSelectedText();
    m_target->setTextCursor(cursor);
    // The deletion is meant to be final: nothing, this step included, can be undone.
    m_target->document()->clearUndoRedoStacks();
}
