/*
 * Checks the invoices in a range of dates and numbers and lists the anomalies found. Interroga
 * empties two work tables and runs Verifica_fatture, which reports through callbacks: an anomaly
 * becomes a row of _XVERIF, a verified document a row of _XVERCON. Istruzione then supplies the
 * sorted query over _XVERIF. formShow must have created and opened both work tables first, and the
 * callbacks, the query and the reset all share them through m_t.
 */
#include "batch/u_sefatver.h"

#include "selezioni/selezione_documenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/verifica_fatture.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QDir>

namespace vorn {

TFM_SEFATVER *FM_SEFATVER = nullptr;

namespace {

// The callbacks in Interroga fill these fields by name, so layout and callbacks must change
// together. The totals have 15 positions including the point and 2 decimals, which leaves room for
// 999999999999.99.
const Campo_tracciato kCampi_verif[] = {{"NUMERO", 'N', 6, 0},   {"DATA", 'D', 8, 0},     {"CODCAUSA", 'N', 3, 0},
                                        {"MMCC", 'N', 4, 0},     {"SSSS", 'N', 4, 0},     {"PAGAMENTO", 'N', 3, 0},
                                        {"RAG_SOC", 'C', 30, 0}, {"DESCCAU", 'C', 30, 0}, {"NOTE", 'C', 80, 0},
                                        {"TGEN", 'N', 15, 2},    {"TIMP", 'N', 15, 2},    {"TIVA", 'N', 15, 2},
                                        {"CONTATORE", 'N', 2, 0}};
const Campo_tracciato kCampi_vercon[] = {{"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},    {"CODCAUSA", 'N', 3, 0},
                                         {"CONTATORE", 'N', 2, 0}, {"MMCC", 'N', 4, 0},    {"SSSS", 'N', 4, 0},
                                         {"RAG_SOC", 'C', 30, 0},  {"DESCCAU", 'C', 30, 0}};

} // namespace

// The two names that begin with an underscore are work tables created by formShow; the others are
// archives opened through Apri_archivi.
struct TFM_SEFATVER::Tabelle
{
    Tabella agenti{QStringLiteral("AGENTI")}, artvar{QStringLiteral("ARTVAR")}, causamag{QStringLiteral("CAUSAMAG")},
        clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")}, effetti{QStringLiteral("EFFETTI")},
        fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")}, maturato{QStringLiteral("MATURATO")},
        piacon{QStringLiteral("PIACON")}, tab_agg{QStringLiteral("TAB_AGG")}, tab_iva{QStringLiteral("TAB_IVA")},
        tab_mag{QStringLiteral("TAB_MAG")}, totfat{QStringLiteral("TOTFAT")}, verif{QStringLiteral("_XVERIF")},
        vercon{QStringLiteral("_XVERCON")};
};

// Finding no rows is the good outcome of this list, which is why the text for an empty result says
// the documents are OK.
TFM_SEFATVER::TFM_SEFATVER(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SEFATVER"),
                    .titolo = QStringLiteral(" Documenti - Verifica"),
                    .esegui = QStringLiteral(" F10 - Conferma la verifica"),
                    .pannelli = true},
                   {.modello = QStringLiteral("Documenti - Verifica.RTM"),
                    .griglia = false,
                    .excel = false,
                    .attesa = QStringLiteral(" Selezione Documenti in corso ..."),
                    .vuoto = QStringLiteral("Fine Verifica. Documenti OK."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SEFATVER::Layout_interno}),
      m_t(std::make_unique<Tabelle>())
{
    Riga(QString(), {Image4});
    // The selection places its fields through the lambda, which lends it this form's Riga; they
    // follow the row of Image4 added just before. The lambda keeps this, which holds because
    // m_documenti is a member of the form.
    m_documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
}

TFM_SEFATVER::~TFM_SEFATVER()
{
    // The global is cleared only if it still points here, so another instance that has set it in
    // formShow keeps it.
    if (FM_SEFATVER == this)
        FM_SEFATVER = nullptr;
}

bool TFM_SEFATVER::formShow()
{
    FM_SEFATVER = this;
    Tabelle &t = *m_t;
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella catalogo(QStringLiteral("TABM2"));
    // The steps run left to right and the first failure stops the rest: work tables created,
    // archives opened, work tables opened.
    if (!Crea_tabella_lavoro(
            t.verif, Tracciato_lavoro(area, QStringLiteral("_XVERIF.DBF"), kCampi_verif, std::size(kCampi_verif))) ||
        !Crea_tabella_lavoro(t.vercon, Tracciato_lavoro(area, QStringLiteral("_XVERCON.DBF"), kCampi_vercon,
                                                        std::size(kCampi_vercon))) ||
        !Apri_archivi(false,
                      {&t.agenti, &t.artvar, &t.causamag, &t.clienti, &t.condpag, &Ditta(), &t.effetti, &t.fatmov,
                       &t.fatture, &t.maturato, &t.piacon, &t.tab_agg, &t.tab_iva, &t.tab_mag, &t.totfat},
                      {}, catalogo, true) ||
        !Apri_file_tabella(t.verif, true, QStringLiteral("_XVERIF.DBF"), {}, area, true) ||
        !Apri_file_tabella(t.vercon, true, QStringLiteral("_XVERCON.DBF"), {}, area, true))
        return false;
    try {
        // STR pads the numbers to a fixed width, so the text order is also the numeric one:
        // counter 2 and number 45 give " 2    45", which sorts before counter 10.
        t.vercon.Index((QDir(area).filePath(QStringLiteral("_XVERCON.NTX"))).toStdString(),
                       QStringLiteral("STR(CONTATORE,2)+STR(NUMERO,6)"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    // Comes last because it empties the work tables and reads FATTURE for the selection, and it
    // skips tables that are not open.
    Azzera_variabili();
    return true;
}

void TFM_SEFATVER::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Tabelle &t = *m_t;
    for (Tabella *w : {&t.verif, &t.vercon})
        if (w->IsOpen()) {
            w->SetOrder(0);
            w->Zap();
        }
    if (t.fatture.IsOpen()) {
        // Azzera goes first, so that it does not clear what Date_da_testate then sets from
        // FATTURE.
        m_documenti->Azzera(t.fatture);
        m_documenti->Date_da_testate(t.fatture, 3);
    }
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

bool TFM_SEFATVER::Controlli()
{
    return m_documenti->Controlli();
}

// Returns false, without querying, on a table error or an abandoned check. Rows written up to then
// stay in the work tables until the next run or reset empties them.
bool TFM_SEFATVER::Interroga()
{
    Tabelle &t = *m_t;
    const Selezione_documenti::Limiti l = m_documenti->Limiti_effettivi();
    Selezione_verifica_fatture s{.dal = l.dal, .al = l.al, .da_numero = l.da, .a_numero = l.a};
    Esito_verifica_fatture esito;
    try {
        t.verif.SetOrder(0);
        t.verif.Zap();
        t.vercon.SetOrder(0);
        t.vercon.Zap();
        // The archives listed here are also in formShow and in the call below, so one added to the
        // check belongs in all three. The list in the call is positional, so its order counts.
        for (Tabella *x : {&t.fatture, &t.fatmov, &t.clienti, &t.causamag, &t.condpag, &t.agenti, &t.artvar, &t.tab_iva,
                           &t.tab_mag, &t.tab_agg, &t.piacon, &t.totfat, &t.effetti, &t.maturato})
            x->Refresh();
        Operazione_lunga op(Barra(), QStringLiteral(" Verifica "));
        Passo_operazione passo;
        QString testo;
        esito = Verifica_fatture(
            {&t.fatture, &t.fatmov, &t.clienti, &t.causamag, &t.condpag, &t.agenti, &t.artvar, &t.tab_iva, &t.tab_mag,
             &t.tab_agg, &t.piacon, &t.totfat, &t.effetti, &t.maturato},
            s,
            [&t](const Anomalia_fattura &x) {
                Tabella &w = t.verif;
                w.AppendBlank();
                w.ReplaceDouble("NUMERO", x.numero);
                w.ReplaceDate("DATA", x.data);
                w.ReplaceDouble("CODCAUSA", x.causale);
                w.ReplaceDouble("MMCC", x.mmcc);
                w.ReplaceDouble("SSSS", x.ssss);
                w.ReplaceDouble("PAGAMENTO", x.pagamento);
                w.ReplaceString("RAG_SOC", x.rag_soc);
                w.ReplaceString("DESCCAU", x.desccau);
                w.ReplaceString("NOTE", x.nota);
                w.ReplaceDouble("TGEN", x.tgen);
                w.ReplaceDouble("TIMP", x.timp);
                w.ReplaceDouble("TIVA", x.tiva);
                w.ReplaceDouble("CONTATORE", x.contatore);
                w.Commit();
            },
            [&t](const Documento_verificato &d) {
                Tabella &w = t.vercon;
                w.AppendBlank();
                w.ReplaceDouble("NUMERO", d.numero);
                w.ReplaceDate("DATA", d.data);
                w.ReplaceDouble("CODCAUSA", d.causale);
                w.ReplaceDouble("CONTATORE", d.contatore);
                w.ReplaceDouble("MMCC", d.mmcc);
                w.ReplaceDouble("SSSS", d.ssss);
                w.ReplaceString("RAG_SOC", d.rag_soc);
                w.ReplaceString("DESCCAU", d.desccau);
                w.Commit();
            },
            [&](const QString &fase, const QString &documento, bool esc) {
                // A null phase leaves the text on the bar as it is, while an empty string that is
                // not null would still replace it.
                if (!fase.isNull())
                    op.mostra(fase, 0);
                if (documento.isEmpty())
                    // A line: Esc polled at most every 100 ms.
                    return !esc || !passo.abbandonato(
                                       op, [&testo] { return testo; }, 1);
                // Kept for the line calls that follow, whose lambda returns this text. A new
                // document polls for abandonment directly, lines at the limited rate; with esc
                // false neither polls and the answer is to go on.
                testo = documento;
                op.mostra(documento, 1);
                return !esc || !op.abbandonato();
            });
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    if (esito.abbandonato)
        return false;
    return Interroga_lavoro(t.verif);
}

void TFM_SEFATVER::Istruzione(QString &sql, std::vector<SqlValue> &) const
{
    // Reads the work table from the same area in which formShow created it. The statement has no
    // placeholders, so the list of values is left untouched.
    sql = QStringLiteral("SELECT * FROM ") +
          Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("_XVERIF")) +
          QStringLiteral(" ORDER BY CONTATORE, NUMERO, DATA");
}

std::vector<std::pair<QString, QString>> TFM_SEFATVER::Etichette() const
{
    return {{QStringLiteral("LBS_INTE1"), m_documenti->Testo_intestazione() + QStringLiteral("     ")}};
}

} // namespace vorn
