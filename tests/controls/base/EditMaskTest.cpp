#include "controls/base/EditMask.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

TEST(EditMask, StoredMasksBecomeLineEditMasks)
{
    struct Case {
        const char *stored;
        const char *input;
    };
    const Case cases[] = {
        {"", ""},
        // Every digit place takes a blank: both digit letters are Qt's optional digit.
        {"!99/99/00;1;_", "00/00/00;_"},
        {"!90:00:00;1; ", "00:00:00; "},
        {"000;0; ", "000; "},
        {">LL-0000", ">LL-0000;_"},
        // Any character, alphanumerics (required and optional), digit or sign.
        {"CcAa#", "XxNn#;_"},
        {"\\N0", "\\N0;_"},
        {"(N)", "(\\N);_"},
        {"!", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(inputMaskFromEditMask(QString::fromUtf8(c.stored)), QString::fromUtf8(c.input)) << c.stored;
}

TEST(EditMask, WithBangAShortFieldKeepsItsBlanksInFront)
{
    struct Case {
        const char *text, *mask, *shown;
    };
    const Case cases[] = {
        {"8:30", "!90:00;1; ", " 8:30"},
        {"8:30", "!90:00;1;_", "_8:30"},
        {"12:30", "!90:00;1;_", "12:30"},
        {"1.2.2024", "!99.99.0000;1;_", "_1._2.2024"},
        {"ab-12", "!>llll-00", "__ab-12"},
        // Without "!" the edit lays the text from the left itself.
        {"8:30", "90:00;1;_", "8:30"},
        // A text that does not fit the fields is left to the edit.
        {"123:30", "!90:00;1;_", "123:30"},
        {"8:30:15", "!90:00;1;_", "8:30:15"},
        {"", "!90:00;1;_", "__:__"},
        // An escaped "!" is a literal.
        {"5!", "9\\!;1;_", "5!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textForEditMask(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), QString::fromUtf8(c.shown))
            << c.text << " " << c.mask;
}

TEST(EditMask, PlacesTypedBlanksAndLaysFieldsClosedByTheirLiteral)
{
    struct Case {
        const char *mask, *shown;
        int selStart, selLength;
        char16_t typed;
        const char *result; // nullptr: the line edit places the character
        int caret;
    };
    const Case cases[] = {
        // "!": the literal closing a field lays what was typed to its end.
        {"!90:00;1;_", "8_:__", 1, 0, u':', "_8:__", 3},
        {"!90:00:00;1; ", "8 :  :  ", 1, 0, u':', " 8:  :  ", 3},
        {"!90:00:00;1; ", " 8:3 :  ", 4, 0, u':', " 8: 3:  ", 6},
        {"!99/99/0000;1;_", "7_/__/____", 1, 0, u'/', "_7/__/____", 3},
        // Only what lies before the caret: the rest of the field is blanked.
        {"!90:00;1;_", "82:30", 1, 0, u':', "_8:30", 3},
        // A full field: the caret moves past its literal.
        {"!90:00;1;_", "12:__", 2, 0, u':', "12:__", 3},
        // Nothing typed in the field, another field's literal, no "!".
        {"!90:00;1;_", "__:__", 0, 0, u':', nullptr, 0},
        {"!99/99.00;1;_", "1_/__.__", 1, 0, u'.', nullptr, 0},
        {"90:00;1;_", "8_:__", 1, 0, u':', nullptr, 0},
        // A typed blank stands in a digit place, required or optional.
        {"00-00;1;_", "12-34", 0, 0, u' ', "_2-34", 1},
        {"00-00;1;_", "12-34", 1, 0, u' ', "1_-34", 3},
        {"00-00;1;_", "12-34", 2, 0, u' ', "12-_4", 4},
        {"00-00;1;_", "12-34", 0, 5, u' ', "__-__", 1},
        {"00-00;1;_", "12-34", 3, 0, u'_', "12-_4", 4},
        {"!90:00;1; ", "12:30", 3, 0, u' ', "12: 0", 4},
        // Not in a letter place, not past the end; digits are the edit's.
        {">LL-00;1;_", "AB-12", 0, 0, u' ', nullptr, 0},
        {"00-00;1;_", "12-34", 5, 0, u' ', nullptr, 0},
        {"00-00;1;_", "12-34", 0, 0, u'5', nullptr, 0},
        // A text not of the mask's length is not the mask's.
        {"00-00;1;_", "12-3", 0, 0, u' ', nullptr, 0},
    };
    for (const Case &c : cases) {
        const TEditMask mask(QString::fromUtf8(c.mask));
        const auto typed = mask.type(QString::fromUtf8(c.shown), c.selStart, c.selLength, QChar(c.typed));
        const std::string at = std::string(c.mask) + " " + c.shown + " @" + std::to_string(c.selStart);
        if (c.result == nullptr) {
            EXPECT_FALSE(typed.has_value()) << at;
            continue;
        }
        ASSERT_TRUE(typed.has_value()) << at;
        EXPECT_EQ(typed->shown, QString::fromUtf8(c.result)) << at;
        EXPECT_EQ(typed->caret, c.caret) << at;
    }
}

} // namespace
