#pragma once
// The price-list and blackboard packages applied at the receiving
// installation (the packages of pacchetto_listini.h): the articles, their
// lists 8 to 30, the code tables, the notes and additional codes created or
// updated from listini.zip, every change of the watched price list recorded
// in _ARTMOD; the blackboards replaced from lavagna.zip.
//
// Rules:
//   1. A package from outside is trusted only by its shape: the expected
//      entries by bare name and nothing else, sizes bounded
//      (Estrai_archivio_controllato), and each table with the fields of its
//      layout; otherwise a message and nothing is written.
//   2. Every write of a package goes through one Registrazione: killed at
//      any write, the masters hold the old figures or the new ones whole.
//      The tables it writes are held exclusive for the run where nobody
//      else has them open, else locked whole first (global lock order) and
//      read again under the locks; a table held by another workstation
//      stops the update before any write.
//   3. Lists 8 to 30 of an existing LISTINI record are rewritten whenever
//      the package's differ, whatever list is watched; only the changes of
//      the watched list (every list when it is 0) are recorded.
//   4. The blackboards are replaced in one bracket (the old records
//      rewritten in place, the ones left over deleted, the missing
//      appended): a bad package, an error or Esc leaves them as they were.

#include "lib/archivi/tabelle_lavoro.h"

#include <QString>

#include <functional>

namespace vorn {

class Tabella;

// _ARTMOD, the variation table, created in cartella (128 fields).
Nuova_tabella_lavoro Struttura_artmod(const QString &cartella);

// Extracts the package archivio (listini.zip, or lavagna.zip when lavagna)
// into cartella under rule 1. False with the message.
bool Estrai_pacchetto_listini(const QString &archivio, const QString &cartella, bool lavagna, QString &errore);

struct Tabelle_aggiorna_listini
{
    Tabella &articoli, &listini, &gruppi, &tipostma, &tipoprod, &classi, &artnote, &artagg, &tab_iva, &tab_mag;
    Tabella &artmod; // the variation table, open exclusive
};

struct Esito_aggiorna_listini
{
    int articoli_nuovi = 0, articoli_aggiornati = 0, listini_variati = 0, listini_nuovi = 0;
    int gruppi_nuovi = 0, status_nuovi = 0, tipi_nuovi = 0, classi_nuove = 0;
    int differenze = 0; // variation records with a VAT-inclusive difference
    int listino = 0;    // the watched list (TAB_MAG STA_CON1)
    bool fatto = false; // something to report
    bool abbandonato = false;
    QString errore;
};

// The price-list update from the package tables in cartella. passo runs on
// every record with the status text; false from it ends the pass it is in
// (the article pass or one code pass), the next one still runs. False when
// nothing could be written (the package refused, or an error: then nothing
// stays written).
bool Aggiorna_da_pacchetto_listini(const Tabelle_aggiorna_listini &t, const QString &cartella,
                                   Esito_aggiorna_listini &esito,
                                   const std::function<bool(const QString &stato)> &passo = {});

// The blackboards from _LAVAGNA.DBF and _LAVADET.DBF of cartella (rule 4);
// false from passo abandons the whole replacement.
bool Aggiorna_da_pacchetto_lavagna(Tabella &lavagna, Tabella &lavadet, const QString &cartella,
                                   Esito_aggiorna_listini &esito,
                                   const std::function<bool(const QString &stato)> &passo = {});

// The VAT-inclusive value of a list price: the price without VAT
// (Prezzo_scorporato, not forced) plus its VAT rounded to 2 decimals.
double Prezzo_ivato(Tabella &tab_iva, Tabella &tab_mag, const QString &codice_iva, double prezzo);

} // namespace vorn
