// SPDX-License-Identifier: GPL-3.0-or-later
// Two things a compositor sees of the program's X windows, checked on a real X server through
// the program's own connection: a new window is mapped see-through and inside an unfinished
// frame, and made opaque and its frame finished only once its first picture is in it (a
// compositor would otherwise show it black for a frame); and on sway, when the keyboard goes to
// a window a message blocks, sway is asked to focus the message.
// Run under Xvfb with QT_QPA_PLATFORM=xcb.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "shell/FirstPaintReveal.h"
#include "shell/ModalInFront.h"
#include "support/FakeSway.h"

// After Qt's headers: Xlib's names clash with Qt's.
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

namespace velmora::test {
namespace {

xcb_connection_t* qtConnection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = qtConnection();
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's _NET_WM_WINDOW_OPACITY as the server holds it now (asked after every request
// Qt has sent on the same connection); nothing when the window has none, which is opaque.
std::optional<uint32_t> serverOpacity(WId window) {
    xcb_connection_t* c = qtConnection();
    const auto request = xcb_get_property(c, 0, static_cast<xcb_window_t>(window), atom("_NET_WM_WINDOW_OPACITY"),
                                          XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, request, nullptr),
                                                                          &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// The window's frame counters (_NET_WM_SYNC_REQUEST_COUNTER): the basic one, and the extended
// one if there is one.
std::vector<uint32_t> frameCounters(WId window) {
    xcb_connection_t* c = qtConnection();
    const auto request = xcb_get_property(c, 0, static_cast<xcb_window_t>(window),
                                          atom("_NET_WM_SYNC_REQUEST_COUNTER"), XCB_ATOM_CARDINAL, 0, 2);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, request, nullptr),
                                                                          &std::free);
    if (!reply) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

long long counterValue(uint32_t counter) {
    Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    XSyncValue value;
    if (!XSyncQueryCounter(display, counter, &value)) return -1;
    return (static_cast<long long>(XSyncValueHigh32(value)) << 32) | XSyncValueLow32(value);
}

// What a window manager that reads frame counters (mutter, openbox) says of itself on the
// root window, for as long as this lives; Qt gives new windows a basic counter from then on.
class ManagerCountsFrames {
public:
    ManagerCountsFrames() {
        const xcb_atom_t supported[] = {atom("_NET_WM_SYNC_REQUEST"), atom("_NET_WM_SYNC_REQUEST_COUNTER")};
        xcb_change_property(qtConnection(), XCB_PROP_MODE_REPLACE, root(), atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 2,
                            supported);
        xcb_flush(qtConnection());
    }
    ~ManagerCountsFrames() {
        xcb_delete_property(qtConnection(), root(), atom("_NET_SUPPORTED"));
        xcb_flush(qtConnection());
    }
    ManagerCountsFrames(const ManagerCountsFrames&) = delete;
    ManagerCountsFrames& operator=(const ManagerCountsFrames&) = delete;

private:
    static xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(qtConnection())).data->root; }
};

class PaintedDialog : public QDialog {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        painted = true;
    }
};

TEST(FirstFrame, ANewWindowIsMappedSeeThroughAndMadeOpaqueOnceItIsPainted) {
    const FirstPaintReveal reveal;
    for (int round = 0; round < 2; ++round) {  // a first show, and a show again after a hide
        SCOPED_TRACE(round);
        PaintedDialog dialog;
        dialog.resize(240, 120);
        dialog.show();  // Qt has asked for the map; nothing is painted before the server exposes it
        ASSERT_FALSE(dialog.painted);
        EXPECT_EQ(serverOpacity(dialog.winId()), 0u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return serverOpacity(dialog.winId()) != 0u; }));
        EXPECT_TRUE(dialog.painted) << "made opaque before its first picture";
        EXPECT_EQ(serverOpacity(dialog.winId()).value_or(0xffffffffu), 0xffffffffu);
        dialog.hide();
        QTest::qWait(20);
    }
}

TEST(FirstFrame, UnderAManagerThatCountsFramesTheFirstFrameEndsOnlyOnceItIsPainted) {
    const ManagerCountsFrames manager;
    ASSERT_TRUE(QTest::qWaitFor([] {  // until Qt has read the news from the root window
        QWindow probe;
        probe.create();
        return frameCounters(probe.winId()).size() == 1;
    }));
    const FirstPaintReveal reveal;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PaintedDialog dialog;
        dialog.resize(240, 120);
        dialog.show();
        ASSERT_FALSE(dialog.painted);
        const std::vector<uint32_t> counters = frameCounters(dialog.winId());
        ASSERT_EQ(counters.size(), 2u) << "no extended frame counter beside the basic one";
        EXPECT_EQ(counterValue(counters[1]) % 2, 1) << "the first frame is not held";
        ASSERT_TRUE(QTest::qWaitFor([&] { return counterValue(counters[1]) % 2 == 0; }));
        EXPECT_TRUE(dialog.painted) << "the first frame ended before its picture";
    }
}

TEST(SwayMessage, WhenTheKeyboardGoesToTheWindowAMessageBlocksSwayIsAskedToFocusTheMessage) {
    const QTemporaryDir folder;
    FakeSway sway(folder.filePath(QStringLiteral("sway.sock")).toStdString(), FakeSway::Answer::Done);
    qputenv("SWAYSOCK", sway.path().c_str());
    const ModalInFront modalInFront;
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QMessageBox message(QMessageBox::NoIcon, QStringLiteral("Velmora"), QStringLiteral("The password is incorrect"),
                        QMessageBox::Ok, &dialog);
    message.setWindowModality(Qt::ApplicationModal);
    message.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    EXPECT_FALSE(sway.awaitCommand(200)) << "asked while nothing was wrong";

    // What sway does at a click on the dialog: it gives the dialog the keyboard.
    xcb_set_input_focus(qtConnection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(dialog.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(qtConnection());
    std::optional<std::string> command;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (command = sway.awaitCommand(0)).has_value(); }));
    EXPECT_EQ(*command, "[id=" + std::to_string(message.winId()) + "] focus");
    qunsetenv("SWAYSOCK");
}

}  // namespace
}  // namespace velmora::test
