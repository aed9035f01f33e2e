#!/usr/bin/env python3
"""The Windows ZIP package: packs it with cpack into a folder of its own and
checks what it holds against the listing kept beside this script.

    package_test.py CPACK CPACK_CONFIG WORK_DIR SOURCE_DIR ZIP_NAME

The ZIP holds one folder named as the ZIP; in it exactly the files of
listing.txt. The programs are Windows executables, the examples are the
source tree's bytes, and the manual pages and the licence are plain text:
UTF-8, CR LF line ends, no backspace (overstrike), no escape sequence.
"""
import os
import shutil
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def fail(message):
    print(message)
    sys.exit(1)


def check_text(name, data):
    """Why the text data of name is not plain CR LF text, or None."""
    if not data:
        return "is empty"
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        return "is not UTF-8: %s" % error
    for byte, what in ((b"\x08", "a backspace"), (b"\x1b", "an escape")):
        if byte in data:
            return "holds %s at byte %d" % (what, data.index(byte))
    if not data.endswith(b"\r\n"):
        return "does not end with CR LF"
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        return "has a line end other than CR LF"
    return None


def main():
    cpack, config, work, source, zip_name = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    packed = subprocess.run([cpack, "--config", config, "-B", work],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if packed.returncode != 0:
        fail("cpack failed:\n" + packed.stdout.decode("utf-8", "replace"))
    path = os.path.join(work, zip_name + ".zip")
    if not os.path.isfile(path):
        fail("cpack made no %s; the folder holds %s" % (path, sorted(os.listdir(work))))

    with open(os.path.join(HERE, "listing.txt"), encoding="utf-8") as listing:
        expected = [line.strip() for line in listing if line.strip()]
    faults = []
    with zipfile.ZipFile(path) as package:
        names = package.namelist()
        top = zip_name + "/"
        outside = [name for name in names if not name.startswith(top)]
        if outside:
            faults.append("outside the folder %s: %s" % (top, outside))
        files = sorted(name[len(top):] for name in names
                       if name.startswith(top) and not name.endswith("/"))
        if files != sorted(expected):
            missing = sorted(set(expected) - set(files))
            extra = sorted(set(files) - set(expected))
            faults.append("the listing differs: missing %s, not expected %s" % (missing, extra))
        for name in files:
            if name not in expected:
                continue
            data = package.read(top + name)
            if name.endswith(".exe"):
                if not data.startswith(b"MZ"):
                    faults.append("%s is no Windows executable" % name)
            elif name.startswith("examples/"):
                with open(os.path.join(source, name), "rb") as original:
                    if data != original.read():
                        faults.append("%s differs from the source tree's" % name)
            else:
                why = check_text(name, data)
                if why:
                    faults.append("%s %s" % (name, why))
                elif name.startswith("manual/"):
                    page = os.path.basename(name)[:-len(".txt")]
                    first = data.split(b"\r\n", 1)[0].decode("utf-8")
                    if not first.startswith(page.upper() + "(1)"):
                        faults.append("%s begins %r, not with %s(1)" % (name, first, page.upper()))
    if faults:
        fail("\n".join(faults))
    print("%s: %d files as listed" % (path, len(files)))


if __name__ == "__main__":
    main()
