#!/usr/bin/python3
"""Writes the page's font files and their @font-face rules from the npm font packages.

    apt-get install -y fonttools python3-brotli   # Debian's; the build itself needs neither
    scripts/subset-fonts.py

Each weight the style sheet sets comes as two files of one face:
- core: ASCII and the few other characters the page's own words use (CORE_EXTRA below),
  fetched on every start;
- wide: every other character of the packages' Latin and Latin Extended files (accented
  names, other currencies, punctuation people type), which the browser fetches only when
  a text holds one of them, since each rule's unicode-range names exactly its file's
  characters.

The packages keep the rupee sign in their Latin Extended file and everything else in the
Latin one, so each file is cut from both and the two cuts joined. Hinting is left out:
it was a quarter of the bytes, and on the page's antialiased text it changes little.

Writes ui/shell/fonts/*.woff2 and ui/shell/fonts.css; run it again after changing a
weight, the characters or the packages' version, and commit what it writes.
"""
import shutil
import tempfile
from pathlib import Path

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parent.parent
PACKAGES = ROOT / 'node_modules' / '@fontsource'
OUT = ROOT / 'ui' / 'shell' / 'fonts'
CSS = ROOT / 'ui' / 'shell' / 'fonts.css'

# Family and weights as the style sheet sets them. The mono family's 600 (the counts'
# badges) is drawn emboldened from its 500, as it always was; no rule sets mono 400.
FACES = [
    ('IBM Plex Sans', 'ibm-plex-sans', 400),
    ('IBM Plex Sans', 'ibm-plex-sans', 500),
    ('IBM Plex Sans', 'ibm-plex-sans', 600),
    ('IBM Plex Mono', 'ibm-plex-mono', 500),
]

ASCII = set(range(0x20, 0x7F))

# The non-ASCII characters in the words the core's views and formatting, the page's
# components and the sample datasets put on screen. Two more, → (U+2192) and ✕ (U+2715),
# are in those words but in neither package file: they are drawn from a system font.
CORE_EXTRA = {
    0x00B7,  # · between the parts of a meta line
    0x00E9,  # é in a sample's messages
    0x2013,  # – in week ranges
    0x2014,  # — for a missing value and in sentences
    0x2018,  # ‘
    0x2019,  # ’
    0x201C,  # “
    0x201D,  # ”
    0x2026,  # … ending a shortened text
    0x20B9,  # ₹
    0x2212,  # − before a payment
}
CORE = ASCII | CORE_EXTRA

# The features the browser applies by default (the sheet turns on no other), kerning
# among them. Figures are tabular in these fonts already, so tabular-nums needs none.
FEATURES = ['ccmp', 'locl', 'calt', 'clig', 'liga', 'rlig', 'kern', 'mark', 'mkmk']


def options(final: bool) -> subset.Options:
    chosen = subset.Options()
    chosen.hinting = False
    chosen.layout_features = FEATURES
    chosen.drop_tables += ['STAT']
    chosen.name_IDs = [0, 1, 2, 3, 4, 5, 6, 14]  # names, copyright and the licence's address
    # The join below matches glyphs by name, so names go only from the final file.
    chosen.glyph_names = not final
    if final:
        chosen.flavor = 'woff2'
    return chosen


def cut(source: Path, characters: set[int], target: Path, final: bool = False) -> TTFont:
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options(final))
    subsetter.populate(unicodes=sorted(characters))
    subsetter.subset(font)
    font.flavor = 'woff2' if final else None
    font.save(target)
    return font


def characters_of(path: Path) -> set[int]:
    return set(TTFont(path).getBestCmap())


def unicode_range(characters: set[int]) -> str:
    spans = []
    for point in sorted(characters):
        if spans and spans[-1][1] == point - 1:
            spans[-1][1] = point
        else:
            spans.append([point, point])
    return ','.join(f'U+{a:04X}' if a == b else f'U+{a:04X}-{b:04X}' for a, b in spans)


def build_face(package: str, weight: int, scratch: Path) -> dict[str, set[int]]:
    """Writes the core and wide files of one weight; returns the characters each holds."""
    files = PACKAGES / package / 'files'
    latin = files / f'{package}-latin-{weight}-normal.woff2'
    latin_ext = files / f'{package}-latin-ext-{weight}-normal.woff2'
    in_latin, in_ext = characters_of(latin), characters_of(latin_ext)
    head = TTFont(latin)['head']
    # Control characters (the mono files map NUL and CR) are drawn by no face.
    printable = {point for point in in_latin | in_ext if point >= 0xA0}
    wanted = {'core': CORE, 'wide': printable - CORE}
    held = {}
    for part, characters in wanted.items():
        cut(latin, characters & in_latin, scratch / 'latin.ttf')
        cut(latin_ext, (characters & in_ext) - in_latin, scratch / 'ext.ttf')
        joined = Merger().merge([str(scratch / 'latin.ttf'), str(scratch / 'ext.ttf')])
        # The join dates the font now; the package's dates keep each run's files the same.
        joined['head'].created, joined['head'].modified = head.created, head.modified
        joined.recalcTimestamp = False
        joined.save(scratch / 'joined.ttf')
        target = OUT / f'{package}-{weight}-{part}.woff2'
        held[part] = set(cut(scratch / 'joined.ttf', characters, target, final=True).getBestCmap())
    missing = CORE_EXTRA - held['core']
    if missing:
        raise SystemExit(f'{package} {weight} holds no glyph for ' + unicode_range(missing))
    return held


def font_face(family: str, package: str, weight: int, part: str, characters: set[int]) -> str:
    return f"""@font-face {{
  font-family: '{family}';
  font-style: normal;
  font-weight: {weight};
  font-display: swap;
  src: url('./fonts/{package}-{weight}-{part}.woff2') format('woff2');
  unicode-range: {unicode_range(characters)};
}}
"""


def main() -> None:
    if OUT.exists():
        shutil.rmtree(OUT)
    OUT.mkdir(parents=True)
    rules = []
    with tempfile.TemporaryDirectory() as scratch:
        for family, package, weight in FACES:
            held = build_face(package, weight, Path(scratch))
            rules += [font_face(family, package, weight, part, held[part]) for part in ('core', 'wide')]
    for package in sorted({package for _, package, _ in FACES}):
        shutil.copyfile(PACKAGES / package / 'LICENSE', OUT / f'{package}-LICENSE.txt')
    header = """/* Written by scripts/subset-fonts.py: change the script, not this file.
   Each weight has a core file with the page's own characters and a wide one with the
   rest of Latin, fetched only when a text holds one of its characters. */
"""
    CSS.write_text(header + '\n' + '\n'.join(rules))


if __name__ == '__main__':
    main()
