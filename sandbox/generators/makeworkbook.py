"""Writes an .xls workbook from a plain description read on standard input, one item a line:

    sheet NAME                  starts a new worksheet
    ROW COLUMN KIND VALUE       a cell (row and column from 1); KIND is text, number, date
                                (YYYY-MM-DD), datetime (YYYY-MM-DD hh:mm:ss) or blank (a
                                formatted cell without a value; VALUE is left out) or
                                merge (VALUE is "LASTROW LASTCOLUMN TEXT": the text in the
                                merged area from the cell to that corner)

Usage: makeworkbook.py OUTPUT.xls < description"""
import datetime
import sys

import xlwt


def main():
    book = xlwt.Workbook(encoding='utf-8')
    sheet = None
    dates = {'date': ('%Y-%m-%d', 'yyyy-mm-dd'),
             'datetime': ('%Y-%m-%d %H:%M:%S', 'yyyy-mm-dd hh:mm:ss')}
    for line in sys.stdin.read().splitlines():
        if not line.strip():
            continue
        if line.startswith('sheet '):
            sheet = book.add_sheet(line[len('sheet '):])
            continue
        row, column, kind, *rest = line.split(' ', 3)
        row, column = int(row) - 1, int(column) - 1
        value = rest[0] if rest else ''
        if kind == 'text':
            sheet.write(row, column, value)
        elif kind == 'number':
            sheet.write(row, column, float(value))
        elif kind in dates:
            parse, shown = dates[kind]
            style = xlwt.easyxf(num_format_str=shown)
            sheet.write(row, column, datetime.datetime.strptime(value, parse), style)
        elif kind == 'merge':
            last_row, last_column, text = value.split(' ', 2)
            sheet.write_merge(row, int(last_row) - 1, column, int(last_column) - 1, text)
        elif kind == 'blank':
            sheet.write(row, column, None, xlwt.easyxf('font: bold on'))
        else:
            sys.exit('unknown cell kind: ' + kind)
    book.save(sys.argv[1])


if __name__ == '__main__':
    main()
