// SupplierDocumentForm: the totals of the lines, the F8 summary and the
// print with its PDF copy, shared by supplier orders and quotes.

#include "documents/fornitori/documento_fornitore_form.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/ordini/conferme_ordini.h"
#include "lib/ordini/documento_fornitore.h"
#include "lib/ordini/stampa_ordini.h"
#include "platform/ui/controls.h"

#include <optional>

namespace vorn {

// Messages are the opposite of conferma: the summary passes false and gets them, a confirming
// caller does not. stato may be null, as the summary does when it has no use for the outcome.
void SupplierDocumentForm::Totali_fornitore(Totali_ordine &t, bool conferma, int *stato)
{
    Documento_fornitore &doc = Documento();
    Totali_righe_fornitore(doc.Buffer(), doc.Tabella_di(QStringLiteral("TAB_IVA")),
                           {.campo_qta = doc.Campo_quantita(),
                            .scontopag = AE_SCONTOPAG->value(),
                            .data = ME_DATA->date(),
                            .esenzione = ED_ESENZIONE->text(),
                            .messaggi = !conferma},
                           Regole_totali::documento, conferma, t, stato);
}

void SupplierDocumentForm::Riepilogo_totali()
{
    Documento_fornitore &doc = Documento();
    // The open test comes first so that the buffer is counted only on an open document.
    if (!doc.Aperto() || doc.Buffer().RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale ") + Regole().documento);
        return;
    }
    // Disabled until the summary has been opened; each path added below must reach the line that
    // enables it again.
    TB_TASTI->setEnabled(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Totale Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // The summary's rule: a VAT refusal is shown and the lines before it
    // stay in the totals.
    Totali_ordine t;
    // Held in an optional so that reset can end the wait cursor before the summary opens, instead
    // of at the end of the method.
    std::optional<Clessidra> clessidra(std::in_place);
    Totali_fornitore(t, false, nullptr);
    clessidra.reset();
    // Turns the typed discounts into a short label: the text "10,00 5,00" becomes "10,00+5,00" and
    // then "10+5", while "2,50" keeps its decimals. A zero value gives no label.
    const QString sconti = AE_SCONTOPAG->value() != 0
                               ? AE_SCONTOPAG->text().trimmed().replace(u' ', u'+').remove(QStringLiteral(",00"))
                               : QString();
    // The namespace is needed because inside the class the plain name finds this method, not the
    // type.
    const vorn::Riepilogo_totali righe = Righe_totali(t, sconti);
    SB_INFO->setPanelText(0, Testo_documento);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    Apri_riepilogo_totali(righe);
    TB_TASTI->setEnabled(true);
}

// Takes the print model's name from field campo of the first TAB_MAG record, or leaves it empty
// when the table has none. The table is left on that record.
Modello_cliente SupplierDocumentForm::Modello_fornitore(const char *campo, const QString &testata,
                                                        const QString &domanda)
{
    Tabella &mag = Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const Archivio_copie a = Archivio();
    Modello_cliente m;
    m.modello = mag.Eof() ? QString() : Campo_maiuscolo(mag, campo);
    m.testata = testata;
    m.pipeline_testata = QStringLiteral("PP_") + testata;
    m.mezzi = Regole().ordine;
    m.domanda_ristampa = domanda;
    m.tipo_cartella = a.cartella;
    m.nome_pdf = Nome_pdf_cliente(Numero_documento(), Data_documento(), a.parola_pdf);
    m.avvisi_pdf_brevi = true;
    // Only the option or a save and mail make the PDF.
    m.rifai_pdf_esistente = false;
    return m;
}

// Takes the supplier record and payment the form holds at this moment, so it must be called before
// they are cleared or changed.
Documento_stampa SupplierDocumentForm::Dati_stampa(uint32_t record_testata)
{
    return {.doc = Documento(),
            .record_testata = record_testata,
            .anagrafica = QStringLiteral("FORNITOR"),
            .pipeline_anagrafica = QStringLiteral("PP_FORNITOR"),
            .record_anagrafica = fornitore.record,
            .pagamento = pagamento};
}

// Prepares the per-print options and passes them on with the totals already worked out by the
// caller; nothing is recalculated here.
QString SupplierDocumentForm::Stampa_fornitore(const Modello_cliente &m, uint32_t record_testata,
                                               const Totali_ordine &t, int commessa_documento, bool nuovo, bool email,
                                               bool genera_pdf)
{
    Stampa_cliente s;
    s.nuovo = nuovo;
    s.genera_pdf = genera_pdf;
    s.email = email;
    QString descrizione;
    int trovata = 0;
    // With a number of 0 or less the search is skipped and trovata stays 0, so the print gets an
    // empty commessa. The same happens when the search finds nothing.
    if (commessa_documento > 0)
        Cerca_commessa(commessa_documento, descrizione, trovata, false, nullptr);
    s.commessa = trovata > 0 ? descrizione : QString();
    return Stampa_documento_fornitore(Dati_stampa(record_testata), m, s, t, m_imp.iva_sconto_merce, Data_documento(),
                                      true);
}

} // namespace vorn
