#!/usr/bin/env bash
# Checks of the installed tree and of the Debian package, run by ctest.
#
#   check-package.sh MODE BUILD_DIR WORK_DIR SOURCE_DIR APP_ID VERSION GUI
#
# MODE install stages `cmake --install` under WORK_DIR/stage with the package's /usr prefix and checks
# its layout; desktop, metainfo and manpage run the Debian validators on that stage; deb builds the
# package with cpack and inspects it with dpkg-deb. A validator that is not installed skips its check
# (exit 77), except under CI, where it fails: CI must run every check.
set -uo pipefail

mode=$1 build=$2 work=$3 src=$4 id=$5 version=$6 gui=$7
stage=$work/stage
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

need() {
    command -v "$1" >/dev/null && return 0
    if [ -n "${CI:-}" ] && [ "${CI:-}" != false ] && [ "${CI:-}" != 0 ]; then
        echo "FAIL: $1 is missing; install the Debian package $2" >&2
        exit 1
    fi
    echo "skipped: $1 is not installed (Debian package $2)"
    exit 77
}

finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

gui_on() {
    case "${gui^^}" in ON | TRUE | YES | 1) return 0 ;; *) return 1 ;; esac
}

# The files the package must hold, icons apart (their sizes are checked one by one).
expected_files() {
    {
        echo usr/bin/vigenere
        echo usr/share/locale/hu/LC_MESSAGES/vigenere.mo
        echo usr/share/man/man1/vigenere.1.gz
        echo usr/share/man/hu/man1/vigenere.1.gz
        if gui_on; then
            echo usr/bin/titkositas
            echo usr/share/man/man1/titkositas.1.gz
            echo usr/share/man/hu/man1/titkositas.1.gz
            echo usr/share/titkositas/Zorvalin.inf
            echo "usr/share/applications/$id.desktop"
            echo "usr/share/metainfo/$id.metainfo.xml"
            echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
        fi
    } | sort
}

is_png_icon() {
    [[ $1 =~ ^usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/[^/]+\.png$ ]]
}

# Width and height of a PNG from its IHDR chunk, or nothing when the file is not a PNG.
png_size() {
    local bytes
    read -r -a bytes < <(od -An -tu1 -N24 "$1" | tr -s ' \n' '  ')
    [ "${#bytes[@]}" -eq 24 ] || return
    [ "${bytes[1]} ${bytes[2]} ${bytes[3]}" = "80 78 71" ] || return
    echo "$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))x$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))"
}

desktop_key() {
    sed -n "s/^$1=//p" "$2" | head -n 1
}

# The checks of an installed tree rooted at $1 (a staged install or an unpacked package).
check_tree() {
    local root=$1 f actual size dir
    actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)

    local unexpected missing
    unexpected=$(comm -13 <(expected_files) <(echo "$actual") | while read -r f; do is_png_icon "$f" || echo "$f"; done)
    missing=$(comm -23 <(expected_files) <(echo "$actual"))
    [ -z "$unexpected" ] || fail "files that should not be installed: $unexpected"
    [ -z "$missing" ] || fail "files missing from the install: $missing"

    for f in usr/bin/vigenere usr/bin/titkositas; do
        [ -e "$root/$f" ] || continue
        [ "$(stat -c %a "$root/$f")" = 755 ] || fail "$f is not mode 755"
    done
    if [ -x "$root/usr/bin/vigenere" ]; then
        "$root/usr/bin/vigenere" --version 2>&1 | grep -qF "$version" ||
            fail "installed vigenere --version does not name version $version"
        # The installed program finds its installed catalogue (the tests' Hungarian locale is made by
        # the build of the companion's tests).
        local locales=$build/tests/cli/locales
        if [ -d "$locales/hu_HU.UTF-8" ]; then
            env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$locales" LANG=hu_HU.UTF-8 \
                "$root/usr/bin/vigenere" --help 2>&1 | grep -q '^Használat: vigenere' ||
                fail "installed vigenere does not speak Hungarian under LANG=hu_HU.UTF-8"
        fi
    fi

    local man
    for man in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/*/man1/*.1.gz; do
        [ -f "$man" ] || continue
        gzip -t "$man" 2>/dev/null || fail "$(basename "$man") is not a valid gzip file"
        gzip -dc "$man" | grep -q "^\.TH [A-Z]* 1 .*$version" || fail "$(basename "$man") header does not carry version $version"
        gzip -dc "$man" | grep -q '@' && fail "$(basename "$man") holds an unreplaced @ placeholder"
    done

    gui_on || return 0

    cmp -s "$root/usr/share/titkositas/Zorvalin.inf" "$src/Zorvalin.inf" ||
        fail "installed Zorvalin.inf differs from the project's"

    local desktop=$root/usr/share/applications/$id.desktop
    if [ -f "$desktop" ]; then
        local path exec icon
        path=$(desktop_key Path "$desktop")
        exec=$(desktop_key Exec "$desktop")
        icon=$(desktop_key Icon "$desktop")
        # The program opens Zorvalin.inf from its working directory: Path= must be where it lies.
        [ "$path" = /usr/share/titkositas ] || fail "desktop Path= is '$path', not /usr/share/titkositas"
        [ -f "$root$path/Zorvalin.inf" ] || fail "no Zorvalin.inf in the desktop entry's Path= folder '$path'"
        [ -x "$root/usr/bin/${exec%% *}" ] || fail "desktop Exec= '$exec' is not an installed program"
        [ "$icon" = "$id" ] || fail "desktop Icon= is '$icon', not the application id $id"
        grep -q '^Name\[hu\]=Titkosítás$' "$desktop" || fail "desktop entry has no Hungarian name Titkosítás"
    fi

    local metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    if [ -f "$metainfo" ]; then
        grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
            fail "metainfo launchable does not name $id.desktop"
        grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
    fi

    local pngs=0
    while read -r f; do
        is_png_icon "$f" || continue
        pngs=$((pngs + 1))
        dir=${f#usr/share/icons/hicolor/}
        dir=${dir%%/*}
        size=$(png_size "$root/$f")
        [ "$size" = "$dir" ] || fail "$f is ${size:-not a PNG}, not $dir"
        [ "$(basename "$f")" = "$id.png" ] || fail "$f is not named after the application id"
    done <<<"$actual"
    [ -f "$root/usr/share/icons/hicolor/48x48/apps/$id.png" ] || fail "no 48x48 icon"
    [ "$pngs" -gt 0 ] || fail "no PNG icons installed"
}

case "$mode" in
install)
    rm -rf "$stage"
    if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
        cat "$work/install.log" >&2
        fail "cmake --install failed"
        finish
    fi
    check_tree "$stage"
    # The manifest is what an uninstall removes: it must list every installed file.
    unlisted=$(comm -13 <(sort "$build/install_manifest.txt") <(cd "$stage" && find . -type f -printf '/%P\n' | sort))
    [ -z "$unlisted" ] || fail "files missing from install_manifest.txt: $unlisted"
    finish
    ;;

desktop)
    gui_on || { echo "skipped: built without the window program"; exit 77; }
    need desktop-file-validate desktop-file-utils
    if ! out=$(desktop-file-validate "$stage/usr/share/applications/$id.desktop" 2>&1) || [ -n "$out" ]; then
        fail "desktop-file-validate: $out"
    fi
    finish
    ;;

metainfo)
    gui_on || { echo "skipped: built without the window program"; exit 77; }
    need appstreamcli appstream
    appstreamcli validate --no-net --explain "$stage/usr/share/metainfo/$id.metainfo.xml" ||
        fail "appstreamcli validate"
    appstreamcli validate-tree --no-net "$stage" || fail "appstreamcli validate-tree"
    finish
    ;;

manpage)
    need groff groff-base
    # -k: the Hungarian pages are UTF-8, as their first line tells man.
    for man in "$stage"/usr/share/man/man1/*.1.gz "$stage"/usr/share/man/*/man1/*.1.gz; do
        [ -f "$man" ] || continue
        language=$(basename "$(dirname "$(dirname "$man")")")
        [ "$language" = man ] && language=en
        page=$work/$language/$(basename "$man" .gz)
        mkdir -p "$work/$language"
        gzip -dc "$man" >"$page" || { fail "cannot unpack $man"; continue; }
        warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
        [ -z "$warnings" ] || fail "groff warnings in $language/$(basename "$page"): $warnings"
    done

    # The options each man page of the companion documents (synopsis and options sections) must be
    # the ones the program accepts, in both directions.
    help_text=$(for args in "--help" "encode --help" "decode --help" "stats --help" "crack --help"; do
        # shellcheck disable=SC2086
        "$stage/usr/bin/vigenere" $args 2>&1
    done)
    help_options=$(echo "$help_text" |
        grep -oE '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | grep -oE -- '--?[A-Za-z][A-Za-z0-9-]*' | sort -u)
    for sections in "en SYNOPSIS DESCRIPTION OPTIONS EXIT" "hu ÁTTEKINTÉS LEÍRÁS KAPCSOLÓK KILÉPÉSI"; do
        read -r language synopsis description options exit_status <<<"$sections"
        page=$work/$language/vigenere.1
        man_options=$(sed -n "/^\.SH $synopsis/,/^\.SH $description/p; /^\.SH $options/,/^\.SH \"\?$exit_status/p" "$page" |
            sed 's/\\-/-/g; s/\\f[BIRP]//g' |
            grep -oE '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | grep -oE -- '--?[A-Za-z][A-Za-z0-9-]*' | sort -u)
        [ -n "$man_options" ] || fail "no options found in the $language man page's synopsis and options"
        only_help=$(comm -13 <(echo "$man_options") <(echo "$help_options") | tr '\n' ' ')
        only_man=$(comm -23 <(echo "$man_options") <(echo "$help_options") | tr '\n' ' ')
        [ -z "$only_help" ] || fail "options in vigenere --help but not in the $language man page: $only_help"
        [ -z "$only_man" ] || fail "options in the $language man page but not in vigenere --help: $only_man"
    done
    finish
    ;;

deb)
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    out=$work/deb
    rm -rf "$out"
    mkdir -p "$out"
    if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
        cat "$out/cpack.log" >&2
        fail "cpack -G DEB failed"
        finish
    fi
    arch=$(dpkg --print-architecture)
    deb=$out/titkositas_${version}_${arch}.deb
    [ -f "$deb" ] || { fail "cpack made no $(basename "$deb"): $(ls "$out")"; finish; }

    dpkg-deb --info "$deb"
    for pair in "Package=titkositas" "Version=$version" "Architecture=$arch" "Section=education"; do
        [ "$(dpkg-deb --field "$deb" "${pair%%=*}")" = "${pair#*=}" ] || fail "control field ${pair%%=*} is not ${pair#*=}"
    done
    [ -n "$(dpkg-deb --field "$deb" Maintainer)" ] || fail "no Maintainer field"
    [ "$(dpkg-deb --field "$deb" Description | wc -l)" -ge 2 ] || fail "Description has no long text"

    depends=$(dpkg-deb --field "$deb" Depends | tr ',|' '\n' | sed 's/(.*//; s/^ *//; s/ *$//' | sort -u)
    required="libc6 libstdc++6 fonts-liberation fonts-urw-base35"
    gui_on && required="$required libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6svg6 libqt6printsupport6 qt6-translations-l10n"
    for p in $required; do
        grep -qx "$p" <<<"$depends" || fail "Depends lacks $p (has: $(tr '\n' ' ' <<<"$depends"))"
    done

    contents=$(dpkg-deb --contents "$deb")
    echo "$contents"
    bad_owner=$(awk '$2 != "root/root"' <<<"$contents")
    [ -z "$bad_owner" ] || fail "entries not owned by root: $bad_owner"
    outside=$(awk '{print $NF}' <<<"$contents" | grep -vE '^\./(usr/.*)?$')
    [ -z "$outside" ] || fail "entries outside /usr: $outside"
    for f in usr/bin/vigenere usr/bin/titkositas; do
        gui_on || [ "$f" = usr/bin/vigenere ] || continue
        grep -qE "^-rwxr-xr-x .* \./$f\$" <<<"$contents" || fail "$f is not an executable owned by root in the package"
    done

    # The package must hold the same tree as the install, with the same checks passing.
    dpkg-deb -x "$deb" "$out/root" || { fail "dpkg-deb -x failed"; finish; }
    check_tree "$out/root"
    for f in usr/bin/vigenere usr/bin/titkositas; do
        [ -f "$out/root/$f" ] || continue
        if readelf -S "$out/root/$f" 2>/dev/null | grep -q '\.debug_info'; then
            fail "$f in the package still carries debug information"
        fi
    done
    finish
    ;;

*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
