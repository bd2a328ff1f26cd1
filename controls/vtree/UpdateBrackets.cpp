// Update brackets (no repainting or notifying until the outermost one
// closes), synchronous brackets (notifications at once instead of delayed)
// and long operations the application may cancel.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeBrackets.h"
#include "controls/vtree/TreeErrors.h"
#include "platform/InterfaceThread.h"
#include "platform/ScopeGuard.h"

namespace vtree {

using enum TLTUpdateState;
using TLazyTreeState::tsChangePending;
using TLazyTreeState::tsStructureChangePending;
using TLazyTreeState::tsSynchMode;
using TLazyTreeState::tsUpdating;

// Defined here, where TTreeBrackets is a complete type.
void TCorePartDeleter::operator()(TTreeBrackets *Part) const { delete Part; }

TCorePart<TTreeBrackets> TBaseLazyTree::newBrackets() { return TCorePart<TTreeBrackets>(new TTreeBrackets); }

unsigned TBaseLazyTree::UpdateCount() const { return m_brackets->UpdateCount; }

bool TBaseLazyTree::IsUpdating() const { return m_brackets->UpdateCount > 0; }

bool TBaseLazyTree::OperationCancelRequested() const
{
    // A cancel counts only while an operation runs. The flag itself stays set after the last
    // EndOperation until the next outermost BeginOperation clears it.
    return m_brackets->OperationCanceled && m_brackets->OperationCount > 0;
}

unsigned TBaseLazyTree::OperationCount() const { return m_brackets->OperationCount; }

bool TBaseLazyTree::OperationCanceled() const { return m_brackets->OperationCanceled; }

// The pointer stays valid as long as the brackets part lives.
const bool *TBaseLazyTree::operationCancelFlag() const { return &m_brackets->OperationCanceled; }

unsigned TBaseLazyTree::ChangeDelay() const { return m_brackets->ChangeDelay; }

void TBaseLazyTree::SetChangeDelay(unsigned value) { m_brackets->ChangeDelay = value; }

// Raises the count for a scope without NotifyUpdating, redraw suspension or tsUpdating. Its
// destructor lowers it without any of EndUpdate's work, and IsUpdating is true meanwhile.
TBaseLazyTree::RaisedUpdateCount::RaisedUpdateCount(TBaseLazyTree &tree) : m_tree(tree)
{
    ++m_tree.m_brackets->UpdateCount;
}

TBaseLazyTree::RaisedUpdateCount::~RaisedUpdateCount() { --m_tree.m_brackets->UpdateCount; }

// Only the outermost bracket suspends redraw and reports usBegin; inner ones report usUpdate. A
// tree being destroyed reports nothing but still counts and enters tsUpdating, so EndUpdate stays
// balanced.
void TBaseLazyTree::BeginUpdate()
{
    LT_ASSERT_TEXT(platform::isInterfaceThread(), assertions::uiThreadOnly(ClassName()));
    if (!IsDestroying()) {
        if (m_brackets->UpdateCount == 0) {
            NotifyUpdating(usBegin);
            SuspendWindowRedraw(true);
        } else {
            NotifyUpdating(usUpdate);
        }
    }
    ++m_brackets->UpdateCount;
    ChangeTreeStates(tsUpdating, {});
}

void TBaseLazyTree::EndUpdate()
{
    // The count never goes below zero: an unmatched EndUpdate changes nothing here but still
    // reports usEnd below.
    if (m_brackets->UpdateCount > 0)
        --m_brackets->UpdateCount;
    if (IsDestroying())
        return;
    // The closing work runs only when the outermost bracket closes and tsUpdating is set; a
    // RaisedUpdateCount alone never sets it.
    if (m_brackets->UpdateCount == 0 && TreeStates().contains(tsUpdating)) {
        if (TreeStates().contains(TLazyTreeState::tsUpdateHiddenChildrenNeeded)) {
            UpdateAllHiddenChildrenFlags();
            ChangeTreeStates({}, TLazyTreeState::tsUpdateHiddenChildrenNeeded);
        }
        ChangeTreeStates({}, tsUpdating);
        // Selection entries dropped inside the bracket go before any report sees the selection.
        PackSelection();
        // Each change inside the bracket forgot the walks' marks as it was
        // made; those left were found or made after the last one.
        markCacheStaleKeepingWalks();
        ScheduleCacheValidation();
        if (HandleAllocated())
            UpdateScrollBars(false);
        // A waiting structure change is reported before the sort and before the plain change.
        if (TreeStates().contains(tsStructureChangePending))
            NotifyStructureChange(m_brackets->LastStructureChangeNode, m_brackets->LastStructureChangeReason);
        {
            // Sorting, resuming redraw, invalidating and the designer notice still run when
            // OnChange throws.
            platform::Finally settle([this] {
                if (autoSortApplies())
                    SortTree(SortColumn(), SortDirection(), true);
                SuspendWindowRedraw(false);
                if (HandleAllocated())
                    Invalidate();
                NotifyDesignerModified();
            });
            if (TreeStates().contains(tsChangePending))
                NotifyChange(m_brackets->LastChangedNode);
        }
    }
    // EnsureNodeSelected runs only once no bracket is open.
    if (m_brackets->UpdateCount > 0) {
        NotifyUpdating(usUpdate);
    } else {
        NotifyUpdating(usEnd);
        EnsureNodeSelected();
    }
}

// Opening the outermost synch bracket cancels everything delayed: the timers listed stop,
// incremental search and pending scrolling or editing end, and waiting notifications are delivered
// now.
void TBaseLazyTree::BeginSynch()
{
    if (!IsDestroying()) {
        if (m_brackets->SynchUpdateCount == 0) {
            NotifyUpdating(usBeginSynch);
            for (int timer :
                 {ChangeTimer, StructureChangeTimer, ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer})
                KillTreeTimer(timer);
            setSearchBuffer({});
            setLastSearchNode(nullptr);
            ChangeTreeStates({}, {TLazyTreeState::tsEditPending, TLazyTreeState::tsIncrementalSearching,
                                  TLazyTreeState::tsScrolling, TLazyTreeState::tsScrollPending});
            if (TreeStates().contains(tsStructureChangePending))
                NotifyStructureChange(m_brackets->LastStructureChangeNode, m_brackets->LastStructureChangeReason);
            if (TreeStates().contains(tsChangePending))
                NotifyChange(m_brackets->LastChangedNode);
        } else {
            NotifyUpdating(usSynch);
        }
    }
    // Counted, and tsSynchMode entered, even while destroying, so EndSynch stays balanced.
    ++m_brackets->SynchUpdateCount;
    ChangeTreeStates(tsSynchMode, {});
}

void TBaseLazyTree::EndSynch()
{
    if (m_brackets->SynchUpdateCount > 0)
        --m_brackets->SynchUpdateCount;
    if (IsDestroying())
        return;
    if (m_brackets->SynchUpdateCount > 0) {
        NotifyUpdating(usSynch);
    } else {
        // tsSynchMode ends only with the outermost synch bracket; until then changeDelayed reports
        // at once.
        ChangeTreeStates({}, tsSynchMode);
        NotifyUpdating(usEndSynch);
    }
}

// Nested operations share one cancel flag. Only the outermost begin clears it, after
// NotifyStartOperation has run.
void TBaseLazyTree::BeginOperation(TLTOperationKind Kind)
{
    ++m_brackets->OperationCount;
    NotifyStartOperation(Kind);
    if (m_brackets->OperationCount == 1)
        m_brackets->OperationCanceled = false;
}

void TBaseLazyTree::EndOperation(TLTOperationKind Kind)
{
    LT_ASSERT(m_brackets->OperationCount > 0, assertions::endOperationWithoutBegin);
    --m_brackets->OperationCount;
    NotifyEndOperation(Kind);
}

void TBaseLazyTree::CancelOperation()
{
    if (m_brackets->OperationCount > 0)
        m_brackets->OperationCanceled = true;
}

// SetTreeTimer and KillTreeTimer go through these timers, so they must be set before either is
// called and not used after stopTreeTimers.
void TBaseLazyTree::SetTreeTimers(std::unique_ptr<platform::NumberedTimers> timers)
{
    m_brackets->Timers = std::move(timers);
    m_brackets->Timers->setHandler([this](int id) { TimerFired(id); });
}

void TBaseLazyTree::SetTreeTimer(int Id, unsigned Milliseconds)
{
    m_brackets->Timers->setTimer(Id, std::chrono::milliseconds(Milliseconds));
}

void TBaseLazyTree::KillTreeTimer(int Id) { m_brackets->Timers->killTimer(Id); }

void TBaseLazyTree::stopTreeTimers() { m_brackets->Timers.reset(); }

void TBaseLazyTree::TimerFired(int Id)
{
    switch (Id) {
    case ChangeTimer:
        // A change timer firing with nothing pending only stops; NotifyChange stops it itself
        // otherwise.
        if (TreeStates().contains(TLazyTreeState::tsChangePending))
            NotifyChange(m_brackets->LastChangedNode);
        else
            KillTreeTimer(ChangeTimer);
        break;
    case StructureChangeTimer:
        NotifyStructureChange(m_brackets->LastStructureChangeNode, m_brackets->LastStructureChangeReason);
        break;
    case SearchTimer:
        StopIncrementalSearch();
        break;
    default:
        // Numbers of the later parts fire only once they set them.
        KillTreeTimer(Id);
        break;
    }
}

// With ChangeDelay 100, two changes 50 ms apart restart the timer. OnChange then fires once, 100
// ms after the second, with the second node. Inside an update bracket the change is only recorded,
// and EndUpdate delivers it.
void TBaseLazyTree::AnnounceChange(PLazyNode Node)
{
    if (TreeStates().contains(TLazyTreeState::tsChangePending))
        KillTreeTimer(ChangeTimer);
    else
        ChangeTreeStates(TLazyTreeState::tsChangePending, {});
    m_brackets->LastChangedNode = Node;
    if (IsUpdating())
        return;
    if (changeDelayed())
        SetTreeTimer(ChangeTimer, m_brackets->ChangeDelay);
    else
        NotifyChange(Node);
}

bool TBaseLazyTree::changeDelayed() const
{
    // A tree without a window reports at once, as one in synchronous mode.
    return m_brackets->ChangeDelay > 0 && HandleAllocated() && !TreeStates().contains(TLazyTreeState::tsSynchMode);
}

bool TBaseLazyTree::changeReportWaits() const { return IsUpdating() || changeDelayed(); }

void TBaseLazyTree::ReportStructureChange(PLazyNode Node, TChangeReason Reason)
{
    // The change is recorded as pending first (RecordPendingChange), with
    // crAccumulated once a second reason comes before the report.
    Node = nodeOrNil(Node);
    if (TreeStates().contains(TLazyTreeState::tsStructureChangePending))
        KillTreeTimer(StructureChangeTimer);
    else
        ChangeTreeStates(TLazyTreeState::tsStructureChangePending, {});
    m_brackets->LastStructureChangeNode = Node;
    // A crIgnore call keeps the recorded reason. Once NotifyStructureChange resets it to crIgnore,
    // the next reason is taken as given.
    if (m_brackets->LastStructureChangeReason == TChangeReason::crIgnore)
        m_brackets->LastStructureChangeReason = Reason;
    else if (Reason != TChangeReason::crIgnore)
        m_brackets->LastStructureChangeReason = TChangeReason::crAccumulated;
    if (IsUpdating())
        return;
    if (changeDelayed())
        SetTreeTimer(StructureChangeTimer, m_brackets->ChangeDelay);
    else
        NotifyStructureChange(Node, Reason);
}

void TBaseLazyTree::NotifyChange(PLazyNode Node)
{
    // The timer stops first so that a delay still running cannot report the same change again; the
    // pending state and node are cleared even when OnChange throws.
    KillTreeTimer(ChangeTimer);
    platform::Finally settle([this] {
        ChangeTreeStates({}, TLazyTreeState::tsChangePending);
        m_brackets->LastChangedNode = nullptr;
    });
    if (OnChange)
        OnChange(this, Node);
}

void TBaseLazyTree::NotifyStructureChange(PLazyNode Node, TChangeReason Reason)
{
    // As with NotifyChange: the timer stops first, and state, node and reason are reset even when
    // the handler throws.
    KillTreeTimer(StructureChangeTimer);
    platform::Finally settle([this] {
        ChangeTreeStates({}, TLazyTreeState::tsStructureChangePending);
        m_brackets->LastStructureChangeNode = nullptr;
        m_brackets->LastStructureChangeReason = TChangeReason::crIgnore;
    });
    if (OnStructureChange)
        OnStructureChange(this, Node, Reason);
}

// Delivers a waiting change now, whatever the delay or update brackets.
void TBaseLazyTree::deliverPendingChange()
{
    if (TreeStates().contains(tsChangePending))
        NotifyChange(m_brackets->LastChangedNode);
}

} // namespace vtree
