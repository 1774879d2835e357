#!/usr/bin/env bash
# Installs what is missing, builds optimised, and runs the coffee machine's firmware
# on the host with its resource image (app/resources and the fonts, packed by the
# build). With a display it shows the LCD in a window (the mouse is the finger;
# closing the window quits); without one it runs headless for ten seconds and saves
# the shown frames. "./run.sh gallery" runs the control gallery's image instead, with
# right-to-left texts shown in display order (--bidi).
# Other arguments go to the host program, for example:
#   ./run.sh --headless --frames /tmp/frames --touch tools/valgrind/coffee.touch
# "./run.sh --help", also after other arguments, prints the usage without building.
set -euo pipefail
# Before anything that needs a command: the usage asks for no build, nor any tool.
for arg in "$@"; do
    if [ "$arg" = --help ]; then
        printf '%s\n' \
            "usage: ./run.sh [gallery] [--headless] [--bidi] [--image FILE] [--touch REPLAY] [--frames FOLDER] [--seconds N]" \
            "Installs what is missing, builds optimised (build/release) and runs the coffee machine's" \
            "firmware on the host: in a window where there is a display (the mouse is the finger)," \
            "without one headless for 10 s, saving the shown frames in build/release/frames." \
            "  gallery     the control gallery's image instead, with --bidi" \
            "The other arguments go to the host program (build/release/korvel --help):" \
            "  --headless  no window, also when a display is there" \
            "  --bidi      right-to-left texts shown in display order (the product keeps it off)" \
            "  --image     resource image to map (default: the one the build packs)" \
            "  --touch     touch replay file; the run ends shortly after its last report" \
            "  --frames    folder in which every shown frame is saved as a numbered PNG" \
            "  --seconds   time limit in seconds, above 0"
        exit 0
    fi
done
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
cmake --build build/release -j4
image=()
if [ "${1:-}" = gallery ]; then
    shift
    image=(--image build/release/korvel-gallery.img --bidi)
fi
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    frames=build/release/frames
    rm -rf "$frames"
    mkdir -p "$frames"
    set -- --headless --frames "$frames" --seconds 10
fi
exec build/release/korvel "${image[@]}" "$@"
