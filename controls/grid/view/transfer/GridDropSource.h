#pragma once
// Follows a drag started by the grid: the picture of the cells (or the
// header button) moves with the pointer, and the last copy or move effect
// the target showed is remembered.
#include "controls/base/GridDragDrop.h"

namespace controls {

class TExStringGrid;

class TGridDropSource : public TESGDropSource {
public:
    explicit TGridDropSource(TExStringGrid &grid) : FGrid(grid) {}

    // The last effect shown that was a copy or a move; 0 before any.
    int LastEffect() const { return FLastEffect; }

protected:
    void DragEnded() override;
    void CurrentEffect(int dwEffect) override;
    void QueryDrag() override;

private:
    TExStringGrid &FGrid;
    int FLastEffect = 0;
};

} // namespace controls
