#pragma once
// OFFICINA.TXT, the job-sheet file read by an outside attendance procedure:
// one line per saved sheet, appended by every workstation to the one file in
// the folder of the job sheet's options ([AREA] AREA). No header line; each
// line is 61 single-byte characters (Windows-1252) followed by CR LF:
//
//   columns  width  content
//   1-6      6      sheet number, zeros on the left
//   7-10     4      year of the sheet date
//   11-12    2      month
//   13-14    2      day
//   15-18    4      MMCC, zeros on the left
//   19-22    4      SSSS, zeros on the left
//   23-52    30     customer name as the form shows it, cut to 30 and
//                   padded with blanks on the right
//   53       1      "1"
//   54-61    8      blanks
//
// The file is never read and written back: a line is appended at the end
// under an exclusive lock of the whole file, so lines of two workstations
// saving at once are both kept and never interleaved.

#include <QDate>
#include <QString>

#include <string>

namespace vorn {

struct Dati_riga_officina
{
    int numero = 0;
    QDate data;
    int mmcc = 0, ssss = 0;
    QString cliente;
};

// The 63 bytes of one line, CR LF included.
std::string Riga_file_officina(const Dati_riga_officina &d);

// Appends bytes at the end of file (created when missing) under an
// exclusive lock of the whole file. False with errore set when the file
// cannot be opened, locked or written.
bool Accoda_file_condiviso(const QString &file, const std::string &bytes, QString &errore);

} // namespace vorn
