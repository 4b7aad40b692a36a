#!/usr/bin/env python3
"""Builds the language reference statistics of the key-recovery analysis and its evaluation texts
from pinned Debian packages, and writes their provenance.

Run it by hand, as root on Debian 12 with the archive reachable, from anywhere in the project:

    python3 scripts/reference-stats/make.py           # fetch, check, count, write the outputs
    python3 scripts/reference-stats/make.py --record  # print pins for the archive's current versions

The build and the tests never run it: they use the committed outputs in analysis/reference/ and
analysis/testdata/. Python 3 standard library only, plus apt-get and dpkg-deb.
"""

import argparse
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

from corpus import count_help_pages, select_eval_paragraphs
from debs import FetchError, Package, fetch_checked, main_licence, record
from provenance import EvalFacts, StatsFacts, provenance_markdown
from tally import Tally, read_ring
from writers import cpp_source, eval_text, quadgram_threshold

REPO = Path(__file__).resolve().parents[2]
REFERENCE_DIR = REPO / "analysis/reference"
TESTDATA_DIR = REPO / "analysis/testdata"

LIBREOFFICE_HELP_HU = Package(
    "libreoffice-help-hu", "4:7.4.7-1+deb12u14", "d4ae75812fdeb6f2b03fac6bc0f95d3f6824b75706930e806d41c751e68ffe27"
)
LIBREOFFICE_HELP_EN = Package(
    "libreoffice-help-en-us", "4:7.4.7-1+deb12u14", "8faa840285734d6cfe1ed25537b48f07e74bd6412e3917bf8e5f8a653f7b3712"
)
GNOME_USER_DOCS = Package(
    "gnome-user-docs", "43.0-2", "0d635a840747958ca84da778b40d341f1155603851f922c9a171f5a181d6a39f"
)

# Keeps each generated table file small enough to read, diff and compile quickly.
CPP_BUDGET_BYTES = 1_500_000
# The evaluation texts are meant to be 100-300 KB.
EVAL_LIMIT_BYTES = 250_000


@dataclass(frozen=True)
class Language:
    code: str
    name: str
    ring_variable: str
    function: str
    cpp_file: str
    stats_package: Package
    stats_folder: str
    eval_package: Package
    eval_folder: str
    eval_file: str


LANGUAGES = (
    Language(
        "hu",
        "Hungarian",
        "MagyarBetusor",
        "hungarianReference",
        "Hungarian.cpp",
        LIBREOFFICE_HELP_HU,
        "usr/share/libreoffice/help/hu",
        GNOME_USER_DOCS,
        "usr/share/help/hu/gnome-help",
        "hu-prose.txt",
    ),
    Language(
        "en",
        "English",
        "AngolBetusor",
        "englishReference",
        "English.cpp",
        LIBREOFFICE_HELP_EN,
        "usr/share/libreoffice/help/en-US",
        GNOME_USER_DOCS,
        "usr/share/help/C/gnome-help",
        "en-prose.txt",
    ),
)


def build_language(language: Language, work: Path) -> tuple[StatsFacts, EvalFacts]:
    ring = read_ring(REPO / "core/Betusor.cpp", language.ring_variable)

    stats_root = fetch_checked(language.stats_package, work)
    tally, report, corpus_blocks = count_help_pages(stats_root / language.stats_folder, language.code, ring)
    threshold = quadgram_threshold(tally, CPP_BUDGET_BYTES)
    origin = f"{language.stats_package.name} {language.stats_package.version}"
    cpp = cpp_source(tally, language.function, origin, threshold)
    cpp_path = REFERENCE_DIR / language.cpp_file
    cpp_path.write_text(cpp, encoding="utf-8")
    stats = StatsFacts(
        language.stats_package,
        *main_licence(stats_root, language.stats_package.name),
        f"/{language.stats_folder}/**/*.html",
        report,
        tally,
        threshold,
        cpp_path.relative_to(REPO),
        len(cpp.encode()),
    )

    eval_root = fetch_checked(language.eval_package, work)
    selection = select_eval_paragraphs(eval_root / language.eval_folder, language.code, EVAL_LIMIT_BYTES)
    if language.code == "hu" and not any(c in p for p in selection.paragraphs for c in "őűŐŰ"):
        raise SystemExit("The Hungarian evaluation text has no ő or ű: its accents were lost on the way.")
    text = eval_text(selection.paragraphs)
    eval_path = TESTDATA_DIR / language.eval_file
    eval_path.write_bytes(text)
    eval_tally = Tally(ring)
    eval_tally.add(text.decode("cp1250"))
    evaluation = EvalFacts(
        language.eval_package,
        *main_licence(eval_root, language.eval_package.name),
        f"/{language.eval_folder}/*.page",
        selection,
        eval_tally,
        eval_path.relative_to(REPO),
        len(text),
        EVAL_LIMIT_BYTES,
        sum(p in corpus_blocks for p in selection.paragraphs),
    )
    return stats, evaluation


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--record", action="store_true", help="print pins for the current versions and stop")
    parser.add_argument("--keep", type=Path, help="download and unpack into this folder and keep it for reruns")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="reference-stats-") as temporary:
        work = args.keep or Path(temporary)
        work.mkdir(parents=True, exist_ok=True)
        try:
            if args.record:
                names = {p.name: None for lang in LANGUAGES for p in (lang.stats_package, lang.eval_package)}
                record(list(names), work)
                return 0
            REFERENCE_DIR.mkdir(parents=True, exist_ok=True)
            TESTDATA_DIR.mkdir(parents=True, exist_ok=True)
            facts = [(lang, *build_language(lang, work)) for lang in LANGUAGES]
        except FetchError as error:
            print(f"make.py: {error}", file=sys.stderr)
            return 1
    (REFERENCE_DIR / "PROVENANCE.md").write_text(provenance_markdown(facts), encoding="utf-8")
    for language, stats, evaluation in facts:
        tally = stats.tally
        print(
            f"{language.name}: {tally.total_letters} letters, IoC {tally.index_of_coincidence():.5f}, "
            f"capitals {tally.capital_share():.2%}, quadgram threshold {stats.threshold}, "
            f"{stats.cpp_path} {stats.cpp_bytes} bytes, {evaluation.path} {evaluation.size} bytes"
        )
    return 0


if __name__ == "__main__":
    sys.exit(main())
