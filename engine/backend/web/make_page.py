#!/usr/bin/env python3
"""Finishes the page in a dist folder that holds the program (tidymoor.js,
tidymoor.wasm), the asset pack (assets/<Folder>/<name>) and the icons
(icons/): writes pack.json (the pack's index), index.html, sw.js and
manifest.webmanifest from the shell's templates, all naming one build, a
digest of every file the page serves. Run again over a changed folder, it
makes a new build of it."""
import argparse
import hashlib
import json
import os
import sys


def pack_files(assets):
    out = []
    for folder, dirs, names in os.walk(assets):
        dirs.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, assets).replace(os.sep, "/")
            out.append((rel, full))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--dist", required=True, help="the page's folder")
    ap.add_argument("--shell", required=True, help="the folder of index.html, sw.js and manifest.webmanifest")
    args = ap.parse_args()

    dist, shell = args.dist, args.shell
    assets = os.path.join(dist, "assets")
    program = [os.path.join(dist, n) for n in ("tidymoor.js", "tidymoor.wasm")]
    for p in program + [assets, os.path.join(dist, "icons")]:
        if not os.path.exists(p):
            sys.exit(f"make_page.py: {p} is missing")
    icons = sorted("icons/" + n for n in os.listdir(os.path.join(dist, "icons")) if n.endswith(".png"))
    templates = {n: open(os.path.join(shell, n), encoding="utf-8").read()
                 for n in ("index.html", "sw.js", "manifest.webmanifest")}

    digest = hashlib.sha256()
    def add(label, data):
        digest.update(label.encode() + b"\0" + str(len(data)).encode() + b"\0")
        digest.update(data)
    for p in program:
        add(os.path.basename(p), open(p, "rb").read())
    files = []
    for rel, full in pack_files(assets):
        data = open(full, "rb").read()
        add("assets/" + rel, data)
        files.append([rel, len(data)])
    for icon in icons:
        add(icon, open(os.path.join(dist, icon), "rb").read())
    for name, text in sorted(templates.items()):
        add(name, text.encode())
    build = digest.hexdigest()[:16]

    def write(name, text):
        with open(os.path.join(dist, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    write("pack.json", json.dumps({"build": build, "files": files}, separators=(",", ":")))
    sizes = {"wasm": os.path.getsize(os.path.join(dist, "tidymoor.wasm"))}
    write("index.html", templates["index.html"].replace("@BUILD@", build).replace("@SIZES@", json.dumps(sizes)))
    shell_files = ["index.html", f"tidymoor.js?v={build}", f"tidymoor.wasm?v={build}", f"pack.json?v={build}",
                   "manifest.webmanifest"] + icons
    write("sw.js", templates["sw.js"].replace("@BUILD@", build).replace("@SHELL@", json.dumps(shell_files)))
    write("manifest.webmanifest", templates["manifest.webmanifest"])
    print(f"make_page.py: build {build}, {len(files)} pack files, {sum(s for _, s in files)} bytes")


if __name__ == "__main__":
    main()
