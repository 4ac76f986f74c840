/*
 * Turns the ticked rows of a run's document table into invoices, one for each group of rows.
 * Genera_fatture_differite first has the whole number series checked, then for each group prepares
 * the lines in _FATMOV, resets the shared document, applies causale and customer, fills header and
 * buffer, and has one Conferma_fattura save it. The sequence is binding: the reset comes before
 * anything is filled in, and the header needs the customer already applied. Each saved invoice is
 * copied to the run's tables and, if its row asks for it, written as an EDI file. An error ends
 * the run, with the invoices already made still listed in fatte.
 */
#include "lib/vendite/differite_fatture.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/campi_testata.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/fattura_ddt.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/vendite/differite_edi.h"
#include "lib/vendite/differite_generazione.h"
#include "lib/vendite/differite_tabelle.h"
#include "platform/table/table_error.h"

#include <algorithm>

namespace vorn {

namespace {

// The header of a deferred invoice from the first row of its group.
void testataDifferita(Generazione_differite &g, Tabella &riga, const std::vector<uint32_t> &gruppo)
{
    // The caller must have riga on the group's first row. The search for the VAT date below moves
    // it, so on return it stands on the group's last row.
    Documento_fattura &doc = *g.documento;
    Testata_fattura &t = doc.testata;
    t.pagamento = riga.GetInteger("PAGAMENTO");
    t.sconto1 = riga.GetDouble("SCONTO1");
    t.sconto2 = riga.GetDouble("SCONTO2");
    t.scontopag = riga.GetDouble("SCONTOPAG");
    t.codage = riga.GetInteger("CODAGE");
    t.provage = riga.GetDouble("PROVAGE");
    t.commessa = riga.GetLong("COMMESSA");
    t.acconto = riga.GetDouble("ACCONTO");
    t.eseiva = riga.GetTrimString("ESEIVA");
    // DICINT packs two values: the first 25 characters are the protocol, the next 10 the date as
    // dd.MM.yyyy. A blank or malformed date gives an invalid QDate.
    const QString dicint = riga.GetString("DICINT");
    t.dicint_protocollo = dicint.left(25).trimmed();
    t.dicint_data = QDate::fromString(dicint.mid(25, 10).trimmed(), QStringLiteral("dd.MM.yyyy"));
    t.destinatar = riga.GetTrimString("DESTI_CONS");
    t.cons_indir = riga.GetTrimString("INDIR_CONS");
    t.cons_local = riga.GetTrimString("CAPLO_CONS");
    t.iva17ter = riga.GetTrimString("IVA17TER").toUpper() == u"S" ? 1 : 0;
    // The customer's charges percent, and a public body's own stamp.
    Tabella &clienti = doc.Tabella_di(QStringLiteral("CLIENTI"));
    // doc.cliente must already be this group's customer, so Applica_cliente comes before this
    // function.
    clienti.Go(doc.cliente.record);
    t.spesecli = clienti.FieldNum("SPESE_CLI") > 0 ? clienti.GetDouble("SPESE_CLI") : 0.0;
    const double impbol = clienti.FieldNum("IMPBOL") > 0 ? Arrotonda(2, clienti.GetDouble("IMPBOL")) : 0.0;
    // A public body is told by nation IT and an indice_pa of exactly 6 characters. The flag and
    // the amount below are set together: a stamp of 2.00 gives 1 and 2.00, and any other customer
    // gets 0 for both.
    const bool ente = doc.cliente.nazione == u"IT" && doc.cliente.indice_pa.size() == 6;
    t.bollo_vir = ente && impbol > 0 ? 1 : 0;
    t.bollo_imp = ente && impbol > 0 ? impbol : 0.0;
    // The extra data of the group's first document.
    const uint32_t alt = uint32_t(std::max(0, riga.GetInteger("PUNTAALT")));
    // PUNTAALT is a record number in bolalt; with 0 or a number past the end, the order data stays
    // as the reset left it.
    if (g.bolalt && alt > 0 && alt <= g.bolalt->RecCount()) {
        Tabella &a = *g.bolalt;
        a.Go(alt);
        Leggi_ordine_pa(a, Campi_ordine_pa_di(t));
    }
    // The VAT date: the last ticked document's, of an earlier month.
    QDate ultima;
    // The sequence of the rows decides, not the greatest date: each ticked row replaces the date
    // of the one before.
    for (uint32_t r : gruppo) {
        riga.Go(r);
        if (riga.GetLogical("SELEZIONE"))
            ultima = riga.GetDate("DATA");
    }
    // Year x 100 + month makes months comparable across years: December 2023 is 202312, below
    // 202401 for January 2024. A document of the invoice's own month leaves the date invalid, as
    // does any nonzero riepilogo.
    t.datarifiva = QDate();
    if (g.riepilogo == 0 && ultima.isValid() &&
        ultima.year() * 100 + ultima.month() < g.data.year() * 100 + g.data.month())
        t.datarifiva = ultima;
}

// The lines of _FATMOV into the invoice's buffer, each into the running
// totals as the form enters them.
void righeDifferite(Documento_fattura &doc, Tabella &righe)
{
    // Lines are added to whatever the buffer holds, so the document must have been reset since the
    // last invoice.
    Tabella &b = doc.Buffer();
    const int ordine = righe.IndexOrd();
    righe.SetOrder(0);
    for (righe.GoTop(); !righe.Eof(); righe.Skip()) {
        if (righe.IsDeleted())
            continue;
        // Importo_dettaglio is not told which line to add, so it has to follow the append
        // directly, before the next row is added.
        Accoda_riga_nuova_fattura(b, righe);
        b.Commit();
        doc.Importo_dettaglio('+', false);
    }
    righe.SetOrder(ordine);
}

// The invoice just posted in the run's own tables for the print and mail
// page: its header (with its extra data) in _FATTURE, its lines in _FATDET.
void fatturaNelLavoro(Tabelle_differite &lavoro, Documento_fattura &doc, uint32_t record, uint32_t destinazione)
{
    Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
    Tabella &fatmov = doc.Tabella_di(QStringLiteral("FATMOV"));
    Tabella &fatalt = doc.Tabella_di(QStringLiteral("FATALT"));
    // Conferma_fattura has just written these rows, so each table is refreshed before it is read.
    fatture.Refresh();
    fatture.Go(record);
    // Number, date and causale are taken from the saved record, not from the header in memory;
    // they find the extra data and the lines of this invoice.
    const int numero = fatture.GetLong("NUMERO");
    const QDate data = fatture.GetDate("DATA");
    const int causale = fatture.GetInteger("CODCAUSA");
    const QString chiave = Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
    Tabella &w = *lavoro.fatture;
    w.AppendBlank();
    Copia_record(w, fatture);
    uint32_t alt = 0;
    fatalt.Refresh();
    fatalt.SetOrder(1);
    if (fatalt.Seek(chiave) && !fatalt.IsDeleted()) {
        alt = fatalt.RecNo();
        // Both copies go into the same new row. The pointers and the customer name are written
        // after them, so that neither copy can replace them.
        Copia_record(w, fatalt);
    }
    w.ReplaceLong("PUNTACLI", doc.cliente.record);
    w.ReplaceString("CLIENTE", doc.cliente.ragione.left(30));
    w.ReplaceLong("PUNTAFAT", record);
    w.ReplaceLong("PUNTAALT", alt);
    w.ReplaceLong("PUNTADES", destinazione);
    w.Commit();
    fatmov.Refresh();
    fatmov.SetOrder(1);
    // The index holds many invoices one after another, so the loop ends as soon as one of the
    // three key fields differs.
    if (fatmov.Seek(chiave))
        for (; !fatmov.Eof() && fatmov.GetLong("NUMERO") == numero && fatmov.GetDate("DATA") == data &&
               fatmov.GetInteger("CODCAUSA") == causale;
             fatmov.Skip())
            if (!fatmov.IsDeleted()) {
                lavoro.fatdet->AppendBlank();
                Copia_record(*lavoro.fatdet, fatmov);
                lavoro.fatdet->Commit();
            }
}

} // namespace

bool Genera_fatture_differite(Generazione_differite &g)
{
    // Cleared before the first possible return, so that a run that fails early doesn't show the
    // results of the one before.
    g.fatte.clear();
    g.abbandonata = false;
    if (!g.lavoro || !g.documento || !g.bolle || !g.mezzi)
        return false;
    Tabelle_differite &lavoro = *g.lavoro;
    Documento_fattura &doc = *g.documento;
    Tabella &bolftr = *lavoro.bolftr;
    Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
    Tabella &causamag = doc.Tabella_di(QStringLiteral("CAUSAMAG"));
    Tabella &tab_auv = doc.Tabella_di(QStringLiteral("TAB_AUV"));
    // However the run ends, the document is left empty with no lock held.
    struct Vuoto
    {
        Documento_fattura &d;
        // Declared outside the try block, so it runs on every way out, after the confirmation
        // inside the block has been destroyed and after a table error has been shown.
        ~Vuoto() { d.Nuovo(); }
    } vuoto{doc};
    try {
        doc.Nuovo();
        // The date goes in after the reset. This first setup only serves to learn the causale's
        // counter; each group sets the document up again.
        doc.testata.data = g.data;
        if (!doc.RicercaTabella(g.data.year()) || !doc.Applica_causale(g.causale, false))
            return false;
        const int k = doc.causale.contatore;
        // Counter 3, for instance, is kept in the field AU_NUM3.
        const std::string campo = "AU_NUM" + std::to_string(k);

        // Phase 1: every number the run will give, before anything is written.
        if (g.fase)
            g.fase(1);
        const std::vector<std::vector<uint32_t>> gruppi = Gruppi_fatture_differite(bolftr);
        // primo is the number before the first one to give. A requested start of 101 makes it 100;
        // without a request, a counter standing at 57 makes the first invoice 58.
        int primo = g.primo - 1;
        if (g.primo <= 0) {
            tab_auv.Refresh();
            tab_auv.Go(doc.Record_anno_contatori());
            primo = tab_auv.GetLong(campo.c_str());
        }
        bool nessuno = false;
        // A refusal here ends the run before any invoice is saved. The same groups are then used
        // in phase 2, so what is checked and what is invoiced don't drift apart.
        if (!Verifica_numeri_differite({.bolftr = bolftr,
                                        .fatture = fatture,
                                        .causamag = causamag,
                                        .causale = g.causale,
                                        .contatore = k,
                                        .data = g.data,
                                        .primo = primo,
                                        .abbandona = g.abbandona},
                                       gruppi, nessuno))
            return false;

        // Phase 2: one invoice per group, each in its own bracket.
        if (g.fase)
            g.fase(2);
        Righe_differite r{.lavoro = lavoro,
                          .bolle = *g.bolle,
                          .articoli = doc.Tabella_di(QStringLiteral("ARTICOLI")),
                          .mezzi = *g.mezzi,
                          .listini = doc.Tabella_di(QStringLiteral("LISTINI")),
                          .descrizione_ddt = g.descrizione_ddt,
                          .riporto_sigla = g.riporto_sigla,
                          .listino_base = g.listino_base};
        // The last number used; it moves on only after a successful save, so a skipped group
        // leaves no gap.
        int numero = primo;
        // One confirmation for the whole run: its tables stay open from one
        // invoice to the next.
        Conferma_fattura conferma(doc);
        // The two settings below override the copied options, so they must stay after this line.
        conferma.opzioni = g.opzioni;
        conferma.opzioni.utepsw = 0;
        conferma.opzioni.abicab = false;
        conferma.lotto = true;
        for (const std::vector<uint32_t> &gruppo : gruppi) {
            // Asked only between groups: an invoice once begun is carried through to its save and
            // its EDI file.
            if (g.abbandona && g.abbandona()) {
                g.abbandonata = true;
                break;
            }
            std::vector<uint32_t> da_segnare;
            g.bolle->Refresh();
            if (!Righe_fattura_differita(r, gruppo, da_segnare))
                continue; // no line: no invoice, no number, the documents stay free
            Fattura_differita fd;
            fd.numero = numero + 1;
            fd.dal_contatore = g.primo <= 0;
            fd.operatore = g.operatore;
            fd.bolle = g.bolle;
            bolftr.Go(gruppo.front());
            // Read while bolftr is on the first row, because the loop below moves it and the
            // customer is applied only later.
            const int mmcc = bolftr.GetInteger("MMCC"), ssss = bolftr.GetInteger("SSSS");
            for (uint32_t riga : gruppo) {
                bolftr.Go(riga);
                if (!bolftr.GetLogical("SELEZIONE"))
                    continue;
                const uint32_t b = uint32_t(std::max(0, bolftr.GetInteger("PUNTA")));
                // A ticked document is attached only if Righe_fattura_differita put its record in
                // da_segnare; the others are left out of the invoice's list.
                if (std::find(da_segnare.begin(), da_segnare.end(), b) == da_segnare.end())
                    continue;
                fd.ddt.push_back({.record = b,
                                  .numero = bolftr.GetLong("NUMERO"),
                                  .data = bolftr.GetDate("DATA"),
                                  .causale = bolftr.GetInteger("CODCAUSA"),
                                  .pagamento = bolftr.GetInteger("PAGAMENTO"),
                                  .sconto1 = bolftr.GetDouble("SCONTO1"),
                                  .sconto2 = bolftr.GetDouble("SCONTO2"),
                                  .scontopag = bolftr.GetDouble("SCONTOPAG"),
                                  .provage = bolftr.GetDouble("PROVAGE"),
                                  .commessa = int(bolftr.GetLong("COMMESSA"))});
            }
            // Clears the header and lines of the previous invoice, so date, causale and customer
            // must all be applied again for each group.
            doc.Nuovo();
            Testata_fattura &t = doc.testata;
            t.data = g.data;
            if (!doc.RicercaTabella(g.data.year()) || !doc.Applica_causale(g.causale, false))
                return false;
            t.causale = g.causale;
            if (!doc.Applica_cliente(mmcc, ssss, nullptr, false))
                return false;
            // Deposit 1 stands in when the causale names none.
            t.deposito = doc.causale.deposito > 0 ? doc.causale.deposito : 1;
            // The loop over the group left bolftr on its last row, while the header comes from the
            // first.
            bolftr.Go(gruppo.front());
            testataDifferita(g, bolftr, gruppo);
            righeDifferite(doc, *lavoro.fatmov);
            // fd lives only for this pass, so the pointer must be set again before each Salva and
            // not used after the pass ends.
            conferma.differita = &fd;
            if (!conferma.Salva())
                return false;
            // Taken from the confirmation, not counted up, so that the next group continues from
            // the number actually saved.
            numero = conferma.numero;
            // testataDifferita moved bolftr through the group; the destination is that of the
            // first row.
            bolftr.Go(gruppo.front());
            fatturaNelLavoro(lavoro, doc, conferma.record, uint32_t(std::max(0, bolftr.GetInteger("PUNTADES"))));
            g.fatte.push_back({.numero = conferma.numero, .record = conferma.record, .mmcc = mmcc, .ssss = ssss});
            bolftr.Go(gruppo.front());
            if (bolftr.GetLogical("CLI_EDI")) {
                fatture.Refresh();
                // Scrivi_edi_differita reads number, date and totals from the record on which
                // fatture stands.
                fatture.Go(conferma.record);
                // The result is not tested: a failed file has already shown its own message, the
                // invoice stays posted and the run goes on to the next group.
                Scrivi_edi_differita({.fatture = &fatture,
                                      .righe = lavoro.fatmov.get(),
                                      .fatmov = &doc.Tabella_di(QStringLiteral("FATMOV")),
                                      .gruppo = &bolftr,
                                      .ditta = &doc.Tabella_di(QStringLiteral("DITTA")),
                                      .clienti = &doc.Tabella_di(QStringLiteral("CLIENTI")),
                                      .clidesti = &doc.Tabella_di(QStringLiteral("CLIDESTI")),
                                      .condpag = &doc.Tabella_di(QStringLiteral("CONDPAG")),
                                      .tab_iva = &doc.Tabella_di(QStringLiteral("TAB_IVA")),
                                      .record_cliente = doc.cliente.record,
                                      .mittente = g.edi_mittente,
                                      .tipo_mittente = g.edi_tipo,
                                      .totali = &conferma.totali,
                                      .cartella = g.cartella_edi,
                                      .testo = g.testo_edi});
            }
        }
        // No invoice at all is an error only if the user didn't stop the run. A stopped run
        // returns true, even with nothing made, and the caller tells it by abbandonata.
        if (g.fatte.empty() && !g.abbandonata) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un DDT"));
            return false;
        }
        return true;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
}

} // namespace vorn
