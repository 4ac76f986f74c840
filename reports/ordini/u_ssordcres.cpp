/*
 * Lists the residuals of customer orders, lets the arrival mark of a line be switched from the
 * list, and prints with a last column chosen by the user. The base class runs the selection and
 * calls back here: Controlli restarts the row counter, Completa_riga numbers each work row and
 * adds the customer's balance, and the column methods extend the grid. Invio_riga passes the
 * chosen cell to Cambia_arrivato, which writes the mark to the order line and then brings the list
 * into step. Prepara_stampa adapts the layout to CB_SELEZIONE just before printing.
 */
#include "reports/ordini/u_ssordcres.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/residui_righe.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

namespace vorn {

TFM_SSORDCRES *FM_SSORDCRES = nullptr;

TFM_SSORDCRES::TFM_SSORDCRES(QWidget *owner)
    : Residui_clienti(
          owner,
          {.nome = QStringLiteral("FM_SSORDCRES"),
           .titolo = QStringLiteral(" Ordini Clienti - Residuo "),
           .esegui = QStringLiteral(" F10 - Visualizza")},
          {.modello = QStringLiteral("Ordini Clienti - Residui.RTM"),
           .personale = false,
           .excel = false,
           .stampa = QStringLiteral(" F9 - Stampa"),
           .attesa = QStringLiteral(" Selezione Ordini in corso ..."),
           .vuoto = QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."),
           .errore_esclusivo = true,
           .margini = true,
           .interno = &TFM_SSORDCRES::Layout_interno,
           .gruppi = {0, 1}},
          {.cliente = true,
           .lavoro = QStringLiteral("_ORDXRCL"),
           .tabella = &Tabella_residui_clienti,
           .filtri = {QStringLiteral("ED_CODISO"), QStringLiteral("ED_GRUPPO"), QStringLiteral("AE_COD_ZON"),
                      QStringLiteral("AE_COD_REG"), QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_STATUS"),
                      QStringLiteral("AE_COD_AGE")},
           .voce_lista = QStringLiteral("Salto pagina tra clienti"),
           .saldi = true})
{
    Costruisci();
    CB_SELEZIONE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELEZIONE"));
    // The position of each item is its meaning: Prepara_stampa uses the index as the column
    // choice, so a new order here needs the same change there.
    CB_SELEZIONE->addItems({QStringLiteral("Lotto"), QStringLiteral("Ubicazione"), QStringLiteral("Colore e Taglia")});
    Riga(QStringLiteral("Selezione campo"), {CB_SELEZIONE});
}

TFM_SSORDCRES::~TFM_SSORDCRES() = default;

bool TFM_SSORDCRES::Controlli()
{
    // Restarted before the base's check, so the rows of a new selection are numbered from 1 again
    // and do not continue the previous run.
    m_progressivo = 0;
    return Residui_clienti::Controlli();
}

void TFM_SSORDCRES::Completa_riga(Tabella &lavoro, Tabella &testata, Tabella &) const
{
    // Incremented before use, so the first row gets 1. Zero is thus left to mean a row without a
    // number, which Cambia_arrivato turns away.
    lavoro.ReplaceLong("PUNTADET", ++m_progressivo);
    lavoro.ReplaceDouble("SALDOCLI", Saldo_partner(int(testata.GetLong("MMCC")), int(testata.GetLong("SSSS"))));
}

std::vector<ui::GridColumn> TFM_SSORDCRES::Colonne_descrizione() const
{
    return {Colonna_lista(QStringLiteral("DBG_LIS"), "ARRIVATO", QStringLiteral("A"), 0, 'C', 24)};
}

std::vector<ui::GridColumn> TFM_SSORDCRES::Colonne_proprie() const
{
    const QString g = QStringLiteral("DBG_LIS");
    ui::GridColumn progressivo = Colonna_lista(g, "PUNTADET", QString(), 3, 'N', 60);
    // The row's detail number, read by the arrival flag (Segna_arrivato).
    ui::GridColumn dettaglio = Colonna_lista(g, "DETTAGLIO", QStringLiteral("Dettaglio"), 3, 'N', 60);
    // Hidden from the user but still part of the grid, because Cambia_arrivato reads both values
    // from the row through their columns.
    progressivo.visible = dettaglio.visible = false;
    return {Colonna_lista(g, "LOTTO", QStringLiteral("N° Lotto"), 3, 'N', 70, QStringLiteral("@ZE 999999")),
            progressivo, dettaglio};
}

QString TFM_SSORDCRES::Campi_articolo() const
{
    return QStringLiteral("A.UBICAZIONE");
}

bool TFM_SSORDCRES::Invio_riga(const QModelIndex &i)
{
    // False tells the caller that the cell was not handled here; on the arrival column the answer
    // is true even when the user then declines the change.
    if (i.column() != Lista()->Colonna(QStringLiteral("ARRIVATO")))
        return false;
    Cambia_arrivato(i);
    return true;
}

void TFM_SSORDCRES::Cambia_arrivato(const QModelIndex &i)
{
    auto valore = [&](const char *f) {
        return i.siblingAtColumn(Lista()->Colonna(QLatin1String(f))).data(ui::ValueRole);
    };
    const QString tipo = valore("TIPO").toString().trimmed().toUpper();
    const QString articolo = valore("ARTICOLO").toString().trimmed();
    const QString arrivato = valore("ARRIVATO").toString().trimmed().toUpper();
    // Negative values are raised to 0 first, as converting a negative double to an unsigned
    // integer is undefined; -1 becomes 0 and is refused by the test below.
    const uint32_t punta = uint32_t(std::max(0.0, valore("PUNTA").toDouble()));
    // The mark applies to lines of type A, or of type V with article ".2", that still have a
    // residual. A V line with another article, or an A line fully delivered, leaves without a
    // question.
    if (!(tipo == u"A" || (tipo == u"V" && articolo == u".2")) || valore("RESIDUO").toDouble() <= 0 || punta == 0 ||
        valore("PUNTADET").toDouble() <= 0)
        return;
    const bool attivo = arrivato == u"S";
    const QString domanda = attivo ? QStringLiteral("ATTENZIONE !\n\nSi vuole disattivare la voce ARRIVATO ?")
                                   : QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce ARRIVATO ?");
    if (Chiedi_conferma(domanda, QStringLiteral(" Modifica stato Arrivato "), 292) != Si)
        return;
    // The value shown travels with the request, so that the write can tell whether the line still
    // holds what the user saw when answering.
    const Richiesta_arrivato r{.record = punta,
                               .numero = int(valore("NUMERO").toDouble()),
                               .dettaglio = int(valore("DETTAGLIO").toDouble()),
                               .data = valore("DATA").toDate(),
                               .mostrato = arrivato};
    // The row shows what the line holds now: the new mark, or the other
    // workstation's when the line changed meanwhile (message shown).
    const Risultato_segno esito = Segna_arrivato(Righe_ordini(), r);
    // With other outcomes there is no value to show, so the row and the print command stay as they
    // were.
    if (esito.esito != Esito_segno::Scritto && esito.esito != Esito_segno::Cambiato)
        return;
    ui::RowsetModel &righe = Lista()->Righe();
    const int col_punta = Lista()->Colonna(QStringLiteral("PUNTA")),
              col_arrivato = Lista()->Colonna(QStringLiteral("ARRIVATO"));
    // The row is looked up by its record number, since i is an index of the grid's model and its
    // row number need not be the position in this rowset.
    for (int n = 0; n < righe.rowCount(); ++n)
        if (uint32_t(righe.row(n).values[size_t(col_punta)].toDouble()) == punta) {
            righe.setData(righe.index(n, col_arrivato), esito.valore, Qt::EditRole);
            break;
        }
    // The value was set on the rowset below, so the grid's own model announces the changed cell
    // for the view to redraw it.
    auto *g = Lista()->griglia->gridModel();
    emit g->dataChanged(i.siblingAtColumn(col_arrivato), i.siblingAtColumn(col_arrivato));
    // The print no longer matches the list.
    if (esito.esito == Esito_segno::Scritto)
        Mostra_comando(TB_PRINT, false);
}

void TFM_SSORDCRES::Prepara_stampa(report::Report &r)
{
    // The base prepares the layout first, so the visibility set below has the last word.
    Residui_clienti::Prepara_stampa(r);
    const int scelta = CB_SELEZIONE->currentIndex();
    for (report::PipelineDecl &p : r.layout().pipelines)
        if (p.name == u"PP_ARTICOLI")
            p.tag = scelta;
    // The last column: lot (0), location (1), colour and size (2).
    static const struct
    {
        const char *nome;
        int scelta;
    } colonne[] = {{"LBS_LOTTO", 0},  {"DB_LOTTO", 0},   {"LBS_UBICAZIONE", 1}, {"DB_UBICAZIONE", 1},
                   {"LBS_COLTAG", 2}, {"LBS_COLORE", 2}, {"LBS_TAGLIA", 2}};
    // Visibility is set both ways, on as well as off, so the result does not depend on what the
    // layout held before. With choice 1 the two UBICAZIONE elements show and the other five in the
    // table are hidden; elements not named in the table are left alone.
    for (report::Band &b : r.layout().bands)
        for (report::Element &e : b.elements)
            for (const auto &c : colonne)
                if (e.name.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
                    e.visible = c.scelta == scelta;
}

} // namespace vorn
