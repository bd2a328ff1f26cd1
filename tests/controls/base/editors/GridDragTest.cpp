/*
 * These tests cover the grid's drag helpers and the conversions between Qt drop actions and
 * DROPEFFECT flags. The helpers are StartTextDragDrop, StartColumnDragDrop and TDropTargetAdapter,
 * which passes Qt drag events on a widget to a drop target. Fixture installs LoopOverWidget
 * through setDragLoop, in place of the system drag loop. The loop sends enter, move and drop
 * events straight to the widget that carries the adapter, then feeds the shown effect back to the
 * source. The recording target logs which kind of delivery it received, so each test can check
 * both the helper's result and what arrived.
 */
#include "controls/base/editors/GridDrag.h"

#include "EditorEvents.h"
#include "support/RecordingDropTarget.h"

#include <QDropEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controls;
using namespace editortest;

namespace {

using RecordingTarget = testsupport::RecordingDropTarget;

// Adds nothing to TESGDropSource, so feedback and the continue query use the base class's
// behaviour.
class NullSource : public TESGDropSource {};

// In place of the system's drag loop: the data enters the target widget,
// the source sees the effect shown, and the button is released over it.
struct LoopOverWidget {
    explicit LoopOverWidget(QWidget &w) : widget(w) {}
    QWidget &widget;
    Qt::KeyboardModifiers keys = Qt::NoModifier;
    QStringList offered;

    // The origin widget is ignored; the loop owns the mime data, which is freed when the call
    // returns.
    std::uint32_t operator()(QWidget &, std::unique_ptr<QMimeData> data, TESGDropSource &source, int okEffects,
                             int &effect)
    {
        offered = data->formats();
        const Qt::DropActions allowed = toDropActions(okEffects);
        QDragEnterEvent enter(QPoint(5, 5), allowed, data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(&widget, &enter);
        QDragMoveEvent move(QPoint(6, 6), allowed, data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(&widget, &move);
        // A refused move shows the source DROPEFFECT_NONE; an accepted one shows its chosen action
        // mapped to effect flags.
        source.GiveFeedback(move.isAccepted() ? toDropEffects(move.dropAction()) : DROPEFFECT_NONE);
        // Built with no button held, as the button is released over the widget.
        QDropEvent drop(QPointF(6, 6), allowed, data.get(), Qt::NoButton, keys);
        QApplication::sendEvent(&widget, &drop);
        effect = drop.isAccepted() ? toDropEffects(drop.dropAction()) : DROPEFFECT_NONE;
        // This answer is what the helpers return to the tests, DRAGDROP_S_DROP or
        // DRAGDROP_S_CANCEL in the cases below.
        return source.QueryContinueDrag(false, false);
    }
};

struct Fixture {
    QWidget origin;
    QWidget over;
    // Declared in this order because target and adapter are each initialized from the member
    // before them.
    std::shared_ptr<RecordingTarget> owned = std::make_shared<RecordingTarget>();
    RecordingTarget &target = *owned; // while the fixture owns it
    TDropTargetAdapter *adapter = new TDropTargetAdapter(over, owned);
    LoopOverWidget loop{over};
    NullSource source;

    Fixture()
    {
        // Forwards to the loop member by this, so keys set on f.loop after construction still
        // reach the events; the destructor's nullptr keeps the hook from outliving the captured
        // fixture.
        setDragLoop([this](QWidget &o, std::unique_ptr<QMimeData> d, TESGDropSource &s, int ok, int &e) {
            return loop(o, std::move(d), s, ok, e);
        });
    }
    ~Fixture() { setDragLoop(nullptr); }
};

} // namespace

TEST(GridDrag, TextDragsMoveOrCopyWithCtrlAndRefusedOnesEndCancelled)
{
    const struct {
        bool acceptText;
        Qt::KeyboardModifiers keys;
        int okEffects;
        std::uint32_t result;
        int effect;
    } cases[] = {
        {true, Qt::NoModifier, DROPEFFECT_COPY | DROPEFFECT_MOVE, DRAGDROP_S_DROP, DROPEFFECT_MOVE},
        {true, Qt::ControlModifier, DROPEFFECT_COPY | DROPEFFECT_MOVE, DRAGDROP_S_DROP, DROPEFFECT_COPY},
        {true, Qt::NoModifier, DROPEFFECT_COPY, DRAGDROP_S_DROP, DROPEFFECT_COPY},
        {false, Qt::NoModifier, DROPEFFECT_COPY | DROPEFFECT_MOVE, DRAGDROP_S_CANCEL, DROPEFFECT_NONE},
    };
    // Unmodified with move allowed gives move, Ctrl gives copy, copy alone stays copy, and a
    // target that refuses text ends cancelled with no effect.
    for (const auto &c : cases) {
        Fixture f;
        f.target.AcceptText = c.acceptText;
        f.loop.keys = c.keys;
        // Starts at move so the copy and none cases show the helper overwrites it.
        int effect = DROPEFFECT_MOVE;
        EXPECT_EQ(StartTextDragDrop(f.origin, f.source, "12.5", QString(), effect, c.okEffects, std::nullopt),
                  c.result);
        EXPECT_EQ(effect, c.effect);
        const std::vector<std::string> calls =
            c.acceptText ? std::vector<std::string>{"text"} : std::vector<std::string>{};
        EXPECT_EQ(f.target.calls, calls);
        EXPECT_EQ(f.target.text, c.acceptText ? "12.5" : "");
    }
}

TEST(GridDrag, ColumnsAndCellBlocksCrossInTheirOwnFormats)
{
    {
        Fixture f;
        f.target.AcceptCols = true;
        int effect = DROPEFFECT_MOVE;
        EXPECT_EQ(StartColumnDragDrop(f.origin, f.source, 7, DROPEFFECT_MOVE, effect), DRAGDROP_S_DROP);
        // Only the column format is offered, not a text form of the column.
        EXPECT_EQ(f.loop.offered, QStringList{mime::GridColumn}) << "no text it could not deliver";
        EXPECT_EQ(f.target.column, 7);
    }
    {
        Fixture f;
        int effect = DROPEFFECT_COPY;
        EXPECT_EQ(StartColumnDragDrop(f.origin, f.source, 7, DROPEFFECT_MOVE, effect), DRAGDROP_S_CANCEL)
            << "columns are refused unless asked for";
        // Column stays -2 because no column reached the target.
        EXPECT_EQ(f.target.column, -2);
    }
    {
        Fixture f;
        // With text, files and URLs all refused, only the cell stream can be taken.
        f.target.AcceptText = f.target.AcceptFiles = f.target.AcceptURLs = false;
        // The explicit length keeps the bytes after the embedded zero, which a C-string
        // constructor would cut off.
        const QByteArray cells("\x01\x02\x00\x03", 4);
        int effect = DROPEFFECT_COPY;
        EXPECT_EQ(StartTextDragDrop(f.origin, f.source, "a\tb", QString(), effect, DROPEFFECT_COPY, cells),
                  DRAGDROP_S_DROP);
        EXPECT_EQ(f.target.calls, std::vector<std::string>{"stream"});
        EXPECT_EQ(f.target.stream, cells);
    }
}

// The target belongs to its owner: once it is gone, the widget that
// registered it refuses drags and reaches nothing.
TEST(GridDrag, AWidgetWhoseTargetIsGoneRefusesTheDrag)
{
    Fixture f;
    // After the reset f.target refers to a destroyed object and must not be used again.
    f.owned.reset();
    int effect = DROPEFFECT_MOVE;
    EXPECT_EQ(StartTextDragDrop(f.origin, f.source, "12.5", QString(), effect, DROPEFFECT_COPY, std::nullopt),
              DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    QDragLeaveEvent leave;
    // A leave after the target is gone must be handled without reaching it.
    QApplication::sendEvent(&f.over, &leave);
}

TEST(GridDrag, DropActionsAndEffectsMapBothWays)
{
    const struct {
        Qt::DropActions actions;
        int effects;
    } cases[] = {{Qt::IgnoreAction, DROPEFFECT_NONE},
                 {Qt::CopyAction, DROPEFFECT_COPY},
                 {Qt::MoveAction | Qt::CopyAction, DROPEFFECT_MOVE | DROPEFFECT_COPY},
                 {Qt::LinkAction, DROPEFFECT_LINK}};
    for (const auto &c : cases) {
        EXPECT_EQ(toDropEffects(c.actions), c.effects);
        EXPECT_EQ(toDropActions(c.effects), c.actions);
    }
    // With both move and copy set, a single action picks move.
    EXPECT_EQ(toDropAction(DROPEFFECT_MOVE | DROPEFFECT_COPY), Qt::MoveAction);
    EXPECT_EQ(toDropAction(DROPEFFECT_NONE), Qt::IgnoreAction);
}
