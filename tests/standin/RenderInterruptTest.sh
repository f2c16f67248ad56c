#!/usr/bin/env bash
# Ctrl+C as a user sends it from a shell: kill -INT to a render under way. The render must end
# with exit code 130, keep the frames it finished with their contact sheet, leave no partial
# frame behind and say on stderr how far it got.
# Usage: RenderInterruptTest.sh STANDIN-HOST.EXE PLUGIN-FOLDER TEST-FOLDER
set -euo pipefail
program=$1
plugins=$2
folder=$3
# Names listed in byte order, as a shell in the C locale lists them.
export LC_ALL=C

fail() {
    echo "render-interrupt: FAILED: $*" >&2
    [[ -f err.txt ]] && sed 's/^/  stderr: /' err.txt >&2
    exit 1
}

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"

# 400 frames from -3 on, of 2048 x 1536: the render takes far longer than the test waits, and
# each frame's file takes a while to write, so the signal most likely comes during one.
frames=400
wine "$program" scene </dev/null >default.json
python3 - <<'EOF'
import json
scene = json.load(open("default.json"))
scene.update(width=2048, height=1536, firstFrame=-3, lastFrame=396)
json.dump(scene, open("scene.json", "w"))
EOF

echo "render-interrupt: rendering $frames frames, to be interrupted"
wine "$program" render scene.json --out out --plugins "$(winepath -w "$plugins")" \
    </dev/null >out.txt 2>err.txt &
pid=$!

# Frames -3 to 1 finished (negative frames and frame 0 among them), the next one under way.
deadline=$((SECONDS + 120))
until grep -q '(5 of ' out.txt && compgen -G 'out/*.partial' >/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "the render ended before the signal"
    ((SECONDS < deadline)) || fail "no fifth frame within 120 s"
    sleep 0.01
done
echo "render-interrupt: kill -INT $pid"
kill -INT "$pid"
deadline=$((SECONDS + 60))
while kill -0 "$pid" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
        kill -KILL "$pid"
        fail "still running 60 s after the signal"
    fi
    sleep 0.01
done
status=0
wait "$pid" || status=$?

((status == 130)) || fail "exit code $status, not 130"
grep -q "($frames of $frames)" out.txt && fail "the render finished before the signal"
[[ $(wc -l <err.txt) -eq 1 ]] || fail "not one line on stderr"
line=$(cat err.txt)
pattern='^render: interrupted at frame (-?[0-9]+) \(([0-9]+) of 400\): frames -3 to (-?[0-9]+) are written \(([0-9]+) of 400\), with their contact sheet$'
[[ $line =~ $pattern ]] || fail "unexpected stderr line"
written=${BASH_REMATCH[4]}
((BASH_REMATCH[1] == written - 3 && BASH_REMATCH[2] == written + 1 &&
    BASH_REMATCH[3] == written - 4)) || fail "the line's numbers disagree"
((written >= 5 && written < frames)) || fail "$written frames written"
echo "render-interrupt: $line"

compgen -G 'out/*.partial' >/dev/null && fail "a partial frame is left: $(ls out)"
# The frames finished, listed by name, are the frames in the order they were rendered.
grep -o 'out\\frame-[^ ]*' out.txt | tr '\\' / >rendered.txt
ls out/frame-*.png >listed.txt
[[ $(wc -l <rendered.txt) -eq $written ]] || fail "$(wc -l <rendered.txt) frames reported"
cmp -s rendered.txt listed.txt || fail "names out of frame order: $(paste -d' ' rendered.txt listed.txt)"
[[ $(sed -n 1p listed.txt) == out/frame-n999997_-3.png &&
    $(sed -n 4p listed.txt) == out/frame-p0000000.png ]] || fail "unexpected frame names"
grep -q '^contact sheet: out\\contact-sheet.png' out.txt || fail "no contact sheet reported"

# Thumbnails of 94 x 70 in 20 columns, 8 pixels apart on grey 40: the sheet ends below the
# row that holds the frames written, whose cells show them; the cells after them stay grey.
python3 - "$written" <<'EOF' || fail "the contact sheet does not show the frames written"
import struct, sys, zlib
written = int(sys.argv[1])
data = open("out/contact-sheet.png", "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    pos += 12 + length
    if kind == b"IHDR":
        width, height = struct.unpack(">II", body[:8])
    elif kind == b"IDAT":
        idat += body
rows = -(-written // 20)
assert (width, height) == (2048, 8 + rows * 78), f"{width} x {height} for {written} frames"
raw, stride, previous, picture = zlib.decompress(idat), width * 3, bytearray(width * 3), []
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a, b, c = (line[i - 3] if i >= 3 else 0), previous[i], (previous[i - 3] if i >= 3 else 0)
        p = a + b - c
        nearest = a if abs(p - a) <= min(abs(p - b), abs(p - c)) else b if abs(p - b) <= abs(p - c) else c
        line[i] = (line[i] + [0, a, b, (a + b) // 2, nearest][kind]) & 255
    picture.append(line)
    previous = line
for cell in range(rows * 20):
    left, top = 8 + (cell % 20) * 102, 8 + (cell // 20) * 78
    grey = all(picture[y][x] == 40 for y in range(top, top + 70) for x in range(left * 3, (left + 94) * 3))
    assert grey == (cell >= written), f"cell {cell} is {'grey' if grey else 'drawn'}"
EOF
echo "render-interrupt: passed ($written of $frames frames written)"
