#pragma once
// Subtrees taken out of a tree as records, in the order of the tree stream:
// each node, then its children's records. Copies and moves between trees go
// through them without bytes; the stream writes them and reads them back, so
// a saved and loaded tree and a copied one are built by the same code.
#include "controls/vtree/LazyNode.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vtree {

// States never written: the tree's bookkeeping of the moment.
inline constexpr TLazyNodeStates unsavedStates{TLazyNodeState::vsChecking, TLazyNodeState::vsCutOrCopy,
                                               TLazyNodeState::vsDeleting, TLazyNodeState::vsOnFreeNodeCallRequired,
                                               TLazyNodeState::vsHeightMeasured};
// States a node takes from a record: what the record stores, but for the
// tree's work of the moment, which a node saved in the middle of a toggle or
// of its initialisation would keep for ever, and for an interface's release,
// which the data read into the node does not hold.
inline constexpr TLazyNodeStates storedStates{
    TLazyNodeState::vsInitialized, TLazyNodeState::vsExpanded, TLazyNodeState::vsHasChildren,
    TLazyNodeState::vsVisible,     TLazyNodeState::vsSelected, TLazyNodeState::vsDisabled,
    TLazyNodeState::vsMultiline,   TLazyNodeState::vsFiltered, TLazyNodeState::vsAllChildrenHidden};

struct CapturedNode {
    TLazyNodeStates States; // as written: without the unsaved states
    std::uint32_t NodeHeight = 0;
    std::uint32_t Children = 0; // records of its children follow
    std::uint8_t Align = 50;
    TCheckState CheckState = TCheckState::csUncheckedNormal;
    TCheckType CheckType = TCheckType::ctNone;
    bool HasBase = true;        // a record without its base chunk keeps a fresh node's fields
    std::int32_t Caption = -1;  // its caption in SubtreeCopy::captions, if it has one
    std::uint32_t UserSize = 0; // what OnSaveNode wrote: UserSize bytes of
    qsizetype UserAt = 0;       // SubtreeCopy::userData from UserAt on
};

// The records are kept small (a million nodes are a million records): their
// captions and user bytes lie apart.
struct SubtreeCopy {
    std::vector<CapturedNode> nodes;
    std::vector<std::size_t> tops; // where each top node's record starts
    std::vector<QString> captions;
    // The user bytes of every record: the bytes the records were read from,
    // or what OnSaveNode wrote for each, one after the other.
    QByteArray userData;
    // The one device OnSaveNode writes to, emptied before each node.
    QByteArray saveScratch;
    std::unique_ptr<QBuffer> saveDevice;

    QByteArrayView user(const CapturedNode &node) const { return {userData.constData() + node.UserAt, node.UserSize}; }
    const QString *caption(const CapturedNode &node) const
    {
        return node.Caption < 0 ? nullptr : &captions[static_cast<std::size_t>(node.Caption)];
    }

    // Empty again, keeping the room taken.
    void clear()
    {
        nodes.clear();
        tops.clear();
        captions.clear();
        userData.resize(0);
    }

    // Room for count more records, growing by at least half each time, so
    // that records captured subtree by subtree are not moved again and again.
    void reserveMore(std::size_t count)
    {
        const std::size_t need = nodes.size() + count;
        if (need > nodes.capacity())
            nodes.reserve(std::max(need, nodes.capacity() + nodes.capacity() / 2));
    }
};

} // namespace vtree
