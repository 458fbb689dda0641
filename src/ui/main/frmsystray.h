#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <QList>

class QAction;
class QMenu;

// The notification-area icon with its pop-up menu. Callbacks (menu choices,
// clicks, double clicks) are dropped while TrayEnabled is false, so a gallery run
// cannot be interrupted from the tray. Without a tray on the desktop the icon is
// not created; the menu still exists and the object behaves the same otherwise.
class frmSysTray : public QObject {
    Q_OBJECT
public:
    explicit frmSysTray(QObject* parent = nullptr);
    ~frmSysTray() override;

    bool TrayEnabled() const { return m_trayEnabled; }
    void SetTrayEnabled(bool enabled) { m_trayEnabled = enabled; }

    QString ToolTip() const { return m_toolTip; }
    void SetToolTip(const QString& text);
    QIcon IconHandle() const { return m_icon; }
    void SetIconHandle(const QIcon& icon);

    int AddMenuItem(const QString& caption, const QString& key, bool isDefault = false);
    void EnableMenuItem(int index, bool enabled);
    void RemoveMenuItem(int index);
    int DefaultMenuIndex() const { return m_defaultMenuIndex; }
    void SetDefaultMenuIndex(int index);
    void ShowMenu();

    int MenuItemCount() const { return int(m_items.size()); }
    QString MenuItemCaption(int index) const;
    QString MenuItemKey(int index) const;
    QMenu* menu() const { return m_menu; }
    bool hasIcon() const { return m_tray != nullptr; }

    // Removes the icon from the notification area (shutdown).
    void RemoveIcon();

    // The decoding of a tray notification; public so tests can send one.
    void HandleActivation(QSystemTrayIcon::ActivationReason reason);
    // A chosen menu item; dropped while the gate is closed.
    void HandleMenuChoice(int index);

signals:
    void SysTrayMouseDown(int button);
    void SysTrayDoubleClick(int button);
    void MenuClick(int index, const QString& key);

private:
    struct Item {
        QString caption;
        QString key;
        QAction* action = nullptr;
    };
    bool validIndex(int index) const { return index >= 0 && index < int(m_items.size()); }
    void rebuildActions();

    bool m_trayEnabled = true;
    bool m_firstItemUsed = false;
    int m_defaultMenuIndex = 0;
    QString m_toolTip;
    QIcon m_icon;
    QList<Item> m_items;
    QMenu* m_menu = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
};
