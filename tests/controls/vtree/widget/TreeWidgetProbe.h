#pragma once
// A string tree window for the tests: a fixed size, a fixed font, a text per
// node from a table, and a count of whole-window repaints.
#include "controls/vtree/widget/HintWindow.h"
#include "controls/vtree/widget/LazyStringTreeWidget.h"

#include <QStringList>

namespace vtreetest {

using namespace vtree;

class TreeWidgetProbe : public TLazyStringTreeWidget {
public:
    TreeWidgetProbe() { setUp(); }
    // A header of a class of the test's own.
    explicit TreeWidgetProbe(const THeaderClass &HeaderClass) : TLazyStringTreeWidget(nullptr, HeaderClass) { setUp(); }

    void Invalidate() override
    {
        ++repaints;
        TLazyStringTreeWidget::Invalidate();
    }

    // Top-level nodes; each with children when asked.
    PLazyNode addNodes(int count, PLazyNode parent = nullptr)
    {
        PLazyNode last = nullptr;
        for (int i = 0; i < count; ++i)
            last = AddChild(parent);
        UpdateScrollBars(true);
        return last;
    }

    using TLazyStringTreeWidget::ButtonXOf;
    using TLazyStringTreeWidget::ComputeLineImage;
    using TLazyStringTreeWidget::PaintTree;
    void setLastDropMode(TDropMode mode) { SetLastDropMode(mode); }

    QStringList texts;
    int repaints = 0;

private:
    void setUp()
    {
        SetBorderStyle(TBorderStyle::bsNone);
        platform::TFont font;
        font.setName(QStringLiteral("Verdana"));
        font.setHeight(-11);
        SetTreeFont(font);
        resize(200, 100);
        // Laid out, so that the viewport has its size.
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
        OnGetText = [this](TreeSender, PLazyNode Node, TColumnIndex, TLSTTextType Type, QString &Text) {
            if (Type == TLSTTextType::ttNormal)
                Text = texts.value(int(Node->Index), Text);
        };
        repaints = 0;
    }
};

// The first child of Owner of the class T (the tree's windows have no
// meta-object of their own, which findChild needs).
template <class T>
T *childOf(const QObject &Owner)
{
    for (QObject *child : Owner.children())
        if (auto *found = dynamic_cast<T *>(child))
            return found;
    return nullptr;
}

// The tree's own windows, found the way a dialog's controls are: the header
// strip by its name, the hint window by its class.
inline QWidget *headerStripOf(QWidget &Tree) { return Tree.findChild<QWidget *>(QStringLiteral("HeaderStrip")); }
inline TLazyTreeHintWindow *hintWindowOf(QWidget &Tree) { return childOf<TLazyTreeHintWindow>(Tree); }

} // namespace vtreetest
