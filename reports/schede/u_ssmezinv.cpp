/*
 * Lists the vehicle frames, or in summary the models, with stock, commitment, opening balance,
 * receipts and issues, in a grid and in a report. Controlli settles in m_periodo whether a period
 * applies, Interroga hands the selections to Calcola_inventario_mezzi together with an emptied
 * work table, and Istruzione gives the query for the result. Dopo_risultato, Etichette and the
 * print read m_periodo and the combo boxes again to choose columns and headings, so these must
 * still describe the run that made the rows. The report learns the list type and the mode from two
 * pipeline tags, set in Prepara_stampa and Pipeline_stampa.
 */
#include "reports/schede/u_ssmezinv.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/inventario_mezzi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QKeyEvent>
#include <QLabel>

#include <cmath>

namespace vorn {

namespace {

constexpr uint32_t kColore_senza_costo = 13293051;         // no cost, or a stock a frame cannot have
constexpr uint32_t kColore_giacenza_incoerente = 13035775; // stock its progressives do not explain

} // namespace

// Set in formShow and cleared by the destructor, so it is null until a form has been shown.
TFM_SSMEZINV *FM_SSMEZINV = nullptr;

// The tables the run works on. Interroga hands MOVDET, FATMOV and BOLMOV over as lines, paired
// with MOVMAG, FATTURE and BOLLE as their headings. _MEZXINV is the work table: it is emptied at
// each reset and before each calculation, so nothing in it outlives a run.
struct TFM_SSMEZINV::Tabelle
{
    Tabella mezzi{QStringLiteral("MEZZI")}, telai{QStringLiteral("MEZZITEL")}, causamag{QStringLiteral("CAUSAMAG")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, fatmov{QStringLiteral("FATMOV")},
        fatture{QStringLiteral("FATTURE")}, bolmov{QStringLiteral("BOLMOV")}, bolle{QStringLiteral("BOLLE")},
        officina{QStringLiteral("OFFICINA")}, contratt{QStringLiteral("CONTRATT")}, ordmovc{QStringLiteral("ORDMOVC")},
        fornitor{QStringLiteral("FORNITOR")}, tab_dep{QStringLiteral("TAB_DEP")}, tab_mag{QStringLiteral("TAB_MAG")},
        inventario{QStringLiteral("_MEZXINV")};
};

TFM_SSMEZINV::TFM_SSMEZINV(QWidget *owner)
    : Lista_inventario(owner,
                       {.nome = QStringLiteral("FM_SSMEZINV"),
                        .titolo = QStringLiteral(" Mezzi - Inventario"),
                        .esegui = QStringLiteral(" F10 - Visualizza"),
                        .una_pagina = true},
                       {.modello = QStringLiteral("Mezzi - Inventario Esteso.RTM"),
                        .personale = false,
                        .excel = false,
                        .stampa = QStringLiteral(" F9 - Stampa"),
                        .attesa = QStringLiteral(" Selezione Mezzi in corso ..."),
                        .vuoto = QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."),
                        .titolo_excel = QStringLiteral("INVENTARIO MEZZI"),
                        .margini = true,
                        .interno = &TFM_SSMEZINV::Layout_interno,
                        // The designer stays open beside the form, the selections kept.
                        .designer_aperto = true,
                        .designer_azzera = false}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_STAMPA->setToolTip(QStringLiteral("F9 - Conferma la stampa"));
    // The selection block takes two tables of m_t, so m_t has to exist before it and outlive it.
    // The lambda lets the block place its own rows on this form through Riga, in line with the
    // ones added below.
    m_mezzi = std::make_unique<Selezione_articoli>(
        dxTS_DATI, m_t->mezzi, m_t->fornitor,
        Selezione_articoli::Impostazioni{.mezzi = true,
                                         .ordini = 2,
                                         .fornitore_forab = true,
                                         .intervallo_memorizzato = false,
                                         .lista_fornitori = Selezione_articoli::Impostazioni::Lista_fornitori::Generica,
                                         .lista_mezzi_generica = true,
                                         .codici_generici = true},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    Primo_campo_da(m_mezzi->CB_TIPOORD);
    Riga(QString(), {Image4});
    ED_MARCA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_MARCA"), 15);
    Riga(QStringLiteral("Marca Telaio"), {ED_MARCA});
    // The period counts only when both dates are valid; Controlli decides it.
    ME_DADATA = Data("ME_DADATA");
    ME_ADATA = Data("ME_ADATA");
    Riga(QStringLiteral("Selezione periodo"),
         {new QLabel(QStringLiteral("Se periodo totale non selezionare\nle date."), dxTS_DATI)});
    Riga(QStringLiteral("Da data"), {ME_DADATA, new QLabel(QStringLiteral("A data"), dxTS_DATI), ME_ADATA});
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    // The position, not the text, is passed to the calculation and the query and tested elsewhere:
    // 1 is the starting choice, 2 hides the commitment columns in grid and print, and anything
    // above 1 is refused together with a period. Reordering the entries means changing all those
    // places.
    CB_GIACENZATEL =
        combo("CB_GIACENZATEL", {QStringLiteral("Tutti"), QStringLiteral("in giacenza"),
                                 QStringLiteral("in giacenza - impegnati"), QStringLiteral("impegnati da contratto"),
                                 QStringLiteral("impegnati da ordine"), QStringLiteral("impegnati")});
    Riga(QStringLiteral("Giacenza Telai"), {CB_GIACENZATEL});
    // Position 0 lists frames and 1 lists models. The same number becomes the PP_DITTA tag that
    // the report's visibility rules test.
    CB_TIPOLISTA = combo("CB_TIPOLISTA", {QStringLiteral("Dettagliata"), QStringLiteral("Riepilogativa x mezzo")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_COSTO = combo("CB_COSTO", {QStringLiteral("Telaio"), QStringLiteral("Telaio + altro"),
                                  QStringLiteral("Telaio + officina"), QStringLiteral("Telaio + altro + officina")});
    Riga(QStringLiteral("Costo"), {CB_COSTO});
    // Left empty here: Carica_depositi receives it at each reset.
    CB_DEPOSITO = combo("CB_DEPOSITO", {});
    Riga(QStringLiteral("Deposito"), {CB_DEPOSITO});
    // Shared by the four flags below, so 0 has the same meaning for all of them: no filter, and
    // nothing added to the print headings.
    const QStringList flag{QStringLiteral("Tutti"), QStringLiteral("No"), QStringLiteral("Si")};
    CB_USATO = combo("CB_USATO", flag);
    CB_CVEND = combo("CB_CVEND", flag);
    Riga(QStringLiteral("Usato"), {CB_USATO, new QLabel(QStringLiteral("C/Vendita"), dxTS_DATI), CB_CVEND});
    CB_CESPO = combo("CB_CESPO", flag);
    CB_KMZERO = combo("CB_KMZERO", flag);
    Riga(QStringLiteral("C/Esp.ne"), {CB_CESPO, new QLabel(QStringLiteral("Km zero"), dxTS_DATI), CB_KMZERO});

    const QString g = QStringLiteral("DBG_LIS");
    // Titles are read as UTF-8 because some hold accented letters, such as "Qtà"; the pictures are
    // plain ASCII.
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    // Pictures for quantities with thousands separators, for plain numbers and for values with two
    // decimals.
    const char *q = "@ZE 999.999.999", *n = "@ZE 999999", *v = "@ZE 9.999.999.999,99";
    // The number after the title is the index of the column's band in the list further down:
    // COSTOTEL with 1 stands under "Giacenza", VALORE_I with 3 under "Inizio anno". Since titles
    // such as "Qtà" and "Valore" repeat, the band is what tells the columns apart. A band inserted
    // in the middle shifts these numbers and the indexes used in Dopo_risultato.
    std::vector<ui::GridColumn> c{col("DESCUPP", "Mezzo", 0, 'C', 240),
                                  col("TELAIO", "Telaio", 0, 'C', 150),
                                  col("DESCTEL", "Descrizione", 0, 'C', 200),
                                  col("GIACENZA", "Qtà", 1, 'N', 60, q),
                                  col("COSTOTEL", "Valore", 1, 'N', 100, v),
                                  col("IMPEGTEL", "Qtà", 2, 'N', 60, q),
                                  col("NRIF", "N° Rifer.", 2, 'N', 70, n),
                                  col("TRIF", "Ordine/Contratto", 2, 'C', 40),
                                  col("GIACENZA_I", "Qtà", 3, 'N', 95, q),
                                  col("VALORE_I", "Valore", 3, 'N', 100, v),
                                  col("PRO_CAR_QU", "Qtà", 4, 'N', 60, q),
                                  col("PRO_CAR_VA", "Valore", 4, 'N', 100, v),
                                  col("DATA_U_CAR", "Ultima entrata", 4, 'D', 80),
                                  col("PRO_SCA_QU", "Qtà", 5, 'N', 60, q),
                                  col("PRO_SCA_VA", "Valore", 5, 'N', 100, v),
                                  col("DATA_U_SCA", "Ultima uscita", 5, 'D', 80),
                                  col("SENZACOSTO", "Numero", 6, 'N', 60, n)};
    for (ui::GridColumn &k : c) {
        // Only the model goes to the group panel.
        k.canGroup = k.field == u"DESCUPP";
        // A frame code cannot be summed, so this column counts rows instead, both per group and at
        // the foot. The count arrives as a double and is shown as a whole number.
        if (k.field == u"TELAIO") {
            k.footerSummary = k.groupSummary = ui::Summary::Count;
            k.summaryText = [](double x) { return QString::number(qint64(x)); };
        }
        // NRIF is numeric but identifies an order or contract, so adding it up would mean nothing.
        if (k.type == 'N' && k.field != u"NRIF")
            Piede_somma(k);
        // Quantities and counts sum as whole numbers ("#0").
        if (k.type == 'N' && k.field != u"COSTOTEL" && k.field != u"VALORE_I" && !k.field.endsWith(u"_VA"))
            k.summaryText = [](double x) { return QString::number(qint64(std::llround(x))); };
        // The colour sits on the value but depends on another column, SENZACOSTO. The test is "at
        // least 1" because a summary row stands for a whole model and can count several frames
        // without cost.
        if (k.field == u"COSTOTEL")
            k.rowColor = [](const ui::GridRow &r) {
                return r.value(QStringLiteral("SENZACOSTO")).toDouble() >= 1 ? ui::bgrColor(kColore_senza_costo)
                                                                             : QColor();
            };
        if (k.field == u"GIACENZA")
            // A frame's stock is 0 or 1; a stock its progressives do not
            // explain stands out.
            k.rowColor = [this](const ui::GridRow &r) {
                auto v = [&r](const char *f) { return r.value(QString::fromLatin1(f)).toDouble(); };
                const double g = v("GIACENZA");
                // Tested first, so an impossible stock gets this colour even when the progressives
                // do not explain it either. More than 1 is wrong for a single frame only: in the
                // summary a model with five frames in stock rightly shows 5.
                if (g < 0 || (g > 1 && CB_TIPOLISTA->currentIndex() == 0))
                    return ui::bgrColor(kColore_senza_costo);
                // Opening plus receipts less issues must give the stock: 1 + 0 - 1 is 0, so a row
                // showing 1 is coloured. Both sides get the same rounding, otherwise the tail of a
                // floating-point sum could colour a row that agrees.
                if (Arrotonda(3, g) != Arrotonda(3, v("GIACENZA_I") + v("PRO_CAR_QU") - v("PRO_SCA_QU")))
                    return ui::bgrColor(kColore_giacenza_incoerente);
                return QColor();
            };
    }
    // The order is the one the band numbers of the columns refer to. Dopo_risultato later renames
    // the band at index 3 and shows or hides the one at index 2.
    std::vector<ui::GridBand> bande{
        {QStringLiteral("Codice Mezzo"), true}, {QStringLiteral("Giacenza")}, {QStringLiteral("Impegnato")},
        {QStringLiteral("Inizio anno")},        {QStringLiteral("Entrato")},  {QStringLiteral("Uscito")},
        {QStringLiteral("Telai senza Costo")}};
    Pagina_inventario(g, std::move(c), std::move(bande));
}

// Another instance may have taken the global pointer in its own formShow; the test keeps this
// destructor from clearing that one's.
TFM_SSMEZINV::~TFM_SSMEZINV()
{
    if (FM_SSMEZINV == this)
        FM_SSMEZINV = nullptr;
}

// Opens the work table with its structure and the archives, then resets the form. When opening
// fails it returns false before the reset, with the global pointer already set to this form.
bool TFM_SSMEZINV::formShow()
{
    FM_SSMEZINV = this;
    Tabelle &t = *m_t;
    if (!Apri_inventario(t.inventario, &Tracciato_inventario_mezzi, QStringLiteral("_MEZXINV.DBF"),
                         {&t.mezzi, &t.telai, &t.causamag, &t.movdet, &t.movmag, &t.fatmov, &t.fatture, &t.bolmov,
                          &t.bolle, &t.officina, &t.contratt, &t.ordmovc, &t.fornitor, &t.tab_dep, &t.tab_mag,
                          &Ditta()}))
        return false;
    Azzera_variabili();
    return true;
}

void TFM_SSMEZINV::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // The reset may be called with the work table not open, and then there is nothing to empty.
    if (m_t->inventario.IsOpen())
        m_t->inventario.Zap();
    // The result is kept because it decides in Interroga whether the deposit box is read at all.
    m_depositi = Carica_depositi(CB_DEPOSITO);
    for (ui::ComboBox *c : {CB_TIPOLISTA, CB_COSTO, CB_USATO, CB_CVEND, CB_CESPO, CB_KMZERO})
        c->setCurrentIndex(0);
    // Set apart from the others because this list starts on the frames in stock, not on its first
    // entry.
    CB_GIACENZATEL->setCurrentIndex(1); // "in giacenza"
    m_mezzi->Azzera();
    m_mezzi->CB_TIPOORD->setFocus();
}

void TFM_SSMEZINV::Uscita_campo(QWidget *w, bool cambiato)
{
    m_mezzi->Uscita(w, cambiato);
}

// Decides the mode for the whole run. One date alone counts as no period: with a start of
// 01.03.2024 and no end, m_periodo is false, the start date is ignored and no message appears.
bool TFM_SSMEZINV::Controlli()
{
    const QDate da = ME_DADATA->date(), a = ME_ADATA->date();
    m_periodo = da.isValid() && a.isValid();
    if (!m_periodo)
        return true;
    if (!Controllo_periodo(da, a, ME_DADATA))
        return false;
    // With a period only "Tutti" and "in giacenza" are admitted, so for the entries that involve
    // commitments the user is asked which of the two to use.
    if (CB_GIACENZATEL->currentIndex() > 1) {
        const int scelta = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nNella selezione per periodo è possibile selezionare il filtro per\n"
                           "Telai in Giacenza solo se uguale a :\n\n- Tutti\n- In Giacenza\n\n"
                           "Quale filtro si vuole applicare ?"),
            QStringLiteral(" Verifica "), {QStringLiteral("In Giacenza"), QStringLiteral("Tutti")});
        // Answer 1 selects "in giacenza" and any other answer falls back to "Tutti". The box
        // itself is changed, so the calculation, the query and the headings all see the filter
        // really applied.
        CB_GIACENZATEL->setCurrentIndex(scelta == 1 ? 1 : 0);
    }
    return true;
}

// Collects the form's selections in one request, has the inventory calculated into the work table
// and then queries that table. When the calculation does not complete it returns false, so a
// half-filled table is not shown as a result.
bool TFM_SSMEZINV::Interroga()
{
    Tabelle &t = *m_t;
    // Rows of the previous run would otherwise mix with the new ones.
    t.inventario.Zap();
    Richiesta_inventario_mezzi r;
    r.mezzi = &t.mezzi;
    r.telai = &t.telai;
    r.causali = &t.causamag;
    // The two arrays are read by the same index, so lines and headings must keep the same order:
    // BOLMOV, third here, goes with BOLLE, third below.
    Tabella *righe[] = {&t.movdet, &t.fatmov, &t.bolmov};
    Tabella *testate[] = {&t.movmag, &t.fatture, &t.bolle};
    for (int i = 0; i < 3; ++i) {
        r.righe[i] = righe[i];
        r.testate[i] = testate[i];
    }
    r.officina = &t.officina;
    r.contratti = &t.contratt;
    r.ordini = &t.ordmovc;
    r.inventario = &t.inventario;
    r.avanzamento = Barra();
    r.selezione = m_mezzi->Valori();
    // The supplier pair is the frame's (MMCC_FOR, SSSS_FOR).
    r.mmcc_fornitore = r.selezione.mmcc;
    r.ssss_fornitore = r.selezione.ssss;
    // Done after the copy above, or the pair would be lost. Left in the selection too, the
    // supplier would reach the calculation twice, the second time among the criteria for the
    // vehicles.
    r.selezione.mmcc = r.selezione.ssss = 0;
    r.marca = ED_MARCA->text();
    // Without a period the request keeps its own initial dates, whatever single date may be on the
    // form.
    if (m_periodo) {
        r.da = ME_DADATA->date();
        r.a = ME_ADATA->date();
    }
    r.giacenza = CB_GIACENZATEL->currentIndex();
    r.costo = CB_COSTO->currentIndex();
    r.gestione_depositi = m_depositi;
    // A combo box with no entry chosen has index -1, which the maximum turns into 0; 0 is also
    // what goes out when deposits are not managed.
    r.deposito = m_depositi ? std::max(0, CB_DEPOSITO->currentIndex()) : 0;
    r.usato = CB_USATO->currentIndex();
    r.cvend = CB_CVEND->currentIndex();
    r.cespo = CB_CESPO->currentIndex();
    r.kmzero = CB_KMZERO->currentIndex();
    // The calculation reports through this callback, so showing the message stays with the form.
    r.avviso = [](const QString &testo) { Mostra_messaggio(testo); };
    if (!Calcola_inventario_mezzi(r).completato)
        return false;
    return Interroga_lavoro(t.inventario);
}

// The value vector is left untouched: the query is made from the list type, the mode and the stock
// filter, while the other selections were already applied when the work table was filled. The
// filter is read after Controlli, which may have changed it.
void TFM_SSMEZINV::Istruzione(QString &sql, std::vector<SqlValue> &) const
{
    sql = Istruzione_inventario_mezzi(Sessione_corrente().Area_comune_2, CB_TIPOLISTA->currentIndex() == 1, m_periodo,
                                      CB_GIACENZATEL->currentIndex());
}

std::vector<std::pair<QString, QString>> TFM_SSMEZINV::Etichette() const
{
    QString periodo, prima;
    if (m_periodo) {
        periodo =
            QStringLiteral("Periodo elaborato dal ") + ME_DADATA->text() + QStringLiteral(" al ") + ME_ADATA->text();
        // The opening balance is that of the day before the period: a period from 01.03.2024 gives
        // "al 29.02.2024". Without a period this stays empty and the heading further down says
        // "Inizio Anno" instead.
        prima = QStringLiteral("al ") + ME_DADATA->date().addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    }
    const QString due = QStringLiteral("Giacenza Telai : ") + CB_GIACENZATEL->currentText().trimmed() +
                        QStringLiteral("  ") +
                        m_mezzi->Testo_filtri({QStringLiteral("ED_TIPO_PROD"), QStringLiteral("ED_STATUS"),
                                               QStringLiteral("ED_STATUSA"), QStringLiteral("ED_STATUSB"),
                                               QStringLiteral("ED_STATUSC"), QStringLiteral("ED_STATUSD")});
    QString tre;
    if (const QString d = Etichetta_deposito(); !d.isEmpty())
        tre += d + QStringLiteral("  ");
    tre += m_mezzi->Testo_filtri({QStringLiteral("ED_GRUPPO")});
    if (!ED_MARCA->text().trimmed().isEmpty())
        tre += QStringLiteral("Marca : ") + ED_MARCA->text().trimmed() + QStringLiteral("  ");
    // As with the selection itself, a supplier counts only when both halves of the code are filled
    // in; the name alone is not enough to print it.
    const Valori_selezione_articoli v = m_mezzi->Valori();
    if (v.mmcc > 0 && v.ssss > 0)
        tre += QStringLiteral("Fornitore : ") + m_mezzi->LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    // Position 0 means no filter and is left out, so only the flags really chosen appear, for
    // example "Usati : No".
    for (const auto &[combo, titolo] : {std::pair{CB_USATO, "Usati : "}, std::pair{CB_CVEND, "C/Vendita : "},
                                        std::pair{CB_CESPO, "C/Esposizione : "}, std::pair{CB_KMZERO, "Km Zero : "}})
        if (combo->currentIndex() > 0)
            tre += QString::fromLatin1(titolo) + combo->currentText() + QStringLiteral("  ");
    // LBS_GIACENZATEL carries the filter's number, not its text: the layout has an invisible label
    // of that name, and its rules compare it with "2" to hide the commitment headings. LBS_INTEINI
    // replaces the layout's own "Inizio Anno" above the opening columns.
    return {{QStringLiteral("LBS_INTEPER"), periodo},
            {QStringLiteral("LBS_INTE1"), QStringLiteral("Da codice : ") + m_mezzi->ED_CODICEINI->text().trimmed() +
                                              QStringLiteral(" a codice : ") + m_mezzi->ED_CODICEFIN->text().trimmed()},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_INTE3"), tre},
            {QStringLiteral("LBS_GIACENZATEL"), QString::number(CB_GIACENZATEL->currentIndex())},
            {QStringLiteral("LBS_DATAPRE"), prima},
            {QStringLiteral("LBS_INTEINI"), m_periodo ? prima : QStringLiteral("Inizio Anno")},
            {QStringLiteral("LBS_INTESTAZIONE"), m_mezzi->CB_TIPOORD->currentIndex() == 0
                                                     ? QStringLiteral("per Codice")
                                                     : QStringLiteral("per Descrizione")}};
}

// The grid after a run: in period mode the opening band names the day
// before the period and shows no value, and nothing is committed; the
// summary list has no frame columns.
void TFM_SSMEZINV::Dopo_risultato()
{
    Lista_selezione *l = Lista();
    ui::DataGrid *g = l->griglia;
    const bool riepilogo = CB_TIPOLISTA->currentIndex() == 1;
    // The same condition the printed headings follow: no commitment in period mode, nor with the
    // filter at position 2.
    const bool impegnato = !m_periodo && CB_GIACENZATEL->currentIndex() != 2;
    std::vector<ui::GridBand> bande = g->bands();
    // The bands are changed on a copy and handed back whole. The size test covers both indexes
    // used here, 2 and 3.
    if (bande.size() > 3) {
        // Both captions are written, not just the period's, because a run without a period may
        // follow one that had it.
        bande[3].caption = m_periodo ? QStringLiteral("al ") + Data_testo(ME_DADATA->date().addDays(-1))
                                     : QStringLiteral("Inizio anno");
        bande[2].visible = impegnato;
        g->setBands(std::move(bande));
    }
    // The model ungrouped and back as the first column.
    const int mezzo = l->Colonna(QStringLiteral("DESCUPP"));
    g->removeGroupColumn(mezzo);
    g->moveColumn(mezzo, 0);
    const auto mostra = [l, g](const char *campo, bool visibile) {
        g->setColumnVisible(l->Colonna(QString::fromLatin1(campo)), visibile);
    };
    mostra("VALORE_I", !m_periodo);
    // A summary row stands for a whole model, so the frame's code and description have nothing to
    // show, and further down neither have the order or contract references. The group panel goes
    // too, since grouping by model would leave one row per group.
    mostra("TELAIO", !riepilogo);
    mostra("DESCTEL", !riepilogo);
    mostra("IMPEGTEL", impegnato);
    mostra("NRIF", impegnato && !riepilogo);
    mostra("TRIF", impegnato && !riepilogo);
    g->setGroupPanelVisible(!riepilogo);
    g->setOwnGroupPanelHint(QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare i mezzi"));
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QStringLiteral(" CTRL+X Esporta in Excel"));
}

// Ctrl+X is taken over only while the grid has the focus and a result is present; in a text field
// it goes on to the base class. The modifiers are compared for equality, so Ctrl+Shift+X does not
// export. Lista() is tested before its grid is used.
bool TFM_SSMEZINV::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Ctrl+X: the grid to Excel (there is no button).
    if (Risultato() && Lista() && w == Lista()->griglia && e->key() == Qt::Key_X &&
        e->modifiers() == Qt::ControlModifier) {
        TB_EXCELClick();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// The order chosen in the selection block: 0 is by code, and Etichette calls anything else by
// description.
int TFM_SSMEZINV::Tag() const
{
    return m_mezzi->CB_TIPOORD->currentIndex();
}

// The layout's rules read PP_DITTA.TAG, 0 for frames and 1 for models. It has to be written into
// the layout's declarations, matched by name whatever the case; a layout without that pipeline is
// left as it is.
void TFM_SSMEZINV::Prepara_stampa(report::Report &r)
{
    // The company pipeline tells the list type, the rows the mode.
    for (report::PipelineDecl &d : r.layout().pipelines)
        if (d.name.compare(QStringLiteral("PP_DITTA"), Qt::CaseInsensitive) == 0)
            d.tag = CB_TIPOLISTA->currentIndex();
}

// Called with the rows' pipeline, which takes the mode: 1 hides the opening value and the
// commitment in the report. The empty result means that no further pipelines are added.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSMEZINV::Pipeline_stampa(report::Pipeline &righe)
{
    righe.tag = m_periodo ? 1 : 0;
    return {};
}

namespace {

// A total line of the vehicle print: the row count, then the sums of the
// quantity and value columns and of the commitment.
QString Totali_layout_mezzi(const QString &conta, const QString &totale, const QString &reset, const QString &suffisso)
{
    // The suffix goes into each name so that the group's line and the general one can live in one
    // report: CT_GIACENZA_G beside CT_GIACENZA. The reset text says where counting starts again,
    // at a group or for the whole report. The arguments follow the placeholders' numbers, not the
    // order of the parameters.
    QString t = QStringLiteral("  <label name=\"LBS_TELAI%1\" x=\"0\" y=\"1\" w=\"26\" h=\"4.5\" size=\"7\" "
                               "bold=\"1\"><text>%2</text></label>\n"
                               "  <calc name=\"CT_TELAI%1\" x=\"26\" y=\"1\" w=\"10\" h=\"4.5\" size=\"7\" bold=\"1\" "
                               "pipeline=\"PP_STAMPA\" field=\"DESCUPP\" calc=\"count\" format=\"0\" reset=\"%3\"/>\n"
                               "  <label name=\"LBS_TOTALE%1\" x=\"50\" y=\"1\" w=\"40\" h=\"4.5\" size=\"7\" "
                               "bold=\"1\"><text>%4</text></label>\n")
                    .arg(suffisso, conta, reset, totale);
    // Positions and widths repeat those of the detail fields, so that each sum falls under its
    // column: COSTOTEL is at 101 and 18 wide in both. Moving a column means changing it here, in
    // the detail band and in the headings.
    const struct
    {
        const char *campo;
        double x, w;
        const char *formato;
    } somme[] = {{"GIACENZA", 93, 8, "#,0"},        {"COSTOTEL", 101, 18, "#,0.00"}, {"IMPEGTEL", 124, 7, "#,0"},
                 {"GIACENZA_I", 145, 8, "#,0"},     {"VALORE_I", 153, 18, "#,0.00"}, {"PRO_CAR_QU", 172, 8, "#,0"},
                 {"PRO_CAR_VA", 180, 18, "#,0.00"}, {"PRO_SCA_QU", 214, 8, "#,0"},   {"PRO_SCA_VA", 222, 18, "#,0.00"}};
    // The first call fills %1 and %2 together, and %1 serves twice, as part of the name and as the
    // field. Each later call fills the lowest placeholder left, so the order of the calls decides
    // what goes where.
    for (const auto &c : somme)
        t += QStringLiteral(
                 "  <calc name=\"CT_%1%2\" x=\"%3\" y=\"1\" w=\"%4\" h=\"4.5\" size=\"7\" bold=\"1\" align=\"right\" "
                 "pipeline=\"PP_STAMPA\" field=\"%1\" calc=\"sum\" format=\"%5\" reset=\"%6\"/>\n")
                 .arg(QString::fromLatin1(c.campo), suffisso)
                 .arg(c.x)
                 .arg(c.w)
                 .arg(QString::fromLatin1(c.formato), reset);
    return t;
}

} // namespace

// Testa_layout_inventario gives the start of the report, with pipeline and group, and leaves the
// heading band open: the text added here begins with more labels and closes that band itself. %1
// and %2 take the total lines of the model and of the whole report. A field used in a band must
// also be in the pipeline's field list. The narrow "C G" column prints an asterisk when opening
// plus receipts less issues is not the stock, as with 1 + 0 - 1 against 1. The accented letters
// need the UTF-8 conversion at the end.
QByteArray TFM_SSMEZINV::Layout_interno()
{
    // Detailed list (PP_DITTA.TAG 0) by frame, summary by model; the period
    // (PP_STAMPA.TAG 1) without opening value and commitment.
    return (Testa_layout_inventario(
                QStringLiteral("Mezzi - Inventario"),
                QStringLiteral(
                    R"~( <pipeline name="PP_STAMPA" fields="DESCUPP,TELAIO,DESCTEL,TIPOUSATI,TARGA,GIACENZA,COSTOTEL,IMPEGTEL,NRIF,TRIF,GIACENZA_I,VALORE_I,PRO_CAR_QU,PRO_CAR_VA,DATA_U_CAR,PRO_SCA_QU,PRO_SCA_VA,DATA_U_SCA"/>
 <group name="GR_MEZZO" breakOn="PP_STAMPA.DESCUPP"/>
)~"),
                QStringLiteral("INVENTARIO DI MAGAZZINO MEZZI"), 43) +
            QStringLiteral(
                R"~(  <label name="LBS_LEGENDA" x="150" y="17" w="127" h="2.5" size="6" visibleRule="PP_DITTA.TAG == 0"><text>LEGENDA 'TIPO' : U=Usati - C=C/Vend. - E=C/Esp.ne - Z=Km Zero      ---      'T' : C=Contratto  -  O=Ordine</text></label>
  <field name="LBS_TELAIO" x="0" y="33.5" w="28" h="4.5" size="7" bold="1" expression="IIF(PP_DITTA.TAG == 1, &quot;MEZZO&quot;, &quot;TELAIO&quot;)"/>
  <label name="LBS_DESCTEL" x="0" y="38" w="68" h="4.5" size="7" bold="1" visibleRule="PP_DITTA.TAG == 0"><text>descrizione</text></label>
  <label name="LBS_TIPO" x="69" y="33.5" w="7" h="4.5" size="7" bold="1" visibleRule="PP_DITTA.TAG == 0"><text>Tipo</text></label>
  <label name="LBS_TARGA" x="76" y="33.5" w="16" h="4.5" size="7" bold="1" visibleRule="PP_DITTA.TAG == 0"><text>Targa</text></label>
  <label name="LBS_GIACENZA" x="93" y="33.5" w="26" h="4.5" size="7" bold="1" align="center"><text>Giacenza</text></label>
  <label name="LBS_GIA_QTA" x="93" y="38" w="8" h="4.5" size="7" bold="1" align="right"><text>qtà</text></label>
  <label name="LBS_GIA_VAL" x="101" y="38" w="18" h="4.5" size="7" bold="1" align="right"><text>valore</text></label>
  <label name="LBS_C" x="120" y="33.5" w="4" h="4.5" size="7" bold="1" align="center"><text>C</text></label>
  <label name="LBS_G" x="120" y="38" w="4" h="4.5" size="7" bold="1" align="center"><text>G</text></label>
  <label name="LBS_GIACENZATEL" x="0" y="0" w="5" h="4" visible="0"><text></text></label>
  <label name="LBS_IMPEGNATO" x="124" y="33.5" w="20" h="4.5" size="7" bold="1" align="center" visibleRule="PP_STAMPA.TAG == 0 .AND. LBS_GIACENZATEL.TEXT &lt;&gt; &quot;2&quot;"><text>Impegnato</text></label>
  <label name="LBS_IMPEGNATO_QTA" x="124" y="38" w="7" h="4.5" size="7" bold="1" align="right" visibleRule="PP_STAMPA.TAG == 0 .AND. LBS_GIACENZATEL.TEXT &lt;&gt; &quot;2&quot;"><text>qtà</text></label>
  <label name="LBS_IMPEGNATO_NRIF" x="131" y="38" w="10" h="4.5" size="7" bold="1" align="right" visibleRule="PP_STAMPA.TAG == 0 .AND. PP_DITTA.TAG == 0 .AND. LBS_GIACENZATEL.TEXT &lt;&gt; &quot;2&quot;"><text>n.rif.</text></label>
  <label name="LBS_IMPEGNATO_TRIF" x="141" y="38" w="3" h="4.5" size="7" bold="1" visibleRule="PP_STAMPA.TAG == 0 .AND. PP_DITTA.TAG == 0 .AND. LBS_GIACENZATEL.TEXT &lt;&gt; &quot;2&quot;"><text>T</text></label>
  <label name="LBS_INTEINI" x="145" y="33.5" w="26" h="4.5" size="7" bold="1" align="center"><text>Inizio Anno</text></label>
  <label name="LBS_INI_QTA" x="145" y="38" w="8" h="4.5" size="7" bold="1" align="right"><text>qtà</text></label>
  <label name="LBS_VALORE_I" x="153" y="38" w="18" h="4.5" size="7" bold="1" align="right" visibleRule="PP_STAMPA.TAG == 0"><text>valore</text></label>
  <label name="LBS_CARICO" x="172" y="33.5" w="41" h="4.5" size="7" bold="1" align="center"><text>Carico</text></label>
  <label name="LBS_CAR_QTA" x="172" y="38" w="8" h="4.5" size="7" bold="1" align="right"><text>qtà</text></label>
  <label name="LBS_CAR_VAL" x="180" y="38" w="18" h="4.5" size="7" bold="1" align="right"><text>valore</text></label>
  <label name="LBS_CAR_DATA" x="199" y="38" w="14" h="4.5" size="7" bold="1"><text>data</text></label>
  <label name="LBS_SCARICO" x="214" y="33.5" w="41" h="4.5" size="7" bold="1" align="center"><text>Scarico</text></label>
  <label name="LBS_SCA_QTA" x="214" y="38" w="8" h="4.5" size="7" bold="1" align="right"><text>qtà</text></label>
  <label name="LBS_SCA_VAL" x="222" y="38" w="18" h="4.5" size="7" bold="1" align="right"><text>valore</text></label>
  <label name="LBS_SCA_DATA" x="241" y="38" w="14" h="4.5" size="7" bold="1"><text>data</text></label>
 </band>
 <band kind="groupHeader" group="GR_MEZZO" height="5" visibleRule="PP_DITTA.TAG == 0">
  <field name="DB_MEZZO" x="0" y="0.5" w="150" h="4.5" size="7" bold="1" pipeline="PP_STAMPA" field="DESCUPP"/>
 </band>
 <band kind="detail" height="4">
  <field name="DB_TELAIO" x="0" y="0" w="28" h="4" size="7" pipeline="PP_STAMPA" field="TELAIO" visibleRule="PP_DITTA.TAG == 0"/>
  <field name="DB_DESCTEL" x="28" y="0" w="40" h="4" size="7" pipeline="PP_STAMPA" field="DESCTEL" visibleRule="PP_DITTA.TAG == 0"/>
  <field name="DDESCUPP" x="0" y="0" w="68" h="4" size="7" pipeline="PP_STAMPA" field="DESCUPP" visibleRule="PP_DITTA.TAG == 1"/>
  <field name="DB_TIPOUSATI" x="69" y="0" w="7" h="4" size="7" pipeline="PP_STAMPA" field="TIPOUSATI" visibleRule="PP_DITTA.TAG == 0"/>
  <field name="DB_TARGA" x="76" y="0" w="16" h="4" size="7" pipeline="PP_STAMPA" field="TARGA" visibleRule="PP_DITTA.TAG == 0"/>
  <field name="DB_GIACENZA" x="93" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#,0" blankWhenZero="1"/>
  <field name="DB_COSTOTEL" x="101" y="0" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="COSTOTEL" format="#,0.00" blankWhenZero="1"/>
  <field name="LBS_CHECKGIACENZA" x="120" y="0" w="4" h="4" size="7" align="center" expression="IIF(PP_STAMPA.GIACENZA_I + PP_STAMPA.PRO_CAR_QU - PP_STAMPA.PRO_SCA_QU &lt;&gt; PP_STAMPA.GIACENZA, &quot;*&quot;, &quot;&quot;)"/>
  <field name="DB_IMPEGTEL" x="124" y="0" w="7" h="4" size="7" align="right" pipeline="PP_STAMPA" field="IMPEGTEL" format="#,0" blankWhenZero="1" visibleRule="PP_STAMPA.TAG == 0"/>
  <field name="DB_NRIF" x="131" y="0" w="10" h="4" size="7" align="right" pipeline="PP_STAMPA" field="NRIF" format="0" blankWhenZero="1" visibleRule="PP_STAMPA.TAG == 0 .AND. PP_DITTA.TAG == 0"/>
  <field name="DB_TRIF" x="141" y="0" w="3" h="4" size="7" pipeline="PP_STAMPA" field="TRIF" visibleRule="PP_STAMPA.TAG == 0 .AND. PP_DITTA.TAG == 0"/>
  <field name="DB_GIACENZA_I" x="145" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="GIACENZA_I" format="#,0" blankWhenZero="1"/>
  <field name="DB_VALORE_I" x="153" y="0" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="VALORE_I" format="#,0.00" blankWhenZero="1" visibleRule="PP_STAMPA.TAG == 0"/>
  <field name="DB_PRO_CAR_QU" x="172" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PRO_CAR_QU" format="#,0" blankWhenZero="1"/>
  <field name="DB_PRO_CAR_VA" x="180" y="0" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PRO_CAR_VA" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_DATA_U_CAR" x="199" y="0" w="14" h="4" size="7" pipeline="PP_STAMPA" field="DATA_U_CAR" blankWhenZero="1"/>
  <field name="DB_PRO_SCA_QU" x="214" y="0" w="8" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PRO_SCA_QU" format="#,0" blankWhenZero="1"/>
  <field name="DB_PRO_SCA_VA" x="222" y="0" w="18" h="4" size="7" align="right" pipeline="PP_STAMPA" field="PRO_SCA_VA" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_DATA_U_SCA" x="241" y="0" w="14" h="4" size="7" pipeline="PP_STAMPA" field="DATA_U_SCA" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_MEZZO" height="6" visibleRule="PP_DITTA.TAG == 0">
%1 </band>
 <band kind="summary" height="7">
%2 </band>
</report>
)~")
                .arg(Totali_layout_mezzi(QStringLiteral("Telai del Mezzo :"), QStringLiteral("Totale  Mezzo"),
                                         QStringLiteral("GR_MEZZO"), QStringLiteral("_G")),
                     Totali_layout_mezzi(QStringLiteral("Totale Telai :"), QStringLiteral("Totale Generale"),
                                         QStringLiteral("report"), QString())))
        .toUtf8();
}

} // namespace vorn
