/*
 * Turns the scan engine's reports into progress lines and draws them. progressLine maps a report
 * to text or to nothing. addLine appends that text to the list. The delegate paints each item
 * through LB_AvailableDeviceDrawItem, which asks progressLineLook, on every paint, whether to draw
 * the line whole in blue or split in red.
 */
#include "scan/dialogs/ScanProgressList.h"

#include "app/Language.h"
#include "app/windows/FormLook.h"
#include "platform/Color.h"
#include "platform/ui/QtColor.h"
#include "scan/dialogs/ScanNodeTexts.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace scan {
namespace {

// Where the verdict of a red line begins.
constexpr int VerdictLeft = 70;

// One line of the list, drawn by the list itself.
void LB_AvailableDeviceDrawItem(QPainter &painter, const QStyleOptionViewItem &option, const QString &line)
{
    const ProgressLineLook look = progressLineLook(line);
    painter.save();
    painter.fillRect(option.rect, option.palette.base());
    const QRect r = option.rect.adjusted(2, 0, 0, 0);
    if (look.notFound) {
        painter.setPen(platform::toQColor(platform::clRed));
        // The rect's right edge moves in by its width minus VerdictLeft, leaving the address a
        // 70-pixel column: at width 300 it moves in by 230.
        painter.drawText(r.adjusted(0, 0, -(r.width() - VerdictLeft), 0), Qt::AlignVCenter | Qt::AlignLeft, look.left);
        painter.drawText(r.adjusted(VerdictLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, look.right);
    } else {
        painter.setPen(platform::toQColor(app::blueTextColor()));
        painter.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, line);
    }
    painter.restore();
}

class ProgressLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The item's display text is the only input, so the look follows whatever text the item
        // holds.
        LB_AvailableDeviceDrawItem(*painter, option, index.data().toString());
    }
};

} // namespace

std::optional<QString> progressLine(qint32 Kind, qint32 Value, qint32 Found, qint32 Scan)
{
    // Only Scan 1 counts as primary; every other value takes the secondary branches.
    const bool primary = Scan == 1;
    switch (Kind) {
    case 1:
        if (!primary)
            return app::text(app::TextId::ScanStartBySecondary);
        return std::nullopt;
    case 2:
        // A primary report gives, for example, Value 5 and Found 0 → "ID = 5\t[NOT FOUND]"; a
        // secondary one gives eight hex digits and never a verdict.
        if (primary)
            return QStringLiteral("ID = ") + QString::number(Value) + u'\t'
                   + (Found == 0 ? NotFoundMark.toString() : QString());
        return QStringLiteral("ID = ") + hexDigits(quint32(Value), 8);
    case 3:
        if (!primary)
            return app::text(app::TextId::ScanFinishBySecondary);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

ProgressLineLook progressLineLook(const QString &line)
{
    ProgressLineLook look;
    look.notFound = line.contains(NotFoundMark);
    if (look.notFound) {
        // notFound means the mark, and so a "[", is present, so bracket is never -1; the split
        // falls at the first "[".
        const qsizetype bracket = line.indexOf(u'[');
        look.left = line.left(bracket).trimmed();
        look.right = line.mid(bracket).trimmed();
    }
    return look;
}

TScanProgressList::TScanProgressList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new ProgressLineDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
}

void TScanProgressList::addLine(const QString &line)
{
    addItem(line);
    scrollToItem(item(count() - 1), QAbstractItemView::PositionAtTop);
}

} // namespace scan
