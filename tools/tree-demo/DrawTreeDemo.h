#pragma once
// The demo's draw tree: meters whose every cell the demo draws itself.
#include "controls/vtree/widget/LazyDrawTree.h"

#include <memory>

std::unique_ptr<vtree::TLazyDrawTree> makeDrawTree();
