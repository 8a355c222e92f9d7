#!/usr/bin/python3
"""Reads a link box or link page the way a browser parses it (html5lib) and
prints what the tests look at as JSON: the title, the body's attributes,
images, headings, links outside tables, the tables' rows and cells, the
select lists' options and the scripts."""
import json
import sys

import html5lib


def text_of(element):
    return "".join(element.itertext())


def cell_of(td):
    links = td.findall(".//a")
    cell = {"text": text_of(td), "bgcolor": td.get("bgcolor", "")}
    if links:
        cell["href"] = links[0].get("href", "")
        cell["onclick"] = links[0].get("onclick", "")
    return cell


def main():
    with open(sys.argv[1], "rb") as page:
        document = html5lib.parse(page.read().decode("cp1252"), treebuilder="etree",
                                  namespaceHTMLElements=False)
    body = document.find("body")
    in_table = set()
    tables = []
    for table in document.iter("table"):
        rows = []
        for tr in table.iter("tr"):
            rows.append([cell_of(td) for td in tr.findall("td")])
        tables.append(rows)
        in_table.update(table.iter("a"))
    result = {
        "title": text_of(document.find("head/title")) if document.find("head/title") is not None else None,
        "body": dict(body.attrib),
        "images": [img.get("src") for img in document.iter("img")],
        "headings": [[h.tag, text_of(h)] for h in document.iter() if h.tag in ("h2", "h4")],
        "links": [[a.get("href"), text_of(a)] for a in document.iter("a") if a not in in_table],
        "tables": tables,
        "selects": {s.get("name"): [[o.get("value"), text_of(o)] for o in s.iter("option")]
                    for s in document.iter("select")},
        "scripts": [text_of(s) for s in document.iter("script")],
    }
    json.dump(result, sys.stdout, ensure_ascii=False)


main()
