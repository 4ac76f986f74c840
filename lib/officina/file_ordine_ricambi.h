#pragma once
// The parts-order file of a supplier order for the vehicle maker (Honda).
//
// File: Windows-1252, one record per line, every line (the last too) ended
// by CR LF; every field fixed-width, positions from 1. One header record,
// then one detail record per exported article line.
//
// Header record, 46 characters:
//    1  6  header code (six digits, OrdHonda.ini [TESTATA] CODICE)
//    7  1  blank
//    8  9  dealer code (TAB_MAG.CUSTOMER), left-aligned, blank-padded
//   17  2  "SY"
//   19  1  "M"
//   20  2  last two digits of the order date's year
//   22  7  order number, right-aligned, blank-padded
//   29  3  "YX "
//   32 15  blanks
//
// Detail record, 97 characters:
//    1  3  "821"
//    4 15  article code (trailing blanks removed), left-aligned, blank-padded
//   19  7  ordered quantity, whole number, right-aligned with leading zeros
//   26 47  blanks
//   73 12  first 12 characters of the line note, blank-padded
//   85  6  running number of the detail record (1, 2 ...), blank-padded
//   91  7  blanks
//
// Texts lose their control characters (CR, LF, TAB, C1 ...) and every
// character Windows-1252 lacks becomes "?", one byte per character, so a
// record always keeps its width. A line whose code or quantity does not fit
// its field, or whose quantity is not a whole number of at least 0, is
// reported and left out; the running numbers of the others stay consecutive.
//
// OrdHonda.ini (program folder): [AREA] "AREA INVIO", the folder last used
// for these files; [TESTATA] CODICE, the six-digit header code.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

inline constexpr int Lunghezza_testata_ordine_ricambi = 46;
inline constexpr int Lunghezza_dettaglio_ordine_ricambi = 97;

// One line of the order's line buffer (_ORDMOVF).
struct Riga_ordine_ricambi
{
    QString tipo;     // TIPO: only "A" lines are exported
    QString articolo; // ARTICOLO
    double qtaord = 0;
    QString note;             // NOTE
    bool selezionata = false; // SELEZIONA 1
    bool eliminata = false;   // ELIMINATO 1
};

// What the supplier-order form hands over after the save: the saved header
// (NUMERO, DATA), the dealer code as read at the form's clear, the lines.
struct Richiesta_ordine_ricambi
{
    int numero = 0;
    QDate data;
    QString concessionario;
    std::vector<Riga_ordine_ricambi> righe;
};

// The lines of a line buffer in record order (deleted records included,
// marked eliminata), the fields above read by name.
std::vector<Riga_ordine_ricambi> Righe_ordine_ricambi(Tabella &buffer);

// The request of the saved order: NUMERO and DATA of the current record
// of ordfor (ORDFOR), the lines of the buffer, the dealer code as given.
Richiesta_ordine_ricambi Richiesta_ordine_ricambi_salvato(const Tabella &ordfor, Tabella &buffer,
                                                          const QString &concessionario);

// The dealer code kept from TAB_MAG.CUSTOMER: trimmed, "" when longer than
// 9 characters.
QString Codice_concessionario(const QString &customer);

// Path of OrdHonda.ini in the program folder (found in any case of letters).
QString File_opzioni_ordine_ricambi();

struct Opzioni_ordine_ricambi
{
    QString area_invio;     // "" when missing
    QString codice_testata; // "" when missing
};
Opzioni_ordine_ricambi Leggi_opzioni_ordine_ricambi();
// True for exactly six digits.
bool Codice_testata_valido(const QString &codice);

// "OrderPart_yyyymmdd_nnnnnn.txt".
QString Nome_file_ordine_ricambi(int numero, const QDate &data);

// A text as it may stand in a record: control characters removed,
// characters outside Windows-1252 as "?", one QChar each.
QString Testo_ordine_ricambi(const QString &testo);

// The two records, already fitted to their widths. The header needs a
// number 1..9999999 and a valid date; the detail a code of at most 15
// characters, a quantity 0..9999999 and a running number 1..999999.
QString Record_testata_ordine_ricambi(const QString &codice_testata, const QString &concessionario, int numero,
                                      const QDate &data);
QString Record_dettaglio_ordine_ricambi(const QString &articolo, int64_t quantita, const QString &note,
                                        int progressivo);

// The records of the file and the message of every line left out.
struct Contenuto_ordine_ricambi
{
    QStringList record; // header first; only the header: nothing to export
    QStringList scarti;
};
Contenuto_ordine_ricambi Componi_ordine_ricambi(const Richiesta_ordine_ricambi &r, const QString &codice_testata,
                                                bool solo_selezionati);

// Writes the records as the file, replacing an existing one only once the
// new one is complete. False with the error text.
bool Scrivi_file_ordine_ricambi(const QString &percorso, const QStringList &record, QString *errore);

// The whole export after the order's save: asks whether to take only the
// selected lines, reports the lines left out, asks where to save, records
// the folder in OrdHonda.ini and writes the file. True when a file was
// written.
bool Esporta_ordine_ricambi(const Richiesta_ordine_ricambi &r);

} // namespace vorn
