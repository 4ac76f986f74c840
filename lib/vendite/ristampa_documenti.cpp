/*
 * Turns a selection of stored document headers into printed jobs, in two stages that share one
 * list of groups. The selection stage scans the header table, checks each match against causal,
 * model, account, payment terms and lines, and files its record number under a model key. The
 * print stage walks the groups, loads each record through the callbacks of the kind descriptor,
 * collects the pages in one list per group and sends that list out once. Both stages move the
 * header table that belongs to the document object, so each positions it on a record before
 * reading fields.
 */
#include "lib/vendite/ristampa_documenti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/stampa/modelli_report.h"
#include "lib/vendite/ddt_documento.h"
#include "lib/vendite/stampa_fatture.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"

#include <algorithm>

namespace vorn {

namespace {

const QString kTitolo_ristampa = QStringLiteral(" Ristampa ");

// Common opening of the refusals and of the total warnings, so that each one names the document it
// is about; the callers add their own text after a blank line.
QString Testata_ristampa(int numero, const QDate &data)
{
    return QStringLiteral("ATTENZIONE !\n\nDocumento n° ") + QString::number(numero) + QStringLiteral(" del ") +
           Data_testo(data);
}

// Whether the FATTURE record stands inside the selection.
bool Documento_selezionato(const Tabella &f, const Selezione_ristampa &s)
{
    // A header without a date fails as soon as a start date is given, but passes when only an end
    // date is set: an empty date counts as earlier than any limit. Both limits are inclusive.
    const QDate data = f.GetDate("DATA");
    const bool da = s.data_iniziale.isValid(), a = s.data_finale.isValid();
    if (da && a && (!data.isValid() || data < s.data_iniziale || data > s.data_finale))
        return false;
    if (!da && a && data.isValid() && data > s.data_finale)
        return false;
    if (da && !a && (!data.isValid() || data < s.data_iniziale))
        return false;
    const int64_t numero = f.GetLong("NUMERO");
    // Each limit works alone: with 10 and 0 the documents from number 10 upwards pass, with 0 and
    // 20 those up to 20.
    if ((s.numero_iniziale > 0 && numero < s.numero_iniziale) || (s.numero_finale > 0 && numero > s.numero_finale))
        return false;
    if (s.causale > 0 && f.GetInteger("CODCAUSA") != s.causale)
        return false;
    // Both sides are trimmed and raised to upper case, so " ab" typed in the selection matches a
    // stored "AB". A sigla of blanks only filters nothing.
    if (!s.sigla.trimmed().isEmpty() && f.GetTrimString("SIGLA").toUpper() != s.sigla.trimmed().toUpper())
        return false;
    // The account filters only when both halves are given; with one half at 0 the other is
    // ignored.
    if (s.mmcc > 0 && s.ssss > 0 && (f.GetInteger("MMCC") != s.mmcc || f.GetInteger("SSSS") != s.ssss))
        return false;
    if (s.agente > 0 && f.GetInteger("CODAGE") != s.agente)
        return false;
    return s.commessa <= 0 || f.GetLong("COMMESSA") == s.commessa;
}

// The records of the selection in the order they were written, as the
// statement over the archive returns them: the model groups are met in
// that order.
std::vector<uint32_t> Record_selezionati(Tabella &f, const Selezione_ristampa &s)
{
    // Collects record numbers instead of working on the live cursor, so that the caller can
    // question the user and move through other tables between documents.
    std::vector<uint32_t> r;
    f.Refresh();
    // Order 0 walks the table by record number, with no index. Order 1 is put back after the scan,
    // because the table is shared with the document object.
    f.SetOrder(0);
    for (f.GoTop(); !f.Eof(); f.Skip(1))
        if (!f.IsDeleted() && Documento_selezionato(f, s))
            r.push_back(f.RecNo());
    f.SetOrder(1);
    return r;
}

// The refusal lines of one document, empty when it passes; fills the
// group key and the model's description.
// salta: a document of the other side, skipped without a word.
QStringList Rifiuto_documento(Documento_base &doc, const Genere_ristampa &g, Tabella &modelli, QString &chiave,
                              QString &descrizione, bool &salta)
{
    // The header table must already stand on the record to check: the fields are read from
    // wherever it is. The tests run from causal to lines and the first failure returns, so a
    // document is refused for one reason at a time.
    salta = false;
    Tabella &f = doc.Tabella_di(g.testate);
    Tabella &causamag = doc.Tabella_di(QStringLiteral("CAUSAMAG"));
    Tabella &fatmov = doc.Tabella_di(g.righe);
    const int64_t numero = f.GetLong("NUMERO");
    const QDate data = f.GetDate("DATA");
    const int codice = f.GetInteger("CODCAUSA");
    const QString tipo = f.GetTrimString("TIPO_CAUSA").toUpper();
    const int mmcc = f.GetInteger("MMCC"), ssss = f.GetInteger("SSSS");
    const int pagamento = f.GetInteger("PAGAMENTO");
    const QString causale = QStringLiteral("Causale : ") + QString::number(codice);

    QString desc_causale, modulo, flag, lato;
    // The causal table is handed in, and a result above 0 is taken as found with that table
    // standing on the causal's row; the model, flag and side are then read from it.
    const bool causale_trovata = Cerca_causale(codice, desc_causale, false, &causamag, {}, {}) > 0;
    if (causale_trovata) {
        modulo = Campo_maiuscolo(causamag, "MODULO");
        flag = Campo_maiuscolo(causamag, "AGG_PRE4").left(1);
        lato = Campo_maiuscolo(causamag, "CLI_FOR");
    }
    // Tested before the side: with no causal the side is unknown, so such a document is refused
    // aloud in a customer run as in a supplier run.
    if (!causale_trovata)
        return {causale, QStringLiteral("Causale inesistente in Tabella.")};
    // The side is settled before the model is looked at, so a supplier causal without a model
    // raises no question in a customer run.
    if (!g.lato.isEmpty() && lato != g.lato) {
        salta = true;
        return {};
    }
    if (modulo.isEmpty())
        return {causale, QStringLiteral("Causale senza la specifica del modulo di stampa.")};
    modelli.Refresh();
    modelli.SetOrder(1);
    // The key is padded with blanks to 10 characters for the Seek, and the name found is compared
    // again in full, so a record that only resembles the model is not accepted.
    if (!modelli.Seek(modulo.leftJustified(10, u' ')) || modelli.GetTrimString("NOME").toUpper() != modulo)
        return {causale, QStringLiteral("Modello : ") + modulo + QStringLiteral(" inesistente in Tabella.")};
    descrizione = modelli.GetTrimString("DESC");
    const QString con_desc = causale + QStringLiteral(" - ") + desc_causale.trimmed();

    // Only the table pointer that fits the account type is set: the supplier one for "F", the
    // customer one for anything else. The table itself comes from the descriptor.
    Conto_cercato conto;
    (g.tipo_conto == u"F" ? conto.fornitor : conto.clienti) = &doc.Tabella_di(g.conti);
    conto.mmcc = mmcc;
    conto.ssss = ssss;
    conto.tipo = g.tipo_conto;
    // The refusal shows both halves of the account padded with zeros to four digits: 12 and 345
    // read "0012/0345".
    if (Trova_conto(conto) <= 0)
        return {con_desc,
                g.nome_conto + QStringLiteral(" ") + QString::number(mmcc).rightJustified(4, u'0') +
                    QStringLiteral("/") + QString::number(ssss).rightJustified(4, u'0'),
                g.nome_conto + QStringLiteral(" inesistente in Tabella.")};
    // A descriptor with no payment function skips this check, as does one whose function answers
    // false for the document's type.
    if (g.pagamento && g.pagamento(tipo)) {
        Numero_cercato p;
        p.numero = pagamento;
        p.tabella = &doc.Tabella_di(QStringLiteral("CONDPAG"));
        if (Cerca_pagamento(p) <= 0)
            return {con_desc, QStringLiteral("Tipo di Pagamento : ") + QString::number(pagamento),
                    QStringLiteral("Pagamento inesistente in Tabella.")};
    }
    fatmov.Refresh();
    fatmov.SetOrder(1);
    // With soft seek on, a key without an exact match leaves the table on the next higher one, or
    // at the end. Number, date and causal are therefore compared below before the line counts as
    // found. Soft seek is switched off at once, because later searches on this shared table would
    // inherit it.
    fatmov.SetSoftSeek(true);
    fatmov.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(codice, 3));
    fatmov.SetSoftSeek(false);
    if (fatmov.Eof() || fatmov.GetLong("NUMERO") != numero || fatmov.GetDate("DATA") != data ||
        fatmov.GetInteger("CODCAUSA") != codice)
        return {con_desc, QStringLiteral("Dettagli documento inesistenti.")};

    // The key is what separates the groups. Model "FATT" with flag "S" gives "FATT", six blanks
    // and "S"; the same model with flag "R" gives another key and so another job. Without stock
    // handling the eleventh character stays blank, and documents differing only in the flag fall
    // together. Gruppo_ristampa reads the two parts back by position, so the width of 10 must stay
    // the same in both places.
    chiave = modulo.leftJustified(10, u' ') + (g.giacenze ? flag : QString()).leftJustified(1, u' ');
    if (g.giacenze && flag == u"S")
        descrizione += QStringLiteral(" con il Riepilogo Giacenze Clienti");
    else if (g.giacenze && flag == u"R")
        descrizione += QStringLiteral(" con la Richiesta del Riepilogo Giacenze Clienti");
    // An empty list means accepted; only on this path are both the key and the description
    // complete.
    return {};
}

// What the recomputation of a reprinted invoice found wrong with the
// stored document, one text per case, in the order they arise.
QStringList Incongruenze_ristampa(const Totali_fattura &t)
{
    // The two VAT states exclude each other, while the tests after them are independent, so one
    // document can yield several texts and the caller shows each in its own message.
    QStringList casi;
    if (t.stato_iva == IVA_TROPPI_CODICI)
        casi << QStringLiteral("Superato il limite massimo di ripartizione IVA.");
    else if (t.stato_iva == IVA_CODICE_INESISTENTE)
        casi << QStringLiteral("Codice Iva ") + t.iva_rifiutata +
                    (t.addebito_rifiutato == u".8" ? QStringLiteral(" per BOLLI") : QString()) +
                    QStringLiteral(" inesistente in TABELLA IVA");
    bool normale = false, split = false;
    // Only the first rows, up to the used count, hold data. A row counts when its three tax
    // amounts together do not round to zero at two decimals, so rows without tax never raise a
    // conflict. With 22.00 on an ordinary row and 10.00 on one with scissione 1, both flags rise
    // and the mixed-VAT text is added.
    for (int k = 0; k < t.riepilogo.usate; ++k) {
        const Riga_riepilogo_iva &r = t.riepilogo.righe[k];
        if (Arrotonda(2, r.iva + r.iva_omaggi + r.iva_omaggi_costo) != 0)
            (r.scissione == 1 ? split : normale) = true;
    }
    const QString art17 = QStringLiteral("Impossibile impostare nello stesso documento Iva Art. 17/TER DPR 633/72 e\n");
    if (normale && split)
        casi << QStringLiteral(
            "Impossibile impostare nello stesso documento Iva normale e\nIva Art. 17/TER DPR 633/72");
    if (split && t.sconto_merce != 0)
        casi << art17 + QStringLiteral("Articoli in Sconto Merce");
    if (split && t.iva_omaggi_im != 0)
        casi << art17 + QStringLiteral("Articoli in Omaggio a Costo");
    return casi;
}

// Customer deposits kept at the customers (TAB_MAG CLIDEP "S" or "T").
bool Depositi_clienti(Documento_base &doc)
{
    // The setting is read from the first record of the table alone; an empty table counts as no
    // deposits.
    Tabella &mag = doc.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const QString clidep = mag.Eof() ? QString() : Campo_maiuscolo(mag, "CLIDEP");
    return clidep.contains(u'S') || clidep.contains(u'T');
}

} // namespace

// What the invoice print shows beside the stored codes: payment terms,
// agent, job.
void Descrizioni_stampa(Documento_fattura &doc, Stampa_fattura &s)
{
    const Testata_fattura &t = doc.testata;
    // The texts are emptied first, so a code that is 0 or no longer in its table prints blank
    // instead of keeping the description of an earlier document in the same structure.
    s.pagamento.clear();
    s.agente.clear();
    s.commessa.clear();
    if (t.pagamento > 0) {
        Numero_cercato p;
        p.numero = t.pagamento;
        p.tabella = &doc.Tabella_di(QStringLiteral("CONDPAG"));
        if (Cerca_pagamento(p) > 0)
            s.pagamento = p.descrizione.trimmed();
    }
    if (t.codage > 0) {
        Agente_cercato a;
        a.numero = t.codage;
        a.tabella = &doc.Tabella_di(QStringLiteral("AGENTI"));
        if (Cerca_agente(a) > 0)
            s.agente = a.nome.trimmed();
    }
    if (t.commessa > 0) {
        int trovata = 0;
        QString descrizione;
        if (Cerca_commessa(int(t.commessa), descrizione, trovata, false, nullptr) > 0)
            s.commessa = descrizione.trimmed();
    }
}

Esito_selezione Seleziona_documenti_ristampa(Documento_fattura &doc, const Selezione_ristampa &s,
                                             std::vector<Gruppo_ristampa> &gruppi, Avanzamento *avanzamento)
{
    // The descriptor built here is a temporary that lives until the call returns, which is long
    // enough because the groups keep only record numbers and texts, nothing of the descriptor.
    return Seleziona_documenti_ristampa(doc, Genere_fatture(doc, s), s, gruppi, avanzamento);
}

Esito_selezione Seleziona_documenti_ristampa(Documento_base &doc, const Genere_ristampa &genere,
                                             const Selezione_ristampa &s, std::vector<Gruppo_ristampa> &gruppi,
                                             Avanzamento *avanzamento)
{
    gruppi.clear();
    Tabella catalogo(QStringLiteral("TABM2")), modelli(QStringLiteral("MODELLI"));
    // When the model table cannot be opened the run ends as abandoned, with the groups already
    // empty.
    if (!Apri_archivi(false, {&modelli}, {}, catalogo, true))
        return Esito_selezione::Abbandonata;
    Operazione_lunga op(avanzamento, kTitolo_ristampa);
    op.domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
    op.mostra(QStringLiteral(" Selezione Documenti in corso ..."));
    Tabella &f = doc.Tabella_di(genere.testate);
    const std::vector<uint32_t> record = Record_selezionati(f, s);
    if (record.empty()) {
        op.mostra(QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumenti inesistenti con le selezioni impostate."));
        return Esito_selezione::Nessuno;
    }
    op.mostra(QStringLiteral(" Verifica Documenti in corso ..."));
    for (const uint32_t r : record) {
        // The request to stop is looked at between documents, before the next one is checked.
        // Clearing the groups keeps a caller from printing the part accepted so far.
        if (op.abbandonato()) {
            gruppi.clear();
            return Esito_selezione::Abbandonata;
        }
        // Needed before the check, which reads the header from the table's current position.
        f.Go(r);
        const int64_t numero = f.GetLong("NUMERO");
        const QDate data = f.GetDate("DATA");
        // The sort key is plain text, and the blanks in front of the number make text order follow
        // numeric order: 42 becomes "    42" and comes before "   100", whereas unpadded "100"
        // would precede "42". For 5 March 2024 the date part is "20240305", so equal numbers
        // follow by date. The section is taken untrimmed.
        const QString ordine =
            (genere.sezionale ? f.GetString("SEZIONALE") : QString()) + Numero_con_spazi(numero, 6) + Data_chiave(data);
        QString chiave, descrizione;
        bool salta = false;
        const QStringList rifiuto = Rifiuto_documento(doc, genere, modelli, chiave, descrizione, salta);
        if (salta)
            continue;
        if (!rifiuto.isEmpty()) {
            const QString domanda = Testata_ristampa(int(numero), data) + QStringLiteral("\n\n") + rifiuto.join(u'\n') +
                                    QStringLiteral("\n\nDocumento non considerato.\n\nAbbandonare la ristampa ?");
            // Here Yes abandons the whole run, while any other answer drops just this document and
            // goes on with the next.
            if (Chiedi_conferma(domanda, kTitolo_ristampa, 292) == Si) {
                gruppi.clear();
                return Esito_selezione::Abbandonata;
            }
            continue;
        }
        auto g =
            std::find_if(gruppi.begin(), gruppi.end(), [&](const Gruppo_ristampa &x) { return x.chiave == chiave; });
        if (g == gruppi.end()) {
            gruppi.push_back({chiave, descrizione, {}});
            // The iterator is taken again after the insertion, since push_back may move the
            // vector's elements and leave the old one invalid.
            g = gruppi.end() - 1;
        }
        g->descrizione = descrizione;
        g->documenti.push_back({r, ordine});
    }
    // Only the documents inside each group are sorted; the groups keep the order in which they
    // were first met. The stable sort leaves documents with the same key in record order.
    for (Gruppo_ristampa &g : gruppi)
        std::stable_sort(g.documenti.begin(), g.documenti.end(),
                         [](const Documento_ristampa &a, const Documento_ristampa &b) { return a.ordine < b.ordine; });
    // Returned even when each document found was refused or skipped, so the caller must still test
    // for an empty group list.
    return Esito_selezione::Documenti;
}

Genere_ristampa Genere_fatture(Documento_fattura &doc, const Selezione_ristampa &s)
{
    // The callbacks hold a reference to the invoice, which must therefore outlive the descriptor.
    // Of the selection only the copy flag is kept, by value, so the selection itself may go. The
    // empty side accepts causals of either one.
    Genere_ristampa g{.testate = QStringLiteral("FATTURE"),
                      .righe = QStringLiteral("FATMOV"),
                      .conti = QStringLiteral("CLIENTI"),
                      .tipo_conto = QStringLiteral("C"),
                      .nome_conto = QStringLiteral("Cliente"),
                      .lato = {},
                      .sezionale = true,
                      .giacenze = true,
                      .senza_modelli = QStringLiteral("ATTENZIONE !\n\nModelli di stampa dei documenti inesistenti."
                                                      "\n\nImpossibile effettuare la ristampa."),
                      // Credit notes and self-invoices carry no payment terms.
                      .pagamento = [](const QString &tipo) { return tipo != u"N" && tipo != u"K"; },
                      .stampa = {},
                      .nuovo = [&doc] { doc.Nuovo(); }};
    const bool copia_uso = s.copia_uso;
    g.stampa = [&doc, copia_uso](uint32_t record, const Stampa_gruppo &gruppo) {
        Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
        fatture.Refresh();
        fatture.Go(record);
        // The stored total, number and date are taken before the load, while the table surely
        // stands on this record; the total is the yardstick for the recomputed one further down.
        const double registrato = fatture.GetDouble("TGEN");
        const int numero = int(fatture.GetLong("NUMERO"));
        const QDate data = fatture.GetDate("DATA");
        const bool caricato = doc.Carica_record(record);
        // The load takes the record as for a change: a reprint keeps no lock.
        if (fatture.Locked(record))
            fatture.Unlock(record);
        // Tested only after the unlock, so a failed load keeps no lock on the header either.
        if (!caricato)
            return false;
        const Totali_fattura t = doc.Totale_documento(Modo_totali::ristampa);
        // Told, never stopping the print.
        for (const QString &caso : Incongruenze_ristampa(t))
            Mostra_messaggio(Testata_ristampa(numero, data) + QStringLiteral("\n\n") + caso +
                             QStringLiteral("\n\nStampa Documento errata"));
        // Both totals are rounded to two decimals before they are compared, so the tiny
        // differences of floating-point sums stay silent: 122.004 agrees with 122.00, while 122.01
        // is reported.
        if (Arrotonda(2, t.documento) != Arrotonda(2, registrato))
            Mostra_messaggio(Testata_ristampa(numero, data) + QStringLiteral("\n\nTotale Documento ") +
                             Importo_etichetta(registrato).trimmed() +
                             QStringLiteral("\nTotale Documento ricalcolato in stampa ") +
                             Importo_etichetta(t.documento).trimmed() +
                             QStringLiteral("\n\nIl totale del documento è incongruente.\n\nStampa "
                                            "Documento errata"));
        Stampa_fattura st;
        st.nuovo = false;
        st.ristampa = true;
        st.copia_uso = copia_uso;
        st.riepilogo_giacenze = gruppo.riepilogo_giacenze;
        // The pages are added to the group's list instead of going to a device here; the pointer
        // must be set by the caller before the callback runs.
        st.pagine = gruppo.pagine;
        Descrizioni_stampa(doc, st);
        Stampa_documento_fattura(doc, t, record, st);
        // Counts as printed even when warnings were shown, since they do not hold the document
        // back.
        return true;
    };
    return g;
}

Genere_ristampa Genere_ddt(Documento_trasporto &doc, bool fornitori)
{
    // The side decides four things together: the party table, the account type, the causals
    // accepted and whether stock may be printed. The payment answer depends on the side alone and
    // ignores the causal type it is given. As with invoices, the callbacks refer to the document
    // object, which must outlive the descriptor.
    return {.testate = QStringLiteral("BOLLE"),
            .righe = QStringLiteral("BOLMOV"),
            .conti = fornitori ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI"),
            .tipo_conto = fornitori ? QStringLiteral("F") : QStringLiteral("C"),
            .nome_conto = QStringLiteral("Cliente/Fornitore"),
            .lato = fornitori ? QStringLiteral("F") : QStringLiteral("C"),
            .sezionale = false,
            // The stock held at the customer: customer documents only.
            .giacenze = !fornitori,
            .senza_modelli =
                QStringLiteral("ATTENZIONE !\n\nDocumenti inesistenti.\n\nImpossibile effettuare la ristampa."),
            // Supplier documents are not checked for payment terms.
            .pagamento = [fornitori](const QString &) { return !fornitori; },
            .stampa =
                [&doc](uint32_t record, const Stampa_gruppo &gruppo) {
                    if (!doc.Carica_record(record))
                        return false;
                    // A reprint keeps no lock past the load.
                    Tabella &bolle = doc.Tabella_di(QStringLiteral("BOLLE"));
                    if (bolle.Locked(record))
                        bolle.Unlock(record);
                    // The stock choice arrives as 0 or 1 and is passed on as a yes or no; the
                    // document's own result decides whether it is counted.
                    return doc.Ristampa_documento(*gruppo.pagine, gruppo.riepilogo_giacenze > 0);
                },
            .nuovo = [&doc] { doc.Nuovo(); }};
}

int Ristampa_documenti(Documento_fattura &doc, const Selezione_ristampa &s, Avanzamento *avanzamento)
{
    return Ristampa_documenti(doc, Genere_fatture(doc, s), s, avanzamento);
}

int Ristampa_documenti(Documento_base &doc, const Genere_ristampa &genere, const Selezione_ristampa &s,
                       Avanzamento *avanzamento)
{
    std::vector<Gruppo_ristampa> gruppi;
    // Both an abandoned selection and one without matches end here with 0, before a single
    // document has been loaded for printing.
    if (Seleziona_documenti_ristampa(doc, genere, s, gruppi, avanzamento) != Esito_selezione::Documenti)
        return 0;
    // Reached when documents matched but none was accepted: each was refused or belonged to the
    // other side.
    if (gruppi.empty()) {
        Mostra_messaggio(genere.senza_modelli);
        return 0;
    }
    // Groups are counted, not models: one model met with two different flags also brings up the
    // notice and the question for each group.
    const bool piu_modelli = gruppi.size() > 1;
    if (piu_modelli) {
        QString t = QStringLiteral("ATTENZIONE !\n\nNella selezione dei documenti sono stati riscontrati modelli di "
                                   "stampa diversi.\n\nVerranno ristampati i documenti nel seguente ordine :\n\n");
        for (const Gruppo_ristampa &g : gruppi)
            t += g.descrizione.trimmed() + QLatin1Char('\n');
        t += QStringLiteral("\nAlla chiusura della stampa dei documenti riferiti ad un modello verrà\n"
                            "automaticamente proposta la ristampa dei documenti del modello successivo.\n\n"
                            "Inoltre per ogni modello verrà richiesto se effettuare la ristampa.");
        Mostra_messaggio(t);
    }
    // Read once for the whole run, and only for a kind that can print the stock; otherwise the
    // settings table is not touched.
    const bool depositi = genere.giacenze && Depositi_clienti(doc);
    Stato_barra barra(avanzamento);
    Tabella &testate = doc.Tabella_di(genere.testate);
    int stampati = 0;
    for (const Gruppo_ristampa &g : gruppi) {
        barra.mostra(QStringLiteral(" Selezione Documenti in corso ... Modello : ") + g.descrizione, QString(),
                     QStringLiteral(" Selezione Documenti in corso ... Modello : ") + g.descrizione);
        // The question comes only with several groups. Declining one skips that group alone, and
        // the next is still offered.
        if (piu_modelli && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nRistampa documenti per il modello : ") +
                                               g.descrizione + QStringLiteral(".\n\nConfermi ?"),
                                           QStringLiteral(" Ristampa Documenti "), 292) != Si)
            continue;
        // Built anew for each group, so a stock answer given for one does not carry over to the
        // next. Flag "S" prints the stock without asking, "R" asks once for the whole group, and
        // anything else, or no deposits, leaves it at 0.
        Stampa_gruppo gruppo;
        if (depositi && g.Flag() == u"S")
            gruppo.riepilogo_giacenze = 1;
        else if (depositi && g.Flag() == u"R")
            gruppo.riepilogo_giacenze =
                Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole riportare nel modello di stampa il "
                                               "riepilogo delle\ngiacenze articoli del cliente ?"),
                                QStringLiteral(" Magazzino Clienti "), 36) == Si
                    ? 1
                    : 0;
        // The group goes out as one job on its model's device.
        report::PageList pagine;
        gruppo.pagine = &pagine;
        for (const Documento_ristampa &x : g.documenti) {
            testate.Refresh();
            // The selection stage left the table elsewhere, so it is moved to this record before
            // the number and date are read for the progress text.
            testate.Go(x.record);
            const int numero = int(testate.GetLong("NUMERO"));
            const QString testo = QStringLiteral(" Ristampa Documento n° ") + QString::number(numero) +
                                  QStringLiteral(" del ") + Data_testo(testate.GetDate("DATA")) +
                                  QStringLiteral(" in corso...");
            barra.mostra(testo, QString(), testo);
            // A table error is caught per document: it is shown, the document is not counted, and
            // the loop goes on with the next one.
            try {
                if (genere.stampa(x.record, gruppo))
                    ++stampati;
            } catch (const TableError &e) {
                Mostra_errore_tabella(e);
            }
            // Stands outside the try, so the buffer is emptied and the locks are released after a
            // table error too, before the next document is loaded.
            genere.nuovo();
        }
        report::Report rep;
        // A group that collected no pages prepares no device. The stock choice is passed along
        // with the model name because it also takes part in preparing the report.
        if (!pagine.pages.empty() && Prepara_stampa_documento(rep, g.Modello(), gruppo.riepilogo_giacenze > 0)) {
            QString errore;
            // The page list is handed over by move and is not used again. A failure without a text
            // ends the job quietly, and the next group follows either way.
            if (!rep.printPages(std::move(pagine), &errore) && !errore.isEmpty())
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
        }
    }
    // Leaves the document empty also when each group was declined and the loop above never reached
    // its own reset.
    genere.nuovo();
    // The count grows as each document's pages are collected, before the group's job is sent to
    // the device.
    return stampati;
}

} // namespace vorn
