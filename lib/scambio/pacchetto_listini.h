#pragma once
// The price-list package another installation applies: the selected
// articles with their 30 price lists and the code tables they refer to, as
// the DBF tables of the package folder packed into listini.zip.
//
// The package (names compared without regard to case):
//   _ARTTRA.DBF  one record per article, the fields of Campi_arttra() in
//                their order: 1-49 from ARTICOLI, 50-118 (lists 8 to 30)
//                from LISTINI, by name; no index.
//   _GRUTRA.DBF, _TSTTRA.DBF, _TTPTRA.DBF, _CLATRA.DBF  the groups, status
//                and category codes, product types and classes the articles
//                use, each once: copies of GRUPPI, TIPOSTMA, TIPOPROD and
//                CLASSI with PUNTA N 6 and ELIMINATO N 1 after their fields;
//   _ARTAGG.DBF  every additional code of the articles (ARTAGG's layout +2);
//   _ARTNOT.DBF and _ARTNOT.DBT  the note of each article that has one.
// The archive holds every *.DBF, then every *.DBT of the folder (not of its
// subfolders), deflated, no password, under their paths without the root;
// the index files built to avoid duplicates stay out.
//
// Rules:
//   1. The package is built in its own folder, the tables the run's own
//      (exclusive); the sources are read shared, without locks.
//   2. The archive replaces the older one only when it is whole.
//   3. The reader (Voci_pacchetto_listini) takes exactly these entries.

#include "lib/scambio/consegne_negozi.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

// The 118 fields of _ARTTRA.
const std::vector<Campo_pacchetto> &Campi_arttra();
// The entries of listini.zip, and those it may hold besides (the
// blackboard copies left in the package folder).
QStringList Voci_pacchetto_listini();
QStringList Voci_facoltative_listini();

// The blackboard package: LAVAGNA.DBF and LAVADET.DBF copied byte for byte
// (deleted records too) into the package folder as _LAVAGNA.DBF and
// _LAVADET.DBF while both tables are held whole, so no workstation writes
// them halfway through the copy; then lavagna.Zip of "_LAVA*.DBF", written
// aside and then in place. False with the message.
bool Scrivi_pacchetto_lavagna(const QString &cartella, const QString &archivio, QString &errore);

struct Tabelle_pacchetto_listini
{
    Tabella &articoli, &listini, &artagg, &artnote, &gruppi, &tipostma, &tipoprod, &classi;
};

struct Selezione_listini
{
    int ordine = 1;    // 1..4: CODICE, DESC, COD_ART_FO, UBICAZIONE
    QString da{}, a{}; // the range in that order, as typed
    QString categoria{}, tipo_prod{}, gruppo{};
    QString status[5]{};                // STATUS, STATUSA .. STATUSD
    int mmcc_forab = 0, ssss_forab = 0; // 0: every supplier
};

struct Esito_pacchetto_listini
{
    int articoli = 0;
    bool abbandonato = false;
    QString errore;
};

// Builds the package tables in cartella (created when missing) and packs
// them into archivio. abbandona is asked before each article.
bool Scrivi_pacchetto_listini(const Tabelle_pacchetto_listini &t, const Selezione_listini &s, const QString &cartella,
                              const QString &archivio, Esito_pacchetto_listini &esito,
                              const std::function<bool()> &abbandona = {});

} // namespace vorn
