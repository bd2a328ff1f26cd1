#pragma once
// A tool window that never takes the activation from the window the user
// works in: the floating picture of dragged cells. It has no parent: it
// belongs to whoever asked for it, and outlives the grid it shows.
#include <QImage>
#include <QWidget>

namespace controls {

class TNoActiveForm : public QWidget {
    Q_OBJECT
public:
    explicit TNoActiveForm(const QImage &picture);
    const QImage &Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

} // namespace controls
