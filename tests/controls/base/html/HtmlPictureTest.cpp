/*
 * Checks how THTMLPicture loads pictures, chooses and animates GIF frames, limits sizes, draws,
 * and loads from addresses, along with the byte-level GIF helpers and the name lookups of the
 * picture container and cache. The test data comes from gifBytes and pngBytes. The GIF cases read
 * each frame's place, size and delay back from the same GifFrameSpec table that built the bytes,
 * so the expectations follow the table. Most cases build a fresh picture, while the frame tests
 * keep one picture to see how each call depends on the one before. The last test subclasses the
 * picture to show that the renderer, the loaders and base-class callers all reach its virtual
 * operations.
 */
#include "HtmlTestSupport.h"

#include "controls/base/html/GifFrames.h"
#include "controls/base/html/PictureContainer.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace htmltest;

namespace {

// A 20 x 10 logical screen with three frames in three places.
const std::vector<GifFrameSpec> kThreeFrames = {
    {0, 0, 20, 10, 1, 10},
    {4, 2, 6, 5, 2, 20},
    {12, 6, 3, 4, 3, 30},
};

// Reads one pixel of the decoded image as a TColor and drops the alpha, so it compares directly
// with plain colour constants such as clRed.
TColor pixel(const THTMLPicture &picture, int x, int y)
{
    const QRgb p = picture.image().pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Feeds the bytes through an in-memory read-only QBuffer into LoadFromStream and returns the
// result, for cases that check ok and message as well as the loaded picture.
THTMLPictureResult loadResult(THTMLPicture &picture, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return picture.LoadFromStream(&buffer);
}

} // namespace

// Frames are counted by control extensions, not by images. A GIF with none reports 0 frames yet is
// still a GIF and decodes whole, while anything not read as a GIF, a PNG included, reports -1.
TEST(HtmlPicture, FramesOfAGifAreCountedByTheirControlExtensions)
{
    const struct {
        const char *name;
        QByteArray data;
        int frames;
        bool gif;
        bool decodes;
    } cases[] = {
        {"three frames", gifBytes(20, 10, kThreeFrames), 3, true, true},
        {"one control extension", gifBytes(4, 4, {{0, 0, 4, 4, 2, 0}}), 1, true, true},
        {"no control extension: decoded whole", gifBytes(4, 4, {{0, 0, 4, 4, 2, 0}}, false), 0, true, true},
        {"four bytes are never a GIF", QByteArray("GIF8"), -1, false, false},
        {"a PNG", pngBytes(3, 3, Qt::red), -1, false, true},
        {"data no reader knows, such as a metafile", QByteArray::fromHex("010009000003"), -1, false, false},
    };
    for (const auto &c : cases) {
        THTMLPicture picture;
        const THTMLPictureResult loaded = loadResult(picture, c.data);
        EXPECT_EQ(picture.FrameCount(), c.frames) << c.name;
        EXPECT_EQ(picture.IsGIF(), c.gif) << c.name;
        EXPECT_EQ(loaded.ok, c.decodes) << c.name;
        // Loaded bytes make a picture that is not empty, decoded or not.
        EXPECT_FALSE(picture.Empty()) << c.name;
        EXPECT_EQ(picture.image().isNull(), !c.decodes) << c.name;
        // A failed decode leaves both the frame size and the logical-screen size at 0 and gives
        // the one invalid-format message, whatever the bytes were.
        if (!c.decodes) {
            EXPECT_EQ(picture.Width(), 0) << c.name;
            EXPECT_EQ(picture.MaxWidth(), 0) << c.name;
            EXPECT_EQ(loaded.message, QStringLiteral("Could not load image. Invalid format")) << c.name;
        }
    }
}

// Frames are asked for out of order (2, then 3, then 1), so each one must be decoded from the
// bytes rather than reached by stepping on from the last. Width and Height give the shown frame's
// own size, for example 6 x 5 for frame 2, while MaxWidth and MaxHeight stay at the 20 x 10
// logical screen.
TEST(HtmlPicture, AFrameIsShownWithItsPlaceInTheLogicalScreen)
{
    THTMLPicture picture;
    loadPicture(picture, gifBytes(20, 10, kThreeFrames));
    int frameChanges = 0;
    // Each successful SetFrame in the loop fires OnFrameChange once, so three calls are expected
    // after it.
    picture.OnFrameChange = [&] { ++frameChanges; };
    const struct {
        int asked;
        int shown;
    } cases[] = {{2, 2}, {3, 3}, {1, 1}};
    for (const auto &c : cases) {
        EXPECT_TRUE(picture.SetFrame(c.asked).ok) << c.asked;
        // Frame numbers start at 1, so frame n's spec is kThreeFrames[n - 1].
        const GifFrameSpec &spec = kThreeFrames[std::size_t(c.shown - 1)];
        EXPECT_EQ(picture.Frame(), c.shown) << c.asked;
        EXPECT_EQ(picture.FrameXPos(), spec.left) << c.asked;
        EXPECT_EQ(picture.FrameYPos(), spec.top) << c.asked;
        EXPECT_EQ(picture.Width(), spec.width) << c.asked;
        EXPECT_EQ(picture.Height(), spec.height) << c.asked;
        // Pixel (0,0) is the frame's own corner, not the screen's, so the image holds only the
        // frame: frames 1, 2 and 3 are red, lime and blue.
        EXPECT_EQ(pixel(picture, 0, 0), (std::array{clRed, clLime, clBlue})[std::size_t(c.shown - 1)]) << c.asked;
        EXPECT_EQ(picture.MaxWidth(), 20);
        EXPECT_EQ(picture.MaxHeight(), 10);
    }
    EXPECT_EQ(frameChanges, int(std::size(cases)));

    // Past the last frame only the header is left to decode.
    const THTMLPictureResult past = picture.SetFrame(99);
    EXPECT_FALSE(past.ok);
    EXPECT_EQ(past.message, QStringLiteral("Could not load image. Invalid format"));
    // The asked number is kept as the current frame even though nothing was decoded, which leaves
    // a null image and a width of 0.
    EXPECT_EQ(picture.Frame(), 99);
    EXPECT_TRUE(picture.image().isNull());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(frameChanges, int(std::size(cases))) << "a frame that does not decode is no change";

    // Below frame 1 the whole GIF is decoded, and no frame's place is read.
    for (const int below : {0, -4}) {
        // Numbers of 0 or below are also kept as given, but here the call succeeds. The whole GIF
        // is decoded, which shows frame 1's red at (0,0).
        EXPECT_TRUE(picture.SetFrame(below).ok) << below;
        EXPECT_EQ(picture.Frame(), below);
        EXPECT_EQ(picture.FrameXPos(), 0) << below;
        EXPECT_EQ(picture.FrameYPos(), 0) << below;
        EXPECT_EQ(picture.MaxWidth(), 20) << below;
        EXPECT_EQ(pixel(picture, 0, 0), clRed) << below;
    }
    // A picture assigned to itself starts again at its first frame.
    picture.Assign(&picture);
    EXPECT_EQ(picture.FrameCount(), 3);
    EXPECT_EQ(picture.Frame(), 1);
    EXPECT_EQ(pixel(picture, 0, 0), clRed);
    EXPECT_EQ(picture.GetFrameTime(2), 20);
    EXPECT_EQ(picture.GetFrameTime(4), -1);
}

// With three frames, FrameNext from 3 wraps to 1 and FramePrev from 1 wraps to 3.
TEST(HtmlPicture, NextAndPreviousGoRoundTheEnds)
{
    THTMLPicture picture;
    loadPicture(picture, gifBytes(20, 10, kThreeFrames));
    picture.SetFrame(3);
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 1);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 3);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 2);
}

// The frame is chosen before any data is loaded, and loading keeps the choice where it fits. A GIF
// that has frame 2 shows it at left 4. A two-frame GIF asked for frame 3 falls back to 1. A choice
// of 0 stays 0 and decodes whole. A PNG keeps 3 as the number but shows the whole image at left 0.
TEST(HtmlPicture, ALoadShowsTheFrameChosenWhereTheNewDataHasIt)
{
    const QByteArray two = gifBytes(20, 10, {kThreeFrames[0], kThreeFrames[1]});
    const struct {
        const char *what;
        int chosen;
        QByteArray bytes;
        int shown;
        int left;
    } cases[] = {
        {"the new GIF has the frame", 2, gifBytes(20, 10, kThreeFrames), 2, 4},
        {"the new GIF lacks it: its first frame", 3, two, 1, 0},
        {"below frame 1: the whole GIF", 0, two, 0, 0},
        {"not a GIF: decoded whole, the choice kept", 3, pngBytes(3, 3, Qt::red), 3, 0},
    };
    for (const auto &c : cases) {
        THTMLPicture picture;
        picture.SetFrame(c.chosen);
        loadPicture(picture, c.bytes);
        EXPECT_FALSE(picture.image().isNull()) << c.what;
        EXPECT_EQ(picture.Frame(), c.shown) << c.what;
        EXPECT_EQ(picture.FrameXPos(), c.left) << c.what;
    }
}

// Trace: frame 1 is shown after tick 0, the change to frame 2 comes on tick 1 and the change to
// frame 3 on tick 3. Frame 3's three steps end with the wrap back to frame 1 on tick 6, and Step
// returns true only on those three ticks.
TEST(HtmlPicture, EachFrameStaysForItsDelay)
{
    // Delays of 10, 20 and 30 hundredths; a step is a tenth of a second.
    THTMLPicture picture;
    loadPicture(picture, gifBytes(20, 10, kThreeFrames));
    std::vector<int> shown;
    for (int tick = 0; tick < 7; ++tick) {
        const bool changed = picture.Step();
        EXPECT_EQ(changed, tick == 1 || tick == 3 || tick == 6) << tick;
        shown.push_back(picture.Frame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 3, 3, 3, 1}));
    EXPECT_EQ(picture.FrameXPos(), 0) << "the frame changed is decoded";

    THTMLPicture still;
    // A GIF whose only delay is 0 never advances, so Step returns false.
    loadPicture(still, gifBytes(4, 4, {{0, 0, 4, 4, 2, 0}}));
    EXPECT_FALSE(still.Step());
}

// Cut or noisy GIFs must never give more than three frames, bytes beyond the input or a left
// position outside the 16-bit range. The picture must also get through SetFrame, Step and Draw on
// them.
TEST(HtmlPicture, DamagedGifsAreReadWithinTheirBytes)
{
    const QByteArray whole = gifBytes(20, 10, kThreeFrames);
    // The offsets of the first two occurrences of the frame marker bound frame 1's bytes.
    const qsizetype first = whole.indexOf(QByteArray::fromHex("21F904"));
    const qsizetype second = whole.indexOf(QByteArray::fromHex("21F904"), first + 1);
    ASSERT_GT(second, first);

    // The bytes decoded for a frame are the header and that frame onwards, no more.
    const TGifFrame frame = gifFrameBytes(whole, 2);
    // Frame 2's bytes are everything before frame 1's marker followed by everything from frame 2's
    // marker to the end, so frame 1's block is the only part dropped.
    EXPECT_EQ(frame.bytes, whole.first(first) + whole.sliced(second));

    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"cut in the screen size", whole.first(7)},
        {"cut after the header", whole.first(13)},
        {"a marker whose descriptor is cut", whole.first(second + 10)},
        {"cut in the last frame", whole.first(whole.size() - 6)},
        {"a frame marker and nothing else", QByteArray("GIF89a") + QByteArray::fromHex("21F904000000002C00")},
        {"noise after the signature", QByteArray("GIF89a") + QByteArray(40, char(0x2C))},
    };
    for (const auto &c : cases) {
        const int frames = gifFrameCount(c.data);
        EXPECT_LE(frames, 3) << c.name;
        // n runs from 0 to one past the counted frames, so the below-1 and past-the-end paths are
        // also read on damaged data.
        for (int n = 0; n <= frames + 1; ++n) {
            const TGifFrame f = gifFrameBytes(c.data, n);
            EXPECT_LE(f.bytes.size(), c.data.size()) << c.name;
            EXPECT_GE(f.left, 0) << c.name;
            EXPECT_LE(f.left, 0xFFFF) << c.name;
        }
        // These calls carry no expectations; the case passes if they all return.
        THTMLPicture picture;
        loadPicture(picture, c.data);
        for (int n = 1; n <= 4; ++n)
            picture.SetFrame(n);
        picture.Step();
        Paper paper(40, 20);
        picture.Draw(paper.canvas, Rect(0, 0, 40, 20));
    }
    // Cutting ten bytes into frame 2's marker leaves its left field incomplete, and an incomplete
    // field is read as 0 rather than from bytes past the end.
    EXPECT_EQ(gifFrameBytes(whole.first(second + 10), 2).left, 0) << "a cut field reads 0";

    // A delay is read up to the image descriptor's first byte; a frame to
    // show needs one byte more.
    const QByteArray endsAtDescriptor = QByteArray("GIF89a") + QByteArray::fromHex("21F904000A0000002C");
    EXPECT_EQ(gifFrameCount(endsAtDescriptor), 0);
    EXPECT_EQ(gifFrameDelay(endsAtDescriptor, 1), 10);
}

// The refusal is tested on GIFs only. A 2 x 2 frame on a 2000 x 2000 screen is refused, but on a
// 200 x 200 screen it loads. A 600 x 600 single-colour PNG, which is small in bytes, still
// decodes.
TEST(HtmlPicture, AHeaderDeclaringMorePixelsThanItsBytesHoldIsRefused)
{
    // 98 bytes whose logical screen is 1028 x 2048: every frame decoded
    // would build and fill the whole screen.
    const QByteArray hugeScreen = QByteArray::fromBase64(
        "R0lGODlhBAQACAAA/yH5BAQKAAAALIH//wAAADEAAAD/IfkEBK2tra2tAAAAACEsAAoAAAAAAP8h+QQEAAAKACwAACEAAAAAAAAAAP8A"
        "AAD/AAAAAAD/AAAA/0H5FK32ADs=");
    ASSERT_EQ(hugeScreen.size(), 98);
    const struct {
        const char *name;
        QByteArray data;
        bool decodes;
    } cases[] = {
        {"a 98-byte GIF with a 1028 x 2048 screen", hugeScreen, false},
        {"a 2 x 2 frame on a 2000 x 2000 screen", gifBytes(2000, 2000, {{0, 0, 2, 2, 1, 10}}), false},
        {"a 2 x 2 frame on a 200 x 200 screen", gifBytes(200, 200, {{0, 0, 2, 2, 1, 10}}), true},
        {"a 600 x 600 PNG of one colour", pngBytes(600, 600, Qt::red), true},
    };
    for (const auto &c : cases) {
        THTMLPicture picture;
        const THTMLPictureResult loaded = loadResult(picture, c.data);
        EXPECT_EQ(loaded.ok, c.decodes) << c.name;
        EXPECT_EQ(picture.image().isNull(), !c.decodes) << c.name;
        // SetFrame decodes again from the stored bytes, so the same refusal must hold when a frame
        // is asked for after loading.
        EXPECT_EQ(picture.SetFrame(1).ok, c.decodes) << c.name;
        EXPECT_EQ(picture.image().isNull(), !c.decodes) << c.name;
    }
}

// At 120 dpi the 8 x 4 image is scaled by 120 / 96 to 10 x 5. Unstretched, it sits at the
// rectangle's top-left corner (2, 3); stretched, it fills the rectangle.
TEST(HtmlPicture, DrawsAtItsSizeForTheResolutionOrStretched)
{
    THTMLPicture picture;
    loadPicture(picture, pngBytes(8, 4, Qt::blue));
    const struct {
        int dpi;
        bool stretch;
        TRect ink;
    } cases[] = {
        {96, false, Bounds(2, 3, 8, 4)},
        {120, false, Bounds(2, 3, 10, 5)},
        {96, true, Rect(2, 3, 30, 20)},
    };
    for (const auto &c : cases) {
        Paper paper(40, 30, c.dpi);
        // The same picture is reused, so setStretch is set in every case, not only in the one that
        // stretches.
        picture.setStretch(c.stretch);
        picture.Draw(paper.canvas, Rect(2, 3, 30, 20));
        EXPECT_EQ(inkBox(paper.image), c.ink) << c.dpi << c.stretch;
    }
}

TEST(HtmlPicture, LoadsFromFilesResourcesAndAddressesButNeverFetches)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Pic.PNG"));
    ASSERT_TRUE(writeFile(path, pngBytes(5, 6, Qt::green)));
    const struct {
        QString address;
        int width;
        QString url;
    } cases[] = {
        {QStringLiteral("file://") + path, 5, QString()},
        {QStringLiteral("FILE://") + path, 5, QString()},
        // As the Windows file system does, whatever the case of its name.
        {QStringLiteral("file://") + path.toUpper(), 5, QString()},
        {QStringLiteral("file:///dev/zero"), 0, QString()},
        {QStringLiteral("file://") + dir.path(), 0, QString()},
        {QStringLiteral("res://dot"), 3, QString()},
        {QStringLiteral("RES://DOT"), 3, QString()},
        {QStringLiteral("res://none"), 0, QString()},
        {QStringLiteral("http://127.0.0.1:9/x.png"), 0, QStringLiteral("http://127.0.0.1:9/x.png")},
    };
    for (const auto &c : cases) {
        THTMLPicture picture;
        // Loaded synchronously, the http address leaves width 0 and keeps the address as URL, with
        // no picture read.
        picture.setAsynch(false);
        picture.LoadFromURL(c.address);
        EXPECT_EQ(picture.Width(), c.width) << c.address.toStdString();
        EXPECT_EQ(picture.ID(), c.address) << c.address.toStdString();
        EXPECT_EQ(picture.URL(), c.url) << c.address.toStdString();
    }

    THTMLPicture asynch;
    // Left asynchronous, an https address makes the picture Busy, with the URL recorded and no ID
    // yet.
    asynch.LoadFromURL(QStringLiteral("https://127.0.0.1/a.png"));
    EXPECT_TRUE(asynch.Busy());
    EXPECT_EQ(asynch.URL(), QStringLiteral("https://127.0.0.1/a.png"));
    EXPECT_TRUE(asynch.ID().isEmpty());

    THTMLPicture byId;
    // Resource 7 loads a picture 3 pixels wide; resource 8 is not found.
    EXPECT_TRUE(byId.LoadFromResourceID(7).ok);
    EXPECT_EQ(byId.Width(), 3);
    EXPECT_FALSE(byId.LoadFromResourceID(8).ok);

    THTMLPicture missing;
    loadPicture(missing, pngBytes(2, 2, Qt::red));
    // A failed file load clears what was loaded before, so the picture becomes empty.
    missing.LoadFromFile(dir.filePath(QStringLiteral("absent.png")));
    EXPECT_TRUE(missing.Empty());

    // Only a regular file of a size a picture can have is read: a pipe
    // with no writer would never answer.
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // mkfifo makes a named pipe that nothing writes to, so opening it for reading would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    THTMLPicture piped;
    piped.LoadFromFile(pipe);
    EXPECT_TRUE(piped.Empty());
    const QString big = dir.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(writeFile(big, pngBytes(5, 6, Qt::green)));
    QFile padded(big);
    // One byte over 64 MiB (64 << 20 = 67108864 bytes) is refused. The padding is zeros appended
    // after a valid PNG.
    ASSERT_TRUE(padded.resize((qint64(64) << 20) + 1));
    THTMLPicture oversized;
    oversized.LoadFromFile(big);
    EXPECT_TRUE(oversized.Empty());
    // Exactly 64 MiB is accepted, and the PNG still decodes with the zeros after it.
    ASSERT_TRUE(padded.resize(qint64(64) << 20));
    oversized.LoadFromFile(big);
    EXPECT_EQ(oversized.Width(), 5) << "64 MB is read";
}

// TPictureContainer finds items by name in any case, while THTMLPictureCache matches the loaded
// address exactly, so A.png and a.png are different entries.
TEST(HtmlPicture, ContainerNamesIgnoreCaseAndCacheAddressesDoNot)
{
    TPictureContainer container;
    TPictureItem &item = container.Items().Add();
    item.Name = QStringLiteral("Logo");
    loadPicture(item.Picture(), pngBytes(4, 4, Qt::red));
    EXPECT_EQ(container.FindPicture(QStringLiteral("LOGO")), &item.Picture());
    EXPECT_EQ(container.FindPicture(QStringLiteral("other")), nullptr);

    THTMLPictureCache cache;
    // The cache entry is loaded synchronously, so its address is recorded at once for FindPicture
    // to match.
    THTMLPicture *added = cache.AddPicture();
    added->setAsynch(false);
    added->LoadFromURL(QStringLiteral("http://127.0.0.1/A.png"));
    EXPECT_EQ(cache.FindPicture(QStringLiteral("http://127.0.0.1/A.png")), added);
    EXPECT_EQ(cache.FindPicture(QStringLiteral("http://127.0.0.1/a.png")), nullptr);

    // Copies keep their own bytes.
    TPictureItem &copy = container.Items().Insert(0);
    copy.Assign(item);
    EXPECT_EQ(copy.Name, QStringLiteral("Logo"));
    // Assign copies the name and the stored bytes, and reloading the original afterwards still
    // leaves the copy at width 4.
    EXPECT_EQ(copy.Picture().data(), item.Picture().data());
    loadPicture(item.Picture(), pngBytes(2, 2, Qt::blue));
    EXPECT_EQ(copy.Picture().Width(), 4);
    // setPicture(nullptr) clears the copy's bytes and its decoded image together.
    copy.setPicture(nullptr);
    EXPECT_TRUE(copy.Picture().Empty());
    EXPECT_EQ(copy.Picture().Width(), 0) << "the old image goes with the bytes";
    EXPECT_TRUE(copy.Picture().data().isEmpty());
}

// A descendant picture's own operations are the ones called: by the
// renderer that draws it, by the loaders that read into it, and through the
// base class by whoever holds it.
TEST(HtmlPicture, ADescendantsOwnGraphicOperationsAreCalled)
{
    // Counts each override by name, and all but SetWidth, SetHeight and the two clipboard calls
    // pass on to the base class. calls is mutable so the const overrides can count as well.
    struct OwnPicture : THTMLPicture {
        mutable std::map<std::string, int> calls;
        void count(const char *name) const { ++calls[name]; }
        void Assign(const THTMLPicture *source) override { count("Assign"), THTMLPicture::Assign(source); }
        void Draw(TCanvas &canvas, const TRect &rect) const override
        {
            count("Draw");
            THTMLPicture::Draw(canvas, rect);
        }
        bool GetEmpty() const override { return count("GetEmpty"), THTMLPicture::GetEmpty(); }
        int GetHeight() const override { return count("GetHeight"), THTMLPicture::GetHeight(); }
        int GetWidth() const override { return count("GetWidth"), THTMLPicture::GetWidth(); }
        THTMLPictureResult ReadData(QIODevice *stream) override
        {
            count("ReadData");
            return THTMLPicture::ReadData(stream);
        }
        void SetHeight(int) override { count("SetHeight"); }
        void SetWidth(int) override { count("SetWidth"); }
        void WriteData(QIODevice *stream) const override { count("WriteData"), THTMLPicture::WriteData(stream); }
        void LoadFromFile(const QString &name) override { count("LoadFromFile"), THTMLPicture::LoadFromFile(name); }
        THTMLPictureResult LoadFromStream(QIODevice *stream) override
        {
            count("LoadFromStream");
            return THTMLPicture::LoadFromStream(stream);
        }
        void SaveToStream(QIODevice *stream) const override
        {
            count("SaveToStream"), THTMLPicture::SaveToStream(stream);
        }
        void LoadFromClipboardFormat(const QString &, const QByteArray &) override { count("LoadFromClipboardFormat"); }
        void SaveToClipboardFormat(QString &, QByteArray &) const override { count("SaveToClipboardFormat"); }
    };
    struct OwnContainer : TPictureContainer {
        OwnPicture *picture = nullptr;
        // Answers every name with the one picture, so the IMG tag reaches OwnPicture whatever its
        // src is.
        THTMLPicture *FindPicture(const QString &) const override { return picture; }
    };

    OwnPicture own;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.png"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(pngBytes(8, 4, Qt::blue));
    }
    own.LoadFromURL(QStringLiteral("file://") + file);
    own.LoadFromURL(QStringLiteral("res://dot"));
    QBuffer stored;
    stored.open(QIODevice::ReadWrite);
    own.WriteData(&stored);
    // Read back whole, from wherever the writing left the stream.
    own.ReadData(&stored);
    EXPECT_EQ(own.Width(), 3) << "the resource's picture read back";
    EXPECT_EQ(own.calls["LoadFromFile"], 1);
    EXPECT_EQ(own.calls["LoadFromStream"], 2) << "the resource and the stored data";
    EXPECT_EQ(own.calls["SaveToStream"], 1) << "the stored data";

    OwnContainer container;
    container.picture = &own;
    Paper paper(100, 40, 96);
    THtmlDrawParams p;
    p.PictureContainer = &container;
    // The counts are cleared so only the renderer's calls are counted. It must ask for emptiness
    // and size and must draw, each at least once.
    own.calls.clear();
    paper.draw(QStringLiteral("<IMG src=\"own\">"), Rect(0, 0, 100, 40), p);
    EXPECT_GE(own.calls["Draw"], 1);
    EXPECT_GE(own.calls["GetEmpty"], 1);
    EXPECT_GE(own.calls["GetWidth"], 1);
    EXPECT_GE(own.calls["GetHeight"], 1);

    // Called through a base-class reference, each of these reaches OwnPicture's override exactly
    // once.
    THTMLPicture &base = own;
    THTMLPicture source;
    base.Assign(&source);
    base.SetWidth(5);
    base.SetHeight(5);
    QString format;
    QByteArray bytes;
    base.SaveToClipboardFormat(format, bytes);
    base.LoadFromClipboardFormat(format, bytes);
    for (const char *name : {"Assign", "SetWidth", "SetHeight", "SaveToClipboardFormat", "LoadFromClipboardFormat"})
        EXPECT_EQ(own.calls[name], 1) << name;
}
