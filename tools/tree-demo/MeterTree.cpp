/*
 * Gives the demo tree columns of its own class, whose caption gains a number pattern once decimals
 * are set.
 */
#include "MeterTree.h"

QString MeterColumn::Text() const
{
    const QString caption = vtree::TLazyTreeColumn::Text();
    if (!m_showsValues)
        return caption;
    // Two decimals give "0.00", zero gives "0".
    const QString pattern =
        m_decimals > 0 ? QStringLiteral("0.") + QString(m_decimals, QLatin1Char('0')) : QStringLiteral("0");
    return caption + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

void MeterColumn::SetDecimals(int Value)
{
    m_decimals = Value;
    m_showsValues = true;
    // Repaints the header so the new caption shows at once.
    Owner().Header().Invalidate(this);
}

vtree::TLazyTreeColumnClass MeterTree::TreeColumnClass() const
{
    return [](vtree::TLazyTreeColumns &Owner) { return std::make_unique<MeterColumn>(Owner); };
}

MeterColumn &MeterTree::Column(vtree::TColumnIndex Index)
{
    // The cast throws std::bad_cast unless the column is a MeterColumn.
    return dynamic_cast<MeterColumn &>(Header()->Columns()[Index]);
}

const MeterColumn &MeterTree::Column(vtree::TColumnIndex Index) const
{
    return dynamic_cast<const MeterColumn &>(Header()->Columns()[Index]);
}
