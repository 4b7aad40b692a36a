#!/usr/bin/env bash
# Installs the Debian package for real, checks it, and removes it again. It changes the system, so
# it is run by hand on a Debian 12 machine, not by ctest (as root, or with sudo otherwise):
#
#   bash packaging/check-installed.sh [titkositas_<version>_<arch>.deb]
#
# Without a package file it builds one first (packaging/build-deb.sh). The steps:
#  1. `apt-get install ./titkositas_*.deb`, which must pull in the Qt runtime and the fonts: every
#     library of the programs and of Qt's X11 platform plugin must then be there;
#  2. the companion runs, and the window program is started on a virtual display the way the desktop
#     menu starts it (`gio launch` of the installed desktop entry); its working directory must be
#     the entry's Path= folder, and Segítség > Tájékoztató must open the information window with
#     Zorvalin.inf (no error box "titkositas");
#  3. `apt-get remove titkositas`, after which none of the package's files may be left.
# The package is removed at the end even when it was installed before.
set -uo pipefail

pkg=titkositas
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Step 2's window part, run by the outer script under xvfb-run: $2 is the installed desktop entry.
if [ "${1:-}" = --on-display ]; then
    entry=$2
    path=$(sed -n 's/^Path=//p' "$entry" | head -n 1)
    gio launch "$entry" || { fail "gio launch $entry failed"; exit 1; }
    # --all: xdotool otherwise takes a window that matches the process or the name.
    pid='' main=''
    for _ in $(seq 50); do
        sleep 0.2
        for p in /proc/[0-9]*; do
            [ "$(readlink "$p/exe" 2>/dev/null)" = "/usr/bin/$pkg" ] && pid=${p#/proc/}
        done
        [ -n "$pid" ] && main=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Titkosítás$' | head -n 1)
        [ -n "$main" ] && break
    done
    if [ -z "$main" ]; then
        fail "the main window Titkosítás did not appear within 10 s"
        [ -z "$pid" ] || kill "$pid"
        exit 1
    fi
    cwd=$(readlink "/proc/$pid/cwd")
    [ "$cwd" = "$path" ] || fail "started in $cwd, not in the desktop entry's Path= $path"

    xdotool windowfocus --sync "$main"
    xdotool key --delay 300 alt+s t
    for _ in $(seq 25); do
        sleep 0.2
        xdotool search --all --onlyvisible --pid "$pid" --name '^Tájékoztató$' >/dev/null && break
    done
    xdotool search --all --onlyvisible --pid "$pid" --name '^Tájékoztató$' >/dev/null ||
        fail "Segítség > Tájékoztató opened no information window"
    # The failed load shows its box a moment after the window; the box is titled with the program's name.
    sleep 1
    xdotool search --all --onlyvisible --pid "$pid" --name "^$pkg\$" >/dev/null &&
        fail "the information window reported an error: Zorvalin.inf was not found in $cwd"
    kill "$pid"
    exit $((failures > 0))
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

deb=${1:-}
if [ -z "$deb" ]; then
    deb=$(bash "$(dirname "$0")/build-deb.sh") || exit 1
fi
deb=$(realpath "$deb") || exit 1

echo "== apt-get install $deb"
apt_get update -q || exit 1
apt_get install -y "$deb" || { fail "apt-get install failed"; exit 1; }
files=$(dpkg-query -L "$pkg" | while read -r f; do [ -d "$f" ] || echo "$f"; done)
entry=$(grep -m 1 '^/usr/share/applications/.*\.desktop$' <<<"$files")

# Before the check's own tools bring in more libraries: the package's dependencies alone must
# provide every library of the programs and of Qt's X11 platform plugin.
xcb=$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)
[ -n "$xcb" ] || fail "Qt's X11 platform plugin libqxcb.so was not installed"
for f in /usr/bin/vigenere "/usr/bin/$pkg" $xcb; do
    [ -f "$f" ] || continue
    unresolved=$(ldd "$f" | grep 'not found')
    [ -z "$unresolved" ] || fail "$f needs libraries that were not installed: $unresolved"
done

tools=()
for t in xvfb-run:xvfb xauth:xauth xdotool:xdotool gio:libglib2.0-bin; do
    command -v "${t%%:*}" >/dev/null || tools+=("${t#*:}")
done
if [ ${#tools[@]} -gt 0 ]; then
    apt_get install -y -q --no-install-recommends "${tools[@]}" || exit 1
fi

echo "== installed programs"
"/usr/bin/vigenere" --version || fail "vigenere --version failed"
# The companion's Hungarian, where the system has a Hungarian locale to ask for it.
if locale -a 2>/dev/null | grep -qix 'hu_HU.utf8'; then
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=hu_HU.UTF-8 /usr/bin/vigenere --help | grep -q '^Használat: vigenere' ||
        fail "vigenere does not speak Hungarian under LANG=hu_HU.UTF-8"
    man -w -L hu vigenere | grep -q '/man/hu/' || fail "man finds no Hungarian vigenere page"
fi
if [ -z "$entry" ]; then
    fail "the package holds no desktop entry"
else
    xvfb-run -a bash "$0" --on-display "$entry" || fail "the window program, started from $entry, failed its checks"
fi

echo "== apt-get remove $pkg"
apt_get remove -y "$pkg" || fail "apt-get remove failed"
status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after removal the package is still $status"
left=$(while read -r f; do [ -e "$f" ] && echo "$f"; done <<<"$files")
[ -z "$left" ] || fail "files left after removal: $left"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed: installed, started from the desktop entry with Zorvalin.inf found, removed"
