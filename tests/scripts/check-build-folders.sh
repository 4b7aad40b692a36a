#!/usr/bin/env bash
# The start command builds an optimised program in a build folder of its own: the test and the
# sanitizer commands never reconfigure it, nor it theirs. Each command runs with cmake, ctest,
# dpkg-query and the browser edition's tools (emcmake, node, npm, npx) replaced by stubs that only
# log how they were called, so nothing is installed, configured, built or run.
#
#   check-build-folders.sh SOURCE_DIR
set -euo pipefail

src=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in cmake ctest emcmake node npm npx; do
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

# What a configure preset of CMakePresets.json gives, its parents' settings included:
#   preset_value NAME binaryDir|CMAKE_BUILD_TYPE   (the folder relative to the source folder)
preset_value() {
    python3 - "$src/CMakePresets.json" "$1" "$2" <<'PY'
import json, sys
presets = {p["name"]: p for p in json.load(open(sys.argv[1]))["configurePresets"]}
def value(name, key):
    p = presets[name]
    found = p.get(key) if key == "binaryDir" else p.get("cacheVariables", {}).get(key)
    if found is None:
        parents = p.get("inherits", [])
        for parent in [parents] if isinstance(parents, str) else parents:
            found = value(parent, key)
            if found is not None:
                break
    return found
found = value(sys.argv[2], sys.argv[3]) or ""
print(found.replace("${sourceDir}/", "").replace("${presetName}", sys.argv[2]))
PY
}

# The build folder and build type a command's first configure call names: its -B, else its preset's.
configured_folder() {
    local folder preset
    folder=$(awk '$2 != "--build"' "$1" | head -n 1 | awk '{ for (i = 1; i < NF; i++) if ($i == "-B") print $(i + 1) }')
    preset=$(awk '$2 != "--build"' "$1" | head -n 1 | awk '{ for (i = 1; i < NF; i++) if ($i == "--preset") print $(i + 1) }')
    if [ -z "$folder" ] && [ -n "$preset" ]; then
        folder=$(preset_value "$preset" binaryDir)
    fi
    echo "$folder"
}
configured_type() {
    local type preset
    type=$(grep -o 'CMAKE_BUILD_TYPE=[^ ]*' "$1" | head -n 1 | cut -d= -f2)
    preset=$(awk '$2 != "--build"' "$1" | head -n 1 | awk '{ for (i = 1; i < NF; i++) if ($i == "--preset") print $(i + 1) }')
    if [ -z "$type" ] && [ -n "$preset" ]; then
        type=$(preset_value "$preset" CMAKE_BUILD_TYPE)
    fi
    echo "$type"
}
# The folder the first build call builds in: its folder, or its build preset's (named as the
# configure preset it builds).
built_folder() {
    local word
    word=$(word_after "$1" --build)
    if [ "$word" = "--preset" ]; then
        word=$(preset_value "$(grep -- '--build' "$1" | head -n 1 | awk '{ for (i = 1; i < NF; i++) if ($i == "--preset") print $(i + 1) }')" binaryDir)
    fi
    echo "$word"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

run start.sh
start=$(configured_folder "$stubs/calls")
type=$(configured_type "$stubs/calls")
built=$(built_folder "$stubs/calls")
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
    folder=$(configured_folder "$stubs/calls")
    [ -n "$folder" ] || fail "$other configures no build folder"
    [ "$folder" != "$start" ] || fail "the start command and $other share the build folder $start"
done

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "start: $type in $start, apart from the test and sanitizer builds"
