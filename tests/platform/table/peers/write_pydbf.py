"""Writes a dBase III table with python-dbf for the engine to read."""
import sys

import dbf

table = dbf.Table(sys.argv[1], 'CODICE C(10); DESCR C(40); PREZZO N(12,3); QTA N(6,0); DATA D; OK L; NOTE M',
                  dbf_type='db3', codepage='cp850')
table.open(dbf.READ_WRITE)
table.append(('B1', 'Città più bella', 1234.567, 42, dbf.Date(2024, 2, 29), True, 'memo lungo ' * 60 + 'fine'))
table.append(('B2', '', None, None, None, None, ''))
table.append(('B3', 'Ñandú ÄÖÜ ß', -0.5, 0, dbf.Date(1999, 12, 31), False, 'breve'))
table.append(('B4', 'cancellato', 1, 1, None, None, ''))
dbf.delete(table[3])
table.close()
