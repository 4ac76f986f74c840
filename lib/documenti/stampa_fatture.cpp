#include "lib/documenti/stampa_fatture.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/fattura_documento.h"
#include "lib/documenti/fattura_registrazione.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>

namespace vorn {

namespace {

constexpr int Si = 6;

} // namespace

QString Stampa_documento_fattura(Documento_fattura &doc, const Totali_fattura &t, uint32_t record,
                                 const Stampa_fattura &s)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, doc.causale.modulo, false))
        return {};
    Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
    Tabella &fatmov = doc.Tabella_di(QStringLiteral("FATMOV"));
    Tabella &clienti = doc.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &condpag = doc.Tabella_di(QStringLiteral("CONDPAG"));
    Tabella &articoli = doc.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mezzi = doc.Tabella_di(QStringLiteral("MEZZI"));
    Tabella &ditta = doc.Tabella_di(QStringLiteral("DITTA"));
    fatture.Refresh();
    fatture.Go(record);
    const int numero = fatture.GetInteger("NUMERO"), causale = fatture.GetInteger("CODCAUSA");
    const int contatore = fatture.GetInteger("CONTADOC");
    const QDate data = fatture.GetDate("DATA");
    const QString sezionale = fatture.GetTrimString("SEZIONALE");
    const QString tipo = fatture.GetTrimString("TIPO_CAUSA").toUpper();
    if (doc.cliente.record > 0)
        clienti.Go(doc.cliente.record);
    ditta.GoTop();
    const int pagamento = fatture.GetInteger("PAGAMENTO");
    const bool termini = pagamento > 0 && uint32_t(pagamento) <= condpag.RecCount();
    if (termini)
        condpag.Go(uint32_t(pagamento));

    // The stored lines of this invoice, in their key order.
    const int ordine = fatmov.IndexOrd();
    fatmov.Refresh();
    fatmov.SetOrder(1);
    const QString chiave = Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
    fatmov.SetScope(chiave, chiave);
    auto pp_testata = report::tablePipeline(QStringLiteral("PP_FATTURE"), fatture, true);
    auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), fatmov);
    auto pp_clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti, true);
    auto pp_condpag = report::tablePipeline(QStringLiteral("PP_CONDPAG"), condpag, true);
    auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), articoli, true);
    auto pp_mezzi = report::tablePipeline(QStringLiteral("PP_MEZZI"), mezzi, true);
    auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    pp_condpag->enabled = termini;
    pp_clienti->enabled = doc.cliente.record > 0;
    // Each line puts the article or vehicle of its code current.
    const int ordine_articoli = articoli.IndexOrd(), ordine_mezzi = mezzi.IndexOrd();
    articoli.SetOrder(1);
    mezzi.SetOrder(1);
    auto trova = [](Tabella &t, const QString &codice) {
        return !codice.isEmpty() && t.Seek(codice) &&
               t.GetTrimString("CODICE").compare(codice, Qt::CaseInsensitive) == 0;
    };
    pp_stampa->traversal = [&](report::Pipeline &) {
        const QString codice = fatmov.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const QString riga = fatmov.GetTrimString("TIPO").toUpper();
        const bool codificata = speciale.isEmpty() || speciale == u".7";
        pp_articoli->enabled = codificata && riga == u"A" && trova(articoli, codice);
        pp_mezzi->enabled = codificata && riga == u"M" && trova(mezzi, codice);
    };
    const std::initializer_list<report::Pipeline *> pipeline = {pp_testata.get(), pp_stampa.get(),   pp_clienti.get(),
                                                                pp_condpag.get(), pp_articoli.get(), pp_mezzi.get(),
                                                                pp_ditta.get()};
    for (report::Pipeline *pp : pipeline)
        rep.attach(pp);

    Etichette_totali_documento(
        rep, {t.riepilogo, t.merce, t.sconto, t.spese, t.netto, t.imponibile, t.iva, t.documento, t.iva_omaggi_im});
    QString sconto_merce;
    if (t.sconto_merce != 0) {
        Tabella &mag = doc.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : € ") +
                       Importo_etichetta(t.sconto_merce).trimmed() + QStringLiteral(" ") +
                       (mag.Eof() ? QString() : Campo_maiuscolo(mag, "SCO_MERCE"));
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);
    const bool ritenuta = doc.causale.ritenuta;
    Imposta_etichetta(rep, QStringLiteral("LBS_TECO"), Importo_etichetta(t.ecocontributo));
    Imposta_etichetta(rep, QStringLiteral("LBS_BOLLI"), Importo_etichetta(t.bolli_rate));
    Imposta_etichetta(rep, QStringLiteral("LBS_ACCONTO"), Importo_etichetta(t.acconto));
    Imposta_etichetta(rep, QStringLiteral("LBS_RITENUTA"), Importo_etichetta(ritenuta ? t.ritenuta : 0));
    const bool a_pagare = tipo.size() == 1 && QStringLiteral("FARDHLN").contains(tipo);
    Imposta_etichetta(
        rep, QStringLiteral("LBS_APAGARE"),
        Importo_etichetta(a_pagare ? Arrotonda(2, t.documento - t.acconto - (ritenuta ? t.ritenuta : 0)) : 0));
    Imposta_etichetta(rep, QStringLiteral("LBS_IVA17TER"),
                      t.split_payment ? QStringLiteral("Documento assoggettato a Split Payment (Scissione Pagamenti) "
                                                       "- Iva versata dal committente ai sensi dell’articolo 17-ter "
                                                       "D.P.R. 633/72")
                                      : QString());
    QString scadenze[2];
    for (int k = 0; k < 8; ++k)
        if (t.rate[k] != 0 && !t.scadenze[k].trimmed().isEmpty())
            scadenze[k / 4] += t.scadenze[k].trimmed() + QStringLiteral(" € ") +
                               Importo_etichetta(t.rate[k]).trimmed() + QStringLiteral("  ");
    Imposta_etichetta(rep, QStringLiteral("LBS_SCADENZE14"), scadenze[0]);
    Imposta_etichetta(rep, QStringLiteral("LBS_SCADENZE58"), scadenze[1]);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCAGE"), s.agente);
    Imposta_etichetta(rep, QStringLiteral("LBS_AREAIMG"), Area_immagini + QStringLiteral("\\"));
    Imposta_etichetta(rep, QStringLiteral("LBS_TIPOPAG"), s.pagamento.trimmed());
    Imposta_etichetta(rep, QStringLiteral("LBS_UTENTE"), Codice_utente + QStringLiteral(" - ") + Nome_utente);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCCOM"), s.commessa);
    QString inserito;
    Codice_utente_da_indice(doc.testata.operatore, inserito);
    Imposta_etichetta(rep, QStringLiteral("LBS_UTEINS"), inserito);

    // Signature: the template's picture, filled when the customer signs.
    const QString cartella = Cartella_documenti(data, QStringLiteral("FATTURE"), false);
    bool firmato = false;
    if (Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"), QString(), Elemento_immagine) &&
        !cartella.isEmpty() && Firma_pad && s.firma &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nFirmare il Documento in digitale ?"), QStringLiteral(" Firma "),
                        36) == Si &&
        Cattura_firma(QStringLiteral("PNG"))) {
        firmato = true;
        Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"),
                                QDir(Area_comune_2).filePath(QStringLiteral("FIRMA.PNG")), Elemento_immagine);
    }

    const QString stem = Nome_pdf_fattura(numero, data, sezionale, contatore, tipo);
    const QString nome = stem.isEmpty() ? QString() : stem.left(stem.size() - 4) + QStringLiteral(".PDF");
    const bool esisteva =
        !s.nuovo && !cartella.isEmpty() && !nome.isEmpty() && !File_in_cartella(cartella, nome).isEmpty();
    const bool stampa = s.nuovo || Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?"),
                                                   QStringLiteral(" Stampa "), 292) == Si;
    if (stampa) {
        QString errore;
        rep.print(&errore);
    }
    QString pdf;
    if (!cartella.isEmpty() && !nome.isEmpty() &&
        (s.genera_pdf_sempre || s.email || s.pdf_con_xml || firmato || esisteva)) {
        // An older copy written with another case goes first.
        for (const QString &f : QDir(cartella).entryList(QDir::Files))
            if (f.compare(nome, Qt::CaseInsensitive) == 0 && f != nome)
                QFile::remove(QDir(cartella).filePath(f));
        pdf = Copia_pdf_documento(rep, cartella, nome);
    }
    for (report::Pipeline *pp : pipeline)
        rep.detach(pp);
    fatmov.ClearScope();
    fatmov.SetOrder(ordine);
    articoli.SetOrder(ordine_articoli);
    mezzi.SetOrder(ordine_mezzi);
    return pdf;
}

} // namespace vorn
