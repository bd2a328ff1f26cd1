#pragma once
// A theme class opened for the tree's window while one paint step draws
// with it, closed again when the step ends. Empty while themes are off or
// the class is unknown; then the caller draws its classic look.
#include "platform/ThemeLibrary.h"
#include "platform/ThemeParts.h"
#include "platform/draw/Canvas.h"

#include <QSize>
#include <QString>

#include <optional>

class QObject;

namespace vtree {

// The window theme "explorer" turns the tree view class into this one.
inline constexpr char ExplorerTreeViewClass[] = "Explorer::TreeView";
inline constexpr char TreeViewClass[] = "TREEVIEW";

class TTreeTheme {
public:
    TTreeTheme(const QObject *Window, const QString &ClassList);
    ~TTreeTheme();
    TTreeTheme(const TTreeTheme &) = delete;
    TTreeTheme &operator=(const TTreeTheme &) = delete;

    explicit operator bool() const { return m_theme != 0; }
    // False when the theme has no element for the part and state.
    bool Draw(platform::TCanvas &Canvas, int PartId, int StateId, const platform::TRect &R,
              const platform::TRect *Clip = nullptr) const;
    std::optional<QSize> PartSize(int PartId, int StateId) const;

private:
    platform::HTHEME m_theme = 0;
};

} // namespace vtree
