#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into fuzz/corpus/TARGET/seeds/, one file a case, named
for what it holds. The cases are the edge cases of the marker's rules, the scene format and
the dialog's routines; the fuzzer grows the merged corpus from them."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TAG = 0x1D995372
NAN = float("nan")
INF = float("inf")
NAMELESS = object()
IDENTITY = [(1, 0, 0), (0, 1, 0), (0, 0, 1), (0, 0, 0)]

# The filter target's host choices (its first byte after the block).
NO_SOURCE, NO_STORAGE, NO_RENDER_INFO, NO_HOST, NO_NODE, PARALLEL, FIELDS = (
    1, 2, 4, 8, 16, 32, 64)


def write(target, name, data):
    folder = os.path.join(HERE, target, "seeds")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as seed:
        seed.write(data)


def block(name=b"Box01", size=20, color=(0.0, 0.0, 1.0), tag=TAG, fill=b"\0"):
    field = name[:260].ljust(260, fill)
    return struct.pack("<I", tag) + field + struct.pack("<i3f", size, *color)


def matrix(rows):
    return b"".join(struct.pack("<3f", *row) for row in rows)


def filter_case(settings, choices=PARALLEL, width=640, height=480, refusal=0, time=0,
                node=(0, 0, 0), camera=IDENTITY, mapping=(1, 1, 0, 0)):
    """With the parallel camera, kx = ky = 1 and the node at the origin, the screen position is
    (xc, yc) exactly: the mapping's last two numbers place the marker."""
    node_rows = IDENTITY[:3] + [node]
    return (settings + struct.pack("<BHHii", choices, width, height, refusal, time) +
            matrix(node_rows) + matrix(camera) + struct.pack("<4f", *mapping))


def at(x, y):
    return (1, 1, x, y)


def filter_seeds():
    box = block()
    cases = {
        "size-20-at-100-50": filter_case(box, mapping=at(100, 50)),
        "size-21-at-100-50": filter_case(block(size=21), mapping=at(100, 50)),
        "size-1": filter_case(block(size=1), mapping=at(100, 50)),
        "size-0": filter_case(block(size=0), mapping=at(100, 50)),
        "size-negative": filter_case(block(size=-5), mapping=at(100, 50)),
        "size-largest-inside": filter_case(block(size=2**31 - 1), mapping=at(320, 240)),
        "size-largest-off-frame": filter_case(block(size=2**31 - 1), mapping=at(-50.5, 240)),
        "size-smallest": filter_case(block(size=-2**31), mapping=at(320, 240)),
        "left-edge-3-50": filter_case(box, mapping=at(3, 50)),
        "top-edge-50-4": filter_case(box, mapping=at(50, 4)),
        "off-left-minus-50": filter_case(box, mapping=at(-50.5, 50)),
        "right-edge-635-50": filter_case(box, mapping=at(635, 50)),
        "bottom-edge-refused-minus-1": filter_case(block(size=21), refusal=-1,
                                                   mapping=at(630, 475)),
        "refused-with-2": filter_case(block(size=31), refusal=2, mapping=at(630, 10)),
        "refused-with-largest": filter_case(block(size=41), refusal=2**31 - 1,
                                            mapping=at(10, 470)),
        "refused-with-smallest": filter_case(block(size=41), refusal=-2**31,
                                             mapping=at(636, 470)),
        "round-10.5-20.49": filter_case(box, mapping=at(10.5, 20.49)),
        "round-minus-0.7-minus-2.3": filter_case(box, mapping=at(-0.7, -2.3)),
        "round-minus-2.5-minus-1.5": filter_case(box, mapping=at(-2.5, -1.5)),
        "round-below-half": filter_case(box, mapping=at(0.49999997, 0.5)),
        "screen-not-a-number": filter_case(box, mapping=at(NAN, 50)),
        "screen-infinite": filter_case(box, mapping=at(100, -INF)),
        "screen-beyond-32-bits": filter_case(box, mapping=at(2.0**31, 50)),
        "screen-at-32-bit-bottom": filter_case(box, mapping=at(-2.0**31, 50)),
        "no-source": filter_case(box, choices=PARALLEL | NO_SOURCE, mapping=at(100, 50)),
        "no-storage": filter_case(box, choices=PARALLEL | NO_STORAGE, mapping=at(100, 50)),
        "no-render-info": filter_case(box, choices=PARALLEL | NO_RENDER_INFO,
                                      mapping=at(100, 50)),
        "no-host": filter_case(box, choices=PARALLEL | NO_HOST, mapping=at(100, 50)),
        "no-node": filter_case(box, choices=PARALLEL | NO_NODE, mapping=at(100, 50)),
        "no-name": filter_case(block(name=b""), mapping=at(100, 50)),
        "tag-refused": filter_case(block(tag=0x1D995373), mapping=at(100, 50)),
        "tag-refused-zero": filter_case(block(tag=0), mapping=at(100, 50)),
        "name-fills-field": filter_case(block(name=b"N" * 260), mapping=at(100, 50)),
        "name-259": filter_case(block(name=b"N" * 259), mapping=at(100, 50)),
        "name-with-garbage-after": filter_case(block(name=b"Box01\0junk", fill=b"\xff"),
                                               mapping=at(100, 50)),
        "color-half-and-over": filter_case(block(color=(0.5, 1.5, -0.25)), mapping=at(9, 9)),
        "color-huge": filter_case(block(color=(1e10, -3e38, 65536.0)), mapping=at(9, 9)),
        "color-not-finite": filter_case(block(color=(NAN, INF, -INF)), mapping=at(9, 9)),
        "color-tiny": filter_case(block(color=(1.5e-5, 1e-45, -1e-40)), mapping=at(9, 9)),
        "frame-empty": filter_case(box, width=0, height=0, mapping=at(0, 0)),
        "frame-largest": filter_case(block(size=2**31 - 1), width=65535, height=65535,
                                     mapping=at(30000, 40000)),
        "frame-one-pixel": filter_case(box, width=1, height=1, mapping=at(0, 0)),
        "camera-fields": filter_case(
            box, choices=FIELDS, time=160, node=(10, 5, -100),
            mapping=(640, 640, 320, 240)),
        "camera-plane-node": filter_case(box, choices=0, node=(10, 5, 0),
                                         mapping=(640, 640, 320, 240)),
        "camera-moved": filter_case(
            block(size=9), choices=0, time=-480, node=(3, 4, 5),
            camera=[(0, 0, -1), (0, 1, 0), (1, 0, 0), (7, -2, -60)],
            mapping=(500, 500, 320, 240)),
    }
    for name, data in cases.items():
        write("filter", name, data)


def scene_seeds():
    block_hex = block(b"Sphere01", 40, (1.0, 0.85, 0.0)).hex()
    grouped = " ".join(block_hex[i:i + 8] for i in range(0, len(block_hex), 8))
    camera = ('"camera": { "projection": "perspective", "fieldOfView": 45, '
              '"position": [0, -170, 20], "target": [0, 0, 0] }')

    def scene(extra="", nodes="[]", camera=camera, frames='"firstFrame": 0, "lastFrame": 11'):
        return ('{ "width": 640, "height": 480, ' + frames + ', ' + camera +
                ', "nodes": ' + nodes + extra + ' }\n').encode()

    nodes = ('[{ "name": "Box01", "radius": 26, "color": [0.85, 0.3, 0.25], "keys": '
             '[{ "frame": 0, "position": [-50, 30, -20] }] }, { "name": "Sphere01", '
             '"radius": 20, "keys": [{ "frame": 0, "position": [-52, -20, -15] }, '
             '{ "frame": 11, "position": [52, -20, -15] }] }]')
    tarnel = ', "filters": [{ "class": "Tarnel", "settings": "' + grouped + '" }]'
    turned = "[[0, 1, 0], [-1, 0, 0], [0, 0, 1], [5, -6, 7]]"
    extreme = "[[1e-30, -2.5, 3.4028235e38], [0, 0, 0], [-3.4028235e38, 1, 2], [1e30, 0.1, -0.1]]"
    cases = {
        "default.json": scene(tarnel, nodes),
        "minimal.json": scene(),
        "parallel-fields-background.json": scene(
            ', "fieldRender": true, "background": { "top": [0, 0, 0], "bottom": [1, 1, 1] }',
            camera='"camera": { "projection": "parallel", "parallelWidth": 999999999, '
                   '"position": [1e30, -1e30, 0], "target": [-1e30, 1e30, 1] }'),
        "frames-widest.json": scene(frames='"firstFrame": -1000000, "lastFrame": -990001'),
        "field-of-view-just-below-180.json": scene(
            camera='"camera": { "projection": "perspective", "fieldOfView": 179.99999999, '
                   '"position": [0, -1, 0], "target": [0, 0, 0] }'),
        "field-of-view-tiny.json": scene(
            camera='"camera": { "projection": "perspective", "fieldOfView": 1e-50, '
                   '"position": [0, -1, 0], "target": [0, 0, 0] }'),
        "parallel-width-just-below-limit.json": scene(
            camera='"camera": { "projection": "parallel", "parallelWidth": 999999999.99, '
                   '"position": [0, -1, 0], "target": [0, 0, 0] }'),
        "radius-just-below-1000.json": scene(
            nodes='[{ "name": "A", "radius": 999.99999999 }]'),
        "radius-tiny.json": scene(nodes='[{ "name": "A", "radius": 1e-60 }]'),
        "position-just-beyond-1e30.json": scene(
            nodes='[{ "name": "A", "keys": [{ "frame": 0, "position": [1.0000001e30, 0, 0] }] }]'),
        "camera-nearly-on-target.json": scene(
            camera='"camera": { "projection": "perspective", "position": [0, 0, 1e-46], '
                   '"target": [0, 0, 0] }'),
        "name-with-nul.json": scene(nodes='[{ "name": "Box\\u0000X" }, { "name": "Box" }]'),
        "names-with-quotes-and-backslashes.json": scene(
            nodes='[{ "name": "A\\"\\\\B" }, { "name": "A\\"\\\\B" }]'),
        "object-of-many-keys.json": (
            '{ ' + ", ".join(f'"k{i}": {i}' for i in range(40)) + ', "k7": 0 }').encode(),
        "names-with-controls.json": scene(
            nodes='[{ "name": "A\\b\\n\\u007f\\u009b\\u2028B" }, '
                  '{ "name": "A\\b\\n\\u007f\\u009b\\u2028B" }]'),
        "name-empty.json": scene(nodes='[{ "name": "" }]'),
        "nodes-not-a-list.json": scene(nodes='{}'),
        "filters-not-a-list.json": scene(', "filters": 5'),
        "keys-not-a-list.json": scene(nodes='[{ "name": "A", "keys": "x" }]'),
        "key-position-not-numbers.json": scene(
            nodes='[{ "name": "A", "keys": [{ "frame": 0, "position": ["a", 0, 0] }] }]'),
        "field-unknown-with-line-break.json": scene(', "a\\nb": 0'),
        "field-twice.json": scene(', "width": 65'),
        "key-twice.json": scene(nodes='[{ "name": "A", "keys": [{ "frame": 1, "position": '
                                      '[0, 0, 0] }, { "frame": 1, "position": [1, 0, 0] }] }]'),
        "settings-not-hex.json": scene(', "filters": [{ "class": "Tarnel", "settings": "7g" }]'),
        "settings-odd.json": scene(', "filters": [{ "class": "Tarnel", "settings": "72 5" }]'),
        "settings-empty.json": scene(', "filters": [{ "class": "X", "settings": "" }, '
                                     '{ "class": "Tarnel" }]'),
        "class-with-nul.json": scene(', "filters": [{ "class": "Tarnel\\u0000" }]'),
        "not-json-raw-separator.json": b'{ "width": "\xe2\x80\xa9',
        "not-json-raw-c1.json": b'[\xc2\x85]',
        "not-json-raw-del.json": b'{"a":\x7f}',
        "wrong-types.json": scene(', "fieldRender": 1'),
        "width-huge.json": b'{ "width": 18446744073709551615, "height": 1 }',
        "camera-by-matrix.json": scene(
            ', "fieldRender": true',
            nodes='[{ "name": "A", "transform": ' + turned + ' }]',
            camera='"camera": { "projection": "parallel", "worldToCamera": ' + turned +
                   ', "cameraToWorld": ' + extreme + ', "secondField": { "worldToCamera": ' +
                   extreme + ' }, "screen": { "kx": -1e30, "ky": 0, "xc": 1e-45, '
                   '"yc": -3.4028235e38 } }'),
        "camera-matrix-only.json": scene(
            camera='"camera": { "projection": "perspective", "worldToCamera": ' + turned + ' }'),
        "camera-matrix-beyond-float.json": scene(
            camera='"camera": { "projection": "parallel", "worldToCamera": '
                   '[[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0, 3.4028236e38]] }'),
        "camera-matrix-and-position.json": scene(
            camera='"camera": { "projection": "parallel", "worldToCamera": ' + turned +
                   ', "position": [0, 0, 1] }'),
        "camera-second-field-without-matrix.json": scene(
            camera='"camera": { "projection": "parallel", "position": [0, -1, 0], '
                   '"target": [0, 0, 0], "secondField": {} }'),
        "camera-screen-incomplete.json": scene(
            camera='"camera": { "projection": "parallel", "position": [0, -1, 0], '
                   '"target": [0, 0, 0], "screen": { "kx": 1, "ky": 1, "xc": 0 } }'),
        "node-transform-and-keys.json": scene(
            nodes='[{ "name": "A", "keys": [], "transform": ' + turned + ' }]'),
        "node-transform-short-row.json": scene(
            nodes='[{ "name": "A", "transform": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0]] }]'),
    }
    for name, data in cases.items():
        write("scene", name, data)


def size_text_seeds():
    cases = {
        "twenty": b"20", "blank-minus-three": b" \t-3", "digits-then-letters": b"12abc",
        "empty": b"", "sign-only": b"-", "two-signs": b"+-5", "largest": b"2147483647",
        "one-past-largest": b"2147483648", "smallest": b"-2147483648",
        "one-below-smallest": b"-2147483649", "beyond-64-bits": b"99999999999999999999999",
        "beyond-64-bits-negative": b"-99999999999999999999999", "leading-zeros": b"000000000042",
        "all-blanks": b"\n\v\f\r 5", "hex": b"0x10", "exponent": b"1e5",
        "nul-inside": b"12\x003", "high-bytes": b"\xa05",
    }
    for name, data in cases.items():
        write("size-text", name, data)


def picker_case(count, entries, no_filter=False, returns=False):
    choices = (1 if no_filter else 0) | (2 if returns else 0)
    """An entry is a name, None for no node, or NAMELESS for a node that gives no name."""
    body = b"".join(bytes([0 if name is None else 2 if name is NAMELESS else 1]) +
                    (name if isinstance(name, bytes) else b"") + b"\0" for name in entries)
    return struct.pack("<Bi", choices, count) + body


def picker_seeds():
    cases = {
        "one-node": picker_case(1, [b"Box01"]),
        "two-nodes": picker_case(2, [b"Sphere01", b"Box01"]),
        "empty-table": picker_case(0, [b"Box01"]),
        "count-minus-one": picker_case(-1, [b"Box01"]),
        "count-minus-one-returns": picker_case(-1, [b"Box01"], returns=True),
        "count-smallest-returns": picker_case(-2**31, [], returns=True),
        "count-largest": picker_case(2**31 - 1, [b"Box01", b"Box02"]),
        "first-entry-no-node": picker_case(2, [None, b"Box01"]),
        "no-filter": picker_case(1, [b"Box01"], no_filter=True),
        "name-259": picker_case(1, [b"x" * 259]),
        "name-260": picker_case(1, [b"y" * 260]),
        "name-1000": picker_case(1, [b"z" * 1000]),
        "name-empty": picker_case(1, [b""]),
        "name-high-bytes": picker_case(1, [bytes(range(1, 256))]),
        "node-without-name": picker_case(1, [NAMELESS]),
    }
    for name, data in cases.items():
        write("picker", name, data)


if __name__ == "__main__":
    filter_seeds()
    scene_seeds()
    size_text_seeds()
    picker_seeds()
