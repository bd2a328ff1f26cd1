// The tree's states and where its content is scrolled to.
#include "controls/vtree/TreeStatus.h"
#include "controls/vtree/BaseLazyTree.h"

namespace vtree {

void TCorePartDeleter::operator()(TTreeStatus *Part) const { delete Part; }

TCorePart<TTreeStatus> TBaseLazyTree::newStatus() { return TCorePart<TTreeStatus>(new TTreeStatus); }

TLazyTreeStates TBaseLazyTree::TreeStates() const { return m_status->States; }

void TBaseLazyTree::SetTreeStates(TLazyTreeStates value)
{
    const TLazyTreeStates states = m_status->States;
    ChangeTreeStates(value - states, states - value);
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
