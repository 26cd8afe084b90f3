#!/usr/bin/python3
"""Stand-in statistics program: the sandbox installs it as Statistics/Statistics.exe, where the
console's statistics form runs it as

    Statistics.exe /RESETDIR /DATE YYYY-MM-DD /OUTFN NAME

/RESETDIR makes its own folder the current one; NAME (one argument, '\\' or '/' between its
folders) is the workbook it writes there: a small .xls naming the boundary date and when it
was made. A missing or bad option ends it with status 2 and a line on standard error."""
import datetime
import os
import sys

import xlwt


def parse(arguments):
    """(reset, date, name) of the command line."""
    reset, date, name = False, None, None
    rest = list(arguments)
    while rest:
        option = rest.pop(0).upper()
        if option == '/RESETDIR':
            reset = True
        elif option in ('/DATE', '/OUTFN') and rest:
            value = rest.pop(0)
            if option == '/DATE':
                date = datetime.datetime.strptime(value, '%Y-%m-%d').date()
            else:
                name = value
        else:
            raise ValueError(f'unknown or incomplete option {option}')
    if date is None or not name:
        raise ValueError('both /DATE and /OUTFN are needed')
    return reset, date, name


def write_workbook(path, date):
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Statistics')
    sheet.write(0, 0, 'Torvane Statistics')
    sheet.write(1, 0, 'Boundary Date')
    sheet.write(1, 1, date, xlwt.easyxf(num_format_str='yyyy-mm-dd'))
    sheet.write(2, 0, 'Made')
    sheet.write(2, 1, datetime.datetime.now().replace(microsecond=0),
                xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss'))
    book.save(path)


def main():
    try:
        reset, date, name = parse(sys.argv[1:])
    except ValueError as error:
        print(f'Statistics: {error}', file=sys.stderr)
        sys.exit(2)
    if reset:
        os.chdir(os.path.dirname(os.path.abspath(__file__)))
    path = name.replace('\\', '/')
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    write_workbook(path, date)


if __name__ == '__main__':
    main()
