"""Prints a DBF table as read by dbfread: one line per record, live records
first, then deleted ones; fields separated by '|'."""
import datetime
import decimal
import sys

from dbfread import DBF


def fmt(v):
    if v is None:
        return 'NULL'
    if isinstance(v, bool):
        return 'T' if v else 'F'
    if isinstance(v, (int, float, decimal.Decimal)):
        return '%.4f' % v
    if isinstance(v, datetime.date):
        return v.isoformat()
    return str(v).rstrip().replace('\n', '\\n')


def main():
    sys.stdout.reconfigure(encoding='utf-8')
    table = DBF(sys.argv[1], encoding=sys.argv[2], char_decode_errors='strict', load=True)
    print('fields:', ','.join('%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in table.fields))
    for mark, records in ((' ', table.records), ('*', table.deleted)):
        for r in records:
            # A blank memo pointer reads as None here and as '' in python-dbf.
            values = ['' if v is None and f.type == 'M' else v for f, v in zip(table.fields, r.values())]
            print(mark + '|'.join(fmt(v) for v in values))


main()
