#!/usr/bin/env python3
"""Draws the core's images into data/core/images, the four-wheelers' into data/zozuzezavur/images and
data/4wheelerfree/images, the spline speed controller's into data/splinespeedcontroller/images, the
plays' and the cog wheels' into their folders under data/utility, the actuators' into
data/razuzedorovider/images and data/utility/<name>/images, the helicopter's into
data/helicopter/images, the trailer's into data/trailer/images, the gun's into data/vivodivud/images,
the missile's into data/missile/images, the track rig's into data/crawlertracks/images,
the airplanes' into data/airplaneextended/images and data/airplanefree/images, and the extra
wheel's into data/utility/extrawheel/images, and the state tools' into data/utility/statemachine/images
and data/multistatecam/images.
the airplanes' into data/airplaneextended/images and data/airplanefree/images, the extra wheel's
into data/utility/extrawheel/images, and the ray caster's and the suspension's into
data/utility/raycaster/images and data/utility/suspension/images.

Every picture the core's layouts and windows name is drawn here from simple shapes and a small
block font, so the bundle needs no drawing program. Each image gets a colour of its own (state
variants a lighter or darker shade of their family's colour), which keeps any two images apart
pixel for pixel; the script refuses to write a set in which two images look the same.

Run from anywhere: python3 scripts/make-core-images.py
"""

import colorsys
import math
import os
import struct
import sys
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data")
IMAGES = os.path.join(DATA, "core", "images")
FOURWHEELER_IMAGES = os.path.join(DATA, "zozuzezavur", "images")
SPLINE_CONTROLLER_IMAGES = os.path.join(DATA, "splinespeedcontroller", "images")

# A 5 x 7 block font: one string of five characters per row, '#' for a set pixel.
FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "3": ["#### ", "    #", "    #", " ### ", "    #", "    #", "#### "],
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "],
    "i": ["  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "],
}
GLYPH_WIDTH, GLYPH_HEIGHT = 5, 7


class Canvas:
    """An RGBA picture with the few drawing operations the images need."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(fill) for _ in range(width * height)]

    def put(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = list(color)

    def rect(self, left, top, width, height, color):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.put(x, y, color)

    def panel(self, color, edge, radius=2):
        """A filled rectangle over the whole canvas with a one-pixel edge and cut corners."""
        for y in range(self.height):
            for x in range(self.width):
                dx = min(x, self.width - 1 - x)
                dy = min(y, self.height - 1 - y)
                if dx + dy < radius - 1:
                    continue
                border = dx == 0 or dy == 0 or dx + dy == radius - 1
                self.put(x, y, edge if border else color)

    def disc(self, cx, cy, radius, color, half=False):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius and not (half and x + 0.5 > cx):
                    self.put(x, y, color)

    def triangle(self, color, outline=None):
        """An upward triangle filling the canvas."""
        for y in range(self.height):
            span = (y + 1) * self.width / (2 * self.height)
            for x in range(self.width):
                if abs(x + 0.5 - self.width / 2) <= span:
                    edge = abs(x + 0.5 - self.width / 2) > span - 1.5 or y == self.height - 1
                    self.put(x, y, outline if (outline and edge) else color)

    def text(self, words, color, scale=1, shadow=None):
        """Draws the words centred, one pixel of spacing between glyphs."""
        advance = (GLYPH_WIDTH + 1) * scale
        width = len(words) * advance - scale
        left = (self.width - width) // 2
        top = (self.height - GLYPH_HEIGHT * scale) // 2
        for offset, paint in (((1, 1), shadow), ((0, 0), color)):
            if paint is None:
                continue
            for index, letter in enumerate(words):
                for row, line in enumerate(FONT[letter]):
                    for column, mark in enumerate(line):
                        if mark == "#":
                            self.rect(left + index * advance + column * scale + offset[0],
                                      top + row * scale + offset[1], scale, scale, paint)

    def png(self):
        raw = b"".join(b"\x00" + bytes(sum((self.pixels[y * self.width + x] for x in range(self.width)), []))
                       for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def shade(hue, lightness, saturation=0.65, alpha=255):
    red, green, blue = colorsys.hls_to_rgb(hue, lightness, saturation)
    return (round(red * 255), round(green * 255), round(blue * 255), alpha)


WHITE = (255, 255, 255, 255)
DARK = (30, 30, 30, 255)
SHADOW = (0, 0, 0, 110)

# The three looks of a button: at rest, under the pointer, pressed.
STATES = [("", 0.45), ("_hover", 0.60), ("_pressed", 0.30)]


class ImageSet:
    """Collects the images by file name; each family takes the next hue."""

    def __init__(self, folder=IMAGES):
        self.folder = folder
        self.images = {}
        self.hues = (index * 0.618033988749895 % 1.0 for index in range(1000))

    def add(self, name, canvas):
        self.images[name] = canvas

    def button(self, name, width, height, words, scale=1, suffixes=STATES):
        """A button face in its state variants, its words written across it."""
        hue = next(self.hues)
        for suffix, lightness in suffixes:
            canvas = Canvas(width, height)
            canvas.panel(shade(hue, lightness), shade(hue, lightness * 0.5))
            if suffix == "_pressed":
                canvas.rect(1, 1, width - 2, 1, shade(hue, lightness * 0.6))
            canvas.text(words, WHITE, scale, SHADOW)
            self.add(name + suffix + ".png", canvas)

    def badge(self, name, size, words, scale=1):
        """A single small picture: a coloured square with its letters."""
        self.button(name, size, size, words, scale, suffixes=[("", 0.42)])

    def write(self):
        seen = {}
        for name, canvas in sorted(self.images.items()):
            key = (canvas.width, canvas.height, tuple(map(tuple, canvas.pixels)))
            if key in seen:
                sys.exit(f"{name} looks exactly like {seen[key]}")
            seen[key] = name
            path = os.path.join(self.folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(canvas.png())


INFO_PICTURE_SIDE = 100


def info_picture(box):
    """The info dialog shows a tool's box picture at its own size in a 100 x 100 square, so every box
    picture is that square: a smaller drawing is enlarged by the largest whole factor that fits, a
    larger one reduced to fit, pixel for pixel, and centred on a clear ground."""
    if (box.width, box.height) == (INFO_PICTURE_SIDE, INFO_PICTURE_SIDE):
        return box
    longer = max(box.width, box.height)
    scale = INFO_PICTURE_SIDE // longer if longer <= INFO_PICTURE_SIDE else INFO_PICTURE_SIDE / longer
    width, height = max(1, int(box.width * scale)), max(1, int(box.height * scale))
    left, top = (INFO_PICTURE_SIDE - width) // 2, (INFO_PICTURE_SIDE - height) // 2
    picture = Canvas(INFO_PICTURE_SIDE, INFO_PICTURE_SIDE)
    for y in range(height):
        for x in range(width):
            source = min(box.height - 1, int(y / scale)) * box.width + min(box.width - 1, int(x / scale))
            picture.put(left + x, top + y, box.pixels[source])
    return picture


def read_png(path):
    """An 8-bit RGBA picture, non-interlaced, as a canvas: the format of the box pictures that were
    drawn by hand before this script."""
    with open(path, "rb") as source:
        data = source.read()
    position, chunks, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: not an 8-bit RGBA picture without interlace")
    raw, stride = zlib.decompress(chunks), width * 4
    canvas, previous = Canvas(width, height), bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + nearest[2]) & 0xFF
        for x in range(width):
            canvas.pixels[y * width + x] = list(line[x * 4:x * 4 + 4])
        previous = line
    return canvas


def fit_drawn_box_pictures():
    """The box pictures drawn by hand, not by this script, fitted to the info dialog's square."""
    for folder in ("dizodadoz", "vodoreveduze", os.path.join("utility", "gyro"), os.path.join("utility", "zozudovoz")):
        path = os.path.join(DATA, folder, "images", "icon_box.png")
        box = read_png(path)
        if (box.width, box.height) != (INFO_PICTURE_SIDE, INFO_PICTURE_SIDE):
            with open(path, "wb") as out:
                out.write(info_picture(box).png())


def product_mark(size):
    """The product's mark: a white V on a dark square with an orange dot, as rows of colour names."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            if edge == 0 and min(x, size - 1 - x) + min(y, size - 1 - y) < 2:
                row.append("none")
                continue
            arm = abs(x + 0.5 - size / 2) - (size * 0.75 - y) * 0.5
            stroke = -size * 0.14 <= arm <= 0 and size * 0.15 <= y <= size * 0.8
            dot = (x + 0.5 - size * 0.78) ** 2 + (y + 0.5 - size * 0.72) ** 2 <= (size * 0.1) ** 2
            row.append("white" if stroke else "orange" if dot else "dark")
        rows.append(row)
    return rows


MARK_COLORS = {"none": (0, 0, 0, 0), "dark": (35, 39, 46, 255), "white": (232, 236, 242, 255),
               "orange": (242, 107, 29, 255)}


def add_window_icon(images):
    rows = product_mark(16)
    canvas = Canvas(16, 16)
    for y, row in enumerate(rows):
        for x, name in enumerate(row):
            canvas.put(x, y, MARK_COLORS[name])
    images.add("vexlo_ico_16.png", canvas)


def write_shelf_icon():
    """The shelf icon is an XPM: the host's shelf reads that format."""
    rows = product_mark(32)
    keys = {"none": " ", "dark": ".", "white": "X", "orange": "o"}
    lines = ["/* XPM */", "static char *vexloicon[] = {", '"32 32 4 1",']
    for name, key in keys.items():
        color = MARK_COLORS[name]
        value = "None" if name == "none" else "#%02X%02X%02X" % color[:3]
        lines.append(f'"{key} c {value}",')
    lines += ['"' + "".join(keys[name] for name in row) + '",' for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(os.path.join(IMAGES, "vexloicon.xpm"), "w") as out:
        out.write("\n".join(lines) + "\n")


def add_flag_icons(images):
    """The tree's flag columns: 16 x 16 marks on a transparent ground."""
    bullet = Canvas(16, 16)
    bullet.disc(8, 8, 2.5, (120, 120, 120, 255))
    images.add("toggle_bullet.png", bullet)
    record = Canvas(16, 16)
    record.disc(8, 8, 6, (210, 30, 30, 255))
    images.add("toggle_record.png", record)
    semi = Canvas(16, 16)
    semi.disc(8, 8, 6, (210, 150, 150, 255))
    semi.disc(8, 8, 6, (210, 30, 30, 255), half=True)
    images.add("toggle_semirecord.png", semi)
    for name, color in (("toggle_low-poly.png", (40, 160, 60, 255)), ("toggle_hi-poly.png", (40, 90, 200, 255))):
        canvas = Canvas(16, 16)
        canvas.triangle(color, outline=DARK if "hi" in name else None)
        images.add(name, canvas)


def add_notice_icons(images):
    ok = Canvas(32, 32)
    ok.disc(16, 16, 15, (40, 170, 70, 255))
    ok.text("OK", WHITE, 2, SHADOW)
    images.add("ok.png", ok)
    warning = Canvas(32, 32)
    warning.triangle((240, 190, 20, 255), outline=DARK)
    warning.text("!", DARK, 2)
    images.add("warning.png", warning)


def add_separator(images):
    separator = Canvas(2, 24)
    separator.rect(0, 0, 1, 24, (110, 110, 110, 255))
    separator.rect(1, 0, 1, 24, (225, 225, 225, 255))
    images.add("icon_separator.png", separator)


def draw_car(canvas, left, ground, length, body, glass):
    """A car seen from the side, facing right: body, cabin with its window, two wheels."""
    height = max(3, length // 5)
    wheel = max(2, length // 8)
    canvas.rect(left, ground - wheel - height, length, height, body)
    cabin_left = left + length // 4
    cabin_width = length // 2
    canvas.rect(cabin_left, ground - wheel - height * 2, cabin_width, height, body)
    canvas.rect(cabin_left + 2, ground - wheel - height * 2 + 2, cabin_width - 4, height - 2, glass)
    for centre in (left + length // 5, left + length - length // 5):
        canvas.disc(centre, ground - wheel, wheel, DARK)
        canvas.disc(centre, ground - wheel, wheel / 2.5, (170, 170, 170, 255))


def add_fourwheeler_images():
    """The four-wheeler's palette button in its three states and its box picture."""
    images = ImageSet(FOURWHEELER_IMAGES)
    road = (90, 90, 90, 255)
    for suffix, lightness in (("default", 0.86), ("hover", 0.93), ("pressed", 0.74)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(0.58, lightness, 0.15), shade(0.58, 0.45, 0.15))
        canvas.rect(8, 33, 84, 1, road)
        draw_car(canvas, 30, 33, 40, shade(0.0, 0.45, 0.75), shade(0.55, 0.8, 0.5))
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(48, 48)
    box.panel(shade(0.1, 0.9, 0.2), shade(0.1, 0.4, 0.2))
    box.rect(3, 38, 42, 2, road)
    draw_car(box, 6, 38, 36, shade(0.0, 0.45, 0.75), shade(0.55, 0.8, 0.5))
    images.add("icon_box.png", info_picture(box))
    images.write()


def draw_rail(canvas, left, top, width, height, rail, carriage):
    """A rail that dips across the picture, and a carriage riding on it near its low point."""
    def rail_y(phase):
        return top + height * (0.2 + 0.7 * (1 - (2 * phase - 1) ** 2) * (1 if phase < 0.5 else 0.7))

    for step in range(width * 4):
        x = left + step / 4.0
        canvas.rect(int(x), int(rail_y((x - left) / width)), 1, 2, rail)
    centre = left + int(width * 0.42)
    ground = int(rail_y(0.42))
    canvas.rect(centre - 5, ground - 5, 10, 4, carriage)
    canvas.disc(centre - 6, ground - 3, 2, carriage)


def add_spline_controller_images():
    """The spline speed controller's palette button in its three states and its box picture."""
    images = ImageSet(SPLINE_CONTROLLER_IMAGES)
    rail = (70, 70, 80, 255)
    carriage = (224, 86, 86, 255)
    for suffix, lightness in (("default", 0.86), ("hover", 0.93), ("pressed", 0.74)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(0.33, lightness, 0.15), shade(0.33, 0.45, 0.15))
        draw_rail(canvas, 8, 6, 84, 28, rail, carriage)
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(48, 48)
    box.panel(shade(0.33, 0.9, 0.2), shade(0.33, 0.4, 0.2))
    draw_rail(box, 4, 8, 40, 32, rail, carriage)
    images.add("icon_box.png", info_picture(box))
    images.write()


def add_free_fourwheeler_images():
    """The free four-wheeler's palette button in its three states and its tall box picture."""
    images = ImageSet(os.path.join(DATA, "4wheelerfree", "images"))
    road = (90, 90, 90, 255)
    for suffix, lightness in (("default", 0.84), ("hover", 0.92), ("pressed", 0.70)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(0.33, lightness, 0.2), shade(0.33, 0.4, 0.2))
        canvas.rect(8, 33, 84, 1, road)
        draw_car(canvas, 30, 33, 40, shade(0.08, 0.5, 0.8), shade(0.55, 0.8, 0.5))
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(81, 123)
    box.panel(shade(0.33, 0.9, 0.2), shade(0.33, 0.4, 0.2))
    box.rect(4, 110, 73, 2, road)
    draw_car(box, 8, 110, 64, shade(0.08, 0.5, 0.8), shade(0.55, 0.8, 0.5))
    box.text("FREE", DARK, 2)
    images.add("icon_box.png", info_picture(box))
    images.write()


CONTAINER_RED = (224, 86, 86, 255)
SLIDER_GREEN = (150, 160, 90, 255)


def draw_cross(canvas, cx, cy, arm, color):
    """The plays' slider: a cross of two bars."""
    canvas.rect(cx - arm, cy - 1, 2 * arm + 1, 3, color)
    canvas.rect(cx - 1, cy - arm, 3, 2 * arm + 1, color)


def draw_box_play(canvas, cx, cy, size):
    """A red box outline with the slider resting against its right wall."""
    half = size // 2
    for side in ((cx - half, cy - half, size, 2), (cx - half, cy + half - 2, size, 2),
                 (cx - half, cy - half, 2, size), (cx + half - 2, cy - half, 2, size)):
        canvas.rect(*side, CONTAINER_RED)
    draw_cross(canvas, cx + half - 2 - size // 5, cy, size // 5, SLIDER_GREEN)


def draw_ball_play(canvas, cx, cy, size):
    """A red ring with the slider low inside it."""
    canvas.disc(cx, cy, size / 2, CONTAINER_RED)
    canvas.disc(cx, cy, size / 2 - 2, (255, 255, 255, 255))
    draw_cross(canvas, int(cx), int(cy + size / 5), size // 6, SLIDER_GREEN)


def draw_cone_play(canvas, cx, cy, size):
    """A red cone opening downward with the pointer leaning against its wall."""
    for row in range(size):
        span = row // 2
        canvas.rect(cx - span - 1, cy - size // 2 + row, 2, 1, CONTAINER_RED)
        canvas.rect(cx + span, cy - size // 2 + row, 2, 1, CONTAINER_RED)
    for row in range(size * 3 // 4):
        canvas.rect(cx + row // 3, cy - size // 2 + row, 2, 1, SLIDER_GREEN)


def draw_cogs(canvas, cx, cy, size):
    """The active cog and the passive cog, their rims touching."""
    radius = size / 4
    for centre, color in ((cx - radius, CONTAINER_RED), (cx + radius, SLIDER_GREEN)):
        canvas.disc(centre, cy, radius, color)
        canvas.disc(centre, cy, radius / 3, (255, 255, 255, 255))


def draw_geared_chain(canvas, cx, cy, size):
    """The drive gear and a second gear side by side, the chain's two straight runs across their
    tops and bottoms."""
    radius = size / 5
    left = cx - size / 4
    right = cx + size / 4
    for centre, color in ((left, CONTAINER_RED), (right, SLIDER_GREEN)):
        canvas.disc(centre, cy, radius, color)
        canvas.disc(centre, cy, radius / 3, (255, 255, 255, 255))
    for edge in (cy - radius - 3, cy + radius + 1):
        canvas.rect(int(left), int(edge), int(right - left), 2, DARK)


def draw_crawler_track(canvas, cx, cy, size):
    """The drive wheel and a bogie side by side, the track's steps laid round both as small plates
    on the loop a little outside the wheels."""
    radius = size / 5
    left = cx - size / 4
    right = cx + size / 4
    canvas.disc(left, cy, radius, (224, 143, 87, 255))
    canvas.disc(right, cy, radius, (0, 120, 120, 255))
    for centre in (left, right):
        canvas.disc(centre, cy, radius / 3, (255, 255, 255, 255))
    loop = radius + 2
    straight = right - left
    length = 2 * straight + 2 * math.pi * loop
    steps = max(8, int(length / 4))
    for index in range(steps):
        along = index * length / steps
        if along < straight:
            x, y = left + along, cy - loop
        elif along < straight + math.pi * loop:
            angle = (along - straight) / loop - math.pi / 2
            x, y = right + loop * math.cos(angle), cy + loop * math.sin(angle)
        elif along < 2 * straight + math.pi * loop:
            x, y = right - (along - straight - math.pi * loop), cy + loop
        else:
            angle = (along - 2 * straight - math.pi * loop) / loop + math.pi / 2
            x, y = left + loop * math.cos(angle), cy + loop * math.sin(angle)
        canvas.rect(int(round(x)) - 1, int(round(y)) - 1, 2, 2, DARK)


def add_crawler_track_images():
    """The track rig's palette button and box picture."""
    add_product_images("crawlertracks", 0.45, 0.2, lambda canvas: draw_crawler_track(canvas, 50, 20, 44),
                       lambda box: draw_crawler_track(box, 24, 24, 36))


def add_play_and_cog_images():
    """The palette buttons in their three states and the box pictures of the three plays, the cog
    wheels and the geared chain."""
    for folder, draw, hue in (("rectangularplay", draw_box_play, 0.0), ("sphericalplay", draw_ball_play, 0.15),
                              ("angularplay", draw_cone_play, 0.3), ("cogwheels", draw_cogs, 0.6),
                              ("viduvaziziv", draw_geared_chain, 0.1)):
        images = ImageSet(os.path.join(DATA, "utility", folder, "images"))
        for suffix, lightness in (("default", 0.86), ("hover", 0.93), ("pressed", 0.74)):
            canvas = Canvas(100, 40)
            canvas.panel(shade(hue, lightness, 0.2), shade(hue, 0.45, 0.2))
            draw(canvas, 50, 20, 30)
            images.add(f"button_product_{suffix}.png", canvas)
        box = Canvas(48, 48)
        box.panel(shade(hue, 0.9, 0.2), shade(hue, 0.4, 0.2))
        draw(box, 24, 24, 36)
        images.add("icon_box.png", info_picture(box))
        images.write()


def draw_cage(canvas, left, top, size, cage, marker, kind):
    """The red cage seen from the front with the actuator's dart inside it: moved toward the front
    edge for the positioner, turned for the rotator, stretched for the scaler, with a camera on it
    for the direct link."""
    for edge in (0, size - 2):
        canvas.rect(left, top + edge, size, 2, cage)
        canvas.rect(left + edge, top, 2, size, cage)
    centre = left + size // 2
    middle = top + size // 2
    length = size // 3
    if kind == "positioner":
        middle += size // 6
    if kind == "rotator":
        canvas.rect(centre - length, middle - 1, 2 * length, 3, marker)
        canvas.rect(centre + length - 3, middle - 3, 3, 7, marker)
        return
    stretch = 2 if kind == "scaler" else 1
    canvas.rect(centre - 1, middle - length * stretch // 2, 3, length * stretch, marker)
    canvas.rect(centre - 3, middle - length * stretch // 2, 7, 3, marker)
    if kind == "link":
        canvas.rect(centre + 3, middle + 2, 6, 4, DARK)


def add_actuator_images():
    """Each actuator's palette button in its three states and its box picture."""
    cage = (224, 86, 86, 255)
    for folder, kind, hue in (("razuzedorovider", "link", 0.16), ("utility/1dpositioner", "positioner", 0.22),
                              ("utility/1drotator", "rotator", 0.28), ("utility/dezuzovodiva", "scaler", 0.12)):
        images = ImageSet(os.path.join(DATA, folder, "images"))
        marker = shade(hue, 0.42, 0.35)
        for suffix, lightness in (("default", 0.86), ("hover", 0.93), ("pressed", 0.74)):
            canvas = Canvas(100, 40)
            canvas.panel(shade(hue, lightness, 0.15), shade(hue, 0.45, 0.15))
            draw_cage(canvas, 34, 4, 32, cage, marker, kind)
            images.add(f"button_product_{suffix}.png", canvas)
        box = Canvas(48, 48)
        box.panel(shade(hue, 0.9, 0.2), shade(hue, 0.4, 0.2))
        draw_cage(box, 6, 6, 36, cage, marker, kind)
        images.add("icon_box.png", info_picture(box))
        images.write()


def draw_helicopter(canvas, left, top, length, body, rotor):
    """A helicopter seen from the side, nose to the left: cabin, tail boom with its rotor, the main
    rotor's blades over the cabin and the skids below it."""
    cabin = max(4, length // 3)
    canvas.disc(left + cabin // 2, top + cabin, cabin / 2, body)
    canvas.rect(left + cabin // 2, top + cabin // 2 + 1, cabin // 2 + 1, cabin, body)
    canvas.rect(left + cabin, top + cabin - 1, length - cabin, max(2, cabin // 4), body)
    canvas.disc(left + length - 1, top + cabin - 2, max(2, cabin / 3), rotor)
    canvas.rect(left - cabin // 3, top + cabin // 3 - 2, cabin * 2, 1, rotor)
    canvas.rect(left + cabin // 2, top + cabin // 3 - 1, 1, cabin // 3 + 1, rotor)
    canvas.rect(left - 1, top + cabin * 3 // 2 + 2, cabin + 2, 1, DARK)


def add_product_images(folder, hue, saturation, draw_button, draw_box):
    """A tool's palette button in its three states and its box picture, on panels of one hue; each
    draw function puts the tool's picture on the canvas it is given."""
    images = ImageSet(os.path.join(DATA, folder, "images"))
    for suffix, lightness in (("default", 0.86), ("hover", 0.93), ("pressed", 0.74)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(hue, lightness, saturation), shade(hue, 0.45, saturation))
        draw_button(canvas)
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(48, 48)
    box.panel(shade(hue, 0.9, saturation), shade(hue, 0.4, saturation))
    draw_box(box)
    images.add("icon_box.png", info_picture(box))
    images.write()


def draw_trailer(canvas, left, ground, length, body, hitch):
    """A flat trailer seen from the side, its drawbar to the left ending in a hook; one wheel."""
    height = max(2, length // 8)
    wheel = max(2, length // 7)
    deck_left = left + length // 3
    canvas.rect(deck_left, ground - wheel - height, length - length // 3, height, body)
    canvas.rect(deck_left + 1, ground - wheel - height * 2, 1, height, body)
    canvas.rect(left + length - 2, ground - wheel - height * 2, 1, height, body)
    canvas.rect(left + 2, ground - wheel - height // 2 - 1, deck_left - left - 2, 1, body)
    canvas.rect(left, ground - wheel - height // 2 - 2, 2, 3, hitch)
    canvas.disc(deck_left + (length - length // 3) // 2, ground - wheel, wheel, DARK)
    canvas.disc(deck_left + (length - length // 3) // 2, ground - wheel, wheel / 2.5, (170, 170, 170, 255))


def add_trailer_images():
    """The trailer's palette button in its three states and its tall box picture."""
    images = ImageSet(os.path.join(DATA, "trailer", "images"))
    road = (90, 90, 90, 255)
    body = (200, 210, 150, 255)
    hitch = (224, 86, 86, 255)
    for suffix, lightness in (("default", 0.84), ("hover", 0.92), ("pressed", 0.70)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(0.12, lightness, 0.2), shade(0.12, 0.4, 0.2))
        canvas.rect(8, 33, 84, 1, road)
        draw_trailer(canvas, 30, 33, 40, body, hitch)
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(81, 123)
    box.panel(shade(0.12, 0.9, 0.2), shade(0.12, 0.4, 0.2))
    box.rect(4, 110, 73, 2, road)
    draw_trailer(box, 8, 110, 64, body, hitch)
    box.text("TRAILER", DARK, 1)
    images.add("icon_box.png", info_picture(box))
    images.write()


def add_helicopter_images():
    """The helicopter's palette button and box picture."""
    body = shade(0.17, 0.55, 0.55)
    rotor = (60, 60, 66, 255)
    add_product_images("helicopter", 0.6, 0.25, lambda canvas: draw_helicopter(canvas, 30, 8, 42, body, rotor),
                       lambda box: draw_helicopter(box, 8, 12, 32, body, rotor))


def draw_gun(canvas, left, top, length, body, barrel):
    """A gun seen from the side, muzzle to the left: barrel, body and grip, and one round in flight."""
    height = max(4, length // 5)
    canvas.rect(left, top + height // 4, length // 2, max(2, height // 2), barrel)
    canvas.rect(left + length // 2, top, length // 2, height, body)
    canvas.rect(left + length * 3 // 4, top + height, max(2, height // 2 + 1), height * 2, body)
    canvas.disc(left - height, top + height // 2, max(1, height / 4), DARK)


def add_gun_images():
    """The gun's palette button and box picture."""
    body = shade(0.12, 0.6, 0.3)
    barrel = shade(0.12, 0.45, 0.25)
    add_product_images("vivodivud", 0.02, 0.3, lambda canvas: draw_gun(canvas, 36, 10, 44, body, barrel),
                       lambda box: draw_gun(box, 10, 14, 32, body, barrel))


def draw_missile(canvas, left, top, length, body, flame, target):
    """A missile seen from the side, nose to the left, its flame behind it and the target sphere
    ahead."""
    height = max(2, length // 8)
    canvas.rect(left, top, length, height, body)
    canvas.rect(left + length - height, top - height, height, height * 3, body)
    canvas.rect(left + length, top, max(2, length // 4), height, flame)
    canvas.disc(left - height * 3, top + height // 2, max(2, height * 1.5), target)


def add_missile_images():
    """The missile's palette button and box picture."""
    body = shade(0.15, 0.6, 0.3)
    flame = shade(0.07, 0.55, 0.9)
    target = shade(0.33, 0.5, 0.6)
    add_product_images("missile", 0.6, 0.3, lambda canvas: draw_missile(canvas, 40, 17, 40, body, flame, target),
                       lambda box: draw_missile(box, 16, 22, 22, body, flame, target))


def draw_airplane(canvas, left, top, length, body, propeller):
    """An airplane seen from above, nose to the right: fuselage, wings, tail plane and a propeller."""
    span = length * 4 // 5
    middle = top + span // 2
    thickness = max(2, length // 10)
    canvas.rect(left, middle - thickness // 2, length, thickness, body)
    canvas.rect(left + length * 11 // 20, top, max(2, length // 6), span, body)
    canvas.rect(left + 1, middle - span // 5, max(2, length // 10), span * 2 // 5, body)
    canvas.rect(left + length, middle - span // 6, 1, max(2, span // 3), propeller)


def add_airplane_images(folder, hue, words):
    """An airplane's palette button in its three states and its box picture, in the tool's own hue."""
    images = ImageSet(os.path.join(DATA, folder, "images"))
    body = shade(hue, 0.45, 0.5)
    propeller = (60, 60, 66, 255)
    for suffix, lightness in (("default", 0.86), ("hover", 0.93), ("pressed", 0.74)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(hue, lightness, 0.25), shade(hue, 0.45, 0.25))
        draw_airplane(canvas, 30, 4, 40, body, propeller)
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(48, 48)
    box.panel(shade(hue, 0.9, 0.25), shade(hue, 0.4, 0.25))
    draw_airplane(box, 6, 6, 34, body, propeller)
    box.text(words, DARK, 1)
    images.add("icon_box.png", info_picture(box))
    images.write()


def draw_extra_wheel(canvas, cx, ground, radius, pin):
    """A wheel standing on the ground under the pin of the suspension point it hangs from."""
    canvas.rect(cx - max(1, radius // 6), ground - 2 * radius - radius // 2, max(2, radius // 3), radius + radius // 2,
                pin)
    canvas.disc(cx, ground - radius, radius, DARK)
    canvas.disc(cx, ground - radius, radius / 2.2, (140, 147, 105, 255))


def add_extrawheel_images():
    """The extra wheel's palette button in its three states and its tall box picture."""
    images = ImageSet(os.path.join(DATA, "utility", "extrawheel", "images"))
    road = (90, 90, 90, 255)
    pin = (224, 86, 86, 255)
    for suffix, lightness in (("default", 0.84), ("hover", 0.92), ("pressed", 0.70)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(0.30, lightness, 0.2), shade(0.30, 0.4, 0.2))
        canvas.rect(8, 35, 84, 1, road)
        draw_extra_wheel(canvas, 50, 35, 10, pin)
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(81, 123)
    box.panel(shade(0.30, 0.9, 0.2), shade(0.30, 0.4, 0.2))
    box.rect(4, 110, 73, 2, road)
    draw_extra_wheel(box, 40, 110, 16, pin)
    box.text("EXTRA", DARK, 1)
    images.add("icon_box.png", info_picture(box))
    images.write()


def draw_camera(canvas, x, y, size, color):
    """A camera body with its lens to the right, its top left corner at x, y."""
    canvas.rect(x, y, 2 * size, size, color)
    canvas.rect(x + 2 * size, y + size // 4, size // 2, size // 2, color)


def draw_path(canvas, left, cy, width, amplitude, color, wave):
    """A dotted path across the picture: wave(phase) in -1..1 gives its height at each step."""
    for step in range(0, width, 2):
        canvas.rect(left + step, round(cy - amplitude * wave(step / width)), 1, 1, color)


def smooth_wave(phase):
    return math.sin(phase * 2 * math.pi)


def shaky_wave(phase):
    return 0.5 * math.sin(phase * 2 * math.pi) + (0.5 if int(phase * 24) % 2 else -0.5)


def filtered_wave(phase):
    return shaky_wave(phase) if phase < 0.5 else 0.3 * smooth_wave(phase)


def add_path_camera_images(folder, hue, wave):
    """A camera filter's palette button and box picture: a camera above the path its filter makes, a
    smooth one for the soft-motion camera, a shaking one for the hand-held camera and one that calms
    down for the motion filter."""
    body = shade(hue, 0.35, 0.6)
    path = (60, 60, 70, 255)
    add_product_images(folder, hue, 0.25,
                       lambda canvas: (draw_path(canvas, 10, 28, 80, 6, path, wave),
                                       draw_camera(canvas, 40, 6, 8, body)),
                       lambda box: (draw_path(box, 4, 34, 40, 7, path, wave), draw_camera(box, 12, 8, 8, body)))


def draw_moves(canvas, cx, cy, arm, color):
    """Arrows to the four sides of a point: a camera moved in any direction."""
    canvas.rect(cx - arm, cy, 2 * arm + 1, 1, color)
    canvas.rect(cx, cy - arm, 1, 2 * arm + 1, color)
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        tip_x, tip_y = cx + dx * arm, cy + dy * arm
        for back in (1, 2):
            canvas.rect(tip_x - dx * back - dy * back, tip_y - dy * back - dx * back, 1, 1, color)
            canvas.rect(tip_x - dx * back + dy * back, tip_y - dy * back + dx * back, 1, 1, color)


def draw_figure(canvas, cx, ground, height, color):
    """A standing human figure, its feet on the ground."""
    head = max(1, height // 6)
    canvas.disc(cx, ground - height + head, head, color)
    canvas.rect(cx, ground - height + 2 * head, 1, height // 2, color)
    canvas.rect(cx - head, ground - height + 3 * head, 2 * head + 1, 1, color)
    for side in (-1, 1):
        for step in range(height // 3):
            canvas.rect(cx + side * (step // 2), ground - height // 3 + step, 1, 1, color)


def draw_floating(canvas, cx, cy, radius, color, stars):
    """Stars around a point and a ring of brakes about it: a body drifting in zero gravity."""
    for i in range(7):
        angle = i * 2.4
        canvas.rect(round(cx + radius * 1.6 * math.cos(angle)), round(cy + radius * 0.9 * math.sin(angle)), 1, 1,
                    stars)
    for i in range(4):
        angle = i * math.pi / 2 + math.pi / 4
        canvas.disc(cx + radius * math.cos(angle), cy + radius * math.sin(angle), 1.5, color)


def add_observer_images():
    """The three observer cameras' palette buttons and box pictures: the observer with the four ways
    it moves, the free observer with the human figure that shows its size, the zero-gravity camera
    drifting among stars with its brakes around it."""
    arrows = (224, 86, 86, 255)
    figure = (40, 40, 40, 255)
    stars = (250, 240, 120, 255)
    observer = shade(0.60, 0.35, 0.6)
    free = shade(0.95, 0.40, 0.6)
    floating = shade(0.40, 0.30, 0.6)
    add_product_images("zodorazoriv", 0.60, 0.25,
                       lambda canvas: (draw_moves(canvas, 50, 20, 14, arrows), draw_camera(canvas, 44, 16, 6, observer)),
                       lambda box: (draw_moves(box, 24, 24, 18, arrows), draw_camera(box, 17, 20, 6, observer)))
    add_product_images("zozuzidurorerav", 0.95, 0.25,
                       lambda canvas: (draw_camera(canvas, 30, 14, 8, free), draw_figure(canvas, 70, 34, 24, figure)),
                       lambda box: (draw_camera(box, 6, 12, 7, free), draw_figure(box, 34, 42, 28, figure)))
    add_product_images("dodozazu", 0.40, 0.25,
                       lambda canvas: (draw_floating(canvas, 50, 20, 12, arrows, stars),
                                       draw_camera(canvas, 44, 17, 5, floating)),
                       lambda box: (draw_floating(box, 24, 24, 14, arrows, stars), draw_camera(box, 17, 20, 6, floating)))


def draw_orbit(canvas, cx, cy, radius, cross, path, camera):
    """The target cross with the sphere's path around it as dots, and a camera on the path, its
    lens toward the cross."""
    for i in range(24):
        angle = i * math.pi / 12
        canvas.disc(cx + radius * math.cos(angle), cy + radius * math.sin(angle), 0.8, path)
    arm = max(3, radius // 3)
    canvas.rect(cx - arm, cy, 2 * arm + 1, 1, cross)
    canvas.rect(cx, cy - arm, 1, 2 * arm + 1, cross)
    x = round(cx + radius * 0.7071)
    y = round(cy - radius * 0.7071)
    canvas.rect(x - 3, y - 2, 6, 5, camera)
    canvas.disc(x - 3, y + 2, 1.5, camera)


def add_sphere_camera_images():
    """The orbiting camera's palette button and box picture."""
    cross = (224, 86, 86, 255)
    path = (120, 130, 150, 255)
    camera = (60, 90, 160, 255)
    add_product_images("spherecam", 0.66, 0.2, lambda canvas: draw_orbit(canvas, 50, 20, 14, cross, path, camera),
                       lambda box: draw_orbit(box, 24, 24, 16, cross, path, camera))


def draw_crawler(canvas, left, ground, length, hull, road):
    """A tracked vehicle seen from the side on its road, facing right: the track round its end
    wheels with road wheels inside, the hull on the track and a low cabin on the hull."""
    canvas.rect(left - 2, ground, length + 4, max(1, length // 20), road)
    track = max(4, length // 5)
    end = track / 2
    canvas.rect(round(left + end), ground - track, length - track, track, DARK)
    for centre in (left + end, left + length - end):
        canvas.disc(centre, ground - end, end, DARK)
    wheels = 4
    for index in range(wheels):
        centre = left + end + index * (length - track) / (wheels - 1)
        canvas.disc(centre, ground - end, end - 1, (170, 170, 170, 255))
    height = max(3, length // 6)
    canvas.rect(left + length // 10, ground - track - height, length - length // 5, height, hull)
    cabin = max(2, height * 2 // 3)
    canvas.rect(left + length // 3, ground - track - height - cabin, length // 3, cabin, hull)
    canvas.rect(left + length // 3 + length // 4, ground - track - height - cabin + 1, max(1, length // 12),
                max(1, cabin - 2), shade(0.55, 0.8, 0.5))


def add_crawler_images():
    """The crawler's palette button and box picture."""
    hull = shade(0.25, 0.42, 0.45)
    road = (90, 90, 90, 255)
    add_product_images("crawler", 0.25, 0.15, lambda canvas: draw_crawler(canvas, 30, 32, 40, hull, road),
                       lambda box: draw_crawler(box, 6, 37, 36, hull, road))


def draw_states(canvas, cx, cy, radius, cage, state, current, cameras):
    """The cage seen from above with the ten states on a circle in it, state 1 nearest the top, and
    the current state on its way toward state 1: dots for the state machine, small cameras with
    their lenses toward the centre for the multi-state camera."""
    size = 2 * radius + 8
    left, top = cx - size // 2, cy - size // 2
    for edge in (0, size - 1):
        canvas.rect(left, top + edge, size, 1, cage)
        canvas.rect(left + edge, top, 1, size, cage)
    for i in range(10):
        angle = i * math.pi / 5
        x = round(cx + radius * math.sin(angle))
        y = round(cy - radius * math.cos(angle))
        if cameras:
            canvas.rect(x - 2, y - 1, 4, 3, state)
            canvas.disc(x - (x - cx) / radius * 2, y - (y - cy) / radius * 2, 1, DARK)
        else:
            canvas.disc(x, y, 1.6, state)
    canvas.disc(cx, cy - radius // 2, 2.5 if cameras else 2.2, current)


def add_state_tool_images():
    """The state machine's and the multi-state camera's palette buttons and box pictures."""
    cage = (224, 86, 86, 255)
    current = (86, 224, 86, 255)
    for folder, hue, cameras in (("utility/statemachine", 0.72, False), ("multistatecam", 0.12, True)):
        state = shade(hue, 0.4, 0.5)
        add_product_images(folder, hue, 0.2,
                           lambda canvas, s=state, c=cameras: draw_states(canvas, 50, 20, 13, cage, s, current, c),
                           lambda box, s=state, c=cameras: draw_states(box, 24, 24, 16, cage, s, current, c))


def draw_ray_caster(canvas, cx, top, length, ground):
    """A pin pointing down, its ray dotted down to a marker standing on the ground."""
    pin = (200, 210, 150, 255)
    marker = (160, 168, 150, 255)
    width = max(2, length // 5)
    canvas.rect(cx - width // 2, top, width, length, DARK)
    canvas.rect(cx - width // 2 + 1, top + 1, max(1, width - 2), length - 2, pin)
    for y in range(top + length + 2, ground - length // 2, 3):
        canvas.rect(cx, y, 1, 1, DARK)
    canvas.rect(cx - width // 2, ground - length // 2, width, length // 2, marker)
    canvas.rect(cx - width // 2 - 2, ground, width + 4, 1, DARK)


def draw_suspension(canvas, cx, top, height, width):
    """Two holds with a zigzag spring between them."""
    hold = (224, 86, 86, 255)
    spring = (120, 130, 70, 255)
    cap = max(2, height // 8)
    canvas.rect(cx - width // 2, top, width, cap, hold)
    canvas.rect(cx - width // 2, top + height - cap, width, cap, hold)
    turns = max(2, (height - 2 * cap) // 3)
    for step in range(turns):
        offset = (width // 3) if step % 2 == 0 else -(width // 3)
        canvas.rect(cx + min(0, offset), top + cap + step * 3 + 1, abs(offset) + 1, 1, spring)


def add_helper_tool_images(name, hue, words, draw_button, draw_box):
    """A passive helper tool's palette button in its three states and its tall box picture, in its hue,
    under data/utility/<name>/images. Every palette button is 100 x 40, so the palette's columns line up."""
    images = ImageSet(os.path.join(DATA, "utility", name, "images"))
    for suffix, lightness in (("default", 0.84), ("hover", 0.92), ("pressed", 0.70)):
        canvas = Canvas(100, 40)
        canvas.panel(shade(hue, lightness, 0.2), shade(hue, 0.4, 0.2))
        draw_button(canvas)
        images.add(f"button_product_{suffix}.png", canvas)
    box = Canvas(81, 123)
    box.panel(shade(hue, 0.9, 0.2), shade(hue, 0.4, 0.2))
    draw_box(box)
    box.text(words, DARK, 1)
    images.add("icon_box.png", info_picture(box))
    images.write()


def draw_angle(canvas, cx, cy, length, color, arc):
    """Two arms from a vertex with the arc of the angle between them."""
    for step in range(length):
        canvas.rect(cx + step, cy, 1, 1, color)
        canvas.rect(round(cx + step * 0.8), round(cy - step * 0.6), 1, 1, color)
    for i in range(12):
        angle = i * 0.6435 / 11
        canvas.rect(round(cx + length * 0.5 * math.cos(angle)), round(cy - length * 0.5 * math.sin(angle)), 1, 1, arc)


def draw_distance(canvas, left, cy, width, color, ends):
    """Two objects with the dimension line between them, its arrows at both ends."""
    canvas.disc(left, cy, 3, ends)
    canvas.disc(left + width, cy, 3, ends)
    canvas.rect(left + 4, cy, width - 7, 1, color)
    for back in (1, 2):
        for x, side in ((left + 4, 1), (left + width - 4, -1)):
            canvas.rect(x + side * back, cy - back, 1, 1, color)
            canvas.rect(x + side * back, cy + back, 1, 1, color)


def draw_scale(canvas, left, bottom, size, small, large):
    """A small square and the same square grown, one corner shared."""
    canvas.rect(left, bottom - size, size, size, large)
    canvas.rect(left + 1, bottom - size + 1, size - 2, size - 2, (235, 235, 235, 255))
    canvas.rect(left, bottom - size // 2, size // 2, size // 2, small)


def draw_sine(canvas, left, cy, width, amplitude, color, weight):
    """A sine wave over two periods."""
    for step in range(width * 2):
        x = left + step / 2.0
        canvas.rect(int(x), round(cy - amplitude * math.sin((x - left) / width * 4 * math.pi)), 1, weight, color)


def add_measuring_tool_images():
    """The rulers' and the sinusoid's palette buttons and box pictures."""
    ink = (40, 40, 60, 255)
    mark = (224, 86, 86, 255)
    add_product_images("utility/angleruler", 0.52, 0.2, lambda canvas: draw_angle(canvas, 34, 32, 34, ink, mark),
                       lambda box: draw_angle(box, 8, 38, 34, ink, mark))
    add_product_images("utility/distanceruler", 0.02, 0.2,
                       lambda canvas: draw_distance(canvas, 20, 20, 60, ink, mark),
                       lambda box: draw_distance(box, 7, 24, 34, ink, mark))
    add_product_images("utility/scaleruler", 0.36, 0.2,
                       lambda canvas: draw_scale(canvas, 36, 35, 28, mark, ink),
                       lambda box: draw_scale(box, 8, 40, 32, mark, ink))
    add_product_images("utility/sinusoid", 0.86, 0.2,
                       lambda canvas: draw_sine(canvas, 10, 20, 80, 12, ink, 2),
                       lambda box: draw_sine(box, 4, 24, 40, 14, ink, 2))


def draw_motorcycle(canvas, left, ground, length, frame, rider):
    """A motorcycle seen from the side, facing right: two wheels, the frame between them and the
    rider bent over the tank."""
    wheel = max(3, length // 5)
    for centre in (left + wheel, left + length - wheel):
        canvas.disc(centre, ground - wheel, wheel, DARK)
        canvas.disc(centre, ground - wheel, wheel / 2.5, (170, 170, 170, 255))
    canvas.rect(left + wheel, ground - wheel - wheel // 2 - 2, length - 2 * wheel, max(2, wheel // 2), frame)
    canvas.rect(left + length - wheel - 2, ground - 2 * wheel - 2, 2, wheel + 2, frame)
    canvas.disc(left + length // 2, ground - 2 * wheel - 3, max(2, wheel * 0.6), rider)
    canvas.disc(left + length // 2 + wheel, ground - 3 * wheel, max(1.5, wheel * 0.45), rider)


def add_motorcycle_images():
    """The two-wheeler's palette button and box picture."""
    road = (90, 90, 90, 255)
    frame = shade(0.0, 0.45, 0.75)
    rider = (50, 50, 60, 255)
    add_product_images("2wheelerext", 0.15, 0.2,
                       lambda canvas: (canvas.rect(8, 35, 84, 1, road), draw_motorcycle(canvas, 30, 35, 40, frame, rider)),
                       lambda box: (box.rect(3, 40, 42, 1, road), draw_motorcycle(box, 6, 40, 36, frame, rider)))


def main():
    images = ImageSet()
    for name, words in (("veh", "VEH"), ("cam", "CAM"), ("acc", "ACC"), ("prm", "PRM")):
        images.button(name, 40, 40, words)
    for name, words in (("newgroup", "NG"), ("config", "CF"), ("input", "IN"), ("unplugselected", "US"),
                        ("clone", "CL"), ("delete", "DL"), ("unplugall", "UA")):
        images.button("button_toolbar_" + name, 24, 24, words)
    for name, words in (("button_record", "RECORD"), ("button_stop", "STOP"), ("button_resimulate", "RESIMULATE")):
        images.button(name, 155, 30, words, scale=2)
    for name, words in (("button_create", "CREATE"), ("button_manual", "MANUAL"), ("button_close", "CLOSE")):
        images.button(name, 80, 20, words)
    images.button("button_info", 16, 16, "i", suffixes=[("_default", 0.45), ("_hover", 0.60), ("_pressed", 0.30)])
    for name, words in (("new", "N"), ("load", "LD"), ("save", "S"), ("saveas", "SA"), ("rename", "RN"),
                        ("delete", "X"), ("import", "IM"), ("export", "EX")):
        images.badge("icon_" + name, 16, words)
    for name, words in (("keyboard", "KB"), ("gamepad", "GP"), ("wacom", "TB"), ("connexion", "3D")):
        images.badge("icon_inputs_" + name, 32, words, scale=2)
    for name, words in (("group", "G"), ("template", "T"), ("vexlo_vehicle_tools", "V"),
                        ("vexlo_camera_tools", "C"), ("vexlo_accessory_tools", "A")):
        images.badge("treeicons/" + name, 16, words)
    # The info dialog's picture of a tool that brings none of its own.
    images.badge("icon_box", 100, "BOX", scale=3)
    add_flag_icons(images)
    add_notice_icons(images)
    add_separator(images)
    add_window_icon(images)
    images.write()
    write_shelf_icon()
    add_fourwheeler_images()
    add_spline_controller_images()
    add_free_fourwheeler_images()
    add_play_and_cog_images()
    add_crawler_track_images()
    add_actuator_images()
    add_helicopter_images()
    add_trailer_images()
    add_gun_images()
    add_missile_images()
    add_airplane_images("airplaneextended", 0.55, "EXT")
    add_airplane_images("airplanefree", 0.08, "FREE")
    add_extrawheel_images()
    add_path_camera_images("steadycam", 0.58, smooth_wave)
    add_path_camera_images("motionfiltercam", 0.50, filtered_wave)
    add_path_camera_images("humanizercam", 0.10, shaky_wave)
    add_observer_images()
    add_measuring_tool_images()
    add_motorcycle_images()
    add_state_tool_images()
    add_sphere_camera_images()
    add_crawler_images()
    add_helper_tool_images("raycaster", 0.62, "CAST", lambda canvas: draw_ray_caster(canvas, 50, 5, 10, 34),
                           lambda box: draw_ray_caster(box, 40, 14, 24, 110))
    add_helper_tool_images("suspension", 0.12, "SUSP", lambda canvas: draw_suspension(canvas, 50, 5, 30, 16),
                           lambda box: draw_suspension(box, 40, 20, 90, 36))
    fit_drawn_box_pictures()


if __name__ == "__main__":
    main()
