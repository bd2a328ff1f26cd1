#pragma once
// The theme classes the tree draws with. The tree opens them through the
// theme service (platform/ThemeService.h): once per paint pass for its rows
// (TBaseLazyTreeWidget::paintTheme), once per paint for its header.
#include "platform/ThemeParts.h"
#include "platform/ThemeService.h"

namespace vtree {

// The window theme "explorer" turns the tree view class into this one.
inline constexpr char ExplorerTreeViewClass[] = "Explorer::TreeView";
inline constexpr char TreeViewClass[] = "TREEVIEW";

} // namespace vtree
