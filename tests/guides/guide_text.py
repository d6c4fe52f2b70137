"""What the guides' checks share: a guide's Markdown read by pandoc into its
syntax tree, the one reading of the guides that the HTML is made from."""
import json
import shutil
import subprocess
import sys

SKIPPED = 77


def pandoc_or_skip():
    pandoc = shutil.which("pandoc")
    if pandoc is None:
        print("skip: pandoc is not installed (bash tools/install-deps.sh)")
        sys.exit(SKIPPED)
    return pandoc


def syntax_tree(source):
    """The pandoc syntax tree (JSON) of a Markdown file."""
    result = subprocess.run([pandoc_or_skip(), "--from=markdown", "--to=json", source],
                            check=True, capture_output=True, text=True)
    return json.loads(result.stdout)


def nodes(tree):
    """Every element of the tree, depth first, as (type, content) pairs."""
    stack = [tree]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            if "t" in node:
                yield node["t"], node.get("c")
            stack.extend(reversed(list(node.values())))
        elif isinstance(node, list):
            stack.extend(reversed(node))


def verdict(faults, passed=""):
    """Names each fault and gives the exit status: 1 after a fault, else 0."""
    for fault in faults:
        print("FAIL:", fault)
    if passed and not faults:
        print(passed)
    return 1 if faults else 0
