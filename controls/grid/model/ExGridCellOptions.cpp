// The cells' settings: each setter stores the value and does what a write of
// it does.
#include "controls/grid/model/ExGrid.h"

namespace controls {

void TExStringGrid::setFloatFormat(const QString &Value)
{
    if (m_floatFormat == Value)
        return;
    m_floatFormat = Value;
    update();
}

void TExStringGrid::setCheckTrue(const QString &Value) { m_checkTrue = Value; }

void TExStringGrid::setCheckFalse(const QString &Value) { m_checkFalse = Value; }

void TExStringGrid::setShowNullDates(bool Value) { m_showNullDates = Value; }

} // namespace controls
