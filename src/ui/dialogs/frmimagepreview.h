#pragma once

#include <QDialog>
#include <QImage>

// The full-screen preview: one picture at its natural size, centred on black over
// the whole screen. Esc and the close box close it. A picture larger than the screen
// is read only as far as it shows (its middle part), so a huge file opens quickly.
class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);

    // Caption "Full Screen Preview: " + title; the picture of path (none when the
    // file cannot be read).
    void SetPicture(const QString& title, const QString& path);

    // The picture's full size, and the part of it that was read (in its coordinates).
    QSize pictureSize() const { return m_pictureSize; }
    QRect shownPart() const { return m_shownPart; }
    // Where the picture's top-left corner lies in the window (negative when larger).
    QPoint pictureOffset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_part;
    QSize m_pictureSize;
    QRect m_shownPart;
    QPoint m_offset;
    bool m_painted = false;
};
