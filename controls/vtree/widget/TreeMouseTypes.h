#pragma once
// What the tree's mouse handling speaks in: button messages, the drag mode,
// the directions of automatic scrolling, drop effects and dropped data.
#include "controls/vtree/EnumSet.h"
#include "controls/vtree/TreeEvents.h"

#include <QPoint>
#include <Qt>

#include <cstdint>
#include <functional>

class QMimeData;
class QObject;

namespace vtree {

enum class TScrollDirection : std::uint8_t { sdLeft, sdUp, sdRight, sdDown };
using TScrollDirections = TEnumSet<TScrollDirection, std::uint8_t>;

// Drop effects, as a source allows them and a target answers them.
inline constexpr int DROPEFFECT_NONE = 0;
inline constexpr int DROPEFFECT_COPY = 1;
inline constexpr int DROPEFFECT_MOVE = 2;
inline constexpr int DROPEFFECT_LINK = 4;
inline constexpr int DROPEFFECT_SCROLL = int(0x80000000u);
// A drag step's answer: taken, or refused because a handler raised.
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);

// Qt's keys and buttons as the tree's events give them.
TShiftState shiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

// A button message as the tree's handlers take it: the button, the keys and
// buttons held, the client point.
struct TTreeMouseMessage {
    TMouseButton Button = TMouseButton::mbLeft;
    TShiftState Shift;
    QPoint Pos;
};

enum class TDragMode : std::uint8_t { dmManual, dmAutomatic };

// A drag starts: a drag object the handler makes stands for a drag of the
// platform's own kind (dtVCL) and stays the handler's; a drag of the tree's
// data object has no use for one and the tree deletes it at once.
using TLTStartDragEvent = std::function<void(TreeSender, QObject *&DragObject)>;
// A drag ended over Target (nil: none of this program) at X, Y of the tree.
using TLTEndDragEvent = std::function<void(TreeSender, QObject *Target, int X, int Y)>;

// Dropped data as the data object the drop event hands on; it lives as long
// as the drop it stands for.
class TMimeDataObject : public IDataObject {
public:
    explicit TMimeDataObject(const QMimeData *Data) : Data(Data) {}
    int AddRef() noexcept override { return 1; }
    int Release() noexcept override { return 1; }
    const QMimeData *MimeData() const override { return Data; }
    const QMimeData *Data;
};

} // namespace vtree
