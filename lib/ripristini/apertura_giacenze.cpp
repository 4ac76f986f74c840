/*
 * Turns the stock held in one area's articles into inventory movements in another, in two phases.
 * The first walks the previous articles, asks the caller's questions and only fills containers:
 * lines to load, articles to import, sold quantities by current record. The second takes the
 * locks, queues the changed MEDIASETT figures in Scrittura_calcolata and, in the callback of its
 * Scrivi, appends the imported articles before the movements, whose lines need their record
 * numbers. A false from that callback fails the whole run. The VAT and movement helpers also serve
 * the vehicle opening.
 */
#include "lib/ripristini/apertura_giacenze.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <map>

namespace vorn {

namespace {

// Pads to 20 characters and cuts anything longer, so "AB" is sought as "AB" and 18 spaces. A cut
// key can land on another article, which is why the callers compare the whole code after the seek.
QString Chiave_codice(const QString &codice)
{
    return codice.leftJustified(20, u' ', true);
}

// The current article of that code (trimmed, upper case), 0 when missing.
uint32_t Trova_articolo(Tabella &articoli, const QString &codice)
{
    // The seek leaves articoli in order 1 and on another row, so a caller that needs a certain row
    // must go to it again.
    articoli.SetOrder(1);
    if (articoli.Seek(Chiave_codice(codice)) && articoli.GetTrimString("CODICE").toUpper() == codice &&
        !articoli.IsDeleted())
        return articoli.RecNo();
    return 0;
}

// QTA1..QTA32 of the article's row in the previous deposits, 0 without one.
double Somma_depositi(Tabella &depopre, const QString &codice, double qta[32])
{
    // Cleared before the seek, so an article with no deposit row leaves zeros rather than the
    // figures of the one before.
    std::fill(qta, qta + 32, 0.0);
    depopre.SetOrder(1);
    if (!depopre.Seek(QStringLiteral("A") + Chiave_codice(codice)) || depopre.GetTrimString("TIPO").toUpper() != u"A" ||
        depopre.GetTrimString("CODICE").toUpper() != codice)
        return 0;
    double somma = 0;
    for (int n = 1; n <= 32; ++n) {
        qta[n - 1] = depopre.GetDouble(("QTA" + std::to_string(n)).c_str());
        // Rounded at each step so that binary noise does not build up: 0.1 and 0.2 add up to 0.3
        // at three decimals, which the caller can compare with the stock.
        somma = Arrotonda(3, somma + qta[n - 1]);
    }
    return somma;
}

// One line to load, worked out before any write. A deposito of 0 means a movement without a
// deposit; otherwise it is the number of the QTA column, 1 to 32.
struct Riga_apertura
{
    QString codice;
    int deposito = 0;
    double quantita = 0;
    uint32_t precedente = 0; // record in ARTPRE
};

// An article the current area lacks and that importa accepted. Its record stays 0 until the write
// phase has appended it; the line loop then reads it from here instead of seeking.
struct Articolo_nuovo
{
    uint32_t precedente = 0;
    double venduto = 0;
    uint32_t record = 0; // once appended
};

} // namespace

// The preferred cost wins only when above zero, else the other is taken and floored at zero. With
// medio_prima, 0 and 4.50 give 4.50, while -1 and -2 fall to -2 and so to 0.
double Costo_apertura(double medio, double ultimo, bool medio_prima)
{
    const double c = medio_prima ? (medio > 0 ? medio : ultimo) : (ultimo > 0 ? ultimo : medio);
    return c > 0 ? c : 0;
}

// Only IVA_TROPPI_CODICI refuses the line; any other state lets it through. Messages are turned
// off because the caller returns the text of Rifiuto_iva_apertura in its result.
bool Iva_riga_apertura(Tabella &tab_iva, Riepilogo_iva &riepilogo, const QString &iva, double importo)
{
    Parametri_ripartizione_iva pi;
    pi.codice_riga = iva;
    pi.importo_prima = pi.importo_dopo = importo;
    pi.messaggi = false;
    Ripartizione_iva_riga(tab_iva, riepilogo, pi);
    return pi.stato != IVA_TROPPI_CODICI;
}

QString Rifiuto_iva_apertura(const QString &codice, const QString &iva)
{
    return QStringLiteral("ATTENZIONE ! Superato il numero massimo (10) di ripartizione IVA in un movimento.\n\n"
                          "Codice ") +
           codice + QStringLiteral(", codice IVA ") + iva.trimmed() +
           QStringLiteral(".\n\nMovimenti di apertura non generati.");
}

void Totali_apertura(const Riepilogo_iva &riepilogo, Testata_movimento_generato &h)
{
    // Starts from zero, so the same header can be totalled again without doubling. Slots of 100.00
    // with VAT 22.00 and 50.00 with VAT 5.00 give timp 150.00, tiva 27.00 and tgen 177.00.
    h.timp = h.tiva = 0;
    for (int k = 0; k < riepilogo.usate; ++k) {
        h.timp = Arrotonda(2, h.timp + riepilogo.righe[k].imponibile);
        h.tiva = Arrotonda(2, h.tiva + riepilogo.righe[k].iva);
    }
    h.tmer = h.tnet = h.timp;
    h.tgen = Arrotonda(2, h.timp + h.tiva);
}

bool Scrivi_movimento_apertura(const Tabelle_movimento_generato &tm, const Riepilogo_iva &riepilogo,
                               Testata_movimento_generato &h, const std::vector<Riga_movimento_generato> &linee,
                               int64_t &primo, int64_t &ultimo, int &movimenti)
{
    Totali_apertura(riepilogo, h);
    int64_t numero = 0;
    if (!Scrivi_movimento_generato(tm, h, linee, numero))
        return false;
    // A primo of 0 stands for no movement yet, so later ones leave it alone. The three counters
    // move only after a successful write.
    if (primo == 0)
        primo = numero;
    ultimo = numero;
    ++movimenti;
    return true;
}

// A read error or an Abbandona answer returns before the locks are asked for, so those exits have
// nothing to undo. Once Prendi has succeeded, the ways out release the locks explicitly.
Esito_apertura_giacenze Genera_apertura_giacenze(const Tabelle_apertura_giacenze &t,
                                                 const Parametri_apertura_giacenze &p,
                                                 const Domande_apertura_giacenze &d)
{
    using Stato = Esito_apertura_giacenze::Stato;
    Esito_apertura_giacenze esito;
    // The callbacks in d may be unset: without stato nothing is shown, without importa missing
    // articles stay out, without differenza an article that does not add up is skipped.
    auto stato = [&d](const QString &a, const QString &b) {
        if (d.stato)
            d.stato(a, b);
    };
    // Zero is never loaded; -3 counts only with p.negative.
    auto conta = [&p](double q) { return p.negative ? q != 0 : q > 0; };
    Tabella &pre = t.artpre, &articoli = t.articoli;
    // Runs to its end: the hourglass, the progress, no abandon.
    Operazione_lunga op(d.avanzamento, QStringLiteral(" Articoli "), true);
    op.senza_abbandono();
    int passo = 0;

    // Worked out first: the lines, the articles to import, the sold
    // quantities. Nothing is written until every question is answered.
    std::vector<Riga_apertura> righe;
    std::map<QString, Articolo_nuovo> nuovi; // by code
    std::map<QString, bool> rifiutati;       // asked once an article
    // Keyed by record: with deposits an article comes back once for each of its lines and just
    // stores the same figure again.
    std::map<uint32_t, double> venduti;      // current record -> MEDIASETT
    // The current record of a code, or its import (asked when something is
    // to load): 0 when it stays out.
    auto articolo = [&](const QString &codice, const QString &desc, uint32_t rec_pre, double venduto, bool carica) {
        // An article already in the current area gets its sold quantity even when carica is false
        // and no line follows. A missing one with nothing to load stays out without a question.
        if (const uint32_t r = Trova_articolo(articoli, codice)) {
            venduti[r] = venduto;
            return true;
        }
        if (nuovi.count(codice))
            return true;
        if (!carica || rifiutati.count(codice))
            return false;
        if (d.importa && d.importa(codice, desc)) {
            nuovi[codice] = {rec_pre, venduto, 0};
            return true;
        }
        rifiutati[codice] = true;
        return false;
    };
    try {
        for (Tabella *x : {&articoli, &pre, &t.tab_mag, &t.tab_iva, &t.causali, &t.movmag, &t.movdet, &t.depositi})
            x->Refresh();
        if (t.depopre)
            t.depopre->Refresh();
        if (!p.depositi) {
            stato(QStringLiteral(" Generazione in corso. Attendere ... "), {});
            // Walked by code, the order the lines keep in the movements. Here deposito stays 0, so
            // they form a single run, split only by the line limit.
            pre.SetOrder(1);
            for (pre.GoTop(); !pre.Eof(); pre.Skip(1)) {
                op.progresso(++passo, int(pre.RecCount()));
                const QString codice = pre.GetTrimString("CODICE").toUpper();
                if (codice.isEmpty() || pre.IsDeleted())
                    continue;
                const double q = pre.GetDouble("GIACENZA");
                const double venduto = std::max(0.0, pre.GetDouble("SCA_ULT_PE"));
                const uint32_t rec = pre.RecNo();
                const bool c = conta(q);
                if (articolo(codice, pre.GetTrimString("DESC"), rec, venduto, c) && c)
                    righe.push_back({codice, 0, q, rec});
                // Puts pre back on its row before the Skip, wherever the question may have left
                // it.
                pre.Go(rec);
            }
        } else {
            stato(QStringLiteral(" Verifiche in corso. Attendere ... "), {});
            std::vector<Riga_apertura> depositi;
            // Record order will do here, as the lines are sorted afterwards.
            pre.SetOrder(0);
            for (pre.GoTop(); !pre.Eof(); pre.Skip(1)) {
                op.progresso(++passo, int(pre.RecCount()));
                const QString codice = pre.GetTrimString("CODICE").toUpper();
                const double q = pre.GetDouble("GIACENZA");
                if (codice.isEmpty() || pre.IsDeleted() || !conta(q))
                    continue;
                stato({}, QStringLiteral(" ") + codice);
                double qta[32];
                const double somma = t.depopre ? Somma_depositi(*t.depopre, codice, qta) : 0;
                // When the deposits add up to the stock they are loaded as they stand, those below
                // zero included: 10 held as 12 in deposit 1 and -2 in deposit 2 gives two lines
                // that still make 10.
                if (Arrotonda(3, somma) == Arrotonda(3, q)) {
                    for (int n = 1; n <= 32; ++n)
                        if (qta[n - 1] != 0)
                            depositi.push_back({codice, n, qta[n - 1], pre.RecNo()});
                    continue;
                }
                // Deposito_1 loads the article's whole stock there and ignores its deposit
                // figures; Salta adds no line for it.
                const Scelta_differenza s =
                    d.differenza ? d.differenza(codice, pre.GetTrimString("DESC"), q, somma) : Scelta_differenza::Salta;
                if (s == Scelta_differenza::Abbandona) {
                    esito.stato = Stato::Abbandonato;
                    return esito;
                }
                if (s == Scelta_differenza::Deposito_1)
                    depositi.push_back({codice, 1, q, pre.RecNo()});
            }
            // By deposit, then code (as the work table's index).
            std::stable_sort(depositi.begin(), depositi.end(), [](const Riga_apertura &a, const Riga_apertura &b) {
                // The write loop opens a movement whenever deposito changes, so the lines of one
                // deposit must lie together. Being stable, the sort leaves rows with the same
                // deposit and code in record order.
                return a.deposito != b.deposito ? a.deposito < b.deposito : a.codice < b.codice;
            });
            stato(QStringLiteral(" Generazione in corso. Attendere ... "), {});
            for (const Riga_apertura &r : depositi) {
                // pre has moved on since the line was noted, so it goes back to that row for the
                // description and the sold quantity. An article refused at its first deposit is
                // refused at the others without a new question.
                pre.Go(r.precedente);
                const double venduto = std::max(0.0, pre.GetDouble("SCA_ULT_PE"));
                if (articolo(r.codice, pre.GetTrimString("DESC"), r.precedente, venduto, r.quantita != 0) &&
                    r.quantita != 0)
                    righe.push_back(r);
            }
        }
    } catch (const TableError &e) {
        esito.stato = Stato::Errore;
        esito.messaggio = QString::fromUtf8(e.what());
        return esito;
    }

    // The writes, in one bracket under the locks of every table written.
    const Tabelle_movimento_generato tm{.movmag = t.movmag,
                                        .movdet = t.movdet,
                                        .causali = t.causali,
                                        .articoli = articoli,
                                        .depositi = t.depositi,
                                        .tab_mag = t.tab_mag,
                                        .areedit = &t.areedit,
                                        .precedente = t.movpre,
                                        .ditta = &t.ditta};
    // The locks are listed first and requested by one Prendi, so a refusal leaves with nothing
    // written.
    Blocchi_documento blocchi;
    Blocchi_movimento_generato(blocchi, tm);
    blocchi.Tabella_intera(articoli);
    blocchi.Tabella_intera(t.depositi);
    if (!blocchi.Prendi()) {
        esito.stato = Stato::Bloccato;
        return esito;
    }
    Scrittura_calcolata scrittura({Tabella_calcolata{.tabella = &articoli, .numeri = {"MEDIASETT"}, .decimali = {3}}});
    for (const auto &[record, venduto] : venduti) {
        articoli.Go(record);
        // Only figures that differ are queued, so no changes at the test below means that
        // MEDIASETT already holds the worked-out values.
        if (scrittura.Leggi(0).numeri.at(0) != venduto)
            scrittura.Cambia(0, record, Figure{{venduto}, {}});
    }
    if (scrittura.Cambi() == 0 && nuovi.empty() && righe.empty()) {
        blocchi.Rilascia();
        esito.stato = Stato::Nulla;
        return esito;
    }
    QString errore, rifiuto;
    const auto scritto =
        scrittura.Scrivi(QStringLiteral("Apertura giacenze del ") + Data_testo(p.data), op, &errore, [&]() -> bool {
            // The posting bracket that Scrivi holds open while it runs this callback. The appends
            // go through it, so they are undone with the rest when the run fails.
            Registrazione *reg = Registrazione_corrente();
            // The imported articles: the previous record with its
            // progressives at zero, the sold quantity carried.
            for (auto &[codice, n] : nuovi) {
                pre.Go(n.precedente);
                reg->Accoda(articoli);
                Copia_record(articoli, pre, false);
                // Left as copied, the old stock would be counted beside the opening loads that
                // post it again. Fields the table does not have are skipped.
                for (const char *f : {"GIACENZA_I", "VALORE_I", "GIACENZA", "PRO_CAR_QU", "PRO_CAR_QC", "PRO_CAR_VA",
                                      "PRO_SCA_QU", "PRO_SCA_VA", "ROTAZIONE", "SCA_ULT_PE"})
                    if (articoli.FieldNum(f) > 0)
                        articoli.ReplaceDouble(f, 0);
                articoli.ReplaceDouble("MEDIASETT", n.venduto);
                articoli.Commit();
                n.record = articoli.RecNo();
            }
            // The movements: a new one at each deposit and after 500 lines.
            size_t i = 0;
            // The inner loop advances the same i and takes at least one row, so this loop ends
            // even when a pass yields no line. 1200 lines of one deposit become movements of 500,
            // 500 and 200.
            while (i < righe.size()) {
                const int deposito = righe[i].deposito;
                Testata_movimento_generato h;
                h.data = p.data;
                h.causale = p.causale;
                h.tipo = QStringLiteral("M");
                h.tipo_movimento = QStringLiteral("C");
                h.deposito_entrata = deposito;
                std::vector<Riga_movimento_generato> linee;
                Riepilogo_iva riepilogo;
                riepilogo.limite = Riepilogo_iva::kCapienza;
                for (; i < righe.size() && righe[i].deposito == deposito &&
                       int(linee.size()) < Parametri_apertura_giacenze::kRighe;
                     ++i) {
                    const Riga_apertura &r = righe[i];
                    op.progresso(int(i) + 1, int(righe.size()));
                    pre.Go(r.precedente);
                    const double costo =
                        Costo_apertura(pre.GetDouble("COS_MED_PO"), pre.GetDouble("COSTO_ULT"), p.costo_medio_prima);
                    // An imported article uses the record noted when it was appended; the others
                    // are sought again, now under the lock. One that is no longer found drops its
                    // line without failing the run.
                    const auto nuovo = nuovi.find(r.codice);
                    const uint32_t record =
                        nuovo != nuovi.end() ? nuovo->second.record : Trova_articolo(articoli, r.codice);
                    if (record == 0)
                        continue;
                    articoli.Go(record);
                    stato({}, deposito > 0 ? QStringLiteral(" Dep. %1 - %2").arg(deposito).arg(r.codice)
                                           : QStringLiteral(" ") + r.codice);
                    Riga_movimento_generato l;
                    l.articolo = articoli.GetTrimString("CODICE");
                    l.descrizione = articoli.GetTrimString("DESC");
                    l.um = articoli.GetTrimString("UNITA_MISU");
                    l.iva = articoli.GetTrimString("ALIQUOTA").toUpper().leftJustified(4, u' ', true);
                    l.gruppo = articoli.GetTrimString("GRUPPO").toUpper();
                    l.quantita = r.quantita;
                    l.prezzo = l.costo = costo;
                    // The cost keeps its decimals and only the amount is rounded: 3 pieces at
                    // 0.333 make 0.999 and so 1.00. A quantity below zero gives an amount below
                    // zero.
                    l.importo = l.netto = Arrotonda(2, r.quantita * costo);
                    l.record_articolo = record;
                    l.ultimo_costo = true;
                    // The refusal also gives up the movements already written in this run. rifiuto
                    // is what tells it from a failed write after Scrivi returns.
                    if (!Iva_riga_apertura(t.tab_iva, riepilogo, l.iva, l.importo)) {
                        rifiuto = Rifiuto_iva_apertura(l.articolo, l.iva);
                        return false;
                    }
                    linee.push_back(l);
                }
                if (linee.empty())
                    continue;
                if (!Scrivi_movimento_apertura(tm, riepilogo, h, linee, esito.primo, esito.ultimo, esito.movimenti))
                    return false;
                esito.righe += int(linee.size());
            }
            return true;
        });
    blocchi.Rilascia();
    if (scritto != Scrittura_calcolata::Esito::Scritto) {
        // The counters rose while the movements were being written, so they are cleared along with
        // them. A VAT refusal outranks the outcome of Scrivi and supplies the text.
        esito = {};
        esito.stato =
            !rifiuto.isEmpty() || scritto != Scrittura_calcolata::Esito::Bloccato ? Stato::Errore : Stato::Bloccato;
        esito.messaggio = !rifiuto.isEmpty() ? rifiuto : errore;
        return esito;
    }
    // Nulla here means that no line was loaded; MEDIASETT or imported articles may still have been
    // written.
    esito.stato = esito.righe > 0 ? Stato::Scritto : Stato::Nulla;
    return esito;
}

// Locks the current articles before reading them, so the figures compared are those that get
// replaced. The walk only queues changes and a single Scrivi writes them at the end.
int Riporta_venduto(Tabella &articoli, Tabella &artpre, Avanzamento *avanzamento)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Articoli "), true);
    op.senza_abbandono();
    Blocchi_documento blocchi;
    blocchi.Tabella_intera(articoli);
    if (!blocchi.Prendi())
        return -1;
    Scrittura_calcolata scrittura({Tabella_calcolata{.tabella = &articoli, .numeri = {"MEDIASETT"}, .decimali = {3}}});
    try {
        articoli.Refresh();
        artpre.Refresh();
        artpre.SetOrder(1);
        articoli.SetOrder(0);
        const int record = int(articoli.RecCount());
        int passo = 0;
        for (articoli.GoTop(); !articoli.Eof(); articoli.Skip(1)) {
            op.progresso(++passo, record);
            if (articoli.IsDeleted())
                continue;
            const QString codice = articoli.GetTrimString("CODICE").toUpper();
            // Starts from zero for each article, so a code with no match has its old MEDIASETT
            // cleared, and a sold quantity of -2 is stored as 0.
            double venduto = 0;
            if (!codice.isEmpty() && artpre.Seek(Chiave_codice(codice)) &&
                artpre.GetTrimString("CODICE").toUpper() == codice)
                venduto = std::max(0.0, artpre.GetDouble("SCA_ULT_PE"));
            if (scrittura.Leggi(0).numeri.at(0) != venduto)
                scrittura.Cambia(0, articoli.RecNo(), Figure{{venduto}, {}});
        }
    } catch (const TableError &) {
        return -1;
    }
    const auto scritto = scrittura.Scrivi(QStringLiteral("Riporto venduto anno precedente"), op);
    // Counts the articles whose figure changed, not those walked.
    return scritto == Scrittura_calcolata::Esito::Scritto ? int(scrittura.Cambi()) : -1;
}

} // namespace vorn
