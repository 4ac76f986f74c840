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

#include "lib/liste/selezione_articoli.h"
#include "lib/scambio/consegne_negozi.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;
struct Impostazioni_trasporto_agenti;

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
// aside and then in place. False with the message. compressione sees the
// archive's percent; false from it stops it ("... interrotta.").
bool Scrivi_pacchetto_lavagna(const QString &cartella, const QString &archivio, QString &errore,
                              const std::function<bool(int percento)> &compressione = {});

// The transfer folder (Area_ridotta, without a trailing separator), "" when
// not set.
QString Area_trasferimento_listini();
// False with the message when the transfer folder is not set or missing.
bool Controlla_area_trasferimento_listini(QString &errore);

// The file of cartella named nome without regard to case ("" when none);
// the packages are written as "Listini.Zip" and fetched as "listini.zip".
QString File_pacchetto(const QString &cartella, const QString &nome);

// The site transfer of a package (listini.zip, lavagna.zip) with the
// settings of MailVorn.ini [Sito]: an upload is done only when the file the
// site then holds has the archive's size; a download replaces the local
// file only when it arrived whole. The messages are shown here; an
// abandoned transfer shows none.
struct Avanzamento_sito
{
    std::function<bool()> abbandona{};                       // polled during the transfer
    std::function<void(qint64 fatto, qint64 totale)> byte{}; // bytes moved
    std::function<void()> connesso{};                        // the login done
};
enum class Esito_sito { Effettuato, Non_effettuato, Abbandonato, Mancante, Senza_connessione };
Esito_sito Invia_pacchetto_sito(const Impostazioni_trasporto_agenti &imp, const QString &locale,
                                const QString &nome_remoto, const QString &errore_invio, const QString &titolo,
                                const Avanzamento_sito &a = {});
// Fetches Area/nome into cartella/nome.
Esito_sito Preleva_pacchetto_sito(const Impostazioni_trasporto_agenti &imp, const QString &nome,
                                  const QString &cartella, const QString &titolo, const Avanzamento_sito &a = {});

struct Tabelle_pacchetto_listini
{
    Tabella &articoli, &listini, &artagg, &artnote, &gruppi, &tipostma, &tipoprod, &classi;
};

struct Esito_pacchetto_listini
{
    int articoli = 0;
    bool abbandonato = false;
    bool interrotto = false; // the archive stopped by compressione
    QString errore;
};

// Builds the package tables in cartella (created when missing) from the
// articles of the selection (the walk of Scorri_articoli: order 1 to 4, the
// range and the filters) and packs them into archivio. passo runs at every
// article read with its key (status and Esc); false from it abandons the
// run, and nothing is archived. No article selected: false with the message.
bool Scrivi_pacchetto_listini(const Tabelle_pacchetto_listini &t, const Valori_selezione_articoli &s,
                              const QString &cartella, const QString &archivio, Esito_pacchetto_listini &esito,
                              const std::function<bool(const QString &chiave)> &passo = {},
                              const std::function<bool(int percento)> &compressione = {});

} // namespace vorn
