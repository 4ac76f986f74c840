#include "lib/documenti/stampa_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>

namespace vorn {

QString Importo_etichetta(double valore)
{
    return Formatta_picture(valore, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
}

void Imposta_etichetta(report::Report &rep, const QString &nome, const QString &valore)
{
    if (rep.element(nome))
        Imposta_elemento_report(rep, nome, valore, Elemento_label);
}

void Etichette_totali_documento(report::Report &rep, const Totali_etichette &t)
{
    const auto Importo_etichetta = [&t](double v) {
        const QString s = vorn::Importo_etichetta(v);
        return t.rifila ? s.trimmed() : s;
    };
    for (int k = 0; k < Riepilogo_iva::kMassimo; ++k) {
        const Riga_riepilogo_iva &r = t.riepilogo.righe[k];
        const QString n = QString::number(k + 1);
        const bool usata = k < t.riepilogo.usate;
        Imposta_etichetta(rep, QStringLiteral("LBS_TMER") + n, usata ? Importo_etichetta(r.merce) : QString());
        Imposta_etichetta(rep, QStringLiteral("LBS_TSCO") + n, usata ? Importo_etichetta(r.sconto) : QString());
        Imposta_etichetta(rep, QStringLiteral("LBS_TSPE") + n,
                          usata ? Importo_etichetta(r.esclusi + (t.spese_senza_marcate ? 0 : r.spese_marcate))
                                : QString());
        Imposta_etichetta(rep, QStringLiteral("LBS_TNET") + n, usata ? Importo_etichetta(r.merce_netta) : QString());
        Imposta_etichetta(rep, QStringLiteral("LBS_TIMP") + n, usata ? Importo_etichetta(r.imponibile) : QString());
        Imposta_etichetta(rep, QStringLiteral("LBS_TIVA") + n, usata ? Importo_etichetta(r.iva) : QString());
        Imposta_etichetta(rep, QStringLiteral("LBS_TECO") + n, Importo_etichetta(usata ? t.eco[size_t(k)] : 0));
        Imposta_etichetta(rep, QStringLiteral("LBS_ALI") + n, usata ? r.etichetta : QString());
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_SCONTI"), t.riepilogo.righe[0].sconti);
    Imposta_etichetta(rep, QStringLiteral("LBS_IVANONDET"),
                      t.iva_non_detraibile != 0 ? QStringLiteral("Iva non detraibile per il cliente € ") +
                                                      Importo_etichetta(t.iva_non_detraibile).trimmed()
                                                : QString());
    Imposta_etichetta(rep, QStringLiteral("LBS_TMER"), Importo_etichetta(t.tmer));
    Imposta_etichetta(rep, QStringLiteral("LBS_TSCO"), Importo_etichetta(t.tsco));
    Imposta_etichetta(rep, QStringLiteral("LBS_TSPE"), Importo_etichetta(t.tspe));
    Imposta_etichetta(rep, QStringLiteral("LBS_TNET"), Importo_etichetta(t.tnet));
    Imposta_etichetta(rep, QStringLiteral("LBS_TIMP"), Importo_etichetta(t.timp));
    Imposta_etichetta(rep, QStringLiteral("LBS_TIVA"), Importo_etichetta(t.tiva));
    Imposta_etichetta(rep, QStringLiteral("LBS_TOTGEN"), Importo_etichetta(t.tgen));
    if (t.con_eco)
        Imposta_etichetta(rep, QStringLiteral("LBS_TECO"), Importo_etichetta(t.teco));
}

bool Firma_documento(report::Report &rep, const QString &cartella, bool firma)
{
    if (!Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"), QString(), Elemento_immagine) ||
        cartella.isEmpty() || !Sessione_corrente().Firma_pad || !firma)
        return false;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nFirmare il Documento in digitale ?"), QStringLiteral(" Firma "),
                        36) != Si ||
        !Cattura_firma(QStringLiteral("PNG")))
        return false;
    Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"),
                            QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FIRMA.PNG")),
                            Elemento_immagine);
    return true;
}

QString Copia_pdf_documento(report::Report &rep, const QString &cartella, const QString &nome, Avvisi_pdf avvisi)
{
    const bool con_xml = avvisi == Avvisi_pdf::xml || avvisi == Avvisi_pdf::xml_breve;
    const bool brevi = avvisi == Avvisi_pdf::brevi || avvisi == Avvisi_pdf::xml_breve;
    // What a missing copy costs, as the messages tell it.
    const QString breve = con_xml ? QStringLiteral("Non sarà possibile allegare il documento PDF\nall'eventuale "
                                                   "documento XML.")
                                  : QStringLiteral("Non sarà possibile inviare l'eventuale Email.");
    const QString perso = con_xml
                              ? QStringLiteral(" - impossibile allegare il documento PDF al file XML\n - impossibile "
                                               "allegare il documento PDF all'eventuale Email.")
                              : QStringLiteral(" - non sarà possibile inviare l'eventuale Email.");
    const QString destinazione = QDir(cartella).filePath(nome);
    if (QFile::exists(destinazione) && !QFile::remove(destinazione)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") + cartella +
                         QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF PRECEDENTEMENTE GENERATO.\n\n") +
                         (brevi ? breve : QStringLiteral(" - file precedente non più attendibile\n") + perso));
        return {};
    }
    const QString scambio = QDir(Sessione_corrente().Area_comune_2).filePath(nome);
    if (QFile::exists(scambio) && !QFile::remove(scambio)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome +
                         (brevi ? QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE DI SCAMBIO.\n\n") + breve
                                : QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF DI SCAMBIO.\n\n - file non più "
                                                 "attendibile\n") +
                                      perso));
        return {};
    }
    while (!Report_in_pdf(rep, scambio)) {
        // Closed without a choice: the supplier documents retry, the others give up.
        const int scelta = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nErrore di creazione del documento in PDF.\n\nCosa fare ?"),
            QStringLiteral(" FILE PDF "), {QStringLiteral("Riprova"), QStringLiteral("Abbandona")});
        if (scelta == 2 || (scelta != 1 && avvisi != Avvisi_pdf::brevi)) {
            QFile::remove(scambio);
            return {};
        }
    }
    QString scritto;
    if (QFile::copy(scambio, destinazione))
        scritto = destinazione;
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") + cartella +
                         QStringLiteral("\n\nIMPOSSIBILE GENERARE IL FILE.\n\n") +
                         (avvisi == Avvisi_pdf::xml ? QStringLiteral("Non sarà possibile allegare il documento "
                                                                     "PDF\nall'eventuale documento XML o inviare "
                                                                     "l'Email.")
                                                    : breve));
    QFile::remove(scambio);
    return scritto;
}

void Etichette_pagato_banco(report::Report &rep, double totale)
{
    const QString zero = Importo_etichetta(0);
    for (int n = 1; n <= 6; ++n)
        Imposta_etichetta(rep, QStringLiteral("LBS_TECO%1").arg(n), zero);
    for (const char *nome : {"LBS_TECO", "LBS_BOLLI"})
        Imposta_etichetta(rep, QString::fromLatin1(nome), zero);
    const QString pagato =
        Formatta_picture(Arrotonda(2, totale), {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
    for (const char *nome : {"LBS_TOTGEN", "LBS_ACCONTO"})
        Imposta_etichetta(rep, QString::fromLatin1(nome), pagato);
    for (const char *nome : {"LBS_RITENUTA", "LBS_APAGARE", "LBS_IVA17TER", "LBS_IVANONDET", "LBS_DESCAGE",
                             "LBS_DESCCOM", "LBS_SCADENZE14", "LBS_SCADENZE58"})
        Imposta_etichetta(rep, QString::fromLatin1(nome), QString());
    Imposta_etichetta(rep, QStringLiteral("LBS_AREAIMG"), Sessione_corrente().Area_immagini + QStringLiteral("\\"));
}

namespace {

// The customer's rows of a table keyed MMCC (4) + SSSS (4) in its order 1.
template <class F> void Righe_conto(Tabella &t, int mmcc, int ssss, F &&riga)
{
    t.Refresh();
    t.SetOrder(1);
    t.SetSoftSeek(true);
    t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss; t.Skip(1))
        riga();
}

} // namespace

bool Apri_riepilogo_cliente(Tabella &riepilogo, const QString &file)
{
    return Apri_tabella_lavoro(riepilogo, file,
                               {{"ARTICOLO", 'C', 20, 0},
                                {"QTAINI", 'N', 13, 3},
                                {"QTACAR", 'N', 13, 3},
                                {"QTASCA", 'N', 13, 3},
                                {"QTAATT", 'N', 13, 3},
                                {"DESCART", 'C', 90, 0},
                                {"QTAIMB", 'N', 9, 0}});
}

int Riepilogo_giacenze_cliente(Tabella &r, Tabella &clidepar, Tabella &articoli, int mmcc, int ssss)
{
    int righe = 0;
    Righe_conto(clidepar, mmcc, ssss, [&] {
        const double residuo =
            Arrotonda(3, clidepar.GetDouble("QTAINI") + clidepar.GetDouble("QTACAR") - clidepar.GetDouble("QTASCA"));
        if (residuo <= 0 || Trova_articolo(clidepar.GetTrimString("ARTICOLO"), articoli) == 0 ||
            articoli.GetInteger("ATTMAGCLI") != 1)
            return;
        r.AppendBlank();
        r.ReplaceString("ARTICOLO", clidepar.GetTrimString("ARTICOLO"));
        for (const char *f : {"QTAINI", "QTACAR", "QTASCA"})
            r.ReplaceDouble(f, clidepar.GetDouble(f));
        r.ReplaceDouble("QTAATT", residuo);
        r.ReplaceString("DESCART", articoli.GetTrimString("DESC"));
        r.Commit();
        ++righe;
    });
    return righe;
}

int Riepilogo_imballi_cliente(Tabella &r, Tabella &imbcli, Tabella &imballi, int mmcc, int ssss, bool nuovo,
                              const QString &nota)
{
    r.Zap();
    int righe = 0;
    imballi.SetOrder(1);
    Righe_conto(imbcli, mmcc, ssss, [&] {
        const QString codice = imbcli.GetTrimString("IMBALLO").toUpper();
        const int giacenza = imbcli.GetLong("GIACENZA");
        if (giacenza <= 0 || codice.isEmpty() || !imballi.Seek(codice) ||
            imballi.GetTrimString("CODICE").toUpper() != codice)
            return;
        r.AppendBlank();
        r.ReplaceString("ARTICOLO", codice);
        r.ReplaceDouble("QTAIMB", giacenza);
        r.ReplaceString("DESCART", imballi.GetTrimString("IMBALLO"));
        r.Commit();
        ++righe;
    });
    if (righe % 2 == 1) {
        r.AppendBlank();
        r.Commit();
        ++righe;
    }
    if (!nuovo && righe > 0 &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Riepilogo Gacenze Imballi del Cliente  ?\n") + nota,
            QStringLiteral(" Stampa "), 292) != 6) {
        r.Zap();
        righe = 0;
    }
    return righe;
}

} // namespace vorn
