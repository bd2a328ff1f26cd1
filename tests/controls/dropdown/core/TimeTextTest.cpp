/*
 * Tests the time text helpers: formatting a time as two-digit parts, the edit mask and the input
 * mask derived from it, reading a complete masked text back into hours, minutes and seconds, and
 * stepping the part under the caret. Each function is called directly with a separator and a flag
 * that says whether seconds are shown.
 */
#include "controls/dropdown/core/TimeText.h"
#include "controls/base/EditMask.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(TimeText, FormatsTwoDigitParts)
{
    // A default time writes as zeros. With the seconds flag off only hours and minutes are
    // written.
    EXPECT_EQ(FormatTime({}, true, u':'), u"00:00:00");
    EXPECT_EQ(FormatTime({9, 5, 7, 0}, false, u'.'), u"09.05");
}

TEST(TimeText, MaskLetsABlankStandForAnyDigit)
{
    EXPECT_EQ(timeEditMask(true, u':'), u"!90:00:00;1; ");
    EXPECT_EQ(timeEditMask(false, u'.'), u"!90.00;1; ");
    EXPECT_EQ(inputMaskFromEditMask(timeEditMask(true, u':')), u"00:00:00; ");
    // A separator that is itself a mask character, here 'h', is escaped with a backslash in the
    // input mask.
    EXPECT_EQ(inputMaskFromEditMask(timeEditMask(false, u'h')), u"00\\h00; ");
}

TEST(TimeText, ReadsCompleteTexts)
{
    struct Case {
        const char *text;
        bool seconds;
        std::optional<TWatchTime> time;
        bool rewrite;
    };
    // A blank in the tens place reads as 0 and needs no rewrite, so "12: 5" is 12:05. A blank
    // after a digit also reads as 0, so "1 :00" is 10:00, and the text is flagged for rewriting.
    // With seconds on, "12:34" is too short; a wrong separator or a letter rejects the text.
    const Case cases[] = {
        {"12:05", false, TWatchTime{12, 5, 0, 0}, false},
        {"12: 5", false, TWatchTime{12, 5, 0, 0}, false},
        {"1 :00", false, TWatchTime{10, 0, 0, 0}, true},
        {"12:34:56", true, TWatchTime{12, 34, 56, 0}, false},
        // A blank laid in front of a short hour leaves the text short of
        // complete: ignored.
        {" 7:45:00", true, std::nullopt, false},
        {" 7:00", false, std::nullopt, false},
        {"07:45:0 ", true, std::nullopt, false},
        {"  :45:00", true, std::nullopt, false},
        {" 7:  :00", true, std::nullopt, false},
        {"12:3", false, std::nullopt, false},
        {"12:345", false, std::nullopt, false},
        {"12:34", true, std::nullopt, false},
        {"1a:34", false, std::nullopt, false},
        {"12.34", false, std::nullopt, false},
        // Hours 24 to 99 and minutes 60 to 99 pass the digit test but name
        // no time: ignored.
        {"24:00", false, std::nullopt, false},
        {"99:00:00", true, std::nullopt, false},
        {"10:60", false, std::nullopt, false},
        {"10:00:75", true, std::nullopt, false},
    };
    for (const Case &c : cases) {
        const std::optional<TParsedTime> parsed = parseTimeText(QString::fromUtf8(c.text), c.seconds, u':');
        ASSERT_EQ(parsed.has_value(), c.time.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->time, *c.time) << c.text;
            EXPECT_EQ(parsed->rewrite, c.rewrite) << c.text;
        }
    }
}

TEST(TimeText, UpAndDownStepThePartUnderTheCaretWithoutCarry)
{
    const QString text = QStringLiteral("00:15:30");
    // The fourth argument true steps down and false steps up. A part wraps within its own range
    // without touching its neighbours: hour 0 down gives 23, and second 59 up gives 0 while minute
    // 59 stays.
    EXPECT_EQ(stepTimePart({0, 15, 30, 0}, text, 1, true, true, u':'), (TWatchTime{23, 15, 30, 0}));
    EXPECT_EQ(stepTimePart({23, 15, 30, 0}, text, 0, false, true, u':'), (TWatchTime{0, 15, 30, 0}));
    EXPECT_EQ(stepTimePart({10, 59, 59, 0}, QStringLiteral("10:59:59"), 7, false, true, u':'),
              (TWatchTime{10, 59, 0, 0}));
    EXPECT_EQ(stepTimePart({10, 59, 59, 0}, QStringLiteral("10:59:59"), 4, false, true, u':'),
              (TWatchTime{10, 0, 59, 0}));
    // The caret right after the first separator selects the minutes.
    EXPECT_EQ(stepTimePart({10, 0, 59, 0}, QStringLiteral("10:00:59"), 3, true, true, u':'),
              (TWatchTime{10, 59, 59, 0}));
    // Without seconds the part after the first separator is the minutes.
    EXPECT_EQ(stepTimePart({10, 5, 0, 0}, QStringLiteral("10:05"), 5, true, false, u':'), (TWatchTime{10, 4, 0, 0}));
}

} // namespace
