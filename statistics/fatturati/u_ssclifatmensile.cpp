/*
 * Runs the monthly turnover list per group of customers and delivers it as a grouped grid, a print
 * with an optional chart of two years, and a workbook. The constructor registers both print
 * layouts and defines the grid's columns. Controlli then fixes the period, the twelve month slots
 * and the working year, Catena turns them into the steps of the query, and Dopo_caricamento labels
 * the grid and sums the months of the loaded rows. Labels, chart and workbook read that shared
 * state, so they need those three to have run in this order. Index 2 of CB_FATTURATO switches the
 * month by month comparison on in all of them.
 */
#include "statistics/fatturati/u_ssclifatmensile.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/xlsx/workbook.h"

#include <QComboBox>
#include <QLocale>

namespace vorn {

// Neither the constructor nor the destructor touches this pointer: whoever creates or destroys the
// form has to keep it current.
TFM_SSCLIFATMENSILE *FM_SSCLIFATMENSILE = nullptr;

namespace {

// These names are also the keys under which Registra_layout_mensile stores the built-in layouts,
// so the configuration, the page and the registration must keep using the same constants.
const QString kModelloMensile = QStringLiteral("Clienti - Fatturato su Base Mensile.rtm");
const QString kModelloMensileConfronto = QStringLiteral("Clienti - Fatturato su Base Mensile a confronto.rtm");
const QString kTitoloMensile = QStringLiteral("Clienti - Fatturato su Base Mensile");

Configurazione_statistica Configurazione_mensile()
{
    Configurazione_statistica c;
    c.errore_sql = Stile_errore_sql::Numero;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATMENSILE"),
              .titolo = QStringLiteral(" Clienti - Fatturato su base Mensile"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModelloMensile;
    c.titolo_excel = kTitoloMensile;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.suggerimento_stampa.clear(); // the print button shows no hint
    c.margini = true;
    c.date_anno = false;
    // Read again only when another file is found; none found, the layout
    // held stays.
    c.caricamento = Lista_stampa::Caricamento_modello::Se_cambia;
    return c;
}

Pagina_clienti_fatturato Pagina_mensile()
{
    Pagina_clienti_fatturato p;
    p.merce = p.riporto = true;
    p.tab_mag = false;
    p.da_data = QStringLiteral("Data iniziale");
    p.a_data = QStringLiteral("Data finale");
    p.da_cap = QStringLiteral("Cap iniziale");
    p.a_cap = QStringLiteral("Cap finale");
    p.file_excel = kTitoloMensile;
    // Despite its name this field carries the comparison layout here, the second template of the
    // page beside the one in the configuration.
    p.modello_costi = kModelloMensileConfronto;
    p.suffisso_livelli = QStringLiteral(" Livello");
    p.suggerimento_cliente = QStringLiteral("Ricerca il codice contabile");
    return p;
}

// The customer figures under the totals: those invoiced in the year before
// and in the period, their difference and its percentage, the average
// amounts, the new and the lost customers (only by customer) with their
// turnover and share.
std::vector<Riga_riepilogo_statistica> Riepilogo_mensile()
{
    // The three sections of a mask are for positive, negative and zero values; the last is a
    // space, so zeros print blank. The counts carry no minus sign, the amounts and percentages do.
    const QString conta = QStringLiteral("#0;#0; "), importo = QStringLiteral("#,0;-#,0; "),
                  percento = QStringLiteral("#,0.00%;-#,0.00%; ");
    const QString plurale = Plurale_livello_report(QStringLiteral("PP_DITTA.TAG"));
    const QString cliente = QStringLiteral("PP_DITTA.TAG <= 2");
    // somma fills the slot of the expression worked out on the rows, calcolo the slot of the one
    // built on the VALUE of other totals. A calcolo must therefore name totals that exist in the
    // layout, such as CT_FATPRE or DBC_TOT_TPRE.
    auto somma = [](const char *nome, const char *colonna, const char *espressione, const QString &formato) {
        return Valore_riepilogo_statistica{
            QString::fromLatin1(nome), QString::fromLatin1(colonna), QString::fromLatin1(espressione), {}, formato};
    };
    auto calcolo = [](const char *nome, const char *colonna, const QString &espressione, const QString &formato) {
        return Valore_riepilogo_statistica{
            QString::fromLatin1(nome), QString::fromLatin1(colonna), {}, espressione, formato};
    };
    auto testo = [](const char *nome, const char *colonna, const char *t) {
        return Valore_riepilogo_statistica{QString::fromLatin1(nome),
                                           QString::fromLatin1(colonna),
                                           {},
                                           QStringLiteral("\"%1\"").arg(QString::fromUtf8(t)),
                                           {}};
    };
    // Of two counts: -100 + current/previous*100 when previous is larger, else 100 - previous/current*100.
    const QString differenza = QStringLiteral(
        "IIF(CT_FATPRE.VALUE == 0 .OR. CT_FATCOR.VALUE == 0, 0, IIF(CT_FATPRE.VALUE > CT_FATCOR.VALUE, "
        "-100 + CT_FATCOR.VALUE / CT_FATPRE.VALUE * 100, 100 - CT_FATPRE.VALUE / CT_FATCOR.VALUE * 100))");
    auto media = [](const char *somma_, const char *conteggio) {
        return QStringLiteral("IIF(%1.VALUE == 0 .OR. %2.VALUE == 0, 0, %1.VALUE / %2.VALUE)")
            .arg(QString::fromLatin1(somma_), QString::fromLatin1(conteggio));
    };
    // A part of 30 in a total of 120 gives 25. The test total > part gives 0 when the total is
    // zero or not larger than the part, and the mask then leaves the cell blank. The factor 100 is
    // needed because the report mask prints the percent sign as it stands.
    auto quota = [](const char *parte, const char *totale) {
        return QStringLiteral("IIF(%2.VALUE > %1.VALUE, %1.VALUE / %2.VALUE * 100, 0)")
            .arg(QString::fromLatin1(parte), QString::fromLatin1(totale));
    };
    std::vector<Riga_riepilogo_statistica> r;
    // The second argument of each value names the layout column it is printed under, so the counts
    // of the two years fall below TPRE and TOTALE, and the month columns are borrowed for the
    // difference, its percentage and the number of rows.
    r.push_back({QStringLiteral("LBS_FATTURATI"),
                 QStringLiteral("N° Clienti Fatturati "),
                 QStringLiteral("\"Totale \" + ") + plurale + QStringLiteral(" + \" \""),
                 {},
                 {somma("CT_FATPRE", "TPRE", "IIF(PP_STAMPA.TPRE <> 0, 1, 0)", conta),
                  somma("CT_FATCOR", "TOTALE", "IIF(PP_STAMPA.TOTALE <> 0, 1, 0)", conta),
                  testo("LBS_DIFFERENZA", "MESE1", "Differenza "),
                  // Signed, zero blank as the counts.
                  calcolo("DB_DIFFERENZA", "MESE2", QStringLiteral("CT_FATCOR.VALUE - CT_FATPRE.VALUE"),
                          QStringLiteral("#0;-#0; ")),
                  calcolo("DB_DIFFERENZAP", "MESE3", differenza, percento),
                  somma("CT_RIGHE", "MESE4", "1", QStringLiteral("(#0)"))}});
    r.push_back({QStringLiteral("LBS_MEDIA"),
                 QStringLiteral("Media Importo Fatturato "),
                 {},
                 {},
                 {calcolo("DB_MEDIAPRE", "TPRE", media("DBC_TOT_TPRE", "CT_FATPRE"), importo),
                  calcolo("DB_MEDIACOR", "TOTALE", media("DBC_TOT_TOTALE", "CT_FATCOR"), importo)}});
    // New means turnover in one year and none in the year before it: TPRE is tested against
    // TPRE_2, TOTALE against TPRE_1. A row with TOTALE 500 and TPRE_1 0 adds 1 to CT_NUOVICOR and
    // 500 to CT_FATNUOVICOR.
    r.push_back({QStringLiteral("LBS_NUOVI"),
                 QStringLiteral("N° Clienti nuovi "),
                 QStringLiteral("\"N° \" + ") + plurale + QStringLiteral(" + \" nuovi \""),
                 cliente,
                 {somma("CT_NUOVIPRE", "TPRE", "IIF(PP_STAMPA.TPRE <> 0 .AND. PP_STAMPA.TPRE_2 == 0, 1, 0)", conta),
                  somma("CT_NUOVICOR", "TOTALE", "IIF(PP_STAMPA.TOTALE <> 0 .AND. PP_STAMPA.TPRE_1 == 0, 1, 0)", conta),
                  testo("LBS_FATNUOVI", "MESE1", "Fatturato"),
                  somma("CT_FATNUOVIPRE", "MESE2",
                        "IIF(PP_STAMPA.TPRE <> 0 .AND. PP_STAMPA.TPRE_2 == 0, PP_STAMPA.TPRE, 0)", importo),
                  somma("CT_FATNUOVICOR", "MESE3",
                        "IIF(PP_STAMPA.TOTALE <> 0 .AND. PP_STAMPA.TPRE_1 == 0, PP_STAMPA.TOTALE, 0)", importo),
                  calcolo("DB_QUOTANUOVI", "MESE4", quota("CT_FATNUOVICOR", "DBC_TOT_TOTALE"), percento)}});
    // A lost customer has no turnover in the period, so the amount summed is TPRE_1, what was
    // invoiced the year before, and its share is taken on the total of TPRE. A row with TOTALE 0
    // and TPRE_1 800 counts 1 and 800.
    r.push_back({QStringLiteral("LBS_PERSI"),
                 QStringLiteral("N° Clienti persi "),
                 QStringLiteral("\"N° \" + ") + plurale + QStringLiteral(" + \" persi \""),
                 cliente,
                 {somma("CT_PERSI", "TOTALE", "IIF(PP_STAMPA.TOTALE == 0 .AND. PP_STAMPA.TPRE_1 <> 0, 1, 0)", conta),
                  testo("LBS_FATPERSI", "MESE1", "Fatturato"),
                  somma("CT_FATPERSI", "MESE3",
                        "IIF(PP_STAMPA.TOTALE == 0 .AND. PP_STAMPA.TPRE_1 <> 0, PP_STAMPA.TPRE_1, 0)", importo),
                  calcolo("DB_QUOTAPERSI", "MESE4", quota("CT_FATPERSI", "DBC_TOT_TPRE"), percento)}});
    return r;
}

// The built-in layouts: the previous year, the period and its months; the
// comparison also the previous year's months under them, and their chart.
void Registra_layout_mensile()
{
    Layout_colonne_statistica l;
    l.titolo = QStringLiteral("CLIENTI - Fatturato su Base Mensile");
    l.descrizione = QStringLiteral("Cliente");
    l.intestazione = QStringLiteral("FATTURATO  SU  BASE  MENSILE");
    const QString intero = QStringLiteral("#,0;-#,0; ");
    l.colonne.push_back(
        {QStringLiteral("TPRE"), QStringLiteral("Totale"), intero, true, QStringLiteral("LBS_ANNOPRE")});
    l.colonne.push_back({QStringLiteral("TOTALE"), QStringLiteral("TOTALE"), intero, true, QStringLiteral("LBS_ANNO")});
    for (int n = 1; n <= 12; ++n)
        l.colonne.push_back(
            {QStringLiteral("MESE%1").arg(n), QString::number(n), intero, true, QStringLiteral("LBS_MESE_%1").arg(n)});
    l.riepilogo = Riepilogo_mensile();
    // The builder holds its own copy of the layout, so it stays valid after this function has
    // returned, and later changes to the local variable do not reach it.
    Registra_layout_statistica(kModelloMensile, [l] { return Layout_colonne(l); });
    Layout_colonne_statistica c = l;
    c.titolo = QStringLiteral("CLIENTI - Fatturato su Base Mensile a confronto");
    // The columns were pushed as TPRE, TOTALE and then the months, so index 1 is TOTALE and month
    // n stands at n + 1: January's slot at 2, the twelfth at 13. A column inserted before them
    // would shift these indexes.
    c.colonne[1].campo_sotto = QStringLiteral("TPREPER");
    for (int n = 1; n <= 12; ++n)
        c.colonne[size_t(n + 1)].campo_sotto = QStringLiteral("P_MESE%1").arg(n);
    // Prepara_stampa fills the chart by this same name, so the two must change together.
    c.grafico = QStringLiteral("ppTC_MOBILE");
    Registra_layout_statistica(kModelloMensileConfronto, [c] { return Layout_colonne(c); });
}

// Reads a session date written as dd.MM.yyyy, spaces around it ignored. Empty text, another format
// or an impossible day such as 31.02.2024 gives the fallback, so the callers get a valid date as
// long as their fallback is one.
QDate Data_esercizio(const QString &testo, const QDate &altrimenti)
{
    const QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d : altrimenti;
}

} // namespace

// The comma operator runs the registration first and passes on the configuration, so both layouts
// are known before the base constructor receives their names. Moved into the body, the
// registration would come after the base class is built.
TFM_SSCLIFATMENSILE::TFM_SSCLIFATMENSILE(QWidget *owner)
    : Lista_clienti_fatturato(owner, (Registra_layout_mensile(), Configurazione_mensile()), Pagina_mensile())
{
    // LISTA, the period (this year and the previous one's same period), the
    // previous year's whole, the months and the previous year's months.
    Griglia_statistica::Impostazioni g;
    g.bande = {{QStringLiteral("Fatturato Periodo")},
               {QStringLiteral("Fatturato Totale")},
               {QStringLiteral("FATTURATO MENSILE")},
               {QStringLiteral("FATTURATO MENSILE")}};
    // Bands are counted from 1 here because position 0 belongs to the levels; Dopo_caricamento
    // relies on the same numbering when it changes the bands by index.
    auto importo = [&g](const QString &campo, const QString &titolo, int banda, int larghezza) {
        ui::GridColumn c = Griglia_statistica::Importo(campo.toLatin1().constData(), titolo, banda);
        c.width = larghezza;
        g.colonne.push_back(std::move(c));
    };
    importo(QStringLiteral("TOTALE"), QStringLiteral("TOTALE"), 1, 120);
    importo(QStringLiteral("TPREPER"), QStringLiteral("totale"), 1, 120);
    importo(QStringLiteral("TPRE"), QStringLiteral("Totale"), 2, 110);
    for (int n = 1; n <= 12; ++n)
        importo(QStringLiteral("MESE%1").arg(n), Nome_mese(n), 3, 90);
    for (int n = 1; n <= 12; ++n)
        importo(QStringLiteral("P_MESE%1").arg(n), Nome_mese(n), 4, 90);
    Griglia_risultato(std::move(g));
    resize(900, 700);
}

TFM_SSCLIFATMENSILE::~TFM_SSCLIFATMENSILE() = default;

// Checks the input and writes the state of the run. A false stops here, with Mesi, the years and,
// if the levels are refused, the dates still those of the previous run.
bool TFM_SSCLIFATMENSILE::Controlli()
{
    if (!Controlla_livelli_pagina())
        return false;
    const Sessione &s = Sessione_corrente();
    const int anno = Anno_lavoro();
    const QDate inizio = Data_esercizio(s.Data_inizio_esercizio, QDate(anno, 1, 1));
    const QDate fine = Data_esercizio(s.Data_fine_esercizio, QDate(anno, 12, 31));
    // Blank dates take the working year.
    Data_iniziale = ME_DATAINI->date().isValid() ? ME_DATAINI->date() : inizio;
    Data_finale = ME_DATAFIN->date().isValid() ? ME_DATAFIN->date() : fine;
    // An empty message means the period is accepted. Otherwise the text is shown, the focus
    // returns to the first date and the run ends before the month slots are touched.
    if (const QString m = Controlla_periodo_mensile(Data_iniziale, Data_finale, inizio, fine); !m.isEmpty()) {
        Mostra_messaggio(m);
        ME_DATAINI->setFocus();
        return false;
    }
    // The slots are derived from the last day of the accounting year and not from the calendar, so
    // slot 1 need not be January. Headings must therefore come from Mesi and not from the slot's
    // number.
    Mesi = Mesi_esercizio(fine);
    // The two years can differ: with working year 2023 and an accounting year closing on
    // 30.06.2024, Anno_elaborazione is 2024 and m_anno_lavoro 2023, which makes Tag() 2022.
    Anno_elaborazione = fine.year();
    m_anno_lavoro = anno;
    Stesso_periodo = false;
    return true;
}

// Builds the steps from the period Controlli stored. The limits of the accounting year are worked
// out again with the same fallbacks, so both methods agree on them; a change to the fallback
// belongs in both.
bool TFM_SSCLIFATMENSILE::Catena(std::vector<Passo_statistica> &passi)
{
    const Sessione &s = Sessione_corrente();
    const int anno = Anno_lavoro();
    Richiesta_liste_clienti r = Richiesta();
    r.inizio = Data_iniziale;
    r.fine = Data_finale;
    r.inizio_esercizio = Data_esercizio(s.Data_inizio_esercizio, QDate(anno, 1, 1));
    r.fine_esercizio = Data_esercizio(s.Data_fine_esercizio, QDate(anno, 12, 31));
    r.anno_lavoro = anno;
    Catena_liste_clienti c = Catena_mensile_clienti(r);
    // Taken before c is moved into Passi, since a moved-from object can no longer be relied on.
    // Dopo_caricamento uses the flag to show or hide the previous year's columns.
    Con_precedente = c.precedente;
    return Passi(std::move(c), passi);
}

// Adapts the grid to the run just loaded. Headings, visibility and totals are set on each call,
// because the same form can run again with another choice in CB_FATTURATO.
void TFM_SSCLIFATMENSILE::Dopo_caricamento()
{
    const int anno = Anno_lavoro();
    const bool mensile = CB_FATTURATO->currentIndex() == 2;
    for (int n = 1; n <= 12; ++n) {
        Griglia().Intesta_colonna(QStringLiteral("MESE%1").arg(n), Mesi[size_t(n - 1)].titolo);
        Griglia().Intesta_colonna(QStringLiteral("P_MESE%1").arg(n), Mesi[size_t(n - 1)].titolo_precedente, mensile);
    }
    Griglia().Intesta_colonna(QStringLiteral("TOTALE"), QString::number(anno));
    Griglia().Intesta_colonna(QStringLiteral("TPREPER"), QString::number(anno - 1), Con_precedente);
    Griglia().Intesta_colonna(QStringLiteral("TPRE"), QString::number(anno - 1), Con_precedente);
    // The bands after the levels': the period, the previous year, the two years' months.
    std::vector<ui::GridBand> bande = Griglia().griglia()->bands();
    if (bande.size() >= 5) {
        bande[2].visible = Con_precedente;
        bande[3].caption = QStringLiteral("FATTURATO MENSILE %1").arg(anno);
        bande[4].caption = QStringLiteral("FATTURATO MENSILE %1").arg(anno - 1);
        bande[4].visible = mensile;
        Griglia().griglia()->setBands(std::move(bande));
    }
    // The chart's monthly totals, with the months compared only.
    Totali_mesi = {};
    if (mensile) {
        SqlRowSet &righe = Righe_esecuzione();
        for (righe.first(); !righe.eof(); righe.next())
            for (int n = 1; n <= 12; ++n) {
                Totali_mesi[size_t(n - 1)].first += righe.getDouble(QStringLiteral("MESE%1").arg(n).toStdString());
                Totali_mesi[size_t(n - 1)].second += righe.getDouble(QStringLiteral("P_MESE%1").arg(n).toStdString());
            }
        // The row set is shared with the other readers of the run, so the cursor goes back to the
        // first row after the sum.
        righe.first();
    }
}

// Builds both series from Totali_mesi alone, so they are all zeros unless Dopo_caricamento has
// summed a comparison run. The pairs hold the current year first and the previous year second.
std::vector<Serie_grafico> TFM_SSCLIFATMENSILE::Serie_mesi()
{
    const int anno = Anno_lavoro();
    Serie_grafico corrente{QStringLiteral("Fatturato %1").arg(anno), QColor(Qt::red), {}};
    Serie_grafico precedente{QStringLiteral("Fatturato %1").arg(anno - 1), QColor(0, 0, 192), {}};
    // By position: gennaio .. dicembre whatever the months of the slots.
    for (int i = 1; i <= 12; ++i) {
        const QString mese = Nome_mese(i).toLower();
        corrente.valori.emplace_back(mese, Totali_mesi[size_t(i - 1)].first);
        precedente.valori.emplace_back(mese, Totali_mesi[size_t(i - 1)].second);
    }
    return {corrente, precedente};
}

void TFM_SSCLIFATMENSILE::Prepara_stampa(report::Report &r)
{
    Lista_clienti_fatturato::Prepara_stampa(r);
    // The base class prepares the report first; the chart is then filled in the comparison only,
    // since the plain monthly layout has none.
    if (CB_FATTURATO->currentIndex() == 2)
        Serie_in_report(r, QStringLiteral("ppTC_MOBILE"), Serie_mesi(), {}, true);
}

std::vector<std::pair<QString, QString>> TFM_SSCLIFATMENSILE::Etichette() const
{
    std::vector<std::pair<QString, QString>> e = Etichette_una_riga();
    // Tag() is the working year less one, so this gives back the year stored by Controlli: with
    // 2024 stored, Tag() is 2023, LBS_ANNOPRE reads 2023 and LBS_ANNO 2024. The labels thus follow
    // the run.
    const int anno = Tag() + 1;
    e.emplace_back(QStringLiteral("LBS_ANNOPRE"), QString::number(anno - 1));
    e.emplace_back(QStringLiteral("LBS_ANNO"), QString::number(anno));
    if (CB_FATTURATO->currentIndex() == 2) {
        // The months compared: each slot over its previous year's.
        for (int n = 1; n <= 12; ++n) {
            e.emplace_back(QStringLiteral("LBS_MESE_%1").arg(n), Mesi[size_t(n - 1)].titolo);
            e.emplace_back(QStringLiteral("LBS_P_MESE%1").arg(n), Mesi[size_t(n - 1)].titolo_precedente);
        }
        e.emplace_back(QStringLiteral("LBS_TPREPER"), QStringLiteral("stesso periodo"));
    } else {
        for (int n = 1; n <= 12; ++n)
            e.emplace_back(QStringLiteral("LBS_MESE_%1").arg(n), Mesi[size_t(n - 1)].titolo);
    }
    return e;
}

// Describes the sheet: the levels, the value columns and a callback for the closing rows. Fixed
// column numbers link the parts: labels use cells 1 to 5 and values start at 6, so a column added
// here moves everything the callback writes.
Piano_statistica TFM_SSCLIFATMENSILE::Piano_cartella() const
{
    Piano_statistica p;
    p.titolo = QStringLiteral("CLIENTI - Fatturato su Base Mensile al ") + ME_DATAELAB->text();
    p.titolo_importi = QStringLiteral("FATTURATO");
    p.orizzontale = true;
    for (int i = 0; i < Numero_livelli; ++i) {
        const Livello l = Livelli[size_t(i)];
        p.livelli.push_back({QStringLiteral("GR%1").arg(i + 1), Titolo_livello(l, true),
                             l == Livello::Cliente_dati_completi && Dati_completi});
    }
    auto colonna = [](const QString &titolo, const QString &campo) {
        Colonna_statistica c;
        c.titolo = titolo;
        c.campo = campo;
        return c;
    };
    // The cast is needed because Anno_lavoro and Righe_esecuzione are called here from a const
    // method.
    auto *self = const_cast<TFM_SSCLIFATMENSILE *>(this);
    // The headings and the closing rows name the working year, not the
    // year of its last day.
    const int anno = self->Anno_lavoro();
    const bool mensile = CB_FATTURATO->currentIndex() == 2;
    // 6 the year before, 7 the forecast (0), 8 the period, 9 .. 20 the months.
    p.colonne.push_back(colonna(QStringLiteral("Totale %1").arg(anno - 1), QStringLiteral("TPRE")));
    p.colonne.push_back(colonna(QStringLiteral("Previsione %1").arg(anno), {}));
    p.colonne.push_back(colonna(QStringLiteral("TOTALE"), QStringLiteral("TOTALE")));
    for (int n = 1; n <= 12; ++n)
        p.colonne.push_back(colonna(Mesi[size_t(n - 1)].titolo, QStringLiteral("MESE%1").arg(n)));
    // In the comparison the callback writes its own total rows for both years, so the ordinary
    // totals row is left out.
    p.riga_totali = !mensile;
    const Clienti_nuovi_persi c = Conta_clienti_nuovi_persi(self->Righe_esecuzione());
    // Needs at least one level; with none the index would wrap round to a huge value.
    const Livello ultimo = Livelli[size_t(Numero_livelli - 1)];
    const bool per_cliente = Dati_completi && ultimo == Livello::Cliente_dati_completi;
    const QString plurale = Plurale_livello_clienti(Numero_voce(ultimo));
    // Everything is captured by value, so the callback works on the figures counted here and does
    // not go back to the form or its row set. riga is passed by reference and is left on the last
    // row written, on the early return too.
    p.righe_finali = [c, mensile, per_cliente, plurale, anno](xlsx::Sheet &foglio, int &riga) {
        // Masks are written with Italian separators and converted. Their last section shows
        // nothing for zero, which is why the rows below can be padded with zeros without these
        // appearing.
        const QString importo = xlsx::italianFormat(QStringLiteral("#.##0,00;-#.##0,00;#"));
        const QString percento = xlsx::italianFormat(QStringLiteral("0,00%;-0,00%;"));
        const QString conta = xlsx::italianFormat(QStringLiteral("#0;#0;#"));
        const QString conta_segno = xlsx::italianFormat(QStringLiteral("#0;-#0;#"));
        // Writes the values side by side from column da: fifteen values from column 6 reach column
        // 20, the last month.
        auto valori = [&foglio](int r, int da, const std::vector<double> &v) {
            for (size_t i = 0; i < v.size(); ++i)
                foglio.setNumber(r, da + int(i), v[i]);
        };
        // A label: cells 1 to 5 merged, right-aligned.
        auto etichetta = [&foglio](int r, const QString &testo) {
            foglio.merge(r, 1, r, 5);
            foglio.style(r, 1, r, 1, [](xlsx::Style &s) { s.hAlign = xlsx::Style::Right; });
            foglio.setText(r, 1, testo);
        };
        // Adds to the style already there: an empty format keeps the mask and fill 0 keeps the
        // background. The calls therefore go from the whole row to the single cells, and the
        // exceptions must come last.
        auto aspetto = [&foglio](int r1, int c1, int r2, int c2, const QString &formato, bool marcato, int fill) {
            foglio.style(r1, c1, r2, c2, [&](xlsx::Style &s) {
                if (!formato.isEmpty())
                    s.numFormat = formato;
                s.fontName = QStringLiteral("Verdana");
                s.fontSize = 8;
                if (marcato) {
                    s.bold = true;
                    s.fontColor = 0;
                    s.border = true;
                    s.borderColor = 0x808080;
                }
                if (fill > 0)
                    s.fill = xlsx::paletteColor(fill);
            });
        };
        if (mensile) {
            // The two years month by month, their deviations, the year's table.
            riga += 2;
            // r stays fixed for the block: r the current year, r + 1 the previous one, r + 2 the
            // monthly deviations, r + 3 and r + 4 the heads, r + 5 and r + 6 the yearly
            // deviations.
            const int r = riga;
            aspetto(r, 6, r + 3, 20, importo, false, 0);
            foglio.style(r, 6, r + 3, 20, [](xlsx::Style &st) {
                st.bold = true;
                st.fontColor = 0;
            });
            etichetta(r, QStringLiteral("Totale %1 ").arg(anno));
            // The zeros keep columns 6 and 7, previous year and forecast, empty, so that the total
            // falls in 8 and the months in 9 to 20. The row of the previous year fills column 6
            // instead.
            std::vector<double> v{0, 0, c.totale};
            for (double x : c.mese)
                v.push_back(x);
            valori(r, 6, v);
            aspetto(r, 9, r, 20, importo, true, 19);
            etichetta(r + 1, QStringLiteral("Totale %1 ").arg(anno - 1));
            v = {c.tpre, 0, 0};
            for (double x : c.mese_precedente)
                v.push_back(x);
            valori(r + 1, 6, v);
            aspetto(r + 1, 9, r + 1, 20, importo, true, 35);
            std::vector<double> s;
            for (int n = 0; n < 12; ++n)
                s.push_back(Scostamento_relativo(c.mese[n], c.mese_precedente[n]));
            valori(r + 2, 9, s);
            aspetto(r + 2, 9, r + 2, 20, percento, false, 0);
            // Takes back the bold that the style of the whole block gave to this row.
            foglio.style(r + 2, 9, r + 2, 20, [](xlsx::Style &st) { st.bold = false; });
            // The heads of the year's table: bordered, fill 19, centred.
            foglio.merge(r + 3, 6, r + 3, 7);
            foglio.style(r + 3, 6, r + 4, 7, [](xlsx::Style &st) {
                st.hAlign = xlsx::Style::Center;
                st.border = true;
                st.borderColor = 0x808080;
                st.fill = xlsx::paletteColor(19);
            });
            foglio.setText(r + 3, 6, QStringLiteral("Scostamento"));
            foglio.setText(r + 4, 6, QStringLiteral("annuo"));
            foglio.setText(r + 4, 7, QStringLiteral("periodo"));
            etichetta(r + 5, QStringLiteral("a valore  "));
            foglio.style(r + 5, 6, r + 5, 7, [&importo](xlsx::Style &st) { st.numFormat = importo; });
            // "annuo" compares with the whole previous year, "periodo" with its same period. With
            // 900 now, 1200 in the whole year and 800 in the same period, the cells show -300 and
            // 100.
            valori(r + 5, 6, {c.totale - c.tpre, c.totale - c.tpreper});
            etichetta(r + 6, QStringLiteral("in percentuale  "));
            foglio.style(r + 6, 6, r + 6, 7, [&percento](xlsx::Style &st) { st.numFormat = percento; });
            valori(r + 6, 6, {Scostamento_relativo(c.totale, c.tpre), Scostamento_relativo(c.totale, c.tpreper)});
            // Brings riga to r + 6, the last row of the block, from which the next rows are
            // counted.
            riga += 6;
        }
        // The items of the deepest level with turnover, the two years.
        riga += 2;
        aspetto(riga, 6, riga, 20, conta, false, 0);
        aspetto(riga, 13, riga, 13, percento, false, 0);
        etichetta(riga, QStringLiteral("Totale ") + plurale + u' ');
        valori(riga, 6,
               {double(c.con_fatturato_precedente), 0, double(c.con_fatturato), 0, 0, 0,
                double(c.con_fatturato - c.con_fatturato_precedente),
                Scostamento_relativo(c.con_fatturato, c.con_fatturato_precedente), 0, 0, 0, 0, 0, 0, 0});
        // Written after the values because it replaces the zero just put in column 11, beside the
        // difference in 12 and its percentage in 13.
        foglio.setText(riga, 11, QStringLiteral("differenza"));
        for (int k : {6, 8, 12})
            aspetto(riga, k, riga, k, {}, true, 19);
        ++riga;
        aspetto(riga, 6, riga, 20, importo, false, 0);
        etichetta(riga, QStringLiteral("Media Importo Fatturato "));
        // The average per item with turnover, 12000 over 8 items being 1500. A zero on either side
        // gives 0, which avoids the division and leaves the cell blank.
        const double a = c.tpre != 0 && c.con_fatturato_precedente != 0 ? c.tpre / c.con_fatturato_precedente : 0;
        const double b = c.totale != 0 && c.con_fatturato != 0 ? c.totale / c.con_fatturato : 0;
        valori(riga, 6, {a, 0, b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        for (int k : {6, 8})
            aspetto(riga, k, riga, k, {}, true, 20);
        // New and lost are printed as customers, so the last two rows are written only when the
        // deepest level is the customer with complete data.
        if (!per_cliente)
            return;
        ++riga;
        aspetto(riga, 6, riga, 20, importo, false, 0);
        // The row mixes counts in 6 and 8 with amounts in 7 and 9, so the amount mask of the whole
        // row is replaced in the count cells and the share gets its own in 10.
        for (int k : {6, 8})
            aspetto(riga, k, riga, k, conta_segno, false, 0);
        aspetto(riga, 10, riga, 10, percento, false, 0);
        etichetta(riga, QStringLiteral("N° Nuovi Clienti e relativo Fatturato "));
        // Kept as a fraction, unlike in the print, because the sheet's percent format multiplies
        // by 100 itself: 30 of 120 is stored as 0.25 and shown as 25%. As in the print, a part
        // equal to the total gives 0.
        const double quota_nuovi =
            c.totale != 0 && c.fatturato_nuovi != 0 && c.totale > c.fatturato_nuovi ? c.fatturato_nuovi / c.totale : 0;
        valori(riga, 6,
               {double(c.nuovi_precedenti), c.fatturato_nuovi_precedenti, double(c.nuovi), c.fatturato_nuovi,
                quota_nuovi, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        for (int k = 6; k <= 9; ++k)
            aspetto(riga, k, riga, k, {}, true, k % 2 == 0 ? 19 : 20);
        ++riga;
        aspetto(riga, 6, riga, 20, importo, false, 0);
        aspetto(riga, 6, riga, 8, conta_segno, false, 0);
        aspetto(riga, 10, riga, 10, percento, false, 0);
        etichetta(riga, QStringLiteral("N° Clienti Persi e relativo Fatturato "));
        const double quota_persi =
            c.tpre != 0 && c.fatturato_persi != 0 && c.tpre > c.fatturato_persi ? c.fatturato_persi / c.tpre : 0;
        // The count, the amount and the share stand in 8, 9 and 10, under those of the new
        // customers; columns 6 and 7 stay blank.
        valori(riga, 6, {0, 0, double(c.persi), c.fatturato_persi, quota_persi, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        for (int k = 8; k <= 9; ++k)
            aspetto(riga, k, riga, k, {}, true, k == 8 ? 19 : 20);
    };
    return p;
}

} // namespace vorn
