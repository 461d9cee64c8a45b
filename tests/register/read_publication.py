#!/usr/bin/python3
"""Reads a table for the official site back with Python's own readers (html.parser, csv,
openpyxl) and prints it as JSON: {"tables": [[[cell, ...], ...], ...], "text": every cell's text}.
A cell that spans lines stands in its first line; the lines below hold "" there."""
import csv
import json
import sys
from html.parser import HTMLParser


class Tables(HTMLParser):
    def __init__(self):
        super().__init__()
        self.tables = []
        self.cell = None
        self.spans = {}  # column -> lines still covered by a cell above

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "table":
            self.tables.append([])
            self.spans = {}
        elif tag == "tr":
            self.tables[-1].append([])
            self.column = 0
        elif tag in ("td", "th"):
            row = self.tables[-1][-1]
            while self.spans.get(self.column, 0) > 0:
                self.spans[self.column] -= 1
                row.append("")
                self.column += 1
            self.cell = ""
            self.rowspan = int(a.get("rowspan", "1"))
            self.colspan = int(a.get("colspan", "1"))

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            row = self.tables[-1][-1]
            row.append(self.cell.strip())
            for extra in range(self.colspan - 1):
                row.append("")
            for c in range(self.column, self.column + self.colspan):
                if self.rowspan > 1:
                    self.spans[c] = self.rowspan - 1
            self.column += self.colspan
            self.cell = None
        elif tag == "tr":
            row = self.tables[-1][-1]
            while self.spans.get(self.column, 0) > 0:
                self.spans[self.column] -= 1
                row.append("")
                self.column += 1

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def main():
    path = sys.argv[1]
    if path.endswith(".html"):
        parser = Tables()
        with open(path, encoding="utf-8") as f:
            parser.feed(f.read())
        tables = parser.tables
    elif path.endswith(".csv"):
        with open(path, encoding="utf-8-sig", newline="") as f:
            tables = [[row for row in csv.reader(f, delimiter=";")]]
    else:
        import openpyxl
        sheet = openpyxl.load_workbook(path).active
        tables = [[["" if v is None else v for v in row] for row in sheet.iter_rows(values_only=True)]]
    text = "\n".join(str(c) for t in tables for r in t for c in r)
    json.dump({"tables": tables, "text": text}, sys.stdout, ensure_ascii=False)


main()
