/*
 * Tests the tree's accessibility objects. A TLTTreeAccessibleProvider is registered on the shared
 * factory for the length of one test; without a provider the tree makes no objects. The fixture
 * builds "Meter 1" with one child "Volume", and "Meter 2" as a checked box. The tests check roles,
 * names, states, parent and child links, naming and placing without a column, and the events sent
 * out. Event tests swap recordEvent in as the sink, with g_reported pointing at a local vector,
 * and restore both before checking.
 */
#include "TreeDataFixture.h"

#include "controls/vtree/widget/TreeAccessibility.h"

#include <QAccessible>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vtreetest {
namespace {

// Registers a provider for one test and takes it out again.
class ProviderScope {
public:
    // Registering in the constructor and removing in the destructor also removes the provider when
    // an ASSERT ends the test early.
    explicit ProviderScope(std::shared_ptr<ILTAccessibleProvider> provider) : m_provider(std::move(provider))
    {
        GetAccessibilityFactory().RegisterAccessibleProvider(m_provider);
    }
    ~ProviderScope() { GetAccessibilityFactory().UnRegisterAccessibleProvider(m_provider); }

private:
    std::shared_ptr<ILTAccessibleProvider> m_provider;
};

struct Reported {
    QAccessible::Event type;
    QString name; // of the object the event names
};
// Non-null only while a test has recordEvent set as the sink; at all other times recordEvent drops
// the event.
std::vector<Reported> *g_reported = nullptr;
void recordEvent(QAccessibleEvent *event)
{
    if (!g_reported)
        return;
    QAccessibleInterface *named = event->accessibleInterface();
    // An event that names no object is recorded with an empty name.
    g_reported->push_back({event->type(), named ? named->text(QAccessible::Name) : QString()});
}

class TreeAccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        meter1 = tree.add(nullptr, {QStringLiteral("Meter 1")});
        tree.add(meter1, {QStringLiteral("Volume")});
        meter2 = tree.add(nullptr, {QStringLiteral("Meter 2")});
        tree.SetCheckType(meter2, TCheckType::ctCheckBox);
        tree.SetCheckState(meter2, TCheckState::csCheckedNormal);
    }

    TextTree tree;
    PLazyNode meter1 = nullptr;
    PLazyNode meter2 = nullptr;
};

TEST_F(TreeAccessibilityTest, TheRegistryKeepsEachProviderOnce)
{
    TLTAccessibilityFactory &factory = GetAccessibilityFactory();
    // The factory is shared across tests, so the test compares against the count it found rather
    // than against zero.
    const std::size_t before = factory.ProviderCount();
    auto provider = std::make_shared<TLTTreeAccessibleProvider>();
    factory.RegisterAccessibleProvider(provider);
    // Registering the same provider twice adds it once. Unregistering a different provider of the
    // same type leaves the count unchanged, so the registry goes by the object, not by its type.
    factory.RegisterAccessibleProvider(provider);
    EXPECT_EQ(factory.ProviderCount(), before + 1);
    factory.UnRegisterAccessibleProvider(std::make_shared<TLTTreeAccessibleProvider>());
    EXPECT_EQ(factory.ProviderCount(), before + 1);
    factory.UnRegisterAccessibleProvider(provider);
    EXPECT_EQ(factory.ProviderCount(), before);
}

TEST_F(TreeAccessibilityTest, WithoutProvidersATreeMakesNoAccessibilityObjects)
{
    // This test has no ProviderScope, so both lookups give null.
    EXPECT_EQ(tree.AccessibleObject(), nullptr);
    EXPECT_EQ(tree.AccessibleItemObject(), nullptr);
    tree.SetFocusedNode(meter2); // reports nothing and fails nothing
}

TEST_F(TreeAccessibilityTest, TheTreeAndItsNodesHaveRolesNamesAndStates)
{
    ProviderScope scope(std::make_shared<TLTTreeAccessibleProvider>());
    tree.SetAccessibleName(QStringLiteral("Meters"));
    tree.SetSelected(meter1, true);
    tree.SetFocusedNode(meter1);
    QAccessibleInterface *accessible = tree.AccessibleObject();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&tree), accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Tree);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Meters"));
    // Only direct children count: "Volume" sits under Meter 1 and is not one of the tree's two
    // children.
    ASSERT_EQ(accessible->childCount(), 2); // the top-level nodes

    QAccessibleInterface *first = accessible->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::TreeItem);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Meter 1"));
    EXPECT_EQ(first->parent(), accessible);
    EXPECT_EQ(accessible->indexOfChild(first), 0);
    EXPECT_EQ(accessible->focusChild(), first);
    EXPECT_TRUE(first->state().selected);
    EXPECT_TRUE(first->state().expandable);
    // Meter 1 has a child and is not expanded, so it is both expandable and collapsed.
    EXPECT_TRUE(first->state().collapsed);
    EXPECT_FALSE(first->state().checkable);

    QAccessibleInterface *second = accessible->child(1);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Meter 2"));
    EXPECT_TRUE(second->state().checkable);
    EXPECT_TRUE(second->state().checked);
    EXPECT_FALSE(second->state().selected);

    // The item object follows the focus.
    QAccessibleInterface *focused = tree.AccessibleItemObject();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Meter 1"));
    tree.SetFocusedNode(meter2);
    // The same object now names Meter 2: the item object follows whichever node has the focus, not
    // one fixed node.
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Meter 2"));
    tree.SetExpanded(meter1, true);
    // Expanding Meter 1 changes nothing here, because Volume stays Meter 1's child and never
    // becomes the tree's.
    EXPECT_EQ(accessible->childCount(), 2) << "a child is its parent's, shown or not";
    EXPECT_EQ(first->child(0)->text(QAccessible::Name), QStringLiteral("Volume"));
}

// The nodes' objects answer what a tool asks of a tree's items: parent,
// children and siblings, a child of a collapsed node, the focused node
// wherever it is, and a node that no longer is or is not shown at all.
TEST_F(TreeAccessibilityTest, TheNodesAnswerTheirParentChildAndSiblingRelations)
{
    ProviderScope scope(std::make_shared<TLTTreeAccessibleProvider>());
    PLazyNode volume = meter1->FirstChild;
    QAccessibleInterface *accessible = tree.AccessibleObject();
    ASSERT_NE(accessible, nullptr);
    QAccessibleInterface *first = accessible->child(0);
    ASSERT_EQ(first->childCount(), 1);
    // A child of a collapsed node can still be reached. It is offscreen but not invisible, because
    // only its parent hides it.
    QAccessibleInterface *child = first->child(0); // Meter 1 is collapsed
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isValid());
    EXPECT_EQ(child->text(QAccessible::Name), QStringLiteral("Volume"));
    EXPECT_EQ(child->parent(), first);
    EXPECT_EQ(first->indexOfChild(child), 0);
    // indexOfChild looks only at direct children, so the grandchild gives -1.
    EXPECT_EQ(accessible->indexOfChild(child), -1) << "not the tree's own child";
    EXPECT_TRUE(child->state().offscreen);
    EXPECT_FALSE(child->state().invisible);
    EXPECT_EQ(first->parent(), accessible);
    EXPECT_EQ(first->parent()->child(accessible->indexOfChild(first) + 1)->text(QAccessible::Name),
              QStringLiteral("Meter 2"))
        << "the next sibling";
    EXPECT_EQ(child->childCount(), 0);

    tree.SetFocusedNode(volume);
    // The tree hands out the same object for Volume that first->child(0) returned.
    EXPECT_EQ(accessible->focusChild(), child);
    QAccessibleInterface *focused = tree.AccessibleItemObject();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->parent(), first) << "the focused node's parent";
    EXPECT_EQ(first->indexOfChild(focused), 0);

    // A node made invisible reports the invisible state and an empty rectangle, while Meter 1
    // keeps a real one.
    tree.SetVisible(meter2, false);
    QAccessibleInterface *second = accessible->child(1);
    EXPECT_TRUE(second->state().invisible);
    EXPECT_TRUE(second->rect().isEmpty());
    EXPECT_FALSE(first->rect().isEmpty());

    tree.DeleteNode(volume);
    // The object outlives its node: it turns invalid, gives an empty name, and its parent no
    // longer counts it.
    EXPECT_FALSE(child->isValid()) << "its node went";
    EXPECT_EQ(child->text(QAccessible::Name), QString());
    EXPECT_EQ(first->childCount(), 0);
}

// With columns a node's object still names and places the node as a whole:
// its text asked without a column, its rectangle the whole row.
TEST_F(TreeAccessibilityTest, ANodeIsNamedAndPlacedWithoutAColumn)
{
    ProviderScope scope(std::make_shared<TLTTreeAccessibleProvider>());
    TLTHeader &header = *tree.Header();
    for (int i = 0; i < 2; ++i)
        header.Columns().Add().SetWidth(60);
    header.SetMainColumn(1);
    header.SetOptions(header.Options() + TLTHeaderOption::hoVisible);
    tree.OnGetText = [](TreeSender, PLazyNode, TColumnIndex Column, TLSTTextType, QString &Text) {
        // Each column's text is its own index, so the name shows which column was asked. It equals
        // NoColumn's number, even though the main column is 1.
        Text = QString::number(Column);
    };
    QAccessibleInterface *accessible = tree.AccessibleObject();
    ASSERT_NE(accessible, nullptr);
    QAccessibleInterface *first = accessible->child(0);
    EXPECT_EQ(first->text(QAccessible::Name), QString::number(NoColumn));
    const platform::TRect row = tree.GetDisplayRect(meter1, NoColumn, false);
    // The row rectangle is in viewport coordinates, so its corner is mapped to global coordinates
    // before comparing with the object's rectangle.
    EXPECT_EQ(first->rect(), QRect(tree.viewport()->mapToGlobal(QPoint(row.Left, row.Top)),
                                   QSize(row.Right - row.Left, row.Bottom - row.Top)));
}

TEST_F(TreeAccessibilityTest, FocusAndStateChangesAreReportedForTheFocusedNode)
{
    ProviderScope scope(std::make_shared<TLTTreeAccessibleProvider>());
    ASSERT_NE(tree.AccessibleObject(), nullptr);
    std::vector<Reported> reported;
    g_reported = &reported;
    const TAccessibleEventSink previous = SetAccessibleEventSink(recordEvent);
    tree.SetFocusedNode(meter2);
    tree.SetCheckState(meter2, TCheckState::csUncheckedNormal);
    tree.SetFocusedNode(meter1->FirstChild); // a node below a collapsed one
    SetAccessibleEventSink(previous);
    g_reported = nullptr;

    auto count = [&](QAccessible::Event type, const char *name) {
        return std::count_if(reported.begin(), reported.end(),
                             [&](const Reported &r) { return r.type == type && r.name == QLatin1String(name); });
    };
    EXPECT_EQ(count(QAccessible::Focus, "Meter 2"), 1);
    EXPECT_EQ(count(QAccessible::Selection, "Meter 2"), 1);
    EXPECT_EQ(count(QAccessible::NameChanged, "Meter 2"), 1);
    // One state change comes from the focus and a second from the check.
    EXPECT_EQ(count(QAccessible::StateChanged, "Meter 2"), 2); // the focus, then the check
    // Focusing Volume, which sits below the collapsed Meter 1, still reports a focus event named
    // for it.
    EXPECT_EQ(count(QAccessible::Focus, "Volume"), 1);
}

TEST_F(TreeAccessibilityTest, AFocusChangeReportsLocationNameValueStateSelectionAndFocusInThatOrder)
{
    ProviderScope scope(std::make_shared<TLTTreeAccessibleProvider>());
    ASSERT_NE(tree.AccessibleObject(), nullptr);
    std::vector<Reported> reported;
    g_reported = &reported;
    const TAccessibleEventSink previous = SetAccessibleEventSink(recordEvent);
    tree.SetFocusedNode(meter2);
    SetAccessibleEventSink(previous);
    g_reported = nullptr;

    std::vector<QAccessible::Event> order;
    for (const Reported &r : reported)
        order.push_back(r.type);
    // A single focus change sends these six events, in exactly this order.
    const std::vector<QAccessible::Event> expected{QAccessible::LocationChanged, QAccessible::NameChanged,
                                                   QAccessible::ValueChanged,    QAccessible::StateChanged,
                                                   QAccessible::Selection,       QAccessible::Focus};
    EXPECT_EQ(order, expected);
}

} // namespace
} // namespace vtreetest
