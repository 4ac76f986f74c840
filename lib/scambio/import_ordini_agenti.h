#pragma once
// The agents' orders of one unpacked return package (W_ORDCLI with the
// package tables A_ORDINI, A_ORDMOV, A_CLIENT) made customer orders.
//
// Invariants:
//   1. Every order goes through the customer order's own writer
//      (Ordine_cliente::Salva): its checks, its locks, its number from the
//      counter N_ORDCLI and its posting bracket with the commitments. A new
//      customer is appended with its chart row in a bracket of its own,
//      its sub-account given under the TAB_AUT record lock.
//   2. One import at a time over an orders area: the run holds an
//      exclusive lock on "_IMPORTA.LCK" there for its whole length; a
//      second workstation is told and changes nothing (it never waits).
//   3. Under that lock each order is looked for again in ORDCLI by its
//      customer reference (NUMRFOR, DATRFOR, MMCC, SSSS): an order another
//      workstation imported meanwhile, or one saved before a crash, is
//      marked already imported and never written twice.
//   4. A new party is created at most once: under the lock its VAT number
//      and tax code are looked for again in CLIENTI, so a second order of
//      the same party (or a second workstation) reuses the customer.
//   5. Lock order: "_IMPORTA.LCK" first, then the writer's own set (see
//      registrazione.h); the customer's bracket and the order's never
//      overlap.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Osservatore_pacchetto;
class Tabella;
struct Pacchetto_ritorno;

struct Impostazioni_import_agenti
{
    QString area_ordini;
    int causale = 0;        // CAUSAMAG record of kind "O"
    QDate data;             // invalid: each order keeps the agent's date
    QString sigla;          // empty: the agent's
    int listino = 0;        // 0: the agent's prices; 1..30 priced again from that list
    int agente = 0;         // AGENTI record of the package
    QString nome_zip;       // the package's description for the log
    QString file_pacchetto; // its file in area_ordini: moved into IMPORT once done
};

struct Conteggio_ordini_agenti
{
    int totali = 0, selezionati = 0, errati = 0, esclusi = 0, nuovi_clienti = 0;
};
Conteggio_ordini_agenti Conta_ordini_agenti(Tabella &w_ordcli);

struct Esito_import_agenti
{
    bool eseguito = false; // confirmed and run
    int selezionati = 0, importati = 0, gia_importati = 0;
    int primo = 0, ultimo = 0; // the order numbers given
    bool archiviato = false;   // the package moved into IMPORT
    bool chiudi = false;       // the warehouse settings could not be opened: the form closes
};

// The import of the selected rows of w_ordcli (open, in the unpacking
// folder dati, where the package tables lie). Asks its confirmation,
// shows its messages; Z_ORDCLI receives one row per imported order. The
// package moves into IMPORT when every order was imported or in error.
Esito_import_agenti Importa_ordini_agenti(const Impostazioni_import_agenti &imp, const QString &dati, Tabella &w_ordcli,
                                          Osservatore_pacchetto *osservatore = nullptr);

// Shared with the web orders' import:
// the warehouse settings (TAB_MAG) opened afresh for an import; when they
// cannot be, "Impossibile aprire la Tabella Magazzino" is shown and
// *chiudi set: the form closes.
bool Apri_magazzino_import(Tabella &tab_mag, bool *chiudi);

// the numbers left for the selected orders (counter N_ORDCLI of TAB_MAG,
// read afresh) and, with new customers, the free sub-accounts counted
// without taking any (after AU_PROMCCn of each ledger group of TAB_AUT, up
// to 9999, in neither CLIENTI nor PIACON); false after the message telling
// which falls short. The status shows " Verifica numerazioni disponibili ...".
// The warehouse settings as Apri_magazzino_import opens them.
bool Numerazioni_disponibili(int selezionati, int nuovi_clienti, Tabella &clienti, Tabella &piacon, Tabella &tab_aut,
                             Osservatore_pacchetto &oss, bool *chiudi = nullptr);
// the CLIENTI record of a party by VAT number or tax code (0: none);
uint32_t Cliente_del_soggetto(Tabella &clienti, const QString &piva, const QString &cf);
// the live ORDCLI header of a customer reference (NUMRFOR, DATRFOR, MMCC,
// SSSS), 0 when none;
uint32_t Ordine_del_riferimento(Tabella &ordcli, int numero, const QDate &data, int mmcc, int ssss);
// a new customer in its own bracket: the sub-account from the first ledger
// group of TAB_AUT with one free (under its record lock), the CLIENTI
// record filled by riempi, its chart row named nome. 1 made (record set),
// 0 no free sub-account, -1 refused (its message shown).
int Crea_cliente_importato(Tabella &clienti, Tabella &piacon, Tabella &tab_aut, const QString &nome,
                           const std::function<void(Tabella &)> &riempi, uint32_t &record);

// The text of the closing message, empty when nothing was selected.
// An article line of the order buffer b takes qta + omaggi units with the
// gift turned into SCONTO1 (its own discounts folded in, SCONTO2 and
// SCONTOLIST cleared). The caller brackets it with Importo_dettaglio.
void Omaggio_come_sconto(Tabella &b, double qta, double omaggi);
QString Messaggio_esito_import_agenti(const Esito_import_agenti &e);

} // namespace vorn
