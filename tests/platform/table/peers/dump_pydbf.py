"""Prints a DBF table as read by python-dbf, in the format of dump_dbfread.py.
Text is read as cp850 and shown as cp858 (the euro sign at 0xD5)."""
import datetime
import decimal
import sys

import dbf


def fmt(v):
    if v is None:
        return 'NULL'
    if isinstance(v, bool):
        return 'T' if v else 'F'
    if isinstance(v, (int, float, decimal.Decimal)):
        return '%.4f' % v
    if isinstance(v, datetime.date):
        return v.isoformat()
    text = str(v).encode('cp850').decode('cp858')
    return text.rstrip().replace('\n', '\\n')


def main():
    sys.stdout.reconfigure(encoding='utf-8')
    table = dbf.Table(sys.argv[1], codepage='cp850')
    table.open(dbf.READ_ONLY)
    print('fields:', ','.join(
        '%s %s %d %d' % (name.upper(), chr(table.field_info(name).field_type),
                         table.field_info(name).length, table.field_info(name).decimal)
        for name in table.field_names))
    lines = {' ': [], '*': []}
    for r in table:
        mark = '*' if dbf.is_deleted(r) else ' '
        lines[mark].append(mark + '|'.join(fmt(v) for v in r))
    for line in lines[' '] + lines['*']:
        print(line)
    table.close()


main()
