#!/bin/bash
# usage: install_test.sh BUILD_DIR CMAKE
# Installs into a temporary prefix, checks the layout, loads every installed module headless and
# takes a screenshot with the installed vandrel (under its own Xvfb when no display is set).
set -u
build=$1
cmake=$2
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    fail "cmake --install failed"
}
for f in bin/vandrel bin/vandrel-play bin/vandrel-sign lib/libvandrel_framework.so lib/libvandrel_platform.so \
    lib/vandrel/modules/1.so lib/vandrel/modules/18.so lib/vandrel/modules/region.so \
    share/applications/vandrel.desktop share/icons/hicolor/64x64/apps/vandrel.png; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
grep -qx 'Exec=vandrel' "$prefix/share/applications/vandrel.desktop" || fail "desktop entry does not start vandrel"

# The installed programs run from the prefix alone: settings and data in the temporary folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
unset LD_LIBRARY_PATH
# Sanitizer builds: the desktop bus library keeps a buffer to the end; our own leaks still count.
echo "leak:libdbus-1.so" >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -p "$HOME"
: >"$work/empty.script"
for m in "$prefix"/lib/vandrel/modules/[0-9]*.so; do
    "$prefix/bin/vandrel-play" --module "$m" --data-dir "$work/play" "$work/empty.script" >"$work/play.log" 2>&1 ||
        {
            cat "$work/play.log"
            fail "installed vandrel-play cannot run $(basename "$m")"
        }
done

run=()
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || {
        echo "SKIP: no display and no xvfb-run for the window"
        exit 77
    }
    run=(xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp")
fi
SDL_RENDER_DRIVER=software "${run[@]}" "$prefix/bin/vandrel" --screenshot "$work/shot.png" >"$work/run.log" 2>&1 || {
    cat "$work/run.log"
    fail "installed vandrel did not take its screenshot"
}
head -c 8 "$work/shot.png" | od -An -c | grep -q 'P   N   G' || fail "the screenshot is no PNG"
echo "1 passed, 0 failed"
