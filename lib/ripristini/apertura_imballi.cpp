/*
 * Reads the previous customer balances into a list, notes the packaging types to copy in, then
 * writes everything under locks. The copies come first because posting a line needs the record of
 * its type in the current table. Then each run of lines of one customer takes a number, a header
 * in imbmov and its details in imbdet, each detail being posted at once through
 * Aggiorna_imballi_cliente. Registrazione is driven directly here: a failure during the writes
 * calls Annulla and resets the result, so it does not count movements that were undone.
 */
#include "lib/ripristini/apertura_imballi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/registrazioni/base/imballi_documento.h"
#include "platform/table/table_error.h"

#include <map>
#include <vector>

namespace vorn {

namespace {

// codice is not padded, so the comparison after the seek is what makes the match exact. The call
// changes the order and position of t.
uint32_t Trova_imballo(Tabella &t, const QString &codice)
{
    t.SetOrder(1);
    return t.Seek(codice) && t.GetTrimString("CODICE").toUpper() == codice && !t.IsDeleted() ? t.RecNo() : 0;
}

// One positive balance; mmcc and ssss together identify the customer.
struct Riga_imballo
{
    int mmcc = 0, ssss = 0;
    QString imballo;
    int quantita = 0;
};

} // namespace

Esito_apertura_imballi Genera_apertura_imballi(const Tabelle_apertura_imballi &t, const QDate &data,
                                               const std::function<void(const QString &)> &stato,
                                               Avanzamento *avanzamento)
{
    using Stato = Esito_apertura_imballi::Stato;
    Esito_apertura_imballi esito;
    std::vector<Riga_imballo> righe;
    std::map<QString, uint32_t> da_copiare; // code -> record in the previous IMBALLI
    try {
        for (Tabella *x : {&t.imballi, &t.imbcli, &t.imbdet, &t.imbmov, &t.tab_mag, &t.imbpre, &t.clipre})
            x->Refresh();
        // Movements are cut where mmcc or ssss changes, so a customer's rows must follow one
        // another in this order; scattered rows would become several movements.
        t.clipre.SetOrder(1);
        const int totale = int(t.clipre.RecCount());
        int passo = 0;
        if (avanzamento)
            avanzamento->progresso(0, totale);
        for (t.clipre.GoTop(); !t.clipre.Eof(); t.clipre.Skip(1)) {
            if (t.clipre.IsDeleted())
                continue;
            if (avanzamento)
                avanzamento->progresso(++passo, totale);
            const Riga_imballo r{t.clipre.GetInteger("MMCC"), t.clipre.GetInteger("SSSS"),
                                 t.clipre.GetTrimString("IMBALLO").toUpper(), t.clipre.GetInteger("GIACENZA")};
            if (stato)
                stato(QStringLiteral(" ") + Numero_con_zeri(r.mmcc, 4) + QStringLiteral("-") +
                      Numero_con_zeri(r.ssss, 4) + QStringLiteral(" / ") + r.imballo);
            if (r.imballo.isEmpty() || r.quantita <= 0 || r.mmcc <= 0 || r.ssss <= 0)
                continue;
            const uint32_t riga = t.clipre.RecNo();
            // A type the current table lacks is looked for in the previous one; once found, later
            // rows meet it in da_copiare and skip the search.
            if (!Trova_imballo(t.imballi, r.imballo) && !da_copiare.count(r.imballo)) {
                const uint32_t p = Trova_imballo(t.imbpre, r.imballo);
                if (p == 0) {
                    t.clipre.Go(riga);
                    continue; // in neither year
                }
                da_copiare[r.imballo] = p;
            }
            t.clipre.Go(riga);
            righe.push_back(r);
        }
    } catch (const TableError &e) {
        esito.stato = Stato::Errore;
        esito.messaggio = QString::fromUtf8(e.what());
        return esito;
    }
    if (righe.empty())
        return esito;

    Blocchi_documento blocchi;
    for (Tabella *x : {&t.imballi, &t.imbcli, &t.imbdet, &t.imbmov})
        blocchi.Tabella_intera(*x);
    // From tab_mag only the N_MOVIMB counter is written, so one record is locked instead of the
    // whole table.
    blocchi.Record(t.tab_mag, 1);
    if (!blocchi.Prendi()) {
        esito.stato = Stato::Bloccato;
        return esito;
    }
    // Declared after blocchi and so destroyed before it on every return: the lock object outlives
    // the bracket.
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Apertura imballi del ") + Data_testo(data), Sessione_corrente().Area_1)) {
        esito.stato = Stato::Errore;
        return esito;
    }
    try {
        for (const auto &[codice, p] : da_copiare) {
            t.imbpre.Go(p);
            reg.Accoda(t.imballi);
            Copia_record(t.imballi, t.imbpre, false);
            // The lines posted below bring the stock back, so the copied figure would count twice.
            t.imballi.ReplaceDouble("GIACENZA", 0);
            t.imballi.ReplaceDouble("GIAINI", 0);
            t.imballi.Commit();
        }
        for (size_t i = 0; i < righe.size();) {
            const int mmcc = righe[i].mmcc, ssss = righe[i].ssss;
            // Asked for again at each customer, when the counter and header of the one before are
            // already written. A number outside 1 to 999999, or a counter that cannot be written,
            // undoes the whole run.
            const int64_t n = Numero_libero_imballi(t.tab_mag, t.imbmov);
            t.tab_mag.GoTop();
            if (n <= 0 || n > 999999 || !Scrivi_contatore(t.tab_mag, t.tab_mag.RecNo(), "N_MOVIMB", double(n))) {
                reg.Annulla(false);
                esito = {};
                esito.stato = Stato::Bloccato;
                return esito;
            }
            reg.Accoda(t.imbmov);
            t.imbmov.ReplaceDouble("NUMERO", double(n));
            t.imbmov.ReplaceDate("DATA", data);
            t.imbmov.ReplaceString("TIPO", QStringLiteral("I"));
            t.imbmov.ReplaceDouble("MMCC", mmcc);
            t.imbmov.ReplaceDouble("SSSS", ssss);
            t.imbmov.Commit();
            for (; i < righe.size() && righe[i].mmcc == mmcc && righe[i].ssss == ssss; ++i) {
                const Riga_imballo &r = righe[i];
                reg.Accoda(t.imbdet);
                t.imbdet.ReplaceDouble("NUMERO", double(n));
                t.imbdet.ReplaceDate("DATA", data);
                t.imbdet.ReplaceString("TIPO", QStringLiteral("I"));
                t.imbdet.ReplaceDouble("MMCC", mmcc);
                t.imbdet.ReplaceDouble("SSSS", ssss);
                t.imbdet.ReplaceString("IMBALLO", r.imballo);
                t.imbdet.ReplaceDouble("QTA", r.quantita);
                t.imbdet.Commit();
                // The type's record is sought at each line, since a copied type has one only from
                // the loop above. A failure here also undoes the customers already done.
                if (!Aggiorna_imballi_cliente(t.imballi, t.imbcli,
                                              {.applica = true,
                                               .imballo = r.imballo,
                                               .tipo_movimento = QStringLiteral("I"),
                                               .quantita = r.quantita,
                                               .record_imballo = Trova_imballo(t.imballi, r.imballo),
                                               .mmcc = mmcc,
                                               .ssss = ssss})) {
                    reg.Annulla(false);
                    esito = {};
                    esito.stato = Stato::Bloccato;
                    return esito;
                }
                ++esito.righe;
            }
            if (esito.primo == 0)
                esito.primo = int(n);
            esito.ultimo = int(n);
            ++esito.movimenti;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito = {};
        esito.stato = Stato::Errore;
        esito.messaggio = QString::fromUtf8(e.what());
        return esito;
    }
    // The result becomes Scritto only after the bracket has closed; a failure to close it reports
    // Errore with no text.
    if (!reg.Termina()) {
        esito = {};
        esito.stato = Stato::Errore;
        return esito;
    }
    esito.stato = Stato::Scritto;
    return esito;
}

} // namespace vorn
