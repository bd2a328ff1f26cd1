#pragma once
// The tree window's settings as the setters store them; the getters and
// setters are the only files that see them.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include <QMenu>
#include <QPointer>

#include <functional>
#include <optional>

namespace vtree {

struct TTreeSettings {
    TTreeSettings(std::function<void(int)> ColorsChanged, std::function<void()> ScrollBarsChanged)
        : Colors(std::move(ColorsChanged)), ScrollBarOptions(std::move(ScrollBarsChanged))
    {
    }

    TAlignment Alignment = TAlignment::taLeftJustify;
    unsigned AnimationDuration = 200;
    unsigned AutoExpandDelay = 1000;
    unsigned AutoScrollDelay = 1000;
    TAutoScrollInterval AutoScrollInterval = 1;
    QImage Background;
    int BackgroundOffsetX = 0;
    int BackgroundOffsetY = 0;
    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    unsigned BottomSpace = 0;
    TLTButtonFillMode ButtonFillMode = TLTButtonFillMode::fmTreeColor;
    TLTButtonStyle ButtonStyle = TLTButtonStyle::bsRectangle;
    TLTColors Colors;
    TColor Color = platform::clWindow;
    TLTNodeAttachMode DefaultPasteMode = TLTNodeAttachMode::amAddChildLast;
    int DragHeight = 350;
    int DragWidth = 200;
    TLTDragImageKind DragImageKind = TLTDragImageKind::diComplete;
    TDragOperations DragOperations{TDragOperation::doCopy, TDragOperation::doMove};
    TLTDragType DragType = TLTDragType::dtOLE;
    TLTDrawSelectionMode DrawSelectionMode = TLTDrawSelectionMode::smDottedRectangle;
    unsigned EditDelay = 1000;
    QString EmptyListMessage;
    THintAnimationType HintAnimation = THintAnimationType::hatSystemDefault;
    TLTHintMode HintMode = TLTHintMode::hmDefault;
    TCursor HotCursor = crDefault;
    platform::TImageList *Images = nullptr;
    TLTIncrementalSearch IncrementalSearch = TLTIncrementalSearch::isNone;
    TLTSearchDirection SearchDirection = TLTSearchDirection::sdForward;
    TLTSearchStart SearchStart = TLTSearchStart::ssFocusedNode;
    unsigned SearchTimeout = 1000;
    unsigned Indent = 18;
    TLTLineMode LineMode = TLTLineMode::lmNormal;
    TLTLineStyle LineStyle = TLTLineStyle::lsDotted;
    int Margin = 4;
    TLTNodeAlignment NodeAlignment = TLTNodeAlignment::naProportional;
    TScrollBarOptions ScrollBarOptions;
    std::uint8_t SelectionBlendFactor = 128;
    unsigned SelectionCurveRadius = 0;
    platform::TImageList *StateImages = nullptr;
    platform::TImageList *CustomCheckImages = nullptr;
    // The check images in use, chosen when the kind or the custom list is set.
    platform::TImageList *CheckImages = nullptr;
    // The kind the window was made with while its shared list is not yet
    // fetched: the list comes at its first use, so that a tree never shown
    // loads no pictures.
    std::optional<TCheckImageKind> CheckImagesOfMaking;
    TScalingFlags ScalingFlags = DefaultScalingFlags;
    int TextMargin = 4;
    bool WantTabs = false;
    platform::TFont Font;
    // Whether the colour and the font are the parent's, followed as it
    // changes.
    bool ParentColor = false;
    bool ParentFont = true;
    QPointer<QMenu> PopupMenu;
};

} // namespace vtree
