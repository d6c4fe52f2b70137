#!/usr/bin/env python3
"""The guides' Russian passes a spelling check: every word of their text,
commands, file names and other code aside, is in Debian's Russian dictionary
(hunspell-ru), its English one (hunspell-en-us, for the names of systems and
programs) or the project's own word list.

    spelling_check.py WORDS.txt GUIDE.md...

WORDS.txt holds the project's own terms, one a line. Exit status 0 when every
word is known, 1 with each unknown word and where it stands, 77 without
hunspell, its dictionaries or pandoc."""
import os
import re
import shutil
import subprocess
import sys

from guide_text import nodes, syntax_tree, verdict

DICTIONARIES = ("ru_RU", "en_US")
# Text the reader types or reads as code, not words: left out.
CODE = {"Code", "CodeBlock", "RawInline", "RawBlock", "Math"}
WORD = re.compile(r"[^\W\d_]+(?:[-’'][^\W\d_]+)*")


def skip(reason):
    print("skip:", reason, "(bash tools/install-deps.sh)")
    sys.exit(77)


def words_of(tree):
    """The words of the text, code left out, as (word, its paragraph's start)."""
    found = []
    stack = [(tree["blocks"], "")]
    while stack:
        node, where = stack.pop()
        if isinstance(node, list):
            stack.extend((child, where) for child in reversed(node))
        elif isinstance(node, dict) and "t" in node:
            if node["t"] in CODE:
                continue
            if node["t"] == "Str":
                found.extend((word, where) for word in WORD.findall(node["c"]))
                continue
            if node["t"] in ("Para", "Plain", "Header") and not where:
                text = " ".join(c for t, c in nodes(node) if t == "Str")
                where = text[:50]
            content = node.get("c")
            if node["t"] in ("Link", "Image"):
                content = content[1]  # the words shown, not the address
            if content is not None:
                stack.append((content, where))
    return found


def main(arguments):
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    hunspell = shutil.which("hunspell")
    if hunspell is None:
        skip("hunspell is not installed")
    for dictionary in DICTIONARIES:
        if not os.path.exists(f"/usr/share/hunspell/{dictionary}.dic"):
            skip(f"the dictionary {dictionary} is not installed")
    word_list, guides = arguments[0], arguments[1:]
    unknown = []
    for guide in guides:
        found = words_of(syntax_tree(guide))
        distinct = sorted({word for word, _ in found})
        result = subprocess.run(
            [hunspell, "-d", ",".join(DICTIONARIES), "-p", word_list, "-i", "UTF-8", "-l"],
            input="\n".join(distinct) + "\n", capture_output=True, text=True, check=True,
            env=dict(os.environ, LC_ALL="C.UTF-8"))
        wrong = set(result.stdout.split())
        seen = set()
        for word, where in found:
            # hunspell also judges the parts of a word with a hyphen on their own.
            if wrong.intersection([word, *word.split("-")]) and word not in seen:
                seen.add(word)
                unknown.append(f"{os.path.basename(guide)}: «{word}» in «{where}…»")
        print(f"{os.path.basename(guide)}: {len(distinct)} distinct words, {len(wrong)} unknown")
    return verdict([f"unknown word {word}" for word in unknown])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
