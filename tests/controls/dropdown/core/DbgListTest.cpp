/*
 * Checks TDbgList's bounds-checked accessors: reading or writing past the end throws a
 * platform::Error with a different message for reads and for writes, while a negative index gives
 * the list's own range error carrying the index. AssignList copies the contents into another list.
 */
#include "controls/dropdown/core/DbgList.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Returns the message of the platform::Error the call throws, or an empty string when it throws
// nothing, so a call that succeeds matches none of the expected messages.
QString failure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const platform::Error &error) {
        return error.message();
    }
    return QString();
}

TEST(DbgList, AccessBeyondTheEndRaisesTheListsMessages)
{
    TDbgList<int> list;
    list.Add(7);
    EXPECT_EQ(list.GetItemsEx(0), 7);
    EXPECT_EQ(failure([&] { list.GetItemsEx(1); }), "Index out of bounds in list read access");
    EXPECT_EQ(failure([&] { list.SetItemsEx(1, 3); }), "Index out of bounds in list write access");
    // A negative index is the list's own range error.
    EXPECT_EQ(failure([&] { list.GetItemsEx(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(failure([&] { list.SetItemsEx(-2, 3); }), "List index out of bounds (-2)");
    list.SetItemsEx(0, 3);
    TDbgList<int> copy;
    copy.AssignList(list);
    EXPECT_EQ(copy.GetItemsEx(0), 3);
}

} // namespace
