// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own words (file dialogs, context menus) follow the chosen pack's language.
#include <QCoreApplication>

#include <algorithm>

#include "ProgramFixture.h"

namespace velmora::test {
namespace {

class QtTranslationsTest : public ProgramFixture {
protected:
    // Words of Qt's open dialog and of a text box's context menu, as Qt would show them now.
    static QStringList qtWords() {
        return {QCoreApplication::translate("QFileDialog", "Look in:"),
                QCoreApplication::translate("QWidgetTextControl", "Select All"),
                QCoreApplication::translate("QWidgetTextControl", "&Copy")};
    }
    const QStringList english{"Look in:", "Select All", "&Copy"};
};

TEST_F(QtTranslationsTest, QtSpeaksThePacksLanguageAndSwitchesWithIt) {
    writePack("English", "[Velmora]\r\n");
    writePack("Russian", "[Velmora]\r\n");
    writePack("Pirate", "[Velmora]\r\n");  // named after no language: Qt stays English
    writeSettings("Lang=&Russian\n");
    startProgram();
    const QStringList russian = qtWords();
    for (qsizetype i = 0; i < russian.size(); ++i) {
        EXPECT_NE(russian[i], english[i]);
        EXPECT_FALSE(russian[i].isEmpty());
    }
    const auto cyrillic = [](QChar c) { return c >= QChar(0x0410) && c <= QChar(0x044F); };
    EXPECT_TRUE(std::any_of(russian[0].begin(), russian[0].end(), cyrillic)) << russian.join('|').toStdString();

    languageItem("English")->trigger();
    EXPECT_EQ(qtWords(), english);
    languageItem("Russian")->trigger();
    EXPECT_EQ(qtWords(), russian);
    languageItem("Pirate")->trigger();
    EXPECT_EQ(qtWords(), english);

    window.reset();  // the program's end takes its translation away
    writeSettings("Lang=&Russian\n");
    startProgram();
    window.reset();
    EXPECT_EQ(qtWords(), english);
}

}  // namespace
}  // namespace velmora::test
