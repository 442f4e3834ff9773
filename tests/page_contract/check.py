#!/usr/bin/env python3
"""The contract between the program and the page: src/platform/web/page_contract.h and
web/page_contract.json declare the same names, each export is defined in platform/web/, and
neither side's code uses a name on the page's Module object that its side does not declare.

Usage: check.py ROOT  (the source tree; tests/page_contract/fixture is one that disagrees)"""

import json
import pathlib
import re
import sys

USE = re.compile(r'\bModule(?:\["([A-Za-z0-9_$]+)"\]|\.([A-Za-z0-9_$]+))')


def uses(paths):
    found = {}
    for path in paths:
        for match in USE.finditer(path.read_text(encoding="utf-8")):
            found.setdefault(match.group(1) or match.group(2), path)
    return found


def header_list(text, name):
    body = re.search(name + r"\[\] = \{(.*?)\};", text, re.S)
    if not body:
        sys.exit(f"page_contract.h declares no {name}")
    return set(re.findall(r'"([^"]+)"', body.group(1)))


def check(root):
    faults = []
    header = (root / "src/platform/web/page_contract.h").read_text(encoding="utf-8")
    contract = json.loads((root / "web/page_contract.json").read_text(encoding="utf-8"))
    cpp_names = header_list(header, "page_module_names")
    cpp_exports = header_list(header, "page_exports")
    js_names, js_exports = set(contract["module"]), set(contract["exports"])
    page_own, emscripten = set(contract["page"]), set(contract["emscripten"])

    for what, cpp, js in (("name", cpp_names, js_names), ("export", cpp_exports, js_exports)):
        for n in sorted(cpp - js):
            faults.append(f"the program declares the {what} {n}, the page does not")
        for n in sorted(js - cpp):
            faults.append(f"the page declares the {what} {n}, the program does not")

    program = sorted((root / "src").rglob("*.cpp")) + sorted((root / "src").rglob("*.h"))
    page = (sorted((root / "web").glob("*.js")) + sorted((root / "tests/web").glob("*.mjs")) +
            sorted((root / "bench").glob("*.mjs")))
    exported = {"_" + e for e in cpp_exports}
    for n, path in sorted(uses(program).items()):
        if n not in cpp_names | exported | emscripten:
            faults.append(f"{path.relative_to(root)} uses Module[\"{n}\"], which "
                          "src/platform/web/page_contract.h does not declare")
    for n, path in sorted(uses(page).items()):
        if n not in js_names | page_own | exported | emscripten:
            faults.append(f"{path.relative_to(root)} uses Module.{n}, which "
                          "web/page_contract.json does not declare")

    # Each export is the program's: defined, kept and named by its C name.
    web_sources = "".join(p.read_text(encoding="utf-8")
                          for p in sorted((root / "src/platform/web").glob("*.cpp")))
    for e in sorted(cpp_exports):
        if not re.search(r'extern "C" EMSCRIPTEN_KEEPALIVE [\w ]+\b' + e + r"\(", web_sources):
            faults.append(f"the export {e} is defined nowhere in src/platform/web/")
    # A declared name nobody uses any more is taken off both lists.
    program_text = "".join(p.read_text(encoding="utf-8") for p in program)
    for n in sorted(cpp_names):
        if f'Module["{n}"]' not in program_text:
            faults.append(f"the program's JavaScript no longer uses Module[\"{n}\"]: take it off")
    return faults


def main():
    faults = check(pathlib.Path(sys.argv[1]).resolve())
    for f in faults:
        print("page contract:", f, file=sys.stderr)
    if faults:
        sys.exit(1)
    print("page contract: the program and the page agree")


if __name__ == "__main__":
    main()
