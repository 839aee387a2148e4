// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon: hidden at start, its tip, and what the tray's clicks turn into.
#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>

#include "shell/TrayIcon.h"

namespace velmora::test {
namespace {

TEST(TrayIcon, IsHiddenAtStartAndFollowsVisible) {
    TrayIcon tray;
    EXPECT_FALSE(tray.isVisible());
    for (const bool visible : {true, true, false, false, true}) {
        tray.setVisible(visible);
        EXPECT_EQ(tray.isVisible(), visible);
    }
}

TEST(TrayIcon, TheTipIsTheHintCutTo63CharactersOrNothing) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    struct Case {
        QString hint;
        bool showHint;
        QString tip;
    };
    const Case cases[] = {
        {"Velmora v1.0", true, "Velmora v1.0"},
        {"Velmora v1.0", false, ""},
        {QString(63, 'x'), true, QString(63, 'x')},
        {QString(64, 'x'), true, QString(63, 'x')},
        {QString(62, 'a') + smile, true, QString(62, 'a')},  // the pair is not split
        {QString(61, 'a') + smile + 'b', true, QString(61, 'a') + smile},
    };
    for (const Case& c : cases) {
        TrayIcon tray;
        tray.setHint(c.hint);
        tray.setShowHint(c.showHint);
        EXPECT_EQ(tray.toolTip(), c.tip) << c.hint.size() << ' ' << c.showHint;
    }
    TrayIcon tray;
    tray.setShowHint(false);
    tray.setHint("Velmora v1.0");
    EXPECT_EQ(tray.toolTip(), QString());
    tray.setShowHint(true);
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Velmora v1.0"));
}

// In an X tray a double click arrives as one click (the first press) and one double click, and
// only the double click asks for the window; a StatusNotifierItem tray sends one activation per
// click, which asks for it. The tray's kind is asked once, when the icon is made.
TEST(TrayIcon, TheTraysOwnGestureAsksForTheWindowAndTheRightButtonHasTheMenu) {
    struct Case {
        TrayKind kind;
        QSystemTrayIcon::ActivationReason restoring;
    };
    for (const Case c : {Case{TrayKind::XEmbed, QSystemTrayIcon::DoubleClick},
                         Case{TrayKind::StatusNotifier, QSystemTrayIcon::Trigger}}) {
        int probes = 0;
        TrayIcon tray(nullptr, [&] {
            ++probes;
            return c.kind;
        });
        QMenu menu;
        tray.setPopupMenu(&menu);
        QSignalSpy restores(&tray, &TrayIcon::restoreRequested);
        for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick,
                                  QSystemTrayIcon::Context}) {
            emit tray.systemIcon().activated(reason);
            EXPECT_EQ(restores.count(), reason == c.restoring ? 1 : 0) << static_cast<int>(c.kind) << ' ' << static_cast<int>(reason);
            restores.clear();
        }
        EXPECT_EQ(tray.kind(), c.kind);
        EXPECT_EQ(probes, 1);
        EXPECT_EQ(tray.systemIcon().contextMenu(), &menu);
    }
}

// Nothing of the desktop's tray is asked before the icon is first needed, and what was set
// before then reaches it.
TEST(TrayIcon, TheDesktopsIconIsMadeWhenFirstShownWithEverythingSetBefore) {
    int probes = 0;
    TrayIcon tray(nullptr, [&] {
        ++probes;
        return TrayKind::StatusNotifier;
    });
    QMenu menu;
    tray.setHint(QStringLiteral("Velmora v1.0"));
    tray.setPopupMenu(&menu);
    tray.setVisible(false);
    EXPECT_EQ(probes, 0);
    tray.setVisible(true);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(tray.systemIcon().toolTip(), QStringLiteral("Velmora v1.0"));
    EXPECT_EQ(tray.systemIcon().contextMenu(), &menu);
}

}  // namespace
}  // namespace velmora::test
