#pragma once
// The one table from the theme classes, parts and states the controls draw
// to the elements of the application's style that draw them.
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOption>

#include <optional>

namespace platform {

enum class TThemeClass {
    Button,
    ComboBox,
    Spin,
    Header,
    Progress,
    TreeView,
    ExplorerTreeView,
    ExplorerItemsView,
    ToolTip
};

// How a part is drawn with the style: which element, and with what kind of
// option.
enum class TStyleDraw {
    PushButton,    // CE_PushButtonBevel
    CheckBox,      // PE_IndicatorCheckBox
    RadioButton,   // PE_IndicatorRadioButton
    ComboArrow,    // a button bevel with PE_IndicatorArrowDown
    SpinUp,        // a button bevel with PE_IndicatorSpinUp
    SpinDown,      // a button bevel with PE_IndicatorSpinDown
    SpinRight,     // a button bevel with PE_IndicatorArrowRight
    SpinLeft,      // a button bevel with PE_IndicatorArrowLeft
    HeaderSection, // CE_HeaderSection
    SortArrow,     // PE_IndicatorHeaderArrow
    ProgressBar,   // CE_ProgressBarGroove
    ProgressChunk, // CE_ProgressBarContents, full
    BranchGlyph,   // PE_IndicatorBranch of a node with children
    ItemPanel,     // PE_PanelItemViewItem
    FocusFrame,    // PE_FrameFocusRect
    TipPanel,      // PE_PanelTipLabel
};

struct TThemeElement {
    TStyleDraw draw;
    QStyle::State state;
    // The indicator a header's sort arrow hands the style.
    QStyleOptionHeader::SortIndicator sortIndicator = QStyleOptionHeader::None;
    // A push button that is its dialog's default button.
    bool defaultButton = false;
    // Where a header section stands among its header's sections.
    QStyleOptionHeader::SectionPosition position = QStyleOptionHeader::Middle;
};

// The class of the first name of a class list ("button;edit") that the
// style draws, case ignored.
std::optional<TThemeClass> themeClassOf(const QString &classList);
// The element for a part in a state; nothing for a part or state the
// theme class does not have.
std::optional<TThemeElement> themeElement(TThemeClass themeClass, int partId, int stateId);
// The part's own size by the style's metrics; nothing where the style
// gives none (the part is drawn into the rectangle it is given).
std::optional<QSize> themePartSize(TThemeClass themeClass, int partId, const QStyle &style);

} // namespace platform
