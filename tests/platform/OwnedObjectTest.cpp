// An owned object deleted by someone else leaves its holder a null, and
// the holder deletes what it still holds, once.
#include "platform/OwnedObject.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(OwnedObject, HearsADeletionAndDeletesWhatItStillHolds)
{
    QPointer<QTimer> first;
    QPointer<QTimer> second;
    {
        platform::OwnedObject<QTimer> held;
        EXPECT_FALSE(held);
        held.reset(new QTimer());
        first = held.get();
        delete first.data(); // a caller deletes it
        EXPECT_FALSE(held);
        EXPECT_EQ(held.get(), nullptr);
        held.reset(new QTimer());
        second = held.get();
        held.reset(second.data()); // the same one again is kept
        EXPECT_EQ(held.get(), second.data());
        held.reset(new QTimer());
        EXPECT_TRUE(second.isNull()) << "a replaced object is deleted";
        second = held.get();
    }
    EXPECT_TRUE(second.isNull()) << "the holder deletes what it holds";
}

} // namespace
