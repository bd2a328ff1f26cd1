// The text a cell displays: the base grid's hook, a group header's row
// count, then, with URLShowInText, the first web, mail, news, file or FTP
// address made an anchor the HTML renderer shows as a link.
#include "controls/base/CellText.h"
#include "controls/grid/view/paint/CellPaint.h"

#include <array>

namespace controls {

void TExStringGrid::DoGetDisplText(int ACol, int ARow, QString &Value) const
{
    TBaseGrid::DoGetDisplText(ACol, ARow, Value);
    if (Appearance().URLShowInText) {
        // Only the first kind found, in this order, is marked up.
        static const std::array<QString, 7> prefixes{
            QStringLiteral("HTTP://"), QStringLiteral("WWW."),    QStringLiteral("MAILTO:"), QStringLiteral("HTTPS://"),
            QStringLiteral("NNTP://"), QStringLiteral("FILE://"), QStringLiteral("FTP://")};
        for (const QString &prefix : prefixes) {
            QString marked;
            if (MarkupUrlMatch(Value, prefix, marked)) {
                Value = marked;
                break;
            }
        }
    }
    // The count comes after the link, outside it.
    AppendGroupCount(ACol, ARow, Value);
}

} // namespace controls
