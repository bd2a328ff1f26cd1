#pragma once
// The demo's string tree: a descendant with a column class of its own, whose
// columns carry the number of decimals the values in them show. Every column
// the header gets is a MeterColumn, whoever adds it. A column given its
// decimals shows them in its caption: "Value (0.00)".
#include "controls/vtree/widget/LazyStringTreeWidget.h"

class MeterColumn : public vtree::TLazyTreeColumn {
public:
    using vtree::TLazyTreeColumn::TLazyTreeColumn;
    QString Text() const override;
    int Decimals() const { return m_decimals; }
    void SetDecimals(int Value);

private:
    int m_decimals = 1;
    bool m_showsValues = false;
};

class MeterTree : public vtree::TLazyStringTreeWidget {
public:
    vtree::TLazyTreeColumnClass TreeColumnClass() const override;
    MeterColumn &Column(vtree::TColumnIndex Index);
    const MeterColumn &Column(vtree::TColumnIndex Index) const;
};
