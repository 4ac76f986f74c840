/*
 * Chooses the invoices of a deferred run for printing and sends their pages as one job. One step
 * writes the choice into SELSTAMPA from the customer rows, a later one reads those marks back as
 * record numbers of FATTURE, so for every menu item but the first the marking must come before the
 * print. The print loads each record into one reused document, gathers the pages in a shared list
 * and prepares the model only when that list is complete.
 */
#include "lib/vendite/differite_stampe.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/stampa/modelli_report.h"
#include "lib/vendite/ristampa_documenti.h"
#include "lib/vendite/stampa_fatture.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"

namespace vorn {

namespace {

// The item's choice for a customer's row of _CLISEL.
bool Scelto_per_stampa(Tabella &clisel, int voce)
{
    switch (voce) {
    case Stampa_tutte:
        return true;
    case Stampa_non_inviate:
        return !clisel.GetLogical("INVIATAEMA");
    case Stampa_inviate:
        return clisel.GetLogical("INVIATAEMA");
    case Stampa_selezionati:
        return clisel.GetLogical("SELEZIONA");
    case Stampa_non_selezionati:
        return !clisel.GetLogical("SELEZIONA");
    default:
        return false;
    }
}

// The first _CLISEL row of the customer, or none.
bool Trova_cliente_stampa(Tabella &clisel, int mmcc, int ssss)
{
    // Walks the table row by row because its index is on the name, not on the code. On success the
    // cursor stays on the row found, which is where Scelto_per_stampa then reads the flags.
    for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
        if (clisel.GetInteger("MMCC") == mmcc && clisel.GetInteger("SSSS") == ssss)
            return true;
    return false;
}

} // namespace

int Segna_stampa_differite(Tabella &fatture, Tabella &clisel, int voce, const std::function<void(int)> &avanza)
{
    // Natural order is required: SELSTAMPA opens both index keys of _FATTURE, so writing it while
    // walking an index would move the row and make Skip miss or repeat others.
    fatture.SetOrder(0);
    fatture.ClearScope();
    clisel.SetOrder(0);
    fatture.Refresh();
    int segnate = 0;
    fatture.GoTop();
    while (!fatture.Eof()) {
        const int mmcc = fatture.GetInteger("MMCC"), ssss = fatture.GetInteger("SSSS");
        const bool scelto = Trova_cliente_stampa(clisel, mmcc, ssss) && Scelto_per_stampa(clisel, voce);
        // One lookup serves a run of adjacent rows of the same customer. This loop also does the
        // skipping for the outer one; a customer that comes back later is looked up again.
        for (; !fatture.Eof() && fatture.GetInteger("MMCC") == mmcc && fatture.GetInteger("SSSS") == ssss;
             fatture.Skip()) {
            if (avanza)
                avanza(int(fatture.RecNo()));
            fatture.Rlock();
            fatture.ReplaceLong("SELSTAMPA", scelto ? 1 : 0);
            fatture.Commit();
            segnate += scelto ? 1 : 0;
        }
    }
    return segnate;
}

std::vector<uint32_t> Fatture_stampa_differite(Tabella &fatture, int voce)
{
    std::vector<uint32_t> record;
    fatture.Refresh();
    if (voce == Stampa_tutte) {
        fatture.SetOrder(0);
    } else {
        // Order 2 has SELSTAMPA and then NUMERO in its key, so the scope "1" keeps the marked rows
        // and sorts them by number: 9 gives "1     9" and comes before 12, "1    12".
        fatture.SetOrder(2);
        fatture.SetScope(QStringLiteral("1"), QStringLiteral("1"));
    }
    for (fatture.GoTop(); !fatture.Eof(); fatture.Skip()) {
        const int puntafat = fatture.GetInteger("PUNTAFAT");
        if (fatture.GetInteger("NUMERO") != 0 && puntafat > 0)
            record.push_back(uint32_t(puntafat));
    }
    // The scope belongs to the current order, so it is cleared before leaving order 2; the other
    // way round it would stay there for the next reader.
    fatture.ClearScope();
    fatture.SetOrder(0);
    return record;
}

QString Descrizione_iva_sconto_merce(Tabella &tab_mag, Tabella &tab_iva)
{
    tab_mag.Refresh();
    tab_mag.GoTop();
    Codice_cercato c;
    c.codice = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("SCO_MERCE").toUpper();
    c.tabella = &tab_iva;
    // The order of TAB_IVA is put back afterwards, so a search that changes it does not disturb
    // other users of the same table.
    const int ordine = tab_iva.IndexOrd();
    const QString descrizione = !c.codice.isEmpty() && Cerca_codice_iva(c) > 0 ? c.descrizione.trimmed() : QString();
    tab_iva.SetOrder(ordine);
    return descrizione;
}

QString Sconti_fattura_differita(double sconto1, double sconto2, double scontopag)
{
    // Only the ends are trimmed: 0, 5 and 2 give "5 2", and three zeros give an empty text.
    return (Decimale_o_vuoto(sconto1) + QStringLiteral(" ") + Decimale_o_vuoto(sconto2) + QStringLiteral(" ") +
            Decimale_o_vuoto(scontopag))
        .trimmed();
}

void Etichette_fattura_differita(report::Report &rep, const Totali_fattura &t, const QString &iva_sconto_merce,
                                 const QString &sconti)
{
    Imposta_etichetta(rep, QStringLiteral("LBS_SCONTI"),
                      t.riepilogo.usate > 0 && t.riepilogo.righe[0].merce != 0 ? sconti : QString());
    double spese = 0;
    for (int k = 0; k < Riepilogo_iva::kMassimo; ++k) {
        const bool usata = k < t.riepilogo.usate;
        const double v = usata ? t.riepilogo.righe[k].esclusi : 0;
        // Rounding at each step keeps binary remainders out of the sum.
        spese = Arrotonda(2, spese + v);
        Imposta_etichetta(rep, QStringLiteral("LBS_TSPE") + QString::number(k + 1),
                          usata ? Importo_etichetta(v).trimmed() : QString());
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_TSPE"), Importo_etichetta(spese).trimmed());
    // Instalments 1 to 4 (k / 4 = 0) go to the first text and 5 to 8 to the second; a skipped one
    // leaves no gap and moves no other across.
    QString scadenze[2];
    for (int k = 0; k < 8; ++k)
        if (t.rate[k] != 0 && !t.scadenze[k].trimmed().isEmpty())
            scadenze[k / 4] += Importo_etichetta(t.rate[k]).trimmed() + QStringLiteral("/") + t.scadenze[k].trimmed() +
                               QStringLiteral("  ");
    Imposta_etichetta(rep, QStringLiteral("LBS_SCADENZE14"), scadenze[0]);
    Imposta_etichetta(rep, QStringLiteral("LBS_SCADENZE58"), scadenze[1]);

    QString sconto_merce;
    if (t.sconto_merce != 0)
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : € ") +
                       Importo_etichetta(t.sconto_merce).trimmed() + QStringLiteral(" ") + iva_sconto_merce;
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);

    for (int k = 1; k <= 6; ++k)
        Imposta_etichetta(rep, QStringLiteral("LBS_TECO") + QString::number(k), QString());
    for (const char *nome : {"LBS_TECO", "LBS_BOLLI", "LBS_RITENUTA"})
        Imposta_etichetta(rep, QString::fromLatin1(nome), QString());
}

std::function<void(report::Report &, const Totali_fattura &)> Etichette_differite(Documento_fattura &doc)
{
    const QString iva_sconto_merce = Descrizione_iva_sconto_merce(doc.Tabella_di(QStringLiteral("TAB_MAG")),
                                                                  doc.Tabella_di(QStringLiteral("TAB_IVA")));
    // The description is copied once, but doc is held by reference: it must outlive the hook, and
    // the discounts are those of the invoice loaded when the hook is called.
    return [iva_sconto_merce, &doc](report::Report &rep, const Totali_fattura &t) {
        Etichette_fattura_differita(
            rep, t, iva_sconto_merce,
            Sconti_fattura_differita(doc.testata.sconto1, doc.testata.sconto2, doc.testata.scontopag));
    };
}

int Stampa_fatture_differite(Tabella &fatture, const Stampa_differite &s)
{
    const std::vector<uint32_t> record = Fatture_stampa_differite(fatture, s.voce);
    if (record.empty())
        return 0;
    Documento_fattura doc(QStringLiteral("_FATSTD"));
    if (!doc.Apri())
        return 0;
    Stampa_fattura st;
    st.nuovo = true;
    st.riepilogo_giacenze = s.riepilogo_giacenze ? 1 : 0;
    st.etichette = Etichette_differite(doc);
    report::PageList pagine;
    st.pagine = &pagine;
    Tabella &fatture_dati = doc.Tabella_di(QStringLiteral("FATTURE"));
    int stampate = 0;
    for (const uint32_t r : record) {
        // The try is inside the loop so that a table error on one invoice is shown and the others
        // are still attempted.
        try {
            const bool caricata = doc.Carica_record(r);
            // Loaded as for a change: the print keeps no lock.
            if (fatture_dati.Locked(r))
                fatture_dati.Unlock(r);
            if (caricata) {
                Descrizioni_stampa(doc, st);
                // The page count before and after tells whether the invoice printed anything; one
                // that adds no page is not counted.
                const size_t prima = pagine.pages.size();
                Stampa_documento_fattura(doc, doc.Totale_documento(Modo_totali::stampa), r, st);
                stampate += pagine.pages.size() > prima ? 1 : 0;
            }
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        doc.Nuovo();
    }
    doc.Chiudi();
    report::Report rep;
    // The model gone since the confirmation: said, not left as a print that never comes.
    if (pagine.pages.empty() || !Prepara_stampa_documento(rep, s.modello, s.riepilogo_giacenze)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del report di stampa."));
        return 0;
    }
    // Set after the model is prepared, so that it overrides the copies found there.
    if (s.voce == Stampa_inviate)
        rep.copies = 1;
    QString errore;
    // The page list is handed over here and must not be used afterwards. A false result without a
    // text shows no message, and the count is still returned.
    if (!rep.printPages(std::move(pagine), &errore) && !errore.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
        return 0;
    }
    return stampate;
}

} // namespace vorn
