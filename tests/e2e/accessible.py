"""Finds a control of a running program in the accessibility tree (AT-SPI), as a screen reader does.

    accessible.py PID ROLE NAME    prints "X Y W H", the screen rectangle of the first control shown
                                   on screen whose role (as AT-SPI names it: "push button", "text"...)
                                   and accessible name are ROLE and NAME; exits 1 when there is none
    accessible.py PID ROLE NAME --enabled   exits 0 when that control is shown and enabled, else 1
    accessible.py PID ROLE NAME --text      prints the text that control holds; exits 1 when there is none
    accessible.py PID              prints every control shown, "ROLE|NAME|X Y W H" a line

The program must have its accessibility switched on (Qt: QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# A settings window has a few hundred objects; a bound keeps a broken tree from taking forever.
MAX_OBJECTS = 5000


def shown(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def shown_controls(app):
    """The objects shown on screen, depth first, at most MAX_OBJECTS looked at."""
    stack = [app]
    seen = 0
    while stack and seen < MAX_OBJECTS:
        node = stack.pop()
        seen += 1
        try:
            # Hidden subtrees (another settings page, a closed panel) hold nothing on screen.
            if node is not app and not shown(node):
                continue
            yield node
            stack.extend(node.get_child_at_index(i) for i in reversed(range(node.get_child_count())))
        except GLib.Error:
            continue


def rect(node):
    r = node.get_extents(Atspi.CoordType.SCREEN)
    return f"{r.x} {r.y} {r.width} {r.height}"


def main():
    pid = int(sys.argv[1])
    wanted = sys.argv[2:4] if len(sys.argv) >= 4 else None
    ask = sys.argv[4] if len(sys.argv) >= 5 else None
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for node in shown_controls(app):
            if wanted is None:
                print(f"{node.get_role_name()}|{node.get_name()}|{rect(node)}")
            elif [node.get_role_name(), node.get_name()] == wanted:
                if ask == "--enabled":
                    return 0 if node.get_state_set().contains(Atspi.StateType.ENABLED) else 1
                print(node.get_text(0, -1) if ask == "--text" else rect(node))
                return 0
    return 0 if wanted is None else 1


if __name__ == "__main__":
    sys.exit(main())
