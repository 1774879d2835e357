"""Video: one clip written here (12 frames of 160 x 120, 100 ms each: flat fields and a
bar that moves across them) shown three ways: at its natural size with the time bar,
playing once; stretched to 320 x 240, looping; and not started, showing its start
frame 3. Beside them a video whose resource is no movie, which shows its red diagonal."""
import io
import struct

from PIL import Image, ImageDraw

from common import BLUE, GREEN, ORANGE, RED, SMALL, TEAL, YELLOW, add_general, dialog, label, page, write_binary
from resource_kit import b, obj_block, tag

ROOT = 4600
FRAMES = 12
WIDTH, HEIGHT = 160, 120
MICROSECONDS = 100000


def frame(n):
    """Four flat fields and a white bar 12 pixels further right in each frame."""
    img = Image.new("RGB", (WIDTH, HEIGHT))
    d = ImageDraw.Draw(img)
    fields = (BLUE, ORANGE, TEAL, YELLOW)
    for i, colour in enumerate(fields):
        d.rectangle((i * 40, 0, i * 40 + 39, HEIGHT - 1), fill=colour)
    d.rectangle((n * 12, 30, n * 12 + 15, 89), fill=(255, 255, 255))
    d.rectangle((0, 100, (n + 1) * WIDTH // FRAMES - 1, 119), fill=GREEN)
    out = io.BytesIO()
    img.save(out, "JPEG", quality=90)
    return out.getvalue()


def chunk(cid, data):
    return cid + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(ltype, body):
    return b"LIST" + struct.pack("<I", len(body) + 4) + ltype + body


def clip():
    """An AVI of Motion-JPEG frames with its index."""
    frames = [frame(n) for n in range(FRAMES)]
    avih = struct.pack("<14I", MICROSECONDS, 0, 0, 0x10, FRAMES, 0, 1, 0, WIDTH, HEIGHT, 0, 0, 0, 0)
    strh = b"vidsMJPG" + struct.pack("<12I", 0, 0, 0, 1, 10, 0, FRAMES, 0, 0, 0, 0, 0)
    strf = struct.pack("<IiiHH4sIiiII", 40, WIDTH, HEIGHT, 1, 24, b"MJPG", WIDTH * HEIGHT * 3, 0, 0, 0, 0)
    hdrl = riff_list(b"hdrl", chunk(b"avih", avih) + riff_list(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi, index, at = b"", b"", 4
    for f in frames:
        index += b"00dc" + struct.pack("<3I", 0x10, at, len(f))
        c = chunk(b"00dc", f)
        movi += c
        at += len(c)
    body = b"AVI " + hdrl + riff_list(b"movi", movi) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def video(x, y, w, h, movie, start, auto, loop, time_bar):
    return ("<GUIVideo>\n" + tag("ControlClassID", -64) + tag("ClassVersion", 2) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, 0) + "<GUIVideo>\n" + tag("VideoID", movie) + tag("StartFrame", start) +
            tag("AutoStart", b(auto)) + tag("Loop", b(loop)) + tag("ShowTimeBar", b(time_bar)) +
            "</GUIVideo>\n</GUIVideo>\n")


def build():
    write_binary("clip.avi", clip())
    movie = add_general("clip.avi")
    not_a_movie = add_general("header.png")
    items = [video(30, 90, WIDTH, HEIGHT, movie, 0, True, False, True),
             label(30, 216, WIDTH, 40, "Natural size, time bar, once", font_id=SMALL),
             video(220, 90, 320, 240, movie, 0, True, True, False),
             label(220, 336, 320, 24, "Stretched to 320 x 240, looping", font_id=SMALL),
             video(590, 90, WIDTH, HEIGHT, movie, 3, False, False, False),
             label(590, 216, WIDTH, 24, "Not started: frame 3", font_id=SMALL),
             video(590, 270, WIDTH, HEIGHT, not_a_movie, 0, True, True, True),
             label(590, 396, WIDTH, 24, "No movie", font_id=SMALL)]
    dialog("Video", page(ROOT, "Video", items))
