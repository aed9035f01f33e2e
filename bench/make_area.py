#!/usr/bin/env python3
"""Generates the file areas of the tabulon benchmark, deterministically.

    make_area.py KIND FILES DIRECTORY

KIND is one of:
  plain   FILES files in one directory "0"; FILES.BBS lists them in random
          order, ORDERED.BBS lists the same entries in name order (the order
          of the sort keys with the name first), and plain.ctl / ordered.ctl
          are the control files of the two scenarios.
  spread  the same kind of files over 64 directories "0" to "63", most of
          them in the last eight, and FILES * 2000 / 8192 listed names that
          exist nowhere; FILES.BBS has short descriptions, RULES.BBS has 16
          description lines per entry, spread.ctl holds the defaults and
          rules.ctl full rule lists (1024 Highlight, 16 HighlightChars,
          256 Replace, 256 SkipDescLine, 256 ExcludeFile). DENSE.BBS lists
          the same entries with 16 description lines whose words are
          mostly Highlight texts, so that a line changes colour five times
          or more; dense.ctl holds the lists of rules.ctl.
  wildcards
          FILES files in one directory "0" (FILES may be up to 100,000
          here) and a FILES.BBS of 20,000 entry lines whose names are
          wildcard masks of four kinds (ABC*.ZIP, *.Q17, README.*, F?LE.*);
          half of the masks match nothing, each of the others exactly one
          file, and one line in ten repeats an earlier mask. ANSWERS lists
          for each entry line the name it finds or "-", for the floor
          program, which then needs no wildcard matching of its own.
  mixed   FILES files over four directories, one of them with a Cyrillic
          name, for comparing builds on different systems: Latin and
          Cyrillic names stored in UTF-8 in any case and listed in code
          page 866 in another, names that code page 866 cannot write,
          names longer than 12 bytes, subdirectories named like listed
          files, the same name in two directories, missing names,
          wildcards, exclusion masks (mixed.ctl), a few sparse files
          beyond 4 GiB and times close to midnight and to the changes of
          summer time. mixed.lst names it all in UTF-8.

The same KIND and FILES always give the same bytes, sizes and dates (the
random generator is seeded from them). The directory is replaced. A file
manifest.json beside the lists tells what a run should find.

Paths in the PathNamesLists are relative to DIRECTORY, which keeps token 1
short (64 directories in about 180 bytes): run tabulon from DIRECTORY.
"""

import datetime
import fnmatch
import json
import os
import random
import shutil
import sys
import zlib

DIRECTORIES = 64
MISSING_PER_8192 = 2000
EPOCH_FIRST = 1420070400  # 2015-01-01 00:00:00 UTC
EPOCH_LAST = 1704067199  # 2023-12-31 23:59:59 UTC

EXTENSIONS = [
    ("ZIP", 30), ("RAR", 10), ("ARJ", 10), ("EXE", 8), ("TXT", 6), ("LZH", 4),
    ("7Z", 4), ("DOC", 3), ("PDF", 3), ("MP3", 3), ("GIF", 2), ("JPG", 2),
    ("HA", 1), ("TGZ", 1), ("COM", 1), ("NFO", 1), ("", 2), ("BAK", 1),
    ("TMP", 1), ("OLD", 1),
]

NAME_BYTES = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" * 3 + "0123456789" + "_-"

ENGLISH = """
archiver packer shareware freeware utility tool editor viewer game games
demo music player driver drivers patch update fix fixes version release
beta final full registered crack keygen manual docs documentation source
sources code library compiler assembler debugger disk disks backup restore
copy format scanner virus antivirus cleaner memory manager screen saver
font fonts graphics picture pictures image images sound sounds card modem
terminal fido fidonet node point mailer tosser editor reader bbs door doors
network internet browser mail news server client setup install installer
russian english german french support supports with without for and the
new old fast faster small tiny simple powerful easy complete collection
pack set series part volume archive self-extracting multi-volume encrypted
password protection register serial number help text files file directory
dos windows win95 win98 winnt os/2 linux unix 386 486 pentium vga svga ega
mouse joystick keyboard printer laser dot matrix color colour mono 16-bit
32-bit protected mode real memory xms ems dpmi extender requires required
optional recommended needs runs works tested bugs bug fixed added removed
improved better best top hit popular classic original enhanced deluxe pro
professional personal home office business education educational kids
chess tetris arcade adventure quest strategy puzzle shooter racing flight
simulator sports cards casino board logic quiz trivia word words dictionary
translator spell checker calculator clock calendar organizer database
spreadsheet word processor desktop publishing paint draw cad animation
video movie midi mod s3m xm wav voc player tracker sequencer synthesizer
""".split()

RUSSIAN = """
архиватор программа утилита игра игры драйвер драйверы версия новая старая
полная демо музыка редактор просмотр вирус антивирус память экран шрифты
русский английский для без и или с на по от до только работает требует
быстрый простой удобный лучший полезная коллекция набор часть том файлы
файл каталог сеть почта станция узел поинт модем терминал принтер клавиатура
мышь звук карта видео графика картинки рисунки справка документация исходники
""".split()

# The words that a sysop would colour or replace: no short ones like "and".
LONG_ENGLISH = sorted({word for word in ENGLISH if len(word) >= 4})
LONG_RUSSIAN = sorted({word for word in RUSSIAN if len(word) >= 4})

PEOPLE = ["Ivan Petrov", "John Smith", "Sergey", "Alex K.", "SysOp", "Dmitry V.",
          "Mike", "Olga", "Pavel S.", "Andrey"]


def Seed(*parts):
    return zlib.crc32("/".join(str(p) for p in parts).encode())


def Encode(text):
    return text.encode("cp866")


def Weighted(rng, table):
    total = sum(w for _, w in table)
    pick = rng.randrange(total)
    for value, weight in table:
        if pick < weight:
            return value
        pick -= weight
    return table[-1][0]


# Names that Windows keeps for its devices, in every folder: no area holds
# them, so that an area reads the same on every system.
DEVICES = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"} | {
    "%s%d" % (port, digit) for port in ("COM", "LPT") for digit in range(10)}


def IsDevice(name):
    return name.split(".")[0].rstrip(" ").upper() in DEVICES


def MakeNames(rng, count, taken):
    """count new unique DOS names (bytes), none in taken (upper-case forms)."""
    names = []
    while len(names) < count:
        base = "".join(rng.choice(NAME_BYTES) for _ in range(rng.randint(3, 8)))
        ext = Weighted(rng, EXTENSIONS)
        name = base + ("." + ext if ext else "")
        if name.upper() in taken or IsDevice(name):
            continue
        taken.add(name.upper())
        names.append(name.encode("ascii"))
    return names


def Word(rng):
    roll = rng.random()
    if roll < 0.22:
        return rng.choice(RUSSIAN)
    if roll < 0.30:
        return "v%d.%d%d" % (rng.randint(0, 9), rng.randint(0, 9), rng.randint(0, 9))
    if roll < 0.34:
        return str(rng.randint(1, 2000))
    if roll < 0.37:
        return rng.choice(["(c)", "[DOS]", "(Win)", "!", "-", "+", "&", "/", "*"])
    return rng.choice(ENGLISH)


def Sentence(rng, low, high):
    """A description text of low to high bytes, in code page 866."""
    target = rng.randint(low, high)
    words = []
    length = 0
    while length < target:
        word = Word(rng)
        if not words and rng.random() < 0.5:
            word = word.capitalize()
        words.append(word)
        length += len(word) + 1
    return Encode(" ".join(words))[:high]


def Description(rng, lines, first_counter):
    """lines description texts; the first may open with a download counter."""
    texts = []
    for index in range(lines):
        roll = rng.random()
        if index > 0 and roll < 0.03:
            text = Encode("Uploaded by %s" % rng.choice(PEOPLE))
        elif index > 0 and roll < 0.05:
            text = b"-" * rng.randint(10, 40)
        elif index > 0 and roll < 0.06:
            text = Encode("Call our BBS: +7-095-%03d-%04d" % (rng.randint(0, 999),
                                                             rng.randint(0, 9999)))
        else:
            text = Sentence(rng, 20, 72)
        if index == 0 and first_counter:
            text = b"[%02d] " % rng.randint(0, 99) + text
        texts.append(text)
    return texts


# The Highlight texts that dense descriptions use: the phrases, words and
# version numbers of RuleLists, not the made-up names after them.
DENSE_HIGHLIGHTS = 12 + 200 + 40 + 100
# The words between them, which no rule colours.
DENSE_FILLERS = ["a", "of", "to", "in", "on", "by", "is", "it", "at", "or", "as", "-", "+", "&"]


def DenseSentence(rng, highlights, low, high):
    """A description text of low to high bytes, most of its words Highlight
    texts in the letter case of the list or in small or capital letters."""
    target = rng.randint(low, high)
    words = []
    length = 0
    while length < target:
        if rng.random() < 0.75:
            word = rng.choice(highlights)
            roll = rng.random()
            if roll < 0.2:
                word = word.lower()
            elif roll < 0.3:
                word = word.upper()
        else:
            word = rng.choice(DENSE_FILLERS)
        words.append(word)
        length += len(word) + 1
    return Encode(" ".join(words))[:high]


def EntryLines(name, texts):
    """The FILES.BBS lines of one entry: name padded to 12, a blank, the
    first text, then continuation lines " >text"."""
    lines = [name.ljust(12) + b" " + texts[0]]
    lines.extend(b" >" + text for text in texts[1:])
    return lines


def ListedForm(rng, name):
    """The name as FILES.BBS writes it: mostly as on disk, sometimes in
    lower case (the lookup ignores case)."""
    return name.lower() if rng.random() < 0.1 else name


def MakeFiles(rng, directory, names):
    os.makedirs(directory, exist_ok=True)
    for name in names:
        path = os.path.join(directory, name.decode("ascii"))
        size = int(2 ** rng.uniform(8, 25))
        with open(path, "wb") as handle:
            handle.truncate(size)
        when = rng.randint(EPOCH_FIRST, EPOCH_LAST)
        os.utime(path, (when, when))


def SortKeys(name):
    """NameKey1, NameKey2, ExtKey of a listed name, as the catalogue packs
    them: four bytes up to a dot, four more, then three after one dot."""
    data = name[:12]
    position = 0
    keys = [0, 0, 0]
    for key, shifts in ((0, (24, 16, 8, 0)), (1, (24, 16, 8, 0))):
        for shift in shifts:
            if position >= len(data) or data[position] == ord("."):
                break
            keys[key] |= data[position] << shift
            position += 1
    if position < len(data) and data[position] == ord("."):
        position += 1
    for shift in (16, 8, 0):
        if position >= len(data):
            break
        keys[2] |= data[position] << shift
        position += 1
    return tuple(keys)


def WriteText(path, lines):
    with open(path, "wb") as handle:
        handle.write(b"".join(line + b"\r\n" for line in lines))


def WriteControl(path, lines):
    WriteText(path, [Encode(line) if isinstance(line, str) else line for line in lines])


def PathNamesList(path, directories, base, files_bbs):
    token1 = b"\xff".join(d.encode("ascii") for d in directories)
    if len(token1) > 255:
        raise SystemExit("make_area: directory token longer than 255 bytes")
    WriteText(path, [token1, base.encode("ascii"), files_bbs.encode("ascii")])


def Plain(files, root):
    rng = random.Random(Seed("plain", files))
    names = MakeNames(rng, files, set())
    MakeFiles(rng, os.path.join(root, "0"), names)
    entries = []
    for name in names:
        listed = ListedForm(rng, name)
        entries.append((listed, Description(rng, rng.randint(1, 5), rng.random() < 0.3)))
    lines = [b"; FILES.BBS of the plain benchmark area"]
    for listed, texts in entries:
        lines.extend(EntryLines(listed, texts))
    WriteText(os.path.join(root, "FILES.BBS"), lines)
    ordered = sorted(entries, key=lambda entry: SortKeys(entry[0]))
    lines = [b"; FILES.BBS of the plain benchmark area, in name order"]
    for listed, texts in ordered:
        lines.extend(EntryLines(listed, texts))
    WriteText(os.path.join(root, "ORDERED.BBS"), lines)
    WriteControl(os.path.join(root, "plain.ctl"), ["; defaults"])
    WriteControl(os.path.join(root, "ordered.ctl"), ["ExtBeforeName No"])
    PathNamesList(os.path.join(root, "plain.lst"), ["0"], "PLAIN", "FILES.BBS")
    PathNamesList(os.path.join(root, "ordered.lst"), ["0"], "ORDERED", "ORDERED.BBS")
    return {"plain": {"found": files}, "ordered": {"found": files}}


def RuleLists(rng):
    """The control file lines of the rules scenario."""
    lines = ["; rules benchmark: every list full or nearly so", "CutDLC Yes"]
    # ExcludeFile: 256 masks, a few of them matching files of the area.
    masks = ["*.BAK", "*.TMP", "*.$$$", "~*.*", "DESCRIPT.ION", "FILES.BBS", "THUMBS.DB",
             "*.OLD", "FILE_ID.DIZ", "*.~??", "00INDEX.TXT", "DIRINFO"]
    while len(masks) < 256:
        stem = "".join(rng.choice(NAME_BYTES[:26]) for _ in range(rng.randint(2, 5)))
        masks.append(rng.choice(["%s*.%s", "%s????.%s", "*%s*.%s", "%s.%s"]) %
                     (stem, rng.choice(["BAK", "TMP", "OLD", "CHK", "SAV", "$??", "B?K"])))
    lines.extend("ExcludeFile %s" % mask[:12] for mask in masks)
    # SkipDescLine: 256 texts; the first few occur in some lines.
    skips = ["Uploaded by", "Call our BBS", "----------", "Dupe", "BBS ad", "Sent by",
             "File_id.diz", "Rating:", "Checked by"]
    while len(skips) < 256:
        skips.append("%s %s %s" % (rng.choice(["Posted", "Received", "Hatched", "Tossed",
                                              "Scanned", "Imported"]),
                                  rng.choice(["from", "via", "by", "at"]),
                                  "".join(rng.choice(NAME_BYTES[:26]) for _ in range(6))))
    lines.extend("SkipDescLine %s" % text for text in skips)
    # Replace: 256 rules; common words first, then texts that rarely occur.
    replaces = [("dos", "DOS"), ("windows", "Windows"), ("win95", "Win95"),
                ("freeware", "FREEWARE"), ("shareware", "Shareware"), ("(c)", "(C)"),
                ("  ", " "), ("russian", "Rus"), ("english", "Eng"), ("version", "ver."),
                ("registered", "reg."), ("documentation", "docs"), ("program", "prog")]
    for word in rng.sample(LONG_ENGLISH, 60):
        replaces.append((word, word.upper()))
    for word in rng.sample(LONG_RUSSIAN, 20):
        replaces.append((word, word.upper()))
    while len(replaces) < 256:
        word = "".join(rng.choice(NAME_BYTES[:26]) for _ in range(rng.randint(4, 9)))
        replaces.append((word.lower(), word))
    lines.extend('Replace "%s" "%s"' % pair for pair in replaces)
    # HighlightChars: 16 sets.
    sets = ["0123456789", "()[]{}", "!?", "+-=", "@#$%&", "<>", "/\\|", ":,.", "*", "_~",
            "'`", "^", "АБВГДЕЖЗ", "IVX", "\"", "№"]
    lines.extend("HighlightChars %d %s" % (9 + index % 7, text)
                 for index, text in enumerate(sets))
    # Highlight: 1024 texts: words of the descriptions, phrases, and names
    # that mostly occur nowhere.
    highlights = ["FREEWARE", "Shareware", "for DOS", "Windows 95", "NEW", "v1.0", "BBS",
                  "fidonet", "Russian", "English", "full version", "with source"]
    highlights.extend(rng.sample(LONG_ENGLISH, 200))
    highlights.extend(rng.sample(LONG_RUSSIAN, 40))
    highlights.extend("v%d.%d" % (major, minor) for major in range(10) for minor in range(10))
    while len(highlights) < 1024:
        word = "".join(rng.choice(NAME_BYTES[:26]) for _ in range(rng.randint(4, 10)))
        highlights.append(word.capitalize())
    lines.extend("Highlight %d %s" % (9 + rng.randrange(7), text) for text in highlights)
    return lines, highlights


def Spread(files, root):
    rng = random.Random(Seed("spread", files))
    names = MakeNames(rng, files, set())
    missing = max(1, files * MISSING_PER_8192 // 8192)
    absent = MakeNames(rng, missing, {name.decode("ascii").upper() for name in names})
    # Seven in eight files live in the last eight directories.
    placed = [[] for _ in range(DIRECTORIES)]
    for name in names:
        if rng.random() < 0.875:
            placed[DIRECTORIES - 1 - rng.randrange(8)].append(name)
        else:
            placed[rng.randrange(DIRECTORIES - 8)].append(name)
    for index, group in enumerate(placed):
        MakeFiles(rng, os.path.join(root, str(index)), group)
    listing = [(name, True) for name in names] + [(name, False) for name in absent]
    rng.shuffle(listing)
    short = [b"; FILES.BBS of the spread benchmark area"]
    long = [b"; FILES.BBS of the rules benchmark area"]
    excluded = 0
    for name, present in listing:
        listed = ListedForm(rng, name)
        counter = rng.random() < 0.3
        short.extend(EntryLines(listed, Description(rng, rng.randint(1, 5), counter)))
        long.extend(EntryLines(listed, Description(rng, 16, counter)))
        if present and name.rsplit(b".", 1)[-1] in (b"BAK", b"TMP", b"OLD"):
            excluded += 1
    WriteText(os.path.join(root, "FILES.BBS"), short)
    WriteText(os.path.join(root, "RULES.BBS"), long)
    WriteControl(os.path.join(root, "spread.ctl"), ["; defaults"])
    rule_lines, highlights = RuleLists(rng)
    WriteControl(os.path.join(root, "rules.ctl"), rule_lines)
    # The dense scenario draws on a generator of its own, so that the other
    # files stay as they were before it existed.
    dense_rng = random.Random(Seed("dense", files))
    words = highlights[:DENSE_HIGHLIGHTS]
    dense = [b"; FILES.BBS of the dense benchmark area"]
    for name, present in listing:
        texts = [DenseSentence(dense_rng, words, 24, 72) for _ in range(16)]
        if dense_rng.random() < 0.3:
            texts[0] = b"[%02d] " % dense_rng.randint(0, 99) + texts[0]
        dense.extend(EntryLines(ListedForm(dense_rng, name), texts))
    WriteText(os.path.join(root, "DENSE.BBS"), dense)
    WriteControl(os.path.join(root, "dense.ctl"), rule_lines)
    directories = [str(index) for index in range(DIRECTORIES)]
    PathNamesList(os.path.join(root, "spread.lst"), directories, "SPREAD", "FILES.BBS")
    PathNamesList(os.path.join(root, "rules.lst"), directories, "RULES", "RULES.BBS")
    PathNamesList(os.path.join(root, "dense.lst"), directories, "DENSE", "DENSE.BBS")
    return {"spread": {"found": files, "missing": missing},
            "rules": {"found": files - excluded, "missing": missing, "excluded": excluded},
            "dense": {"found": files - excluded, "missing": missing, "excluded": excluded}}


WILDCARD_LINES = 20000
WILDCARD_REPEATS = 2000
# The extensions that only one file each has, and those that no file has:
# a letter and two digits, or two letters and a digit.
RARE_EXTENSIONS = ["%s%d%d" % (a, b, c) for a in NAME_BYTES[:26] for b in range(10)
                   for c in range(10)] + \
                  ["%s%s%d" % (a, b, c) for a in NAME_BYTES[:26] for b in NAME_BYTES[:26]
                   for c in range(10)]


def WildcardMasks(rng, names, unused_extensions, count):
    """count masks of each of the four kinds that match exactly one of
    names (as (mask, name) pairs) and count that match none (as (mask,
    None)). The names are upper-case ASCII with at most one dot."""
    parts = [(name, name.partition(b".")) for name in names]
    by_ext, by_base, by_prefix, by_masked = {}, {}, {}, {}
    for name, (base, dot, ext) in parts:
        if not dot:
            continue
        by_ext[ext] = by_ext.get(ext, 0) + 1
        by_base[base] = by_base.get(base, 0) + 1
        for k in range(3, min(7, len(base)) + 1):
            key = (base[:k], ext)
            by_prefix[key] = by_prefix.get(key, 0) + 1
        for i in range(1, len(base)):
            key = base[:i] + b"?" + base[i + 1:]
            by_masked[key] = by_masked.get(key, 0) + 1

    def Prefixed(name, base, ext):  # ABC*.ZIP
        for k in range(3, min(7, len(base), 10 - len(ext)) + 1):
            if by_prefix.get((base[:k], ext)) == 1:
                return base[:k] + b"*." + ext
        return None

    def Extension(name, base, ext):  # *.Q17
        return b"*." + ext if by_ext.get(ext) == 1 else None

    def Based(name, base, ext):  # README.*
        return base + b".*" if by_base.get(base) == 1 else None

    def Masked(name, base, ext):  # F?LE.*
        if len(base) < 3:
            return None
        i = rng.randrange(1, len(base))
        masked = base[:i] + b"?" + base[i + 1:]
        return masked + b".*" if by_masked.get(masked) == 1 else None

    def Letters(low, high):
        return "".join(rng.choice(NAME_BYTES[:26]) for _ in range(rng.randint(low, high))).encode()

    def NoPrefixed():
        ext = Weighted(rng, EXTENSIONS[:16]).encode()
        prefix = Letters(3, 5)
        return prefix + b"*." + ext if by_prefix.get((prefix, ext), 0) == 0 and ext else None

    def NoExtension():
        return b"*." + unused_extensions.pop()

    def NoBased():
        base = Letters(4, 8)
        return base + b".*" if base not in by_base else None

    def NoMasked():
        base = Letters(4, 6)
        i = rng.randrange(1, len(base))
        masked = base[:i] + b"?" + base[i + 1:]
        return masked + b".*" if masked not in by_masked else None

    masks = []
    taken = set()
    dotted = [(name, base, ext) for name, (base, dot, ext) in parts if dot]
    common = [entry for entry in dotted if by_ext[entry[2]] > 1]
    rare = [entry for entry in dotted if by_ext[entry[2]] == 1]
    for kind, pool in ((Prefixed, common), (Extension, rare), (Based, dotted), (Masked, dotted)):
        made = 0
        while made < count:
            name, base, ext = rng.choice(pool)
            mask = kind(name, base, ext)
            if mask is None or mask in taken:
                continue
            taken.add(mask)
            masks.append((mask, name))
            made += 1
    for kind in (NoPrefixed, NoExtension, NoBased, NoMasked):
        made = 0
        while made < count:
            mask = kind()
            if mask is None or mask in taken:
                continue
            taken.add(mask)
            masks.append((mask, None))
            made += 1
    return masks


def Wildcards(files, root):
    rng = random.Random(Seed("wildcards", files))
    rare = [code for code in RARE_EXTENSIONS if code not in {ext for ext, _ in EXTENSIONS}]
    rng.shuffle(rare)
    unique_count = files * 3 // 100
    names = MakeNames(rng, files - unique_count, set())
    taken = {name.decode("ascii") for name in names}
    while len(names) < files:
        base = "".join(rng.choice(NAME_BYTES) for _ in range(rng.randint(3, 8)))
        name = base + "." + rare[len(names) - (files - unique_count)]
        if name in taken:
            continue
        taken.add(name)
        names.append(name.encode("ascii"))
    unused = [code.encode("ascii") for code in rare[unique_count:]]
    MakeFiles(rng, os.path.join(root, "0"), names)
    per_kind = (WILDCARD_LINES - WILDCARD_REPEATS) // 8
    lines = WildcardMasks(rng, names, unused, per_kind)
    rng.shuffle(lines)
    for _ in range(WILDCARD_REPEATS):
        at = rng.randrange(1, len(lines) + 1)
        lines.insert(at, lines[rng.randrange(at)])
    listing = [b"; FILES.BBS of the wildcards benchmark area"]
    answers = [b"-"]  # the first line too names no file
    for mask, name in lines:
        listed = mask.lower() if rng.random() < 0.1 else mask
        listing.append(listed.ljust(12) + b" " + Sentence(rng, 20, 60))
        answers.append(name if name is not None else b"-")
    WriteText(os.path.join(root, "FILES.BBS"), listing)
    WriteText(os.path.join(root, "ANSWERS"), answers)
    WriteControl(os.path.join(root, "wildcards.ctl"), ["; defaults"])
    PathNamesList(os.path.join(root, "wildcards.lst"), ["0"], "WILDCARDS", "FILES.BBS")
    matching = sum(1 for _, name in lines if name is not None)
    return {"wildcards": {"found": min(matching, 8192), "matching": matching}}


CYRILLIC_UPPER = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ"
CYRILLIC_LOWER = "абвгдежзийклмнопрстуфхцчшщъыьэюяё"
# Letters that code page 866 lacks.
FOREIGN = "ÉÈÀÇÜßØÅ€"
MIXED_DIRECTORIES = ["a", "b", "папка", "c"]


def RandomCase(rng, text):
    roll = rng.random()
    if roll < 0.4:
        return text.upper()
    if roll < 0.7:
        return text.lower()
    return "".join(c.upper() if rng.random() < 0.5 else c.lower() for c in text)


def MixedName(rng):
    """A name as text: Latin, Cyrillic, foreign or long."""
    ext = Weighted(rng, EXTENSIONS)
    roll = rng.random()
    if roll < 0.45:
        base = "".join(rng.choice(NAME_BYTES) for _ in range(rng.randint(1, 8)))
    elif roll < 0.85:
        base = "".join(rng.choice(CYRILLIC_UPPER + "0123456789_")
                       for _ in range(rng.randint(1, 8)))
    elif roll < 0.92:
        base = "".join(rng.choice(FOREIGN + "ABC") for _ in range(rng.randint(1, 3)))
    else:
        base = "Long name %d of the board" % rng.randint(0, 99999)
    return base + ("." + ext if ext else "")


def ListedBytes(name):
    """FILES.BBS's form of a name: code page 866 where it can write it, UTF-8
    otherwise (as the bytes on disk)."""
    try:
        return name.encode("cp866")
    except UnicodeEncodeError:
        return name.encode("utf-8")


def WildcardForm(rng, name):
    """A pattern in code page 866 that matches name: "*" and its extension,
    or one or two characters turned into "?"."""
    if rng.random() < 0.5 and "." in name:
        return ("*" + name[name.rindex("."):]).encode("cp866")
    chars = list(name)
    for _ in range(rng.randint(1, 2)):
        position = rng.randrange(len(chars))
        if chars[position] != ".":
            chars[position] = "?"
    return "".join(chars).encode("cp866")


def MixedTime(rng):
    roll = rng.random()
    day = rng.randint(EPOCH_FIRST // 86400, EPOCH_LAST // 86400) * 86400
    if roll < 0.3:
        # Within two hours of midnight UTC, which is another day in Berlin.
        return day + rng.choice([-1, 1]) * rng.randint(0, 7200)
    if roll < 0.45:
        # The last Sunday of March or October, around the change.
        year = rng.randint(2015, 2023)
        month = rng.choice([3, 10])
        last = datetime.date(year, month, 31)
        last -= datetime.timedelta(days=(last.weekday() + 1) % 7)
        base = int(datetime.datetime(last.year, last.month, last.day,
                                     tzinfo=datetime.timezone.utc).timestamp())
        return base + rng.randint(-3 * 3600, 4 * 3600)
    return rng.randint(EPOCH_FIRST, EPOCH_LAST)


def Mixed(files, root):
    rng = random.Random(Seed("mixed", files))
    taken = set()
    placed = []  # (directory, name on disk)
    while len(placed) < files:
        name = MixedName(rng)
        key = name.upper()
        if key in taken or IsDevice(name) or (len(ListedBytes(name)) > 12 and
                                               not name.startswith("Long")):
            continue
        taken.add(key)
        placed.append((rng.choice(MIXED_DIRECTORIES), name))
    # The same name in a second directory, with another size and time.
    for directory, name in rng.sample(placed, max(1, files // 20)):
        others = [d for d in MIXED_DIRECTORIES if d != directory]
        placed.append((rng.choice(others), name))
    for directory in MIXED_DIRECTORIES:
        os.makedirs(os.path.join(root, directory).encode("utf-8"), exist_ok=True)
    for directory, name in placed:
        stored = name if name.startswith("Long") else RandomCase(rng, name)
        path = os.path.join(root, directory, stored).encode("utf-8")
        if os.path.exists(path):
            continue
        big = rng.random() < 0.01
        size = rng.randint(4 << 30, 6 << 30) if big else int(2 ** rng.uniform(0, 22))
        with open(path, "wb") as handle:
            handle.truncate(size)
        when = MixedTime(rng)
        os.utime(path, (when, when))
    # A wildcard is listed only where it matches one file of a directory at
    # most: which of several comes first is the order of the directory,
    # which differs between systems (Windows keeps names sorted).
    files_of = {d: [n for pd, n in placed if pd == d] for d in MIXED_DIRECTORIES}

    def Unambiguous(pattern):
        # Matched as text and as bytes, both without regard to case: more
        # than the run matches, never less.
        views = [(pattern.decode("cp866").casefold(), lambda n: n.casefold()),
                 (pattern.decode("latin-1").casefold(),
                  lambda n: n.encode("utf-8").decode("latin-1").casefold())]
        return all(len({n for text, view in views
                        for n in names if fnmatch.fnmatchcase(view(n), text)}) <= 1
                   for names in files_of.values())

    entries = []
    for _, name in placed:
        listed = RandomCase(rng, name)
        listed_bytes = ListedBytes(listed)[:12]
        if rng.random() < 0.06 and listed_bytes == listed.encode("cp866", "replace"):
            wildcard = WildcardForm(rng, listed)
            if Unambiguous(wildcard):
                listed_bytes = wildcard
        entries.append(listed_bytes)
    # Subdirectories that carry listed names, and names that exist nowhere.
    for listed in rng.sample(entries, max(1, files // 30)):
        if b"?" in listed or b"*" in listed:
            continue
        try:
            text = listed.decode("utf-8")
        except UnicodeDecodeError:
            text = listed.decode("cp866")
        path = os.path.join(root, rng.choice(MIXED_DIRECTORIES), text).encode("utf-8")
        if not os.path.exists(path):
            os.makedirs(path)
    for _ in range(max(1, files // 10)):
        entries.append(ListedBytes(MixedName(rng))[:12])
    rng.shuffle(entries)
    lines = [b"; FILES.BBS of a mixed area"]
    for listed in entries:
        lines.extend(EntryLines(listed, Description(rng, rng.randint(1, 3), rng.random() < 0.2)))
    WriteText(os.path.join(root, "FILES.BBS"), lines)
    # Masks in code page 866, one in small Cyrillic letters: с*.tmp, ?а*.*.
    WriteControl(os.path.join(root, "mixed.ctl"), [
        "ExcludeFile *.BAK", "ExcludeFile ~*.*", "ExcludeFile с*.tmp", "ExcludeFile ?а*.*",
        "Highlight 14 архиватор", "ExtBeforeName No"])
    token1 = b"\xff".join(d.encode("utf-8") for d in MIXED_DIRECTORIES)
    WriteText(os.path.join(root, "mixed.lst"), [token1, b"MIXED", b"FILES.BBS"])
    return {"mixed": {}}


MAX_FILES = {"plain": 8192, "spread": 8192, "wildcards": 100000, "mixed": 8192}
MAKERS = {"plain": Plain, "spread": Spread, "wildcards": Wildcards, "mixed": Mixed}


def main(argv):
    if len(argv) != 4 or argv[1] not in MAKERS:
        raise SystemExit("usage: make_area.py plain|spread|wildcards|mixed FILES DIRECTORY")
    kind, files, root = argv[1], int(argv[2]), argv[3]
    if not 1 <= files <= MAX_FILES[kind]:
        raise SystemExit("make_area: FILES must be 1 to %d" % MAX_FILES[kind])
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    manifest = MAKERS[kind](files, root)
    with open(os.path.join(root, "manifest.json"), "w") as handle:
        json.dump(manifest, handle, indent=1, sort_keys=True)


if __name__ == "__main__":
    main(sys.argv)
