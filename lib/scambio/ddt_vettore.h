#pragma once
// The carrier's file of transport documents: the article lines of the
// documents of a period with one causal, each with its customer and
// delivery data, written as the fixed-width text DDTTRA.TXT and zipped for
// the carrier.
//
// DDTTRA.TXT, in AREA COMUNE 2, replaced at each run: one line per article
// line, in the order the documents were walked (by date, then number), the
// 26 fields of Campi_ddt_vettore() each at its full width with no
// separator, 557 characters, then CR LF; no end-of-file mark. Character
// fields left-aligned and padded with blanks, cut to their width; numeric
// fields right-aligned, "." as decimal point with exactly their decimals
// (QTA 2.5 is "        2.500"), integers without a point; the date
// "yyyymmdd". Texts are written in the tables' code page (CP850).
//
// Rules:
//   1. A control character (CR, LF, TAB, ...) in a text becomes a blank, so
//      a name or an address never splits a record or shifts the columns.
//   2. Every field has a fixed width: a value that does not fit is cut
//      (texts) or fits by construction (the numbers have the widths of
//      their source fields).

#include "lib/archivi/tabelle_lavoro.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {

class Tabella;

// The _DDTXVET work table (the record layout of DDTTRA.TXT).
Nuova_tabella_lavoro Struttura_ddt_vettore(const QString &cartella, const QString &file);

struct Tabelle_ddt_vettore
{
    Tabella &bolle, &bolmov, &clienti;
};

struct Selezione_ddt_vettore
{
    QDate dal{}, al{};               // dal empty: no lower bound; al empty: 31.12.2099
    int numero_da = 0, numero_a = 0; // 0: 1 and 999999
    QString sigla{};                 // blank: every series
    int causale = 0;                 // CAUSAMAG record
};

struct Esito_ddt_vettore
{
    int righe = 0;
    bool abbandonato = false;
    QStringList clienti_mancanti; // the message of each document whose customer is missing
};

// Fills lavoro (emptied first) with the article lines of the documents
// taken; abbandona is asked before each document and each line. testata is
// told each document read in the date window, at once: its number and, when
// its customer is missing, that message (else empty).
Esito_ddt_vettore Raccogli_ddt_vettore(const Tabelle_ddt_vettore &t, Tabella &lavoro, const Selezione_ddt_vettore &s,
                                       const std::function<bool()> &abbandona = {},
                                       const std::function<void(int, const QString &)> &testata = {});

// lavoro written as the fixed-width file; false with the message.
bool Scrivi_file_ddt_vettore(Tabella &lavoro, const QString &file, QString &errore);
// The archive holding the one entry DDTTRA.TXT (stored without folder).
bool Comprimi_file_ddt_vettore(const QString &file, const QString &archivio, QString &errore);

} // namespace vorn
