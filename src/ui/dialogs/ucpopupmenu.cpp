/*
 * Gives plain text boxes one shared context menu with the edit commands and a submenu of template
 * tags. A menu request on an attached box reaches ShowPopupMenu, which records the box in
 * m_target; the menu is built on first use, and its actions look up m_target when triggered. That
 * is why a single menu can serve several boxes, and why the target must be set before the menu
 * opens.
 */
#include "ucpopupmenu.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "builder/templatetaglist.h"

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
    for (const TemplateTagGroup& g : TemplateTagGroups()) {
        QMenu* sub = tags->addMenu(g.Caption);
        for (const TemplateTagItem& tag : g.Tags) {
            if (tag.Caption.isEmpty()) {
                sub->addSeparator();
                continue;
            }
            // The action keeps its own copy of the tag text, as it is triggered long after this
            // loop has ended.
            const QString text = tag.Tag;
            sub->addAction(tag.Caption, this, [this, text] { InsertText(text); });
        }
    }
    // The enabled states depend on the box, its selection and the clipboard, so they are worked
    // out at each opening and not when the menu is built.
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
    // The clipboard may return no data object at all, hence the null test before hasText().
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
    // A popup function replaces exec() and need not show the menu, so aboutToShow may not fire;
    // the items are therefore enabled explicitly first.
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

// Without a selection it returns early, which also keeps the undo history. Removing text through a
// cursor ignores the box's read-only flag; enableItems keeps that rule by disabling the item.
void ucPopupMenu::clearSelection() {
    if (!m_target)
        return;
    QTextCursor cursor = m_target->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.removeSelectedText();
    // textCursor() returned a copy, so the box takes its new caret position only when the cursor
    // is set back.
    m_target->setTextCursor(cursor);
    // The deletion is meant to be final: nothing, this step included, can be undone.
    m_target->document()->clearUndoRedoStacks();
}
