#pragma once
// The shop delivery packages: a head-office transport document made out to
// one of the firm's shops becomes a table of its article lines with the
// master data of each article, zipped into the shop's transfer folder and
// sent to the firm's site; at the shop it is fetched, checked by its shape
// and loaded as one stock load movement.
//
// Package name FILEGEN, 28 characters: positions 1-2 the shop number with
// zeros, 3-7 " DDT ", 8-13 the document number with zeros, 14-18 " DEL ",
// 19-28 the document date "dd.mm.yyyy" (03 DDT 000125 DEL 15.03.2024).
// FILEGEN.DBF holds one record per article line, with the fields of
// Campi_pacchetto_negozio() in that order; FILEGEN.ZIP holds that table
// alone, stored under its folder path without the root, no password; on
// the site it is Area/FILEGEN.Zip.
//
// Rules:
//   1. An archive from outside is trusted only by its shape: every entry's
//      stored name stays inside its folder (no "..", no root or drive), its
//      bare name is one of the names expected and comes once, every
//      expected name is there, and the sizes are bounded; anything else
//      refuses the whole archive with its message before a byte is
//      written. Remote names are taken only when they are plain package
//      names of this shop.
//   2. A package table is read only when it has every field of the layout
//      with its type; another table is a message, never a crash.
//   3. A package is loaded in one Registrazione, the locks taken before it
//      in the global order: MOVMAG, MOVDET, ARTICOLI, LISTINI, GRUPPI,
//      CLASSI, TIPOSTMA, TIPOPROD, DEPOSITI whole and TAB_MAG record 1.
//      Under them MOVMAG is sought again for the package's document: a
//      package another workstation loaded meanwhile is not loaded twice.
//   4. The package's archive and table leave the transfer folder only once
//      its bracket has ended, so a load cut anywhere leaves the movement
//      absent and the package still there.

#include "lib/archivi/tabelle_lavoro.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorn {

class Table;
class Tabella;
struct Impostazioni_trasporto_agenti;

struct Campo_pacchetto
{
    std::string nome;
    char tipo;
    int larghezza, decimali;
};

// The 122 fields of the package, in their order.
const std::vector<Campo_pacchetto> &Campi_pacchetto_negozio();
// The package layout as a work table to create in cartella.
Nuova_tabella_lavoro Struttura_pacchetto_negozio(const QString &cartella, const QString &file);
// True when the open table has every field of the layout with its type;
// otherwise errore names the first field missing.
bool Struttura_pacchetto_valida(const Table &tabella, QString &errore);
// Opens a package table (read only) and checks its layout; false with the
// message in errore.
bool Apri_pacchetto_negozio(Table &tabella, const QString &dbf, QString &errore);

QString Nome_pacchetto_negozio(int negozio, int numero, const QDate &data);
// Reads a package name (no extension); false unless it has exactly the
// layout above with a real date.
bool Leggi_nome_pacchetto_negozio(const QString &nome, int &negozio, int &numero, QDate &data);

// One record of NEGOZI.
struct Negozio
{
    int numero = 0;
    QString desc;
    int mmcc_cli = 0, ssss_cli = 0, mmcc_for = 0, ssss_for = 0;
    QString disco, area;
    int causale_carico = 0;
    bool aggiorna_anagrafiche = true; // NE_AGGRID not "N"
    // The transfer folder NEDISCOARC:\NEAREAARC as a local path (an area
    // given as an absolute path of this system is that path).
    QString Cartella() const;
};
Negozio Leggi_negozio(const Tabella &negozi);
// The shop whose NUMERO is numero; false when missing.
bool Trova_negozio(Tabella &negozi, int numero, Negozio &negozio);
// The shops a head office sends to: every account above 0, not the
// company's own shop number, a transfer folder given that exists.
std::vector<Negozio> Negozi_destinazione(Tabella &negozi, int di_negozio);

// An archive from outside (rule 1): the entries attesi (bare names, compared
// without regard to case) and nothing else.
// facoltativi: entries that may be there too (once each).
bool Controlla_forma_archivio(const QString &archivio, const QStringList &attesi, QString &errore,
                              const QStringList &facoltativi = {});
// Controlla_forma_archivio, then the expected entries, each at most
// max_voce bytes, extracted into cartella under their bare names, all or
// nothing.
bool Estrai_archivio_controllato(const QString &archivio, const QString &cartella, const QStringList &attesi,
                                 int64_t max_voce, QString &errore, const QStringList &facoltativi = {});
inline constexpr int64_t Limite_pacchetto_negozio = int64_t(256) << 20;

// The head office's side.
struct Tabelle_sede_negozi
{
    Tabella &bolle, &bolmov, &causamag, &articoli, &listini, &gruppi, &tipostma, &tipoprod, &classi;
};

struct Selezione_ddt_negozi
{
    QDate dal{}, al{};               // dal empty: no lower bound; al empty: 31.12.2099
    int numero_da = 0, numero_a = 0; // 0: 1 and 999999
    QString sigla{};                 // blank: every series
};

// One transport document handled for a shop.
struct Ddt_negozio
{
    int negozio = 0;
    QString desc{};
    int numero = 0;
    QDate data{};
    double tgen = 0;
    QString filegen{}; // blank when no package was written
    bool trasferito = false;
    QString errore{}; // the line error that stopped the document
};

// Writes FILEGEN.DBF into the shop's transfer folder for every document of
// the selection made out to the shop, through the work table lavoro (the
// package layout, open exclusive). A document with a line error gets no
// package: its message is in errore and the walk goes on; a document with
// no article line gives nothing.
// abbandona is asked before each document (its number): true stops the
// walk there and the result is false. errore_riga (may be empty) is told
// each line error when it is met, before the next document is asked.
bool Scrivi_pacchetti_negozio(const Tabelle_sede_negozi &t, Tabella &lavoro, const Negozio &negozio,
                              const Selezione_ddt_negozi &selezione, std::vector<Ddt_negozio> &esiti,
                              const std::function<bool(int numero)> &abbandona = {},
                              const std::function<void(const QString &messaggio)> &errore_riga = {});
// FILEGEN.DBF of folder into FILEGEN.ZIP there; the table is deleted once
// it is in the archive.
bool Comprimi_pacchetto_negozio(const QString &cartella, const QString &filegen, QString &errore);
// Sends the archives (full local paths) to Area/FILEGEN.Zip of the site.
// continua (may be empty) runs once connected and before each archive; false
// from it stops the sending. connesso: false when no connection was made
// (errore holds the client's words).
bool Invia_pacchetti_negozi(const Impostazioni_trasporto_agenti &imp, const QStringList &archivi, QString &errore,
                            const std::function<bool()> &continua = {}, bool *connesso = nullptr);

// The shop's side.
struct Tabelle_negozio
{
    Tabella &movmag, &movdet, &articoli, &listini, &gruppi, &classi, &tipostma, &tipoprod, &depositi, &tab_mag,
        &causamag, &fornitor;
    Tabella *areedit = nullptr, *precedente = nullptr, *ditta = nullptr; // for the last cost (all or none)
};

// A package fetched from the site, or tried: completo false when its
// download failed (errore: the client's words) or the file that arrived is
// not the site's size.
struct Pacchetto_scaricato
{
    QString nome{};   // without extension
    QString remoto{}; // as the site names it
    int numero = 0;
    QDate data{};
    bool completo = false;
    QString errore{};
};
enum class Esito_scarico { Fatto, Senza_connessione, Errore_cartella, Mancante, Abbandonato };
struct Scarico_negozio
{
    QString singolo{}; // the one package to fetch (without extension); empty: the shop's packages on the site
    std::function<bool(int numero, const QDate &data)> prendi{}; // the site's packages chosen by number and date
    std::function<void()> connesso{};                            // the login done
    // Before each of the site's names that begin with the shop's number
    // (from 1 of totale); false abandons.
    std::function<bool(int posizione, int totale, const QString &nome)> prima{};
};
// Fetches the packages of the shop from the site's Area into cartella.
// Remote names that are not plain package names of this shop are left
// alone, each name is taken once. errore: the client's words when there is
// no connection or no listing.
Esito_scarico Scarica_pacchetti_negozio(const Impostazioni_trasporto_agenti &imp, int negozio, const QString &cartella,
                                        const Scarico_negozio &scarico, std::vector<Pacchetto_scaricato> &presi,
                                        QString &errore);

// A package at the shop as its list shows it.
struct Pacchetto_negozio
{
    QString nome;
    int numero = 0;
    QDate data;
    QString fornitore; // the supplier's name
    QString nota;      // blank: loadable
    int mmcc = 0, ssss = 0;
    int registrazione = 0; // the movement that loaded it, 0 none
};

// Unpacks cartella/nome.ZIP (rule 1) and checks the table: its first line's
// supplier, the document not already loaded. False only when the archive
// could not be read at all (errore); a package that cannot be loaded is
// told by its nota.
bool Controlla_pacchetto_negozio(const Tabelle_negozio &t, const Negozio &negozio, const QString &cartella,
                                 const QString &nome, Pacchetto_negozio &pacchetto, QString &errore);

struct Esito_carico_negozio
{
    int registrazione = 0; // 0: nothing written
    QDate data;
    bool gia_caricato = false;    // found loaded under the locks
    bool senza_righe = false;     // no valid line: nothing written, nothing to tell
    bool bloccato = false;        // a lock wait given up: nothing written
    bool numeri_esauriti = false; // no registration number left (shown): no further package
    QString errore;
};

// Loads cartella/nome.DBF (already checked) as one stock load (rules 3, 4).
// codici_ean: the articles' barcode is rewritten too. False when nothing
// was written; esito tells why. presi (may be empty) runs once the locks
// are held, before anything is read under them.
bool Carica_pacchetto_negozio(const Tabelle_negozio &t, const Negozio &negozio, const QString &cartella,
                              const QString &nome, bool codici_ean, Esito_carico_negozio &esito,
                              const std::function<void()> &presi = {});

} // namespace vorn
