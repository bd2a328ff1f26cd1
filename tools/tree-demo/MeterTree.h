#pragma once
// The demo's string tree: a descendant with a column class of its own, whose
// columns carry the number of decimals the values in them show. Every column
// the header gets is a MeterColumn, whoever adds it.
#include "controls/vtree/widget/LazyStringTreeWidget.h"

class MeterColumn : public vtree::TLazyTreeColumn {
public:
    using vtree::TLazyTreeColumn::TLazyTreeColumn;
    int Decimals() const { return m_decimals; }
    void SetDecimals(int Value) { m_decimals = Value; }

private:
    int m_decimals = 1;
};

class MeterTree : public vtree::TLazyStringTreeWidget {
public:
    vtree::TLazyTreeColumnClass TreeColumnClass() const override;
    MeterColumn &Column(vtree::TColumnIndex Index);
    const MeterColumn &Column(vtree::TColumnIndex Index) const;
};
