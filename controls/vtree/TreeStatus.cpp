// The tree's states and where its content is scrolled to.
#include "controls/vtree/TreeStatus.h"
#include "controls/vtree/BaseLazyTree.h"

namespace vtree {

void TCorePartDeleter::operator()(TTreeStatus *Part) const { delete Part; }

TCorePart<TTreeStatus> TBaseLazyTree::newStatus() { return TCorePart<TTreeStatus>(new TTreeStatus); }

TLazyTreeStates TBaseLazyTree::TreeStates() const { return m_status->States; }

// The property's write stores the set as given: neither OnStateChange nor
// ChangeTreeStates hears of it. The worker still learns whether to stop.
void TBaseLazyTree::SetTreeStates(TLazyTreeStates value)
{
    m_status->States = value;
    publishStopValidation(value.contains(TLazyTreeState::tsStopValidation));
}

// A tree being destroyed reports no state changes: its owner may be half
// gone already.
void TBaseLazyTree::ChangeTreeStates(TLazyTreeStates Enter, TLazyTreeStates Leave)
{
    TLazyTreeStates &states = m_status->States;
    if (OnStateChange && !IsDestroying() && !((Enter - states) + (states * Leave)).empty())
        OnStateChange(this, Enter, Leave);
    states = (states + Enter) - Leave;
    publishStopValidation(states.contains(TLazyTreeState::tsStopValidation));
}

int TBaseLazyTree::OffsetX() const { return m_status->OffsetX; }

int TBaseLazyTree::OffsetY() const { return m_status->OffsetY; }

QPoint TBaseLazyTree::OffsetXY() const { return {m_status->OffsetX, m_status->OffsetY}; }

void TBaseLazyTree::storeOffsets(int X, int Y)
{
    m_status->OffsetX = X;
    m_status->OffsetY = Y;
}

} // namespace vtree
