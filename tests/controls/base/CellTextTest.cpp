/*
 * Checks the cell text helpers. They classify a text as formula, rich text, HTML, wide text or
 * plain, and store wide text as a marker followed by two characters per UTF-16 unit. They also
 * build and read the HTML clipboard format, whose header gives byte offsets, mark up URLs, and
 * convert colours and line breaks for HTML.
 */
#include "controls/base/CellText.h"
#include "controls/base/HtmlClipboard.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Builds a string unit by unit, so that zero units and lone surrogates can be placed in it.
QString wideOf(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t u : units)
        text += QChar(u);
    return text;
}

TEST(CellTextKind, TellsTheKindsApart)
{
    struct Case {
        QString text;
        bool html;
        TCellTextKind kind;
    };
    // HTML counts only when the html flag is set; the same "<b>x</b>" is plain without it. Wide
    // text counts as a formula for "=1", but not for a lone "=" or for "=" followed by a character
    // the wide encoding exists for.
    const Case cases[] = {
        {QStringLiteral("=A1+1"), false, ckFormula},
        {QStringLiteral("="), false, ckFormula},
        {QStringLiteral("{\\rtf1 x}"), true, ckRichText},
        {QStringLiteral("<b>x</b>"), true, ckHtml},
        {QStringLiteral("<B>x"), true, ckHtml},
        {QStringLiteral("<b>x"), true, ckPlain},
        {QStringLiteral("<b>x</b>"), false, ckPlain},
        {QStringLiteral("a"), true, ckPlain},
        {QString(), true, ckPlain},
        {EncodeWideCellText(QStringLiteral(u"\u20AC")), false, ckWideText},
        {EncodeWideCellText(QStringLiteral("=1")), false, ckFormula},
        {EncodeWideCellText(QStringLiteral("=")), false, ckWideText},
        {EncodeWideCellText(QStringLiteral(u"=\u20AC")), false, ckWideText},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetCellTextKind(c.text, c.html), c.kind) << c.text.toStdString();
}

TEST(WideCellText, EncodesEachUnitAsHighAndLowByte)
{
    // The two marker characters come first, then the high byte and the low byte of each unit as
    // separate characters.
    EXPECT_EQ(EncodeWideCellText(QStringLiteral(u"\u20AC")), wideOf({u'|', u'\\', 0x20, 0xAC}));
    // Round trips must hold for a surrogate pair, an empty string, and the units 0, 0xFFFF and a
    // lone high surrogate.
    for (const QString &text :
         {QStringLiteral(u"\u20AC"), QStringLiteral(u"M\u00FCller \U0001F600"), QString(), wideOf({0, 0xFFFF, 0xD800})})
        EXPECT_EQ(DecodeWideCellText(EncodeWideCellText(text)), text);
    EXPECT_EQ(DecodeWideCellText(QStringLiteral("plain")), QStringLiteral("plain"));
    // Without a marker the text comes back as it is. With one, the units 0x00 and 0x61 combine
    // into "a".
    EXPECT_EQ(DecodeWideCellText(wideOf({u'|', u'\\', 0, u'a', 0})), QStringLiteral("a"));
    // The position is 1-based, with 0 meaning not found.
    EXPECT_EQ(PosInWideText(QStringLiteral("c"), QStringLiteral("abc")), 3);
    EXPECT_EQ(PosInWideText(QStringLiteral("x"), QStringLiteral("abc")), 0);
}

TEST(HtmlClipboard, OffsetsPointExactlyAtTheFragmentInUtf8Bytes)
{
    for (const QString &fragment :
         {QStringLiteral("0123456789"), QStringLiteral(u"<td>Gr\u00FC\u00DFe \u20AC</td>"), QString()}) {
        const QByteArray text = BuildHtmlClipboardText(fragment);
        const auto offset = [&text](const char *name) {
            // Each offset is read as the eight characters after its name.
            const qsizetype at = text.indexOf(name) + qsizetype(qstrlen(name));
            return text.mid(at, 8).toInt();
        };
        // The offsets are byte positions in the built QByteArray, so the UTF-8 width of the
        // non-ASCII fragment is counted. StartFragment points just past the 20-character start
        // marker.
        EXPECT_EQ(offset("StartHTML:"), text.indexOf("<!DOCTYPE"));
        EXPECT_EQ(offset("EndHTML:"), text.size());
        EXPECT_EQ(offset("StartFragment:"), text.indexOf("<!--StartFragment-->") + 20);
        EXPECT_EQ(offset("EndFragment:"), text.indexOf("<!--EndFragment-->"));
        EXPECT_EQ(htmlClipboardFragment(text), fragment);
        EXPECT_EQ(htmlClipboardDocument(text), text.sliced(text.indexOf("<!DOCTYPE")));
        EXPECT_TRUE(text.contains("charset=utf-8"));
    }
    const QByteArray ten = BuildHtmlClipboardText(QStringLiteral("0123456789"));
    // For a ten-character fragment the header itself is 97 bytes, which is where the document
    // starts.
    EXPECT_TRUE(ten.startsWith("Version:1.0\r\nStartHTML:00000097\r\n"));
}

// Past 8 digits every offset takes the width of the largest, and the
// header's size counts them: the document still starts where it says.
TEST(HtmlClipboard, WideOffsetsCountTheHeadersOwnWidth)
{
    constexpr qsizetype kAroundTheDocument = 62 + 110; // document type and head
    // With 8-digit offsets the header is 97 bytes, so EndHTML is 97 + 172 + n + 32 = 301 + n. n =
    // 99,999,698 gives 99,999,999, the largest 8-digit value, and one more byte needs 9 digits for
    // every offset.
    for (const qsizetype n : {qsizetype(0), qsizetype(99'999'698), qsizetype(99'999'699)}) {
        const QByteArray header = htmlClipboardHeader(n);
        const QList<QByteArray> lines = header.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 5);
        const int width = n < 99'999'699 ? 8 : 9;
        qsizetype value[4];
        for (int i = 0; i < 4; ++i) {
            const QByteArray number = lines[i + 1].trimmed().split(':').last();
            EXPECT_EQ(number.size(), width) << lines[i + 1].constData();
            value[i] = number.toLongLong();
        }
        EXPECT_EQ(value[0], header.size()) << "StartHTML";
        EXPECT_EQ(value[2], header.size() + kAroundTheDocument) << "StartFragment";
        EXPECT_EQ(value[3], value[2] + n) << "EndFragment";
        EXPECT_EQ(value[1], value[3] + 32) << "EndHTML";
    }
}

TEST(HtmlClipboard, TheReaderRefusesHeadersThatLie)
{
    // In order, the cases are: no header, no offsets, a fragment end past the text, a start after
    // the end, a negative start, an overlong number, then an HTML end past the text and an HTML
    // start after its end.
    const QByteArray cases[] = {
        "",
        "Version:1.0\r\n<html></html>",
        "StartFragment:00000010\r\nEndFragment:00000999\r\n<b>",
        "StartFragment:00000020\r\nEndFragment:00000010\r\n<b>xxxxxxxxxxxxxxxxxxxxxxxxxxx",
        "StartFragment:-0000001\r\nEndFragment:00000010\r\n<b>xxxxxxxxxxxxxxxx",
        "StartFragment:99999999999999\r\nEndFragment:1\r\n<b>",
        "StartHTML:00000010\r\nEndHTML:00000999\r\n<b>",
        "StartHTML:00000040\r\nEndHTML:00000020\r\n<b>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    };
    for (const QByteArray &text : cases) {
        // Both readers must return no value at all, rather than a clipped or empty slice.
        EXPECT_FALSE(htmlClipboardFragment(text).has_value()) << text.constData();
        EXPECT_FALSE(htmlClipboardDocument(text).has_value()) << text.constData();
    }
}

TEST(UrlText, AnchorsTheFirstUrlOfAText)
{
    struct Case {
        const char *text;
        const char *prefix;
        bool found;
        const char *result;
    };
    const Case cases[] = {
        {"see http://x.org/a?b", "HTTP://", true, R"(see <a href="http://x.org/a">http://x.org/a</a>?b)"},
        {"go www.x.org", "WWW.", true, R"(go <a href="www.x.org">www.x.org</a>)"},
        {"<b> WWW.X.ORG", "WWW.", true, R"(&lt;b&gt; <a href="WWW.X.ORG">WWW.X.ORG</a>)"},
        {"nothing here", "HTTP://", false, "untouched"},
        // The prefix is given upper-cased; the text is upper-cased to seek it.
        {"see http://x.org", "http://", false, "untouched"},
        {"see HTTP://X.ORG", "Http://", false, "untouched"},
    };
    for (const Case &c : cases) {
        // On no match the function returns false and leaves result untouched.
        QString result = QStringLiteral("untouched");
        EXPECT_EQ(MarkupUrlMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.prefix), result), c.found) << c.text;
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.text;
    }
    EXPECT_TRUE(IsUrlText(QStringLiteral("ftp://x")));
    EXPECT_TRUE(IsUrlText(QStringLiteral("mailto:a@b")));
    // The check for "mailto:" is case-sensitive.
    EXPECT_FALSE(IsUrlText(QStringLiteral("MAILTO:a@b")));
    // Only the leading protocol is removed; "mailto:" later in the path stays.
    QString url = QStringLiteral("https://x.org/mailto:y");
    StripUrlProtocol(url);
    EXPECT_EQ(url, QStringLiteral("x.org/mailto:y"));
    url = QStringLiteral("mailto:a@b");
    StripUrlProtocol(url);
    EXPECT_EQ(url, QStringLiteral("a@b"));
}

TEST(CellText, ColoursAndBreaksForHtml)
{
    // Red comes first in the hex text, then green, then blue.
    EXPECT_EQ(ColorToHexRGB(platform::RGB(0x12, 0xAB, 0x0F)), QStringLiteral("12AB0F"));
    EXPECT_EQ(ColorToHexRGB(platform::clBtnFace), QStringLiteral("0F0000"));
    // Only a CR LF pair becomes a break; a lone LF stays as it is.
    EXPECT_EQ(CRToHtmlBreak(QStringLiteral("a\r\nb")), QStringLiteral("a<br>\nb"));
    EXPECT_EQ(CRToHtmlBreak(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
}

} // namespace
