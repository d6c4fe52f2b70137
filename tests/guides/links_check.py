#!/usr/bin/env python3
"""Every link and picture of the guides resolves, in the sources and in the
HTML the build made of them.

    links_check.py GUIDE.md... -- GUIDE.html...

In each Markdown source every picture names a file that is there, and so
does every link to a file of the repository. Each HTML file stands alone, as
it ships: every picture is inside it (a data: address), every link within
it names an element of the page, no link leads to a file beside it, and no
script, style sheet or font is loaded from another file or the network.
Exit status 0 when all hold, 1 with each fault named, 77 without pandoc."""
import html.parser
import os
import re
import sys
import urllib.parse

from guide_text import nodes, syntax_tree, verdict

faults = []


def check_source(source):
    folder = os.path.dirname(os.path.abspath(source))
    for kind, content in nodes(syntax_tree(source)):
        if kind not in ("Image", "Link"):
            continue
        target = content[2][0]
        scheme = urllib.parse.urlparse(target).scheme
        if kind == "Link" and (scheme or target.startswith("#")):
            continue  # another site's page, or a place in the page: checked in the HTML
        path = urllib.parse.unquote(target.split("#")[0])
        if not os.path.isfile(os.path.join(folder, path)):
            faults.append(f"{source}: {kind.lower()} {target} names no file")


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()
        self.anchors = []
        self.loads = []  # (tag, address) of everything the page loads
        self.styles = []
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for key in ("id", "name"):
            if attrs.get(key):
                self.ids.add(attrs[key])
        if tag == "a" and attrs.get("href") is not None:
            self.anchors.append(attrs["href"])
        for key in ("src", "srcset", "data", "poster"):
            if attrs.get(key) is not None:
                self.loads.append((tag, attrs[key]))
        if tag == "link" and attrs.get("href") is not None:
            self.loads.append((tag, attrs["href"]))
        if attrs.get("style"):
            self.styles.append(attrs["style"])
        self.in_style = tag == "style"

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            self.styles.append(data)


def check_page(page_file):
    page = Page()
    with open(page_file, encoding="utf-8") as text:
        page.feed(text.read())
    name = os.path.basename(page_file)
    pictures = [address for tag, address in page.loads if tag == "img"]
    if not pictures and name.startswith("teacher"):
        faults.append(f"{name}: no picture at all")
    for tag, address in page.loads:
        if not address.startswith("data:"):
            faults.append(f"{name}: <{tag}> loads {address[:80]} from outside the page")
    for style in page.styles:
        for address in re.findall(r"url\(\s*['\"]?([^'\")]+)", style) + re.findall(r"@import\s+['\"]([^'\"]+)", style):
            if not address.startswith("data:"):
                faults.append(f"{name}: its style loads {address[:80]} from outside the page")
    for href in page.anchors:
        if href.startswith("#"):
            if urllib.parse.unquote(href[1:]) not in page.ids:
                faults.append(f"{name}: the link {urllib.parse.unquote(href)} names no place in the page")
        elif urllib.parse.urlparse(href).scheme not in ("http", "https", "mailto"):
            faults.append(f"{name}: the link {href} leads to a file that does not ship with it")


def main(arguments):
    if "--" not in arguments:
        print(__doc__, file=sys.stderr)
        return 2
    split = arguments.index("--")
    for source in arguments[:split]:
        check_source(source)
    for page in arguments[split + 1:]:
        check_page(page)
    return verdict(faults, f"every link and picture resolves in {split} sources and {len(arguments) - split - 1} pages")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
