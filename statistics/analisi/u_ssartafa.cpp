/*
 * Analyses sales turnover by article or by a grouping, with margins, and can also write the sales
 * of a period to a text file. Controlli freezes the fields in m_sel; Interroga then has
 * Elabora_fatturato fill a work table, sums it up with SQL statements and leaves the rows for
 * Carica_griglia and the print methods. The printed total is m_totale, kept from the same run.
 * TB_ZERBOLClick is a separate path: it shares m_sql and the date fields, runs its own chain, and
 * leaves the form reset. Azzera_variabili brings both paths back to the start.
 */
#include "statistics/analisi/u_ssartafa.h"

#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"
#include "statistics/comune/righe_catena.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/scelta_file.h"
#include "lib/sql/catena_sql.h"
#include "lib/statistiche/piattaforma/tabelle_analisi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTime>

namespace vorn {

TFM_SSARTAFA *FM_SSARTAFA = nullptr;

namespace {

// The constructor makes one table for each name and formShow opens them all. A name passed to
// Tabella_di has to be in this list, because the lookup only searches the tables made from it.
// AGENTI is held apart in m_agenti.
const char *const kArchiviFatturato[] = {"ARTICOLI", "CAUSAMAG", "CLIENTI",  "FATMOV",  "FATTURE", "FORNITOR",
                                         "GRUPPI",   "MOVDET",   "RICEVUTE", "RICMOV",  "TAB_CLS", "TAB_IVA",
                                         "TAB_MAG",  "TIPOPROD", "TIPOSTAT", "TIPOSTMA"};

// The order of the entries is a contract: the form reads the index, and several of these indexes
// are cast straight to an enumeration. The texts are decoded as UTF-8 because some hold accented
// letters.
QComboBox *scelta_fatturato(QWidget *pagina, const char *nome, std::initializer_list<const char *> voci)
{
    auto *c = new QComboBox(pagina);
    c->setObjectName(QString::fromLatin1(nome));
    for (const char *v : voci)
        c->addItem(QString::fromUtf8(v));
    return c;
}

// A figure of the grid by its picture, decimal zeros cut when taglia.
QString cifra_fatturato(double v, const char *picture, int decimali, bool taglia, const char *suffisso = "")
{
    Formato_picture f;
    f.picture = QString::fromLatin1(picture);
    f.decimali = decimali;
    f.strip = taglia;
    f.suffisso = QString::fromLatin1(suffisso);
    return v == 0 ? QString() : Formatta_picture(v, f).trimmed();
}

// Two decimals with the useless zeros removed and a decimal comma: 12.5 becomes "12.50", then
// "12.5", and comes out as "12,5%"; 10 goes through "10.00" and "10." to "10%". The test for the
// point ends the loop there, otherwise 10 would lose its own zero. Exactly 0 gives no text.
QString margine_testo(double m)
{
    if (m == 0)
        return {};
    QString t = QString::number(m, 'f', 2);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', u',') + QStringLiteral("%");
}

ui::GridColumn colonna_fatturato(const char *campo, const QString &titolo, int banda, char tipo, int larghezza,
                                 const char *picture = nullptr, int decimali = 2, bool taglia = false,
                                 bool somma = false)
{
    ui::GridColumn c = Colonna_lista(QStringLiteral("DBG_ART"), campo, titolo, banda, tipo, larghezza);
    // Without a picture the column keeps the text that Colonna_lista gives it. With one, the
    // picture is copied into the function, which is called long after this helper has returned.
    if (picture) {
        const QString p = QString::fromLatin1(picture);
        c.getText = [p, decimali, taglia](const QVariant &v) {
            return cifra_fatturato(v.toDouble(), p.toLatin1().constData(), decimali, taglia);
        };
    }
    if (somma)
        Piede_somma(c);
    return c;
}

// The third argument of each column is its band, the position in the list of bands built in the
// constructor. The field names are those that the result statement must return.
std::vector<ui::GridColumn> colonne_fatturato()
{
    const char *imp = "@ZE 999.999.999,99";
    std::vector<ui::GridColumn> v;
    ui::GridColumn gr1 = colonna_fatturato("GR1", QStringLiteral("GRUPPO"), 0, 'C', 220);
    // The group's text is shown with points in place of commas, "VITI, DADI" as "VITI. DADI"; the
    // value in the row is not changed.
    gr1.getText = [](const QVariant &x) { return x.toString().replace(u',', u'.'); };
    gr1.groupSummary = ui::Summary::Count;
    // Hidden at first; Carica_griglia shows it in the summary list, where there is no article to
    // display.
    gr1.visible = false;
    v.push_back(gr1);
    ui::GridColumn gr2 = colonna_fatturato("GR2", QStringLiteral("Articolo"), 0, 'C', 260);
    gr2.groupSummary = ui::Summary::Count;
    v.push_back(gr2);
    v.push_back(colonna_fatturato("TOTFAT", QStringLiteral("netto"), 1, 'N', 95, imp, 2, false, true));
    v.push_back(colonna_fatturato("TOTLOR", QStringLiteral("lordo"), 1, 'N', 95, imp, 2, false, true));
    // No sum at the foot here, since average percentages cannot be added up. The average cost and
    // the average price below have none for the same reason.
    v.push_back(colonna_fatturato("SCONTO", QStringLiteral("% sconto medio"), 1, 'N', 60, imp, 2, true));
    v.push_back(colonna_fatturato("TOTFATCOS", QStringLiteral("per calcolo margine"), 1, 'N', 95, imp, 2, false, true));
    v.push_back(colonna_fatturato("TOTCOS", QStringLiteral("su fatturato"), 2, 'N', 95, imp, 2, false, true));
    v.push_back(colonna_fatturato("TOTPRO", QStringLiteral("provvigione"), 2, 'N', 85, imp, 2, false, true));
    ui::GridColumn m = colonna_fatturato("MARGINE", QStringLiteral("di margine"), 3, 'N', 70);
    m.getText = [](const QVariant &x) { return cifra_fatturato(x.toDouble(), "@ZE 99999,99", 2, true, "%"); };
    // The margin of a group or of the whole list is worked out again from the sums of the three
    // fields, not from the margins of the rows. With sums of 1000, 600 and 50 the function
    // receives 1000 and 650, cost and commission together. The order of summaryFields fixes the
    // meaning of s[0], s[1] and s[2].
    m.groupSummary = m.footerSummary = ui::Summary::Computed;
    m.summaryFields = {QStringLiteral("TOTFATCOS"), QStringLiteral("TOTCOS"), QStringLiteral("TOTPRO")};
    m.summaryFromFieldSums = [](const std::vector<double> &s) {
        return QVariant(Percentuale_differenza_prezzi(2, s[0], s[1] + s[2]));
    };
    m.summaryText = margine_testo;
    // Zero counts as not negative and takes the green; only a margin below zero takes the other
    // colour.
    m.summaryColor = [](const QVariant &x) {
        return x.toDouble() >= 0 ? QColor(192, 220, 192) : QColor(255, 251, 240);
    };
    m.footerBold = true;
    v.push_back(m);
    v.push_back(colonna_fatturato("TOTQTA", QStringLiteral("totale"), 4, 'N', 85, "@ZE 999.999.999,999", 3, true));
    v.push_back(colonna_fatturato("COSTO", QStringLiteral("medio"), 5, 'N', 85, "@ZE 999.999.999,9999", 4, true));
    v.push_back(colonna_fatturato("PREMED", QStringLiteral("medio"), 6, 'N', 85, "@ZE 999.999.999,9999", 4, true));
    ui::GridColumn d = colonna_fatturato("DATAULTIMA", QStringLiteral("ultimo movimento"), 7, 'D', 90);
    d.alignment = Qt::AlignCenter;
    v.push_back(d);
    v.push_back(
        colonna_fatturato("SENZACOSTO", QStringLiteral("senza costo"), 7, 'N', 60, "@ZE 9999999", 0, false, true));
    // Refers to the column just added, so it must stay right after that push_back. A footer of 12
    // is written "12", and a footer of 0 shows "0", while a cell of 0 stays blank.
    v.back().summaryText = [](double x) { return QString::number(qint64(x)); }; // "#0"
    return v;
}

// A caption inside a row, before the control it names.
QLabel *didascalia_fatturato(QWidget *pagina, const char *testo)
{
    return new QLabel(QString::fromUtf8(testo), pagina);
}

QString cartella_controlli_fatturato()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
}

} // namespace

// The order of construction counts: the tables first, then the article panel that refers to them,
// then the other fields in rows, the tree of codes and finally the grid. Nothing is opened here;
// formShow does that.
TFM_SSARTAFA::TFM_SSARTAFA(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSARTAFA"),
                    .titolo = QStringLiteral(" Articoli - Analisi Fatturato"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .larghezze_pannelli = {400, 50}},
                   {.modello = QStringLiteral("Articoli - Analisi Fatturato.RTM"),
                    .personale = true,
                    .griglia = true,
                    .titolo_excel = QStringLiteral("ANALISI FATTURATO ARTICOLI"),
                    .interno = [] { return Layout_interno(); }}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI"))), m_sql(std::make_unique<SqlConnection>())
{
    // Must come before the panel, as Tabella_di looks through m_archivi and returns a reference to
    // a table that has to exist already.
    for (const char *n : kArchiviFatturato)
        m_archivi.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, Tabella_di("ARTICOLI"), Tabella_di("FORNITOR"),
        Selezione_articoli::Impostazioni{
            .mezzi = false, .ordini = 5, .intervallo_memorizzato = false, .copia_iniziale = true},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    Campi_agente(m_agenti.get(), true, QStringLiteral("Agente"));
    // Makes an edit with its lookup button and stores both in the members passed by reference. The
    // button takes no focus, so a click on it leaves the focus where it was and Tab passes over
    // it.
    const auto lista = [this](const char *e, const char *b, ui::CodeEdit *&edit, ui::LookupButton *&bottone,
                              const char *titolo) {
        edit = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(e), 200);
        bottone = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(b));
        bottone->setFocusPolicy(Qt::NoFocus);
        Riga(QString::fromLatin1(titolo), {edit, bottone});
    };
    lista("ED_CLISTA", "BTR_CLISTA", ED_CLISTA, BTR_CLISTA, "Status cliente");
    lista("ED_CLICAT", "BTR_CLICAT", ED_CLICAT, BTR_CLICAT, "Categoria cliente");
    QObject::connect(BTR_CLISTA, &QToolButton::clicked, this, [this] { BTR_CLISTAClick(); });
    QObject::connect(BTR_CLICAT, &QToolButton::clicked, this, [this] { BTR_CLICATClick(); });
    // The index is cast to Raggruppa_fatturato in Controlli and also picks the headings in
    // Etichette, so the three lists have to keep the same order. Index 10 is "Classe di Sconto".
    CB_RAGGRUPPA = scelta_fatturato(dxTS_DATI, "CB_RAGGRUPPA",
                                    {"Articolo", "Tipo prodotto", "Gruppo", "Fornitore", "Status", "Status A",
                                     "Status B", "Status C", "Status D", "Categoria", "Classe di Sconto"});
    CB_TIPOLISTA = scelta_fatturato(dxTS_DATI, "CB_TIPOLISTA", {"Dettagliata", "Riepilogativa"});
    Riga(QStringLiteral("Raggruppa per"), {CB_RAGGRUPPA, didascalia_fatturato(dxTS_DATI, "Tipo lista"), CB_TIPOLISTA});
    // A change of grouping goes back to the detailed list, and with "Articolo" the list type is
    // locked, as there is nothing to sum up. It is connected after the entries are in, so filling
    // the combo does not set it off.
    QObject::connect(CB_RAGGRUPPA, &QComboBox::currentIndexChanged, this, [this](int i) {
        CB_TIPOLISTA->setCurrentIndex(0);
        CB_TIPOLISTA->setEnabled(i != 0);
    });
    CB_DOC = scelta_fatturato(dxTS_DATI, "CB_DOC",
                              {"Tutti", "da Fatture", "da Vendite al dettaglio", "da Ricevute FIscali"});
    Riga(QStringLiteral("Selezione documenti"), {CB_DOC});
    CB_QTA = scelta_fatturato(dxTS_DATI, "CB_QTA", {"Normale", "Esclude le qtà ad importo Zero, Omaggi, Garanzie ..."});
    Riga(QStringLiteral("Riporto Qtà"), {CB_QTA});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    CB_SELEZIONE = scelta_fatturato(dxTS_DATI, "CB_SELEZIONE", {"Solo movimentati", "Tutti"});
    Riga(QStringLiteral("Sigla documenti"), {ED_SIGLA, didascalia_fatturato(dxTS_DATI, "Selezione"), CB_SELEZIONE});
    CB_COSTO =
        scelta_fatturato(dxTS_DATI, "CB_COSTO", {"Nessuno", "Ultimo o Medio", "Medio o Ultimo", "Ultimo", "Medio"});
    CB_TIPOORDINE = scelta_fatturato(
        dxTS_DATI, "CB_TIPOORDINE",
        {"Normale", "Fatturato discendente", "Fatturato ascendente", "% Margine discendente", "% Margine acendente"});
    Riga(QStringLiteral("Costo del fatturato"),
         {CB_COSTO, didascalia_fatturato(dxTS_DATI, "Ordina per"), CB_TIPOORDINE});
    ME_DADATA = Data("ME_DADATA");
    ME_ADATA = Data("ME_ADATA");
    Riga(QStringLiteral("Selezione periodo"), {didascalia_fatturato(dxTS_DATI, "Data iniziale"), ME_DADATA,
                                               didascalia_fatturato(dxTS_DATI, "Data finale"), ME_ADATA, Image4});
    TB_ZERBOL = Comando_selezione("TB_ZERBOL", QStringLiteral(" Estrattore ZERBOL"),
                                  QStringLiteral("Genera il file dati per ZERBOL"));
    QObject::connect(TB_ZERBOL, &QToolButton::clicked, this, [this] { TB_ZERBOLClick(); });
    // Enter and Tab: the processing date after the range, the group before
    // the supplier.
    Ordine_campi({"CB_TIPOORD",    "ED_CODICEINI", "ED_CODICEFIN", "ME_DATAELAB", "ED_CATEGORIA", "ED_TIPO_PROD",
                  "ED_STATUS",     "ED_STATUSA",   "ED_STATUSB",   "ED_STATUSC",  "ED_STATUSD",   "ED_GRUPPO",
                  "AE_MMCC_ART",   "AE_SSSS_ART",  "AE_COD_AGE",   "ED_CLISTA",   "ED_CLICAT",    "CB_RAGGRUPPA",
                  "CB_TIPOLISTA",  "CB_DOC",       "CB_QTA",       "ED_SIGLA",    "CB_SELEZIONE", "CB_COSTO",
                  "CB_TIPOORDINE", "ME_DADATA",    "ME_ADATA"});
    // The rows stand in the order Tab walks them.
    Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
    Sposta_riga("AE_MMCC_ART", "ED_GRUPPO");
    Albero = new Albero_codici(dxTS_DATI, Lista_codici(5, QLatin1Char('|')));
    // Gives back the confirm command that BTR_CLISTAClick and BTR_CLICATClick hide when they open
    // the tree.
    Albero->Su_chiusura = [this] { Mostra_comando(TB_CONF, true); };

    // The positions answer to the band numbers used in colonne_fatturato: "QTA'" is 4, and the
    // last, untitled, is 7, over the date and the count of lines without cost. Adding a band in
    // the middle means renumbering the columns.
    std::vector<ui::GridBand> bande{{QStringLiteral(" Analisi Fatturato")},
                                    {QStringLiteral("FATTURATO")},
                                    {QStringLiteral("TOTALE COSTO")},
                                    {QStringLiteral("%")},
                                    {QStringLiteral("QTA'")},
                                    {QStringLiteral("COSTO")},
                                    {QStringLiteral("PREZZO")},
                                    {QString()}};
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto griglia = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_ART"),
                                                     colonne_fatturato(), std::move(bande));
    // The grid is placed and its footer turned on while griglia still owns the list; after the
    // move below the pointer is empty.
    pagina->addWidget(griglia->griglia);
    griglia->griglia->setFooterVisible(true);
    Imposta_griglia(std::move(griglia), pagina->parentWidget());
    resize(1000, 640);
}

TFM_SSARTAFA::~TFM_SSARTAFA() = default;

// Finds a table by its exact name among those made by the constructor. A name not in the list ends
// in the first table, ARTICOLI, so callers must use the names of kArchiviFatturato.
Tabella &TFM_SSARTAFA::Tabella_di(const char *nome)
{
    for (const auto &t : m_archivi)
        if (t->Nome() == QLatin1String(nome))
            return *t;
    return *m_archivi.front();
}

// Three things must succeed in order: the work table in the shared area, the archives, then the
// settings read from them. Returning false at either of the first two leaves the options and the
// tree unset. The reset comes last because it uses m_opzioni and the company record.
bool TFM_SSARTAFA::formShow()
{
    if (!Crea_tabelle_analisi({Tabella_artxfat()}, Sessione_corrente().Area_comune_2, m_lavoro))
        return false;
    std::vector<Tabella *> tabelle{&Ditta(), m_agenti.get()};
    for (const auto &t : m_archivi)
        tabelle.push_back(t.get());
    if (!Apri_archivi(false, tabelle, {}, *m_catalogo, true))
        return false;
    Tabella &mag = Tabella_di("TAB_MAG");
    mag.Refresh();
    mag.GoTop();
    // Decides whether Controlli asks for the password when a cost is chosen. The comparison is
    // exact, so a small "s" does not enable it, whereas SCORPORO is accepted in either case.
    m_abilita_costi = mag.GetTrimString("ATINPTOT") == u"S"; // as stored, SCORPORO in capitals
    m_scorporo = mag.GetTrimString("SCORPORO").toUpper() == u"S";
    // Read before Azzera_variabili, which shows or hides the extraction command according to
    // m_opzioni.attivo.
    m_opzioni = Leggi_opzioni_sellout(QDir(cartella_controlli_fatturato()).filePath(QStringLiteral("SSARTAFA.INI")));
    // The tree: TUTTI, NULLO, then the customer statuses.
    std::vector<Voce_codice> righe{{QString::fromUtf16(Codice_nullo), QStringLiteral("Clienti senza status")}};
    Tabella &st = Tabella_di("TIPOSTAT");
    // Records with a blank code are skipped, since the blank status already has its own entry at
    // the head of the list. Codes and descriptions are put in capitals.
    for (st.SetOrder(0), st.GoTop(); !st.Eof(); st.Skip())
        if (!st.GetTrimString("CODICE").isEmpty())
            righe.push_back({st.GetTrimString("CODICE").toUpper(), st.GetTrimString("DESC").toUpper()});
    Albero->Imposta(QStringLiteral("Considera tutti i Clienti"), std::move(righe));
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSARTAFA::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

// Returns the form to its state before a run: connection closed, tree hidden, work table emptied,
// total at zero. The fields that need archives come after the test on the company table, so the
// first part can also run while nothing is open.
void TFM_SSARTAFA::Azzera_variabili()
{
    m_sql->disconnect();
    if (Albero)
        Albero->hide();
    Lista_stampa::Azzera_variabili();
    Svuota_tabelle_analisi(m_lavoro);
    Mostra_comando(TB_ZERBOL, m_opzioni.attivo);
    m_totale = 0;
    if (!Ditta().IsOpen())
        return;
    Pannello->Azzera();
    // Set by hand because the grouping combo signals only a change of index: if it already stands
    // on the first entry, its handler is not called.
    CB_TIPOLISTA->setEnabled(false);
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    // The period proposed is the one in the company's record; the user can narrow it, and
    // Controlli checks it again.
    ME_DADATA->setDate(d.GetDate("DI_DATAILA"));
    ME_ADATA->setDate(d.GetDate("DI_DATAFLA"));
    Pannello->CB_TIPOORD->setFocus();
}

void TFM_SSARTAFA::Uscita_campo(QWidget *w, bool cambiato)
{
    Pannello->Uscita(w, cambiato);
}

bool TFM_SSARTAFA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The tree's own keys come first while it is open.
    if (Albero->isVisible() && (w == Albero->dxTL_STA || Albero->isAncestorOf(w)))
        return Albero->Tasto(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (w == ME_ADATA && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Pannello->CB_TIPOORD->setFocus();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// The confirm command is hidden while the tree is open and comes back through Su_chiusura. The
// chosen codes go into ED_CLISTA, which Controlli reads as text.
void TFM_SSARTAFA::BTR_CLISTAClick()
{
    Mostra_comando(TB_CONF, false);
    Albero->Apri(ED_CLISTA, QStringLiteral("Selezionare gli status da elaborare.  [ESC per uscire]"),
                 QStringLiteral("Status"));
}

void TFM_SSARTAFA::BTR_CLICATClick()
{
    Mostra_comando(TB_CONF, false);
    Albero->Apri(ED_CLICAT, QStringLiteral("Selezionare le categorie da elaborare.  [ESC per uscire]"),
                 QStringLiteral("Categoria"));
}

// Refuses the run or freezes the selection, in this order: tree open, dates, right to see the
// costs. m_sel is assigned only at the end, so a refusal keeps the selection of the previous run.
// Interroga works from m_sel and needs this to have returned true.
bool TFM_SSARTAFA::Controlli()
{
    if (Albero->isVisible())
        return false; // F10 is inert while the tree is open
    if (!Controllo_date_lavoro(ME_DADATA, ME_ADATA))
        return false;
    // The password is asked only when a cost is chosen, costs are not enabled for everybody, and
    // the user is not an administrator. The tests stop at the first that settles it, so with
    // "Nessuno" the question does not appear.
    if (CB_COSTO->currentIndex() != 0 && !m_abilita_costi && !Sessione_corrente().Amministratore &&
        !Richiesta_password_amministratore(
            QString(),
            QStringLiteral("ATTENZIONE !\n\nUtente non abilitato ad alcune operazioni.\n\nPer effettuare la lista con "
                           "la specifica del Costo Fatturato\ne relativa % di Margine bisogna inputare la Password."),
            PSW_AMMINISTRATORE, QString()))
        return false;
    Selezione_fatturato s;
    s.articoli = Pannello->Valori();
    s.da = ME_DADATA->date();
    s.a = ME_ADATA->date();
    s.agente = Agente();
    s.clista = ED_CLISTA->text();
    s.clicat = ED_CLICAT->text();
    s.sigla = ED_SIGLA->text().trimmed();
    // The indexes of the combos are cast as they are, so their entries must follow the order of
    // the enumerations.
    s.raggruppa = Raggruppa_fatturato(CB_RAGGRUPPA->currentIndex());
    s.documenti = Documenti_fatturato(CB_DOC->currentIndex());
    s.escludi_zero = CB_QTA->currentIndex() == 1;
    s.costo = Scelta_costo(CB_COSTO->currentIndex());
    s.scorporo_listino = m_scorporo;
    m_sel = std::move(s);
    return true;
}

// True only for the summary type with a real grouping; with "Articolo" it is false whatever the
// list type says. The query, the grid and the print all ask this method, which keeps them in
// agreement.
bool TFM_SSARTAFA::Riepilogo() const
{
    return CB_RAGGRUPPA->currentIndex() != 0 && CB_TIPOLISTA->currentIndex() == 1;
}

// Works in two stages: the archives are read into the work table, then SQL turns that table into
// the rows of the list. False means that there is nothing to show, because the user gave up or
// because Righe_catena found no valid result.
bool TFM_SSARTAFA::Interroga()
{
    Tabella &lavoro = *m_lavoro.front();
    Svuota_tabelle_analisi(m_lavoro);
    const Tabelle_fatturato t{&Tabella_di("ARTICOLI"), &Tabella_di("FATMOV"),   &Tabella_di("FATTURE"),
                              &Tabella_di("CAUSAMAG"), &Tabella_di("MOVDET"),   &Tabella_di("RICMOV"),
                              &Tabella_di("RICEVUTE"), &Tabella_di("CLIENTI"),  &Tabella_di("TIPOPROD"),
                              &Tabella_di("GRUPPI"),   &Tabella_di("FORNITOR"), &Tabella_di("TIPOSTMA"),
                              &Tabella_di("TAB_CLS"),  &Tabella_di("TAB_IVA")};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Esito_fatturato e =
        Elabora_fatturato(t, m_sel, lavoro, Barra(), [](const QString &m) { Mostra_messaggio(m); });
    QApplication::restoreOverrideCursor();
    // Kept before the test on the interruption, so it holds the total of what was worked out.
    // Etichette and Pipeline_stampa print this figure instead of adding up the rows.
    m_totale = e.totale;
    if (e.abbandonato)
        return false;
    SB_INFO->setPanelText(0, QStringLiteral(" Riepilogo Finale in corso ..."));
    SB_INFO->setPanelText(1, QString());
    // The folder and the file name are taken while the table is open, as they are needed further
    // down to open the same file again.
    const QString cartella = lavoro.Cartella(), file = lavoro.NomeFile();
    lavoro.Close(); // the workstation's own table: let go for the statements
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    // The connection is closed before its path is changed, so the statements start on a new one
    // that looks in the session's first area.
    m_sql->disconnect();
    m_sql->setConnectPath(Sessione_corrente().Area_1.toStdString());
    Prepara_connessione_archivi(*m_sql);
    const bool riepilogo = Riepilogo(), movimentati = CB_SELEZIONE->currentIndex() == 0;
    const QString errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n");
    Catena_sql k(*m_sql);
    k.Mostra_istruzione(true, 1); // the first statement's text only
    // The first statement condenses the work table and the second, built with the same riepilogo
    // and movimentati, reads what it left. Both must receive the same two values.
    k.Passo(QStringLiteral(" Riepilogo Finale in corso ..."), errore,
            Istruzione_artsel(Percorso_tabella_sql(cartella, QStringLiteral("_ARTXFAT")), riepilogo, movimentati));
    k.Risultato(QStringLiteral(" Attendere ..."), errore,
                Istruzione_risultato_fatturato(riepilogo, movimentati, CB_TIPOORDINE->currentIndex()));
    k.Su_stato([this](const QString &s) { SB_INFO->setPanelText(0, s); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Catena_sql::Esito esito = k.Connetti_ed_esegui(righe);
    // The normal cursor is back before Righe_catena, which is given the message of the chain and
    // the text for an empty result.
    QApplication::restoreOverrideCursor();
    // Reopened whatever the outcome of the statements, because the next run and the reset empty
    // this same table.
    Apri_file_tabella(lavoro, true, file, {}, cartella, true);
    SB_INFO->setPanelText(0, QString());
    return Righe_catena(esito, k.Messaggio(), righe, Impostazioni_stampa().vuoto);
}

// Three forms of the list. By article: GR1 hidden and rows flat. Grouped and detailed: GR1 hidden
// as a column but used to group, with the articles below it. Summary: GR1 shown, the article
// hidden, and no grouping because each row is already a group.
void TFM_SSARTAFA::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    const int gr1 = l.Colonna(QStringLiteral("GR1")), gr2 = l.Colonna(QStringLiteral("GR2"));
    const bool gruppi = CB_RAGGRUPPA->currentIndex() != 0;
    const bool riepilogo = Riepilogo();
    const QString nome = CB_RAGGRUPPA->currentText();
    l.Modifica_colonna(gr1, [&](ui::GridColumn &c) {
        c.caption = nome;
        c.visible = riepilogo;
    });
    l.Modifica_colonna(gr2, [&](ui::GridColumn &c) { c.visible = !riepilogo; });
    l.Carica(Righe_esecuzione(), gruppi && !riepilogo ? std::vector<int>{gr1} : std::vector<int>{});
}

// With the results on screen the extraction is not available; TB_ZERBOLClick tests Risultato() as
// well, and Azzera_variabili brings the command back if the options allow it.
void TFM_SSARTAFA::Dopo_risultato()
{
    Mostra_comando(TB_ZERBOL, false);
}

// The texts come partly from m_sel and partly from the controls as they stand, so they describe
// the run as long as the fields have not been changed since. Filters left empty add nothing to the
// two lines.
std::vector<std::pair<QString, QString>> TFM_SSARTAFA::Etichette() const
{
    const Valori_selezione_articoli v = Pannello->Valori();
    QString inte1 =
        QStringLiteral("Da codice : ") + Pannello->ED_CODICEINI->text().trimmed() + QStringLiteral(" a codice : ") +
        Pannello->ED_CODICEFIN->text().trimmed() + QStringLiteral("  ") +
        Pannello->Testo_filtri({QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_TIPO_PROD"),
                                QStringLiteral("ED_STATUS"), QStringLiteral("ED_STATUSA"), QStringLiteral("ED_STATUSB"),
                                QStringLiteral("ED_STATUSC"), QStringLiteral("ED_STATUSD")});
    if (m_sel.agente > 0)
        inte1 += QStringLiteral("Agente : ") + QString::number(m_sel.agente) + QStringLiteral("/") +
                 LB_D_COD_AGE->text().trimmed() + QStringLiteral("  ");
    if (!m_sel.clista.isEmpty())
        inte1 += QStringLiteral("Status Cliente : ") + m_sel.clista + QStringLiteral("    ");
    if (!m_sel.clicat.isEmpty())
        inte1 += QStringLiteral("Categoria Cliente : ") + m_sel.clicat + QStringLiteral("    ");
    QString inte2;
    if (!m_sel.sigla.isEmpty())
        inte2 += QStringLiteral("Sigla : ") + m_sel.sigla + QStringLiteral("    ");
    inte2 += Pannello->Testo_filtri({QStringLiteral("ED_GRUPPO")});
    // Both numbers of the supplier are needed; with one alone it is not mentioned.
    if (v.mmcc > 0 && v.ssss > 0)
        inte2 += QStringLiteral("Fornitore : ") + Pannello->LB_D_FORNITORE->text().trimmed() + QStringLiteral("  ");
    if (CB_COSTO->currentIndex() != 0)
        inte2 += QStringLiteral("Costo del fatturato : ") + CB_COSTO->currentText() + QStringLiteral("  ");
    inte2 += QStringLiteral("Selezione codici : ") + CB_SELEZIONE->currentText() + QStringLiteral("  ") +
             QStringLiteral("Sel.Doc. : ") + CB_DOC->currentText();
    static const char *const intestazioni[] = {
        "per Articolo", "per Tpo Prodotto", "per Gruppo",   "per Fornitore", "per Status",          "per Status A",
        "per Status B", "per Status C",     "per Status D", "per Categoria", "per Classe di Sconto"};
    static const char *const descrizioni[] = {"Articolo", "Tpo Prodotto", "Gruppo",          "Fornitore",
                                              "Status",   "Status A",     "Status B",        "Status C",
                                              "Status D", "Categoria",    "Classe di Sconto"};
    // The index picks from both arrays and must lie between 0 and 10. For 2 in detail the heading
    // is "per Gruppo + Articolo" and the description "Articolo"; in summary they are "per Gruppo"
    // and "Gruppo".
    const int g = CB_RAGGRUPPA->currentIndex();
    const bool riepilogo = Riepilogo();
    QString intestazione = QString::fromLatin1(intestazioni[g]);
    if (g != 0 && !riepilogo)
        intestazione += QStringLiteral(" + Articolo");
    return {
        {QStringLiteral("LBS_PERIODO"),
         QStringLiteral("Periodo elaborato dal ") + ME_DADATA->text() + QStringLiteral(" al ") + ME_ADATA->text()},
        {QStringLiteral("LBS_INTE1"), inte1},
        {QStringLiteral("LBS_INTE2"), inte2},
        {QStringLiteral("LBS_TOTALEFAT"), Arrotonda_testo(2, m_totale)},
        {QStringLiteral("LBS_INTESTAZIONE"), intestazione},
        {QStringLiteral("LBS_INTEORD"), CB_TIPOORDINE->currentIndex() == 0 ? QString() : CB_TIPOORDINE->currentText()},
        {QStringLiteral("LBS_DESCRIZIONE"),
         riepilogo ? QString::fromLatin1(descrizioni[g]) : QStringLiteral("Articolo")}};
}

int TFM_SSARTAFA::Tag() const
{
    return CB_RAGGRUPPA->currentIndex();
}

int TFM_SSARTAFA::Tag_ditta() const
{
    return CB_TIPOLISTA->currentIndex(); // the list type
}

// The rows' pipeline is the base class's own, with the chosen order added as its tag, so that a
// layout can test it: 1 is turnover descending, 4 margin ascending.
std::unique_ptr<report::Pipeline> TFM_SSARTAFA::Pipeline_righe()
{
    std::unique_ptr<report::Pipeline> p = Lista_stampa::Pipeline_righe();
    p->tag = CB_TIPOORDINE->currentIndex();
    return p;
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSARTAFA::Pipeline_stampa(report::Pipeline &)
{
    // The list's options for the built-in layout's rules: PP_OPZIONI.TAG is
    // the list type, its row the run's total turnover and grouping.
    std::vector<std::unique_ptr<report::Pipeline>> v;
    auto opzioni = std::make_unique<report::MemoryPipeline>(
        QStringLiteral("PP_OPZIONI"),
        QStringList{QStringLiteral("TOTALEFAT"), QStringLiteral("RAGGRUPPA"), QStringLiteral("RIEPILOGO")});
    // The values stand in the order of the field names above, and the two lists must be changed
    // together. RIEPILOGO follows Riepilogo(), so it is 0 for a list by article, while the tag is
    // the plain index of the list type.
    opzioni->addRow(
        {XValue::number(m_totale), XValue::number(CB_RAGGRUPPA->currentIndex()), XValue::number(Riepilogo() ? 1 : 0)});
    opzioni->tag = CB_TIPOLISTA->currentIndex();
    v.push_back(std::move(opzioni));
    return v;
}

// Runs from confirmation to file: the chain selects the sales, each row is joined with its
// customer, the text is closed and written, and a copy may be saved elsewhere. Once the work has
// begun, each way out resets the form, either through fine or by the call at the end.
void TFM_SSARTAFA::TB_ZERBOLClick()
{
    if (!m_opzioni.attivo || Risultato())
        return;
    if (!Controllo_date_lavoro(ME_DADATA, ME_ADATA))
        return;
    Tabella &d = Ditta();
    // The second button is the default, so pressing Enter without reading answers No and nothing
    // starts.
    if (Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nESTRAZIONE DATI ZERBOL\n\nPeriodo iniziale : ") + ME_DADATA->text() +
                QStringLiteral("\nPeriodo finale : ") + ME_ADATA->text() + QStringLiteral("\n\nConfermi ?"),
            QStringLiteral(" Estrattore dati Zerbol "), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    // Dates and company data are copied before the work begins, so the query, the header and the
    // file name all use the same values.
    const QDate da = ME_DADATA->date(), a = ME_ADATA->date(), elaborazione = ME_DATAELAB->date();
    const QString partita = d.GetString("DI_PARTITA"), ragione = d.GetString("DI_RAGIONE");
    Mostra_comando(TB_CONF, false);
    Mostra_comando(TB_ZERBOL, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The common way out before the file is written: cursor, both texts of the status bar, then
    // the reset. The paths that show a message restore the cursor themselves first, so that the
    // box does not appear under the wait cursor.
    const auto fine = [this] {
        QApplication::restoreOverrideCursor();
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
        Azzera_variabili();
    };
    SqlRowSet righe;
    righe.setCompact(true); // read once, row after row
    m_sql->disconnect();
    m_sql->setConnectPath(Sessione_corrente().Area_1.toStdString());
    Prepara_connessione_archivi(*m_sql);
    Tabelle_sellout t;
    // Builds the SQL name of an archive from its short name: "CLIENTI" is looked up as
    // "CLIENTI.DBF" and the path found is paired with the name.
    const auto percorso = [](const char *n) {
        const QString nome = QString::fromLatin1(n);
        return Percorso_tabella_sql(Cerca_cartella_file(nome + QStringLiteral(".DBF")), nome);
    };
    t.articoli = percorso("ARTICOLI");
    t.causali = percorso("CAUSAMAG");
    t.clienti = percorso("CLIENTI");
    t.fatture = percorso("FATMOV");
    t.cartella_lavoro = Sessione_corrente().Area_comune_2;
    // Clears the extraction's tables from the work folder before the chain, which is given that
    // same folder, is built and run.
    Elimina_tabelle_sellout(t.cartella_lavoro);
    Catena_sql k(*m_sql);
    Catena_sellout(k, t, m_opzioni, da, a);
    k.Su_stato([this](const QString &s) {
        SB_INFO->setPanelText(0, s);
        SB_INFO->setPanelText(1, QString());
    });
    // Anything other than Fatto ends here, an interruption included, with the message held by the
    // chain. No file has been written at this point.
    if (k.Connetti_ed_esegui(righe) != Catena_sql::Esito::Fatto) {
        QApplication::restoreOverrideCursor();
        Mostra_messaggio(k.Messaggio());
        return fine();
    }
    if (righe.recordCount() == 0) {
        QApplication::restoreOverrideCursor();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDati ZERBOL inesistenti con le selezioni impostate."));
        return fine();
    }
    SB_INFO->setPanelText(0, QStringLiteral(" RIEPILOGO FINALE in corso ..."));
    // One name is used throughout: it goes into the header of the text, is the name of the file in
    // the configured folder, and is proposed again for the copy.
    const QString nome = Nome_file_sellout(partita, elaborazione, Adesso().time());
    Estratto_sellout file(Testata_sellout(elaborazione, da, a, partita, ragione, nome));
    Tabella &clienti = Tabella_di("CLIENTI");
    clienti.Refresh();
    clienti.SetOrder(0);
    {
        // The inner block limits the life of the progress operation: it is over before the text is
        // closed and written.
        Operazione_lunga op(Barra(), QStringLiteral(" Analisi Fatturato "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        Passo_operazione passo;
        const int n = righe.recordCount();
        int i = 0;
        // The counter moves together with the rows, and progress is given as i + 1, so with 4 rows
        // the first shows 1 of 4 and the last 4 of 4.
        for (righe.first(); !righe.eof(); righe.next(), ++i) {
            if (passo.abbandonato(
                    op, [] { return QString(); }, 1))
                return fine(); // no footer, no file, no message
            op.progresso(i + 1, n);
            // A new, empty customer for each row, so data from the row before cannot carry over.
            // PUNTACLI is turned into a record number for the jump; if that leads past the end of
            // the table, the sale is still written, with the customer's fields left at their
            // defaults.
            Cliente_sellout c;
            clienti.Go(uint32_t(Record_da_rowid(righe.getString("PUNTACLI"))));
            if (!clienti.Eof()) {
                c.mmcc = clienti.GetInteger("MMCC");
                c.ssss = clienti.GetInteger("SSSS");
                c.rag_soc = clienti.GetString("RAG_SOC");
                c.de_agg1 = clienti.GetString("DE_AGG1");
                c.de_agg2 = clienti.GetString("DE_AGG2");
                c.indirizzo = clienti.GetString("INDIRIZZO");
                c.cap = clienti.GetString("CAP");
                c.localita = clienti.GetString("LOCALITA");
                c.provincia = clienti.GetString("PROVINCIA");
                c.partita_iva = clienti.GetString("COD_PARTIV");
                c.codice_fiscale = clienti.GetString("COD_FISCAL");
            }
            file.Aggiungi(Riga_sellout_da(righe, m_opzioni.status_per), c);
        }
        op.progresso(0, n);
    }
    // Has to come after the last row and before Scrivi, since it completes the text with its
    // footer.
    file.Chiudi();
    QString errore;
    // On failure the reason left in errore is added to the message, and the offer of a copy is
    // skipped.
    if (!file.Scrivi(m_opzioni.area_file, nome, errore)) {
        QApplication::restoreOverrideCursor();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nella generazione del File : ") + nome +
                         QStringLiteral(". Fine lavoro\n\n") + errore);
        return fine();
    }
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    const QString copia =
        Scegli_file_salvataggio(QStringLiteral("Salva con nome"), QDir(m_opzioni.area_file).filePath(nome),
                                QStringLiteral("File Ascii (*.txt)"), QStringLiteral("txt"));
    // An empty name means that the user cancelled. The paths are compared as files, so choosing
    // the one just written does not write it over again. If the copy fails there is only a
    // message: the first file remains and the closing message still follows.
    if (!copia.trimmed().isEmpty() && QFileInfo(copia) != QFileInfo(QDir(m_opzioni.area_file).filePath(nome)) &&
        !file.Scrivi_copia(copia, errore))
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nella generazione del File : ") + copia +
                         QStringLiteral(".\n\n") + errore);
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Fine Estrazione dati ZERBOL."));
    // Called directly and not through fine, because the cursor and the status bar have already
    // been put back before the choice of the copy.
    Azzera_variabili();
}

} // namespace vorn
