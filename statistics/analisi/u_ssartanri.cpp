/*
 * Builds the reorder analysis form for articles: a page of selection fields, a banded grid with
 * three years side by side, and the captions for its report. Controlli turns the fields into one
 * selection record, m_sel, and Interroga reads that record to prepare the query tables and
 * remember the reference year in m_anno. Carica_griglia, Etichette and Piano_cartella then take
 * the year from m_anno, so they give meaningful results only after a query. Years are counted
 * backwards throughout: offset 0 is the year of the current final date, 1 and 2 are the years
 * before it.
 */
#include "statistics/analisi/u_ssartanri.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QKeyEvent>
#include <QLabel>

namespace vorn {

// Starts null and the constructor does not set it, so test the pointer before using it.
TFM_SSARTANRI *FM_SSARTANRI = nullptr;

namespace {

// Six characters leave room for three digits, a separator and the two decimals, as in 100,00. The
// page passed in becomes the parent and owns the field.
ui::AlignEdit *percentuale_riordino(QWidget *pagina, const char *nome)
{
    auto *e = new ui::AlignEdit(pagina, QString::fromLatin1(nome));
    e->setMaxLength(6);
    e->setNumDec(2);
    return e;
}

bool sopra_zero(const ui::GridRow &r, const char *campo)
{
    const QVariant v = r.value(QString::fromLatin1(campo));
    return v.isValid() && !v.isNull() && v.toDouble() > 0;
}

// The number after each caption is the index of a band in bande_riordino, so the two lists must
// change together. For example TOTORD, TOTORD1 and TOTORD2 share the caption Ordinato and are told
// apart only by bands 2, 4 and 6, which carry the year. The captions of SCARTODIF1 and SCARTODIF2
// are provisional: Carica_griglia adds the chosen cause code to them.
std::vector<ui::GridColumn> colonne_riordino()
{
    using B = Riordino_base;
    return {B::Colonna("CODICE", QStringLiteral("Codice"), 0, 110, true),
            B::Colonna("DESC", QStringLiteral("Descrizione"), 0, 220, true),
            B::Colonna("DESCFOR", QStringLiteral("Fornitore"), 1, 160, true),
            B::Colonna("GIACENZA", QStringLiteral("Giacenza"), 1, 75),
            B::Colonna("IMPEGNATO", QStringLiteral("Impegnato"), 1, 75),
            B::Colonna("ORDINATO", QStringLiteral("Ordinato"), 1, 75),
            B::Colonna("PREZZO_1", QStringLiteral("Prezzo"), 1, 85),
            B::Colonna("TOTORD", QStringLiteral("Ordinato"), 2, 75),
            B::Colonna("PERRIO", QStringLiteral("Riordino"), 2, 75, false,
                       [](const ui::GridRow &r) { return sopra_zero(r, "PERRIO"); }),
            B::Colonna("URGENZE", QStringLiteral("Urgenze"), 2, 75, false,
                       [](const ui::GridRow &r) { return sopra_zero(r, "URGENZE"); }),
            B::Colonna("ORD6", QStringLiteral("6"), 3, 40),
            B::Colonna("ORD12", QStringLiteral("12"), 3, 40),
            B::Colonna("ORD24", QStringLiteral("24"), 3, 40),
            B::Colonna("ORD50", QStringLiteral("50"), 3, 40),
            B::Colonna("ORD100", QStringLiteral("100"), 3, 40),
            B::Colonna("ORD200", QStringLiteral("200"), 3, 40),
            B::Colonna("TOTORD1", QStringLiteral("Ordinato"), 4, 75),
            B::Colonna("PERRIO1", QStringLiteral("Riordino"), 4, 75, false,
                       [](const ui::GridRow &r) { return sopra_zero(r, "PERRIO1"); }),
            B::Colonna("SCARTO", QStringLiteral("Totale"), 5, 65),
            B::Colonna("SCARTODIF1", QStringLiteral("Difetto"), 5, 65),
            B::Colonna("SCARTODIF2", QStringLiteral("Difetto"), 5, 65),
            B::Colonna("TOTORD2", QStringLiteral("Ordinato"), 6, 75),
            B::Colonna("PERRIO2", QStringLiteral("Riordino"), 6, 75)};
}

// Position matters here, since columns refer to bands by index. With anno 2024 the bands at 2, 4
// and 6 read DATI 2024, DATI 2023 and DATI 2022; with 0, meaning that no query has fixed the year
// yet, all three read just DATI.
std::vector<ui::GridBand> bande_riordino(int anno)
{
    const auto dati = [anno](int k) {
        return anno ? QStringLiteral("DATI ") + QString::number(anno - k) : QStringLiteral("DATI");
    };
    return {{QStringLiteral("ARTICOLO"), true},
            {QStringLiteral("DATI ARTICOLO")},
            {dati(0)},
            {QStringLiteral("Qtà Ordini con N° Pezzi")},
            {dati(1)},
            {QStringLiteral("% DI SCARTO")},
            {dati(2)}};
}

// The file name goes through QLatin1String, so it must be plain Latin-1 text. The year is printed
// twice, once for the file and once for the data that will be left out.
QString testoFileMancante(const char *file, int anno, const QString &area)
{
    return QStringLiteral("ATTENZIONE !\n\nIl file ") + QLatin1String(file) + QStringLiteral(" riferito all'anno ") +
           QString::number(anno) + QStringLiteral(" è inesistente in\narea \" ") + area +
           QStringLiteral(" \"\n\nI dati dell'anno ") + QString::number(anno) +
           QStringLiteral(" non verranno considerati.");
}

QString percento_riordino(double x)
{
    return Arrotonda_testo(2, x);
}

} // namespace

// Passes the fixed texts and options to the base form, then adds this form's own rows to the
// dxTS_DATI page. The cause table object is created here but opened later through Apri_altre,
// which is why the lookup methods test IsOpen first.
TFM_SSARTANRI::TFM_SSARTANRI(QWidget *owner)
    : Riordino_base(owner,
                    {.nome = QStringLiteral("FM_SSARTANRI"),
                     .titolo = QStringLiteral(" Articoli - Analisi Riordino"),
                     .esegui = QStringLiteral(" F10 - Conferma"),
                     .larghezze_pannelli = {400, 50}},
                    {.modello = QStringLiteral("Articoli - Analisi riordino.rtm"),
                     .personale = true,
                     .griglia = true,
                     .didascalia_excel = QStringLiteral(" Esporta i dati in Excel"),
                     .stampa = {},
                     .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"),
                     .titolo_excel = QStringLiteral("ANALISI RIORDINO ARTICOLI"),
                     .margini = true,
                     .interno = [] { return Layout_interno(); },
                     .designer_aperto = true},
                    {.campo_filtro = QStringLiteral("URGENZE"),
                     .file_excel = QStringLiteral("Articoli - Analisi riordino"),
                     .percorso_sql = Sessione_corrente().Area_comune_2}),
      m_cause(std::make_unique<Tabella>(QStringLiteral("RESICAU")))
{
    // Builds one cause row. The pointers come in by reference so that the members themselves are
    // filled. The click handler copies n, because the lambda outlives this call, and uses the form
    // as context, so the connection ends with the form.
    const auto causa = [this](const char *e, const char *b, const char *l, ui::CodeEdit *&edit,
                              ui::LookupButton *&bottone, ui::DescLabel *&label, int n, const char *titolo) {
        edit = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(e), 5);
        bottone = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(b));
        bottone->setToolTip(QStringLiteral("Ricerca la causa difetto"));
        // Keeps the button out of the focus chain: a click leaves the cursor in the field, and Tab
        // goes from one field to the next without stopping here.
        bottone->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bottone, &QToolButton::clicked, this, [this, n] { BTR_TIPOCAUClick(n); });
        label = Descrizione(l);
        Riga(QString::fromLatin1(titolo), {edit, bottone, label});
    };
    causa("ED_TIPOCAU1", "BTR_TIPOCAU1", "LB_D_TIPOCAU1", ED_TIPOCAU1, BTR_TIPOCAU1, LB_D_TIPOCAU1, 1,
          "Causa difetto 1");
    causa("ED_TIPOCAU2", "BTR_TIPOCAU2", "LB_D_TIPOCAU2", ED_TIPOCAU2, BTR_TIPOCAU2, LB_D_TIPOCAU2, 2,
          "Causa difetto 2");
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    const auto didascalia = [this](const char *testo) { return new QLabel(QString::fromUtf8(testo), dxTS_DATI); };
    Riga(QStringLiteral("Data iniziale corrente"), {ME_DATAINI, didascalia("Data finale corrente"), ME_DATAFIN});
    ME_DATAINIPRE = Data("ME_DATAINIPRE");
    ME_DATAFINPRE = Data("ME_DATAFINPRE");
    Riga(QStringLiteral("Data iniziale precedente"),
         {ME_DATAINIPRE, didascalia("Data finale precedente"), ME_DATAFINPRE});
    AE_PERORD = percentuale_riordino(dxTS_DATI, "AE_PERORD");
    Riga(QStringLiteral("% Impegnato x ordini"), {AE_PERORD});
    AE_PERURG = percentuale_riordino(dxTS_DATI, "AE_PERURG");
    Riga(QStringLiteral("% Impegnato x urgenze"), {AE_PERURG});
    AE_PERRIO = percentuale_riordino(dxTS_DATI, "AE_PERRIO");
    AE_PERRIO1 = percentuale_riordino(dxTS_DATI, "AE_PERRIO1");
    AE_PERRIO2 = percentuale_riordino(dxTS_DATI, "AE_PERRIO2");
    // The three labels start empty because their text contains the working year, which
    // Azzera_variabili writes once the company archive is open.
    LB_PERRIO = new QLabel(dxTS_DATI);
    LB_PERRIO1 = new QLabel(dxTS_DATI);
    LB_PERRIO2 = new QLabel(dxTS_DATI);
    Riga(QString(), {LB_PERRIO, AE_PERRIO, LB_PERRIO1, AE_PERRIO1, LB_PERRIO2, AE_PERRIO2});
    ME_DATAIMP = Data("ME_DATAIMP");
    Riga(QStringLiteral("Data inizio impegnato"), {ME_DATAIMP, Image4});
    // Enter and Tab: the processing date after the range, the group before
    // the supplier.
    Ordine_campi({"CB_TIPOORD",    "ED_CODICEINI",  "ED_CODICEFIN", "ME_DATAELAB", "ED_CATEGORIA", "ED_TIPO_PROD",
                  "ED_STATUS",     "ED_STATUSA",    "ED_STATUSB",   "ED_STATUSC",  "ED_STATUSD",   "ED_GRUPPO",
                  "AE_MMCC_ART",   "AE_SSSS_ART",   "ED_TIPOCAU1",  "ED_TIPOCAU2", "ME_DATAINI",   "ME_DATAFIN",
                  "ME_DATAINIPRE", "ME_DATAFINPRE", "AE_PERORD",    "AE_PERURG",   "AE_PERRIO",    "AE_PERRIO1",
                  "AE_PERRIO2",    "ME_DATAIMP"});
    // The rows stand in the order Tab walks them.
    Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
    Sposta_riga("AE_MMCC_ART", "ED_GRUPPO");
    // Year 0 gives neutral band titles until Carica_griglia replaces them with the years of the
    // query.
    Griglia_riordino(colonne_riordino(), bande_riordino(0));
    resize(1000, 640);
}

// Defaulted here, where Tabella is a complete type, as the unique_ptr in m_cause needs when it
// destroys the table.
TFM_SSARTANRI::~TFM_SSARTANRI() = default;

bool TFM_SSARTANRI::Apri_altre(Tabella &catalogo)
{
    // Only a raw pointer to the cause table is lent; m_cause keeps ownership, so the table lives
    // as long as the form.
    return Apri_archivi(false, {m_cause.get()}, {}, catalogo, true);
}

// Resets the base fields first, then proposes the whole working year as the current period. With
// 2024 as working year the dates become 1 January and 31 December 2024, and the labels name 2024,
// 2023 and 2022. Without an open company archive there is no year to start from, so it stops after
// the base reset.
void TFM_SSARTANRI::Azzera_variabili()
{
    Riordino_base::Azzera_variabili();
    if (!Ditta().IsOpen())
        return;
    const int y0 = Anno_lavoro_ditta(Ditta());
    ME_DATAINI->setDate(QDate(y0, 1, 1));
    ME_DATAFIN->setDate(QDate(y0, 12, 31));
    const auto riordino = [](int anno) {
        return QStringLiteral("% Riordino ") + QString::number(anno).rightJustified(4, QLatin1Char('0'));
    };
    LB_PERRIO->setText(riordino(y0));
    LB_PERRIO1->setText(riordino(y0 - 1));
    LB_PERRIO2->setText(riordino(y0 - 2));
    // Drops the previous selection and year, so that nothing from an earlier query is taken as
    // current; m_anno at 0 also brings back the band titles without a year.
    m_sel = {};
    m_anno = 0;
}

// Opens the list of causes for field 1, or for field 2 with any other n. The table's current
// record is the link with the list: it is placed before opening and read back afterwards. Leaving
// the list without a choice empties both the code and its description, so a code that Causa could
// not find does not stay in the field.
void TFM_SSARTANRI::BTR_TIPOCAUClick(int n)
{
    ui::CodeEdit *e = n == 1 ? ED_TIPOCAU1 : ED_TIPOCAU2;
    ui::DescLabel *l = n == 1 ? LB_D_TIPOCAU1 : LB_D_TIPOCAU2;
    if (!m_cause->IsOpen()) {
        e->setFocus();
        return;
    }
    m_cause->Refresh();
    m_cause->SetOrder(1);
    const QString codice = e->text().trimmed().toUpper();
    // Starts from the code already typed when it exists, otherwise from the first record, so that
    // the table is not left at the end after a failed Seek.
    if (codice.isEmpty() || !m_cause->Seek(codice))
        m_cause->GoTop();
    const QString chiave = QStringLiteral("UPPER(\"°\")");
    Parametri_lista p;
    p.titolo = QStringLiteral("Tabella Causa Difetto");
    p.colonne = {{.campo = QStringLiteral("CODICE"),
                  .didascalia = QStringLiteral("Codice"),
                  .larghezza = 80,
                  .ordine = 1,
                  .chiave = chiave},
                 {.campo = QStringLiteral("CAUSA"),
                  .didascalia = QStringLiteral("Causa Difetto"),
                  .larghezza = 230,
                  .ordine = 2,
                  .chiave = chiave}};
    if (Apri_lista(*m_cause, p) && !m_cause->Eof()) {
        e->setText(m_cause->GetTrimString("CODICE").toUpper());
        l->setText(m_cause->GetTrimString("CAUSA"));
    } else {
        e->clear();
        l->clear();
    }
    e->setFocus();
}

// Resolves a typed code into its description. An empty code is accepted and just clears the
// description; an unknown one opens the list through BTR_TIPOCAUClick. When the table is closed,
// that same call only puts the focus back on the field.
void TFM_SSARTANRI::Causa(ui::CodeEdit *e, ui::DescLabel *l)
{
    const QString codice = e->text().trimmed().toUpper();
    if (codice.isEmpty()) {
        l->clear();
        return;
    }
    if (m_cause->IsOpen()) {
        m_cause->Refresh();
        m_cause->SetOrder(1);
        // The code is padded to the five characters the field allows, so AB is sought as AB
        // followed by three spaces. Comparing the record's own code afterwards makes sure that a
        // record with a different code is never accepted as a match.
        if (m_cause->Seek(codice.leftJustified(5, QLatin1Char(' '))) &&
            m_cause->GetTrimString("CODICE").toUpper() == codice) {
            l->setText(m_cause->GetTrimString("CAUSA"));
            return;
        }
    }
    BTR_TIPOCAUClick(e == ED_TIPOCAU1 ? 1 : 2);
}

void TFM_SSARTANRI::Uscita_campo(QWidget *w, bool cambiato)
{
    // The article panel gets the event first; when it reports the field as handled, nothing more
    // is done. The cause fields react only to a change, otherwise just passing through them would
    // repeat the search and could reopen the list.
    if (Pannello->Uscita(w, cambiato))
        return;
    if (w == ED_TIPOCAU1 && cambiato)
        Causa(ED_TIPOCAU1, LB_D_TIPOCAU1);
    else if (w == ED_TIPOCAU2 && cambiato)
        Causa(ED_TIPOCAU2, LB_D_TIPOCAU2);
}

bool TFM_SSARTANRI::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter on the last field goes back to the code order.
    if (w == ME_DATAIMP && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Pannello->CB_TIPOORD->setFocus();
        return true;
    }
    return Riordino_base::inputKeyDown(w, e);
}

// Checks the fields in order and stops at the first refusal, with a message and the focus on the
// field to correct. The selection is collected in a local record and moved into m_sel only at the
// end, so a refused check leaves the previous selection as it was.
bool TFM_SSARTANRI::Controlli()
{
    const auto rifiuta = [](QWidget *campo, const QString &testo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    if (!Controllo_data(ME_DATAINI->text(), false, false))
        return rifiuta(ME_DATAINI, QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale corrente."));
    if (!Controllo_data(ME_DATAFIN->text(), false, false))
        return rifiuta(ME_DATAFIN, QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale corrente."));
    // The previous period is optional but must be complete. A date that fails the check counts as
    // not given: one good date out of two is refused, while none means that no explicit previous
    // period was chosen.
    const bool ini_pre = Controllo_data(ME_DATAINIPRE->text(), false, false),
               fin_pre = Controllo_data(ME_DATAFINPRE->text(), false, false);
    if (ini_pre != fin_pre)
        return rifiuta(ME_DATAINIPRE, QStringLiteral("ATTENZIONE !\n\nSe si decide di selezionare un periodo "
                                                     "precedente bisogna\nspecificare entrambe le date"));
    Selezione_riordino s;
    s.articoli = Pannello->Valori();
    s.causa1 = ED_TIPOCAU1->text().trimmed();
    s.causa2 = ED_TIPOCAU2->text().trimmed();
    s.inizio = ME_DATAINI->date();
    s.fine = ME_DATAFIN->date();
    if (ini_pre) {
        s.inizio_pre = ME_DATAINIPRE->date();
        s.fine_pre = ME_DATAFINPRE->date();
    }
    // This date is optional as well. If it fails the check, data_impegnato stays unset, and
    // Etichette then leaves it out of the captions.
    if (Controllo_data(ME_DATAIMP->text(), false, false))
        s.data_impegnato = ME_DATAIMP->date();
    s.per_ordini = Stringa_in_numero(AE_PERORD->text());
    s.per_urgenze = Stringa_in_numero(AE_PERURG->text());
    s.per_riordino = {Stringa_in_numero(AE_PERRIO->text()), Stringa_in_numero(AE_PERRIO1->text()),
                      Stringa_in_numero(AE_PERRIO2->text())};
    // Returns the error text for a date range, or an empty string when the range is good. The year
    // is tested first, so 01.12.2024 to 31.01.2023 is reported as dates in different years, not as
    // an inverted range. Keeping each range inside one year is what lets the rest of the code
    // identify it by the year of its final date.
    const auto finestra = [&](const QDate &da, const QDate &a, const char *quale) {
        const QString testa =
            QStringLiteral("ATTENZIONE !\n\nSelezione date ") + QLatin1String(quale) + QStringLiteral(" errata.\n\n");
        if (da.year() != a.year())
            return testa + QStringLiteral("Impossibile selezionare date in anni diversi.");
        if (da > a)
            return testa + QStringLiteral("Impossibile selezionare la data iniziale maggiore della data finale.");
        return QString();
    };
    if (const QString m = finestra(s.inizio, s.fine, "correnti"); !m.isEmpty())
        return rifiuta(ME_DATAINI, m);
    if (ini_pre) {
        if (const QString m = finestra(s.inizio_pre, s.fine_pre, "precedenti"); !m.isEmpty())
            return rifiuta(ME_DATAINIPRE, m);
        // Each range already lies within one year, so comparing the final dates is enough: a
        // current period in 2024 accepts a previous one in 2023 only.
        const int y = s.fine.year(), p = s.fine_pre.year();
        if (p != y - 1)
            return rifiuta(ME_DATAINIPRE, QStringLiteral("ATTENZIONE !\n\nAnno Corrente selezionato : ") +
                                              QString::number(y) + QStringLiteral("\nAnno Precedente selezionato : ") +
                                              QString::number(p) +
                                              QStringLiteral("\n\nGli anni delle date finali corrente/precedente "
                                                             "devono essere consecutivi."));
    } else if (!(s.inizio.day() == 1 && s.inizio.month() == 1 && s.fine.day() == 31 && s.fine.month() == 12)) {
        // Asked only when no previous period was given and the current one is not the full year,
        // since for 1 January to 31 December both answers would mean the same days. The second
        // button, No, is the default, so pressing Enter at once keeps the earlier years whole.
        s.stesso_periodo =
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nPer l'esercizio corrente è stato selezionato un periodo "
                                           "di date.\n\nPer gli esercizi precedenti si vuole considerare lo stesso "
                                           "periodo ?"),
                            QStringLiteral(" Selezione "),
                            ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == Si;
    }
    m_sel = std::move(s);
    return true;
}

// Works entirely from m_sel, so Controlli must have succeeded before. The year is taken from the
// final date, not from the working year, and is stored before the query runs because the band
// titles and captions depend on it.
bool TFM_SSARTANRI::Interroga()
{
    const int y = m_sel.fine.year();
    m_anno = y;
    return Esegui_catena([this, y](Catena_sql &k) {
        Anni_precedenti anni;
        // Year y from the current folder, whatever the working year.
        anni.Carica({.anno = y,
                     .anni = {y, y - 1, y - 2},
                     .tabelle = {QStringLiteral("ARTICOLI"), QStringLiteral("FORNITOR"), QStringLiteral("ORDMOVC"),
                                 QStringLiteral("RESIMOV"), QStringLiteral("FATMOV")}});
        Tabelle_riordino t;
        // Articles and suppliers come from the current tables for all three years; only the
        // movements are read year by year.
        t.articoli = Sql_tabella_corrente(QStringLiteral("ARTICOLI"));
        t.fornitori = Sql_tabella_corrente(QStringLiteral("FORNITOR"));
        for (const Anno_area &a : anni.Anni()) {
            // Turns the year into an offset: with y at 2024, 2023 gives 1 and 2022 gives 2.
            // Offsets outside 0 to 2 are skipped because the value indexes t.ordini. Inside the
            // loop this k hides the query chain of the same name, which is visible again after it.
            const int k = y - a.anno;
            if (k < 0 || k > 2)
                continue;
            t.ordini[size_t(k)] = a.Sql(QStringLiteral("ORDMOVC"));
            // Returns and invoices are needed for the previous year alone, so they are taken only
            // at offset 1.
            if (k == 1) {
                t.resi = a.Sql(QStringLiteral("RESIMOV"));
                t.fatture = a.Sql(QStringLiteral("FATMOV"));
            }
        }
        Avvisa_anni_esclusi(anni);
        bool resi_mancanti = false;
        for (const Tabella_mancante &m : anni.Mancanti()) {
            // No message for the current year or for the two master tables. Missing orders are
            // reported year by year, whereas returns and invoices share one message for the
            // previous year, and resi_mancanti stops it from appearing twice when both are absent.
            // Their absence two years back is ignored, as those tables are not used.
            if (m.anno == y || m.tabella == u"ARTICOLI" || m.tabella == u"FORNITOR")
                continue;
            if (m.tabella == u"ORDMOVC")
                Mostra_messaggio(testoFileMancante("Ordini", m.anno, m.cartella));
            else if (m.anno == y - 1 && !resi_mancanti) {
                resi_mancanti = true;
                Mostra_messaggio(testoFileMancante("Resi o Fatture", m.anno, m.cartella));
            }
        }
        // Returns are used only together with invoices. If either name is empty, resi is emptied,
        // so Catena_riordino never receives returns without the matching invoices.
        if (t.resi.isEmpty() || t.fatture.isEmpty())
            t.resi.clear();
        Catena_riordino(k, m_sel, t);
        return true;
    });
}

// Retitles the bands with the queried years and the two defect columns with their cause codes,
// then lets the base class load the rows. With code 12 in the first field the column reads Difetto
// 12.
void TFM_SSARTANRI::Carica_griglia()
{
    ui::DataGrid *g = Lista()->griglia;
    g->setBands(bande_riordino(m_anno));
    for (int n = 1; n <= 2; ++n) {
        const QString causa = (n == 1 ? ED_TIPOCAU1 : ED_TIPOCAU2)->text().trimmed();
        Lista()->Modifica_colonna(Lista()->Colonna(QStringLiteral("SCARTODIF%1").arg(n)),
                                  [&causa](ui::GridColumn &c) { c.caption = QStringLiteral("Difetto ") + causa; });
    }
    Riordino_base::Carica_griglia();
}

// Pairs each report label name with its text. The year, percentages, cause codes and previous
// period come from the stored selection, while the current dates, article range and cause
// descriptions are read from the controls at the moment of the call.
std::vector<std::pair<QString, QString>> TFM_SSARTANRI::Etichette() const
{
    const int y = m_anno;
    QString pre;
    // Controlli sets both previous dates or neither, so testing the first is enough to print the
    // pair. The year is left out of the text because the caption speaks of the earlier years in
    // general.
    if (m_sel.inizio_pre.isValid())
        pre = QStringLiteral("Anni Precedenti - dal ") + m_sel.inizio_pre.toString(QStringLiteral("dd.MM")) +
              QStringLiteral(" al ") + m_sel.fine_pre.toString(QStringLiteral("dd.MM"));
    else
        pre = m_sel.stesso_periodo ? QStringLiteral("Anni precedenti : stesso periodo")
                                   : QStringLiteral("Anni precedenti : periodo completo");
    QString inte2;
    if (m_sel.data_impegnato.isValid())
        inte2 += QStringLiteral("Data Impegnato da : ") + m_sel.data_impegnato.toString(QStringLiteral("dd.MM.yyyy")) +
                 QStringLiteral("  ");
    // Every optional piece added here ends with two spaces, which separate it from whatever
    // follows; pieces with no value leave no gap.
    inte2 += Testo_selezione_articoli();
    if (!m_sel.causa1.isEmpty())
        inte2 += QStringLiteral("Causa difetto (Dif.1) : ") + m_sel.causa1 + QStringLiteral("/") +
                 LB_D_TIPOCAU1->text().trimmed() + QStringLiteral("  ");
    if (!m_sel.causa2.isEmpty())
        inte2 += QStringLiteral("Causa difetto (Dif.2) : ") + m_sel.causa2 + QStringLiteral("/") +
                 LB_D_TIPOCAU2->text().trimmed() + QStringLiteral("  ");
    QString inte3;
    // Percentages equal to zero are not printed. With reorder values 10, 0 and 5 for a query on
    // 2024, only the entries for 2024 and 2022 appear.
    const auto perc = [&inte3](const QString &titolo, double x) {
        if (x != 0)
            inte3 += titolo + percento_riordino(x) + QStringLiteral(" ");
    };
    perc(QStringLiteral("% Imp. x ordini "), m_sel.per_ordini);
    perc(QStringLiteral("% Imp. x urgenze "), m_sel.per_urgenze);
    for (int k = 0; k < 3; ++k)
        perc(QStringLiteral("% riordino ") + QString::number(y - k) + QStringLiteral(" : "),
             m_sel.per_riordino[size_t(k)]);
    const Valori_selezione_articoli v = Pannello->Valori();
    return {{QStringLiteral("LBS_PERIODO"), QStringLiteral("Periodo ") + QString::number(y) +
                                                QStringLiteral(" - dal ") + ME_DATAINI->text() +
                                                QStringLiteral(" al ") + ME_DATAFIN->text()},
            {QStringLiteral("LBS_PERIODOPRE"), pre},
            {QStringLiteral("LBS_INTE1"),
             QStringLiteral("Da codice : ") + v.da.trimmed() + QStringLiteral(" a codice : ") + v.a.trimmed()},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_INTE3"), inte3},
            {QStringLiteral("LBS_ANNO1"), QStringLiteral("Anno ") + QString::number(y)},
            {QStringLiteral("LBS_ANNO2"), QStringLiteral("Anno ") + QString::number(y - 1)},
            {QStringLiteral("LBS_ANNO3"), QStringLiteral("Anno ") + QString::number(y - 2)},
            {QStringLiteral("LBS_DIF1"), m_sel.causa1},
            {QStringLiteral("LBS_DIF2"), m_sel.causa2}};
}

Piano_cartella_analisi TFM_SSARTANRI::Piano_cartella() const
{
    // Uses the year of the last query, which is 0 until Interroga has run, together with the
    // processing date and cause codes as they stand in the fields.
    return Piano_cartella_riordino(m_anno, ME_DATAELAB->text(), ED_TIPOCAU1->text(), ED_TIPOCAU2->text());
}

} // namespace vorn
