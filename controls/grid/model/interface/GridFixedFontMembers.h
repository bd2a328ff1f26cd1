// Part of TExStringGrid's class body: the fixed cells' font. Included only by
// controls/grid/model/ExGrid.h, inside the class, which defines the check
// below; anywhere else it does not compile.
#ifndef CONTROLS_GRID_MODEL_EXGRID_CLASS_BODY
#error "a part of TExStringGrid's class body, included only by controls/grid/model/ExGrid.h"
#endif

// ===== the fixed cells' font (controls/grid/model/FixedFont.cpp) ============================
public:
// The font of the fixed rows and columns; writing copies it, and any
// change repaints the grid.
platform::TFont &FixedFont() { return m_fixedFont; }
const platform::TFont &FixedFont() const { return m_fixedFont; }
void setFixedFont(const platform::TFont &font) { m_fixedFont.Assign(font); }
// The form's scaling by M/D reaches the fonts the grid keeps
// (controls/grid/model/ExGridScale.cpp). Qt scales every widget for the
// screen itself and sends forms no scaling notification: a form that
// scales its controls by a ratio of its own calls this after scaling the
// grid's font.
virtual void GridChangeScale(int M, int D);

private:
static platform::TFont defaultFixedFont();
platform::TFont m_fixedFont = defaultFixedFont();
