#!/usr/bin/env python3
"""Runs the example structure of every help page in docs/items through the runner and compares
what its viewers write with the text the page says they show.

    help_page_examples.py RUNNER DOCS_ITEMS_DIR

A page's example is its first ```xml block; the output is the ```text block after it. The files
it reads are told as "`NAME` holds `TEXT`" (\\n for a line end), and the runner's options, where it
needs any, as "With `strandwise-run OPTIONS FILE` the viewer shows:".
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile


def block(text, language, start=0):
    match = re.compile(r"^```" + language + r"\n(.*?)^```$", re.M | re.S).search(text, start)
    return (match.group(1), match.end()) if match else (None, start)


def check(runner, path):
    text = open(path, encoding="utf-8").read()
    structure, end = block(text, "xml")
    if structure is None:
        return "no example structure"
    shown, _ = block(text, "text", end)
    if shown is None:
        return "no text of what the example shows"
    options = re.search(r"With `strandwise-run (.*?) FILE` the viewer shows", text)
    with tempfile.TemporaryDirectory() as folder:
        for name, content in re.findall(r"`([^`/]+)` holds `([^`]*)`", text):
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(content.replace("\\n", "\n"))
        with open(os.path.join(folder, "example.stw"), "w", encoding="utf-8") as file:
            file.write(structure)
        arguments = shlex.split(options.group(1)) if options else []
        run = subprocess.run([runner, "--max-passes", "100000", *arguments, "example.stw"], cwd=folder,
                             capture_output=True, timeout=60)
    if run.returncode != 0:
        return "the example ends with status %d: %s" % (run.returncode, run.stderr.decode().strip())
    output = run.stdout.decode()
    # The block cannot show whether the text ends with a line end: one at the end is not compared.
    if output.removesuffix("\n") != shown.removesuffix("\n"):
        return "the example shows %r, the page says %r" % (output, shown)
    return None


def main():
    runner, folder = sys.argv[1], sys.argv[2]
    failures = 0
    pages = sorted(name for name in os.listdir(folder) if name.endswith(".md"))
    for name in pages:
        problem = check(runner, os.path.join(folder, name))
        if problem:
            failures += 1
            print("%s: %s" % (name, problem))
    print("%d pages, %d with a wrong example" % (len(pages), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
