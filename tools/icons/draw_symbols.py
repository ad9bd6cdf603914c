#!/usr/bin/env python3
"""Writes Orvi's symbol icons: 24x24 line drawings in white (the views tint them).

Run from the repository root: python3 tools/icons/draw_symbols.py
Each entry is the SVG body of one symbol; "F" marks a filled shape, everything else is stroked.
"""
import pathlib

OUT = pathlib.Path("app/Support/resources/icons")

S = 'fill="none" stroke="#fff" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"'
F = 'fill="#fff" stroke="#fff" stroke-width="1.8" stroke-linejoin="round"'


def g(body, style=S):
    return f'<g {style}>{body}</g>'


def circle(cx, cy, r, style=S):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {style}/>'


def path(d, style=S):
    return f'<path d="{d}" {style}/>'


# Shared parts.
TRIANGLE = "M12 3.5 L21.5 20 H2.5 Z"
LOCK_BODY = "M5.5 11 H18.5 V20.5 H5.5 Z"
LOCK_SHACKLE = "M8 11 V8 A4 4 0 0 1 16 8 V11"
CALENDAR = path("M4 5.5 H20 V20 H4 Z") + path("M4 10 H20 M8 3.5 V7 M16 3.5 V7")
CUP = path("M4 9 H16 V13 A5 5 0 0 1 11 18 H9 A5 5 0 0 1 4 13 Z") + path("M16 10.5 H17.5 A2.5 2.5 0 0 1 17.5 15.5 H15.5") + path("M3 21 H17")
CUP_FILL = path("M4 9 H16 V13 A5 5 0 0 1 11 18 H9 A5 5 0 0 1 4 13 Z", F) + path("M16 10.5 H17.5 A2.5 2.5 0 0 1 17.5 15.5 H15.5") + path("M3 21 H17")
GEAR = "".join(
    path(f"M12 2.8 V5.2", S).replace("<path", f'<path transform="rotate({a} 12 12)"') for a in range(0, 360, 45)
) + circle(12, 12, 6.2) + circle(12, 12, 2.4)
DOC = "M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"
PIN = "M9 3.5 H15 L14 9 L17.5 13 H6.5 L10 9 Z M12 13 V20.5"
FUNNEL = "M7 8.5 H17 M9 12 H15 M11 15.5 H13"
SPEAKER = "M4 9.5 H7.5 L12 5.5 V18.5 L7.5 14.5 H4 Z"
BUBBLE_L = "M3 5 H14 V13 H8 L5 16 V13 H3 Z"
BUBBLE_R = "M10 15 V17 H16 L19 20 V17 H21 V9 H16.5"
MUSIC_NOTE = path("M9 17.5 V5 L18 3.5 V15", S) + circle(6.5, 17.5, 2.5, F) + circle(15.5, 15, 2.5, F)
SLASH = path("M3.5 3.5 L20.5 20.5")

ICONS = {
    "arrow.counterclockwise": path("M5 12 A7 7 0 1 0 7.1 7") + path("M6.5 3 V7.5 H11"),
    "arrow.up.arrow.down": path("M8 20 V4 M4.5 7.5 L8 4 L11.5 7.5 M16 4 V20 M12.5 16.5 L16 20 L19.5 16.5"),
    "arrow.up.right.square": path("M11 4 H4 V20 H20 V13") + path("M13 3.5 H20.5 V11 M20.5 3.5 L11 13"),
    "backward.fill": path("M12 6 V18 L3.5 12 Z M20.5 6 V18 L12 12 Z", F),
    "bell.badge": path("M5.5 17 H18.5 L17 14.5 V10.5 A5 5 0 0 0 7 10.5 V14.5 Z M10 19.5 A2 2 0 0 0 14 19.5") + circle(18.5, 5.5, 2.8, F),
    "bolt.fill": path("M13.5 2.5 L5 13.5 H11 L10 21.5 L19 10 H13 Z", F),
    "bubble.left.and.bubble.right": path(BUBBLE_L) + path(BUBBLE_R),
    "bubble.left.and.text.bubble.right": path(BUBBLE_L) + path(BUBBLE_R) + path("M6 8 H11 M6 10.5 H9.5"),
    "calendar": CALENDAR,
    "calendar.badge.checkmark": CALENDAR + path("M8.5 15 L11 17.5 L15.5 13"),
    "calendar.badge.plus": CALENDAR + path("M12 12.5 V17.5 M9.5 15 H14.5"),
    "checkmark": path("M4.5 12.5 L9.5 17.5 L19.5 6.5"),
    "chevron.down": path("M5.5 9 L12 15.5 L18.5 9"),
    "chevron.up": path("M5.5 15 L12 8.5 L18.5 15"),
    "circle.fill": circle(12, 12, 8.5, F),
    "clock.arrow.circlepath": path("M4 12 A8 8 0 1 0 6.4 6.3") + path("M6 2.5 V6.8 H10.3") + path("M12 8 V12 L15 14"),
    "cup.and.saucer": CUP,
    "cup.and.saucer.fill": CUP_FILL,
    "delete.left": path("M8.5 5 H20.5 V19 H8.5 L2.5 12 Z") + path("M11.5 9 L16.5 15 M16.5 9 L11.5 15"),
    "doc": path(DOC),
    "doc.on.clipboard": path("M8 4.5 H5 V21 H19 V4.5 H16") + path("M8.5 3 H15.5 V6.5 H8.5 Z") + path("M8.5 11 H15.5 M8.5 14.5 H15.5 M8.5 18 H12.5"),
    "doc.on.doc": path("M8.5 7 H17 V21 H8.5 Z") + path("M5.5 17 V3.5 H14"),
    "dot.radiowaves.left.and.right": circle(12, 12, 2, F) + path("M8 8 A5.6 5.6 0 0 0 8 16 M16 8 A5.6 5.6 0 0 1 16 16 M5 5 A9.9 9.9 0 0 0 5 19 M19 5 A9.9 9.9 0 0 1 19 19"),
    "ellipsis.circle": circle(12, 12, 9) + circle(8, 12, 1.1, F) + circle(12, 12, 1.1, F) + circle(16, 12, 1.1, F),
    "exclamationmark.circle.fill": circle(12, 12, 9.5, F) + path('M12 7 V13', 'fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round"') + circle(12, 16.8, 1.3, 'fill="#000"'),
    "exclamationmark.lock": path(LOCK_BODY) + path(LOCK_SHACKLE) + path("M12 13.5 V16.5") + circle(12, 18.8, 0.6, F),
    "exclamationmark.triangle": path(TRIANGLE) + path("M12 9.5 V14") + circle(12, 17, 0.6, F),
    "exclamationmark.triangle.fill": path(TRIANGLE, F) + path('M12 9.5 V14', 'fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round"') + circle(12, 17.2, 1.2, 'fill="#000"'),
    "figure.wave": circle(10, 4.5, 2) + path("M10 8 V15 L7 21 M10 15 L13 21 M10 9.5 L5.5 12.5 M10 9.5 L15 7 L17.5 3.5"),
    "film": path("M4 3.5 H20 V20.5 H4 Z M8 3.5 V20.5 M16 3.5 V20.5 M4 8 H8 M4 12 H8 M4 16 H8 M16 8 H20 M16 12 H20 M16 16 H20"),
    "folder": path("M3 6 H9.5 L11.5 8 H21 V19.5 H3 Z"),
    "forward.end.fill": path("M4 6 V18 L12 12 Z M12 6 V18 L20 12 Z", F) + path("M20.5 6 V18"),
    "forward.fill": path("M3.5 6 V18 L12 12 Z M12 6 V18 L20.5 12 Z", F),
    "gamecontroller": path("M7 8 H17 A4.5 4.5 0 0 1 21 14 L20 17.5 A2 2 0 0 1 16.5 18.3 L14.5 15.5 H9.5 L7.5 18.3 A2 2 0 0 1 4 17.5 L3 14 A4.5 4.5 0 0 1 7 8 Z") + path("M8 10.5 V14 M6.25 12.25 H9.75") + circle(15.5, 11.5, 0.7, F) + circle(17, 13.5, 0.7, F),
    "gearshape": GEAR,
    "gearshape.2": GEAR.replace('cx="12" cy="12"', 'cx="12" cy="12"').replace("<path", '<path').join(["<g transform=\"translate(-2 -2) scale(0.8)\">", "</g>"]) + "".join(
        path("M18 10.6 V11.8").replace("<path", f'<path transform="rotate({a} 18 18)"') for a in range(0, 360, 60)
    ) + circle(18, 18, 4) + circle(18, 18, 1.3),
    "hand.raised": path("M8 13 V5.5 A1.5 1.5 0 0 1 11 5.5 V11 M11 11 V4 A1.5 1.5 0 0 1 14 4 V11 M14 11 V5.5 A1.5 1.5 0 0 1 17 5.5 V14 A7 7 0 0 1 10 21 A6 6 0 0 1 5 18 L3.5 14.5 A1.5 1.5 0 0 1 6.3 13.3 L8 16"),
    "hourglass": path("M6 3 H18 M6 21 H18 M7 3 C7 9 12 10 12 12 C12 14 7 15 7 21 M17 3 C17 9 12 10 12 12 C12 14 17 15 17 21"),
    "house.fill": path("M3 11 L12 3.5 L21 11", S) + path("M5.5 10 V20.5 H10 V15 H14 V20.5 H18.5 V10 L12 4.8 Z", F),
    "info.circle": circle(12, 12, 9) + path("M12 11 V17") + circle(12, 7.7, 0.6, F),
    "ladybug": path("M6 12 A6 7 0 0 1 18 12 V14 A6 6 0 0 1 6 14 Z") + path("M12 6 V20 M9 6.5 L7.5 3.5 M15 6.5 L16.5 3.5 M6 10 H3 M18 10 H21 M6 15 H3 M18 15 H21") + circle(9, 12, 0.9, F) + circle(15, 12, 0.9, F) + circle(9, 16, 0.9, F) + circle(15, 16, 0.9, F),
    "line.3.horizontal.decrease.circle": circle(12, 12, 9) + path(FUNNEL),
    "line.3.horizontal.decrease.circle.fill": circle(12, 12, 9.5, F) + path(FUNNEL, 'fill="none" stroke="#000" stroke-width="1.8" stroke-linecap="round"'),
    "link": path("M10 14 A3.5 3.5 0 0 0 15 14 L18.5 10.5 A3.5 3.5 0 0 0 13.5 5.5 L12 7 M14 10 A3.5 3.5 0 0 0 9 10 L5.5 13.5 A3.5 3.5 0 0 0 10.5 18.5 L12 17"),
    "lock.fill": path(LOCK_BODY, F) + path(LOCK_SHACKLE),
    "lock.shield": path("M12 2.5 L20 5.5 V11 C20 16 16.5 19.5 12 21.5 C7.5 19.5 4 16 4 11 V5.5 Z") + path("M9 12 H15 V16.5 H9 Z M10.3 12 V10.5 A1.7 1.7 0 0 1 13.7 10.5 V12"),
    "lock.slash": path(LOCK_BODY) + path(LOCK_SHACKLE) + SLASH,
    "lock.trianglebadge.exclamationmark": path("M3.5 11 H13 M3.5 11 V20.5 H11") + path("M6 11 V8 A4 4 0 0 1 14 8 V9") + path("M17.5 11.5 L22 20.5 H13 Z") + path("M17.5 15 V17.3"),
    "magnifyingglass": circle(10.5, 10.5, 6.5) + path("M15.5 15.5 L21 21"),
    "minus.circle": circle(12, 12, 9) + path("M7.5 12 H16.5"),
    "music.note": MUSIC_NOTE.replace('V5 L18 3.5 V15', 'V4 L16 6').replace(circle(15.5, 15, 2.5, F), ''),
    "music.quarternote.3": MUSIC_NOTE,
    "note.text": path("M5 3.5 H19 V20.5 H5 Z") + path("M8.5 8 H15.5 M8.5 12 H15.5 M8.5 16 H12.5"),
    "pause.circle": circle(12, 12, 9) + path("M10 8.5 V15.5 M14 8.5 V15.5"),
    "pause.fill": path("M6.5 4.5 H10 V19.5 H6.5 Z M14 4.5 H17.5 V19.5 H14 Z", F),
    "photo": path("M3 5 H21 V19 H3 Z") + path("M3 16.5 L9 11 L14 16 L16.5 13.5 L21 17.5") + circle(16, 9, 1.5),
    "pin": path(PIN),
    "pin.fill": path(PIN.split(" M12")[0], F) + path("M12 13 V20.5"),
    "pin.slash": path(PIN) + SLASH,
    "play.fill": path("M7 4.5 V19.5 L19.5 12 Z", F),
    "plus": path("M12 4.5 V19.5 M4.5 12 H19.5"),
    "plus.forwardslash.minus": path("M7 3.5 V10.5 M3.5 7 H10.5 M18.5 4 L5.5 20 M13.5 17 H20.5"),
    "questionmark.circle": circle(12, 12, 9) + path("M9.5 9.5 A2.5 2.5 0 1 1 12 12 V13.8") + circle(12, 16.8, 0.6, F),
    "rectangle.split.2x1": path("M3 5 H21 V19 H3 Z M12 5 V19"),
    "safari": circle(12, 12, 9) + path("M15.5 8.5 L13.5 13.5 L8.5 15.5 L10.5 10.5 Z") + circle(12, 12, 0.6, F),
    "speaker.slash": path(SPEAKER) + SLASH,
    "speaker.wave.2.fill": path(SPEAKER, F) + path("M15 9.5 A3.5 3.5 0 0 1 15 14.5 M17.5 7 A7 7 0 0 1 17.5 17"),
    "square.and.pencil": path("M12 4.5 H4.5 V19.5 H19.5 V12") + path("M17.5 3.5 L20.5 6.5 L12 15 H9 V12 Z"),
    "square.grid.2x2": path("M4 4 H10.5 V10.5 H4 Z M13.5 4 H20 V10.5 H13.5 Z M4 13.5 H10.5 V20 H4 Z M13.5 13.5 H20 V20 H13.5 Z"),
    "square.grid.3x3": path("M3.5 3.5 H20.5 V20.5 H3.5 Z M9.2 3.5 V20.5 M14.8 3.5 V20.5 M3.5 9.2 H20.5 M3.5 14.8 H20.5"),
    "square.stack.3d.up.slash": path("M12 3.5 L20.5 8 L12 12.5 L3.5 8 Z M3.5 12 L12 16.5 L20.5 12 M3.5 16 L12 20.5 L20.5 16") + SLASH,
    "text.alignleft": path("M4 6 H20 M4 10 H14 M4 14 H20 M4 18 H12"),
    "text.cursor": path("M9 4 H15 M9 20 H15 M12 4 V20"),
    "timer": circle(12, 13, 8) + path("M12 13 L15 9.5 M10 2.5 H14 M12 2.5 V5"),
    "trash": path("M4 6.5 H20 M9.5 6.5 V4 H14.5 V6.5 M6 6.5 L7 20.5 H17 L18 6.5 M10 10.5 V16.5 M14 10.5 V16.5"),
    "tray": path("M3.5 13.5 L6 5 H18 L20.5 13.5 V19.5 H3.5 Z M3.5 13.5 H8.5 L9.5 16 H14.5 L15.5 13.5 H20.5"),
    "video.fill": path("M2.5 7 H15.5 V17 H2.5 Z", F) + path("M15.5 10.5 L21 7.5 V16.5 L15.5 13.5 Z", F),
    "waveform": path("M3 12 V12 M6 9 V15 M9 5 V19 M12 8 V16 M15 3.5 V20.5 M18 8.5 V15.5 M21 11 V13"),
    "xmark": path("M6 6 L18 18 M18 6 L6 18"),
    "xmark.circle.fill": circle(12, 12, 9.5, F) + path("M8.5 8.5 L15.5 15.5 M15.5 8.5 L8.5 15.5", 'fill="none" stroke="#000" stroke-width="2" stroke-linecap="round"'),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.glob("*.svg"):
        old.unlink()
    for name, body in sorted(ICONS.items()):
        svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">{body}</svg>\n'
        (OUT / f"{name}.svg").write_text(svg)
    print(f"{len(ICONS)} symbols")


if __name__ == "__main__":
    main()
