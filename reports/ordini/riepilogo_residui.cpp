/*
 * Builds the summaries of open order lines by article or by vehicle, for customers or suppliers:
 * the selection form, the SQL statement, the result grid and the printed list. The settings given
 * at construction choose tables, controls and columns, and later methods tell the forms apart by
 * testing which controls exist. The filters go into Istruzione, its rows are arranged by
 * Carica_griglia, and Pipeline_stampa and Prepara_stampa fit the template to the same choices.
 * Combo box positions index the ordering and key tables of several methods, so items, SQL column
 * numbers and those tables must change together. formShow opens the archives that the lookups and
 * the reset need.
 */
#include "reports/ordini/riepilogo_residui.h"

#include "reports/ordini/intestazione_articoli.h"
#include "reports/ordini/layout_residui.h"
#include "reports/ordini/selezione_ordini.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_rule.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <functional>

namespace vorn {

namespace {

// The columns and the grid are built under this one name, so both take it from here.
const QString kGriglia_riepilogo = QStringLiteral("DBG_ART");
// Quantities carry three decimals, as the #0.000 of the printed layouts does; values carry two in
// both places.
const QString kQuantita_riepilogo = QStringLiteral("@ZE 999.999.999,999");

// A date left blank gives an empty text, so the headings of Etichette keep their words and merely
// lack the date.
QString Testo_data_campo(const ui::DateEdit *e)
{
    return e->date().isValid() ? Data_testo(e->date()) : QString();
}

// The open lines of the order's sigla and of the partner typed (both codes
// given).
void Condizioni_righe_aperte(Condizioni_sql &c, const QString &sigla, const QString &mmcc_testo,
                             const QString &ssss_testo)
{
    c.Uguale_testo(QStringLiteral("R.SIGLA_ORD"), sigla.trimmed(), true);
    // A line is open while something is left to deliver: 10 ordered and 4 delivered stays with a
    // residual of 6, 10 and 10 drops out. The second test keeps out negative lines, since -5
    // ordered against -8 delivered would pass the first one.
    c.Fissa(QStringLiteral("(R.QTAORD > R.QTACONS) AND (R.QTAORD > 0)"));
    const int mmcc = Stringa_in_intero(mmcc_testo), ssss = Stringa_in_intero(ssss_testo);
    // One code without the other sets no partner condition; Cerca_partner and Etichette apply the
    // same rule, so filter, shown name and printed heading agree.
    if (mmcc > 0 && ssss > 0) {
        c.Uguale_intero(QStringLiteral("R.MMCC"), mmcc);
        c.Uguale_intero(QStringLiteral("R.SSSS"), ssss);
    }
}

} // namespace

// Turns the summary's settings into the wording and print options of the list, then delegates to
// the constructor below, which builds the form. The layout closure copies r because it is called
// after this reference parameter has gone.
Riepilogo_residui::Riepilogo_residui(QWidget *owner, const QString &nome, const QString &titolo, const QString &modello,
                                     const Impostazioni_riepilogo &r)
    : Riepilogo_residui(owner, {.nome = nome, .titolo = titolo, .esegui = QStringLiteral(" F10 - Visualizza")},
                        {.modello = modello,
                         .personale = false,
                         .excel = false,
                         .stampa = QStringLiteral(" F9 - Stampa"),
                         .attesa = r.mezzi ? QStringLiteral(" Selezione Mezzi in corso ...")
                                           : QStringLiteral(" Selezione Articoli in corso ..."),
                         .vuoto = r.mezzi
                                      ? QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate.")
                                      : QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
                         .errore_esclusivo = true,
                         .margini = true,
                         .interno = [r] { return Layout(r); },
                         // The residual summaries leave the designer open, the form as it was.
                         .designer_aperto = r.residuo,
                         .designer_azzera = !r.residuo},
                        r)
{
}

// The tables' initialisers read m_rie, so m_rie must stay declared ahead of them in the class:
// members are initialised in declaration order, whatever the order written here. The tables are
// only named at this point; formShow opens them.
Riepilogo_residui::Riepilogo_residui(QWidget *owner, const Impostazioni &imp, Impostazioni_lista lista,
                                     Impostazioni_riepilogo riepilogo)
    : Lista_stampa(owner, imp, std::move(lista)), m_rie(std::move(riepilogo)),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_unique<Tabella>(m_rie.mezzi ? QStringLiteral("MEZZI") : QStringLiteral("ARTICOLI"))),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
      m_partner(std::make_unique<Tabella>(m_rie.cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"))),
      m_testate(std::make_unique<Tabella>(m_rie.cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR"))),
      m_agenti(std::make_unique<Tabella>(QStringLiteral("AGENTI"))),
      m_note(std::make_unique<Tabella>(QStringLiteral("ORDNOTC"))),
      m_orrear(std::make_unique<Tabella>(QStringLiteral("_ORREAR")))
{
    // Read from m_rie, because the parameter has already been moved from.
    const bool cliente = m_rie.cliente, mezzi = m_rie.mezzi;
    // The supplier forms name the article's supplier apart from the orders'.
    const QString fornitore = cliente                  ? QStringLiteral("Fornitore")
                              : m_rie.residuo && mezzi ? QStringLiteral("Fornitore mezzi")
                              : m_rie.residuo          ? QStringLiteral("Fornitore articolo")
                                                       : QStringLiteral("Fornitore articoli");
    // The panel holds the item filters and borrows the article and supplier tables owned by this
    // form. Its rows are added through the closure at the end, so they land on this form's page,
    // ahead of the partner and date rows created below.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, *m_articoli, *m_fornitori,
        // The committed and ordered summaries look items up in the generic
        // lists "Articoli" / "Mezzi" of their own table.
        Selezione_articoli::Impostazioni{
            .mezzi = mezzi,
            .ordini = mezzi ? 2 : 3,
            .fornitore_forab = true,
            .didascalia_fornitore = fornitore,
            // The summaries' own lists: "Fornitori" on FORNITOR, the code
            // filters in two columns.
            .lista_fornitori = m_rie.residuo ? Selezione_articoli::Impostazioni::Lista_fornitori::Fornitori
                                             : Selezione_articoli::Impostazioni::Lista_fornitori::Generica,
            .lista_mezzi_generica = mezzi,
            .lista_mezzi_indici = mezzi && m_rie.residuo,
            .lista_articoli_generica = !mezzi && !m_rie.residuo,
            .codici_generici = !m_rie.residuo,
            .liste_codice_descrizione = !m_rie.residuo,
            .ordini_propri =
                mezzi && !m_rie.residuo
                    ? std::vector<Ordine_selezione>{{QStringLiteral("per codice articolo"), 1, "CODICE", 20},
                                                    {QStringLiteral("per descrizione"), 2, "DESC", 90}}
                    : std::vector<Ordine_selezione>{}},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    // Vehicles have the category field on the form but cannot be filtered by it, so it is disabled
    // where the panel has created it.
    if (mezzi && Pannello->Filtro(QStringLiteral("ED_CATEGORIA")))
        Pannello->Filtro(QStringLiteral("ED_CATEGORIA"))->setEnabled(false);

    AE_MMCC = Numero("AE_MMCC", 4);
    AE_SSSS = Numero("AE_SSSS", 4);
    BTR_PARTNER =
        new ui::LookupButton(dxTS_DATI, cliente ? QStringLiteral("BTR_CLIENTE") : QStringLiteral("BTR_FORNITORE"));
    BTR_PARTNER->setToolTip(cliente ? QStringLiteral("Ricerca il cliente")
                                    : QStringLiteral("Ricerca il fornitore per gli ordini"));
    // Without focus of its own the button stays out of the Tab sequence, and clicking it does not
    // take the focus from the field being typed in.
    BTR_PARTNER->setFocusPolicy(Qt::NoFocus);
    QObject::connect(BTR_PARTNER, &QToolButton::clicked, this, [this] { BTR_PARTNERClick(); });
    LB_D_PARTNER = Descrizione(cliente ? "LB_D_CLIENTE" : "LB_D_FORNITORE");
    Riga(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore ordini"),
         {AE_MMCC, AE_SSSS, BTR_PARTNER, LB_D_PARTNER});
    const bool residuo = m_rie.residuo, con_agente = cliente && !mezzi, articoli = residuo && !mezzi;
    // The agent filter belongs to the customers' article forms. Elsewhere there is no agent field,
    // which is why the statements, the headings and formShow test AE_COD_AGE before using it.
    if (con_agente) {
        Campi_agente(m_agenti.get(), false, QStringLiteral("Agente ordine"));
        m_lista_agenti = residuo ? Lista_agenti::Nome : Lista_agenti::Nome_codice;
    }
    CB_TIPOORDINE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOORDINE"));
    Tag_da(CB_TIPOORDINE);
    // The name of the open quantity on this form. Carica_griglia works out the same word again for
    // the band title, so a change here is needed there too.
    const QString quantita = residuo   ? QStringLiteral("Residuo")
                             : cliente ? QStringLiteral("Impegnato")
                                       : QStringLiteral("Ordinato");
    // The six positions are shared by both lists: 0 code, 1 description, 2 and 3 value up and
    // down, 4 and 5 quantity up and down. The ORDER BY tables and the headings are indexed by
    // them, so a new entry needs a place in each.
    if (residuo)
        CB_TIPOORDINE->addItems({QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                 QStringLiteral("Valore residuo ascendente"),
                                 QStringLiteral("Valore residuo discendente"), QStringLiteral("Quantità ascendente"),
                                 QStringLiteral("Quantità discendente")});
    else
        CB_TIPOORDINE->addItems({QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                 QStringLiteral("Valore ascendente"), QStringLiteral("Valore discendente"),
                                 quantita + QStringLiteral(" ascendente"), quantita + QStringLiteral(" discendente")});
    Riga(QStringLiteral("Ordina per"), {CB_TIPOORDINE, Image4});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    ME_DATACONINI = Data("ME_DATACONINI");
    ME_DATACONFIN = Data("ME_DATACONFIN");
    Riga(QStringLiteral("Data consegna iniziale"), {ME_DATACONINI});
    Riga(QStringLiteral("Data consegna finale"), {ME_DATACONFIN});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // CB_DETTAGLIO exists on the article residual forms alone, and the other methods take its
    // presence as the sign of that form: it selects Istruzione_articoli, the column arrangement
    // and the print preparation. Its positions 0 to 6 index dettagliati (less one), chiavi, primo
    // and sequenze.
    if (articoli) {
        const QString p = cliente ? QStringLiteral("cliente") : QStringLiteral("fornitore");
        CB_DETTAGLIO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DETTAGLIO"));
        CB_DETTAGLIO->addItems({QStringLiteral("Normale"), QStringLiteral("Dettaglio articolo,consegna,") + p,
                                QStringLiteral("Dettaglio articolo,") + p + QStringLiteral(",consegna"),
                                QStringLiteral("Dettaglio ") + p + QStringLiteral(",consegna,articolo"),
                                QStringLiteral("Dettaglio ") + p + QStringLiteral(",articolo,consegna"),
                                QStringLiteral("Dettaglio consegna,articolo,") + p,
                                QStringLiteral("Dettaglio consegna,") + p + QStringLiteral(",articolo")});
        Riga(QStringLiteral("Tipo lista"), {CB_DETTAGLIO});
        if (cliente) {
            CB_NOTE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_NOTE"));
            CB_NOTE->addItems({QStringLiteral("No"), QStringLiteral("Si")});
            // The notes belong to single order lines, so the choice stays disabled until
            // CB_DETTAGLIOChange sees a detailed kind.
            CB_NOTE->setEnabled(false);
            Riga(QStringLiteral("Riporto note"), {CB_NOTE});
        }
        QObject::connect(CB_DETTAGLIO, &QComboBox::currentIndexChanged, this, [this](int) { CB_DETTAGLIOChange(); });
    }
    // The committed and ordered forms have this plain two-way choice in place of CB_DETTAGLIO;
    // Dettaglio hides the difference from the rest of the class.
    if (!residuo) {
        CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
        CB_TIPOLISTA->addItems({QStringLiteral("Normale"),
                                cliente ? QStringLiteral("Dettaglio clienti") : QStringLiteral("Dettaglio fornitori")});
        Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    }
    // Availability is offered where customers' orders draw on article stock. The DISPONIBI column
    // here, the one in the SQL and the one in Layout follow the same condition and must stay in
    // step.
    if (con_agente && !residuo) {
        CB_DISPONIBILITA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DISPONIBILITA"));
        CB_DISPONIBILITA->addItems({QStringLiteral("Normale"), QStringLiteral("Considera l'ordinato")});
        Riga(QStringLiteral("Disponibilità"), {CB_DISPONIBILITA});
    }

    // The grid.
    const QString parola = mezzi ? QStringLiteral(" Mez.") : QStringLiteral(" Art.");
    // Field names in the columns must match the aliases of the SELECT, as the grid is filled from
    // its rows by name. DESCMEZ or DESCART, DATACON or CONSEGNA therefore change with the form
    // here and in the statement alike.
    std::vector<ui::GridColumn> colonne;
    colonne.push_back(Colonna_lista(kGriglia_riepilogo, "ARTICOLO", QStringLiteral("Codice"), 0, 'C', 130));
    colonne.push_back(
        Colonna_lista(kGriglia_riepilogo, mezzi ? "DESCMEZ" : "DESCART", QStringLiteral("Descrizione"), 0, 'C', 260));
    colonne.push_back(Colonna_lista(kGriglia_riepilogo, "RAG_SOC",
                                    cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"), 0, 'C', 220));
    if (residuo) {
        // The vehicles' residual statement has no partner field, so the partner column just pushed
        // is taken off again. This works because it is still the last one.
        if (!articoli)
            colonne.pop_back();
        colonne.push_back(
            Colonna_lista(kGriglia_riepilogo, "QTAORD", QStringLiteral("Ordinato"), 0, 'N', 95, kQuantita_riepilogo));
        colonne.push_back(Colonna_lista(kGriglia_riepilogo, "QTACONS", QStringLiteral("Consegnato"), 0, 'N', 95,
                                        kQuantita_riepilogo));
    }
    // The field is RESIDUO on all the forms; only the caption changes. The group summary is set on
    // the column just pushed, so nothing may be inserted between these lines.
    colonne.push_back(Colonna_lista(kGriglia_riepilogo, "RESIDUO", quantita, 0, 'N', 95, kQuantita_riepilogo));
    colonne.back().groupSummary = ui::Summary::Sum;
    colonne.back().summaryText = [](double x) { return Testo_somma(x, 3); };
    ui::GridColumn valore = Colonna_lista(kGriglia_riepilogo, "VALRES",
                                          residuo ? QStringLiteral("Valore residuo") : QStringLiteral("Valore"), 0, 'N',
                                          110, QStringLiteral("@ZE 9.999.999.999,99"));
    Piede_somma(valore);
    colonne.push_back(valore);
    // The date comes from MAX(R.DATA), the latest order among the open lines gathered in the row.
    if (!residuo)
        colonne.push_back(Colonna_lista(kGriglia_riepilogo, "DATA", QStringLiteral("Data ult. ordine"), 0, 'D', 90));
    colonne.push_back(
        Colonna_lista(kGriglia_riepilogo, "GIACENZA", QStringLiteral("Giacenza"), 0, 'N', 95, kQuantita_riepilogo));
    // The fourth figure is the opposite side of the orders listed: customers' summaries show what
    // is on order from suppliers, suppliers' summaries what is committed to customers.
    colonne.push_back(Colonna_lista(
        kGriglia_riepilogo, cliente ? "ORDINATO" : "IMPEGNATO",
        residuo ? (cliente ? (mezzi ? QStringLiteral("Ordinato Mezzo") : QStringLiteral("Ordinato Articolo"))
                           : QStringLiteral("Impegnato Articolo"))
                : (cliente ? QStringLiteral("Ordinato") : QStringLiteral("Impegnato")) + parola,
        0, 'N', 95, kQuantita_riepilogo));
    // NOTA holds an asterisk where the line has a note. DETTAGLIO is never displayed: it carries
    // the line number that Mostra_nota needs, with number and date, to find the note.
    if (articoli && cliente) {
        colonne.push_back(Colonna_lista(kGriglia_riepilogo, "NOTA", QStringLiteral("Note"), 0, 'C', 40));
        ui::GridColumn d = Colonna_lista(kGriglia_riepilogo, "DETTAGLIO", QStringLiteral("Dettaglio"), 0, 'N', 40);
        d.visible = false;
        colonne.push_back(d);
    }
    // These describe a single order line, so the "Normale" statement does not return them and
    // Carica_griglia hides them there.
    if (articoli) {
        colonne.push_back(Colonna_lista(kGriglia_riepilogo, "NUMERO", QStringLiteral("Numero ordine"), 0, 'N', 80));
        colonne.push_back(Colonna_lista(kGriglia_riepilogo, "DATA", QStringLiteral("Data ordine"), 0, 'D', 90));
        colonne.push_back(Colonna_lista(kGriglia_riepilogo, cliente ? "DATACON" : "CONSEGNA",
                                        QStringLiteral("Consegna al"), 0, 'D', 90));
    }
    if (con_agente && !residuo) {
        ui::GridColumn d = Colonna_lista(kGriglia_riepilogo, "DISPONIBI", QStringLiteral("Disponibilità"), 0, 'N', 110);
        // Zero and negative availability show as blank, the same rule the printed field applies
        // with its IIF.
        d.rowText = [](const ui::GridRow &r) {
            const double x = r.value(QStringLiteral("DISPONIBI")).toDouble();
            return x <= 0 ? QString()
                          : Formatta_picture(
                                Arrotonda(3, x),
                                Formato_picture{.picture = QStringLiteral("@ZE 9.999.999.999,99"), .decimali = 2})
                                .trimmed();
        };
        colonne.push_back(d);
    }
    // Grouping is allowed on the item code alone; the detailed list of Carica_griglia groups on
    // it.
    for (ui::GridColumn &c : colonne)
        c.canGroup = c.field == u"ARTICOLO";
    if (!residuo)
        // The detailed list's group row: the code and the item's own
        // description when the item exists, else the code.
        for (ui::GridColumn &c : colonne)
            if (c.field == u"ARTICOLO")
                c.groupRowText = [this](const QVariant &, const ui::GridRow &r) {
                    // The description is looked up in the item table, which moves its current
                    // record; code that relies on that record has to position it again.
                    const QString codice = r.value(QStringLiteral("ARTICOLO")).toString().trimmed().toUpper();
                    return Posiziona_articolo(codice)
                               ? codice + QStringLiteral(" - ") + m_articoli->GetTrimString("DESC")
                               : codice;
                };
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto griglia =
        std::make_unique<Lista_selezione>(v->parentWidget(), kGriglia_riepilogo, std::move(colonne),
                                          std::vector<ui::GridBand>{{QStringLiteral(" ") + quantita + u' '}});
    // The widget is placed and connected before the object is handed over below, because the local
    // pointer is empty after the move.
    v->addWidget(griglia->griglia);
    QObject::connect(griglia->griglia, &QAbstractItemView::clicked, this,
                     [this](const QModelIndex &i) { Mostra_nota(i); });
    Imposta_griglia(std::move(griglia), v->parentWidget());
    resize(1000, 640);
    Primo_campo_da(Pannello->CB_TIPOORD);
    if (articoli && !cliente && TB_STAMPA)
        TB_STAMPA->setToolTip(QStringLiteral("F9 - Conferma la stampa"));
    // The article residual forms match neither branch and keep the fields in the order of their
    // creation.
    if (mezzi && m_rie.residuo) {
        // The print date after the range, the group before the usual supplier,
        // the ordering before the dates; Enter on the series back to the start.
        Ordine_campi({"CB_TIPOORD",    "ED_CODICEINI",  "ED_CODICEFIN",  "ME_DATAELAB",   "ED_TIPO_PROD",
                      "ED_STATUS",     "ED_STATUSA",    "ED_STATUSB",    "ED_STATUSC",    "ED_STATUSD",
                      "ED_GRUPPO",     "AE_MMCC_FORAB", "AE_SSSS_FORAB", "AE_MMCC",       "AE_SSSS",
                      "CB_TIPOORDINE", "ME_DATAINI",    "ME_DATAFIN",    "ME_DATACONINI", "ME_DATACONFIN",
                      "ED_SIGLA"});
        Ultimo_campo_da(ED_SIGLA);
        TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
        TB_STAMPA->setToolTip(QStringLiteral("F9 - Conferma la stampa"));
        // The rows are moved to agree with the field order given above: the print date right after
        // the final code, the usual supplier right after the group.
        Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
        Sposta_riga("AE_MMCC_FORAB", "ED_GRUPPO");
    } else if (!m_rie.residuo) {
        // The committed and ordered summaries: the print date after the
        // range, the group before the usual supplier.
        Ordine_campi({"CB_TIPOORD",    "ED_CODICEINI",  "ED_CODICEFIN",  "ME_DATAELAB",   "ED_CATEGORIA",
                      "ED_TIPO_PROD",  "ED_STATUS",     "ED_STATUSA",    "ED_STATUSB",    "ED_STATUSC",
                      "ED_STATUSD",    "ED_GRUPPO",     "AE_MMCC_FORAB", "AE_SSSS_FORAB", "AE_MMCC",
                      "AE_SSSS",       "AE_COD_AGE",    "CB_TIPOORDINE", "ME_DATAINI",    "ME_DATAFIN",
                      "ME_DATACONINI", "ME_DATACONFIN", "ED_SIGLA",      "CB_TIPOLISTA",  "CB_DISPONIBILITA"});
        // One field list serves customers and suppliers, articles and vehicles, so it also names
        // fields, such as the agent or the availability, that some of these forms do not have. The
        // two moves bring the page into line with it.
        Sposta_riga("ME_DATAELAB", "ED_CODICEFIN");
        Sposta_riga("AE_MMCC_FORAB", "ED_GRUPPO");
    }
}

Riepilogo_residui::~Riepilogo_residui()
{
    // Closes the work table; its files stay on disk until the next run or reset of the form
    // removes them.
    if (m_orrear->IsOpen())
        m_orrear->Close();
}

// Clears the way for a new _ORREAR. Interroga calls it before the statement that creates the
// table, and Azzera_variabili when the form is reset.
void Riepilogo_residui::Elimina_lavoro_residui()
{
    // The table is closed first, since files still held open may refuse to be deleted.
    if (m_orrear->IsOpen())
        m_orrear->Close();
    const QDir comune(Sessione_corrente().Area_comune_2);
    // Both the tables and their memo files go, so that no memo is left beside a table rebuilt
    // without it. A name that is not there makes remove return false, which is ignored.
    for (const char *f : {"__STRUCT.DBF", "__ORREAR.DBF", "__ORREAR.DBT", "_ORREAR.DBF", "_ORREAR.DBT"})
        QFile::remove(comune.filePath(QString::fromLatin1(f)));
}

// Runs the statement and, on the forms that keep a work table, leaves _ORREAR open over the rows
// just written. The order is fixed: close and delete the old table, run SELECT ... INTO, open the
// new one.
bool Riepilogo_residui::Interroga()
{
    if (!Lavoro_residui())
        return Lista_stampa::Interroga();
    // The statement writes _ORREAR anew and returns its rows.
    Elimina_lavoro_residui();
    // If the statement fails there is no new table to open, so the result is passed on without a
    // second message from here.
    if (!Lista_stampa::Interroga())
        return false;
    // Rows that were selected but cannot be opened as _ORREAR count as a failed query, and the
    // user is told.
    if (!Apri_tabella(*m_orrear, true)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la lista del Riepilogo Residuo Articoli."));
        return false;
    }
    return true;
}

// Collects the tables this form variant uses and opens them together. The reset comes last,
// because it reads the first and last order dates from the headers just opened.
bool Riepilogo_residui::formShow()
{
    std::vector<Tabella *> tabelle = {&Ditta(), m_articoli.get(), m_fornitori.get(), m_partner.get(), m_testate.get()};
    if (AE_COD_AGE)
        tabelle.push_back(m_agenti.get());
    // ORDNOTC serves the notes of the customers' article lines. On the other forms it remains
    // closed, and Mostra_nota checks for that.
    if (CB_DETTAGLIO && m_rie.cliente)
        tabelle.push_back(m_note.get());
    // Emptied first so that showing the form again does not pile up a second set of tables.
    m_altre.clear();
    // The raw pointers stay valid while m_altre grows: the vector may move its unique_ptr
    // elements, but the tables they own keep their addresses.
    if (m_rie.mezzi && !m_rie.residuo)
        for (const char *n : {"GRUPPI", "TIPOPROD", "TIPOSTMA", m_rie.cliente ? "ORDMOVC" : "ORDMOVF"})
            tabelle.push_back(m_altre.emplace_back(std::make_unique<Tabella>(QString::fromLatin1(n))).get());
    // A failed opening stops here, before the reset touches tables that are not open.
    if (!Apri_archivi_veloci(tabelle, *m_catalogo))
        return false;
    Azzera_variabili();
    return true;
}

// Brings the form back to its starting state: base fields, work files, item filters, list kind,
// then the order dates proposed from the archive.
void Riepilogo_residui::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    if (Lavoro_residui())
        Elimina_lavoro_residui();
    // Before the archives are open there are no headers to take dates from, so the rest of the
    // reset is left out.
    if (!m_articoli->IsOpen())
        return;
    Pannello->Azzera();
    if (CB_DETTAGLIO) {
        // Setting index 0 when it is already 0 emits no signal, so the handler is called directly
        // to bring the notes choice into its disabled state.
        CB_DETTAGLIO->setCurrentIndex(0);
        CB_DETTAGLIOChange();
    }
    // The order dates from the first to the last header by date.
    m_testate->Refresh();
    // Ordered by date, the first and last headers give the whole period: with orders from 10
    // January to 5 June those become the two proposed dates. On an empty archive the fields stay
    // as the base reset left them.
    m_testate->SetOrder(3);
    m_testate->GoTop();
    if (!m_testate->Eof()) {
        ME_DATAINI->setDate(m_testate->GetDate("DATA"));
        m_testate->GoBottom();
        ME_DATAFIN->setDate(m_testate->GetDate("DATA"));
    }
    // Back to the first order, so the date ordering does not outlast this reading.
    m_testate->SetOrder(1);
    Pannello->CB_TIPOORD->setFocus();
}

// Keeps "Riporto note" in step with the list kind. Going back to "Normale" also resets it to "No",
// otherwise a disabled "Si" would still be showing.
void Riepilogo_residui::CB_DETTAGLIOChange()
{
    if (!CB_NOTE)
        return;
    const bool dettaglio = CB_DETTAGLIO->currentIndex() > 0;
    if (!dettaglio)
        CB_NOTE->setCurrentIndex(0);
    CB_NOTE->setEnabled(dettaglio);
}

// True when the notes' text has to be both selected and printed. Istruzione_articoli adds the NOTE
// field on this answer and Prepara_stampa_articoli shows DB_NOTE on the same one, so a template
// does not ask for a field the rows lack.
bool Riepilogo_residui::Note_riportate() const
{
    return CB_NOTE && Dettaglio() && CB_NOTE->currentIndex() == 1;
}

// Looks up the typed partner and shows its name. False means that both codes were given and no
// account was found; Uscita_campo answers that by opening the list.
bool Riepilogo_residui::Cerca_partner()
{
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    // Cleared before the checks, so the name of an earlier partner does not survive beside changed
    // or emptied codes.
    LB_D_PARTNER->clear();
    // An incomplete pair is no error: it means that no partner is chosen.
    if (mmcc <= 0 || ssss <= 0)
        return true;
    // The account type and the table handed over go together, C with the customers and F with the
    // suppliers; the other table pointer is left unset.
    Conto_cercato c{.mmcc = mmcc, .ssss = ssss, .tipo = m_rie.cliente ? QStringLiteral("C") : QStringLiteral("F")};
    if (m_rie.cliente)
        c.clienti = m_partner.get();
    else
        c.fornitor = m_partner.get();
    if (Trova_conto(c) <= 0)
        return false;
    LB_D_PARTNER->setText(c.nome.trimmed());
    return true;
}

// Lets the user pick a partner and writes the pair back into the two fields. Leaving the list
// without a choice empties them, so a code that was not found cannot remain as a filter.
void Riepilogo_residui::BTR_PARTNERClick()
{
    // The partners' own list, from the typed pair (or the first).
    Tabella &t = *m_partner;
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    t.Refresh();
    t.SetOrder(1);
    t.SetSoftSeek(true);
    // With soft seek a missing key stops at the next higher one, so the list opens near what was
    // typed. Past the last key there is no such record and the list starts from the top.
    if (!t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && t.Eof())
        t.GoTop();
    // Turned off again at once, because later seeks on this table should meet exact keys.
    t.SetSoftSeek(false);
    const bool cliente = m_rie.cliente;
    Parametri_lista p{.titolo = cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitori")};
    p.colonne = Colonne_conti(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"), 230);
    if (cliente)
        p.colonne.push_back(
            {.campo = QStringLiteral("LOCALITA"), .didascalia = QStringLiteral("Località"), .larghezza = 150});
    if (Apri_lista(t, p) && !t.Eof()) {
        AE_MMCC->setText(Intero_o_vuoto(t.GetInteger("MMCC")));
        AE_SSSS->setText(Intero_o_vuoto(t.GetInteger("SSSS")));
        LB_D_PARTNER->setText(t.GetTrimString("RAG_SOC"));
        AE_SSSS->setFocus();
    } else {
        AE_MMCC->clear();
        AE_SSSS->clear();
        LB_D_PARTNER->clear();
        AE_MMCC->setFocus();
    }
}

// Reacts when a field is left. The panel is asked first, and only fields it does not handle come
// to the partner check.
void Riepilogo_residui::Uscita_campo(QWidget *w, bool cambiato)
{
    if (Pannello->Uscita(w, cambiato))
        return;
    if (w == AE_MMCC || w == AE_SSSS) {
        // An empty sub-account beside a master code counts as a change.
        if ((cambiato || (w == AE_SSSS && m_rie.cliente && AE_SSSS->text().trimmed().isEmpty() &&
                          !AE_MMCC->text().trimmed().isEmpty())) &&
            !Cerca_partner())
            BTR_PARTNERClick();
        return;
    }
}

// Checks the order dates alone. The delivery dates are not tested here, and how a reversed range
// acts is decided in the statements.
bool Riepilogo_residui::Controlli()
{
    return Periodo_ordini_valido(ME_DATAINI, ME_DATAFIN);
}

// One answer for both ways of asking for detail. The vehicles' residual form has neither combo
// box, so the result there is false and its statement is the summed one.
bool Riepilogo_residui::Dettaglio() const
{
    return (CB_TIPOLISTA && CB_TIPOLISTA->currentIndex() == 1) || (CB_DETTAGLIO && CB_DETTAGLIO->currentIndex() > 0);
}

// Writes the grouped statement of the committed, ordered and vehicles' residual summaries. Text
// and values are produced together: the conditions put their parameters into p, and valori takes
// them at the end in the order the text expects.
void Riepilogo_residui::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // The article residual forms need single lines as well as sums, so they have their own
    // statement.
    if (CB_DETTAGLIO) {
        Istruzione_articoli(sql, valori);
        return;
    }
    const bool cliente = m_rie.cliente, mezzi = m_rie.mezzi, dettaglio = Dettaglio();
    const QString righe = cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF");
    const QString testate = cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR");
    const QString partner = cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR");
    const QString articoli = mezzi ? QStringLiteral("MEZZI") : QStringLiteral("ARTICOLI");
    const QString quarta = cliente ? QStringLiteral("A.ORDINATO") : QStringLiteral("A.IMPEGNATO");
    const QString residuo = QStringLiteral("SUM(R.QTAORD-R.QTACONS)");
    const QString valore = QStringLiteral("SUM(") +
                           Valore_residuo_sql(mezzi ? Regola_valore::Mezzi : Regola_valore::Cascata, cliente,
                                              QStringLiteral("R"), QStringLiteral("T")) +
                           u')';
    // These four fields take positions 1 to 4, and GROUP BY and ORDER BY refer to them by number.
    // mid(2) drops the "A." prefix, so A.ORDINATO becomes the alias ORDINATO.
    QString colonne = QStringLiteral("R.ARTICOLO AS ARTICOLO, UPPER(A.[DESC]) AS ") +
                      (mezzi ? QStringLiteral("DESCMEZ") : QStringLiteral("DESCART")) +
                      QStringLiteral(", A.GIACENZA AS GIACENZA, ") + quarta + QStringLiteral(" AS ") + quarta.mid(2) +
                      QStringLiteral(", ");
    // The partner goes in fifth place and so pushes the open quantity from 5 to 6 and the value
    // from 6 to 7; the table dettagliato counts on that.
    if (dettaglio)
        colonne += QStringLiteral("UPPER(P.RAG_SOC) AS RAG_SOC, ");
    if (m_rie.residuo)
        colonne += QStringLiteral("SUM(R.QTAORD) AS QTAORD, SUM(R.QTACONS) AS QTACONS, ") + residuo +
                   QStringLiteral(" AS RESIDUO, ") + valore + QStringLiteral(" AS VALRES");
    else
        colonne +=
            residuo + QStringLiteral(" AS RESIDUO, ") + valore + QStringLiteral(" AS VALRES, MAX(R.DATA) AS DATA");
    // The layout and the grid name RAG_SOC in the plain list too, so an empty one is supplied. It
    // follows the figures, which leaves their position numbers unchanged.
    if (!dettaglio && !m_rie.residuo)
        colonne += QStringLiteral(", '' AS RAG_SOC");
    // Stock less the open quantity, plus the quantity on order if chosen: with stock 10, open 4
    // and on order 3 the result is 6, or 9 with the second choice. IFNULL covers lines whose
    // article has no record, which would otherwise turn the whole sum into null.
    if (CB_DISPONIBILITA)
        colonne += QStringLiteral(", IFNULL(A.GIACENZA,0)-") + residuo +
                   (CB_DISPONIBILITA->currentIndex() == 1 ? QStringLiteral("+IFNULL(A.ORDINATO,0)") : QString()) +
                   QStringLiteral(" AS DISPONIBI");

    Parametri_sql p;
    Condizioni_sql c(p);
    // The vehicle lists take the dates as typed: reversed, nothing.
    c.Date_come_scritte(mezzi && !m_rie.residuo);
    Valori_selezione_articoli v = Pannello->Valori();
    Condizioni_articoli(c, v, QStringLiteral("A"), QStringLiteral("R.ARTICOLO"));
    c.Intervallo_date(QStringLiteral("R.DATA"), ME_DATAINI->date(), ME_DATAFIN->date());
    c.Fissa(mezzi ? QStringLiteral("R.TIPO = 'M'") : QStringLiteral("R.TIPO = 'A'"));
    Condizioni_righe_aperte(c, ED_SIGLA->text(), AE_MMCC->text(), AE_SSSS->text());
    // A supplier's article lines carry their own delivery date; vehicles
    // and customer orders the header's.
    c.Intervallo_date(!cliente && !mezzi ? QStringLiteral("R.CONSEGNA") : QStringLiteral("T.DATACON"),
                      ME_DATACONINI->date(), ME_DATACONFIN->date());
    // An empty or zero agent code means no filter.
    if (AE_COD_AGE && Stringa_in_intero(AE_COD_AGE->text()) > 0)
        c.Uguale_intero(QStringLiteral("T.CODAGE"), Stringa_in_intero(AE_COD_AGE->text()));

    // Numbers are column positions in the SELECT: 5 quantity and 6 value in the plain list, 6 and
    // 7 in the detailed one, 7 and 8 in the vehicles' residual. Adding a field before the figures
    // means renumbering these tables.
    static const char *const normale[] = {"1,2,3,4",        "2,1,3",         "6 ASC,1,2,3,4",
                                          "6 DESC,1,2,3,4", "5 ASC,1,2,3,4", "5 DESC,1,2,3,4"};
    static const char *const dettagliato[] = {"1,2,3,4,5",        "2,1,3,4,5",       "1,2,7 ASC,3,4,5",
                                              "1,2,7 DESC,3,4,5", "1,2,6 ASC,3,4,5", "1,2,6 DESC,3,4,5"};
    static const char *const per_residuo[] = {"1,2,3,4",        "2,1,3,4",       "8 ASC,1,2,3,4",
                                              "8 DESC,1,2,3,4", "7 ASC,1,2,3,4", "7 DESC,1,2,3,4"};
    // A combo box with nothing selected gives -1; the clamp reads it as the code ordering and
    // keeps the index inside the tables.
    const int ordine = std::clamp(CB_TIPOORDINE->currentIndex(), 0, 5);
    // LEFT JOIN keeps an open line even when its item, partner or header record is missing, unless
    // a filter asks for a field of that record. The header is matched on number and date together,
    // as the number alone does not identify an order.
    sql =
        QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + righe + QStringLiteral(" R LEFT JOIN ") +
        articoli + QStringLiteral(" A ON (R.ARTICOLO = A.CODICE) LEFT JOIN ") + partner +
        QStringLiteral(" P ON (R.MMCC = P.MMCC) AND (R.SSSS = P.SSSS) LEFT JOIN ") + testate +
        QStringLiteral(" T ON (R.NUMERO = T.NUMERO) AND (R.DATA = T.DATA) ") + c.Where() +
        // Two partners of one name stay two rows.
        (dettaglio ? QStringLiteral(" GROUP BY 1,2,3,4,5,R.MMCC,R.SSSS ORDER BY ") + QLatin1String(dettagliato[ordine])
                   : QStringLiteral(" GROUP BY 1,2,3,4 ORDER BY ") +
                         QLatin1String(m_rie.residuo ? per_residuo[ordine] : normale[ordine]));
    valori = p.Valori();
}

// Writes the statement of the article residual forms: sums per article in "Normale", one row per
// order line in the six detailed kinds. Where a work table is used the same statement also creates
// it.
void Riepilogo_residui::Istruzione_articoli(QString &sql, std::vector<SqlValue> &valori) const
{
    const bool cliente = m_rie.cliente, dettaglio = Dettaglio();
    const QString quarta = cliente ? QStringLiteral("ORDINATO") : QStringLiteral("IMPEGNATO");
    const QString consegna = cliente ? QStringLiteral("T.DATACON") : QStringLiteral("R.CONSEGNA");
    const QString valore = Valore_residuo_sql(cliente ? Regola_valore::Netto : Regola_valore::Pagamento, cliente,
                                              QStringLiteral("R"), QStringLiteral("T"));
    // The description comes from the order line, not from the article record. It is also a
    // grouping key in "Normale", so lines of one article with different descriptions stay in
    // separate rows.
    QString colonne = QStringLiteral("R.ARTICOLO AS ARTICOLO, UPPER(R.[DESC]) AS DESCART, A.GIACENZA AS GIACENZA, A.") +
                      quarta + QStringLiteral(" AS ") + quarta + QStringLiteral(", ");
    // The order of the fields matters: the figures take places 5 to 8, then come number 9, order
    // date 10, delivery date 11 and partner 12, which the detailed ORDER BY uses. The fields from
    // N are valid because ORDNOTC is joined under the same two conditions, customer and detail.
    if (dettaglio)
        colonne += QStringLiteral("R.QTAORD AS QTAORD, R.QTACONS AS QTACONS, (R.QTAORD-R.QTACONS) AS RESIDUO, ") +
                   valore + QStringLiteral(" AS VALRES, R.NUMERO AS NUMERO, R.DATA AS DATA, ") + consegna +
                   QStringLiteral(" AS ") + consegna.mid(2) + QStringLiteral(", UPPER(P.RAG_SOC) AS RAG_SOC") +
                   (cliente ? QStringLiteral(", R.DETTAGLIO AS DETTAGLIO, IIF(N.NUMERO IS NULL, '', '*') AS NOTA") +
                                  (Note_riportate() ? QStringLiteral(", N.NOTE AS NOTE") : QString())
                            : QString());
    else
        colonne += QStringLiteral("SUM(R.QTAORD) AS QTAORD, SUM(R.QTACONS) AS QTACONS, SUM(R.QTAORD-R.QTACONS) AS "
                                  "RESIDUO, SUM(") +
                   valore + QStringLiteral(") AS VALRES");
    Parametri_sql p;
    Condizioni_sql c(p);
    Condizioni_articoli(c, Pannello->Valori(), QStringLiteral("A"), QStringLiteral("R.ARTICOLO"));
    // Both date ranges as typed (a delivery start after its end selects
    // nothing); a blank end is 31.12.2099, undated lines pass without a start.
    const auto fine = [](const QDate &d) { return d.isValid() ? d : QDate(2099, 12, 31); };
    c.Date_come_scritte();
    c.Intervallo_date(QStringLiteral("R.DATA"), ME_DATAINI->date(), fine(ME_DATAFIN->date()));
    // Customers' lists add the lines of type V with code '.2' to the article lines; suppliers'
    // lists take the article lines alone.
    c.Fissa(cliente ? QStringLiteral("(R.TIPO = 'A') OR ((R.TIPO = 'V') AND (R.ARTICOLO = '.2'))")
                    : QStringLiteral("R.TIPO = 'A'"));
    // The delivery date filtered is the one selected as a field: the header's for customers, the
    // line's own for suppliers.
    c.Intervallo_date(consegna, ME_DATACONINI->date(), fine(ME_DATACONFIN->date()));
    Condizioni_righe_aperte(c, ED_SIGLA->text(), AE_MMCC->text(), AE_SSSS->text());
    if (AE_COD_AGE && Agente() > 0)
        c.Uguale_intero(QStringLiteral("T.CODAGE"), Agente());
    const QString from = QStringLiteral(" FROM ") + (cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF")) +
                         QStringLiteral(" R LEFT JOIN ") +
                         (cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR")) +
                         QStringLiteral(" T ON (R.NUMERO = T.NUMERO) AND (R.DATA = T.DATA) LEFT JOIN ARTICOLI A ON "
                                        "(R.ARTICOLO = A.CODICE) LEFT JOIN ") +
                         (cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR")) +
                         QStringLiteral(" P ON (R.MMCC = P.MMCC) AND (R.SSSS = P.SSSS) ") +
                         // The line's note comes with the line (ORDNOTC holds one
                         // record per order line): the notes reach _ORREAR in this
                         // one statement, with no copy of the table to rebuild and
                         // nothing half-built to leave behind on a failure.
                         (cliente && dettaglio ? QStringLiteral("LEFT JOIN ORDNOTC N ON (N.NUMERO = R.NUMERO) AND "
                                                                "(N.DATA = R.DATA) AND (N.DETTAGLIO = R.DETTAGLIO) ")
                                               : QString());
    // Positions in the summed SELECT: 7 is the open quantity and 8 its value.
    static const char *const normale[] = {"1,2,3,4",        "2,1,3,4",       "8 ASC,1,2,3,4",
                                          "8 DESC,1,2,3,4", "7 ASC,1,2,3,4", "7 DESC,1,2,3,4"};
    // Detailed: 11 the delivery date, 12 the partner, k the article (its
    // description in the description order).
    static const char *const dettagliati[] = {"k,11,12", "k,12,11", "12,11,k", "12,k,11", "11,k,12", "11,12,k"};
    const int ordine = std::clamp(CB_TIPOORDINE->currentIndex(), 0, 5);
    QString ordina = QLatin1String(normale[ordine]);
    // In a detailed list the kind decides the sequence, and "Ordina per" matters only for code or
    // description. Kind 3 with the description order turns "12,11,k" into "12,11,2": partner,
    // delivery date, description. The value and quantity orderings act like the code one.
    if (dettaglio)
        ordina = QString::fromLatin1(dettagliati[std::clamp(CB_DETTAGLIO->currentIndex() - 1, 0, 5)])
                     .replace(u'k', ordine == 1 ? u'2' : u'1');
    // INTO sends the rows to the table that Interroga has just deleted and opens afterwards; the
    // name must match those removed by Elimina_lavoro_residui.
    const QString into = Lavoro_residui()
                             ? QStringLiteral(" INTO ") +
                                   Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("_ORREAR"))
                             : QString();
    // The detailed rows are single lines, so there is no GROUP BY for them.
    sql = QStringLiteral("SELECT ") + colonne + into + from + c.Where() +
          (dettaglio ? QString() : QStringLiteral(" GROUP BY 1,2,3,4")) + QStringLiteral(" ORDER BY ") + ordina;
    valori = p.Valori();
}

// Fills the grid and adapts it to the list just run. The same columns serve both lists, so they
// are shown or hidden rather than rebuilt.
void Riepilogo_residui::Carica_griglia()
{
    const bool dettaglio = Dettaglio();
    Lista_selezione *l = Lista();
    const int articolo = l->Colonna(QStringLiteral("ARTICOLO"));
    ui::DataGrid *g = l->griglia;
    if (CB_DETTAGLIO) {
        // One row per line in the detailed orders, the line's order and partner shown.
        l->Carica(Righe_esecuzione());
        // The columns differ between customers and suppliers, and a name that the grid lacks gives
        // a negative index and is passed over.
        for (const char *campo : {"RAG_SOC", "NUMERO", "DATA", m_rie.cliente ? "DATACON" : "CONSEGNA", "NOTA"})
            if (const int k = l->Colonna(QLatin1String(campo)); k >= 0)
                g->setColumnVisible(k, dettaglio);
        // Done on each load, since both the kind and the ordering may have changed since the last
        // one.
        Disponi_colonne();
        g->setBands({{dettaglio ? QStringLiteral(" Residuo Articoli")
                                : QStringLiteral(" Residuo per ") + QString::number(Righe_esecuzione().recordCount()) +
                                      QStringLiteral(" codici.")}});
        return;
    }
    // The detailed list is grouped by article. Code and description are then hidden, because the
    // group row already shows them and the lines below need just the partner and the figures.
    l->Carica(Righe_esecuzione(), dettaglio ? std::vector<int>{articolo} : std::vector<int>{});
    g->setColumnVisible(articolo, !dettaglio);
    g->setColumnVisible(l->Colonna(m_rie.mezzi ? QStringLiteral("DESCMEZ") : QStringLiteral("DESCART")), !dettaglio);
    if (const int p = l->Colonna(QStringLiteral("RAG_SOC")); p >= 0)
        g->setColumnVisible(p, dettaglio);
    // In the detailed list a row's availability takes off one partner's quantity alone, so the
    // column is not shown there.
    if (const int d = l->Colonna(QStringLiteral("DISPONIBI")); d >= 0)
        g->setColumnVisible(d, !dettaglio);
    const QString quantita = m_rie.residuo   ? QStringLiteral("Residuo")
                             : m_rie.cliente ? QStringLiteral("Impegnato")
                                             : QStringLiteral("Ordinato");
    // The number of rows is given as the number of codes in the plain list; in the detailed list
    // the rows are partners within an item, so no count is shown.
    g->setBands({{dettaglio ? QStringLiteral(" ") + quantita + u' '
                            : QStringLiteral(" ") + quantita + QStringLiteral(" per ") +
                                  QString::number(Righe_esecuzione().recordCount()) + QStringLiteral(" codici.")}});
}

void Riepilogo_residui::Disponi_colonne()
{
    // The kind's three keys lead (the article pair as one, the note after
    // it), then the figures in their usual order.
    const QString consegna = m_rie.cliente ? QStringLiteral("DATACON") : QStringLiteral("CONSEGNA");
    // The description goes first when a detailed list is sorted by it, so that the leading column
    // is the one the rows are ordered on. "Normale" keeps the code in front.
    const bool descrizione = Dettaglio() && CB_TIPOORDINE->currentIndex() == 1;
    const QStringList coppia =
        descrizione ? QStringList{QStringLiteral("DESCART"), QStringLiteral("ARTICOLO"), QStringLiteral("NOTA")}
                    : QStringList{QStringLiteral("ARTICOLO"), QStringLiteral("DESCART"), QStringLiteral("NOTA")};
    const QStringList partner{QStringLiteral("RAG_SOC")}, data{consegna};
    // One row per list kind, in combo box order, with 0 the article pair, 1 the partner and 2 the
    // delivery date. Row 5, {2, 0, 1}, for customers sorted by description gives DATACON, DESCART,
    // ARTICOLO, NOTA, RAG_SOC, and the figures follow from position 5.
    static const int chiavi[7][3] = {{0, 1, 2}, {0, 2, 1}, {0, 1, 2}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    const QStringList *parti[3] = {&coppia, &partner, &data};
    QStringList ordine;
    for (int k : chiavi[std::clamp(CB_DETTAGLIO->currentIndex(), 0, 6)])
        ordine += *parti[k];
    ordine << QStringLiteral("RESIDUO") << QStringLiteral("VALRES") << QStringLiteral("QTAORD")
           << QStringLiteral("QTACONS") << QStringLiteral("GIACENZA")
           << (m_rie.cliente ? QStringLiteral("ORDINATO") : QStringLiteral("IMPEGNATO")) << QStringLiteral("NUMERO")
           << QStringLiteral("DATA");
    int posizione = 0;
    // The position advances only for columns that exist, so the suppliers' grid, which has no
    // NOTA, gets no gap.
    for (const QString &campo : ordine)
        if (const int c = Lista()->Colonna(campo); c >= 0)
            Lista()->griglia->moveColumn(c, posizione++);
}

// Shows the note of the order line clicked, or of the current one when Enter is pressed. Other
// cells, and lists without line detail, do nothing.
void Riepilogo_residui::Mostra_nota(const QModelIndex &i)
{
    Lista_selezione *l = Lista();
    const int nota = l->Colonna(QStringLiteral("NOTA"));
    if (!i.isValid() || nota < 0 || !Dettaglio() || i.column() != nota || !m_note->IsOpen())
        return;
    // The values are read under ValueRole rather than as displayed text, because they go into a
    // search key and into comparisons.
    auto valore = [&](const char *f) { return i.siblingAtColumn(l->Colonna(QLatin1String(f))).data(ui::ValueRole); };
    const int numero = int(valore("NUMERO").toDouble()), dettaglio = int(valore("DETTAGLIO").toDouble());
    const QDate data = valore("DATA").toDate();
    Tabella &n = *m_note;
    n.Refresh();
    n.SetOrder(1);
    // The key joins order number, date and line number. The three fields are compared again after
    // the seek, so a neighbouring record cannot pass for this line's note.
    if (n.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(dettaglio, 4)) &&
        n.GetLong("NUMERO") == numero && n.GetDate("DATA") == data && n.GetLong("DETTAGLIO") == dettaglio) {
        const QString testo = n.GetTrimString("NOTE");
        // A note record without text opens no message, even though the grid marks the line.
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
    }
}

// Handles Enter in two places, at the end of the article form and on the note column of the grid.
// Other keys and widgets go to the base class.
bool Riepilogo_residui::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The list kind (or the notes after it) leads back to the first field.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && CB_DETTAGLIO &&
        ((w == CB_DETTAGLIO && !(CB_NOTE && CB_NOTE->isEnabled())) || (CB_NOTE && w == CB_NOTE))) {
        Pannello->CB_TIPOORD->setFocus();
        return true;
    }
    // Gives the keyboard the same access to the note as a click. Elsewhere in the grid Enter keeps
    // its usual effect.
    if (Lista() && w == Lista()->griglia && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        Lista()->Colonna(QStringLiteral("NOTA")) >= 0 &&
        Lista()->griglia->currentIndex().column() == Lista()->Colonna(QStringLiteral("NOTA"))) {
        Mostra_nota(Lista()->griglia->currentIndex());
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// Gives the texts for the heading labels of the printed list: period, code range, filters and
// ordering. The names on the left must match the labels in the template.
std::vector<std::pair<QString, QString>> Riepilogo_residui::Etichette() const
{
    const Valori_selezione_articoli v = Pannello->Valori();
    QString inte2 = QStringLiteral("Da Data Consegna : ") + Testo_data_campo(ME_DATACONINI) +
                    QStringLiteral(" a Data Consegna : ") + Testo_data_campo(ME_DATACONFIN) + QStringLiteral("   ");
    inte2 += Testo_filtri_articoli(*this, v, !m_rie.mezzi);
    QString inte3 = Testo_gruppo_fornitore(*this, v,
                                           m_rie.cliente                  ? QStringLiteral("Fornitore : ")
                                           : m_rie.mezzi && m_rie.residuo ? QStringLiteral("Fornitore mezzi : ")
                                           : m_rie.mezzi                  ? QStringLiteral("Fornitore MEZZI : ")
                                                                          : QStringLiteral("Fornitore Articoli : "),
                                           ED_SIGLA->text());
    // The partner is printed under the condition that filters by it, both codes given, so the
    // heading does not name a filter that was not applied.
    if (Stringa_in_intero(AE_MMCC->text()) > 0 && Stringa_in_intero(AE_SSSS->text()) > 0)
        inte3 += (m_rie.cliente                   ? QStringLiteral("Cliente : ")
                  : m_rie.residuo && !m_rie.mezzi ? QStringLiteral("Fornitore Ordini : ")
                                                  : QStringLiteral("Fornitore ordini : ")) +
                 LB_D_PARTNER->text().trimmed() + QStringLiteral("  ");
    if (AE_COD_AGE && Stringa_in_intero(AE_COD_AGE->text()) > 0)
        inte3 += QStringLiteral("Agente : ") + AE_COD_AGE->text().trimmed() + u'/' +
                 Descrizione_etichetta(*this, "LB_D_COD_AGE") + QStringLiteral("   ");
    // Covers the first four orderings; positions 4 and 5 need a text that depends on the form and
    // are resolved below.
    static const char *const intestazioni[] = {"per Codice", "per Descrizione", "per Valore ascendente",
                                               "per Valore discendente"};
    const int ordine = CB_TIPOORDINE->currentIndex();
    QString intestazione_articoli;
    if (CB_DETTAGLIO) {
        // By article: the ordering in "Normale", the kind's three keys in a detailed list.
        static const char *const normale[] = {"per Codice Articolo",    "per Descrizione",
                                              "per Valore ascendente",  "per Valore discendente",
                                              "per Residuo ascendente", "per Residuo discendente"};
        // The detailed headings name the article key by code or by description, following the same
        // test on position 1 as the ORDER BY.
        const QString x = ordine == 1 ? QStringLiteral("Descrizione articolo") : QStringLiteral("Codice articolo");
        const QString p = m_rie.cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
        const QStringList dettagli = {x + QStringLiteral(", Consegna e ") + p,
                                      x + QStringLiteral(", ") + p + QStringLiteral(" e Consegna"),
                                      p + QStringLiteral(", Consegna e ") + x,
                                      p + QStringLiteral(", ") + x + QStringLiteral(" e Consegna"),
                                      QStringLiteral("Consegna, ") + x + QStringLiteral(" e ") + p,
                                      QStringLiteral("Consegna, ") + p + QStringLiteral(" e ") + x};
        const int kind = CB_DETTAGLIO->currentIndex();
        // "Normale" names the ordering, a detailed kind its three keys. Kind 3 sorted by
        // description on the customers' form reads "per Cliente, Consegna e Descrizione articolo".
        intestazione_articoli = kind == 0 ? QLatin1String(normale[std::clamp(ordine, 0, 5)])
                                          : QStringLiteral("per ") + dettagli.at(std::clamp(kind - 1, 0, 5));
    }
    // The test on 4 comes before intestazioni is indexed, since that table ends there. For the two
    // quantity orderings the committed and ordered forms reuse the combo box text, for example
    // "per Impegnato ascendente".
    const QString intestazione = CB_DETTAGLIO                  ? intestazione_articoli
                                 : ordine == 0 && !m_rie.mezzi ? QStringLiteral("per Codice Articolo")
                                 : ordine < 4                  ? QLatin1String(intestazioni[ordine])
                                 : m_rie.residuo
                                     ? QLatin1String(ordine == 4 ? "per Residuo ascendente" : "per Residuo discendente")
                                     : QStringLiteral("per ") + CB_TIPOORDINE->currentText();
    return {{QStringLiteral("LBS_INTEPER"), QStringLiteral("Periodo elaborato dal ") + Testo_data_campo(ME_DATAINI) +
                                                QStringLiteral(" al ") + Testo_data_campo(ME_DATAFIN)},
            {QStringLiteral("LBS_INTE1"),
             QStringLiteral("Da codice : ") + v.da.trimmed() + QStringLiteral(" a codice : ") + v.a.trimmed()},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_INTE3"), inte3},
            {QStringLiteral("LBS_INTESTAZIONE"), intestazione}};
}

// Moves the item table to the given code and tells whether it exists. The grid's group rows and
// the print traversal share it, and therefore share the table's current record.
bool Riepilogo_residui::Posiziona_articolo(const QString &codice)
{
    Tabella &t = *m_articoli;
    if (!t.IsOpen())
        return false;
    t.SetOrder(1);
    t.SetSoftSeek(false);
    const QString chiave = codice.trimmed().toUpper();
    // The key is filled with spaces, or cut, to 20 characters. The code found is then compared
    // with the whole one, so a near match is not accepted, and an empty code does not search at
    // all.
    if (!chiave.isEmpty() && t.Seek(chiave.leftJustified(20, u' ', true)) &&
        t.GetTrimString("CODICE").compare(chiave, Qt::CaseInsensitive) == 0)
        return true;
    // On a miss the table leaves the record where the seek stopped, which belongs to another item.
    t.Go(0);
    return false;
}

// Gives the list kind, 0 for "Normale", and -1 on the forms that have no kinds, so that the two
// cases remain distinct.
int Riepilogo_residui::Tag_ditta() const
{
    return CB_DETTAGLIO ? CB_DETTAGLIO->currentIndex() : -1;
}

// Sets the tag a template can test on the printed rows and, for the committed and ordered
// summaries, adds a pipeline on the item table that follows them. The caller takes ownership of
// what is returned.
std::vector<std::unique_ptr<report::Pipeline>> Riepilogo_residui::Pipeline_stampa(report::Pipeline &righe)
{
    // "Riporto note" for a template of the user's; the vehicle lists give
    // the list kind ("Dettaglio clienti/fornitori") there.
    righe.tag = CB_NOTE ? CB_NOTE->currentIndex() : m_rie.mezzi && CB_TIPOLISTA ? CB_TIPOLISTA->currentIndex() : 0;
    if (m_rie.residuo)
        return {};
    // The item of each printed row, for a template that reads it.
    std::vector<std::unique_ptr<report::Pipeline>> p;
    m_articoli->Refresh();
    p.push_back(report::tablePipeline(m_rie.mezzi ? QStringLiteral("PP_MEZZI") : QStringLiteral("PP_ARTICOLI"),
                                      *m_articoli, true));
    // The raw pointer stays good after the vector is returned, because the pipeline itself does
    // not move. The closure below uses it, so the pipeline must live as long as rows are being
    // traversed.
    report::Pipeline *articolo = p.back().get();
    articolo->tag = CB_DISPONIBILITA ? CB_DISPONIBILITA->currentIndex() : 0;
    // Runs for the row being printed: it moves the item table to that row's article and disables
    // the pipeline when there is none, so the data of another item is not printed beside it.
    righe.traversal = [this, articolo](report::Pipeline &r) {
        articolo->enabled = Posiziona_articolo(report::valueText(r.value(QStringLiteral("ARTICOLO"))));
    };
    return p;
}

// Rearranges the template of the article residual for the chosen kind. "Normale" just hides what
// belongs to the detail; a detailed kind also sets the group key and places the leading columns in
// the order of its keys.
void Riepilogo_residui::Prepara_stampa_articoli(report::Report &r)
{
    const int kind = std::clamp(CB_DETTAGLIO->currentIndex(), 0, 6);
    const bool dettaglio = kind > 0, descrizione = CB_TIPOORDINE->currentIndex() == 1;
    const QString consegna = m_rie.cliente ? QStringLiteral("DATACON") : QStringLiteral("CONSEGNA");
    // Applies a change to the elements with the given names, in whatever band they are and without
    // regard to case. A name that the template lacks is simply not met, so a user's template may
    // leave elements out.
    auto elementi = [&r](const std::vector<const char *> &nomi, const std::function<void(report::Element &)> &f) {
        for (report::Band &b : r.layout().bands)
            for (report::Element &e : b.elements)
                for (const char *n : nomi)
                    if (e.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                        f(e);
    };
    // The flag is combined with the template's own: an element hidden there stays hidden in a
    // detailed list too.
    elementi({"DB_RAG_SOC", "LBS_RAG_SOC", "DB_DATACON", "LBS_DATACON", "LN_DETTAGLIO"},
             [dettaglio](report::Element &e) { e.visible = e.visible && dettaglio; });
    // NOTE is among the selected fields only when the notes are asked for, so the element that
    // prints it follows the same answer.
    elementi({"DB_NOTE"}, [this](report::Element &e) { e.visible = e.visible && Note_riportate(); });
    for (report::Band &b : r.layout().bands)
        if (!dettaglio && b.kind == report::BandKind::GroupFooter && b.group == u"GR_DETTAGLIO")
            b.height = 0;
    // "Normale" keeps the column positions of the template as they are.
    if (!dettaglio)
        return;
    // The group by the kind's first key.
    static const char *const primo[] = {"", "X", "X", "RAG_SOC", "RAG_SOC", "C", "C"};
    // Indexed by kind: X stands for the article, C for the delivery date. Kinds 3 and 4 break on
    // the partner, so the separator falls where the first sorting key changes.
    QString chiave = QLatin1String(primo[kind]);
    if (chiave == u"X")
        chiave = descrizione ? QStringLiteral("DESCART") : QStringLiteral("ARTICOLO");
    else if (chiave == u"C")
        chiave = consegna;
    // The pipeline prefix is required, as the key is an expression and not a bare field name.
    for (report::Group &g : r.layout().groups)
        if (g.name == u"GR_DETTAGLIO")
            g.breakOn = QStringLiteral("PP_STAMPA.") + chiave;
    // The four frames left to right in the kind's order, 1.058 mm apart.
    struct Cornice
    {
        std::vector<const char *> nomi;
        double larghezza;
    };
    // A frame groups the elements that share a column, heading and field alike, so that they move
    // together; the note sits under the description and goes with it. The widths are in
    // millimetres.
    const Cornice codice{{"DB_ARTICOLO", "LBS_CODICE"}, 25},
        testo{{"DB_DESCRIZIONE", "DB_NOTE", "LBS_DESCRIZIONE"}, 42}, data{{"DB_DATACON", "LBS_DATACON"}, 18},
        partner{{"DB_RAG_SOC", "LBS_RAG_SOC"}, 35};
    std::vector<const Cornice *> coppia =
        descrizione ? std::vector<const Cornice *>{&testo, &codice} : std::vector<const Cornice *>{&codice, &testo};
    std::vector<const Cornice *> ordine;
    // a the article pair, c the delivery date, p the partner.
    static const char *const sequenze[] = {"", "acp", "apc", "pca", "pac", "cap", "cpa"};
    // Follows the letters of the kind, with 'a' bringing in both article frames in the order set
    // above. "pca" sorted by code gives partner, date, code, description.
    for (const char *k = sequenze[kind]; *k; ++k) {
        if (*k == 'a')
            ordine.insert(ordine.end(), coppia.begin(), coppia.end());
        else
            ordine.push_back(*k == 'c' ? &data : &partner);
    }
    double x = 0;
    // The columns start at the left edge of the LBS_INTE1 heading, or at 0 if the template has no
    // such label.
    elementi({"LBS_INTE1"}, [&x](report::Element &e) { x = e.x; });
    // For "pca" from x = 0 the partner goes at 0, the date at 36.058, the code at 55.116 and the
    // description at 81.174. That ends at 123.174, just short of the built-in quantity columns at
    // 124; wider frames would run into them.
    for (const Cornice *c : ordine) {
        elementi(c->nomi, [x, c](report::Element &e) {
            e.x = x;
            e.w = c->larghezza;
        });
        x += c->larghezza + 1.058;
    }
}

// Adapts the template before printing. The article residual has its own method; here the choice is
// between the plain list and the one detailed by partner.
void Riepilogo_residui::Prepara_stampa(report::Report &r)
{
    if (CB_DETTAGLIO) {
        Prepara_stampa_articoli(r);
        return;
    }
    const bool dettaglio = Dettaglio();
    // The tags set on the template's declarations repeat the combo box positions, so rules in the
    // template can test the list kind and the availability choice.
    for (report::PipelineDecl &p : r.layout().pipelines) {
        if (p.name == u"PP_STAMPA")
            p.tag = CB_TIPOLISTA ? CB_TIPOLISTA->currentIndex() : 0;
        else if (CB_DISPONIBILITA && p.name == u"PP_ARTICOLI")
            p.tag = CB_DISPONIBILITA->currentIndex();
    }
    // The detailed list: the item's group bands, the partner in the line.
    for (report::Band &b : r.layout().bands) {
        // In the plain list the item's header and subtotal bands take no space, and below their
        // elements are hidden as well.
        const bool gruppo = b.kind == report::BandKind::GroupHeader || b.kind == report::BandKind::GroupFooter;
        if (gruppo && !dettaglio)
            b.height = 0;
        for (report::Element &e : b.elements) {
            // On the detail line the partner and the description exclude each other: the built-in
            // layout gives them the same place, and exactly one of the two is made visible. Stock
            // and the fourth figure leave the line because the group header prints them once.
            if (gruppo)
                e.visible = e.visible && dettaglio;
            else if (e.name == u"DB_RAG_SOC" || e.name == u"LBS_RAG_SOC")
                e.visible = dettaglio;
            else if (e.name == u"DB_ARTICOLO" || e.name == u"DB_DESCRIZIONE" || e.name == u"DB_GIACENZA" ||
                     e.name == u"DB_QUARTA" || e.name == u"DB_DISPONIBI")
                e.visible = !dettaglio;
        }
    }
}

namespace {

// The residual summary's layout: ordered, delivered, residual, value, stock
// and the fourth figure per item; the number of items and the total.
QByteArray Layout_residuo(const Riepilogo_residui::Impostazioni_riepilogo &r)
{
    // The same pairing as in the statements: customers see the quantity on order, suppliers the
    // one committed. The field name goes into the pipeline and into DB_QUARTA, so it must equal
    // the SQL alias.
    const QString quarta = r.cliente ? QStringLiteral("ORDINATO") : QStringLiteral("IMPEGNATO");
    const QString descrizione = r.mezzi ? QStringLiteral("DESCMEZ") : QStringLiteral("DESCART");
    // The head and the body are joined first and filled together at the end, so the numbered
    // places run through both pieces: %5 and %6 are the extra pipeline fields and the group, %7 to
    // %10 the optional elements.
    QString x =
        (Testa_layout_residui(
             {.report = QStringLiteral("%1"),
              .pipeline = QStringLiteral(
                  R"~( <pipeline name="PP_STAMPA" fields="ARTICOLO,%2,GIACENZA,%3,QTAORD,QTACONS,RESIDUO,VALRES%5"/>%6
)~"),
              .altezza = QStringLiteral("43.5"),
              .lista = QStringLiteral("%1"),
              .x = QStringLiteral("140"),
              .w = QStringLiteral("100"),
              .periodo = true}) +
         QStringLiteral(R"~(  <label name="LBS_QUANTITA" x="124" y="34" w="66" h="4.5" bold="1" align="center">
   <text>QUANTITA'</text>
  </label>
  <label name="LBS_VALORE" x="191" y="34" w="26" h="4.5" bold="1" align="right">
   <text>VALORE</text>
  </label>
  <label name="LBS_CODICE" x="0" y="38.5" w="32" h="4.5" bold="1">
   <text>CODICE</text>
  </label>
  <label name="LBS_DESCRIZIONE" x="33" y="38.5" w="90" h="4.5" bold="1">
   <text>DESCRIZIONE</text>
  </label>
  <label name="LBS_ORDINATA" x="124" y="38.5" w="21" h="4.5" bold="1" align="right">
   <text>Ordinato</text>
  </label>
  <label name="LBS_CONSEGNATA" x="146" y="38.5" w="21" h="4.5" bold="1" align="right">
   <text>Consegnato</text>
  </label>
  <label name="LBS_RESIDUO" x="168" y="38.5" w="22" h="4.5" bold="1" align="right">
   <text>Residuo</text>
  </label>
  <label name="LBS_RESIDUOV" x="191" y="38.5" w="26" h="4.5" bold="1" align="right">
   <text>Residuo</text>
  </label>
  <label name="LBS_GIACENZA" x="218" y="38.5" w="24" h="4.5" bold="1" align="right">
   <text>GIACENZA</text>
  </label>
  <label name="LBS_QUARTA" x="243" y="38.5" w="34" h="4.5" bold="1" align="right">
   <text>%4</text>
  </label>
%7
  <line name="LN_TESTA" x="0" y="43.2" w="277" h="0.3"/>
 </band>
 <band kind="detail" height="5" stretch="1">
  <field name="DB_ARTICOLO" x="0" y="0.3" w="32" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESCRIZIONE" x="33" y="0.3" w="90" h="4.5" wordWrap="1" stretch="1" pipeline="PP_STAMPA" field="%2"/>
  <field name="DB_QTAORD" x="124" y="0.3" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="QTAORD" format="#0.000" blankWhenZero="1"/>
  <field name="DB_QTACONS" x="146" y="0.3" w="21" h="4.5" align="right" pipeline="PP_STAMPA" field="QTACONS" format="#0.000" blankWhenZero="1"/>
  <field name="DB_RESIDUO" x="168" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#0.000" blankWhenZero="1"/>
  <field name="DB_VALRES" x="191" y="0.3" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_GIACENZA" x="218" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#0.000" blankWhenZero="1"/>
  <field name="DB_QUARTA" x="243" y="0.3" w="34" h="4.5" align="right" pipeline="PP_STAMPA" field="%3" format="#0.000" blankWhenZero="1"/>%8
 </band>%9
 <band kind="summary" height="9">
  <line name="LN_TOTALE" x="124" y="1" w="93" h="0.3"/>%10
  <label name="LBS_TOTALE" x="146" y="2" w="20" h="5" bold="1">
   <text>Totale</text>
  </label>
  <calc name="CL_TOTALE" x="181" y="2" w="36" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" calc="sum" reset="report"/>
 </band>
</report>
)~"));
    // By article: the detailed kinds' delivery date and partner, the notes
    // of customer lines, the group of the kind's first key.
    const bool articoli = !r.mezzi;
    const QString consegna = r.cliente ? QStringLiteral("DATACON") : QStringLiteral("CONSEGNA");
    // These stay empty for vehicles, which have no detailed kinds; their places in the template
    // then vanish.
    QString campi, gruppo, testa, dettaglio, piede;
    if (articoli) {
        // The fields of the detailed kinds are declared for "Normale" too, where the statement
        // does not return them; Prepara_stampa_articoli hides the elements that would print them.
        campi = QStringLiteral(",NUMERO,DATA,") + consegna + QStringLiteral(",RAG_SOC") +
                (r.cliente ? QStringLiteral(",DETTAGLIO,NOTE") : QString());
        // The article is just the starting key, replaced by Prepara_stampa_articoli with the first
        // key of the chosen kind.
        gruppo = QStringLiteral("\n <group name=\"GR_DETTAGLIO\" breakOn=\"PP_STAMPA.ARTICOLO\"/>");
        // The two columns sit at x = 0, on top of the code, since they are hidden in "Normale" and
        // given their real place in a detailed list.
        testa = QStringLiteral(R"~(
  <label name="LBS_DATACON" x="0" y="38.5" w="18" h="4.5" bold="1">
   <text>Data consegna</text>
  </label>
  <label name="LBS_RAG_SOC" x="0" y="38.5" w="35" h="4.5" bold="1">
   <text>%1</text>
  </label>)~")
                    .arg(r.cliente ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE"));
        dettaglio = QStringLiteral(R"~(
  <field name="DB_DATACON" x="0" y="0.3" w="18" h="4.5" pipeline="PP_STAMPA" field="%1" blankWhenZero="1"/>
  <field name="DB_RAG_SOC" x="0" y="0.3" w="35" h="4.5" pipeline="PP_STAMPA" field="RAG_SOC"/>)~")
                        .arg(consegna);
        // The note prints on a line of its own under the description, and its visibility rule
        // drops it for lines without a note, so they take no extra height.
        if (r.cliente)
            dettaglio += QStringLiteral(R"~(
  <field name="DB_NOTE" x="33" y="4.8" w="90" h="4.5" size="7" italic="1" wordWrap="1" stretch="1" pipeline="PP_STAMPA" field="NOTE" visibleRule=".NOT. EMPTY(PP_STAMPA.NOTE)"/>)~");
        piede = QStringLiteral(R"~(
 <band kind="groupFooter" group="GR_DETTAGLIO" height="1.5">
  <line name="LN_DETTAGLIO" x="0" y="0.5" w="277" h="0"/>
 </band>)~");
    }
    // The values go in with one arg call, which replaces the places in a single pass: a percent
    // sign in the title or in an inserted piece is not taken for another place. The %1 inside the
    // pieces was already filled above.
    return x
        .arg(r.titolo, descrizione, quarta,
             r.cliente ? (r.mezzi ? QStringLiteral("Ordinato Mezzo") : QStringLiteral("Ordinato Articolo"))
                       : QStringLiteral("Impegnato Articolo"),
             campi, gruppo, testa, dettaglio, piede,
             // The vehicles' summary counts its codes.
             articoli ? QString() : QStringLiteral(R"~(
  <label name="LBS_NCODICI" x="0" y="2" w="22" h="5" bold="1">
   <text>N. Codici :</text>
  </label>
  <calc name="CL_NCODICI" x="23" y="2" w="20" h="5" bold="1" pipeline="PP_STAMPA" field="ARTICOLO" format="#0" calc="count" reset="report"/>)~"))
        .toUtf8();
}

} // namespace

// Gives the built-in template for a form. It is static and works from the settings alone, so the
// constructor can hand it over as a closure before there is any form data.
QByteArray Riepilogo_residui::Layout(const Impostazioni_riepilogo &r)
{
    if (r.residuo)
        return Layout_residuo(r);
    const QString quantita = r.cliente ? QStringLiteral("IMPEGNATO") : QStringLiteral("ORDINATO");
    const QString quarta = r.cliente ? QStringLiteral("ORDINATO") : QStringLiteral("IMPEGNATO");
    const QString quarta_testo = r.cliente ? QStringLiteral("Ordinato") : QStringLiteral("Impegnato");
    const QString oggetto = r.mezzi ? QStringLiteral("Mezzo") : QStringLiteral("Articolo");
    const QString descrizione = r.mezzi ? QStringLiteral("DESCMEZ") : QStringLiteral("DESCART");
    // The availability column is selected by the statement for customers' articles alone, so its
    // field, heading and expressions enter the template under the same condition.
    const bool disponibile = r.cliente && !r.mezzi;
    // One template serves both lists: it contains the item's group bands as well as the item
    // fields on the line, and Prepara_stampa switches off those that do not apply.
    QString x =
        (Testa_layout_residui(
             {.report = QStringLiteral("%1"),
              .pipeline = QStringLiteral(
                  R"~( <pipeline name="PP_STAMPA" fields="ARTICOLO,%2,GIACENZA,%3,RAG_SOC,RESIDUO,VALRES,DATA%4"/>
 <group name="GR_ARTICOLO" breakOn="PP_STAMPA.ARTICOLO"/>
)~"),
              .altezza = QStringLiteral("39"),
              .lista = QStringLiteral("%1"),
              .x = QStringLiteral("140"),
              .w = QStringLiteral("100"),
              .periodo = true}) +
         QStringLiteral(R"~(  <label name="LBS_CODICE" x="0" y="34" w="32" h="4.5" bold="1">
   <text>CODICE</text>
  </label>
  <label name="LBS_DESCRIZIONE" x="33" y="34" w="90" h="4.5" bold="1">
   <text>DESCRIZIONE</text>
  </label>
  <label name="LBS_QUANTITA" x="124" y="34" w="24" h="4.5" bold="1" align="right">
   <text>%5 Quantita'</text>
  </label>
  <label name="LBS_VALORE" x="149" y="34" w="26" h="4.5" bold="1" align="right">
   <text>Valore</text>
  </label>
  <label name="LBS_GIACENZA" x="176" y="34" w="24" h="4.5" bold="1" align="right">
   <text>GIACENZA</text>
  </label>
  <label name="LBS_QUARTA" x="201" y="34" w="26" h="4.5" bold="1" align="right">
   <text>%6 %7</text>
  </label>%8
  <label name="LBS_DATA" x="255" y="34" w="22" h="4.5" bold="1" align="right">
   <text>Data ultimo Ordine</text>
  </label>
  <line name="LN_TESTA" x="0" y="38.7" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" group="GR_ARTICOLO" height="5.5">
  <field name="DB_GRUPPO" x="0" y="0.5" w="123" h="4.5" bold="1" expression="TRIM(PP_STAMPA.ARTICOLO) + &quot; - &quot; + TRIM(PP_STAMPA.%2)"/>
  <field name="DB_GIACENZA_G" x="176" y="0.5" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#0.000" blankWhenZero="1"/>
  <field name="DB_QUARTA_G" x="201" y="0.5" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="%3" format="#0.000" blankWhenZero="1"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_ARTICOLO" x="0" y="0.3" w="32" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESCRIZIONE" x="33" y="0.3" w="90" h="4.5" pipeline="PP_STAMPA" field="%2"/>
  <field name="DB_RAG_SOC" x="33" y="0.3" w="90" h="4.5" pipeline="PP_STAMPA" field="RAG_SOC"/>
  <field name="DB_RESIDUO" x="124" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#0.000" blankWhenZero="1"/>
  <field name="DB_VALRES" x="149" y="0.3" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_GIACENZA" x="176" y="0.3" w="24" h="4.5" align="right" pipeline="PP_STAMPA" field="GIACENZA" format="#0.000" blankWhenZero="1"/>
  <field name="DB_QUARTA" x="201" y="0.3" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="%3" format="#0.000" blankWhenZero="1"/>%9
  <field name="DB_DATA" x="255" y="0.3" w="22" h="4.5" align="right" pipeline="PP_STAMPA" field="DATA" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_ARTICOLO" height="6">
  <line name="LN_ARTICOLO" x="124" y="0.5" w="51" h="0"/>
  <label name="LBS_SUBTOTALE" x="100" y="1" w="22" h="4.5" bold="1">
   <text>SubTotale</text>
  </label>
  <calc name="CL_RESIDUO_G" x="124" y="1" w="24" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="RESIDUO" format="#0.000" calc="sum" reset="GR_ARTICOLO"/>
  <calc name="CL_VALRES_G" x="149" y="1" w="26" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" calc="sum" reset="GR_ARTICOLO"/>%10
 </band>
 <band kind="summary" height="9">
  <line name="LN_TOTALE" x="124" y="1" w="51" h="0.3"/>
  <label name="LBS_TOTALE" x="100" y="2" w="20" h="5" bold="1">
   <text>Totale</text>
  </label>
  <calc name="CL_TOTALE" x="139" y="2" w="36" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="VALRES" format="#,0.00" calc="sum" reset="report"/>
 </band>
</report>
)~"));
    // In the subtotal, stock 10 with two customers waiting for 4 and 3 has row availabilities of 6
    // and 7. At the last row 7 + 3 brings back 10, and less the group's 7 it gives 3 for the
    // article; a negative result prints as blank.
    x = x.arg(r.titolo, descrizione, quarta, disponibile ? QStringLiteral(",DISPONIBI") : QString(), quantita,
              quarta_testo, oggetto,
              disponibile ? QStringLiteral(R"~(
  <label name="LBS_DISPONIBI" x="228" y="34" w="26" h="4.5" bold="1" align="right">
   <text>DIsponibile</text>
  </label>)~")
                          : QString(),
              disponibile ? QStringLiteral(R"~(
  <field name="DB_DISPONIBI" x="228" y="0.3" w="26" h="4.5" align="right" expression="IIF(PP_STAMPA.DISPONIBI &gt; 0, PP_STAMPA.DISPONIBI, 0)" format="#0.000" blankWhenZero="1"/>)~")
                          : QString(),
              // The article's stock less the group's residual (each row's
              // availability plus its own residual gives the stock side).
              disponibile ? QStringLiteral(R"~(
  <field name="LT_DISPONIBILEA" x="228" y="1" w="26" h="4.5" bold="1" align="right" expression="IIF(PP_STAMPA.DISPONIBI + PP_STAMPA.RESIDUO - CL_RESIDUO_G.VALUE &gt; 0, PP_STAMPA.DISPONIBI + PP_STAMPA.RESIDUO - CL_RESIDUO_G.VALUE, 0)" format="#0.000" blankWhenZero="1"/>)~")
                          : QString());
    return x.toUtf8();
}

} // namespace vorn
