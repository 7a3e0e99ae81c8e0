#!/usr/bin/env python3
"""The screens as a screen reader and a keyboard-only member meet them.

Starts the substitute service and the real application, then, with the keyboard alone (xdotool),
goes from the campus code to the sign-in, the home and profile tabs, a book and its borrow sheet,
and borrows the book, which opens the reader. On every screen it reads the accessible tree with
pyatspi and fails on a control without a name, an image without a description, a screen without
a heading, and a state that differs from the drawn one; and on a Tab that leaves the open sheet.

Usage (inside a display, a session bus and an unlocked keyring; see run_accessibility.sh):
    test_accessibility.py HALORA HALORA_SERVICE
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi

# Roles a member acts on: each needs a name a screen reader can say.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_MENU_ITEM,
}
IMAGE_ROLES = {pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


class Timeout(Exception):
    pass


def wait_for(what, probe, timeout=30.0):
    """Polls `probe` until it returns something true; raises Timeout naming `what`."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # a node that went away mid-read: try again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout("timed out waiting for " + what)
        time.sleep(0.1)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# --- the accessible tree ---------------------------------------------------------------------

def states(node):
    return node.getState()


def showing(node):
    state = states(node)
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


def walk(node, path=()):
    """Yields (node, path) for every showing node under `node`, itself included."""
    try:
        if not showing(node):
            return
        path = path + ("%s '%s'" % (node.getRoleName(), node.name),)
        yield node, path
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                yield from walk(child, path)
    except Exception:  # the node went away while it was read
        return


class App:
    def __init__(self, pid):
        self.pid = pid
        self.root = None

    def find_root(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.pid:
                self.root = app
                return app
        return None

    def nodes(self):
        self.root.clear_cache()
        return list(walk(self.root))

    def find(self, role, name=None, contains=None):
        for node, _ in self.nodes():
            if node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if contains is not None and contains not in node.name:
                continue
            return node
        return None

    def wait(self, what, role, name=None, contains=None, timeout=30.0):
        return wait_for(what, lambda: self.find(role, name, contains), timeout)

    def focused(self):
        """The node with the keyboard focus: the deepest one read as focused (the focus scopes
        around it read focused too)."""
        found = None
        for node, _ in self.nodes():
            if states(node).contains(pyatspi.STATE_FOCUSED):
                found = node
        return found

    def focused_name(self):
        node = self.focused()
        return "%s '%s'" % (node.getRoleName(), node.name) if node else "nothing"


def is_inside(node, ancestor):
    while node is not None:
        if node == ancestor:
            return True
        node = node.parent
    return False


def sensitive(node):
    node.clear_cache()
    state = states(node)
    return state.contains(pyatspi.STATE_SENSITIVE) and state.contains(pyatspi.STATE_ENABLED)


def checked(node):
    node.clear_cache()
    return states(node).contains(pyatspi.STATE_CHECKED)


def audit(app, screen):
    """Every showing control has a name; every showing image a description; a screen has a
    heading."""
    nodes = app.nodes()
    headings = 0
    for node, path in nodes:
        role = node.getRole()
        named = node.name.strip() != ""
        focusable = states(node).contains(pyatspi.STATE_FOCUSABLE)
        if (role in CONTROL_ROLES or focusable) and not named:
            fail("%s: unnamed %s at %s" % (screen, node.getRoleName(), " / ".join(path)))
        if role in IMAGE_ROLES and not named:
            fail("%s: image without a description at %s" % (screen, " / ".join(path)))
        if role == pyatspi.ROLE_HEADING and named:
            headings += 1
    check(headings > 0, "%s: no heading" % screen)
    print("%s: %d nodes read, %d headings" % (screen, len(nodes), headings), flush=True)


# --- the keyboard ----------------------------------------------------------------------------

def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def key(*names):
    for name in names:
        xdotool("key", "--clearmodifiers", name)


def type_text(text):
    xdotool("type", "--delay", "30", text)


def is_shelf_book(node):
    """A book of a home shelf: a button in a list other than the banners."""
    parent = node.parent
    return (node.getRole() == pyatspi.ROLE_PUSH_BUTTON and parent is not None
            and parent.getRole() == pyatspi.ROLE_LIST and parent.name != "Banner")


def tab_until(app, what, predicate, limit=60, backwards=False):
    """Presses Tab (Shift+Tab) until the focused node satisfies `predicate`."""
    for _ in range(limit):
        node = app.focused()
        if node is not None and predicate(node):
            return node
        key("shift+Tab" if backwards else "Tab")
        time.sleep(0.05)
        wait_for("the focus to settle", lambda: app.focused() is not None, timeout=5)
    raise Timeout("Tab never reached " + what + "; focus on " + app.focused_name())


def wait_focus(app, what, predicate, timeout=15.0):
    try:
        return wait_for(what, lambda: (lambda n: n if n is not None and predicate(n) else None)(
            app.focused()), timeout)
    except Timeout:
        raise Timeout("focus never on " + what + "; focus on " + app.focused_name())


# --- the screens -----------------------------------------------------------------------------

def campus_screen(app):
    field = wait_focus(app, "the campus code field at start",
                       lambda n: n.getRole() == pyatspi.ROLE_TEXT
                       and n.name == "Kode Perguruan Tinggi", timeout=60)
    audit(app, "campus")
    lanjut = app.find(pyatspi.ROLE_PUSH_BUTTON, "Lanjut")
    check(lanjut is not None and not sensitive(lanjut),
          "campus: 'Lanjut' is drawn disabled with no code but reads enabled")
    type_text("UNHAL")
    wait_for("'Lanjut' to read enabled once a code is typed", lambda: sensitive(lanjut), 10)
    check(app.focused() is not None and app.focused().name == field.name,
          "campus: typing moved the focus off the field")
    key("Return")


def sign_in_screen(app):
    wait_focus(app, "the username field as the sign-in opens",
               lambda n: n.name == "Username", timeout=30)
    audit(app, "sign-in")
    masuk = app.find(pyatspi.ROLE_PUSH_BUTTON, "Masuk")
    check(masuk is not None and not sensitive(masuk),
          "sign-in: 'Masuk' is drawn disabled with empty fields but reads enabled")
    check(app.find(pyatspi.ROLE_LINK, "Lupa Password/Username") is not None,
          "sign-in: the recovery link is missing from the tree")
    eye = app.find(pyatspi.ROLE_CHECK_BOX, "Tampilkan password")
    check(eye is not None, "sign-in: the show-password switch is missing from the tree")

    type_text("ani")
    key("Tab")
    wait_focus(app, "the password field after Tab", lambda n: n.name == "Password")
    type_text("halora123")
    wait_for("'Masuk' to read enabled once both fields are filled", lambda: sensitive(masuk), 10)

    # The switch follows the password field in the tab order; Space shows the password.
    if eye is not None:
        check(not checked(eye), "sign-in: the password is drawn hidden but the switch reads on")
        key("Tab")
        wait_focus(app, "the show-password switch after Tab",
                   lambda n: n.name == "Tampilkan password")
        key("space")
        wait_for("the switch to read on once the password shows", lambda: checked(eye), 5)
        key("space")
        wait_for("the switch to read off once the password hides", lambda: not checked(eye), 5)
        key("shift+Tab")
        wait_focus(app, "the password field after Shift+Tab", lambda n: n.name == "Password")
    key("Return")


def home_screen(app):
    app.wait("the greeting on the home tab", pyatspi.ROLE_HEADING, contains="Hai ", timeout=60)
    wait_for("a book on a shelf", lambda: any(is_shelf_book(node) for node, _ in app.nodes()), 60)
    audit(app, "home")
    tabs = {name: app.find(pyatspi.ROLE_PAGE_TAB, name)
            for name in ("Beranda", "Cari", "Buku Saya", "Akun")}
    for name, tab in tabs.items():
        check(tab is not None, "home: the tab '%s' is missing from the tree" % name)
    if all(tabs.values()):
        def selected(name):
            tabs[name].clear_cache()
            return states(tabs[name]).contains(pyatspi.STATE_SELECTED)
        check(selected("Beranda") and not selected("Akun"),
              "home: the tabs' selected states differ from the drawn one")
        # The shell's tabs by Ctrl+number, each read as selected once it shows.
        key("ctrl+4")
        wait_for("'Akun' to read selected after Ctrl+4", lambda: selected("Akun"), 10)
        app.wait("the profile screen", pyatspi.ROLE_HEADING, "Akun Saya")
        audit(app, "profile")
        theme = app.find(pyatspi.ROLE_CHECK_BOX, "Mode Gelap")
        check(theme is not None, "profile: the dark mode switch is missing from the tree")
        key("ctrl+1")
        wait_for("'Beranda' to read selected after Ctrl+1",
                 lambda: selected("Beranda") and not selected("Akun"), 10)

    # Tab reaches a shelf; the arrow keys move along it; Enter opens the book.
    first = tab_until(app, "a book on a shelf", is_shelf_book)
    key("Right")
    second = wait_focus(app, "the next book after the right arrow",
                        lambda n: is_shelf_book(n) and n != first)
    key("Left")
    wait_focus(app, "the first book again after the left arrow", lambda n: n == first)
    check(second.name != first.name, "home: two books on a shelf read the same name")
    key("Return")
    return first.name


def book_screen(app, card):
    app.wait("the book screen", pyatspi.ROLE_HEADING, "Detail Buku", timeout=30)
    # The card read "title, author" (after its rank on a ranked shelf): the screen's heading is
    # that title.
    wait_for("the book's title as a heading", lambda: any(
        node.getRole() == pyatspi.ROLE_HEADING and node.name not in ("", "Detail Buku")
        and node.name in card for node, _ in app.nodes()), 30)
    audit(app, "book")
    check(app.find(pyatspi.ROLE_IMAGE, contains="Sampul buku") is not None,
          "book: the cover has no description")
    action = wait_focus(app, "the borrow button as the book screen opens",
                        lambda n: n.name == "Pinjam / Sewa Buku", timeout=30)
    wait_for("the borrow button to read enabled", lambda: sensitive(action), 30)

    # The sheet takes the keys, keeps Tab inside and gives the keys back on Escape.
    key("Return")
    sheet = app.wait("the borrow sheet", pyatspi.ROLE_DIALOG, "Pinjam / Sewa Buku")
    wait_focus(app, "the borrow sheet's content", lambda n: is_inside(n, sheet), timeout=10)
    audit(app, "borrow sheet")
    for step in range(12):
        key("Tab")
        time.sleep(0.05)
        node = wait_for("the focus in the sheet", app.focused, 5)
        if not check(is_inside(node, sheet),
                     "borrow sheet: Tab %d left the sheet for %s" % (step + 1, app.focused_name())):
            break
    key("Escape")
    wait_for("the sheet to close on Escape",
             lambda: app.find(pyatspi.ROLE_DIALOG, "Pinjam / Sewa Buku") is None, 10)
    wait_focus(app, "the borrow button again after the sheet closed",
               lambda n: n.name == "Pinjam / Sewa Buku", timeout=10)


def borrow(app):
    """Borrows the open book with the keyboard: the free loan, then the action, which then
    reads "Pinjam" and opens the reader."""
    key("Return")
    app.wait("the borrow sheet again", pyatspi.ROLE_DIALOG, "Pinjam / Sewa Buku")
    loan = tab_until(app, "the free loan", lambda n: n.getRole() == pyatspi.ROLE_RADIO_BUTTON
                     and n.name.startswith("Pinjam"))
    check(sensitive(loan), "borrow sheet: the free loan is drawn choosable but reads disabled")
    key("space")
    wait_for("the free loan to read chosen", lambda: checked(loan), 10)
    kirim = tab_until(app, "the sheet's action 'Pinjam'",
                      lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Pinjam")
    wait_for("'Pinjam' to read enabled once a choice is made", lambda: sensitive(kirim), 10)
    key("Return")
    alert = app.wait("the success banner as an alert", pyatspi.ROLE_ALERT, timeout=30)
    check(alert.name.strip() != "", "borrow: the success banner is announced without text")
    # The loan opens the reader in place of the book screen.
    wait_for("the reader to replace the book screen",
             lambda: app.find(pyatspi.ROLE_HEADING, "Detail Buku") is None, 30)


def reader_screen(app):
    """The reader: the book's title as its heading, named tools reached by Tab, the page
    number read out, and Escape as the way back."""
    app.wait("the reader's title", pyatspi.ROLE_HEADING, timeout=30)
    wait_for("the page number", lambda: any(
        node.name.startswith("Halaman ") for node, _ in app.nodes()), 30)
    audit(app, "reader")
    tab_until(app, "the reader's search", lambda n: n.name == "Cari dalam buku")
    key("Escape")
    wait_for("Escape to leave the reader", lambda: not any(
        node.name == "Cari dalam buku" for node, _ in app.nodes()), 15)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    halora, service = sys.argv[1], sys.argv[2]
    scratch = tempfile.mkdtemp()
    processes = []
    try:
        port = free_port()
        processes.append(subprocess.Popen(
            [service, "--data", os.path.join(scratch, "service"), "--port", str(port)],
            stdout=subprocess.DEVNULL))

        def service_up():
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                return True
            except OSError:
                return False
        wait_for("the service to listen", service_up, 60)

        # The accessibility bus runs before the application starts, so that it joins it.
        pyatspi.Registry.getDesktop(0)
        environment = dict(os.environ, HALORA_SERVICE_URL="http://127.0.0.1:%d" % port,
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        application = subprocess.Popen([halora], env=environment)
        processes.append(application)
        app = App(application.pid)
        wait_for("the application on the accessibility bus", app.find_root, 60)
        window = wait_for("the application's window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(application.pid)],
            capture_output=True, text=True).stdout.split(), 60)[0]
        xdotool("windowfocus", "--sync", window)

        steps = [("campus", campus_screen), ("sign-in", sign_in_screen), ("home", home_screen)]
        title = None
        for name, step in steps:
            print("== " + name, flush=True)
            title = step(app)
        print("== book '%s'" % title, flush=True)
        book_screen(app, title)
        print("== borrow", flush=True)
        borrow(app)
        print("== reader", flush=True)
        reader_screen(app)
    except Timeout as error:
        fail(str(error))
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(scratch, ignore_errors=True)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
