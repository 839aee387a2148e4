// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own pictures are read as the format their names say, and nothing else.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "skin/OwnPicture.h"

namespace velmora {
namespace {

TEST(OwnPicture, IsReadAsTheFormatItsNameSays) {
    QTemporaryDir dir;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(0xFF336699);
    struct Case {
        const char* name;
        const char* writtenAs;  // nothing: no file
        bool read;
    };
    const Case cases[] = {
        {"a.png", "PNG", true},   {"b.bmp", "BMP", true},  {"c.PNG", "PNG", true},
        {"d.png", "BMP", false},  // a BMP under a PNG name is not guessed at
        {"e.bmp", "PNG", false}, {"f.png", nullptr, false}, {"noname", "PNG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        if (c.writtenAs) {
            ASSERT_TRUE(picture.save(path, c.writtenAs));
        }
        const QImage read = readOwnPicture(path);
        EXPECT_EQ(!read.isNull(), c.read);
        if (c.read) {
            EXPECT_EQ(read.pixel(2, 1), 0xFF336699u);
        }
    }
}

}  // namespace
}  // namespace velmora
