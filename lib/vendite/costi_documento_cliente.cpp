/*
 * Turns the charge codes of a document's article lines into charge lines. Calcola_costi_documento
 * first has Raccogli_costi_documento gather the charges in memory, with a copy in a work table
 * when one is asked for, and appends lines only after that has succeeded, so a refused line leaves
 * the document's lines as they were. Riga_di_costo then decides quantity and price of a charge.
 * The ARTVAR record number (punta) ties the steps together: it identifies a code while adding up,
 * and as RECART on the new lines it shows later that the charges are already there.
 */
#include "lib/vendite/costi_documento_cliente.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "platform/table/table_error.h"

#include <QStringList>

#include <algorithm>
#include <string_view>
#include <vector>

namespace vorn {

namespace {

// Leaves the line, article and code tables on other records; on false costi may hold a partial
// result.
bool raccogliCosti(const Costi_documento &c, std::vector<Costo_documento> &costi)
{
    Tabella &b = *c.righe;
    Tabella &v = *c.artvar;
    Tabella &art = *c.articoli;
    // The customer's own lead-surcharge code replaces the articles'.
    QString piombo;
    c.tab_mag->Refresh();
    c.tab_mag->GoTop();
    // The customer's code counts only with SIGLA5 at ADD and a known customer; when ARTVAR lacks
    // it, it is dropped after the message and the article's own CODICEADD serves.
    if (!c.tab_mag->Eof() && Campo_maiuscolo(*c.tab_mag, "SIGLA5") == u"ADD" && c.record_cliente > 0) {
        c.clienti->Refresh();
        c.clienti->Go(c.record_cliente);
        piombo = Campo_maiuscolo(*c.clienti, "GRUPPO");
        if (!piombo.isEmpty() && Archivi_documento::Record_codice(v, piombo) == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Vari \"") + piombo +
                             QStringLiteral("\" per il calcolo Costo Addizionale Piombo, caricato\nnella scheda del "
                                            "Cliente è inesistente nella Tabella dei Codici Vari.\n\nVerrà "
                                            "eventualmente considerato quello presente nella scheda dell'articolo."));
            piombo.clear();
        }
    }
    art.Refresh();
    v.Refresh();
    costi.clear();
    if (c.totali)
        c.totali->Zap();
    auto costo = [&](uint32_t punta) -> Costo_documento * {
        for (Costo_documento &k : costi)
            if (k.punta == punta)
                return &k;
        return nullptr;
    };
    // The code's row of the work table, in the order the codes are met.
    auto scrivi = [&](const Costo_documento &k) {
        if (!c.totali)
            return;
        Tabella &t = *c.totali;
        // The row number is the code's place in costi plus one, found by address: k must be an
        // element of the vector, not a copy.
        const auto n = std::find_if(costi.begin(), costi.end(), [&k](const Costo_documento &x) { return &x == &k; });
        const uint32_t riga = uint32_t(n - costi.begin()) + 1;
        if (riga > t.RecCount()) {
            t.AppendBlank();
            t.ReplaceDouble("PUNTA", double(k.punta));
        } else {
            t.Go(riga);
        }
        t.ReplaceDouble("QTA", k.qta);
        t.ReplaceDouble("PREZZO", k.prezzo);
        t.ReplaceDouble("IMPORTO", k.importo);
        t.Commit();
    };
    const QString impossibile = QStringLiteral(" Impossibile Proseguire.");
    // One pass: per-unit charges, then (percentuali) the percentages.
    auto righe = [&](bool percentuali) {
        bool ok = true;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"A")
                continue;
            const double recart = b.GetDouble("RECART");
            if (recart < 1 || recart > art.RecCount())
                continue;
            // Gift lines are left out of the percentages only; per-unit charges still count them.
            if (percentuali && Unita_omaggio(b.GetString("UM")))
                continue;
            const QString articolo = b.GetTrimString("ARTICOLO");
            const double qta = b.GetDouble(c.campo_qta), importo = b.GetDouble("IMPORTO");
            art.Go(uint32_t(recart));
            QStringList codici;
            for (const char *campo : {"CODICETRA", "CODICECOB", "CODICEADD"}) {
                QString codice = Campo_maiuscolo(art, campo);
                // Only an article that has a CODICEADD gets the customer's code; an empty one
                // stays uncharged.
                if (!codice.isEmpty() && std::string_view(campo) == "CODICEADD" && !piombo.isEmpty())
                    codice = piombo;
                if (!codice.isEmpty())
                    codici << codice;
            }
            for (const QString &codice : codici) {
                const QString inizio = QStringLiteral("ATTENZIONE !\n\nCodice Vari \"") + codice +
                                       QStringLiteral("\" per il calcolo Costo, presente nell'articolo \"") + articolo +
                                       QStringLiteral("\"\n");
                if (qta <= 0 || (percentuali && importo <= 0)) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo \"") + articolo +
                                     (percentuali ? QStringLiteral("\"\ncon quantità o importo non specificato.")
                                                  : QStringLiteral("\"\ncon quantità non specificata.")) +
                                     impossibile);
                    // The break leaves this article's codes only; the following lines are still
                    // checked, so one pass can report several of them.
                    ok = false;
                    break;
                }
                const uint32_t rec = Archivi_documento::Record_codice(v, codice);
                if (rec == 0) {
                    Mostra_messaggio(inizio + QStringLiteral("ma inesistente nell'archivio dei Codici Vari.") +
                                     impossibile);
                    ok = false;
                    break;
                }
                v.Go(rec);
                const double prezzo = v.GetDouble("PREZZO"), percento = v.GetDouble("PER_PREZZO");
                // A code with a price is the per-unit pass's, one without the
                // percentage pass's.
                const bool senza_costo = percentuali ? prezzo == 0 && percento <= 0 : prezzo <= 0 && percento == 0;
                // A code with PREZZO 0 and PER_PREZZO 2 passes this test in the first pass but is
                // charged only in the second; both fields at 0 stop the run.
                if (senza_costo) {
                    Mostra_messaggio(inizio + QStringLiteral("senza specifica del costo o % di calcolo.") +
                                     impossibile);
                    ok = false;
                    break;
                }
                if (!percentuali && prezzo > 0) {
                    Costo_documento *k = costo(rec);
                    if (!k) {
                        costi.push_back({rec, 0, prezzo, 0});
                        // The pointer is taken after push_back, which may move the vector's
                        // elements.
                        k = &costi.back();
                    }
                    k->qta = Arrotonda(3, k->qta + qta);
                    k->importo = k->qta * k->prezzo;
                    scrivi(*k);
                } else if (percentuali && prezzo == 0) {
                    // Lines of 200,00 and 300,00 with 10 and 15 units at 2 % add 4,00 and 6,00:
                    // quantity 25, amount 10,00, price 0,40.
                    const double addebito = Calcola_percentuale(2, importo, percento);
                    Costo_documento *k = costo(rec);
                    if (!k) {
                        costi.push_back({rec, 0, 0, 0, true});
                        k = &costi.back();
                    }
                    k->qta = Arrotonda(3, k->qta + qta);
                    k->importo = Arrotonda(2, k->importo + addebito);
                    k->prezzo = k->importo / k->qta;
                    scrivi(*k);
                }
            }
        }
        return ok;
    };
    // The percentages are worked out only when the per-unit pass found nothing to refuse.
    if (!righe(false) || !righe(true))
        return false;
    if (c.totali) {
        // The figures as the work table holds them.
        Tabella &t = *c.totali;
        // Row i belongs to costi[i - 1], as rows are added in the same order; a price of 0,33333
        // comes back as 0,3333 from a field with four decimals.
        for (uint32_t i = 1; i <= t.RecCount() && i <= costi.size(); ++i) {
            t.Go(i);
            Costo_documento &k = costi[i - 1];
            k.qta = t.GetDouble("QTA");
            k.prezzo = t.GetDouble("PREZZO");
            k.importo = t.GetDouble("IMPORTO");
        }
    }
    if (costi.empty()) {
        Mostra_messaggio(QStringLiteral("Articoli con attivazione per calcolo costi inesistenti."));
        return false;
    }
    // A miscellaneous line already pointing at one of the gathered codes means that the charges
    // were added before; adding them again would double them.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"V")
            continue;
        if (costo(uint32_t(std::max(0.0, b.GetDouble("RECART"))))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCosti già presenti nel Documento. Non è possibile "
                                            "aggiungere nuovi costi.\n\nPer effettuare nuovamente il calcolo eliminare "
                                            "le righe relative ai costi."));
            return false;
        }
    }
    return true;
}

} // namespace

bool Raccogli_costi_documento(const Costi_documento &c, std::vector<Costo_documento> &costi)
{
    if (c.tabella_lavoro.isEmpty())
        return raccogliCosti(c, costi);
    Tabella t(c.tabella_lavoro);
    if (!Apri_tabella_lavoro(
            t, c.tabella_lavoro + QStringLiteral(".DBF"),
            {{"PUNTA", 'N', 6, 0}, {"QTA", 'N', 13, 3}, {"PREZZO", 'N', 15, 4}, {"IMPORTO", 'N', 15, 2}}))
        return false;
    // The request is constant, so a copy carries the pointer to the local table.
    Costi_documento con_tabella = c;
    con_tabella.totali = &t;
    bool ok = false;
    // A table error is shown and counts as a refusal here, so that the work table is still closed.
    try {
        ok = raccogliCosti(con_tabella, costi);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    t.Close();
    return ok;
}

// The price is kept when it gives back the amount at four decimals: 5,00 over 4 units is 1,25. An
// amount of 10,00 over 3000 units gives 0,0033, which makes 9,90, so the line becomes 1 x 10,00.
Quantita_prezzo_costo Riga_di_costo(const Costo_documento &k)
{
    const double importo = Arrotonda(2, k.importo);
    if (!k.percentuale || Arrotonda(2, k.qta * Arrotonda(4, k.prezzo)) == importo)
        return {k.qta, k.prezzo};
    return {1, importo};
}

bool Calcola_costi_documento(const Costi_documento &c)
{
    std::vector<Costo_documento> costi;
    if (!Raccogli_costi_documento(c, costi))
        return false;
    Tabella &b = *c.righe;
    Tabella &v = *c.artvar;
    Righe_caricamento nuove(b, {}, [&c](char segno) {
        if (c.importo_dettaglio)
            c.importo_dettaglio(segno);
    });
    for (const Costo_documento &k : costi) {
        v.Go(k.punta);
        const bool solo_importo = v.GetInteger("TIPOCODICE") == 1 && v.GetInteger("TIPOINP") == 1;
        nuove.Semplice(QStringLiteral("V"), v.GetTrimString("CODICE").toUpper());
        b.ReplaceString("DESC", v.GetTrimString("DESC"));
        b.ReplaceString("IVA", Campo_maiuscolo(v, "ALIQUOTA"));
        if (solo_importo) {
            b.ReplaceDouble("IMPORTO", Arrotonda(2, k.importo));
        } else {
            b.ReplaceString("UM", v.GetTrimString("UNITA_MISU").toUpper().leftJustified(2, u' ', true));
            const Quantita_prezzo_costo q = Riga_di_costo(k);
            b.ReplaceDouble(c.campo_qta, q.qta);
            b.ReplaceDouble("PREZZO", q.prezzo);
        }
        // RECART is what the check for charges already present compares at the next run.
        b.ReplaceDouble("RECART", k.punta);
        b.ReplaceDouble("TIPOCODICE", v.GetInteger("TIPOCODICE"));
        b.ReplaceDouble("TIPOINP", v.GetInteger("TIPOINP"));
        // ARTVAR goes back on the code for the callback, since the steps above may have moved it.
        if (c.completa_riga) {
            v.Go(k.punta);
            c.completa_riga();
        }
        nuove.Registra();
    }
    Mostra_messaggio(QStringLiteral("Calcolo Costi effettuato."));
    return true;
}

} // namespace vorn
