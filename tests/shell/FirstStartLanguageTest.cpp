// SPDX-License-Identifier: GPL-3.0-or-later
// The language of a first start: the desktop's where a pack speaks it, else English, else the
// old default; a Lang in the settings file keeps its meaning.
#include <QLocale>

#include "ProgramFixture.h"
#include "shell/FirstStartLanguage.h"

namespace velmora::test {
namespace {

TEST(FirstStartLanguage, FollowsTheDesktopThenEnglishThenTheOldDefault) {
    const QStringList both{"Russian", "English"};
    const struct {
        QLocale::Language desktop;
        QStringList packs;
        const char* lang;
    } cases[] = {
        {QLocale::Russian, both, "&Russian"},
        {QLocale::English, both, "&English"},
        {QLocale::German, both, "&English"},                    // no German pack
        {QLocale::German, {"Russian", "German"}, "&German"},
        {QLocale::German, {"Russian"}, "&Russian"},             // neither: the old default
        {QLocale::English, {}, "&Russian"},
        {QLocale::Russian, {"russian"}, "&russian"},            // a pack's name as the folder has it
        {QLocale::English, {"Klingon", "English"}, "&English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstStartLang(QLocale(c.desktop), c.packs), QString::fromLatin1(c.lang))
            << QLocale::languageToString(c.desktop).toStdString() << " with " << c.packs.join(',').toStdString();
}

class FirstStartLanguageFlow : public ProgramFixture {
protected:
    FirstStartLanguageFlow() {
        writePack("English", "[Velmora]\r\n");
        writePack("Russian", "[Velmora]\r\n");
    }
    ~FirstStartLanguageFlow() override { QLocale::setDefault(saved_); }
    void onDesktop(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }

private:
    QLocale saved_;
};

TEST_F(FirstStartLanguageFlow, ANewUserGetsTheDesktopsLanguageAndKeepsIt) {
    onDesktop(QLocale::English);
    writeSettings("k=2\n");  // settings without Lang
    startProgram();
    EXPECT_EQ(controller->settings().lang, QStringLiteral("&English"));

    onDesktop(QLocale::Russian);  // the choice made at the first start is kept from then on
    restartProgram();
    EXPECT_EQ(controller->settings().lang, QStringLiteral("&English"));
}

TEST_F(FirstStartLanguageFlow, ALangInTheSettingsFileWinsOverTheDesktop) {
    onDesktop(QLocale::English);
    writeSettings("Lang=&Russian\n");
    startProgram();
    EXPECT_EQ(controller->settings().lang, QStringLiteral("&Russian"));
}

TEST_F(FirstStartLanguageFlow, ARussianDesktopStillGetsRussian) {
    onDesktop(QLocale::Russian);
    startProgram();  // no settings file at all
    EXPECT_EQ(controller->settings().lang, QStringLiteral("&Russian"));
}

}  // namespace
}  // namespace velmora::test
