"""The two uses of a source package: a statistics corpus counted whole, and an evaluation text of
selected paragraphs."""

from dataclasses import dataclass, field
from pathlib import Path

from prose import (
    is_identifier,
    is_language,
    is_sentence_paragraph,
    libreoffice_blocks,
    mallard_credits,
    mallard_paragraphs,
    without_identifiers,
)
from tally import Ring, Tally

# A block more than a quarter of whose tokens are identifiers is code or a formula, not prose.
_CODE_SHARE = 0.25


@dataclass
class CorpusReport:
    files: int = 0
    blocks: int = 0
    duplicates: int = 0
    other_language: int = 0
    code_like: int = 0
    kept: int = 0
    tokens: int = 0
    identifiers_removed: int = 0


def count_help_pages(folder: Path, language: str, ring: Ring) -> tuple[Tally, CorpusReport, set[str]]:
    """Counts the HTML help pages under folder: each distinct text block once, in the language,
    without code blocks and identifier tokens. Also returns the distinct blocks seen."""
    tally, report, seen = Tally(ring), CorpusReport(), set()
    for page in sorted(folder.rglob("*.html")):
        report.files += 1
        for block in libreoffice_blocks(page):
            report.blocks += 1
            if block in seen:
                report.duplicates += 1
                continue
            seen.add(block)
            if not is_language(block, language):
                report.other_language += 1
                continue
            text, tokens, removed = without_identifiers(block)
            if removed > _CODE_SHARE * tokens:
                report.code_like += 1
                continue
            report.kept += 1
            report.tokens += tokens
            report.identifiers_removed += removed
            tally.add(text)
    return tally, report, seen


@dataclass
class EvalSelection:
    paragraphs: list[str] = field(default_factory=list)
    pages: int = 0
    pages_used: int = 0
    candidates: int = 0
    credits: dict[str, set[str]] = field(default_factory=lambda: {"authors": set(), "translators": set()})


def _encodable(text: str) -> bool:
    try:
        text.encode("cp1250")
    except UnicodeEncodeError:
        return False
    return True


def select_eval_paragraphs(folder: Path, language: str, limit_bytes: int) -> EvalSelection:
    """Running-prose paragraphs of the Mallard pages under folder, in page order, up to about
    limit_bytes: whole sentences in the language, no code or identifiers, every character in
    Windows-1250."""
    selection, seen, size = EvalSelection(), set(), 0
    for page in sorted(folder.glob("*.page")):
        selection.pages += 1
        used = False
        for paragraph in mallard_paragraphs(page):
            selection.candidates += 1
            if paragraph in seen:
                continue
            seen.add(paragraph)
            if not (
                is_language(paragraph, language)
                and is_sentence_paragraph(paragraph)
                and not any(is_identifier(t) for t in paragraph.split())
                and _encodable(paragraph)
            ):
                continue
            if size + len(paragraph) > limit_bytes:
                return selection
            selection.paragraphs.append(paragraph)
            size += len(paragraph) + 4
            if not used:
                selection.pages_used += 1
                for role, names in mallard_credits(page).items():
                    selection.credits[role] |= names
                used = True
    return selection
