/*
 * Recomputes GIACENZA and GIAINI in IMBALLI and IMBCLI from the movements of IMBDET, or only
 * clears them when ripristina is false. Both tables are locked first, then the movements are
 * summed into two maps, one by IMBALLI record and one by customer and code. Clearing is the same
 * path with the maps left empty. The maps are compared with the tables, the differences are queued
 * in a Scrittura_calcolata, and Scrivi_ripristino writes them together.
 */
#include "lib/ripristini/ripristino_imballi.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/conti.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/sql/sql_connection.h"

#include <map>
#include <tuple>

namespace vorn {

namespace {

const QString kTitolo_imballi = QStringLiteral(" Imballi ");

// The job's progress without Esc: it shows on the caller's bar (if any) and
// is never left half way.
class Imballi_senza_esc final : public Avanzamento
{
public:
    // The bar is not owned and may be null: each call is then dropped or answered with 0 or an
    // empty text. It must outlive this object.
    explicit Imballi_senza_esc(Avanzamento *barra) : m_barra(barra) {}
    int pannelli() const override { return m_barra ? m_barra->pannelli() : 0; }
    QString testo(int pannello) const override { return m_barra ? m_barra->testo(pannello) : QString(); }
    void mostra(const QString &testo, int pannello) override
    {
        if (m_barra)
            m_barra->mostra(testo, pannello);
    }
    void inizia(const QString &titolo, bool clessidra) override
    {
        if (m_barra)
            m_barra->inizia(titolo, clessidra);
    }
    void termina() override
    {
        if (m_barra)
            m_barra->termina();
    }
    void domanda(const QString &testo) override
    {
        if (m_barra)
            m_barra->domanda(testo);
    }
    // The one call not passed on: the caller's bar is never asked, so an Esc there cannot stop the
    // loops below.
    bool abbandonato() override { return false; }
    void progresso(int posizione, int massimo) override
    {
        if (m_barra)
            m_barra->progresso(posizione, massimo);
    }

private:
    Avanzamento *m_barra;
};

} // namespace

Esito_ripristino Ripristina_imballi(bool ripristina, Avanzamento *avanzamento)
{
    Esito_ripristino esito;
    // Declared before op, which keeps its address, so that it is destroyed after it.
    Imballi_senza_esc senza_esc(avanzamento);
    Operazione_lunga op(&senza_esc, kTitolo_imballi, true);
    op.mostra(QStringLiteral(" Apertura File in corso"), 0);
    op.mostra(QStringLiteral(" Attendere ..."), 1);
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella imballi(QStringLiteral("IMBALLI")), imbcli(QStringLiteral("IMBCLI"));
    Blocchi_documento blocco;
    if (const Tabelle_prese presa = Prendi_tabelle_intere(catalogo, {&imballi, &imbcli}, blocco);
        presa != Tabelle_prese::Prese) {
        (presa == Tabelle_prese::Non_aperte ? esito.errore : esito.bloccato) = true;
        return esito;
    }

    // The new figures (GIACENZA, GIAINI) by packaging record and by customer
    // row; nothing is written yet.
    std::map<uint32_t, Figure> tipi;
    using Chiave = std::tuple<int, int, QString>;
    // Keyed by the trimmed upper case code, so movements that spell a code in different case end
    // in the same row.
    std::map<Chiave, Figure> clienti;
    if (ripristina) {
        op.mostra(QStringLiteral(" Selezione Fase 1/2 in corso"), 0);
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet righe;
        // TIPO is part of the grouping because it decides the sign, so one customer and code can
        // come back in several rows that are added up below.
        if (!sql.connect() || !sql.open(QStringLiteral("SELECT MMCC,SSSS,TIPO,IMBALLO, SUM(QTA) AS QTA1 FROM IMBDET "
                                                       "GROUP BY 1,2,3,4 ORDER BY 1,2,3"),
                                        righe)) {
            esito.errore = true;
            esito.testo_errore = sql.lastError();
            return esito;
        }
        op.mostra(QStringLiteral(" Selezione Fase 2/2 in corso"), 0);
        esito.righe = righe.recordCount();
        const bool finito = Scorri_righe(righe, op, [&] {
            const int mmcc = int(righe.getDouble("MMCC")), ssss = int(righe.getDouble("SSSS"));
            const int qta = int(righe.getDouble("QTA1"));
            const QString tipo = righe.getString("TIPO"), codice = righe.getString("IMBALLO").trimmed().toUpper();
            const int segno = Segno_movimento_imballi(tipo);
            // As the posting does: a line needs its packaging and its customer.
            if (codice.isEmpty() || qta == 0 || segno == 0 || mmcc <= 0 || ssss <= 0)
                return;
            Codice_cercato c{.codice = codice, .tabella = &imballi};
            const int r = Cerca_imballo(c);
            // A code not found in IMBALLI is left out of both maps, which keeps the packaging
            // totals equal to the sum of their customers.
            if (r <= 0)
                return;
            const bool iniziale = tipo.trimmed().toUpper() == QLatin1String("I");
            for (Figure *f : {&tipi[uint32_t(r)], &clienti[{mmcc, ssss, codice}]}) {
                f->numeri.resize(2);
                f->numeri[0] += segno * qta;
                if (iniziale)
                    f->numeri[1] += segno * qta;
            }
        });
        if (!finito) {
            esito.abbandonato = true;
            return esito;
        }
    }

    op.mostra(QStringLiteral(" Azzeramento progressivi in corso"), 0);
    Scrittura_calcolata scrittura({{.tabella = &imballi, .numeri = {"GIACENZA", "GIAINI"}, .decimali = {0, 0}},
                                   {.tabella = &imbcli, .numeri = {"GIACENZA", "GIAINI"}, .decimali = {0, 0}}});
    // The customer rows found by their key; the others are appended.
    std::map<uint32_t, Figure> righe_clienti;
    std::vector<std::pair<Chiave, Figure>> nuove;
    for (const auto &[k, f] : clienti) {
        const auto &[mmcc, ssss, codice] = k;
        // A result of 0 means that the customer has no row for this code yet.
        if (const uint32_t r = Trova_imballo_cliente(mmcc, ssss, codice, imbcli, true))
            righe_clienti[r] = f;
        else
            nuove.emplace_back(k, f); // also when its movements cancel out
    }
    imballi.Refresh();
    imbcli.Refresh();
    const int passi = int(imballi.RecCount() + imbcli.RecCount());
    int n = 0;
    // A customer row without movements goes, as the zeroing empties the
    // table and the restore recreates only the rows it posts to.
    const auto invariata = [](const Figure &f) { return f; };
    // n runs on through both calls, so the bar covers the two tables as one. In the second call
    // invariata leaves rows without movements untouched, since the loop below queues them for
    // removal and they should not be changed as well.
    if (!scrittura.Confronta(0, tipi, op, n, passi) ||
        !scrittura.Confronta(1, righe_clienti, op, n, passi, invariata)) {
        esito.abbandonato = true;
        return esito;
    }
    // When ripristina is false righe_clienti is empty, so every customer row not yet deleted goes.
    for (imbcli.GoTop(); !imbcli.Eof(); imbcli.Skip(1))
        if (!imbcli.IsDeleted() && !righe_clienti.count(imbcli.RecNo()))
            scrittura.Elimina(1, imbcli.RecNo());
    for (auto &[k, f] : nuove) {
        const auto [mmcc, ssss, codice] = k;
        // The search key pads the code to three characters, so "A" becomes "A" and two spaces. The
        // comparison puts the stored code in upper case because codice already is.
        scrittura.Accoda(1,
                         {.chiave = Chiave_conto(mmcc, ssss) + codice.leftJustified(3),
                          .uguale =
                              [&imbcli, mmcc, ssss, codice] {
                                  return imbcli.GetInteger("MMCC") == mmcc && imbcli.GetInteger("SSSS") == ssss &&
                                         imbcli.GetTrimString("IMBALLO").toUpper() == codice;
                              },
                          .riempi =
                              [&imbcli, mmcc, ssss, codice] {
                                  imbcli.ReplaceLong("MMCC", mmcc);
                                  imbcli.ReplaceLong("SSSS", ssss);
                                  imbcli.ReplaceString("IMBALLO", codice);
                              }},
                         f);
    }
    esito.modificati = int(scrittura.Cambi());
    // Tables that already agree with the movements count as a success with nothing written.
    if (Scrivi_ripristino(scrittura, kTitolo_imballi.trimmed(), op, esito))
        esito.scritto = esito.modificati > 0;
    return esito;
}

} // namespace vorn
