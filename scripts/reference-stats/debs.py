"""Fetching pinned Debian packages: download, checksum check, unpacking, licence lookup."""

import hashlib
import re
import subprocess
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Package:
    name: str
    version: str
    sha256: str


class FetchError(Exception):
    pass


def sha256_of(path: Path) -> str:
    digest = hashlib.sha256()
    with path.open("rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def _run(args: list[str], cwd: Path) -> subprocess.CompletedProcess:
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True)


def download(name: str, version: str, folder: Path) -> Path:
    """Downloads name=version into folder (or reuses it there) and returns the .deb's path."""
    existing = _find_deb(name, version, folder)
    if existing:
        return existing
    result = _run(["apt-get", "download", f"{name}={version}"], folder)
    if result.returncode != 0:
        raise FetchError(
            f"apt-get could not download {name}={version}: {result.stderr.strip()}\n"
            "Run 'apt-get update' first; if the archive no longer carries this version, pin the current "
            "one with --record (the generated statistics will change with it)."
        )
    found = _find_deb(name, version, folder)
    if not found:
        raise FetchError(f"apt-get reported success but no .deb of {name} {version} is in {folder}")
    return found


def _find_deb(name: str, version: str, folder: Path) -> Path | None:
    # apt-get writes the epoch colon as %3a in the file name.
    file_version = version.replace(":", "%3a")
    for path in folder.glob(f"{name}_*.deb"):
        if path.name.startswith(f"{name}_{file_version}_"):
            return path
    return None


def fetch_checked(package: Package, folder: Path) -> Path:
    """Downloads the pinned package, checks its SHA-256 and unpacks it; returns the unpacked root."""
    deb = download(package.name, package.version, folder)
    actual = sha256_of(deb)
    if actual != package.sha256:
        raise FetchError(
            f"{deb.name}: SHA-256 is {actual}, expected {package.sha256}. "
            "The archive's file differs from the one recorded; check it and re-record with --record."
        )
    root = folder / f"unpacked-{package.name}_{package.sha256[:12]}"
    if not root.exists():
        result = _run(["dpkg-deb", "-x", str(deb), str(root)], folder)
        if result.returncode != 0:
            raise FetchError(f"dpkg-deb could not unpack {deb.name}: {result.stderr.strip()}")
    return root


def candidate_version(name: str) -> str:
    result = _run(["apt-cache", "policy", name], Path("."))
    match = re.search(r"Candidate:\s*(\S+)", result.stdout)
    if not match or match.group(1) == "(none)":
        raise FetchError(f"apt-cache knows no candidate version of {name}; run 'apt-get update' first")
    return match.group(1)


def record(names: list[str], folder: Path) -> None:
    """Prints the Package(...) pins of the candidate versions, to paste into make.py."""
    for name in names:
        version = candidate_version(name)
        deb = download(name, version, folder)
        print(f'Package("{name}", "{version}", "{sha256_of(deb)}")')


def main_licence(root: Path, name: str) -> tuple[str, str]:
    """The licence and the copyright holders of the 'Files: *' stanza of the package's
    machine-readable copyright file."""
    copyright_file = root / "usr/share/doc" / name / "copyright"
    text = copyright_file.read_text(encoding="utf-8")
    stanza = re.search(r"^Files:\s*\*\s*\n(.*?)(?:\n\s*\n|\Z)", text, re.MULTILINE | re.DOTALL)
    licence = stanza and re.search(r"^License:\s*(\S+)", stanza.group(1), re.MULTILINE)
    holders = stanza and re.search(r"^Copyright:\s*(.*?)(?=^\S)", stanza.group(1), re.MULTILINE | re.DOTALL)
    if not licence or not holders:
        raise FetchError(f"{copyright_file} has no 'Files: *' stanza with a copyright and a licence")
    return licence.group(1), " ".join(holders.group(1).split())
