// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/WindowEffectHook.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "anim/PauseWithoutInput.h"

namespace velmora {

namespace {
// A hidden window takes a moment to leave the screen; the shrinking outline waits for it.
constexpr std::chrono::milliseconds kAfterHide{100};

// Whether the program runs in a Wayland session: as a Wayland client, or as an X client of the
// compositor's XWayland server, whose screens are named after it. Either way the compositor
// keeps the screen to itself: a client cannot read it (XWayland's root window is never drawn,
// so a copy of it is black) and nothing it draws lies outside its own windows.
bool inWaylandSession() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [](const QScreen* screen) { return screen->name().startsWith(QLatin1String("XWAYLAND")); });
}
}  // namespace

WindowEffectHook::WindowEffectHook(QWidget& window, AnimationEffect::RandomSource random)
    : window_(window), effect_(std::move(random)) {
    window_.installEventFilter(this);
}

bool WindowEffectHook::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends Show before the window reaches the screen and Hide once it has left it.
    // Spontaneous ones come from the desktop (minimise, restore) and play nothing. Nor does
    // anything play in a Wayland session (nor wait for the hide): the outline would be a stray
    // window of its own over a screen the program cannot see.
    if (watched == &window_ && !event->spontaneous() && !inWaylandSession()) {
        if (event->type() == QEvent::Show && animateOnShow_) {
            play(EffectDirection::Show);
        } else if (event->type() == QEvent::Hide && animateOnHide_) {
            pauseWithoutInput(kAfterHide);
            play(EffectDirection::Hide);
        }
    }
    return false;
}

void WindowEffectHook::play(EffectDirection direction) {
    if (centreOnScreen_) moveToScreenCentre();
    effect_.play(direction, window_.frameGeometry());
}

void WindowEffectHook::moveToScreenCentre() {
    const QScreen* screen = window_.screen();
    if (!screen) return;
    const QRect bounds = screen->availableGeometry();  // clear of the desktop's panels
    const QSize size = window_.frameGeometry().size();
    window_.move(bounds.left() + std::max(0, (bounds.width() - size.width()) / 2),
                 bounds.top() + std::max(0, (bounds.height() - size.height()) / 2));
}

}  // namespace velmora
