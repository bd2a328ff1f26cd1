// A picture saved to a stream that refuses its bytes: a device that takes
// none, and a file device that refuses them at its flush, raise the
// stream's write error instead of letting the picture pass for saved.
#include "HtmlTestSupport.h"

#include "controls/base/html/HtmlPicture.h"
#include "platform/Error.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace htmltest;

namespace {

TEST(PictureStreamRefusals, ARefusedWriteRaisesTheStreamsWriteError)
{
    THTMLPicture picture;
    QBuffer source;
    source.setData(pngBytes(3, 3, Qt::red));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    picture.LoadFromStream(&source);

    QByteArray none;
    QBuffer readOnly(&none);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    for (QIODevice *device : {static_cast<QIODevice *>(&readOnly), static_cast<QIODevice *>(&full)}) {
        try {
            picture.SaveToStream(device);
            ADD_FAILURE() << "saved to " << device->metaObject()->className();
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Stream write error"));
        }
    }
}

} // namespace
