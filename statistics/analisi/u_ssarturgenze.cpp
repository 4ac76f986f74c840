/*
 * Runs the urgency analysis from the selection page to the grid, the workbook and the print, on
 * top of Riordino_base. Controlli checks the dates and freezes the choices in m_sel and m_soglia;
 * Interroga takes year N from m_sel, keeps it in m_anno and hands the order archives of N and N-1
 * to Catena_urgenze. The band titles, the print labels, the report tag and the workbook plan then
 * read m_anno, so they show real years only once a query has set it. Azzera_variabili brings these
 * members back to empty and proposes a whole year as the window.
 */
#include "statistics/analisi/u_ssarturgenze.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace vorn {

TFM_SSARTURGENZE *FM_SSARTURGENZE = nullptr;

namespace {

// Every cell of a row whose threshold is 9 or less and whose urgency is 10
// or more.
bool urgente(const ui::GridRow &r)
{
    const QVariant s = r.value(QStringLiteral("SELURG")), u = r.value(QStringLiteral("URGENZA1"));
    if (!s.isValid() || !u.isValid() || s.isNull() || u.isNull())
        return false;
    // Threshold 5 with urgency 12 marks the row; threshold 10 with urgency 12 does not, nor does
    // threshold 5 with urgency 9.5.
    return s.toDouble() <= 9 && u.toDouble() >= 10;
}

// The number after each caption is the position of its band in bande_urgenze, so the two lists
// must change together. URGENZA1 stands in band 2, titled with year N, and URGENZA2 in band 4,
// titled with N-1.
std::vector<ui::GridColumn> colonne_urgenze()
{
    using B = Riordino_base;
    std::vector<ui::GridColumn> v{
        B::Colonna("CODICE", QStringLiteral("Codice"), 0, 110, true, urgente),
        B::Colonna("DESC", QStringLiteral("Descrizione"), 0, 220, true, urgente),
        B::Colonna("DESCFOR", QStringLiteral("Fornitore"), 1, 160, true, urgente),
        B::Colonna("GIACENZA", QStringLiteral("Giacenza"), 1, 75, false, urgente),
        B::Colonna("IMPEGNATO", QStringLiteral("Impegnato"), 1, 75, false, urgente),
        B::Colonna("ORDINATO", QStringLiteral("Ordinato"), 1, 75, false, urgente),
        B::Colonna("LOTTO_ECON", QStringLiteral("Arrivi"), 1, 75, false, urgente),
        B::Colonna("TOTORD1", QStringLiteral("Ordinato"), 2, 75, false, urgente),
        B::Colonna("URGENZA1", QStringLiteral("Urgenza"), 2, 75, false, urgente),
        B::Colonna("DIFFERENZA", QStringLiteral("Ordinato dopo Urgenza"), 2, 150, false, urgente)};
    // Dropping the first three letters of the field gives the caption: ORD6 is headed 6, ORD200 is
    // headed 200.
    for (const char *c : {"ORD6", "ORD12", "ORD24", "ORD50", "ORD100", "ORD200"})
        v.push_back(B::Colonna(c, QString::fromLatin1(c).mid(3), 3, 40, false, urgente));
    v.push_back(B::Colonna("TOTORD2", QStringLiteral("Ordinato"), 4, 75, false, urgente));
    v.push_back(B::Colonna("URGENZA2", QStringLiteral("Urgenza"), 4, 75, false, urgente));
    v.push_back(B::Colonna("URGENZE", QStringLiteral("Urgenza"), 5, 75, false, urgente));
    // Kept in the list though hidden: urgente looks this field up in the row to decide the
    // marking.
    ui::GridColumn s = B::Colonna("SELURG", QStringLiteral("Soglia"), 5, 60);
    s.visible = false;
    v.push_back(s);
    return v;
}

// Year 0 stands for no query yet and gives plain DATI titles. With 2024 band 2 reads DATI 2024,
// band 4 DATI 2023 and band 5 DATI 2025; the years do not run in order from left to right.
std::vector<ui::GridBand> bande_urgenze(int anno)
{
    const auto dati = [anno](int k) {
        return anno ? QStringLiteral("DATI ") + QString::number(anno + k) : QStringLiteral("DATI");
    };
    return {{QStringLiteral("ARTICOLO"), true},
            {QStringLiteral("DATI ARTICOLO")},
            {dati(0)},
            {QStringLiteral("Qtà Ordini con N° Pezzi")},
            {dati(-1)},
            {dati(1)}};
}

QString testoOrdiniMancanti(int anno, const QString &area)
{
    return QStringLiteral("ATTENZIONE !\n\nIl file Ordini riferito all'anno ") + QString::number(anno) +
           QStringLiteral(" è inesistente in\narea \" ") + area + QStringLiteral(" \"\n\nI dati dell'anno ") +
           QString::number(anno) + QStringLiteral(" non verranno considerati.");
}

} // namespace

// The object names given to the fields here are the ones Ordine_campi and Sposta_riga use further
// down, so a field renamed in one place must be renamed in the others. The rows are moved only
// after all of them have been added.
TFM_SSARTURGENZE::TFM_SSARTURGENZE(QWidget *owner)
    : Riordino_base(owner,
                    {.nome = QStringLiteral("FM_SSARTURGENZE"),
                     .titolo = QStringLiteral(" Articoli - Analisi Urgenze"),
                     .esegui = QStringLiteral(" F10 - Conferma"),
                     .larghezze_pannelli = {400, 50}},
                    {.modello = QStringLiteral("Articoli - Analisi urgenze.rtm"),
                     .personale = true,
                     .griglia = true,
                     .didascalia_excel = QStringLiteral(" Esporta i dati in Excel"),
                     .stampa = {},
                     .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"),
                     .titolo_excel = QStringLiteral("ANALISI URGENZE ARTICOLI"),
                     .margini = true,
                     .interno = [] { return Layout_interno(); },
                     .designer_aperto = true},
                    {.campo_filtro = QStringLiteral("URGENZA1"),
                     .file_excel = QStringLiteral("Articoli - Analisi urgenze"),
                     .percorso_sql = Sessione_corrente().Area_1})
{
    LB_DATAI = new QLabel(QStringLiteral("Data iniziale "), dxTS_DATI);
    LB_DATAI->setObjectName(QStringLiteral("LB_DATAI"));
    LB_DATAF = new QLabel(QStringLiteral("Data finale "), dxTS_DATI);
    LB_DATAF->setObjectName(QStringLiteral("LB_DATAF"));
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Periodo analizzato"), {LB_DATAI, ME_DATAINI, LB_DATAF, ME_DATAFIN});
    AE_URGENZE = new ui::AlignEdit(dxTS_DATI, QStringLiteral("AE_URGENZE"));
    AE_URGENZE->setMaxLength(13);
    Riga(QStringLiteral("Urgenza >= a"), {AE_URGENZE});
    CB_SELEZIONE = new QComboBox(dxTS_DATI);
    CB_SELEZIONE->setObjectName(QStringLiteral("CB_SELEZIONE"));
    CB_SELEZIONE->addItems({QStringLiteral("Normale"), QStringLiteral("Salto pagina tra fornitori")});
    Riga(QStringLiteral("Tipo lista"), {CB_SELEZIONE, Image4});
    // Enter and Tab: the processing date after the range, the group before
    // the supplier.
    Ordine_campi({"CB_TIPOORD", "ED_CODICEINI", "ED_CODICEFIN", "ME_DATAELAB", "ED_CATEGORIA", "ED_TIPO_PROD",
                  "ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC", "ED_STATUSD", "ED_GRUPPO", "AE_MMCC_ART",
                  "AE_SSSS_ART", "ME_DATAINI", "ME_DATAFIN", "AE_URGENZE", "CB_SELEZIONE"});
    // The rows stand in the order Tab walks them.
    Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
    Sposta_riga("AE_MMCC_ART", "ED_GRUPPO");
    // No year is known while the form is being built; Carica_griglia puts the dated titles in
    // after a query.
    Griglia_riordino(colonne_urgenze(), bande_urgenze(0));
    resize(1000, 600);
}

TFM_SSARTURGENZE::~TFM_SSARTURGENZE() = default;

void TFM_SSARTURGENZE::Azzera_variabili()
{
    Riordino_base::Azzera_variabili();
    // Without Ditta open there is no working year to read. The base part is reset, while the
    // dates, the selection, the threshold and the year stay as they are.
    if (!Ditta().IsOpen())
        return;
    // The year proposed is the one before the working year: with working year 2025 the window runs
    // from 1 January to 31 December 2024 and is compared with 2023. Being a whole year, it passes
    // Controlli without the question on the period.
    const int y = Anno_lavoro_ditta(Ditta()) - 1;
    LB_DATAI->setText(QStringLiteral("Data iniziale ") + QString::number(y));
    LB_DATAF->setText(QStringLiteral("Data finale ") + QString::number(y));
    ME_DATAINI->setDate(QDate(y, 1, 1));
    ME_DATAFIN->setDate(QDate(y, 12, 31));
    m_sel = {};
    m_soglia = 0;
    m_anno = 0;
}

bool TFM_SSARTURGENZE::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter on the last field goes round to the first. Returning true stops here, so the base does
    // not handle the same key again.
    if (w == CB_SELEZIONE && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Pannello->CB_TIPOORD->setFocus();
        return true;
    }
    return Riordino_base::inputKeyDown(w, e);
}

// Each refusal shows its message and puts the focus on the field to correct. The members are
// written only at the end, so a refused check leaves the selection and threshold of the last run
// as they were.
bool TFM_SSARTURGENZE::Controlli()
{
    const auto rifiuta = [](QWidget *campo, const QString &testo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    if (!Controllo_data(ME_DATAINI->text(), false, false))
        return rifiuta(ME_DATAINI, QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale."));
    if (!Controllo_data(ME_DATAFIN->text(), false, false))
        return rifiuta(ME_DATAFIN, QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale."));
    Selezione_riordino s;
    s.articoli = Pannello->Valori();
    s.inizio = ME_DATAINI->date();
    s.fine = ME_DATAFIN->date();
    const double soglia = Stringa_in_numero(AE_URGENZE->text());
    const QString testa = QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\n");
    // Interroga takes N from the final date alone, so the window must lie in one year. From 1
    // December 2023 to 31 January 2024 is refused, though the dates are in the right order.
    if (s.inizio.year() != s.fine.year())
        return rifiuta(ME_DATAINI, testa + QStringLiteral("Impossibile selezionare date in anni diversi."));
    if (s.inizio > s.fine)
        return rifiuta(ME_DATAINI,
                       testa + QStringLiteral("Impossibile selezionare la data iniziale maggiore della data finale."));
    const int n = s.fine.year();
    // The question is asked only for a part of the year. For 1 March to 30 June 2024, Yes limits
    // 2023 to the same period and No takes the whole of 2023. The second button, No, is the
    // default, and an answer other than Si counts as No.
    if (!(s.inizio.day() == 1 && s.inizio.month() == 1 && s.fine.day() == 31 && s.fine.month() == 12))
        s.stesso_periodo =
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nPer l'esercizio ") + QString::number(n) +
                                QStringLiteral(" è stato selezionato un periodo di date.\n\nPer l' esercizio "
                                               "precedente si vuole considerare lo stesso periodo ?"),
                            QStringLiteral(" Selezione "),
                            ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == Si;
    m_sel = std::move(s);
    m_soglia = soglia;
    return true;
}

bool TFM_SSARTURGENZE::Interroga()
{
    const int n = m_sel.fine.year();
    m_anno = n;
    return Esegui_catena([this, n](Catena_sql &k) {
        Anni_precedenti anni;
        // Both years from AREEDIT, the working year's too.
        anni.Carica({.anno = 0, .anni = {n, n - 1}, .tabelle = {QStringLiteral("ORDMOVC")}});
        Avvisa_anni_esclusi(anni);
        Tabelle_riordino t;
        t.articoli = Sql_tabella_corrente(QStringLiteral("ARTICOLI"));
        t.fornitori = Sql_tabella_corrente(QStringLiteral("FORNITOR"));
        // The slot is the distance from N: with N = 2024 the area of 2024 goes to slot 0 and that
        // of 2023 to slot 1. The test on the year keeps the subtraction at 0 or 1; a later year
        // would give a negative number, which size_t turns into a huge index.
        for (const Anno_area &a : anni.Anni())
            if (a.anno == n || a.anno == n - 1)
                t.ordini[size_t(n - a.anno)] = a.Sql(QStringLiteral("ORDMOVC"));
        // A year without its order archive is only announced, and the query goes on with what
        // there is. The run stops here only when Catena_urgenze returns false.
        for (const Tabella_mancante &m : anni.Mancanti())
            Mostra_messaggio(testoOrdiniMancanti(m.anno, m.cartella));
        if (!Catena_urgenze(k, m_sel, m_soglia, t)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aree Precedenti non inizializzate. Impossibile proseguire"));
            return false;
        }
        return true;
    });
}

void TFM_SSARTURGENZE::Carica_griglia()
{
    Lista()->griglia->setBands(bande_urgenze(m_anno));
    Riordino_base::Carica_griglia();
}

// The dates are read from the fields, the year from m_anno and the kind of comparison from m_sel,
// so the labels belong to a query already run. With N = 2024 LBS_ANNO1 reads Anno 2025, LBS_ANNO2
// and LBS_ANNO21 Anno 2024, LBS_ANNO3 Anno 2023. A threshold of 0 leaves LBS_INTE3 empty.
std::vector<std::pair<QString, QString>> TFM_SSARTURGENZE::Etichette() const
{
    const int n = m_anno;
    const Valori_selezione_articoli v = Pannello->Valori();
    const auto anno = [](int a) { return QStringLiteral("Anno ") + QString::number(a); };
    return {
        {QStringLiteral("LBS_PERIODO"), QStringLiteral("Periodo ") + QString::number(n) + QStringLiteral(" - dal ") +
                                            ME_DATAINI->text() + QStringLiteral(" al ") + ME_DATAFIN->text()},
        {QStringLiteral("LBS_PERIODOPRE"), m_sel.stesso_periodo ? QStringLiteral("Anno precedente : stesso periodo")
                                                                : QStringLiteral("Anno precedente : periodo completo")},
        {QStringLiteral("LBS_INTE1"),
         QStringLiteral("Da codice : ") + v.da.trimmed() + QStringLiteral(" a codice : ") + v.a.trimmed()},
        {QStringLiteral("LBS_INTE2"), Testo_selezione_articoli()},
        {QStringLiteral("LBS_INTE3"),
         m_soglia != 0 ? QStringLiteral("Urgenza >= a ") + AE_URGENZE->text().trimmed() + QStringLiteral(" ")
                       : QString()},
        {QStringLiteral("LBS_ANNO1"), anno(n + 1)},
        {QStringLiteral("LBS_ANNO2"), anno(n)},
        {QStringLiteral("LBS_ANNO21"), anno(n)},
        {QStringLiteral("LBS_ANNO3"), anno(n - 1)}};
}

std::unique_ptr<report::Pipeline> TFM_SSARTURGENZE::Pipeline_righe()
{
    std::unique_ptr<report::Pipeline> p = Riordino_base::Pipeline_righe();
    // The position in the combo travels as the tag: 0 for the normal list, 1 for the page break
    // between suppliers.
    p->tag = CB_SELEZIONE->currentIndex();
    return p;
}

void TFM_SSARTURGENZE::Prepara_stampa(report::Report &r)
{
    // "Salto pagina tra fornitori": each supplier on new pages numbered from 1.
    const bool salto = CB_SELEZIONE->currentIndex() != 0;
    // Both flags are written for either choice, so a group that had the page break loses it when
    // the normal list is asked for. The group is found by name: a layout without GR_FORNITORE is
    // left untouched.
    for (report::Group &g : r.layout().groups)
        if (g.name == u"GR_FORNITORE") {
            g.newPage = salto;
            g.resetPageNo = salto;
        }
}

Piano_cartella_analisi TFM_SSARTURGENZE::Piano_cartella() const
{
    return Piano_cartella_urgenze(m_anno, ME_DATAELAB->text());
}

} // namespace vorn
