/*
 * Tests TDeferredLabelSizing, a scope that postpones the auto-sizing of TLabel captions, together
 * with deferUntilMapped, which postpones work on a widget. madeAt builds a window with one label,
 * either inside such a scope or without one, and returns the label's geometry and text, so each
 * case can be compared with itself made directly. The other tests show four rules: nested scopes
 * size labels only when the outermost one ends, a label freed inside the scope is skipped, a label
 * on a window already shown is sized at once, and deferred work runs in a fixed order.
 */
#include "platform/ui/DeferredLabelSizing.h"
#include "platform/ui/Label.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::TDeferredLabelSizing;
using platform::TLabel;

namespace {

// What a window's making does to one of its labels.
using Making = std::function<TLabel *(QWidget &window)>;

// Where the label ends and the text it shows.
std::pair<QRect, QString> madeAt(const Making &make, bool deferred)
{
    QWidget window;
    TLabel *label = nullptr;
    {
        // The optional lets one code path run with or without the scope: emplace creates the scope
        // only for the deferred run, and it is destroyed at the closing brace, after the window
        // has been shown.
        std::optional<TDeferredLabelSizing> scope;
        if (deferred)
            scope.emplace();
        label = make(window);
        window.show();
    }
    // The label is a child of window, which is still alive here, so reading it is valid.
    return {label->geometry(), label->text()};
}

} // namespace

TEST(DeferredLabelSizing, LabelsEndAsIfSizedAtOnce)
{
    const struct {
        const char *name;
        Making make;
    } cases[] = {
        {"caption",
         [](QWidget &w) {
             auto *label = new TLabel(&w);
             label->setCaption("Step 1");
             return label;
         }},
        {"font first, caption twice",
         [](QWidget &w) {
             auto *label = new TLabel(&w);
             // The font is set before either caption, and the second caption replaces the first,
             // so a deferred size must come from the final font and text.
             label->setFont(QFont("DejaVu Sans", 20));
             label->setCaption("A");
             label->setCaption("A longer caption");
             return label;
         }},
        {"shown before its caption",
         [](QWidget &w) {
             auto *label = new TLabel(&w);
             label->move(16, 128);
             label->setVisible(true);
             label->setCaption("Begin && end");
             return label;
         }},
        {"shown without a caption",
         [](QWidget &w) {
             auto *label = new TLabel(&w);
             label->setVisible(true);
             return label;
         }},
        {"sized by hand",
         [](QWidget &w) {
             auto *label = new TLabel(&w);
             label->setCaption("Fixed");
             // With auto-size off, the hand-set 200x40 must survive the end of the scope.
             label->setAutoSize(false);
             label->resize(200, 40);
             return label;
         }},
    };
    for (const auto &c : cases)
        EXPECT_EQ(madeAt(c.make, true), madeAt(c.make, false)) << c.name;
}

TEST(DeferredLabelSizing, WaitsForTheOutermostScopeAndSkipsLabelsGone)
{
    QWidget window;
    auto *kept = new TLabel(&window);
    QPointer<TLabel> gone = new TLabel(&window);
    // The size is read before any caption is set, so it can show that the end of the inner scope
    // changed nothing.
    const QSize before = kept->size();
    {
        TDeferredLabelSizing outer;
        {
            TDeferredLabelSizing inner;
            kept->setCaption("Some caption");
            gone->setCaption("Freed in the scope");
        }
        EXPECT_EQ(kept->size(), before) << "the inner end sizes nothing";
        // The label is freed while the outer scope is still open; the sizing at that scope's end
        // must skip it.
        delete gone.data();
    }
    // Only the end of the outer scope applies the label's size hint.
    EXPECT_EQ(kept->size(), kept->sizeHint());
}

TEST(DeferredLabelSizing, ALabelOnAShownWindowIsSizedAtOnce)
{
    QWidget window;
    window.show();
    // The window is shown before the scope opens, so a label added to it is not held back.
    TDeferredLabelSizing scope;
    auto *label = new TLabel(&window);
    label->setCaption("A message asked for on the way");
    EXPECT_EQ(label->size(), label->sizeHint());
}

TEST(DeferredLabelSizing, WorkAfterMappingRunsAtTheScopesEndWhileItsOwnerLives)
{
    std::vector<std::string> ran;
    QWidget window;
    auto *kept = new QWidget(&window);
    QPointer<QWidget> gone = new QWidget(&window);
    {
        TDeferredLabelSizing scope;
        platform::deferUntilMapped(*kept, [&] { ran.push_back("kept"); });
        platform::deferUntilMapped(*gone, [&] { ran.push_back("gone"); });
        // The widget is freed before the scope ends, so its work must never run.
        delete gone.data();
        window.show();
        EXPECT_TRUE(ran.empty()) << "nothing before the scope ends";
        platform::deferUntilMapped(*kept, [&] { ran.push_back("on a shown window"); });
    }
    platform::deferUntilMapped(*kept, [&] { ran.push_back("without a scope"); });
    // The expected order puts the work asked for on the already shown window ahead of kept's work,
    // which runs when the scope ends. gone's work is absent, and work asked for after the scope is
    // last.
    EXPECT_EQ(ran, (std::vector<std::string>{"on a shown window", "kept", "without a scope"}));
}
