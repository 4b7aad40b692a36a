"""Turning help pages into paragraphs of prose: markup stripped, code and identifiers dropped,
paragraphs in the wrong language left out."""

import re
import unicodedata
import xml.etree.ElementTree as ET
from collections.abc import Iterator
from html.parser import HTMLParser
from pathlib import Path

# Characters that join or break words invisibly; a soft hyphen inside a word must not split it.
_INVISIBLE = dict.fromkeys(map(ord, "\u00ad\u200b\u200c\u200d\u2060\ufeff"))


def normalize(text: str) -> str:
    text = unicodedata.normalize("NFC", text).translate(_INVISIBLE)
    return " ".join(text.split())


# Function words that tell a Hungarian paragraph from an untranslated English one; words of both
# languages ("a", "is", "be") are in neither list.
_HUNGARIAN_WORDS = frozenset(
    "az és hogy nem egy meg ha van ki el vagy csak mint ez azt ezt lehet kell nincs például "
    "pedig amely amelyet ahol amikor majd után között szerint alatt illetve által minden több még "
    "már ilyen olyan akkor itt ott vannak lesz kattintson válassza".split()
)
_ENGLISH_WORDS = frozenset(
    "the of and to in for with that this are you can by on from an or it as which if not will "
    "your use select click when there has have these was were into".split()
)
_WORD = re.compile(r"\w+")


def is_language(paragraph: str, language: str) -> bool:
    """True when the paragraph's function words (or, lacking them, its accents) say it is in the
    language ("hu" or "en")."""
    words = _WORD.findall(paragraph.lower())
    hungarian = sum(w in _HUNGARIAN_WORDS for w in words)
    english = sum(w in _ENGLISH_WORDS for w in words)
    if hungarian or english:
        return hungarian > english if language == "hu" else english > hungarian
    letters = [c for c in paragraph.lower() if c.isalpha()]
    accented = sum(c in "áéíóöőúüű" for c in letters)
    if language == "hu":
        return bool(letters) and accented >= 0.02 * len(letters)
    return bool(letters) and accented == 0


def is_identifier(token: str) -> bool:
    """Code names, file names, formulas, addresses, acronyms and function names in capitals:
    words that the running text of the language would not contain."""
    if any(c in token for c in "_/\\@=<>{}[]#$&|~^*+"):
        return True
    if re.search(r"\d", token) and re.search(r"[^\W\d_]", token):
        return True
    if re.search(r"\w\.\w", token) or re.search(r"\w\(", token):
        return True
    if any(a.islower() and b.isupper() for a, b in zip(token, token[1:])):
        return True
    letters = [c for c in token if c.isalpha()]
    return len(letters) >= 2 and all(c.isupper() for c in letters)


def without_identifiers(paragraph: str) -> tuple[str, int, int]:
    """The paragraph with its identifier-like tokens removed, the count of tokens and of those removed."""
    tokens = paragraph.split()
    kept = [t for t in tokens if not is_identifier(t)]
    return " ".join(kept), len(tokens), len(tokens) - len(kept)


class _HelpPage(HTMLParser):
    """Collects the text blocks of a LibreOffice help page, leaving out navigation, scripts, code
    samples, literal values, typed input, key names and menu paths."""

    _VOID = frozenset("area base br col embed hr img input link meta source track wbr".split())
    _SKIPPED_TAGS = frozenset("head script style header aside footer nav noscript pre code button label".split())
    _SKIPPED_CLASSES = frozenset(
        "bascode pycode code codeintable smathcode input literal keycode menuitem MAC howtogetheader".split()
    )
    _BLOCKS = frozenset("p h1 h2 h3 h4 h5 h6 li td th tr div table ul ol".split())

    def __init__(self) -> None:
        super().__init__(convert_charrefs=True)
        self.blocks: list[str] = []
        self._stack: list[tuple[str, bool]] = []
        self._text: list[str] = []

    def _skipping(self) -> bool:
        return bool(self._stack) and self._stack[-1][1]

    def _flush(self) -> None:
        block = normalize("".join(self._text))
        if block:
            self.blocks.append(block)
        self._text = []

    def handle_starttag(self, tag, attrs):
        if tag in self._VOID:
            if tag == "br":
                self._flush()
            return
        classes = set((dict(attrs).get("class") or "").split())
        skip = self._skipping() or tag in self._SKIPPED_TAGS or bool(classes & self._SKIPPED_CLASSES)
        if tag in self._BLOCKS:
            self._flush()
        self._stack.append((tag, skip))

    def handle_endtag(self, tag):
        if not any(open_tag == tag for open_tag, _ in self._stack):
            return
        while self._stack:
            open_tag, _ = self._stack.pop()
            if open_tag == tag:
                break
        if tag in self._BLOCKS:
            self._flush()

    def handle_data(self, data):
        if not self._skipping():
            self._text.append(data)

    def close(self):
        super().close()
        self._flush()


def libreoffice_blocks(path: Path) -> list[str]:
    page = _HelpPage()
    page.feed(path.read_text(encoding="utf-8"))
    page.close()
    return page.blocks


_MALLARD = "{http://projectmallard.org/1.0/}"
# Elements whose text is code, a file name, a command, screen output or a placeholder: a paragraph
# holding one is not running prose.
_MALLARD_CODE = frozenset(
    _MALLARD + t for t in "code cmd screen output input sys file var media".split()
)
# Containers whose paragraphs are metadata, tables or term lists rather than running text.
_MALLARD_SKIPPED = frozenset(_MALLARD + t for t in "info table terms tree synopsis comment title desc".split())


def _mallard_text(element: ET.Element) -> str | None:
    """The paragraph's text, or None when it holds code or an empty link (whose words the help
    viewer fills in from another page)."""
    parts = [element.text or ""]
    for child in element:
        if child.tag in _MALLARD_CODE:
            return None
        if child.tag == _MALLARD + "link" and not "".join(child.itertext()).strip():
            return None
        inner = _mallard_text(child)
        if inner is None:
            return None
        parts.append(inner)
        parts.append(child.tail or "")
    return "".join(parts)


def mallard_paragraphs(path: Path) -> Iterator[str]:
    """The <p> paragraphs of a Mallard help page that hold only running text."""

    def walk(element: ET.Element) -> Iterator[str]:
        for child in element:
            if child.tag in _MALLARD_SKIPPED:
                continue
            if child.tag == _MALLARD + "p":
                text = _mallard_text(child)
                if text is not None:
                    yield normalize(text)
            else:
                yield from walk(child)

    yield from walk(ET.parse(path).getroot())


def is_sentence_paragraph(paragraph: str, min_words: int = 8) -> bool:
    """A paragraph of whole sentences: starts with a capital, ends like a sentence, long enough."""
    return (
        len(paragraph.split()) >= min_words and paragraph[:1].isupper() and paragraph.rstrip("\"”)")[-1:] in ".!?"
    )


def mallard_credits(path: Path) -> dict[str, set[str]]:
    """The names credited on a Mallard page, by role: "authors" (authors and editors) and
    "translators"."""
    credits = {"authors": set(), "translators": set()}
    for credit in ET.parse(path).getroot().iter(_MALLARD + "credit"):
        roles = set(credit.get("type", "").split())
        name = normalize("".join(credit.findtext(_MALLARD + "name") or ""))
        if not name:
            continue
        if "translator" in roles:
            credits["translators"].add(name)
        elif roles & {"author", "editor", "maintainer"}:
            credits["authors"].add(name)
    return credits
