#pragma once
// A request through the program's client, waited for as a window would:
// the call returns at once, the answer comes later on the event loop.
#include "platform/HttpGet.h"
#include "support/EventLoop.h"

#include <QObject>
#include <gtest/gtest.h>

#include <optional>

namespace httptest {

class HttpGetFixture : public ::testing::Test {
protected:
    // Starts the request, checks that the call returned before any answer,
    // then waits (bounded) for the answer.
    platform::HttpGetResult get(const QUrl &server, const QByteArray &target,
                                const platform::HttpGetOptions &options = {})
    {
        std::optional<platform::HttpGetResult> result;
        int answers = 0;
        platform::httpGet(server, target, options, &context, [&](const platform::HttpGetResult &r) {
            result = r;
            ++answers;
        });
        EXPECT_FALSE(result) << "the answer comes later, never inside the call";
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return result.has_value(); }));
        // Exactly one answer, however the exchange ended.
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, 1);
        return result.value_or(platform::HttpGetResult{});
    }

    QObject context;
};

} // namespace httptest
