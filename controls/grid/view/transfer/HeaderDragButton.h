#pragma once
// The floating picture of a row or column header while it is dragged to a
// new place: a thin-bordered popup painted as the grid paints a fixed cell,
// with the header's text centred on it (mini-HTML drawn as such).
#include <QString>
#include <QWidget>

namespace controls {

class THeaderDragButton : public QWidget {
public:
    explicit THeaderDragButton(QWidget *grid);
    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

} // namespace controls
