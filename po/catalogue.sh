#!/usr/bin/env bash
# The companion's message catalogues.
#
#   po/catalogue.sh update   merges the messages of the sources into each po/*.po, for translating
#   po/catalogue.sh check    fails when a message of the sources has no translation in a po/*.po
set -euo pipefail

po=$(cd "$(dirname "$0")" && pwd)
cli=$po/../cli

template() {
    (cd "$cli" && xgettext --language=C++ --from-code=UTF-8 --keyword=tr --keyword=trPlural:1,2 \
        --keyword=translatable --package-name=vigenere --sort-output --no-location -o "$1" ./*.cpp)
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case "${1:-}" in
update)
    template "$scratch/vigenere.pot"
    for catalogue in "$po"/*.po; do
        msgmerge --quiet --update --backup=none --no-location --sort-output "$catalogue" "$scratch/vigenere.pot"
    done
    ;;
check)
    template "$scratch/vigenere.pot"
    for catalogue in "$po"/*.po; do
        msgcmp "$catalogue" "$scratch/vigenere.pot"
        msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1 | tee "$scratch/stats"
        if grep -qE 'untranslated|fuzzy' "$scratch/stats"; then
            echo "$catalogue: untranslated or fuzzy messages" >&2
            exit 1
        fi
    done
    ;;
*)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
