#pragma once
// The agents' return packages: fetched from the FTP site into the orders
// area, listed, unpacked and turned into the selection list W_ORDCLI of
// the orders they hold.
//
// Packages come from outside and are trusted only by shape:
//   - a name is taken only with "-" at its 5th and 12th characters and
//     ".ZIP" in it (no separator in it), from the FTP listing and from the
//     folder alike; its date and time are the last two "-" parts, as
//     numbers padded with zeros to 8 and 6 digits;
//   - a remote package is deleted from the site only when the local copy
//     has the whole size the server gave for it;
//   - entries are extracted by their bare name ("A_*.*" only), a name that
//     climbs out of its folder refuses the whole package, and the sizes are
//     bounded;
//   - each session unpacks into a folder of its own below DATI (host, user
//     and process), so one opening a package never deletes the files
//     another is importing from, even of the same user on the same host;
//     the folder goes with the work files, and one left by a session of
//     this host that ended goes at the next opening.

#include "lib/scambio/trasporto_agenti.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Tabella;

struct Pacchetto_ritorno
{
    QString file;                // name in the orders area as it stands there
    int agente = 0;              // AGENTI record number
    QString agente_testo;        // "0007-nominativo" in lower case
    QString giorno;              // "05 Marzo 2024"
    QString ora;                 // "09.30.00"
    QString descrizione() const; // "Trasferimento Ordini del <giorno> alle ore <ora>"
};

// "-" at characters 5 and 12 and ".ZIP" in the name, any case.
bool Nome_ritorno_valido(const QString &nome);

struct Esito_prelievo_ritorni
{
    bool collegato = false;
    int prelevati = 0;
    bool abbandonato = false;
};
// Downloads every valid package of the site's Area folder into the orders
// area, deleting it remotely once whole; a short copy is removed locally.
Esito_prelievo_ritorni Preleva_ritorni_agenti(const Impostazioni_trasporto_agenti &imp, const QString &area_ordini,
                                              Osservatore_pacchetto *osservatore = nullptr);

// The valid packages of the orders area whose agent exists in agenti (not
// deleted), in name order. abbandonato: Esc confirmed.
std::vector<Pacchetto_ritorno> Elenco_ritorni_agenti(const QString &area_ordini, Tabella &agenti, bool &abbandonato,
                                                     Osservatore_pacchetto *osservatore = nullptr);

// This session's unpacking folder below area_ordini/DATI.
QString Cartella_dati_ritorni(const QString &area_ordini);
// Deletes the package files and work tables of the unpacking folder, and
// the folder when nothing else is left in it.
void Elimina_file_ritorno(const QString &cartella_dati);

// Unpacks the package and builds W_ORDCLI (and the empty Z_ORDCLI,
// Z_ORDMOV) in the unpacking folder: the rows of A_ORDINI with their error
// code. clienti and ordini: the firm's CLIENTI and ORDCLI, open with their
// indexes. False after a message (the work files removed).
bool Apri_ritorno_agente(const QString &area_ordini, const Pacchetto_ritorno &pacchetto, Tabella &clienti,
                         Tabella &ordini, Osservatore_pacchetto *osservatore = nullptr);

// Moves a package into area_ordini/IMPORT (a package is never deleted).
bool Archivia_ritorno_agente(const QString &area_ordini, const QString &file);

} // namespace vorn
