#!/usr/bin/env python3
"""One string value of a .reg file, exactly: regedit's text passes every
character, where `reg query` prints its console's code page.

Usage:
  reg_value.py read FILE.reg NAME       prints TYPE and the value, tab between,
                                       or nothing when the file lacks it
  reg_value.py write FILE.reg KEY NAME TYPE VALUE
                                       writes a file that sets it (TYPE is
                                       REG_SZ or REG_EXPAND_SZ)
"""
import re
import sys


def read(path, name):
    text = open(path, "rb").read().decode("utf-16")
    text = text.replace("\\\r\n", "").replace("\\\n", "")
    quoted = '"%s"=' % name.replace("\\", "\\\\").replace('"', '\\"')
    for line in text.splitlines():
        if not line.lower().startswith(quoted.lower()):
            continue
        data = line[len(quoted):].strip()
        if data.startswith('"'):
            value = re.sub(r'\\(.)', r"\1", data[1:-1])
            return "REG_SZ", value
        match = re.fullmatch(r"hex\(2\):([0-9a-fA-F, ]*)", data)
        if match:
            raw = bytes(int(b, 16) for b in match.group(1).replace(" ", "").split(",") if b)
            return "REG_EXPAND_SZ", raw.decode("utf-16-le").rstrip("\0")
        raise SystemExit("reg_value.py: %s: a value of another type: %s" % (name, data[:40]))
    return None


def write(path, key, name, kind, value):
    if kind == "REG_SZ":
        data = '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"')
    elif kind == "REG_EXPAND_SZ":
        data = "hex(2):" + ",".join("%02x" % b for b in (value + "\0").encode("utf-16-le"))
    else:
        raise SystemExit("reg_value.py: no such type " + kind)
    text = 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"%s"=%s\r\n' % (key, name, data)
    open(path, "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))


def main(argv):
    if len(argv) == 4 and argv[1] == "read":
        found = read(argv[2], argv[3])
        if found:
            sys.stdout.write("%s\t%s" % found)
        return 0
    if len(argv) == 7 and argv[1] == "write":
        write(*argv[2:])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
