#!/usr/bin/env bash
# The start command builds an optimised program in a build folder of its own: the test and the
# sanitizer commands never reconfigure it, nor it theirs. Each command runs with cmake, ctest and
# dpkg-query replaced by stubs that only log how they were called, so nothing is installed,
# configured or built.
#
#   check-build-folders.sh SOURCE_DIR
set -euo pipefail

src=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$stubs" >"$stubs/$tool"
done
printf '#!/bin/sh\necho "install ok installed"\n' >"$stubs/dpkg-query"
chmod +x "$stubs"/*

# Runs a command of scripts/ without a display; its tool calls, one a line, go to $stubs/calls and
# its standard error to $stubs/stderr.
run() {
    : >"$stubs/calls"
    env -u DISPLAY -u WAYLAND_DISPLAY PATH="$stubs:$PATH" bash "$src/scripts/$1" >/dev/null 2>"$stubs/stderr" || true
}

# The word after `$2` in the first call that has it.
word_after() {
    awk -v flag="$2" '{ for (i = 1; i < NF; i++) if ($i == flag) { print $(i + 1); exit } }' "$1"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

run start.sh
start=$(word_after "$stubs/calls" -B)
type=$(grep -o 'CMAKE_BUILD_TYPE=[^ ]*' "$stubs/calls" | head -n 1 | cut -d= -f2)
built=$(word_after "$stubs/calls" --build)
if [ -z "$start" ]; then
    fail "the start command configures no build folder"
fi
case "$type" in
Release | RelWithDebInfo) ;;
*) fail "the start command builds a '$type' program, not an optimised one" ;;
esac
[ "$built" = "$start" ] || fail "the start command configures $start but builds in $built"
grep -q "$start/app/titkositas" "$stubs/stderr" || fail "without a display, the start command does not name $start/app/titkositas"

for other in test.sh sanitize.sh; do
    run "$other"
    folder=$(word_after "$stubs/calls" -B)
    [ -n "$folder" ] || fail "$other configures no build folder"
    [ "$folder" != "$start" ] || fail "the start command and $other share the build folder $start"
done

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "start: $type in $start, apart from the test and sanitizer builds"
