#!/usr/bin/env python3
"""Measures tabulon-audit's headings and UTF-8 lines against what they are.

    measure.py TABULON TABULON_AUDIT MAKE_AREA WORK_DIRECTORY [--check]

Headings: each list of this directory (lists.txt tells, line by line, what
each line of it is) becomes an area in WORK_DIRECTORY/NAME whose directory
holds the files of the lines marked as files. The audit must report every
heading as a [heading] (or pass over it as a comment line), every missing
file as [missing], a path as [path-name], and nothing else on any of those
lines; the files it finds are the ones tabulon says it found.

UTF-8: the audit must find no [utf8] line in code page 866 text (these
lists, the project's own fixtures and examples, the benchmark's generated
areas, and Russian descriptions generated here), and every line of the same
generated text saved as UTF-8. The column "valid UTF-8" counts the lines
that are valid UTF-8 as a whole, which a test of validity alone would take.

Prints a table of the counts. With --check, ends with status 1 when a
count is off.
"""

import os
import random
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

FINDING = re.compile(rb"^(.*?):(\d+): warning: .* \[([a-z0-9-]+)\]$")
SUMMARY = re.compile(rb"; (\d+) files? listed: (\d+) found, (\d+) missing, (\d+) excluded; "
                     rb"(\d+) headings?;")
RUN_FOUND = re.compile(rb"\xc0 (\d+) file\(s\) found\n")

# Words of descriptions, for the generated Russian text: nouns, verbs,
# adjectives in several forms, capitals, Ё and ё, and the signs of code
# page 866 beside them.
RUSSIAN = """
архиватор архиваторы программа программы утилита утилиты игра игры игрушка
драйвер драйверы версия версии новая новый новое старая старый полная полный
демо музыка редактор редакторы просмотр просмотрщик вирус вирусы антивирус
память экран экрана шрифты шрифт русский русская английский английская для
без и или с на по от до только работает работают требует требуется быстрый
простой удобный лучший лучшая полезная полезный коллекция набор часть том
тома файлы файл файлов каталог каталоги сеть почта станция узел поинт модем
терминал принтер клавиатура мышь мышка звук карта видео графика картинки
рисунки справка документация исходники исходные тексты ёлка ёж всё ещё
объём съёмка подъём Ёжик Электроника ЭВМ ДОС ОС Windows Фидонет ФИДО БЭС
сисоп сисопа станции Москва Петербург Новосибирск Россия СССР тоже также
спасибо пожалуйста внимание важно срочно обновление обновления исправлены
ошибки ошибка добавлено убрано улучшено зарегистрированная бесплатная
условно-бесплатная шароварная лицензия автор авторы разработчик фирма
""".split()
SIGNS = ["№", "°", "·", "√", "■", "─", "═", "║", "│", "(c)", "-", "--", ":", "!"]


def Run(arguments, directory):
    return subprocess.run(arguments, cwd=directory, capture_output=True).stdout


def ReadLists():
    """The lists and, for each, a letter per line: h heading, f a file on
    disk, m a missing file, p a name with a path, . nothing (a blank or
    indented line, a comment, a continuation line)."""
    lists = []
    with open(os.path.join(HERE, "lists.txt"), encoding="ascii") as manifest:
        for line in manifest:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, kinds = line.split()
            lists.append((name, kinds))
    return lists


def WriteArea(root, files_bbs, names):
    if os.path.exists(root):
        shutil.rmtree(root)
    os.makedirs(os.path.join(root, "files"))
    os.makedirs(os.path.join(root, "out"))
    with open(os.path.join(root, "files", "FILES.BBS"), "wb") as out:
        out.write(files_bbs)
    for name in names:
        with open(os.path.join(root, "files", name.decode("cp866")), "wb") as out:
            out.write(name)
    with open(os.path.join(root, "area.lst"), "wb") as out:
        out.write(b"files out/AREA\r\n")
    with open(os.path.join(root, "empty.ctl"), "wb") as out:
        out.write(b"; the defaults\r\n")


def Findings(report, path):
    """(line, class) of every finding on the file at path."""
    found = []
    for line in report.splitlines():
        match = FINDING.match(line)
        if match and match.group(1) == path:
            found.append((int(match.group(2)), match.group(3).decode()))
    return found


def MeasureHeadings(tabulon, audit, work, faults):
    print("Headings: each line of the lists as the audit tells it")
    print("%-10s %6s %9s %9s %9s %9s %9s %6s" % ("list", "lines", "headings", "told", "comments",
                                              "missing", "told", "found"))
    for name, kinds in ReadLists():
        with open(os.path.join(HERE, name), "rb") as source:
            files_bbs = source.read()
        lines = files_bbs.split(b"\r\n")
        if lines and lines[-1] == b"":
            lines.pop()
        if len(lines) != len(kinds):
            faults.append("%s: %d lines, %d kinds in lists.txt" % (name, len(lines), len(kinds)))
            continue
        files = [line.split()[0] for line, kind in zip(lines, kinds) if kind == "f"]
        root = os.path.join(work, "headings", name)
        WriteArea(root, files_bbs, files)
        shutil.copy(tabulon, os.path.join(root, "tabulon"))
        report = Run([audit, "--all", "--ctl", "empty.ctl", "@area.lst"], root)
        told = {}
        for line, kind in Findings(report, b"files/FILES.BBS"):
            told.setdefault(line, []).append(kind)
        counts = {"h": 0, "heading": 0, "comment": 0, "m": 0, "missing": 0}
        for number, kind in enumerate(kinds, start=1):
            got = told.get(number, [])
            expected = {"h": ["heading"], "m": ["missing"], "p": ["path-name"]}.get(kind, [])
            if kind == "h":
                counts["h"] += 1
                if got == ["heading"]:
                    counts["heading"] += 1
                elif not got:
                    counts["comment"] += 1  # a comment line: never listed either
                else:
                    faults.append("%s:%d: a heading told as %s" % (name, number, got))
            elif kind == "m":
                counts["m"] += 1
                if got == ["missing"]:
                    counts["missing"] += 1
                else:
                    faults.append("%s:%d: a missing file told as %s" % (name, number, got))
            elif got != expected:
                faults.append("%s:%d: %r told as %s" % (name, number, kind, got))
        summary = SUMMARY.search(report)
        run = Run([os.path.join(root, "tabulon"), "@area.lst"], root)
        run_found = RUN_FOUND.search(run)
        found = int(summary.group(2)) if summary else -1
        if not summary or int(summary.group(5)) != counts["heading"]:
            faults.append("%s: the summary counts other headings" % name)
        if found != len(files) or not run_found or int(run_found.group(1)) != found:
            faults.append("%s: %d files, the audit finds %d, tabulon %s" %
                          (name, len(files), found, run_found and run_found.group(1)))
        print("%-10s %6d %9d %9d %9d %9d %9d %6d" % (name, len(kinds), counts["h"],
                                                  counts["heading"], counts["comment"],
                                                  counts["m"], counts["missing"], found))


def GeneratedRussian(rng, lines):
    """Description lines of Russian words, capitals, numbers and signs, in
    UTF-8 (the caller encodes them)."""
    text = []
    for _ in range(lines):
        words = []
        for _ in range(rng.randint(1, 9)):
            roll = rng.random()
            if roll < 0.75:
                word = rng.choice(RUSSIAN)
                if rng.random() < 0.2:
                    word = word.capitalize()
                elif rng.random() < 0.05:
                    word = word.upper()
            elif roll < 0.85:
                word = rng.choice(SIGNS)
            elif roll < 0.92:
                # Box drawing glued to a word, as headings draw it.
                word = rng.choice(SIGNS[4:9]) + rng.choice(RUSSIAN) + rng.choice(SIGNS[4:9])
            else:
                word = str(rng.randint(1, 9999))
            words.append(word)
        text.append(" ".join(words))
    return text


def Utf8Lines(audit, root, files_bbs, control=None):
    """The lines of files_bbs (or of the control file) that the audit
    reports as UTF-8."""
    WriteArea(root, files_bbs, [])
    arguments = [audit, "--all", "--ctl", "empty.ctl", "@area.lst"]
    path = b"files/FILES.BBS"
    if control is not None:
        with open(os.path.join(root, "audited.ctl"), "wb") as out:
            out.write(control)
        arguments = [audit, "--all", "--ctl", "audited.ctl", "@area.lst"]
        path = b"audited.ctl"
    report = Run(arguments, root)
    return [line for line, kind in Findings(report, path) if kind == "utf8"]


def IsUtf8Text(line):
    """Whether line is valid UTF-8 with a character beyond ASCII."""
    try:
        return any(byte >= 0x80 for byte in line) and bool(line.decode("utf-8"))
    except UnicodeDecodeError:
        return False


def ValidUtf8Lines(text):
    """The lines that are valid UTF-8 with a byte beyond ASCII, as a rule
    that looks at nothing else would take them."""
    return sum(1 for line in text.split(b"\n") if IsUtf8Text(line.rstrip(b"\r")))


def NonAsciiLines(text):
    return sum(1 for line in text.split(b"\n") if any(byte >= 0x80 for byte in line))


def MeasureUtf8(audit, make_area, work, faults):
    print()
    root = os.path.join(work, "utf8")
    WriteArea(root, b"", [])
    inputs = []
    for name, _ in ReadLists():
        inputs.append(("tests/audit_lists/" + name, os.path.join(HERE, name), False))
    for relative in ["tests/golden/FILES.BBS", "examples/sample/FILES.BBS"]:
        inputs.append((relative, os.path.join(SOURCE, relative), False))
    for relative in ["tests/golden/tabulon.ctl", "examples/tabulon.ctl"]:
        inputs.append((relative, os.path.join(SOURCE, relative), True))
    # The benchmark's generated areas, Russian words among English ones.
    bench = os.path.join(work, "bench")
    for kind in ["plain", "spread", "mixed"]:
        directory = os.path.join(bench, kind)
        subprocess.run([sys.executable, make_area, kind, "4096", directory], check=True,
                       capture_output=True)
        for name in sorted(os.listdir(directory)):
            if name.upper().endswith(".BBS"):
                inputs.append(("bench " + kind + "/" + name, os.path.join(directory, name), False))
            elif name.endswith(".ctl"):
                inputs.append(("bench " + kind + "/" + name, os.path.join(directory, name), True))
    print("Headings in the benchmark's generated areas, which hold none")
    print("%-40s %10s %10s" % ("area", "lines", "headings"))
    for kind in ["plain", "spread", "mixed"]:
        directory = os.path.join(bench, kind)
        for name in sorted(os.listdir(directory)):
            if not name.endswith(".lst"):
                continue
            report = Run([audit, "--all", "--ctl", os.path.join(root, "empty.ctl"), "@" + name],
                         directory)
            headings = sum(1 for line in report.splitlines() if line.endswith(b" [heading]"))
            summary = re.search(rb"(\d+) lines? read from", report)
            print("%-40s %10s %10d" % ("bench " + kind + "/" + name,
                                       summary.group(1).decode() if summary else "?", headings))
            if headings:
                faults.append("bench %s/%s: %d headings" % (kind, name, headings))
    print()
    print("UTF-8: lines told as UTF-8 in text that is not, and in text that is")
    print("%-40s %10s %10s %10s %8s" % ("text", "lines", "non-ASCII", "valid UTF-8", "utf8"))
    for label, path, control in inputs:
        with open(path, "rb") as source:
            text = source.read()
        told = Utf8Lines(audit, root, b"" if control else text, text if control else None)
        lines = text.count(b"\n")
        # The mixed area lists the names that code page 866 cannot write in
        # UTF-8, as tabulon's README says: it is no code page 866 text, and
        # its count is shown, not checked.
        on_purpose = label == "bench mixed/FILES.BBS"
        print("%-40s %10d %10d %10d %8d%s" % (label, lines, NonAsciiLines(text),
                                              ValidUtf8Lines(text), len(told),
                                              "  (names in UTF-8 on purpose)" if on_purpose
                                              else ""))
        if told and not on_purpose:
            faults.append("%s: lines %s told as UTF-8" % (label, told[:5]))
    rng = random.Random(2666)
    generated = GeneratedRussian(rng, 100000)
    as_cp866 = "\r\n".join("ARC.ZIP      " + line for line in generated).encode("cp866") + b"\r\n"
    told = Utf8Lines(audit, root, as_cp866)
    print("%-40s %10d %10d %10d %8d" % ("generated Russian, code page 866", len(generated),
                                        NonAsciiLines(as_cp866), ValidUtf8Lines(as_cp866),
                                        len(told)))
    if told:
        faults.append("generated Russian: lines %s told as UTF-8" % told[:5])
    as_utf8 = "\r\n".join("ARC.ZIP      " + line for line in generated).encode("utf-8") + b"\r\n"
    told = Utf8Lines(audit, root, as_utf8)
    non_ascii = NonAsciiLines(as_utf8)
    print("%-40s %10d %10d %10d %8d" % ("generated Russian, UTF-8", len(generated), non_ascii,
                                        ValidUtf8Lines(as_utf8), len(told)))
    if len(told) != non_ascii:
        faults.append("generated Russian in UTF-8: %d of %d lines told" % (len(told), non_ascii))


def main():
    arguments = [argument for argument in sys.argv[1:] if argument != "--check"]
    if len(arguments) != 4:
        sys.exit(__doc__)
    tabulon, audit, make_area, work = [os.path.abspath(argument) for argument in arguments]
    os.makedirs(work, exist_ok=True)
    faults = []
    MeasureHeadings(tabulon, audit, work, faults)
    MeasureUtf8(audit, make_area, work, faults)
    for fault in faults:
        print("FAULT: " + fault)
    if faults and "--check" in sys.argv:
        sys.exit(1)


if __name__ == "__main__":
    main()
