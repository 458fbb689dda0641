#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
#include <QPlainTextEdit>
class QWidget;

// The context menu of the boxes that hold HTML: the edit commands and, under
// "Insert Quillomar Tag", every template tag. A host attaches its boxes; a right
// click on one opens only this menu (the box's own menu is switched off), and every
// command acts on the box last clicked.
class ucPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit ucPopupMenu(QWidget* host);

    // Right clicks on box open the menu.
    void attach(QPlainTextEdit* box);

    void ShowPopupMenu(QPlainTextEdit* target);
    QPlainTextEdit* currentTarget() const { return m_target; }

    // The menu with its items enabled for the current target (built once).
    QMenu* menu();
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditCut = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditClear = nullptr;
    QAction* mnuEditSelectAll = nullptr;

    // Test hook: runs instead of popping the menu up (no nested event loop).
    std::function<void(QMenu& menu)> popup;

private:
    void buildMenu();
    void enableItems();
    void InsertText(const QString& text);
    void clearSelection();

    QWidget* m_host;
    QPointer<QPlainTextEdit> m_target;
    QMenu* m_menu = nullptr;
};
