"""Letter and within-word n-gram counts over an alphabet ring, read from the program's own ring."""

import re
from collections import Counter
from pathlib import Path


class Ring:
    """The letters of one ring as Unicode: capitals first, then the same letters small."""

    def __init__(self, letters: str) -> None:
        self.letters = len(letters) // 2
        capitals, small = letters[: self.letters], letters[self.letters :]
        if len(letters) % 2 or small != capitals.lower():
            raise ValueError(f"a ring must be capitals followed by the same letters small: {letters!r}")
        self.capitals = capitals
        # Folded index and whether the letter is a capital, by character.
        self.index = {c: (i % self.letters, i < self.letters) for i, c in enumerate(letters)}
        self.word = re.compile("[" + re.escape(letters) + "]+")

    @property
    def boundary(self) -> int:
        return self.letters


def read_ring(betusor_cpp: Path, variable: str) -> Ring:
    """Reads a ring's Windows-1250 string literal from the C++ source that the program itself uses,
    so the statistics cannot drift from the cipher's alphabet."""
    source = betusor_cpp.read_text(encoding="utf-8")
    match = re.search(variable + r'\s*=\s*((?:"[^"]*"\s*)+);', source)
    if not match:
        raise ValueError(f"{betusor_cpp} has no string literal for {variable}")
    literal = "".join(re.findall(r'"([^"]*)"', match.group(1)))
    raw = re.sub(r"\\x([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), literal)
    return Ring(raw.encode("latin-1").decode("cp1250"))


class Tally:
    """Folded letter counts, capitals, and bigram to quadgram counts over letters plus a word
    boundary symbol, which may open or close an n-gram but never stands inside it."""

    ORDERS = (2, 3, 4)

    def __init__(self, ring: Ring) -> None:
        self.ring = ring
        self.letter_counts = [0] * ring.letters
        self.capitals = 0
        self.small_letters = 0
        self.words = 0
        self.ngrams = {n: Counter() for n in self.ORDERS}
        # Letters outside the ring end a word; they are kept here to show what was lost.
        self.outside = Counter()

    def add(self, text: str) -> None:
        index = self.ring.index
        base = self.ring.letters + 1
        for match in self.ring.word.finditer(text):
            symbols = [self.ring.boundary]
            for c in match.group():
                folded, capital = index[c]
                symbols.append(folded)
                self.letter_counts[folded] += 1
                if capital:
                    self.capitals += 1
                else:
                    self.small_letters += 1
            symbols.append(self.ring.boundary)
            self.words += 1
            for n, counter in self.ngrams.items():
                for start in range(len(symbols) - n + 1):
                    code = 0
                    for s in symbols[start : start + n]:
                        code = code * base + s
                    counter[code] += 1
        self.outside.update(c for c in text if c.isalpha() and c not in index)

    @property
    def total_letters(self) -> int:
        return sum(self.letter_counts)

    def index_of_coincidence(self) -> float:
        n = self.total_letters
        return sum(k * (k - 1) for k in self.letter_counts) / (n * (n - 1))

    def capital_share(self) -> float:
        return self.capitals / self.total_letters

    def total(self, order: int) -> int:
        return sum(self.ngrams[order].values())

    def top_letters(self, count: int) -> list[tuple[str, float]]:
        n = self.total_letters
        ranked = sorted(range(self.ring.letters), key=lambda i: -self.letter_counts[i])
        return [(self.ring.capitals[i], self.letter_counts[i] / n) for i in ranked[:count]]
