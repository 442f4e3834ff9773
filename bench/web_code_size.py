#!/usr/bin/env python3
"""Bytes of function bodies in a WebAssembly module, split by the library each function comes
from. The module must be linked with --profiling-funcs so that it keeps its function names.
  bench/web_code_size.py MODULE.wasm LIBRARY.a... [--objects DIR:NAME...] [--top N]
A function is credited to the first archive (or object folder) that defines its name;
functions found in none (emscripten's own libc, libc++, the JS glue's helpers) are "runtime".
"""
import argparse
import os
import subprocess
import sys
from collections import defaultdict


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    if data[:4] != b"\0asm":
        sys.exit("not a WebAssembly module")
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def imported_functions(body):
    count, at = leb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, at = leb(body, at)
            at += length
        kind = body[at]
        at += 1
        if kind == 0:  # function: type index
            _, at = leb(body, at)
            functions += 1
        elif kind == 1:  # table: element type, limits
            at += 1
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 2:  # memory: limits
            flags, at = leb(body, at)
            _, at = leb(body, at)
            if flags & 1:
                _, at = leb(body, at)
        elif kind == 3:  # global: type, mutability
            at += 2
        else:
            sys.exit(f"unknown import kind {kind}")
    return functions


def function_sizes(path):
    data = open(path, "rb").read()
    imports, bodies, names = 0, [], {}
    for kind, body in sections(data):
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            count, at = leb(body, 0)
            for _ in range(count):
                size, at = leb(body, at)
                bodies.append(size)
                at += size
        elif kind == 0:
            length, at = leb(body, 0)
            if body[at:at + length] != b"name":
                continue
            at += length
            while at < len(body):
                sub = body[at]
                size, at = leb(body, at + 1)
                end = at + size
                if sub == 1:
                    count, p = leb(body, at)
                    for _ in range(count):
                        index, p = leb(body, p)
                        length, p = leb(body, p)
                        names[index] = body[p:p + length].decode("utf-8", "replace")
                        p += length
                at = end
    if not names:
        sys.exit("the module has no function names: link it with --profiling-funcs")
    return [(names.get(imports + i, f"#{imports + i}"), size) for i, size in enumerate(bodies)]


def defined_names(paths):
    out = subprocess.run(["llvm-nm", "--demangle", "--defined-only", "--no-sort", "--format=just-symbols",
                          *paths], capture_output=True, text=True).stdout
    return {line.strip() for line in out.splitlines() if line.strip() and not line.endswith(":")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("module")
    parser.add_argument("archives", nargs="*")
    parser.add_argument("--objects", nargs="*", default=[],
                        help="DIR:NAME, every .o under DIR counted as NAME")
    parser.add_argument("--top", type=int, default=0, help="list the N largest functions of each")
    args = parser.parse_args()

    owners = []  # (library, names), first match wins
    for spec in args.objects:
        folder, name = spec.rsplit(":", 1)
        objects = [os.path.join(d, f) for d, _, fs in os.walk(folder) for f in fs
                   if f.endswith(".o")]
        owners.append((name, defined_names(objects)))
    for archive in args.archives:
        name = os.path.basename(archive).removeprefix("lib").removesuffix(".a")
        owners.append((name, defined_names([archive])))

    per_library = defaultdict(list)
    for function, size in function_sizes(args.module):
        library = next((name for name, defined in owners if function in defined), "runtime")
        per_library[library].append((size, function))
    total = sum(size for items in per_library.values() for size, _ in items)
    print(f"{'library':<16}{'functions':>10}{'bytes':>10}")
    for library, items in sorted(per_library.items(), key=lambda kv: -sum(s for s, _ in kv[1])):
        print(f"{library:<16}{len(items):>10}{sum(s for s, _ in items):>10}")
        for size, function in sorted(items, reverse=True)[:args.top]:
            print(f"{'':<20}{size:>8}  {function}")
    print(f"{'all':<16}{sum(len(v) for v in per_library.values()):>10}{total:>10}")


if __name__ == "__main__":
    main()
