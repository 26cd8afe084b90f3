"""The bulk creation page's sample workbook, data/createchar.xls: three accounts with two
characters each (classes 1 to 4, so that each gets its default items, skills and quests), one
item row, and one modification that renames and re-levels the first character.

Try it: open the character editor's "Character Create" page, press Open, then Create; then tick
Modify, press Open again, and Modify."""

import io

import xlwt

PATH = "data/createchar.xls"

ACCOUNTS = [("bulk01", "bulkpw01", "Bulk One", 0),
            ("bulk02", "bulkpw02", "Bulk Two", 0),
            ("bulk03", "bulkpw03", "Bulk Three", 0)]
# account, user no, slot, name, level, class, gender, hair type, hair colour, face, experience
# (0: the level's from sheet 2), money, admin level, map ("" for the default), X, Y
CHARACTERS = [
    ("bulk01", 0, 0, "BulkKnight", 10, 1, 1, 0, 0, 0, 0, 1000, 0, "", "", ""),
    ("bulk01", 0, 1, "BulkCleric", 5, 2, 0, 1, 1, 1, 0, 500, 0, "Eld", 3400, 7800),
    ("bulk02", 0, 0, "BulkArcher", 12, 3, 1, 2, 2, 2, 0, 1200, 0, "", "", ""),
    ("bulk02", 0, 1, "BulkMage", 8, 4, 0, 3, 3, 3, 9999, 800, 0, "Urg", 900, 1200),
    ("bulk03", 0, 0, "BulkGuard", 1, 1, 1, 0, 1, 0, 0, 0, 0, "", "", ""),
    ("bulk03", 0, 1, "BulkHealer", 30, 2, 0, 1, 0, 1, 0, 5000000000, 0, "", "", ""),
]
ITEMS = [(8, 5)]
# old ID, new ID, level, experience (0: from sheet 2), money, admin level
MODIFIES = [("BulkKnight", "BulkPaladin", 20, 0, 20000, 0)]


def level_exp(level):
    return 10 * level ** 3


def workbook():
    book = xlwt.Workbook(encoding="utf-8")
    rows = book.add_sheet("Rows")
    lines = [[";", "Bulk rows of the sandbox: Open, then Create (or tick Modify, Open, Modify)"],
             ["total", len(ACCOUNTS), len(CHARACTERS), len(ITEMS), len(MODIFIES)]]
    lines += [["acc", *account] for account in ACCOUNTS]
    lines += [["char", *character] for character in CHARACTERS]
    lines += [["item", *item] for item in ITEMS]
    lines += [["modify", *modify] for modify in MODIFIES]
    lines.append(["eof"])
    for r, line in enumerate(lines):
        for c, value in enumerate(line):
            if value != "":
                rows.write(r, c, value)
    exp = book.add_sheet("Exp")
    for level in range(1, 151):
        exp.write(level - 1, 0, level)
        exp.write(level - 1, 1, level_exp(level))
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


def files():
    """Path (relative to the installation) -> bytes of the sample workbook."""
    return {PATH: workbook()}
