// Pictures, form fields and backgrounds inside mini-HTML lines.
#include "HtmlTestSupport.h"

#include "controls/base/html/SystemIcons.h"

#include "platform/draw/Edges.h"
#include "support/LoopbackHttpServer.h"
#include "support/ThemedLook.h"

#include <QDir>
#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace htmltest;

namespace {

// Two 16 x 16 images: red, then blue.
TImageList twoImages()
{
    // Index 0 is red and index 1 is blue, so "IDX:1" below draws blue.
    TImageList list(16, 16);
    for (const QColor color : {QColor(Qt::red), QColor(Qt::blue)}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        list.Add(pixmap);
    }
    return list;
}

// Holds two 64 x 48 pictures, "Logo" in green and "Red" in red. add() appends one more item, named
// and loaded from PNG bytes.
struct Pictures {
    TPictureContainer container;
    Pictures()
    {
        add(QStringLiteral("Logo"), pngBytes(64, 48, Qt::green));
        add(QStringLiteral("Red"), pngBytes(64, 48, Qt::red));
    }
    void add(const QString &name, const QByteArray &bytes)
    {
        TPictureItem &item = container.Items().Add();
        item.Name = name;
        loadPicture(item.Picture(), bytes);
    }
};

} // namespace

// "IDX:n" takes image n from the list, with the prefix read in any case. Its room is the 16-pixel
// size scaled to the canvas: 16 at 96 dpi and 16 * 120 / 96 = 20 at 120 dpi. An index past the
// end, a negative or non-numeric index, or no list at all gives no room.
TEST(HtmlObjects, ImageListImagesTakeTheirSizeAtTheCanvasResolution)
{
    const TImageList images = twoImages();
    const struct {
        const char *source;
        int dpi;
        bool withList;
        int room;
    } cases[] = {
        {"IDX:1", 96, true, 16}, {"idx:0", 120, true, 20}, {"IDX:2", 96, true, 0},
        {"IDX:-1", 96, true, 0}, {"IDX:x", 96, true, 0},   {"IDX:1", 96, false, 0},
    };
    for (const auto &c : cases) {
        Paper paper(200, 60, c.dpi);
        THtmlDrawParams p;
        p.Images = c.withList ? &images : nullptr;
        const THtmlDrawResult r =
            paper.draw(QStringLiteral("a<IMG src=\"%1\">b").arg(QLatin1String(c.source)), Rect(0, 0, 200, 60), p);
        // The image sits between "a" and "b", so the line's width is the text's width plus the
        // image's room.
        const int text = paper.width(QStringLiteral("ab"));
        EXPECT_EQ(r.MaxLineWidth, text + c.room) << c.source << c.dpi;
        // The line is as tall as the taller of the glyph height and the image.
        EXPECT_EQ(r.TotalHeight, std::max(paper.gh(), c.room)) << c.source << c.dpi;
    }

    // Drawn at its own size at the line's top, or scaled when asked.
    Paper paper;
    THtmlDrawParams p;
    p.Images = &images;
    paper.draw(QStringLiteral("<IMG src=\"IDX:1\">"), Rect(0, 0, 200, 60), p);
    // Drawn unscaled, the 16 x 16 image starts one pixel in from the left, at the line's top.
    EXPECT_EQ(inkBox(paper.image), Bounds(1, 0, 16, 16));
    EXPECT_EQ(drawtest::colorAt(paper.image, 8, 8), clBlue);
    Paper scaled;
    // With ScaleImages the drawing is ImageScale times the size: 16 * 1.5 = 24.
    p.ScaleImages = true;
    p.ImageScale = 1.5;
    scaled.draw(QStringLiteral("<IMG src=\"IDX:0\">"), Rect(0, 0, 200, 60), p);
    EXPECT_EQ(inkBox(scaled.image), Bounds(1, 0, 24, 24));
    // The room stays the image's size at the canvas's resolution.
    for (const int dpi : {96, 120}) {
        Paper measured(200, 60, dpi);
        p.ScaleImages = true;
        p.ImageScale = 2;
        const THtmlDrawResult r = measured.draw(QStringLiteral("<IMG src=\"IDX:0\">"), Rect(0, 0, 200, 60), p);
        EXPECT_EQ(r.MaxLineWidth, dpi == 96 ? 16 : 20) << dpi;
        EXPECT_EQ(r.TotalHeight, std::max(measured.gh(), dpi == 96 ? 16 : 20)) << dpi;
    }
}

// Picture names match in any case. With one side given, the other side follows the picture's 64:48
// aspect, so width 32 gives height 24. With both sides given they are used as they are. With
// neither, the natural size is used. Given sides scale with the dpi too: width 32 at 120 dpi
// becomes 40, and height 30 follows. An unknown name, or one with a "c:" prefix, takes no room.
TEST(HtmlObjects, NamedPicturesKeepTheirAspectWhenOneSideIsGiven)
{
    Pictures pictures;
    const struct {
        const char *attributes;
        int dpi;
        TSize room;
    } cases[] = {
        {"src=\"logo\" width=\"32\"", 96, {32, 24}},
        {"src=\"logo\" width=\"32\"", 120, {40, 30}},
        {"src=\"Logo\" height=\"24\"", 96, {32, 24}},
        {"src=\"LOGO\" width=\"10\" height=\"10\"", 96, {10, 10}},
        {"src=\"logo\"", 96, {64, 48}},
        {"src=\"logo\"", 120, {80, 60}},
        {"src=\"nothing\"", 96, {0, 0}},
        {"src=\"c:logo\"", 96, {0, 0}},
    };
    for (const auto &c : cases) {
        Paper paper(200, 80, c.dpi);
        THtmlDrawParams p;
        p.PictureContainer = &pictures.container;
        const THtmlDrawResult r =
            paper.draw(QStringLiteral("<IMG %1>").arg(QLatin1String(c.attributes)), Rect(0, 0, 200, 80), p);
        EXPECT_EQ(r.MaxLineWidth, c.room.cx) << c.attributes << c.dpi;
        EXPECT_EQ(r.TotalHeight, std::max(paper.gh(), c.room.cy)) << c.attributes << c.dpi;
        // Only a picture that takes room draws ink, one pixel in from the left.
        if (c.room.cx > 0) {
            EXPECT_EQ(inkBox(paper.image), Bounds(1, 0, c.room.cx, c.room.cy)) << c.attributes << c.dpi;
        }
    }
}

// A descendant container that finds its pictures its own way is asked by
// the renderer in its place.
TEST(HtmlObjects, AContainersOwnLookUpFindsThePictures)
{
    // The renderer calls the overridden FindPicture. "brand" is answered with "Logo", so the image
    // takes Logo's 64 x 48 room at 96 dpi.
    struct AliasContainer : TPictureContainer {
        Pictures pictures;
        THTMLPicture *FindPicture(const QString &name) const override
        {
            const bool alias = name.compare(QStringLiteral("brand"), Qt::CaseInsensitive) == 0;
            return pictures.container.FindPicture(alias ? QStringLiteral("Logo") : name);
        }
    };
    AliasContainer container;
    Paper paper(200, 80, 96);
    THtmlDrawParams p;
    p.PictureContainer = &container;
    const THtmlDrawResult r = paper.draw(QStringLiteral("<IMG src=\"brand\">"), Rect(0, 0, 200, 80), p);
    EXPECT_EQ(r.MaxLineWidth, 64);
    EXPECT_EQ(r.TotalHeight, 48);
}

// The point (20, 20) lies inside the 64 x 48 logo. Inside an anchor the hit returns the href, and
// an ALT picture is drawn in place of the green logo. Without an anchor nothing is hit and ALT is
// ignored.
TEST(HtmlObjects, AnImageInsideAnAnchorIsHitAndShowsItsAlternative)
{
    Pictures pictures;
    const struct {
        const char *text;
        bool hit;
        const char *anchor;
        bool (*shown)(TColor);
    } cases[] = {
        {"<A href=\"Pic\" title=\"T\"><IMG src=\"logo\" alt=\"red\"></A>", true, "Pic", reddish},
        {"<A href=\"Pic\"><IMG src=\"logo\"></A>", true, "Pic", greenish},
        {"<IMG src=\"logo\" alt=\"red\">", false, "", greenish},
    };
    for (const auto &c : cases) {
        Paper paper(200, 80);
        THtmlDrawParams p;
        p.PictureContainer = &pictures.container;
        p.HitX = 20;
        p.HitY = 20;
        THtmlDrawResult r;
        // draw returns whether the point hit an anchor.
        EXPECT_EQ(paper.draw(QString::fromLatin1(c.text), Rect(0, 0, 200, 80), p, r), c.hit) << c.text;
        EXPECT_EQ(r.HitAnchor, QString::fromLatin1(c.anchor)) << c.text;
        EXPECT_TRUE(c.shown(drawtest::colorAt(paper.image, 30, 30))) << c.text;
    }
}

// Over the image the ALT source takes the place of SRC: of any kind, in
// the room of its own size, the text after it moving along.
TEST(HtmlObjects, TheHoveredImagesAlternativeTakesItsSourcesPlace)
{
    // "small" is 20 x 10. The cases swap it for a 16 x 16 image-list entry and for the 64 x 48
    // "Red" picture, so the alternative's room differs from the source's room.
    Pictures pictures;
    pictures.add(QStringLiteral("small"), pngBytes(20, 10, Qt::green));
    const TImageList images = twoImages();
    const auto blue = [](TColor c) { return c == clBlue; };
    const struct {
        const char *alt;
        bool (*shown)(TColor);
        TRect picture;
    } cases[] = {
        {"IDX:1", blue, Bounds(1, 0, 16, 16)},
        {"red", reddish, Bounds(1, 0, 64, 48)},
    };
    for (const auto &c : cases) {
        Paper paper(200, 80);
        THtmlDrawParams p;
        p.PictureContainer = &pictures.container;
        p.Images = &images;
        p.HitX = 5;
        p.HitY = 5;
        THtmlDrawResult r;
        const QString text = QStringLiteral("<A href=\"a\"><IMG src=\"small\" alt=\"%1\"></A>x").arg(c.alt);
        EXPECT_TRUE(paper.draw(text, Rect(0, 0, 200, 80), p, r)) << c.alt;
        const TRect shown = c.picture;
        // Sampled two pixels inside the bottom-right corner of the box the alternative is expected
        // to fill.
        EXPECT_TRUE(c.shown(drawtest::colorAt(paper.image, shown.Right - 2, shown.Bottom - 2))) << c.alt;
        // The "x" stands right of the alternative, not over it.
        EXPECT_FALSE(IsRectEmpty(inkBox(paper.image, Rect(shown.Right, 0, 200, 80)))) << c.alt;
    }
}

// Any connection to the loopback server would be counted, so a count of zero shows the http
// address was never requested.
TEST(HtmlObjects, AddressedPicturesAreCachedUnderTheirUpperCasedAddressAndNeverFetched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Mixed Case.PNG"));
    ASSERT_TRUE(writeFile(path, pngBytes(12, 10, Qt::blue)));
    // The server is set to reply with an empty 200 response, so a fetch, if any were made, would
    // complete.
    testsupport::LoopbackHttpServer server(testsupport::LoopbackHttpServer::Mode::Reply, "HTTP/1.0 200 OK\r\n\r\n");
    const QString web = QStringLiteral("http://127.0.0.1:%1/Picture.png").arg(server.port());

    THTMLPictureCache cache;
    THtmlDrawParams p;
    p.PictureCache = &cache;
    const struct {
        QString source;
        int room;
    } cases[] = {
        {QStringLiteral("file://") + path, 12},
        {QStringLiteral("FILE://") + path, 12},
        {web, 0},
        {QStringLiteral("file://") + path, 12},
    };
    // Both spellings of the file address load the 12-pixel-wide picture. The web address takes no
    // room.
    for (const auto &c : cases) {
        Paper paper;
        EXPECT_EQ(paper.draw(QStringLiteral("<IMG src=\"%1\">").arg(c.source), Rect(0, 0, 200, 60), p).MaxLineWidth,
                  c.room)
            << c.source.toStdString();
    }
    // Two entries: the file address, written twice in lower case and once in upper case, and the
    // web address.
    ASSERT_EQ(cache.Count(), 2) << "each address loaded once, whatever its case";
    // The web address was drawn after the file address, so it is entry 1, kept as an empty picture
    // under its upper-cased form as both ID and URL.
    EXPECT_EQ(cache.GetPicture(1)->ID(), web.toUpper());
    EXPECT_EQ(cache.GetPicture(1)->URL(), web.toUpper());
    EXPECT_TRUE(cache.GetPicture(1)->Empty());
    EXPECT_EQ(server.connectionCount(), 0);
}

// Sources, alternatives and backgrounds are read upper-cased: an address
// is loaded from and cached under its upper-cased form, and the file it
// names is found whatever the case of its name on disk.
TEST(HtmlObjects, SourcesAlternativesAndBackgroundsAreReadUpperCased)
{
    // The file names on disk are mixed case, while the picture is looked up through the
    // upper-cased address.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString green = QStringLiteral("file://") + dir.filePath(QStringLiteral("Green Leaf.png"));
    const QString red = QStringLiteral("file://") + dir.filePath(QStringLiteral("Red Roof.png"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("Green Leaf.png")), pngBytes(40, 30, Qt::green)));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("Red Roof.png")), pngBytes(40, 30, Qt::red)));

    // In the second case the point (10, 10) lies over the 40 x 30 image inside an anchor, so the
    // red ALT picture is drawn. In the third case the red picture is the body's background.
    const struct {
        QString text;
        int hitX;
        bool (*shown)(TColor);
        QString cached;
    } cases[] = {
        {QStringLiteral("<IMG src=\"%1\">").arg(green), 100, greenish, green.toUpper()},
        {QStringLiteral("<A href=\"a\"><IMG src=\"%1\" alt=\"%2\"></A>").arg(green, red), 10, reddish, red.toUpper()},
        {QStringLiteral("<BODY background=\"%1\">").arg(red), 100, reddish, red.toUpper()},
    };
    for (const auto &c : cases) {
        THTMLPictureCache cache;
        THtmlDrawParams p;
        p.PictureCache = &cache;
        p.HitX = c.hitX;
        p.HitY = 10;
        Paper paper(200, 60);
        paper.draw(c.text, Rect(0, 0, 200, 60), p);
        EXPECT_TRUE(c.shown(drawtest::colorAt(paper.image, 20, 20))) << c.text.toStdString();
        ASSERT_GE(cache.Count(), 1);
        // The entry checked is the last one cached, which is the picture whose colour was sampled.
        EXPECT_EQ(cache.GetPicture(cache.Count() - 1)->ID(), c.cached) << c.text.toStdString();
    }
}

// A 20 x 10 GIF with two frames, where the second covers 6 x 5 pixels at (4, 2). SetFrame(2) shows
// that second frame.
TEST(HtmlObjects, AGifShowsItsFrameAtTheFramesPlace)
{
    TPictureContainer container;
    TPictureItem &item = container.Items().Add();
    item.Name = QStringLiteral("anim");
    loadPicture(item.Picture(), gifBytes(20, 10, {{0, 0, 20, 10, 1, 10}, {4, 2, 6, 5, 3, 10}}));
    item.Picture().SetFrame(2);

    Paper paper;
    // The brush colour is set before drawing, because that colour clears the logical screen.
    paper.canvas.Brush().setColor(clYellow);
    THtmlDrawParams p;
    p.PictureContainer = &container;
    const THtmlDrawResult r = paper.draw(QStringLiteral("<IMG src=\"anim\">"), Rect(0, 0, 200, 60), p);
    EXPECT_EQ(r.MaxLineWidth, 20);
    // The logical screen is cleared in the brush colour the call began with,
    // then the frame drawn in its place.
    EXPECT_EQ(drawtest::colorAt(paper.image, 1, 0), clYellow);
    // The picture starts at x = 1, so frame pixels run from x = 5 to x = 10 exclusive and from y =
    // 2 to y = 7 exclusive. The sample at x = 11 falls outside the frame.
    EXPECT_EQ(drawtest::colorAt(paper.image, 1 + 4, 2), clBlue);
    EXPECT_EQ(drawtest::colorAt(paper.image, 1 + 9, 6), clBlue);
    EXPECT_EQ(drawtest::colorAt(paper.image, 1 + 10, 6), clYellow);
    // x = 21 lies past the 20-pixel picture, on untouched white paper.
    EXPECT_EQ(drawtest::colorAt(paper.image, 21, 0), clWhite);
}

TEST(HtmlObjects, FormFieldsTakeTheirRoomAndAnswerTheHitTest)
{
    Paper paper;
    const int gh = paper.gh();
    const int a = paper.width(QStringLiteral("a"));
    const struct {
        const char *field;
        TSize room;
        int lineHeight;
    } cases[] = {
        {"TYPE=\"EDIT\" ID=\"f\" VALUE=\"v\" WIDTH=\"50\"", {50, gh + 10}, std::max(23, gh + 10)},
        {"TYPE=\"PASSWORD\" ID=\"f\" VALUE=\"v\" WIDTH=\"50\"", {50, gh + 10}, std::max(23, gh + 10)},
        {"TYPE=\"MASK\" ID=\"f\" VALUE=\"v\" WIDTH=\"50\"", {50, gh + 10}, std::max(23, gh + 10)},
        {"TYPE=\"CHECK\" ID=\"f\" VALUE=\"v\" WIDTH=\"50\"", {16, 16}, 16},
        {"TYPE=\"radio\" ID=\"f\" VALUE=\"v\" WIDTH=\"50\"", {16, 16}, 16},
        {"TYPE=\"BUTTON\" ID=\"f\" VALUE=\"v\" WIDTH=\"60\"", {60, 25}, 25},
        {"TYPE=\"BUTTON\" ID=\"f\" VALUE=\"v\" WIDTH=\"60\" HEIGHT=\"40\"", {60, 25}, 38},
        {"TYPE=\"COMBO\" ID=\"f\" VALUE=\"v\" WIDTH=\"70\"", {70, 25}, 25},
    };
    for (const auto &c : cases) {
        const QString text = QStringLiteral("a<CONTROL %1>b").arg(QLatin1String(c.field));
        THtmlDrawResult r;
        // Named by its ID, the field answers wherever the point is.
        THtmlDrawParams named = hitTest(-1, -1);
        named.ControlID = QStringLiteral("f");
        EXPECT_TRUE(paper.draw(text, Rect(0, 0, 200, 60), named, r)) << c.field;
        // The field follows "a" and the one-pixel left offset.
        EXPECT_EQ(r.HitControlRect, Bounds(1 + a, 0, c.room.cx, c.room.cy)) << c.field;
        EXPECT_EQ(r.TotalHeight, c.lineHeight) << c.field;
        EXPECT_EQ(r.MaxLineWidth, a + c.room.cx + paper.width(QStringLiteral("b"))) << c.field;
        // A hit on a field reports the anchor "ctrl" and the field's VALUE.
        EXPECT_EQ(r.HitAnchor, QStringLiteral("ctrl"));
        EXPECT_EQ(r.ControlValue, QStringLiteral("v"));
        // And under the point.
        THtmlDrawResult under;
        EXPECT_TRUE(paper.draw(text, Rect(0, 0, 200, 60), hitTest(1 + a + 5, 5), under)) << c.field;
        EXPECT_EQ(under.ControlID, QStringLiteral("f"));
        // ControlType is the TYPE attribute upper-cased: "radio" is reported as "RADIO". section()
        // takes the text between the first pair of quotes.
        EXPECT_EQ(under.ControlType, QString::fromLatin1(c.field).section(u'"', 1, 1).toUpper());
    }
}

// A form field sets its line's height, also below the text before it.
TEST(HtmlObjects, AFormFieldSetsItsLinesHeight)
{
    // size=7 makes "a" tall, yet the line takes the check box's 16 pixels.
    Paper paper;
    const THtmlDrawResult r =
        paper.draw(QStringLiteral("<FONT size=7>a</FONT><CONTROL TYPE=\"CHECK\" ID=\"f\" VALUE=\"v\" WIDTH=\"50\">"),
                   Rect(0, 0, 200, 100), hitTest(-1, -1));
    EXPECT_EQ(r.TotalHeight, 16);
}

// While the mouse is down the themed look draws every button of the text
// pressed; the classic look presses the one under the point alone.
TEST(HtmlObjects, ButtonsHeldDownArePressedAsTheLookDecides)
{
    // The two 60-pixel buttons lie side by side, so x = 20 is over "a" and x = 80 is over "b".
    const QString text = QStringLiteral("<CONTROL TYPE=\"BUTTON\" ID=\"a\" VALUE=\"A\" WIDTH=\"60\">"
                                        "<CONTROL TYPE=\"BUTTON\" ID=\"b\" VALUE=\"B\" WIDTH=\"60\">");
    const auto heldOver = [&](int x) {
        Paper paper(140, 40);
        THtmlDrawParams p;
        p.HitX = x;
        p.HitY = 10;
        p.MouseDown = true;
        paper.draw(text, Rect(0, 0, 140, 40), p);
        return paper.image;
    };
    // In the classic look only the button under the point is pressed, so the two images differ.
    EXPECT_NE(heldOver(20), heldOver(80)) << "classic";
    // From here on the themed look is in effect, and both buttons draw pressed wherever the point
    // lies.
    const testsupport::ThemedLook look;
    EXPECT_EQ(heldOver(20), heldOver(80)) << "themed";
}

// A themed combo's button is hot while the point lies over the height an
// edit field takes, from its line's bottom up: not over the two pixels
// above, which its room of 25 pixels would add.
TEST(HtmlObjects, AComboIsHotOverTheHeightOfAnEditField)
{
    const testsupport::ThemedLook look;
    const QString text = QStringLiteral("<CONTROL TYPE=\"COMBO\" ID=\"k\" VALUE=\"v\" WIDTH=\"70\">");
    const int bottom = 25; // the line takes the combo's room
    const auto pointedAt = [&](int y) {
        Paper paper(120, 40);
        THtmlDrawParams p;
        p.HitX = 30;
        p.HitY = y;
        paper.draw(text, Rect(0, 0, 120, 40), p);
        return paper.image;
    };
    // The last row not hot: the line's bottom minus an edit field's height gh + 10, minus the two
    // extra pixels. For example, if gh were 13, top would be 25 - 23 - 2 = 0, and the combo would
    // be hot from y = 1 to y = 22.
    const int top = bottom - (Paper().gh() + 10) - 2;
    // Drawn with the point far off, as the reference for the cold look. "Hot" means the image
    // differs from it.
    const QImage away = pointedAt(-100);
    const struct {
        int y;
        bool hot;
    } cases[] = {{top - 1, false}, {top, false}, {top + 1, true}, {bottom - 3, true}, {bottom - 2, false}};
    for (const auto &c : cases)
        EXPECT_EQ(pointedAt(c.y) != away, c.hot) << c.y;
}

// A check box or radio button in a line made tall by another field is hit,
// as every field, from the line's top for its own height.
TEST(HtmlObjects, ABoxInATallLineIsHitFromTheLinesTop)
{
    // The 40 x 40 edit field makes the line tall. The box follows it at x = 41 and is hit only
    // within its 16 pixels from the line's top.
    Paper paper(200, 80);
    for (const char *type : {"CHECK", "RADIO"}) {
        const QString text = QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"v\" WIDTH=\"40\" HEIGHT=\"40\">"
                                            "<CONTROL TYPE=\"%1\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\">")
                                 .arg(QLatin1String(type));
        THtmlDrawResult top;
        // (49, 3) lies within the box's 16 x 16 from the top.
        EXPECT_TRUE(paper.draw(text, Rect(0, 0, 200, 80), hitTest(49, 3), top)) << type;
        EXPECT_EQ(top.ControlID, QStringLiteral("c")) << type;
        EXPECT_EQ(top.HitControlRect, Bounds(41, 0, 16, 16)) << type;
        THtmlDrawResult low;
        // y = 30 lies below the box's 16 pixels, although it is still inside the tall line.
        paper.draw(text, Rect(0, 0, 200, 80), hitTest(49, 30), low);
        EXPECT_NE(low.ControlID, QStringLiteral("c")) << type;
    }
}

TEST(HtmlObjects, AFieldWithoutANumericWidthTakesNoRoomAndDrawsNothing)
{
    // One field has no WIDTH and the other has a non-numeric WIDTH.
    for (const char *field : {"TYPE=\"EDIT\" ID=\"f\"", "TYPE=\"EDIT\" ID=\"f\" WIDTH=\"wide\""}) {
        Paper paper;
        THtmlDrawResult r;
        THtmlDrawParams named = hitTest(-1, -1);
        named.ControlID = QStringLiteral("f");
        // Even named by its ID, such a field is not hit and leaves the hit rectangle empty.
        EXPECT_FALSE(
            paper.draw(QStringLiteral("a<CONTROL %1>b").arg(QLatin1String(field)), Rect(0, 0, 200, 60), named, r));
        EXPECT_EQ(r.HitControlRect, TRect{});
        Paper drawn;
        drawn.draw(QStringLiteral("a<CONTROL %1>b").arg(QLatin1String(field)), Rect(0, 0, 200, 60));
        // As if the tag meant nothing.
        Paper expected;
        expected.draw(QStringLiteral("a<xyz>b"), Rect(0, 0, 200, 60));
        EXPECT_EQ(drawn.image, expected.image) << field;
    }
}

TEST(HtmlObjects, FieldValuesShowAsTheirTypeWants)
{
    const auto drawn = [](const char *field) {
        Paper paper;
        paper.draw(QStringLiteral("<CONTROL %1>").arg(QLatin1String(field)), Rect(0, 0, 200, 60));
        return paper.image;
    };
    // A password shows one asterisk for each character of its value.
    EXPECT_EQ(drawn("TYPE=\"PASSWORD\" ID=\"p\" VALUE=\"abc\" WIDTH=\"60\""),
              drawn("TYPE=\"EDIT\" ID=\"p\" VALUE=\"***\" WIDTH=\"60\""));
    EXPECT_NE(drawn("TYPE=\"EDIT\" ID=\"p\" VALUE=\"abc\" WIDTH=\"60\""),
              drawn("TYPE=\"EDIT\" ID=\"p\" VALUE=\"***\" WIDTH=\"60\""));
    // A mask field shows its value as plain text, just as an edit field does.
    EXPECT_EQ(drawn("TYPE=\"MASK\" ID=\"p\" VALUE=\"abc\" WIDTH=\"60\""),
              drawn("TYPE=\"EDIT\" ID=\"p\" VALUE=\"abc\" WIDTH=\"60\""));
    // A check box's VALUE is compared to "true" in any case.
    EXPECT_EQ(drawn("TYPE=\"CHECK\" ID=\"c\" VALUE=\"true\" WIDTH=\"20\""),
              drawn("TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"20\""));
    EXPECT_NE(drawn("TYPE=\"CHECK\" ID=\"c\" VALUE=\"true\" WIDTH=\"20\""),
              drawn("TYPE=\"CHECK\" ID=\"c\" VALUE=\"false\" WIDTH=\"20\""));
    EXPECT_NE(drawn("TYPE=\"RADIO\" ID=\"c\" VALUE=\"true\" WIDTH=\"20\""),
              drawn("TYPE=\"RADIO\" ID=\"c\" VALUE=\"false\" WIDTH=\"20\""));

    // A ticked box is the classic flat check box in its place.
    Paper expected;
    // On a 16-pixel line the flat ticked box spans x from 3 to 16 and y from 1 to 16.
    const int bottom = 16;
    DrawFrameControl(expected.canvas, Rect(3, bottom - 15, 16, bottom), DFC_BUTTON,
                     DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED);
    EXPECT_EQ(drawn("TYPE=\"CHECK\" ID=\"c\" VALUE=\"True\" WIDTH=\"20\""), expected.image);
}

TEST(HtmlObjects, EditAndComboFieldsTakeFaceAndInkFromOnePalette)
{
    QPalette darkPalette;
    darkPalette.setColor(QPalette::Base, QColor(35, 35, 35));
    darkPalette.setColor(QPalette::Text, QColor(235, 235, 235));
    QPalette lightPalette;
    lightPalette.setColor(QPalette::Base, QColor(255, 255, 240));
    lightPalette.setColor(QPalette::Text, QColor(0, 0, 0));
    const struct {
        const char *name;
        const QPalette *palette;
        TColor face;
        TColor ink;
    } palettes[] = {
        {"dark", &darkPalette, RGB(35, 35, 35), RGB(235, 235, 235)},
        {"light", &lightPalette, RGB(255, 255, 240), clBlack},
        {"none", nullptr, clWhite, clBlack},
    };
    // lightness is the plain average of the three channels.
    const auto lightness = [](TColor c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; };
    // A colour counts as grey when its channels differ by less than 30, which picks out
    // anti-aliased text pixels.
    const auto grey = [](TColor c) {
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        return std::max({r, g, b}) - std::min({r, g, b}) < 30;
    };
    for (const auto &look : palettes) {
        for (const char *type : {"EDIT", "PASSWORD", "COMBO"}) {
            const std::string what = std::string(look.name) + " " + type;
            Paper paper(200, 40);
            // Green paper lets the field's frame be found as every pixel that isn't green.
            paper.image.fill(Qt::green);
            // The text around the field is yellow: the field's value must not take it.
            paper.canvas.Font().setColor(clYellow);
            THtmlDrawParams params;
            params.Palette = look.palette;
            paper.draw(
                QStringLiteral("<CONTROL TYPE=\"%1\" ID=\"f\" VALUE=\"WMWM\" WIDTH=\"90\">").arg(QLatin1String(type)),
                Rect(0, 0, 200, 40), params);
            // Drawing the field must leave the canvas font colour as it was.
            EXPECT_EQ(paper.canvas.Font().Color(), clYellow) << what;
            // The field's frame: every pixel not of the green paper.
            TRect box = Rect(200, 40, -1, -1);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 200; ++x)
                    if (drawtest::colorAt(paper.image, x, y) != RGB(0, 255, 0))
                        box = Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                                   std::max(box.Bottom, y + 1));
            ASSERT_FALSE(IsRectEmpty(box)) << what;
            // Inside the frame, left of a combo's button.
            const TRect inside = Rect(box.Left + 2, box.Top + 2, box.Left + 60, box.Bottom - 2);
            const int area = inside.Width() * inside.Height();
            // More than half of the region must be the palette's Base colour. With no palette the
            // face is white.
            EXPECT_GT(countPixels(paper.image, inside, [&](TColor c) { return c == look.face; }), area / 2) << what;
            const int inkLight = lightness(look.ink);
            const int faceLight = lightness(look.face);
            // An inked pixel is grey and nearer in lightness to the Text colour than to the face,
            // so anti-aliased glyph edges count as well.
            const int inked = countPixels(paper.image, inside, [&](TColor c) {
                return grey(c) && std::abs(lightness(c) - inkLight) < std::abs(lightness(c) - faceLight);
            });
            EXPECT_GT(inked, 10) << what;
            // The surrounding yellow text colour must not leak into the field.
            EXPECT_EQ(countPixels(paper.image, inside, [](TColor c) { return c == clYellow; }), 0) << what;
        }
    }
}

TEST(HtmlObjects, TheBodyFillsOrTilesTheWholeRectangle)
{
    const struct {
        const char *body;
        TColor color;
    } cases[] = {{"bgcolor=\"clRed\"", clRed}, {"BGCOLOR=\"#00ff00\"", clLime}, {"bgcolor=\"red\"", clWhite}};
    for (const auto &c : cases) {
        Paper paper(80, 50);
        paper.draw(QStringLiteral("<BODY %1>").arg(QLatin1String(c.body)), Rect(10, 10, 60, 40));
        EXPECT_EQ(drawtest::colorAt(paper.image, 10, 10), c.color) << c.body;
        // Rect(10, 10, 60, 40) covers x 10 to 59 and y 10 to 39. The fill stops exactly at its
        // edges.
        EXPECT_EQ(drawtest::colorAt(paper.image, 59, 39), c.color) << c.body;
        EXPECT_EQ(drawtest::colorAt(paper.image, 60, 39), clWhite) << c.body;
        EXPECT_EQ(drawtest::colorAt(paper.image, 9, 10), clWhite) << c.body;
    }

    // A 2 x 1 picture, red then blue, tiled from the rectangle's corner.
    QImage tile(2, 1, QImage::Format_ARGB32);
    // One red pixel and one blue pixel, so every other column of the tiling is blue.
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    TPictureContainer container;
    TPictureItem &item = container.Items().Add();
    item.Name = QStringLiteral("Tile");
    loadPicture(item.Picture(), bytes);
    // The tiles keep the picture's size on a canvas of any resolution.
    for (const int dpi : {96, 120}) {
        Paper paper(80, 50, dpi);
        THtmlDrawParams p;
        p.PictureContainer = &container;
        paper.draw(QStringLiteral("<BODY background=\"Tile\">"), Rect(11, 10, 60, 40), p);
        EXPECT_EQ(drawtest::colorAt(paper.image, 11, 10), clRed) << dpi;
        EXPECT_EQ(drawtest::colorAt(paper.image, 12, 25), clBlue) << dpi;
        EXPECT_EQ(drawtest::colorAt(paper.image, 13, 25), clRed) << dpi;
        EXPECT_EQ(drawtest::colorAt(paper.image, 59, 39), clRed) << dpi;
        // Nothing is drawn outside the rectangle.
        EXPECT_EQ(drawtest::colorAt(paper.image, 10, 10), clWhite) << dpi;
        EXPECT_EQ(drawtest::colorAt(paper.image, 60, 10), clWhite) << dpi;
        EXPECT_EQ(drawtest::colorAt(paper.image, 11, 40), clWhite) << dpi;
    }
}

TEST(HtmlObjects, SystemIconsComeFromTheIconProviderOrTakeNoRoom)
{
    // The lists are filled on first use, from the desktop's icon theme.
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // An index equal to the list's count lies past the end and takes no room.
    const TImageList &small = systemImageList(false);
    Paper paper;
    const QString outside = QStringLiteral("<IMG src=\"SSYS:%1\">").arg(small.Count());
    EXPECT_EQ(paper.draw(outside, Rect(0, 0, 200, 60)).MaxLineWidth, 0);
    // A string that is not a path returns -1.
    EXPECT_EQ(systemIconIndex(QStringLiteral("-1"), false), -1);
    if (small.Count() == 0)
        GTEST_SKIP() << "the desktop has no icon theme";
    Paper large(200, 60, 120);
    // A large icon is 40 pixels wide at 120 dpi, which is 32 * 120 / 96.
    EXPECT_EQ(large.draw(QStringLiteral("<IMG src=\"LSYS:0\">"), Rect(0, 0, 200, 60)).MaxLineWidth, 40);
    const int folder = systemIconIndex(QDir::tempPath(), false);
    EXPECT_GE(folder, 0);
    // Asking for the same path again returns the same index instead of adding a new entry.
    EXPECT_EQ(systemIconIndex(QDir::tempPath(), false), folder) << "one entry per kind of icon";
    Paper drawn;
    drawn.draw(QStringLiteral("<IMG src=\"SSYS:%1\">").arg(QDir::tempPath()), Rect(0, 0, 200, 60));
    // A path after "SSYS:" draws that path's small icon within 16 x 16 pixels, one pixel in from
    // the left.
    EXPECT_TRUE(inside(inkBox(drawn.image), Bounds(1, 0, 16, 16)));
    EXPECT_NE(inkBox(drawn.image), TRect{});
}
