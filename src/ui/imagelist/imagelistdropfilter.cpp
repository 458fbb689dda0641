/*
 * Turns mouse events on a tree view's viewport into drags of a row's text and judges the drops
 * that come back. A left press stores the row and the point, a later move far enough from that
 * point starts the drag, and a flag held for the length of the drag marks a drop as the list's
 * own. What the text says and what a drop does is left to the two handlers.
 */
#include "imagelistdropfilter.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeView>

ImageListDropFilter::ImageListDropFilter(QTreeView* view, Handlers handlers, QObject* parent)
    : QObject(parent), m_view(view), m_viewport(view->viewport()), m_handlers(std::move(handlers)) {
    // Drags are started and dropped here, so a drop only ever moves a row of this list.
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Must follow setDragDropMode, which turns accepting drops off again for NoDragDrop.
    view->setAcceptDrops(true);
    m_viewport->setAcceptDrops(true);
    m_viewport->installEventFilter(this);
}

void ImageListDropFilter::startDrag() {
    const std::optional<QString> text = m_handlers.DragText(m_pressedRow);
    if (!text)
        return;
    auto* mime = new QMimeData;
    mime->setText(*text);
    QDrag drag(m_view);
    drag.setMimeData(mime);
    // The press is used up here: exec runs its own event loop and can swallow the release, after
    // which a later move would start a second drag from the old row.
    m_pressedRow = -1;
    setListDragActive(true);
    // Blocks until the drop or the cancel, so the Drop branch of handleDragEvent runs inside this
    // call, while the flag is still set.
    drag.exec(Qt::MoveAction);
    setListDragActive(false);
}

bool ImageListDropFilter::handleDragEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Only a row of this list can be dropped here; files from outside are refused.
        if (m_isListDragActive && drag->mimeData()->hasText()) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!m_isListDragActive || !drop->mimeData()->hasText()) {
            drop->ignore();
            return true;
        }
        const bool moved = m_handlers.Drop(drop->mimeData()->text(), drop->position().toPoint().y());
        drop->setDropAction(Qt::MoveAction);
        drop->setAccepted(moved);
        return true;
    }
    default:
        return false;
    }
}

bool ImageListDropFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_viewport)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // indexAt gives an invalid index over empty space, whose row is -1, the same value as for
        // another button: no drag can start.
        m_pressedRow =
            mouse->button() == Qt::LeftButton ? m_view->indexAt(mouse->position().toPoint()).row() : -1;
        m_pressPosition = mouse->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_pressedRow < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // The distance is the sum of both axes: with a limit of 10, a press at (20, 30) and a move
        // to (26, 34) gives 6 + 4 and starts the drag.
        if ((mouse->position().toPoint() - m_pressPosition).manhattanLength() >=
            QApplication::startDragDistance())
            startDrag();
        // Moves with the button held on a row are swallowed even below the limit, so the view does
        // not select rows along the way.
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressedRow = -1;
        return false;
    default:
        return handleDragEvent(event);
    }
}
