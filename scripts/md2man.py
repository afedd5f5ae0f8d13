#!/usr/bin/env python3
"""Turns the help pages of the kinds of item (docs/items/*.md) into the manual page strandwise-items(7).

    md2man.py VERSION DATE OUTPUT PAGE.md ...

The pages use a small part of Markdown, which this script knows all of: a "# " title, "## "
headings, paragraphs, "- " list items, fenced blocks, **bold**, `code` and [text](page.md) links.
"""
import re
import sys


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text)


def inline(text):
    text = re.sub(r"\[([^\]]+)\]\([^)]+\.md\)", r"\1", text)
    out = []
    for piece in re.split(r"(\*\*[^*]+\*\*|`[^`]+`)", text):
        if piece.startswith("**") and piece.endswith("**") and len(piece) > 4:
            out.append("\\fB" + escape(piece[2:-2]) + "\\fR")
        elif piece.startswith("`") and piece.endswith("`") and len(piece) > 2:
            out.append("\\fB" + escape(piece[1:-1]) + "\\fR")
        else:
            out.append(escape(piece))
    return "".join(out)


def page_roff(lines):
    out = []
    paragraph = []
    fenced = False

    def flush():
        if paragraph:
            out.append(inline(" ".join(paragraph)))
            paragraph.clear()

    for line in lines:
        if line.startswith("```"):
            flush()
            fenced = not fenced
            out.append(".PP\n.nf" if fenced else ".fi")
        elif fenced:
            out.append(escape(line) if line else "")
        elif line.startswith("# "):
            flush()
            out.append(".SS " + escape(line[2:]))
        elif line.startswith("## "):
            flush()
            out.append(".PP\n.B " + escape(line[3:]))
        elif line.startswith("- "):
            flush()
            out.append(".IP \\(bu 2")
            paragraph.append(line[2:])
        elif not line.strip():
            flush()
            if out and (not out[-1].startswith(".") or out[-1].startswith((".PP\n.B", ".fi"))):
                out.append(".PP")
        else:
            paragraph.append(line.strip())
    flush()
    return out


def main():
    version, date, output, pages = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    out = [
        '.TH STRANDWISE-ITEMS 7 "%s" "Strandwise %s" "Strandwise Manual"' % (date, version),
        ".SH NAME",
        "strandwise\\-items \\- the kinds of item of Strandwise structures",
        ".SH DESCRIPTION",
        "A structure of",
        ".BR strandwise (1)",
        "and",
        ".BR strandwise\\-run (1)",
        "is made of items linked port to port.",
        "Each kind of item below tells what it does, the role of each port, each setting",
        "(by its name in structure files, in",
        ".B \\-\\-set",
        "and in",
        ".BR \\-\\-list ),",
        "what ends it, an example structure with what its viewer shows, and its pitfalls.",
        "The same pages are in the program's help window (F1).",
        ".SH KINDS OF ITEM",
    ]
    for path in pages:
        with open(path, encoding="utf-8") as page:
            out += page_roff(page.read().splitlines())
    out += [".SH SEE ALSO", ".BR strandwise (1),", ".BR strandwise\\-run (1)"]
    # No paragraph break right after a heading or another break.
    cleaned = []
    for line in out:
        if line == ".PP" and cleaned and cleaned[-1] in (".PP", ".SH KINDS OF ITEM") or (
                line == ".PP" and cleaned and cleaned[-1].startswith(".SS")):
            continue
        cleaned.append(line)
    with open(output, "w", encoding="utf-8") as manual:
        manual.write("\n".join(cleaned) + "\n")


if __name__ == "__main__":
    main()
