/*
 * Keeps a tray icon and a pop-up menu, and turns what the user does with them into signals.
 * m_items is the master list: a change to captions, keys or the default entry goes there first,
 * and rebuildActions then makes the menu's actions anew from it. Menu choices and icon clicks pass
 * through the m_trayEnabled gate before a signal is emitted. Code that touches m_tray checks it
 * for null, because it is not created on a desktop without a tray.
 */
#include "frmsystray.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

frmSysTray::frmSysTray(QObject* parent) : QObject(parent), m_toolTip("Quillomar") {
    m_menu = new QMenu("&Popup");
    m_menu->setObjectName("mnuPopup");
    m_items.append(Item{}); // element 0 exists from the start, empty
    rebuildActions();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(this);
        m_tray->setToolTip(m_toolTip);
        connect(m_tray, &QSystemTrayIcon::activated, this, &frmSysTray::HandleActivation);
        m_tray->show();
    }
}

frmSysTray::~frmSysTray() {
    RemoveIcon();
    // The menu is a widget and this object is not, so it could not be given a parent and is
    // deleted by hand.
    delete m_menu;
}

void frmSysTray::RemoveIcon() {
    if (m_tray) {
        m_tray->hide();
        delete m_tray;
        m_tray = nullptr;
    }
}

void frmSysTray::SetToolTip(const QString& text) {
    // Cut before the comparison, so two long texts that share their first 63 characters count as
    // the same tip.
    const QString tip = text.left(63); // the record holds 64 characters with its NUL
    if (tip == m_toolTip)
        return;
    m_toolTip = tip;
    if (m_tray)
        m_tray->setToolTip(tip);
}

void frmSysTray::SetIconHandle(const QIcon& icon) {
    m_icon = icon;
    if (m_tray)
        m_tray->setIcon(icon);
}

int frmSysTray::AddMenuItem(const QString& caption, const QString& key, bool isDefault) {
    int index = 0;
    // The first call fills the element made by the constructor and returns 0; the second appends
    // and returns 1.
    if (m_firstItemUsed) {
        m_items.append(Item{});
        index = int(m_items.size()) - 1;
    }
    m_firstItemUsed = true;
    m_items[index].caption = caption;
    m_items[index].key = key;
    if (isDefault)
        m_defaultMenuIndex = index;
    rebuildActions();
    return index;
}

void frmSysTray::EnableMenuItem(int index, bool enabled) {
    // The enabled state lives in the QAction alone, and rebuildActions makes new, enabled actions,
    // so set it after the items are in place.
    if (validIndex(index) && m_items[index].action)
        m_items[index].action->setEnabled(enabled);
}

void frmSysTray::RemoveMenuItem(int index) {
    if (!validIndex(index))
        return;
    if (index == 0) {
        // An empty caption hides the entry in rebuildActions, while the indexes of the other items
        // stay as they are.
        m_items[0].caption.clear(); // element 0 cannot be removed
    } else {
        // Later items move down by one: removing 1 from A, B, C copies C to index 1 and drops the
        // last element, leaving A, C. Indexes above the removed one therefore change for callers.
        for (int i = index + 1; i < m_items.size(); ++i) {
            m_items[i - 1].caption = m_items[i].caption;
            m_items[i - 1].key = m_items[i].key;
        }
        m_items.removeLast();
    }
    rebuildActions();
}

void frmSysTray::SetDefaultMenuIndex(int index) {
    m_defaultMenuIndex = validIndex(index) ? index : 0;
    rebuildActions();
}

QString frmSysTray::MenuItemCaption(int index) const {
    return validIndex(index) ? m_items[index].caption : QString();
}

QString frmSysTray::MenuItemKey(int index) const {
    return validIndex(index) ? m_items[index].key : QString();
}

void frmSysTray::rebuildActions() {
    // This deletes the old actions, so the loop must give every item a new pointer before anything
    // uses item.action again.
    m_menu->clear();
    for (int i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (item.caption == "-") {
            item.action = m_menu->addSeparator();
            continue;
        }
        item.action = m_menu->addAction(item.caption);
        item.action->setVisible(!item.caption.isEmpty());
        // Handled once the menu's own click is over: closing the program from here
        // deletes this menu, which must not happen while the menu is still at work.
        connect(
            item.action, &QAction::triggered, this, [this, i] { HandleMenuChoice(i); }, Qt::QueuedConnection);
        if (i == m_defaultMenuIndex)
            m_menu->setDefaultAction(item.action);
    }
}

void frmSysTray::ShowMenu() {
    m_menu->popup(QCursor::pos());
}

void frmSysTray::HandleMenuChoice(int index) {
    // The choice arrives through the event queue, so the gate and the index are checked now, not
    // when the item was clicked.
    if (m_trayEnabled && validIndex(index))
        emit MenuClick(index, m_items[index].key);
}

void frmSysTray::HandleActivation(QSystemTrayIcon::ActivationReason reason) {
    if (!m_trayEnabled)
        return;
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit SysTrayMouseDown(1);
        break;
    case QSystemTrayIcon::Context:
        // The icon has no context menu of its own; a right click is only reported, and ShowMenu
        // has to be called to open the menu.
        emit SysTrayMouseDown(2);
        break;
    case QSystemTrayIcon::DoubleClick:
        emit SysTrayDoubleClick(1);
        break;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}
