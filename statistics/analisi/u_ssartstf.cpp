/*
 * Computes how much each row weighs, in turnover and in quantity, on the groups above it and on
 * the grand total, for up to four grouping levels of which the last in use is the detail.
 * Controlli turns the form's choices into members such as Livelli, Numero_livelli and m_costo;
 * Catena makes the SQL steps from them, and Dopo_caricamento stores the grand totals and heads the
 * share columns. Print and workbook then read those same members, so they need a run behind them.
 * Throughout, A, B and C stand for the groups of levels 1, 2 and 3, and T for the total.
 */
#include "statistics/analisi/u_ssartstf.h"

#include "selezioni/lista_selezione.h"
#include "statistics/comune/filtri_articoli_statistica.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/statistiche/fatturati/quota_articoli.h"
#include "lib/statistiche/piattaforma/cartella_statistica.h"
#include "lib/statistiche/piattaforma/quote_fatturato.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace vorn {

// Reset by the destructor when it still points at the instance being destroyed.
TFM_SSARTSTF *FM_SSARTSTF = nullptr;

namespace {

// Serves both as the key under which the built-in layout is registered and as the model name of
// the configuration; the two have to be the same text for the layout to be found.
const QString kModelloQuotaArticoli = QStringLiteral("Articoli - Statistica Peso su Fatturato.rtm");
const QString kFileQuotaArticoli = QStringLiteral("Articoli - Statistica Peso su Fatturato");
// Three sections, for positive, negative and zero; the last is a single space, so a zero share
// prints as blank.
const QString kQuotaStampaArticoli = QStringLiteral("#0.###;-#0.###; ");

Configurazione_statistica Configurazione_quota_articoli()
{
    // The built-in layout, known before the frame looks for it.
    static const bool registrato = [] {
        // The static initialiser runs once, at the first call. That call is made in the argument
        // of the base constructor, so the registration is done before Statistica_base receives the
        // configuration.
        Registra_layout_statistica(kModelloQuotaArticoli, [] { return Layout_quota_articoli(); });
        return true;
    }();
    (void)registrato;
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSARTSTF"),
              .titolo = QStringLiteral(" Articoli - Statistica % Peso su Fatturato"),
              .esegui = QStringLiteral(" F10 - Conferma")};
    c.modello = kModelloQuotaArticoli;
    c.titolo_excel = kFileQuotaArticoli;
    c.didascalia_excel = QStringLiteral(" Esporta i dati in Excel");
    c.margini = true;
    c.errore_sql = Stile_errore_sql::Senza_fase;
    c.errore_istruzione = true;
    return c;
}

// The workbook's caption of a level kind (its item number, 0 "Disattivato").
QString Titolo_livello_quota(int voce)
{
    // Items 2 and 12 have a caption of their own in the workbook; the others share the description
    // used elsewhere for the levels.
    if (voce == 2)
        return QStringLiteral("Descrizione Articolo");
    if (voce == 12)
        return QStringLiteral("Classe di Sconto");
    return Descrizione_livello_articoli(voce);
}

// The short name over a level's share column of the print.
QString Breve_livello_quota(int voce)
{
    // Indexed by item number, so the order is fixed: 1 and 2 both give "Articolo", 9 gives
    // "Categoria", and 12, beyond the table, takes the "Cl.Sconto" of the return below.
    static const char *const nomi[] = {"",         "Articolo", "Articolo", "Tipo Prod.", "Status", "Status A",
                                       "Status B", "Status C", "Status D", "Categoria",  "Gruppo", "Classe"};
    return voce >= 1 && voce <= 11 ? QString::fromLatin1(nomi[voce]) : QStringLiteral("Cl.Sconto");
}

// Makes a numeric column whose cells and, when somma is set, group sums pass through the same text
// function, so both look alike. A footer sum is not included; the quantity column adds its own.
ui::GridColumn Colonna_testo_quota(const char *campo, const QString &titolo, int banda, int larghezza,
                                   std::function<QString(double)> testo, bool somma)
{
    ui::GridColumn c = Colonna_lista(QString(), campo, titolo, banda, 'N', larghezza);
    c.headerAlignment = Qt::AlignCenter;
    // A null or non-numeric value becomes 0 here, and the text function decides how a zero looks.
    c.getText = [testo](const QVariant &v) { return testo(v.toDouble()); };
    if (somma) {
        c.groupSummary = ui::Summary::Sum;
        c.summaryText = testo;
    }
    return c;
}

QString Testo_quantita_quota(double x)
{
    // The picture pads the number to its own width; the trim removes that padding so that the
    // column's alignment decides where the text stands.
    return Formatta_picture(
               x, Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true})
        .trimmed();
}

QString Testo_senza_costo_quota(double x)
{
    return Formatta_picture(x, Formato_picture{.picture = QStringLiteral("@ZE 999999")}).trimmed();
}

// The first four are the turnover shares, the last four the quantity shares, each run going from C
// to the total T. The constructor loops over 0 to 3 and 4 to 7 and gives the fixed heading
// "Totale" to positions 3 and 7.
const char *const kPesiQuotaArticoli[] = {"PESOFC", "PESOFB", "PESOFA", "PESOFT",
                                          "PESOQC", "PESOQB", "PESOQA", "PESOQT"};

} // namespace

// Describes the print as twelve columns, each with its detail field, the fields shown in the
// headings of groups A, B and C, and the one for the grand total. Layout_colonne turns the
// description into the layout bytes.
QByteArray Layout_quota_articoli()
{
    Layout_colonne_statistica l;
    l.titolo = QStringLiteral("ARTICOLI - Statistica % Peso su Fatturato");
    l.descrizione = QStringLiteral("Articolo");
    l.piedi_gruppi = false;
    // The three names in g belong to the groups A, B and C in that order. They are empty where a
    // group has no such share: a level 1 group weighs only on the total (GFAT), a level 2 group on
    // A and on the total (GFBA, GFBT), a level 3 group also on B (GFCB).
    auto colonna = [](const char *campo, const QString &titolo, const QString &formato, std::array<const char *, 3> g,
                      const char *totale, const QString &etichetta = {}) {
        Colonna_layout_statistica c{QString::fromLatin1(campo), titolo, formato, false, etichetta};
        for (size_t i = 0; i < 3; ++i)
            c.gruppi[i] = QString::fromLatin1(g[i]);
        c.totale = QString::fromLatin1(totale);
        return c;
    };
    const QString importo = QStringLiteral("#,0.00"), qta = QStringLiteral("#,0.###");
    const QString margine = QStringLiteral("#0.##"), quota = QStringLiteral("#0.###");
    // Columns with an empty title carry a label name instead, such as LBS_PESOF_A; Etichette
    // supplies its text at print time, when the chosen levels are known.
    l.colonne = {colonna("IMPFAT1", QStringLiteral("Fatturato"), importo, {"AF", "BF", "CF"}, "TF"),
                 colonna("SENZAX", QString(), QString(), {"AWX", "BWX", "CWX"}, "TWX"),
                 colonna("MARGINE1", QStringLiteral("marg."), margine, {"AM", "BM", "CM"}, "TM"),
                 colonna("PESOFC", QString(), quota, {"", "", ""}, "", QStringLiteral("LBS_PESOF_C")),
                 colonna("PESOFB", QString(), quota, {"", "", "GFCB"}, "", QStringLiteral("LBS_PESOF_B")),
                 colonna("PESOFA", QString(), quota, {"", "GFBA", "GFCA"}, "", QStringLiteral("LBS_PESOF_A")),
                 colonna("PESOFT", QStringLiteral("totale"), quota, {"GFAT", "GFBT", "GFCT"}, ""),
                 colonna("QTAFAT1", QStringLiteral("Quantità"), qta, {"AQ", "BQ", "CQ"}, "TQ"),
                 colonna("PESOQC", QString(), quota, {"", "", ""}, "", QStringLiteral("LBS_PESOQ_C")),
                 colonna("PESOQB", QString(), quota, {"", "", "GQCB"}, "", QStringLiteral("LBS_PESOQ_B")),
                 colonna("PESOQA", QString(), quota, {"", "GQBA", "GQCA"}, "", QStringLiteral("LBS_PESOQ_A")),
                 colonna("PESOQT", QStringLiteral("totale"), quota, {"GQAT", "GQBT", "GQCT"}, "")};
    // The headings over the columns: "TOTALE" over the turnover and over
    // the quantity, "% di" over the margin, one over each run of shares.
    const char *const fasce[] = {"TOTALE",
                                 "",
                                 "% di",
                                 "% Peso Fatturato sul livello",
                                 "% Peso Fatturato sul livello",
                                 "% Peso Fatturato sul livello",
                                 "% Peso Fatturato sul livello",
                                 "TOTALE",
                                 "% Peso Quantità sul livello",
                                 "% Peso Quantità sul livello",
                                 "% Peso Quantità sul livello",
                                 "% Peso Quantità sul livello"};
    // The headings are matched to the columns by position, so both lists need the same twelve
    // entries in the same order. They are read as UTF-8 because "Quantità" has an accented letter
    // that Latin-1 decoding would split into two characters.
    for (size_t i = 0; i < l.colonne.size(); ++i) {
        l.colonne[i].fascia = QString::fromUtf8(fasce[i]);
        // The shares of the group headings blank when zero.
        if (l.colonne[i].campo.startsWith(u"PESO"))
            l.colonne[i].formato_gruppi = kQuotaStampaArticoli;
    }
    return Layout_colonne(l);
}

// The tables sit behind a nested type completed in this file. The destructor has to stay below
// this definition, because the unique_ptr needs the complete type to delete it.
struct TFM_SSARTSTF::Tabelle
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella articoli{QStringLiteral("ARTICOLI")}, tipostma{QStringLiteral("TIPOSTMA")},
        tipoprod{QStringLiteral("TIPOPROD")}, gruppi{QStringLiteral("GRUPPI")}, classi{QStringLiteral("CLASSI")};
};

// Builds the input rows in the order they appear, then the grid columns. The tables are created in
// the initialiser list, before the body hands out their addresses.
TFM_SSARTSTF::TFM_SSARTSTF(QWidget *owner)
    : Statistica_base(owner, Configurazione_quota_articoli()), m_tab(std::make_unique<Tabelle>())
{
    // The filters keep working on the tables inside m_tab through these pointers, so m_tab must
    // not be replaced while they exist. The tables are still closed here; Apri_tabelle opens them.
    m_articoli = std::make_unique<Filtri_articoli_statistica>(
        dxTS_DATI,
        Tabelle_filtri_articoli{&m_tab->articoli, &m_tab->tipostma, &m_tab->tipoprod, &m_tab->gruppi, &m_tab->classi},
        [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); },
        [this](const char *nome) { return Descrizione(nome); });
    // Codes resolved as the article forms do; statuses whatever their kind.
    m_articoli->Ricerca_estesa();
    m_articoli->Stati_senza_tipo();
    Campi_periodo();
    // Each combo box has the page as its Qt parent, which deletes it. The position of an entry is
    // its meaning: Controlli and Catena read currentIndex, so reordering or inserting entries
    // changes the query.
    auto lista = [this](const char *nome, const QString &titolo, QStringList voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        Riga(titolo, {c});
        return c;
    };
    CB_DOC = lista("CB_DOC", QStringLiteral("Selezione documenti"),
                   {QStringLiteral("Tutti"), QStringLiteral("da Fatture"), QStringLiteral("da Vendite al dettaglio"),
                    QStringLiteral("da Ricevute FIscali")});
    CB_TIPOLISTA = lista("CB_TIPOLISTA", QStringLiteral("Tipo lista"),
                         {QStringLiteral("Solo voci movimentate"), QStringLiteral("Tutti")});
    CB_QTA = lista("CB_QTA", QStringLiteral("Riporto Qtà"),
                   {QStringLiteral("Normale"), QStringLiteral("Esclude le qtà ad importo Zero, Omaggi, Garanzie ...")});
    // Entry 0 means no cost and no margin; any other one shows the margin columns and can bring up
    // the password request in Controlli.
    CB_COSTO = lista("CB_COSTO", QStringLiteral("Costo del fatturato"),
                     {QStringLiteral("Nessuno"), QStringLiteral("Ultimo o Medio"), QStringLiteral("Medio o Ultimo"),
                      QStringLiteral("Ultimo"), QStringLiteral("Medio")});
    CB_ORDINA =
        lista("CB_ORDINA", QStringLiteral("Ordina per"), {QStringLiteral("Fatturato"), QStringLiteral("% di Margine")});
    // The level boxes CB_RAG get their entries from Voci_quota_articoli, the same list Controlli
    // later uses to translate a position into a level kind.
    Campi_livelli(Voci_quota_articoli(), Regole_fatturati_articoli(), QStringLiteral(" Raggruppamenti "),
                  QStringLiteral(" Livello"));
    Accanto(ME_DATAELAB, Image4);
    Salto(CB_RAG[3], ME_DATAELAB);
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma"));
    // These two buttons are tested for null before use, so the form can also be built without
    // them.
    if (TB_PRINT)
        TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    if (TB_EXCEL) {
        TB_EXCEL->setText(QStringLiteral(" Esporta i dati in Excel"));
        TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    }

    Griglia_statistica::Impostazioni g;
    // Groups by falling turnover (or margin), as the statement sorts them.
    g.ordine_righe = true;
    g.colore_gruppi = QColor(ui::kColorMoneyGreen);
    const QString peso = QStringLiteral("% Peso su livello");
    // The columns below number these bands from 1: turnover is 1, its shares 2, quantity 3 and its
    // shares 4.
    g.bande = {{QStringLiteral("FATTURATO")}, {peso}, {QStringLiteral("QUANTITA'")}, {peso}};
    const QColor verde(230, 255, 230), arancio(245, 222, 201);
    ui::GridColumn fatturato = Griglia_statistica::Importo("IMPFAT1", QStringLiteral("Totale"), 1);
    fatturato.width = 90;
    fatturato.color = verde;
    g.colonne.push_back(fatturato);
    g.colonne.push_back(
        Colonna_testo_quota("MARGINE1", QStringLiteral("% di margine"), 1, 80, Testo_margine_quota, false));
    ui::GridColumn senza =
        Colonna_testo_quota("SENZACOS", QStringLiteral("senza costo"), 1, 75, Testo_senza_costo_quota, false);
    senza.alignment = Qt::AlignCenter;
    g.colonne.push_back(senza);
    // The C, B and A columns start without a heading, since their names depend on the levels
    // chosen; Dopo_caricamento heads them and shows or hides them after each run.
    for (int i = 0; i < 4; ++i) {
        ui::GridColumn c = Colonna_testo_quota(kPesiQuotaArticoli[i], i == 3 ? QStringLiteral("Totale") : QString(), 2,
                                               90, Testo_quota, true);
        c.color = verde;
        g.colonne.push_back(c);
    }
    ui::GridColumn qta = Colonna_testo_quota("QTAFAT1", QStringLiteral("Totale"), 3, 90, Testo_quantita_quota, true);
    // Set by hand because Colonna_testo_quota provides the group sum but not the one in the grid's
    // footer.
    qta.footerSummary = ui::Summary::Sum;
    qta.color = arancio;
    g.colonne.push_back(qta);
    for (int i = 4; i < 8; ++i) {
        ui::GridColumn c = Colonna_testo_quota(kPesiQuotaArticoli[i], i == 7 ? QStringLiteral("Totale") : QString(), 4,
                                               90, Testo_quota, true);
        c.color = arancio;
        g.colonne.push_back(c);
    }
    // The settings are moved away, so every column and band has to be in place before this call.
    Griglia_risultato(std::move(g));
    resize(790, 590);
}

TFM_SSARTSTF::~TFM_SSARTSTF()
{
    // Another instance may have taken over the pointer, and its address must not be wiped.
    if (FM_SSARTSTF == this)
        FM_SSARTSTF = nullptr;
}

QWidget *TFM_SSARTSTF::Primo_campo() const
{
    return ME_DATAELAB;
}

// Opens the tables behind the article filters and reads two settings from TAB_MAG. A failure of
// either opening returns false.
bool TFM_SSARTSTF::Apri_tabelle()
{
    Tabelle &t = *m_tab;
    if (!Apri_archivi(false, {&t.articoli, &t.tipostma, &t.tipoprod, &t.gruppi, &t.classi}, {}, t.catalogo, true))
        return false;
    // Needed just for its first record, so it is a local table closed again below; the two flags
    // are all that remains of it.
    Tabella tab_mag(QStringLiteral("TAB_MAG"));
    if (!Apri_tabella(tab_mag, false))
        return false;
    tab_mag.GoTop();
    // An empty table leaves both flags false: prices are taken as without tax, and the margin asks
    // for the password. For SCORPORO an "s" counts like an "S".
    Prezzi_ivati = !tab_mag.Eof() && tab_mag.GetTrimString("SCORPORO").toUpper() == u"S";
    // Not upper-cased: a lower-case "s" keeps the password.
    Margine_senza_password = !tab_mag.Eof() && tab_mag.GetTrimString("ATINPTOT") == u"S";
    tab_mag.Close();
    return true;
}

// The null tests let the reset run while the filters, the lists or the date field have not been
// created yet.
void TFM_SSARTSTF::Azzera_variabili()
{
    Statistica_base::Azzera_variabili();
    if (m_articoli)
        m_articoli->Azzera();
    if (CB_DOC) {
        // All the lists go back to their first entry except the documents, which start at entry 1,
        // "da Fatture".
        for (QComboBox *c : {static_cast<QComboBox *>(CB_TIPOLISTA), static_cast<QComboBox *>(CB_QTA),
                             static_cast<QComboBox *>(CB_COSTO), static_cast<QComboBox *>(CB_ORDINA), CB_RAG[0],
                             CB_RAG[1], CB_RAG[2], CB_RAG[3]})
            c->setCurrentIndex(0);
        CB_DOC->setCurrentIndex(1);
    }
    Periodo_dal.clear();
    Periodo_al.clear();
    // Cleared with the rest because the workbook takes its totals row from these members and not
    // from the grid.
    Totale_fatturato = Totale_quantita = Totale_costo = Totale_fatturato_con_costo = Margine_totale = 0;
    Totale_senza_costo = 0;
    if (ME_DATAELAB) {
        ME_DATAELAB->setDate(Oggi());
        ME_DATAELAB->setFocus();
    }
}

void TFM_SSARTSTF::Uscita_campo(QWidget *w, bool cambiato)
{
    if (m_articoli)
        m_articoli->Uscita(w, cambiato);
}

// Checks the choices and stores them for the rest of the run. On false the run does not start,
// although Livelli already holds the rejected choice.
bool TFM_SSARTSTF::Controlli()
{
    // The level number goes along with the position because each box is translated for its own
    // level; a position alone is not taken as the level kind.
    for (int i = 0; i < 4; ++i)
        Livelli[size_t(i)] = Voci_quota_articoli().Tipo(i, CB_RAG[size_t(i)]->currentIndex());
    const Esito_livelli e = Controlla_livelli_quota_articoli(Livelli);
    if (!e.ok()) {
        Mostra_messaggio(e.messaggio);
        CB_RAG[0]->setFocus();
        return false;
    }
    // The margin needs the right, or the administrator's password (refused: silent).
    if (!Margine_senza_password && CB_COSTO->currentIndex() > 0 && !Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(
            {},
            QStringLiteral("ATTENZIONE !\n\nUtente non abilitato ad alcune operazioni.\n\nPer effettuare la lista con "
                           "la specifica della % di Margine\nbisogna inputare la Password."),
            PSW_AMMINISTRATORE, {}))
        return false;
    // An invalid or blank date is no bound.
    Data_iniziale = ME_DATAINI->date();
    Data_finale = ME_DATAFIN->date();
    // Kept as text for the print. An empty string stands for an open end, and Etichette chooses
    // its wording from which of the two are empty.
    Periodo_dal = Data_iniziale.isValid() ? Data_iniziale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    Periodo_al = Data_finale.isValid() ? Data_finale.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // The member has the same name as the free function and hides it inside the class, so the
    // namespace has to be written out.
    Numero_livelli = vorn::Numero_livelli(Livelli);
    // Stored at the checks, so that grid and workbook follow the choice of the run even if the box
    // is changed afterwards.
    m_costo = CB_COSTO->currentIndex() > 0;
    return true;
}

// Copies the stored choices and the list positions into one request, lets
// Catena_quota_articoli_sql build the phases and appends them to passi as steps in the same order.
// It returns true in every case; warnings are shown but do not stop the run.
bool TFM_SSARTSTF::Catena(std::vector<Passo_statistica> &passi)
{
    Richiesta_quota_articoli r;
    r.livelli = Livelli;
    r.dal = Data_iniziale;
    r.al = Data_finale;
    // In the order of the CB_DOC entries, so that position 2, "da Vendite al dettaglio", picks
    // Vendite_dettaglio.
    static constexpr std::array kDocumentiQuota{Documenti_fatturato::Tutti, Documenti_fatturato::Fatture,
                                                Documenti_fatturato::Vendite_dettaglio, Documenti_fatturato::Ricevute};
    // A combo box with nothing selected returns -1; the clamp makes that 0, "Tutti", instead of an
    // index outside the array.
    r.documenti = kDocumentiQuota[size_t(std::clamp(CB_DOC->currentIndex(), 0, 3))];
    r.tutti = CB_TIPOLISTA->currentIndex() == 1;
    r.escludi_qta_zero = CB_QTA->currentIndex() == 1;
    // The position is cast straight to the enumeration, so the entries of CB_COSTO and the values
    // of Scelta_costo have to keep the same order.
    r.costo = Scelta_costo(std::clamp(CB_COSTO->currentIndex(), 0, 4));
    r.prezzi_ivati = Prezzi_ivati;
    r.per_margine = CB_ORDINA->currentIndex() == 1;
    r.articoli = m_articoli->Valori();
    Catena_quota_articoli k = Catena_quota_articoli_sql(r);
    // Each missing document table said; the run goes on with the others.
    for (const QString &a : k.avvisi)
        Mostra_messaggio(a);
    // The texts and values are moved out of k, which is local and not read again after this loop.
    for (Fase_fatturati &f : k.fasi)
        passi.push_back(
            {f.stato, std::move(f.righe), std::move(f.valori), std::move(f.tipi), f.fase, {}, f.solo_stato});
    return true;
}

// Runs on the loaded rows: takes the grand totals, then adapts the grid's columns to the cost
// choice and to the number of levels.
void TFM_SSARTSTF::Dopo_caricamento()
{
    SqlRowSet &righe = Righe_esecuzione();
    // Puts the rows on their first record before the choice below, which may fall back to reading
    // the totals from it.
    righe.first();
    // The grand totals as summed, before the rows got them rounded.
    SqlRowSet totali;
    // If the totals table cannot be read or is empty, the reference falls on the result's first
    // row, which carries the same fields in rounded form.
    SqlRowSet &t = Connessione().open(QStringLiteral("SELECT TF,TQ,TC,TN,TW FROM #QATOT "), totali) && totali.first()
                       ? totali
                       : righe;
    Totale_fatturato = t.getDouble("TF");
    Totale_quantita = t.getDouble("TQ");
    Totale_costo = t.getDouble("TC");
    Totale_fatturato_con_costo = t.getDouble("TN");
    Totale_senza_costo = int(t.getDouble("TW"));
    // Uses the turnover of the articles that have a cost (TN) and not the whole turnover (TF);
    // sales without a cost would otherwise count as pure margin.
    Margine_totale = Margine_totale_quote(Totale_fatturato_con_costo, Totale_costo);
    Griglia_statistica &g = Griglia();
    g.Intesta_colonna(QStringLiteral("MARGINE1"), QStringLiteral("% di margine"), m_costo);
    g.Intesta_colonna(QStringLiteral("SENZACOS"), QStringLiteral("senza costo"), m_costo);
    // The level shares, headed by their level's name: A of level 1, B of
    // level 2, C of level 3.
    static const char *const lettere[] = {"A", "B", "C"};
    // The last level is the detail and has no share column of its own, so level k + 1 shows only
    // when a deeper one exists. With three levels, A and B are shown and C is hidden, for turnover
    // and quantity alike.
    for (int k = 0; k < 3; ++k) {
        const QString nome = CB_RAG[size_t(k)]->currentText();
        const bool visibile = Numero_livelli > k + 1;
        for (const char *misura : {"PESOF", "PESOQ"})
            g.Intesta_colonna(QLatin1String(misura) + QLatin1String(lettere[k]), nome, visibile);
    }
    righe.first();
}

int TFM_SSARTSTF::Tag() const
{
    return Anno_elaborazione;
}

std::vector<std::pair<QString, QString>> TFM_SSARTSTF::Etichette() const
{
    QStringList titoli;
    // Collects the names of the levels in use, which the heading joins with plus signs, as in "per
    // Gruppo + Articolo".
    for (int i = 0; i < Numero_livelli; ++i)
        titoli << CB_RAG[size_t(i)]->currentText();
    QString periodo;
    // Covers both ends given, only the start, only the end, and neither, which leaves the line
    // empty.
    if (!Periodo_dal.isEmpty() && !Periodo_al.isEmpty())
        periodo = QStringLiteral("Periodo dal ") + Periodo_dal + QStringLiteral(" al ") + Periodo_al;
    else if (!Periodo_dal.isEmpty())
        periodo = QStringLiteral("Periodo dal ") + Periodo_dal;
    else if (!Periodo_al.isEmpty())
        periodo = QStringLiteral("Periodo fino al ") + Periodo_al;
    const Voci_livelli voci = Voci_quota_articoli();
    // The description label is taken from the last level in use, at index Numero_livelli - 1, so
    // this needs the levels stored by Controlli and at least one of them.
    std::vector<std::pair<QString, QString>> e{
        {QStringLiteral("LBS_INTESTAZIONE"), QStringLiteral("per ") + titoli.join(QStringLiteral(" + "))},
        {QStringLiteral("LBS_INTE1"), m_articoli->Intestazione(true, false)},
        {QStringLiteral("LBS_INTE2"),
         m_articoli->Intestazione(false, true) + QStringLiteral("Sel.Doc. : ") + CB_DOC->currentText()},
        {QStringLiteral("LBS_PERIODO"), periodo},
        {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text()},
        {QStringLiteral("LBS_DESCRIZIONE"),
         Descrizione_livello_articoli(Codice_voce_livello(voci, Livelli[size_t(Numero_livelli - 1)]))}};
    static const char *const lettere[] = {"A", "B", "C"};
    // Levels not in use still send an empty text, which clears the column heading. With two
    // levels, A gets its short name and B and C are blank.
    for (int k = 0; k < 3; ++k) {
        const QString t =
            Numero_livelli > k + 1 ? Breve_livello_quota(Codice_voce_livello(voci, Livelli[size_t(k)])) : QString();
        e.push_back({QStringLiteral("LBS_PESOF_%1").arg(QLatin1String(lettere[k])), t});
        e.push_back({QStringLiteral("LBS_PESOQ_%1").arg(QLatin1String(lettere[k])), t});
    }
    return e;
}

// Adapts the loaded report to the run: levels with their prefixes, year, description and label
// texts go in through the contract, then the unused share fields of the detail are hidden.
void TFM_SSARTSTF::Prepara_stampa(report::Report &r)
{
    Contratto_stampa_statistica c;
    const Voci_livelli voci = Voci_quota_articoli();
    for (int i = 0; i < Numero_livelli; ++i) {
        const int n = Codice_voce_livello(voci, Livelli[size_t(i)]);
        c.livelli.push_back({.tipo = n, .prefisso = Prefisso_livello_articoli(n)});
    }
    c.anno = Anno_elaborazione;
    c.descrizione = Descrizione_livello_articoli(Codice_voce_livello(voci, Livelli[size_t(Numero_livelli - 1)]));
    c.etichette = Etichette();
    Applica_contratto_stampa(r, c);
    // The detail's shares of the levels in use only: A of level 1, B of 2, C of 3.
    static const char *const quote[] = {"PESOFA", "PESOQA", "PESOFB", "PESOQB", "PESOFC", "PESOQC"};
    // The names come in pairs per level, so i / 2 + 1 is the level: 0 and 1 need more than one
    // level in use, 2 and 3 more than two, 4 and 5 more than three. A template without such a
    // field gives an empty list and nothing happens.
    for (int i = 0; i < 6; ++i)
        for (report::Element *e :
             r.elements(QStringLiteral("DB_") + QLatin1String(quote[i]), report::ElementKind::Field))
            e->visible = Numero_livelli > i / 2 + 1;
}

// Builds the levels exactly as Prepara_stampa does, because the rows and the report have to agree
// on group kinds and prefixes; a change to one loop belongs in the other too.
std::unique_ptr<report::Pipeline> TFM_SSARTSTF::Pipeline_righe()
{
    Contratto_stampa_statistica c;
    const Voci_livelli voci = Voci_quota_articoli();
    for (int i = 0; i < Numero_livelli; ++i) {
        const int n = Codice_voce_livello(voci, Livelli[size_t(i)]);
        c.livelli.push_back({.tipo = n, .prefisso = Prefisso_livello_articoli(n)});
    }
    return Pipeline_contratto(c);
}

// Describes the workbook: level columns, captions, frames and twelve value columns. Unused columns
// are hidden and not left out, so the column numbers in the captions and frames hold for any
// number of levels.
Piano_statistica TFM_SSARTSTF::Piano_cartella() const
{
    Piano_statistica p;
    const int n = Numero_livelli;
    p.titolo = QStringLiteral("ARTICOLI - Statistica % Peso su Fatturato al ") + ME_DATAELAB->text();
    p.orizzontale = true;
    p.adatta_larghezze = true;
    const Voci_livelli voci = Voci_quota_articoli();
    for (int i = 0; i < n; ++i)
        p.livelli.push_back(
            {QStringLiteral("GR%1").arg(i + 1), Titolo_livello_quota(Codice_voce_livello(voci, Livelli[size_t(i)]))});
    // Columns 6 .. 17: the amount columns 1 .. 12; each share block's
    // caption starts over its first shown level (columns 12 - n, 18 - n).
    p.bande = {{1, QString()},
               {2, QStringLiteral("% di")},
               {7 - n, QStringLiteral("% Peso a livello")},
               {7, QString()},
               {8, QString()},
               {13 - n, QStringLiteral("% Peso a livello")}};
    // Frames and fills leave out the "*" column and the shares of the levels not in use.
    p.campate = {{1, 7}, {12 - n, 11}, {13, 13}, {18 - n, 17}};
    // In the totals row only turnover and margin (6 and 7) and quantity (13) are framed; the share
    // columns have no value there.
    p.campate_totali = {{6, 7}, {13, 13}};
    const bool costo = m_costo;
    // Local copies, captured by value in the column functions, so these do not depend on the
    // form's members when they are called.
    const double tf = Totale_fatturato, tq = Totale_quantita, margine = Margine_totale;
    const int senza = Totale_senza_costo;
    // A column read from the row, by the level of the row (0 totals, n detail).
    auto colonna = [&](const QString &titolo, const QString &formato,
                       std::function<QVariant(const SqlRowSet &, int)> valore, bool nascosta) {
        Colonna_statistica c;
        c.titolo = titolo;
        c.formato = formato;
        c.subtotale = false;
        c.nascosta = nascosta;
        c.valore = std::move(valore);
        return c;
    };
    // Amounts and shares in two decimals on every sheet.
    const QString importi = QStringLiteral("#.##0,00;-#.##0,00;#"), quote = importi;
    // The group fields of a level (A of 1, B of 2, C of 3).
    auto gruppo = [n](int livello, const char *suffisso) {
        static const char *const g[] = {"A", "B", "C"};
        // With three levels in use, level 1 and suffix "F" give "AF" and level 2 gives "BF"; level
        // 3 is the detail and gives an empty name, as its value comes from the detail field.
        return livello >= 1 && livello < n ? std::string(g[livello - 1]) + suffisso : std::string();
    };
    auto campo = [n, gruppo](const char *dettaglio, const char *suffisso) {
        // Captures by value, since the function outlives this call; the two pointers are copied as
        // they are, which works because the callers pass string literals.
        return [=](const SqlRowSet &r, int livello) -> QVariant {
            if (livello == 0)
                return {};
            return r.getDouble(livello == n ? std::string(dettaglio) : gruppo(livello, suffisso));
        };
    };
    // The totals row is level 0, for which campo returns an empty value, so the stored grand total
    // is put in here.
    p.colonne.push_back(colonna(
        QStringLiteral("Fatturato"), importi,
        [f = campo("IMPFAT1", "F"), tf](const SqlRowSet &r, int l) { return l == 0 ? QVariant(tf) : f(r, l); }, false));
    p.colonne.push_back(colonna(
        QStringLiteral("Margine"), importi,
        [f = campo("MARGINE1", "M"), margine](const SqlRowSet &r, int l) {
            return l == 0 ? QVariant(margine) : f(r, l);
        },
        !costo));
    // The share of a row of level l in the group of level base (0 the grand
    // total): a detail row's from its field, a group row's from the totals.
    static const char *const lettere[] = {"T", "A", "B", "C"};
    // Example with three levels: for a level 2 row, base 1 divides BF by AF and base 0 divides BF
    // by the grand turnover. A detail row reads its ready field, such as PESOFA for base 1.
    auto quota = [n, tf, tq](char misura, int base) {
        return [=](const SqlRowSet &r, int l) -> QVariant {
            if (l == 0)
                return {};
            if (l == n)
                return r.getDouble(std::string("PESO") + misura + lettere[base]);
            // A group has no share in itself or in a deeper level, so the cell gets 0.
            if (base >= l)
                return 0.0;
            static const char *const g[] = {"A", "B", "C"};
            const double parte = r.getDouble(std::string(g[l - 1]) + misura);
            const double totale =
                base == 0 ? (misura == 'F' ? tf : tq) : r.getDouble(std::string(g[base - 1]) + misura);
            return Quota_gruppo(parte, totale);
        };
    };
    // Runs from level 3 down to the total, the same left-to-right order as in the grid. With two
    // levels in use, bases 3 and 2 are added hidden and without a title, while base 1 and the
    // total are shown.
    for (int base : {3, 2, 1, 0}) {
        p.colonne.push_back(colonna(base == 0  ? QStringLiteral("Totale")
                                    : n > base ? CB_RAG[size_t(base - 1)]->currentText()
                                               : QString(),
                                    quote, quota('F', base), base > 0 && n <= base));
        p.colonne.back().formato_pagine = importi;
    }
    p.colonne.push_back(colonna(
        QString(), QString(),
        [n, senza](const SqlRowSet &r, int l) -> QVariant {
            // Marks rows whose count of articles without cost is above zero, which tells the
            // reader that the margin beside it does not cover all the turnover. The count comes
            // from the totals, the detail field or the group's field, by level.
            static const char *const g[] = {"AW", "BW", "CW"};
            const double w = l == 0 ? senza : l == n ? r.getDouble("SENZACOS") : r.getDouble(g[l - 1]);
            return w > 0 ? QStringLiteral("*") : QString();
        },
        !costo));
    p.colonne.push_back(colonna(
        QStringLiteral("Quantità"), QStringLiteral("#.##0;-#.##0;#"),
        [f = campo("QTAFAT1", "Q"), tq](const SqlRowSet &r, int l) { return l == 0 ? QVariant(tq) : f(r, l); }, false));
    // Same order and hiding rule as for turnover, with QTAFAT1's group fields and the grand
    // quantity as the divisor's source.
    for (int base : {3, 2, 1, 0}) {
        Colonna_statistica c = colonna(base == 0  ? QStringLiteral("Totale")
                                       : n > base ? CB_RAG[size_t(base - 1)]->currentText()
                                                  : QString(),
                                       quote, quota('Q', base), base > 0 && n <= base);
        c.totale = false;
        c.formato_pagine = importi;
        p.colonne.push_back(c);
    }
    // Positions 2 to 5 are the four turnover shares, after turnover and margin; like the quantity
    // shares they get no total. The positions depend on the order of the push_back calls above.
    for (size_t i = 2; i < 6; ++i)
        p.colonne[i].totale = false;
    return p;
}

void TFM_SSARTSTF::TB_EXCELClick()
{
    // Without a result the levels and totals that Piano_cartella reads are not filled, so the
    // click does nothing.
    if (Risultato())
        Esporta_cartella(Piano_cartella(), kFileQuotaArticoli);
}

} // namespace vorn
