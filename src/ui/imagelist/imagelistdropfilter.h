#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTreeView;
class QWidget;

// Drag and drop inside lvImagesList. A left press on a row and a move past the drag
// distance drag the row's text; while such a drag is active, its drop on the list's
// viewport goes to the drop handler. Drops from outside the list are refused.
class ImageListDropFilter : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        // The text a drag of the row carries; nullopt when the row has no image.
        std::function<std::optional<QString>(int row)> DragText;
        // A drop of a dragged row's text at height y of the viewport; true when it moved a row.
        std::function<bool(const QString& text, int y)> Drop;
    };

    ImageListDropFilter(QTreeView* view, Handlers handlers, QObject* parent = nullptr);

    void setListDragActive(bool active) { m_isListDragActive = active; }
    bool isListDragActive() const { return m_isListDragActive; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag();
    bool handleDragEvent(QEvent* event);

    QTreeView* m_view;
    // Kept from the start, so the filter never asks a view that is going for its viewport.
    QPointer<QWidget> m_viewport;
    Handlers m_handlers;
    bool m_isListDragActive = false;
    int m_pressedRow = -1;
    QPoint m_pressPosition;
};
