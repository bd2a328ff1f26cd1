/*
 * Tests a picture that refers to a file by name. Setting the name reads the picture's size, and
 * drawing reads the file again and stretches it into the target rectangle. A missing or unreadable
 * file draws nothing and adds one line to the failure log; a further line comes only after the
 * file has drawn again. Errors raised while loading reach the caller, and the size read from the
 * earlier file is kept.
 */
#include "platform/draw/Pixels.h"

#include "controls/base/paint/FilePicture.h"
#include "platform/Error.h"
#include "support/FailureLogRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace controls;
using namespace platform;
using namespace drawtest;

TEST(FilePicture, KnowsItsSizeAndReadsTheFileOnlyToDraw)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dot.png");
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The file lives in the temporary directory, which QTemporaryDir removes when it goes out of
    // scope.
    ASSERT_TRUE(red.save(path));

    TFilePicture picture;
    picture.setFilename(path);
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 2);

    QImage image = whiteImage(10, 6);
    TCanvas canvas(&image);
    // The 4 by 2 picture is stretched to 8 by 4 at (1, 1), leaving a one-pixel white frame around
    // it.
    picture.DrawPicture(canvas, Rect(1, 1, 9, 5));
    EXPECT_EQ(drawtest::picture(image),
              rows("..........", ".rrrrrrrr.", ".rrrrrrrr.", ".rrrrrrrr.", ".rrrrrrrr.", ".........."))
        << "stretched into the rectangle";

    // The file is deleted before Assign, so the copy's size can only come from the source object
    // and not from reading the file.
    ASSERT_TRUE(QFile::remove(path));
    TFilePicture copy;
    copy.Assign(picture);
    EXPECT_EQ(copy.Filename(), path);
    EXPECT_EQ(copy.Width(), 4) << "assigned, not read";
    QImage untouched = whiteImage(10, 6);
    TCanvas other(&untouched);
    // The recorder collects failure-log lines for as long as it exists.
    const testsupport::FailureLogRecorder log;
    copy.DrawPicture(other, Rect(0, 0, 10, 6));
    EXPECT_EQ(untouched, whiteImage(10, 6)) << "a file gone draws nothing";
    ASSERT_EQ(log.lines().size(), 1) << "and says so in the failure log";
    EXPECT_TRUE(log.lines().front().contains(path));

    // A grid paints its cells again and again: the log hears of it once.
    copy.DrawPicture(other, Rect(0, 0, 10, 6));
    copy.DrawPicture(other, Rect(0, 0, 10, 6));
    EXPECT_EQ(log.lines().size(), 1) << "one line, not one at every paint";
    // Once the file is back and drawn, the logged state is reset, so losing the file again is
    // reported again.
    ASSERT_TRUE(red.save(path));
    copy.DrawPicture(other, Rect(0, 0, 10, 6));
    EXPECT_EQ(untouched.pixelColor(2, 2), QColor(Qt::red)) << "back again, drawn again";
    ASSERT_TRUE(QFile::remove(path));
    copy.DrawPicture(other, Rect(0, 0, 10, 6));
    EXPECT_EQ(log.lines().size(), 2) << "gone once more: said once more";
}

TEST(FilePicture, NoFileOrNoPictureDrawsNothingAndSaysWhy)
{
    QTemporaryDir dir;
    const QString text = dir.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString good = dir.filePath("good.png");
    ASSERT_TRUE(QImage(3, 3, QImage::Format_RGB32).save(good));
    // One name is a file holding text and the other does not exist. Each is set after a good 3 by
    // 3 file, and each must throw from setFilename.
    for (const QString &name : {text, dir.filePath("missing.png")}) {
        TFilePicture picture;
        picture.setFilename(good);
        QString error;
        try {
            picture.setFilename(name);
        } catch (const platform::Error &e) {
            error = e.message();
        }
        EXPECT_FALSE(error.isEmpty()) << "the loader's error reaches the caller";
        EXPECT_EQ(picture.Width(), 3) << "the earlier file's size stays";
        EXPECT_EQ(picture.Height(), 3);
        // The name changes even though the load failed.
        EXPECT_EQ(picture.Filename(), name);
    }
    // A picture that was never given a file draws nothing and does not throw.
    TFilePicture empty;
    QImage image = whiteImage(4, 4);
    TCanvas canvas(&image);
    empty.DrawPicture(canvas, Rect(0, 0, 4, 4));
    EXPECT_EQ(image, whiteImage(4, 4));
}

// The file's extension names its format, in any case; the bytes of another
// format, or a name without a picture extension, do not read.
TEST(FilePicture, ReadsTheFormatItsExtensionNames)
{
    QTemporaryDir dir;
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const struct {
        const char *name;
        bool reads;
    } cases[] = {{"a.png", true}, {"b.PNG", true}, {"c.bmp", false}, {"d", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // Every file holds PNG bytes under a different name, so only the extension decides whether
        // it reads.
        ASSERT_TRUE(red.save(path, "PNG"));
        TFilePicture picture;
        bool read = true;
        try {
            picture.setFilename(path);
        } catch (const platform::Error &) {
            read = false;
        }
        EXPECT_EQ(read, c.reads);
        QImage image = whiteImage(4, 2);
        TCanvas canvas(&image);
        picture.DrawPicture(canvas, Rect(0, 0, 4, 2));
        // When the file was not read, drawing leaves the image white, and (1, 1) lies inside the 4
        // by 2 image.
        EXPECT_EQ(image.pixelColor(1, 1) == QColor(Qt::red), c.reads);
    }
}
