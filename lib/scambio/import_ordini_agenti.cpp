/*
 * Turns the agent orders selected in the list table w into customer orders. Importa_ordini_agenti
 * counts and confirms the selection, takes the area lock, opens archives and package tables,
 * checks that enough numbers are left, then handles one list row at a time: customer found or
 * created, duplicate looked up by the agent's number and date, header filled, lines added, order
 * saved, row marked. The list row carries the state between steps and between runs: SELEZIONE,
 * ERRORE and the PUNTA record numbers decide what is done, and the result is written back to it.
 * The customer must be settled before the duplicate check, because MMCC and SSSS are part of that
 * key.
 */
#include "lib/scambio/import_ordini_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/sottoconti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/scambio/blocco_area.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "lib/scambio/ritorni_agenti.h"
#include "platform/table/table_error.h"

#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace vorn {

namespace {

// The CLIENTI record whose VAT number or tax code is one of the party's
// (index 3 holds one key per customer; a tax code alone is scanned).
uint32_t cliente_soggetto_interno(Tabella &clienti, const QString &piva, const QString &cf)
{
    // Expects piva and cf already trimmed and in upper case, since only the stored side is
    // converted here. It returns 0 when nobody matches, and moves the record pointer and the
    // active order of clienti, so a caller must position the table again.
    clienti.Refresh();
    // The empty-key test matters: without it a customer with a blank VAT number or tax code would
    // match a party that has none.
    auto uguale = [&](const QString &k) {
        return !k.isEmpty() && !clienti.IsDeleted() &&
               (clienti.GetTrimString("COD_PARTIV").toUpper() == k ||
                clienti.GetTrimString("COD_FISCAL").toUpper() == k);
    };
    // Both keys are tried on the same index, VAT number first, and the hit is compared again in
    // full by uguale, which also rejects a deleted record.
    clienti.SetOrder(3);
    for (const QString &k : {piva, cf})
        if (!k.isEmpty() && clienti.Seek(k.leftJustified(16, QLatin1Char(' '))) && uguale(k))
            return clienti.RecNo();
    if (cf.isEmpty())
        return 0;
    // With order 0 the scan follows the records themselves, so it reaches customers whose index
    // key is their VAT number. The first live record with the tax code wins.
    clienti.SetOrder(0);
    uint32_t trovato = 0;
    for (clienti.GoTop(); !clienti.Eof() && trovato == 0; clienti.Skip())
        if (!clienti.IsDeleted() && clienti.GetTrimString("COD_FISCAL").toUpper() == cf)
            trovato = clienti.RecNo();
    clienti.SetOrder(3);
    return trovato;
}

// A package's field as read, or empty when the agents' program did not
// write it.
double numero_ritorno(Tabella &t, const char *campo)
{
    // A missing column reads as 0, so callers cannot tell it from a stored zero. The text and date
    // readers below work alike, with an empty string and a null date.
    return t.FieldNum(campo) < 1 ? 0 : t.GetDouble(campo);
}
QString testo_ritorno(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? QString() : t.GetString(campo).trimmed();
}
QDate data_ritorno(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? QDate() : t.GetDate(campo);
}

// Fields of a new customer copied from the agent's (text trimmed).
const char *const kCampiNuovoCliente[] = {
    "RAG_SOC",    "INDIRIZZO",  "LOCALITA",   "PROVINCIA", "CAP",        "DATITRATTA", "COD_PARTIV", "COD_FISCAL",
    "COD_PAG",    "CODISO",     "RESPONSABI", "TELUFF",    "TELEFONO",   "TELEFAX",    "CELLULARE",  "EMAIL",
    "COD_REG",    "PROV_AGENT", "DE_AGG1",    "DE_AGG2",   "DESTI_CONS", "INDIR_CONS", "CAPLO_CONS", "NOTE1",
    "NOTE2",      "ESE_IVA",    "DIC_INTENT", "IVA_AGE",   "SCONTO_1",   "SCONTO_2",   "LISTINO",    "BANCAAPPO",
    "DIPENDENZA", "NUM_CC",     "CABI",       "CAB",       "CIN",        "IBAN",       "SWIFT",
};

// The type of the destination field decides how the value is read and written. A field missing on
// either side is skipped, leaving the new record's own value.
void copia_campo_cliente(Tabella &da, Tabella &a, const char *campo)
{
    if (da.FieldNum(campo) < 1 || a.FieldNum(campo) < 1)
        return;
    const int j = a.FieldNum(campo);
    const char tipo = a.FieldType(j);
    if (tipo == 'N') {
        a.ReplaceDouble(campo, da.GetDouble(campo));
        return;
    }
    if (tipo == 'D') {
        a.ReplaceDate(campo, da.GetDate(campo));
        return;
    }
    QString v = da.GetString(campo).trimmed();
    const std::string_view c(campo);
    // These three are stored in upper case; for the VAT number and tax code this agrees with the
    // upper-case keys the customer search receives.
    if (c == "DATITRATTA" || c == "COD_PARTIV" || c == "COD_FISCAL")
        v = v.toUpper();
    a.ReplaceString(campo, v);
}

// The tables shared by one import run. The archives carry their names here, while the package
// tables get a file and folder only when Importa_ordini_agenti opens them.
struct Tabelle_import
{
    Tabella clienti{QStringLiteral("CLIENTI")}, piacon{QStringLiteral("PIACON")}, tab_aut{QStringLiteral("TAB_AUT")},
        articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")}, ordcli{QStringLiteral("ORDCLI")},
        tab_mag{QStringLiteral("TAB_MAG")};
    Tabella a_ordini, a_ordmov, a_client, z_ordcli;
};

// Limite means that no sub-account could be given, which the caller reports itself; Errore covers
// the remaining failures. Either one ends the run.
enum class Esito_cliente { Preso, Limite, Errore };

// Reads the customer from the current record of a_client, so the caller must have moved there
// first. On success record holds the new CLIENTI record.
Esito_cliente crea_cliente(Tabelle_import &t, int agente, uint32_t &record)
{
    const int r = Crea_cliente_importato(
        t.clienti, t.piacon, t.tab_aut, t.a_client.GetString("RAG_SOC").trimmed(),
        [&](Tabella &c) {
            // The agent code comes from the import settings, not from the package; it is not among
            // the copied fields.
            c.ReplaceLong("COD_AGE", agente);
            for (const char *campo : kCampiNuovoCliente)
                copia_campo_cliente(t.a_client, c, campo);
        },
        record);
    return r > 0 ? Esito_cliente::Preso : r == 0 ? Esito_cliente::Limite : Esito_cliente::Errore;
}

// The customer order of one agent line added to the writer's buffer: an
// article not in the archive becomes a ".2" line with its code kept in
// the description; the agent's prices, or the list's, with the gifts
// folded into the first discount. Gifts of a line without quantity go on
// a line of their own, at no charge.
bool aggiungi_riga_agente(Ordine_cliente &o, Tabelle_import &t, int listino)
{
    // Works on the current record of a_ordmov. False means the writer refused a line, and the
    // caller then gives up the whole order without saving it.
    Tabella &m = t.a_ordmov;
    QString codice = testo_ritorno(m, "ARTICOLO").toUpper();
    // A line without an article code is passed over and does not stop the order.
    if (codice.isEmpty())
        return true;
    QString tipo = testo_ritorno(m, "TIPO").toUpper();
    QString desc = testo_ritorno(m, "DESC");
    const QString prefisso = codice.left(2);
    const bool speciale = prefisso == u".1" || prefisso == u".2" || prefisso == u".3" || prefisso == u".5";
    auto come_varia = [&] {
        // For example, an unknown code AB12 described as Vite becomes article .2 with the
        // description AB12/Vite, cut to 90 characters, so the agent's code can still be read on
        // the order.
        desc = (codice + QLatin1Char('/') + desc).left(90);
        codice = QStringLiteral(".2");
        tipo = QStringLiteral("V");
    };
    if (!speciale) {
        // Type V is looked up in ARTVAR and anything else in ARTICOLI. The code found is compared
        // in full and a deleted record counts as not found; in both cases a miss turns the line
        // into a free one.
        if (tipo != u"V") {
            t.articoli.SetOrder(1);
            if (t.articoli.Seek(codice.leftJustified(20, QLatin1Char(' '))) &&
                t.articoli.GetTrimString("CODICE").toUpper() == codice && !t.articoli.IsDeleted())
                tipo = QStringLiteral("A");
            else
                come_varia();
        } else {
            t.artvar.SetOrder(1);
            if (!(t.artvar.Seek(codice.leftJustified(20, QLatin1Char(' '))) &&
                  t.artvar.GetTrimString("CODICE").toUpper() == codice && !t.artvar.IsDeleted()))
                come_varia();
        }
    }
    double qta = numero_ritorno(m, "QTAORD");
    double omaggi = numero_ritorno(m, "OMAGGI");
    // This is the list chosen in the import settings, not the one put in the header: below 1 means
    // that none was chosen and the agent's prices are kept.
    const bool agente = listino < 1;
    Nuova_riga_ordine r;
    r.tipo = tipo;
    r.articolo = codice;
    r.desc = desc;
    r.um = testo_ritorno(m, "UM").toUpper();
    r.iva = testo_ritorno(m, "IVA").toUpper();
    r.qta = qta;
    const bool a_importo = codice.left(2) == u".1" || codice.left(2) == u".5";
    // The agent's values stand unless a list was chosen; free lines have none.
    if (agente || a_importo || codice == u".2") {
        // When this block is skipped, prezzo_dato is not set and no price is passed, so pricing is
        // left to the writer.
        r.prezzo_dato = true;
        r.prezzo = numero_ritorno(m, "PREZZO");
        r.sconto1 = numero_ritorno(m, "SCONTO1");
        r.sconto2 = numero_ritorno(m, "SCONTO2");
        r.importo = numero_ritorno(m, "IMPORTO");
    }
    // Gifts of any line: folded into its quantity, else on a line of their
    // own at no charge after it. A line that needs a quantity and has none
    // is refused by the writer, so with gifts only the gift line is
    // written.
    const bool senza_quantita = prefisso == u".1" || prefisso == u".3" || prefisso == u".5";
    // With quantity 0 and 5 gifts, the ordinary line is skipped and a single gift line of 5 is
    // written. Prefixes .1, .3 and .5 need no quantity, so their own line is written in any case.
    const bool solo_omaggi = !senza_quantita && qta <= 0 && omaggi > 0;
    Tabella &b = o.Buffer();
    QString tipo_scritto = tipo;
    if (!solo_omaggi) {
        if (!o.Aggiungi_riga(r))
            return false;
        // Type and code are read back from the buffer because the gift line below must repeat what
        // the writer stored, not what was asked for.
        tipo_scritto = b.GetTrimString("TIPO").toUpper();
        codice = b.GetTrimString("ARTICOLO");
        // Changes to a line already in the buffer stand between a '-' and a '+' call: its old
        // amounts leave the order before the edit and the new ones enter after the commit. A
        // change outside the pair would leave the order's amounts out of step with the line.
        o.Importo_dettaglio('-');
        if (agente && tipo_scritto == u"A") {
            b.ReplaceDouble("SCONTOLIST", numero_ritorno(m, "SCONTOLIST"));
            b.ReplaceDouble("PROVV", numero_ritorno(m, "PROVV"));
        }
        // The quantity tested is the one the writer stored. Once the gifts are folded in, omaggi
        // goes to 0 so that the block below does not add them a second time.
        if (const double scritta = b.GetDouble("QTAORD"); omaggi > 0 && scritta > 0) {
            Omaggio_come_sconto(b, scritta, omaggi);
            omaggi = 0;
        }
        b.Commit();
        o.Importo_dettaglio('+');
    }
    if (omaggi > 0) {
        Nuova_riga_ordine g;
        g.tipo = tipo_scritto;
        g.articolo = codice;
        g.desc = desc;
        g.um = r.um;
        g.iva = r.iva;
        g.qta = omaggi;
        // The price is declared as given but left unset, which keeps the writer from looking one
        // up for the gifts.
        g.prezzo_dato = true;
        if (!o.Aggiungi_riga(g))
            return false;
        o.Importo_dettaglio('-');
        // Gifts earn no commission, so whatever the writer put in PROVV is cleared.
        b.ReplaceDouble("PROVV", 0);
        b.Commit();
        o.Importo_dettaglio('+');
    }
    return true;
}

// Whether an order number is left: the counter + 1 past the stored
// numbers, at most 999999.
bool numero_ordine_agenti_libero(Tabella &tab_mag, Tabella &ordcli)
{
    // Only a test: nothing is reserved. With the counter at 120 and orders 121 and 122 stored, n
    // stops at 123 and the answer is true. The final number is read from the writer after the
    // save.
    tab_mag.Refresh();
    tab_mag.GoTop();
    int n = (tab_mag.Eof() ? 0 : tab_mag.GetInteger("N_ORDCLI")) + 1;
    ordcli.Refresh();
    ordcli.SetOrder(1);
    while (n <= 999999 && ordcli.Seek(Numero_con_spazi(n, 6)))
        ++n;
    return n <= 999999;
}

// The stored order of this customer reference, or 0.
uint32_t ordine_riferimento_interno(Tabella &ordcli, int numero, const QDate &data, int mmcc, int ssss)
{
    ordcli.Refresh();
    ordcli.SetOrder(4);
    // An invalid date is searched as eight blanks, so an order stored without a reference date can
    // still be found.
    const QString chiave_data = data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString(8, ' ');
    if (ordcli.Seek(Numero_con_spazi(numero, 6) + chiave_data + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
        for (; !ordcli.Eof(); ordcli.Skip()) {
            // Several records can share this key. The walk goes on past deleted ones and stops at
            // the first record whose number, date or customer differs.
            if (ordcli.GetInteger("NUMRFOR") != numero || ordcli.GetDate("DATRFOR") != data ||
                ordcli.GetInteger("MMCC") != mmcc || ordcli.GetInteger("SSSS") != ssss)
                break;
            if (!ordcli.IsDeleted())
                return ordcli.RecNo();
        }
    return 0;
}

// Closes a list row with its outcome. The caller must have placed w on that row. Clearing
// SELEZIONE, together with an ERRORE above 0, keeps a later run from taking the row again.
void scrivi_riga_lista(Tabella &w, int errore, int mmcc, int ssss, const QString &nome, uint32_t punta, int numfor,
                       const QDate &datfor)
{
    w.ReplaceLong("ERRORE", errore);
    w.ReplaceLong("NEWMMCC", mmcc);
    w.ReplaceLong("NEWSSSS", ssss);
    w.ReplaceString("NEWCLIENTE", nome);
    w.ReplaceLong("PUNTANEW", int64_t(punta));
    w.ReplaceLong("NUMFOR", numfor);
    w.ReplaceDate("DATFOR", datfor);
    w.ReplaceLogical("SELEZIONE", false);
    w.Commit();
}

} // namespace

uint32_t Cliente_del_soggetto(Tabella &clienti, const QString &piva, const QString &cf)
{
    return cliente_soggetto_interno(clienti, piva, cf);
}

uint32_t Ordine_del_riferimento(Tabella &ordcli, int numero, const QDate &data, int mmcc, int ssss)
{
    return ordine_riferimento_interno(ordcli, numero, data, mmcc, ssss);
}

// Closes and reopens the table so that its settings are read afresh. On failure it shows the
// message itself and sets chiudi, when given, to tell the caller to close the form.
bool Apri_magazzino_import(Tabella &tab_mag, bool *chiudi)
{
    tab_mag.Close();
    Tabella catalogo(QStringLiteral("TABM2"));
    if (Apri_archivi(false, {&tab_mag}, {}, catalogo, false))
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    if (chiudi)
        *chiudi = true;
    return false;
}

// A check made before anything is written, to avoid stopping halfway. It reserves nothing, so the
// import tests the order number again before each order.
bool Numerazioni_disponibili(int selezionati, int nuovi_clienti, Tabella &clienti, Tabella &piacon, Tabella &tab_aut,
                             Osservatore_pacchetto &oss, bool *chiudi)
{
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifica numerazioni disponibili ..."));
    Tabella tab_mag(QStringLiteral("TAB_MAG"));
    if (!Apri_magazzino_import(tab_mag, chiudi))
        return false;
    tab_mag.GoTop();
    const int contatore = tab_mag.Eof() ? 0 : tab_mag.GetInteger("N_ORDCLI");
    // The last usable number is 999999. With the counter at 999990, 9 orders pass and 10 are
    // refused with 9 shown as available.
    if (contatore + selezionati >= 1000000) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNumero Ordini da Importare : %1\nNumero Ordini "
                                        "disponibili : %2\n\nIl numero ordini da importare è superiore alla "
                                        "numerazione disponibile.\n\nImpossibile Proseguire.")
                             .arg(selezionati)
                             .arg(999999 - contatore));
        return false;
    }
    if (nuovi_clienti <= 0)
        return true;
    int liberi = 0;
    tab_aut.Refresh();
    tab_aut.GoTop();
    clienti.SetOrder(1);
    piacon.SetOrder(1);
    // Up to five customer ledgers are examined, each from the number after its own counter to
    // 9999, and the search stops as soon as enough free numbers are found. With a counter of 9997
    // only 9998 and 9999 are tried; if 9998 is taken, one is free.
    for (int n = 1; n <= 5 && !tab_aut.Eof() && liberi < nuovi_clienti; ++n) {
        const int mmcc = tab_aut.GetInteger(("AU_MCC" + std::to_string(n)).c_str());
        if (mmcc <= 0)
            continue;
        for (int ssss = tab_aut.GetInteger(("AU_PROMCC" + std::to_string(n)).c_str()) + 1;
             ssss <= 9999 && liberi < nuovi_clienti; ++ssss) {
            const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
            const bool cliente =
                clienti.Seek(chiave) && clienti.GetInteger("MMCC") == mmcc && clienti.GetInteger("SSSS") == ssss;
            // A number is free only when neither the customer archive nor the chart of accounts
            // holds it, because a new customer is written to both.
            const bool conto = !cliente && piacon.Seek(chiave) && piacon.GetInteger("PC_MMCC") == mmcc &&
                               piacon.GetInteger("PC_SSSS") == ssss;
            if (!cliente && !conto)
                ++liberi;
        }
    }
    if (liberi < nuovi_clienti) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNumero nuovi Clienti da Importare : %1\nNumero Sottoconti "
                                        "disponibili : %2\n\nIl numero dei nuovi Clienti da importare è superiore "
                                        "alla numerazione disponibile.\n\nImpossibile Proseguire.")
                             .arg(nuovi_clienti)
                             .arg(liberi));
        return false;
    }
    return true;
}

// Returns 1 when the customer is created, 0 when no ledger has room or TAB_AUT is empty, and -1 on
// an error. Ledgers are tried in their order, moving on only when one is full. The riempi callback
// fills the remaining fields and runs after MMCC and SSSS are set.
int Crea_cliente_importato(Tabella &clienti, Tabella &piacon, Tabella &tab_aut, const QString &nome,
                           const std::function<void(Tabella &)> &riempi, uint32_t &record)
{
    record = 0;
    tab_aut.Refresh();
    tab_aut.GoTop();
    if (tab_aut.Eof())
        return 0;
    std::vector<int> mastri;
    for (int n = 1; n <= 5; ++n) {
        const int m = tab_aut.GetInteger(("AU_MCC" + std::to_string(n)).c_str());
        if (m > 0)
            mastri.push_back(m);
    }
    for (const int mmcc : mastri) {
        // Each ledger gets its own bracket, so an attempt on a full one is undone before the next
        // begins. The customer and its chart row share the bracket and are kept or dropped
        // together.
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Cliente"), Sessione_corrente().Area_1))
            return -1;
        Richiesta_sottoconto r;
        r.parte = Parte_conto::Cliente;
        r.tab_aut = &tab_aut;
        r.anagrafica = &clienti;
        r.mmcc = mmcc;
        r.blocca = [](Tabella &tab, uint32_t rec) {
            // Retries for about three seconds, pausing a millisecond each time, before giving up
            // on a record held by another station.
            for (int k = 0; k < 3000; ++k) {
                if (tab.Rlock(rec))
                    return true;
                ::usleep(1000);
            }
            return false;
        };
        r.aggiungi = [&](int m, int s) {
            reg.Accoda(clienti);
            clienti.ReplaceLong("MMCC", m);
            clienti.ReplaceLong("SSSS", s);
            riempi(clienti);
            clienti.Commit();
            record = clienti.RecNo();
            Scrivi_riga_piano_conti(piacon, m, s, nome, 0, &reg);
            return true;
        };
        int ssss = 0;
        QString errore;
        const Esito_sottoconto e = Assegna_sottoconto(r, ssss, errore);
        if (e == Esito_sottoconto::Limite_superato) {
            reg.Annulla(false);
            continue;
        }
        // Termina runs only after a number was assigned. If either step fails the bracket is
        // undone and record returns to 0, so no caller is left with the number of a customer that
        // was not kept.
        if (e != Esito_sottoconto::Assegnato || !reg.Termina()) {
            reg.Annulla(false);
            record = 0;
            if (!errore.isEmpty())
                Mostra_messaggio(errore);
            return -1;
        }
        return 1;
    }
    return 0;
}

// Counts the live rows. The selection is tested before the error, so each row falls into just one
// of selected, in error or excluded. This moves the record pointer of w.
Conteggio_ordini_agenti Conta_ordini_agenti(Tabella &w)
{
    Conteggio_ordini_agenti c;
    for (uint32_t r = 1; r <= w.RecCount(); ++r) {
        w.Go(r);
        if (w.IsDeleted())
            continue;
        ++c.totali;
        if (w.GetLogical("SELEZIONE")) {
            ++c.selezionati;
            // Counts orders, not distinct customers: two orders of the same new customer give 2.
            // The figure is therefore an upper bound on the sub-accounts needed.
            if (w.GetInteger("PUNTANEW") < 1)
                ++c.nuovi_clienti;
        } else if (w.GetInteger("ERRORE") > 0) {
            ++c.errati;
        } else {
            ++c.esclusi;
        }
    }
    return c;
}

// Returns an empty text when nothing was selected, and the caller then shows nothing. With 3
// selected, one refused and one found already stored, it reads 1 su 3, since only orders written
// in this run count as imported.
QString Messaggio_esito_import_agenti(const Esito_import_agenti &e)
{
    if (e.selezionati == 0)
        return {};
    if (e.importati == e.selezionati)
        return QStringLiteral("Importazione Ordini effettuata.");
    return QStringLiteral("ATTENZIONE !\n\nOrdini Importati ") + QString::number(e.importati) + QStringLiteral(" su ") +
           QString::number(e.selezionati);
}

Esito_import_agenti Importa_ordini_agenti(const Impostazioni_import_agenti &imp, const QString &dati, Tabella &w,
                                          Osservatore_pacchetto *osservatore)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    Esito_import_agenti esito;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifica selezioni in corso ..."));
    const Conteggio_ordini_agenti c = Conta_ordini_agenti(w);
    if (c.selezionati == 0) {
        oss.testo(Osservatore_pacchetto::Stato, QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un Ordine da Importare."));
        return esito;
    }
    const QString domanda =
        QStringLiteral("ATTENZIONE !\n\nOrdini Totali : %1\nOrdini Selezionati : %2\nOrdini Errati : %3\n"
                       "Ordini Esclusi : %4\n\nNuovi Clienti : %5\n\nConfermi l'Importazione degli Ordini "
                       "selezionati ?")
            .arg(c.totali)
            .arg(c.selezionati)
            .arg(c.errati)
            .arg(c.esclusi)
            .arg(c.nuovi_clienti);
    if (Chiedi_conferma(domanda, QStringLiteral(" Importazione Ordini "), 292) != Si) {
        oss.testo(Osservatore_pacchetto::Stato, QString());
        return esito;
    }
    esito.selezionati = c.selezionati;
    // Taken after the confirmation, so the area is not held while the question waits for an
    // answer.
    Blocco_area blocco(imp.area_ordini, "_IMPORTA.LCK");
    if (!blocco.preso()) {
        oss.testo(Osservatore_pacchetto::Stato, QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImportazione Ordini Agenti in corso su un'altra "
                                        "postazione.\n\nRiprovare al termine."));
        return esito;
    }
    // Set early and put back to false by each opening that fails below, so the caller can tell a
    // run that never got going.
    esito.eseguito = true;
    Tabelle_import t;
    // The warehouse settings read afresh first: without them the form closes.
    if (!Apri_magazzino_import(t.tab_mag, &esito.chiudi)) {
        esito.eseguito = false;
        return esito;
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&t.clienti, &t.piacon, &t.tab_aut, &t.articoli, &t.artvar, &t.ordcli}, {}, catalogo,
                      true)) {
        esito.eseguito = false;
        return esito;
    }
    struct
    {
        Tabella *t;
        const char *dbf, *ntx;
    } const aperture[] = {{&t.a_ordini, "A_ORDINI.DBF", ""},
                          {&t.a_ordmov, "A_ORDMOV.DBF", "A_ORDMOV.NTX"},
                          {&t.a_client, "A_CLIENT.DBF", "A_CLIENT.NTX"},
                          {&t.z_ordcli, "Z_ORDCLI.DBF", ""}};
    // Only the result table Z_ORDCLI gets true as the second argument; it is also the only one of
    // the four that is emptied and written here.
    for (const auto &a : aperture)
        if (!Apri_file_tabella(*a.t, a.t == &t.z_ordcli, QString::fromLatin1(a.dbf), QString::fromLatin1(a.ntx), dati,
                               true)) {
            esito.eseguito = false;
            return esito;
        }
    Ordine_cliente o;
    if (!o.Apri()) {
        esito.eseguito = false;
        return esito;
    }
    try {
        if (!Numerazioni_disponibili(c.selezionati, c.nuovi_clienti, t.clienti, t.piacon, t.tab_aut, oss,
                                     &esito.chiudi))
            return esito;
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Inizio Importazione Ordini ..."));
        // Emptied only once the numbering check has passed, so a refused run leaves the previous
        // result list in place.
        t.z_ordcli.Zap();
        for (uint32_t riga = 1; riga <= w.RecCount(); ++riga) {
            // Asked between orders, so giving up never cuts one in half; the orders already saved
            // remain.
            if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Trasferimento Dati ")))
                break;
            w.Go(riga);
            // Negative values become 0 before the cast, which would otherwise turn them into huge
            // record numbers. Records start at 1, so 0 means no pointer.
            const uint32_t punta_ord = uint32_t(std::max(0, w.GetInteger("PUNTAORD")));
            const uint32_t punta_cli = uint32_t(std::max(0, w.GetInteger("PUNTACLI")));
            const uint32_t punta_mov = uint32_t(std::max(0, w.GetInteger("PUNTAMOV")));
            // The pointers were stored in the list earlier, so they are checked against the
            // present size of the package tables before any Go.
            if (w.IsDeleted() || !w.GetLogical("SELEZIONE") || w.GetInteger("ERRORE") > 0 || punta_ord < 1 ||
                punta_cli < 1 || punta_mov < 1 || punta_ord > t.a_ordini.RecCount() ||
                punta_cli > t.a_client.RecCount() || punta_mov > t.a_ordmov.RecCount())
                continue;
            t.a_ordini.Go(punta_ord);
            t.a_client.Go(punta_cli);
            const int numero_agente = int(numero_ritorno(t.a_ordini, "NUMERO"));
            const QDate data_agente = data_ritorno(t.a_ordini, "DATA");
            oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Importazione Ordine n° ") +
                                                        QString::number(numero_agente) + QStringLiteral(" ..."));
            // Repeated for each order, with both tables refreshed, because other stations may have
            // used numbers since the first check.
            if (!numero_ordine_agenti_libero(t.tab_mag, t.ordcli)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite alla numerazione Ordini "
                                                "(999999).\n\nImpossibile Proseguire."));
                break;
            }

            // The customer: the one the list found, else found again or created.
            uint32_t cliente = uint32_t(std::max(0, w.GetInteger("PUNTANEW")));
            // The stored customer may have been deleted since the list was made; it is then
            // searched for again as if none had been given.
            if (cliente > 0 && !Record_vivo(t.clienti, cliente))
                cliente = 0;
            // This also catches a second order of a customer created a moment ago in this same
            // run, provided the package gives a VAT number or tax code.
            if (cliente == 0)
                cliente = Cliente_del_soggetto(t.clienti, t.a_client.GetTrimString("COD_PARTIV").toUpper(),
                                               t.a_client.GetTrimString("COD_FISCAL").toUpper());
            if (cliente == 0) {
                const Esito_cliente e = crea_cliente(t, imp.agente, cliente);
                if (e == Esito_cliente::Limite)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nE' stato superato il limite massimo di 9999 "
                                                    "per il SSSS Cliente.\nImpossibile inserire nuovi Clienti.\n\n"
                                                    "Impossibile inserire nuovi Ordini."));
                if (e != Esito_cliente::Preso)
                    break;
            }
            t.clienti.Refresh();
            t.clienti.Go(cliente);
            const int mmcc = t.clienti.GetInteger("MMCC"), ssss = t.clienti.GetInteger("SSSS");
            const QString nome = t.clienti.GetTrimString("RAG_SOC");
            // The customer is recorded in the list before the order is tried. If the order is then
            // refused, the next run starts from this record and does not create the customer
            // twice.
            w.Go(riga);
            w.ReplaceLong("NEWMMCC", mmcc);
            w.ReplaceLong("NEWSSSS", ssss);
            w.ReplaceString("NEWCLIENTE", nome);
            w.ReplaceLong("PUNTANEW", int64_t(cliente));
            w.Commit();

            // Imported meanwhile (or before a crash): marked, never written twice.
            if (const uint32_t gia = Ordine_del_riferimento(t.ordcli, numero_agente, data_agente, mmcc, ssss)) {
                t.ordcli.Go(gia);
                w.Go(riga);
                scrivi_riga_lista(w, 3, mmcc, ssss, nome, cliente, t.ordcli.GetInteger("NUMERO"),
                                  t.ordcli.GetDate("DATA"));
                ++esito.gia_importati;
                continue;
            }

            // A code typed in the settings takes precedence over the one in the agent's order.
            const QString sigla = imp.sigla.trimmed().isEmpty() ? testo_ritorno(t.a_ordini, "SIGLA_ORD").toUpper()
                                                                : imp.sigla.trimmed().toUpper();
            // This list goes into the header only. With none chosen and an agent's LISTINO of 45,
            // the header gets 1, while the lines still keep the agent's prices, because they are
            // given imp.listino.
            int listino =
                imp.listino >= 1 && imp.listino <= 30 ? imp.listino : int(numero_ritorno(t.a_ordini, "LISTINO"));
            if (listino < 1 || listino > 30)
                listino = 1;
            o.Nuovo();
            // The reason code and the customer come first, and the agent's values are assigned
            // afterwards so that they prevail. A failure here ends the whole run, unlike a refused
            // line or save, which skips just this order.
            if (!o.Applica_causale(imp.causale, true) || !o.Applica_cliente(cliente, false))
                break;
            Testata_ordine &h = o.testata;
            h.data = imp.data.isValid() ? imp.data : data_agente;
            h.sigla = sigla;
            h.stato = QStringLiteral("I");
            h.pagamento = o.Applica_pagamento(int(numero_ritorno(t.a_ordini, "PAGAMENTO")));
            h.listino = listino;
            h.datacon = data_ritorno(t.a_ordini, "DATACON");
            h.note = testo_ritorno(t.a_ordini, "NOTE");
            h.numrfor = numero_agente;
            h.datrfor = data_agente;
            h.desti_cons = testo_ritorno(t.a_ordini, "DESTI_CONS");
            h.indir_cons = testo_ritorno(t.a_ordini, "INDIR_CONS");
            h.caplo_cons = testo_ritorno(t.a_ordini, "CAPLO_CONS");
            // The customer's destination of that address gives its commission.
            o.record_destinazione = o.Cerca_destinazione();
            h.sconto1 = numero_ritorno(t.a_ordini, "SCONTO1");
            h.sconto2 = numero_ritorno(t.a_ordini, "SCONTO2");
            h.scontopag = numero_ritorno(t.a_ordini, "SCONTOPAG");
            h.codage = imp.agente;
            h.provage = numero_ritorno(t.a_ordini, "PROVAGE");
            bool righe_ok = true;
            // The lines of an order lie on consecutive records from punta_mov. The first record
            // with another number or date, even a deleted one, ends the order; deleted lines of
            // the order itself are passed over.
            for (uint32_t m = punta_mov; m <= t.a_ordmov.RecCount() && righe_ok; ++m) {
                t.a_ordmov.Go(m);
                if (int(numero_ritorno(t.a_ordmov, "NUMERO")) != numero_agente ||
                    data_ritorno(t.a_ordmov, "DATA") != data_agente)
                    break;
                if (!t.a_ordmov.IsDeleted())
                    righe_ok = aggiungi_riga_agente(o, t, imp.listino);
            }
            if (!righe_ok || !o.Salva())
                continue; // refused by the writer with its message: the row stays selected
            // Read only after Salva, when the header holds the number under which the order was
            // stored.
            const int numero = o.testata.numero;
            w.Go(riga);
            scrivi_riga_lista(w, 3, mmcc, ssss, nome, cliente, numero, h.data);
            // The list row is copied after it was marked, so the result table carries the final
            // order number and customer too. The pointer of w must still be on that row.
            t.z_ordcli.AppendBlank();
            Copia_record(t.z_ordcli, w);
            t.z_ordcli.ReplaceString("NSIGLA_ORD", sigla);
            t.z_ordcli.ReplaceString("NOMEZIP", imp.nome_zip);
            t.z_ordcli.Commit();
            if (esito.importati++ == 0)
                esito.primo = numero;
            esito.ultimo = numero;
        }
    } catch (const TableError &e) {
        // An error ends the loop, but the counts remain, so the closing message still reports the
        // orders saved before it.
        Mostra_errore_tabella(e);
    }
    o.Chiudi();
    // The package done with: every order imported or in error.
    if (esito.importati > 0 && esito.importati == c.selezionati && c.esclusi == 0 && !imp.file_pacchetto.isEmpty() &&
        QFileInfo::exists(imp.area_ordini + QLatin1Char('/') + imp.file_pacchetto))
        esito.archiviato = Archivia_ritorno_agente(imp.area_ordini, imp.file_pacchetto);
    oss.testo(Osservatore_pacchetto::Stato, QString());
    const QString fine = Messaggio_esito_import_agenti(esito);
    if (!fine.isEmpty())
        Mostra_messaggio(fine);
    return esito;
}

// Gives the gifts as a discount on a larger quantity. With 10 ordered and 2 free, the quantity
// becomes 12 and the gift share 2 / 12 * 100 = 16.67 per cent. The sum of qta and omaggi must not
// be zero; the caller in this file passes both above 0.
void Omaggio_come_sconto(Tabella &b, double qta, double omaggi)
{
    const double quota = Arrotonda(2, omaggi / (omaggi + qta) * 100);
    b.ReplaceDouble("QTAORD", Arrotonda(3, qta + omaggi));
    // The gift share and the three discounts of the line are merged into SCONTO1. The other two
    // are cleared only after they have been read here, otherwise they would be lost or applied
    // twice.
    b.ReplaceDouble("SCONTO1", Sconto_equivalente(quota, b.GetDouble("SCONTO1"), b.GetDouble("SCONTO2"),
                                                  b.GetDouble("SCONTOLIST"), 0, 0));
    b.ReplaceDouble("SCONTO2", 0);
    b.ReplaceDouble("SCONTOLIST", 0);
}

} // namespace vorn
