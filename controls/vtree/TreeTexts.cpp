/*
 * Holds the tree's search buffer and hint text in its texts part, which newTexts creates and
 * TCorePartDeleter frees.
 */
#include "controls/vtree/TreeTexts.h"
#include "controls/vtree/BaseLazyTree.h"

namespace vtree {

void TCorePartDeleter::operator()(TTreeTexts *Part) const { delete Part; }

TCorePart<TTreeTexts> TBaseLazyTree::newTexts() { return TCorePart<TTreeTexts>(new TTreeTexts); }

const QString &TBaseLazyTree::SearchBuffer() const { return m_texts->SearchBuffer; }

void TBaseLazyTree::setSearchBuffer(const QString &Text) { m_texts->SearchBuffer = Text; }

const QString &TBaseLazyTree::TreeHint() const { return m_texts->Hint; }

void TBaseLazyTree::setTreeHint(const QString &Hint) { m_texts->Hint = Hint; }

} // namespace vtree
