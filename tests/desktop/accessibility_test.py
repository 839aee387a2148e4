# SPDX-License-Identifier: GPL-3.0-or-later
"""Velmora on the real accessibility bus (AT-SPI) and from the keyboard alone.

Run inside an X server and a D-Bus session (a11y_test.sh sets both up); the program folder is
the built one. Every check reads what a screen reader reads: the AT-SPI tree and its events.
Keys go in through xdotool, as a keyboard would type them; no mouse event is made.

Usage: accessibility_test.py PROGRAM_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

PASSWORD = "Qz7Xj"
BULLET = "\u2022"

# Roles a user reaches or reads: each needs a name. Containers, fillers, separators and scroll
# bars carry no words of their own.
NAMED_ROLES = {
    "push button", "toggle button", "check box", "radio button", "text", "password text", "spin button",
    "combo box", "label", "menu item", "check menu item", "radio menu item", "menu", "animation", "frame",
    "dialog", "entry", "list item",
}


def pump(seconds=0.0):
    """Lets the bus deliver what it has (events, replies) for about `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_until(condition, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            result = condition()
        except Exception:  # a node that went away while it was read
            result = None
        if result:
            return result
        time.sleep(0.05)
    return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    pump(0.1)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    pump(0.1)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


class Failures:
    def __init__(self):
        self.items = []

    def check(self, condition, what):
        if not condition:
            self.items.append(what)
            print("FAIL:", what, flush=True)
        return condition


class Program:
    """Velmora started from a folder of its own with the given settings."""

    def __init__(self, built, settings, arguments=()):
        self.folder = tempfile.mkdtemp(prefix="velmora-a11y-")
        shutil.copytree(built, self.folder, dirs_exist_ok=True)
        with open(os.path.join(self.folder, "velmora.ini"), "w", newline="") as f:
            f.write("[Main]\r\n" + "".join(f"{k}={v}\r\n" for k, v in settings.items()))
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([os.path.join(self.folder, "velmora"), *arguments], env=env)
        self.app = wait_until(self._find_app, 30)
        if self.app is None:
            raise RuntimeError("velmora did not come onto the accessibility bus")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        return [w for w in (self.app.getChildAtIndex(i) for i in range(self.app.childCount))
                if w is not None and showing(w)]

    def _shown(self, role, name_start):
        return next((w for w in self.windows() if role in (None, w.getRoleName()) and w.name.startswith(name_start)), None)

    def window(self, role, name_start, seconds=15.0):
        """The window once it is up and has the keyboard: only then do typed keys reach it."""
        def found():
            w = self._shown(role, name_start)
            return w if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE) else None
        return wait_until(found, seconds)

    def gone(self, role, name_start, seconds=10.0):
        return wait_until(lambda: self._shown(role, name_start) is None, seconds)

    def settings(self):
        with open(os.path.join(self.folder, "velmora.ini"), encoding="latin-1") as f:
            return f.read()

    def finish(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def find(window, role, name=None):
    for node in walk(window):
        if node.getRoleName() == role and (name is None or node.name == name) and showing(node):
            return node
    return None


def unnamed_controls(window):
    return [describe(n) for n in walk(window) if showing(n) and n.getRoleName() in NAMED_ROLES and not n.name.strip()]


def write_bmp(path, width, rows):
    """A 24-bit BMP, grey."""
    stride = (width * 3 + 3) & ~3
    pixels = bytes([128]) * (stride * rows)
    header_size = 14 + 40
    data = (b"BM" + (header_size + len(pixels)).to_bytes(4, "little") + bytes(4) + header_size.to_bytes(4, "little")
            + (40).to_bytes(4, "little") + width.to_bytes(4, "little") + rows.to_bytes(4, "little")
            + (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(4) + len(pixels).to_bytes(4, "little")
            + bytes(16) + pixels)
    with open(path, "wb") as f:
        f.write(data)


class EventLog:
    """Every event of the given kinds, as (kind, source role, source name, detail, data)."""

    def __init__(self, *kinds):
        self.events = []
        self.kinds = kinds
        pyatspi.Registry.registerEventListener(self._heard, *kinds)

    def _heard(self, event):
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:
            role, name = "", ""
        self.events.append((event.type, role, name, event.detail1, str(event.any_data)))

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._heard, *self.kinds)


def check_tree(failures, built, pictures):
    """Every window's tree: no unnamed control, the right roles, the boxes named apart."""
    picture = os.path.join(pictures, "tree.bmp")
    write_bmp(picture, 64, 64)
    program = Program(built, {"FirstOpen": 1, "Lang": "&English"}, [picture])
    try:
        tips = program.window("dialog", "Velmora")
        if failures.check(tips is not None, "the first-run tips are not on the bus as a dialog named Velmora"):
            failures.check(not unnamed_controls(tips), f"tips: unnamed {unnamed_controls(tips)}")
            for text in ("Make right-click on program's window to show menu",
                         "To begin work just drag and drop graphic file into washing machine"):
                failures.check(find(tips, "label", text) is not None, f"tips: no label {text!r}")
            ok = find(tips, "push button", "OK")
            failures.check(ok is not None and ok.getState().contains(pyatspi.STATE_IS_DEFAULT),
                           "tips: OK is not the default button")
            key("Return")  # the default button
            failures.check(program.gone("dialog", "Velmora", 10),
                           "tips: Enter did not press OK")

        main = program.window("frame", "Velmora")
        if not failures.check(main is not None, "the main window is not a frame named Velmora"):
            return
        failures.check(main.name == "Velmora \u2014 tree.bmp", f"main window named {main.name!r}, not after its picture")
        failures.check(not unnamed_controls(main), f"main window: unnamed {unnamed_controls(main)}")
        for knob in ("Hide information", "Extract information", "Exit", "Minimize", "Velmora"):
            failures.check(find(main, "push button", knob) is not None, f"main window: no button {knob!r}")
        for caption in ("Hide info", "Extract", "Power"):
            failures.check(find(main, "label", caption) is not None, f"main window: no label {caption!r}")
        drum = find(main, "animation", "Drum")
        if failures.check(drum is not None, "main window: no animation named Drum"):
            failures.check(drum.description == "Picture loaded", f"drum says {drum.description!r} with a picture open")
            actions = drum.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
            failures.check(names == [], f"drum offers {names} while a picture is open")

        key("ctrl+h")
        hide = program.window("dialog", "Hide information")
        if failures.check(hide is not None, "Ctrl+H: no hide dialog on the bus"):
            failures.check(not unnamed_controls(hide), f"hide dialog: unnamed {unnamed_controls(hide)}")
            first = find(hide, "password text", "Enter the password")
            second = find(hide, "password text", "Confirm the password")
            failures.check(first is not None and second is not None, "hide dialog: the password boxes are not named apart")
            step = find(hide, "spin button", "Step")
            if failures.check(step is not None, "hide dialog: no spin button named Step"):
                value = step.queryValue()
                failures.check((value.currentValue, value.minimumValue, value.maximumValue) == (20, 2, 500),
                               f"step box: value {value.currentValue} in {value.minimumValue}..{value.maximumValue}")
            failures.check(find(hide, "combo box", "Base color") is not None, "hide dialog: no combo box Base color")
            failures.check(find(hide, "text", "Message text") is not None, "hide dialog: no text box Message text")
            for label in ("Enter the password", "Confirm the password", "Step", "Base color"):
                failures.check(find(hide, "label", label) is not None, f"hide dialog: no label {label!r}")
            key("Escape")
            failures.check(program.gone("dialog", "Hide", 10), "Escape left the hide dialog")

        key("ctrl+e")
        extract = program.window("dialog", "Extract information")
        if failures.check(extract is not None, "Ctrl+E: no extract dialog on the bus"):
            failures.check(not unnamed_controls(extract), f"extract dialog: unnamed {unnamed_controls(extract)}")
            failures.check(find(extract, "password text", "Enter the password") is not None,
                           "extract dialog: the password box is not named by its label")
            key("Escape")
            program.gone("dialog", "Extract", 10)

        key("alt+o")
        options = program.window("dialog", "Options")
        if failures.check(options is not None, "Alt+O: no Options dialog on the bus"):
            failures.check(not unnamed_controls(options), f"Options: unnamed {unnamed_controls(options)}")
            failures.check(find(options, "label", "Saving the initial file") is not None, "Options: no heading label")
            failures.check(len([n for n in walk(options) if n.getRoleName() == "radio button"]) == 3, "Options: not three radio buttons")
            key("Escape")
            program.gone("dialog", "Options", 10)

        about_label = find(main, "push button", "Velmora")
        if about_label is not None:
            about_label.queryAction().doAction(0)  # what a screen reader's "press" does
            about = program.window("dialog", "About")
            if failures.check(about is not None, "the product label's press action opened no About box"):
                failures.check(not unnamed_controls(about), f"About: unnamed {unnamed_controls(about)}")
                failures.check(any(n.getRoleName() == "label" and n.name.startswith("Velmora v") for n in walk(about)),
                               "About: the version is no label")
                key("KP_Enter")  # the default button, from the keypad
                failures.check(program.gone("dialog", "About", 10),
                               "About: keypad Enter did not press OK")
    finally:
        program.finish()


def check_passwords_and_names(failures, built, pictures):
    """No password letter on the bus; the live room and a language switch are heard."""
    picture = os.path.join(pictures, "silent.bmp")
    write_bmp(picture, 64, 64)
    program = Program(built, {"FirstOpen": 0, "Lang": "&English"}, [picture])
    log = EventLog("object:text-changed", "object:property-change:accessible-name", "object:text-caret-moved",
                   "object:state-changed:focused")
    try:
        main = program.window("frame", "Velmora")
        key("ctrl+h")
        hide = program.window("dialog", "Hide information")
        if not failures.check(hide is not None, "Ctrl+H: no hide dialog"):
            return
        focused = [e[1:3] for e in log.events if e[0] == "object:state-changed:focused" and e[3]]
        failures.check(focused[:1] == [("password text", "Enter the password")],
                       f"opening the hide dialog moved the focus to {focused} before the first password box")
        type_text(PASSWORD)
        key("Return")
        type_text(PASSWORD)
        key("Return")  # on to the text box
        pump(1)
        titles_before = sum(1 for e in log.events if e[0].endswith("accessible-name") and e[1] == "dialog")
        type_text("ab")
        heard_room = wait_until(lambda: sum(1 for e in log.events if e[0].endswith("accessible-name")
                                            and e[1] == "dialog") >= titles_before + 2, 10)
        failures.check(heard_room, "typing in the text box sent no name-change event for the room in the title")
        first = find(hide, "password text", "Enter the password")
        if first is not None:
            shown = first.queryText().getText(0, -1)
            failures.check(not any(c in shown for c in PASSWORD), f"the password box's text reads {shown!r}")
        key("Escape")
        program.gone("dialog", "Hide", 10)

        key("ctrl+e")
        extract = program.window("dialog", "Extract information")
        if failures.check(extract is not None, "Ctrl+E: no extract dialog"):
            type_text(PASSWORD)
            pump(1)
            key("Escape")
            program.gone("dialog", "Extract", 10)

        from_boxes = [e for e in log.events if e[1] == "password text" and e[0].startswith("object:text-changed")]
        failures.check(len(from_boxes) >= 3 * len(PASSWORD),
                       f"only {len(from_boxes)} text events came from the password boxes: the listener heard nothing")
        leaks = [e for e in from_boxes if any(c in e[4] for c in PASSWORD)]
        failures.check(not leaks, f"password letters on the bus: {leaks[:5]}")
        failures.check(all(set(e[4]) <= {BULLET} for e in from_boxes if e[0].endswith(":insert")),
                       f"a password box sent more than bullets: {[e[4] for e in from_boxes][:5]}")

        # A language switch renames what is on the screen at once.
        renamed_before = len(log.events)
        choose_language(failures, program, "Russian")
        failures.check(wait_until(lambda: find(main, "push button", "Hide information") is None, 10),
                       "after a language switch a knob still reads Hide information")
        failures.check(not unnamed_controls(main), f"main window in Russian: unnamed {unnamed_controls(main)}")
        renames = [e for e in log.events[renamed_before:] if e[0].endswith("accessible-name")]
        failures.check(len(renames) >= 4, f"a language switch sent {len(renames)} name-change events")
    finally:
        log.close()
        program.finish()


def shown_x_windows(program):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid)],
                           capture_output=True, text=True)
    return set(found.stdout.split())


def menu_opens(program, *keys):
    """Whether the keys bring up a menu: a new window on the X server (AT-SPI lists no popups)."""
    before = shown_x_windows(program)
    key(*keys)
    return wait_until(lambda: shown_x_windows(program) - before, 10)


class FocusLog:
    """The name of what last took the focus, as a screen reader follows it through a menu."""

    def __init__(self, within=None):
        self.last = None
        if within is not None:
            self.last = next((n.name for n in walk(within) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused")

    def _heard(self, event):
        if event.detail1:
            try:
                self.last = event.source.name
            except Exception:
                pass

    def move_to(self, name, step="Down", tries=12):
        for _ in range(tries):
            if wait_until(lambda: self.last == name, 1):
                return True
            key(step)
        return False

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._heard, "object:state-changed:focused")


def choose_language(failures, program, pack, language_item="Language"):
    """From the keyboard: Shift+F10, down to Language, into it, down to the pack, Enter."""
    focus = FocusLog()
    try:
        if not failures.check(menu_opens(program, "shift+F10"), "Shift+F10 opened no menu"):
            return
        if not failures.check(focus.move_to(language_item), f"the menu's {language_item} item took no focus"):
            key("Escape")
            return
        key("Right")
        if not failures.check(focus.move_to(pack), f"no {pack} in the Language submenu"):
            key("Escape", "Escape")
            return
        key("Return")
        pump(1)
    finally:
        focus.close()


def focused_in(window, role=None):
    """What has the keyboard inside the window (of that role), once Qt says so on the bus."""
    return next((n for n in walk(window) if n.getState().contains(pyatspi.STATE_FOCUSED)
                 and role in (None, n.getRoleName())), None)


def active_frame(program):
    return next((w for w in program.windows() if w.getState().contains(pyatspi.STATE_ACTIVE)), None)


def minimize_and_start_again(failures, program, main, label):
    """Minimize from the menu by keys (the pack is Russian by now), then back the keyboard way
    with no tray to click: starting the program again hands over to the running one, which
    comes back on the screen with the keyboard."""
    focus = FocusLog()
    try:
        if not failures.check(menu_opens(program, "Menu"), f"{label}: the Menu key opened no menu"):
            return
        if not failures.check(focus.move_to("\u0421\u0432\u0435\u0440\u043d\u0443\u0442\u044c"),
                              f"{label}: the menu's Minimize took no focus"):
            key("Escape")
            return
        key("Return")
    finally:
        focus.close()
    if label == "openbox":  # with no window manager nobody iconifies a window
        failures.check(wait_until(lambda: active_frame(program) is None, 10), f"{label}: Minimize left the window active")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    second = subprocess.run([os.path.join(program.folder, "velmora")], env=env, timeout=60)
    failures.check(second.returncode == 0, f"{label}: the second start ended with {second.returncode}")
    failures.check(wait_until(lambda: active_frame(program) == main and showing(main), 10),
                   f"{label}: the second start did not bring the window back with the keyboard")


def keyboard_run(failures, built, pictures, label):
    """From start to exit without a mouse: tips off, open, hide, extract, Options, language,
    help, minimise and back, exit."""
    picture = os.path.join(pictures, f"keys-{label}.bmp")
    write_bmp(picture, 64, 64)
    program = Program(built, {"FirstOpen": 1, "Lang": "&English", "k": 2})
    try:
        tips = program.window("dialog", "Velmora")
        if not failures.check(tips is not None, f"{label}: no tips at the first start"):
            return
        failures.check(wait_until(lambda: focused_in(tips, "check box"), 10), f"{label}: nothing in the tips has the keyboard")
        key("space", "Return")  # the box has the focus: tick it; Enter presses OK
        main = program.window("frame", "Velmora")
        failures.check(program.gone("dialog", "Velmora", 10), f"{label}: tips stay")
        failures.check(wait_until(lambda: active_frame(program) == main, 10), f"{label}: no active window after the tips")
        drum = find(main, "animation", "Drum")
        if drum is not None:
            actions = drum.queryAction()
            failures.check([actions.getName(i) for i in range(actions.nActions)] == ["Open graphics"],
                           f"{label}: the empty drum offers no Open action")
            failures.check(drum.description == "No picture open", f"{label}: the empty drum says {drum.description!r}")

        key("ctrl+o")
        dialog = wait_until(lambda: next((w for w in program.windows() if w.getRoleName() in ("dialog", "file chooser")
                                          and w.getState().contains(pyatspi.STATE_ACTIVE)), None), 15)
        if not failures.check(dialog is not None, f"{label}: Ctrl+O opened no file dialog"):
            return
        failures.check(wait_until(lambda: focused_in(dialog, "text"), 10), f"{label}: the file dialog's name box lacks the keyboard")
        type_text(picture)
        key("Return")
        failures.check(wait_until(lambda: main.name.endswith(os.path.basename(picture)), 10),
                       f"{label}: the picture did not open (window named {main.name!r})")

        key("ctrl+h")
        hide = program.window("dialog", "Hide information")
        if not failures.check(hide is not None, f"{label}: Ctrl+H opened no hide dialog"):
            return
        type_text(PASSWORD)
        key("Return")
        type_text(PASSWORD)
        key("Return")
        type_text("by keys alone")
        key("ctrl+Return")
        done = program.window("alert", "Velmora", 20)
        if failures.check(done is not None, f"{label}: no message after the hide"):
            failures.check(not unnamed_controls(done), f"{label}: message box: unnamed {unnamed_controls(done)}")
        saved = os.path.join(os.path.dirname(picture), f"keys-{label}_New_1.bmp")
        failures.check(wait_until(lambda: os.path.exists(saved), 10), f"{label}: the hide wrote no {saved}")
        key("Return")  # the message's OK
        failures.check(wait_until(lambda: active_frame(program) == main, 10), f"{label}: no active window after the hide")

        key("ctrl+o")
        dialog = wait_until(lambda: next((w for w in program.windows() if w.getRoleName() in ("dialog", "file chooser")
                                          and w.getState().contains(pyatspi.STATE_ACTIVE)), None), 15)
        failures.check(dialog is not None and wait_until(lambda: focused_in(dialog, "text"), 10),
                       f"{label}: the second file dialog's name box lacks the keyboard")
        type_text(saved)
        key("Return")
        wait_until(lambda: main.name.endswith(os.path.basename(saved)), 10)
        key("ctrl+e")
        extract = program.window("dialog", "Extract information")
        if failures.check(extract is not None, f"{label}: Ctrl+E opened no extract dialog"):
            type_text(PASSWORD)
            key("Return")
            memo = wait_until(lambda: next((n for n in walk(extract) if n.getRoleName() == "text" and n.name == "Message text"
                                            and n.queryText().getText(0, -1).strip()), None), 20)
            failures.check(memo is not None and "by keys alone" in memo.queryText().getText(0, -1),
                           f"{label}: the extract did not show the text")
            key("Tab")  # Save as text file is reachable with Tab after the text box
            focused = wait_until(lambda: next((n for n in walk(extract) if n.getState().contains(pyatspi.STATE_FOCUSED)), None), 5)
            failures.check(focused is not None and focused.name == "Save as text file",
                           f"{label}: Tab after the text box reached {describe(focused) if focused else None}")
            key("ctrl+KP_Enter")  # the second press closes picture and dialog
            failures.check(program.gone("dialog", "Extract", 10) and wait_until(lambda: main.name == "Velmora", 10),
                           f"{label}: Ctrl+keypad Enter did not end the extract and close the picture")
        failures.check(wait_until(lambda: active_frame(program) == main, 10), f"{label}: no active window after the extract")

        key("alt+o")
        options = program.window("dialog", "Options")
        if failures.check(options is not None, f"{label}: Alt+O opened no Options"):
            focus = FocusLog(options)
            try:  # the arrows move the focus, as a screen reader follows it; Space chooses
                failures.check(focus.move_to("Don't save", "Up"), f"{label}: the arrows did not reach Don't save")
            finally:
                focus.close()
            key("space", "KP_Enter")
            failures.check(program.gone("dialog", "Options", 10),
                           f"{label}: keypad Enter did not confirm Options")

        choose_language(failures, program, "Russian")
        failures.check(wait_until(lambda: find(main, "push button", "Hide information") is None, 10),
                       f"{label}: the language did not change")
        failures.check(wait_until(lambda: active_frame(program) == main, 10),
                       f"{label}: no active window after the language choice")
        failures.check(menu_opens(program, "Menu"), f"{label}: the Menu key opened no menu after a language choice")
        key("Escape")

        key("F1")
        failures.check(program.window(None, "Velmora Help") is not None, f"{label}: F1 opened no help")
        key("Escape")
        failures.check(program.gone(None, "Velmora Help", 10), f"{label}: help stays")
        failures.check(wait_until(lambda: active_frame(program) == main, 10), f"{label}: no active window after the help")

        minimize_and_start_again(failures, program, main, label)

        key("alt+x")
        try:
            program.process.wait(20)
        except subprocess.TimeoutExpired:
            failures.check(False, f"{label}: Alt+X did not end the program")
            return
        settings = program.settings()
        for line in ("FirstOpen=0", "Lang=&Russian", "k=1"):
            failures.check(line in settings.splitlines(), f"{label}: the settings lack {line}: {settings!r}")
    finally:
        program.finish()


def main():
    built = sys.argv[1]
    label = sys.argv[2] if len(sys.argv) > 2 else "bare X"
    failures = Failures()
    pictures = tempfile.mkdtemp(prefix="velmora-pictures-")
    try:
        if label == "bare X":
            check_tree(failures, built, pictures)
            check_passwords_and_names(failures, built, pictures)
        keyboard_run(failures, built, pictures, label)
    finally:
        shutil.rmtree(pictures, ignore_errors=True)
    if failures.items:
        print(f"accessibility ({label}): {len(failures.items)} failed", flush=True)
        return 1
    print(f"accessibility ({label}): all good", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
