/*
 * Selects one year's packaging movements and shows them as cards, one packaging at a time, with a
 * summary page, per customer or per packaging code as m_kind says. Esegui runs Calcola_Movimenti,
 * which writes DBF work tables through a chain of SQL phases and indexes them; the grids are then
 * loaded from those tables. The current customer (m_mmcc, m_ssss) and the position m_riga_sel
 * decide the scope Carica_scheda puts on the movements. Another year's card goes into a table of
 * its own, so the selected year's result stays open. Azzera_variabili closes the tables and resets
 * the selection.
 */
#include "reports/imballi_officina/schede_imballi.h"

#include "reports/imballi_officina/tipi_imballo.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/voci_imballi.h"
#include "lib/documenti/imballi_liste.h"
#include "lib/ganci.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn {

namespace {

const QString kQta = QStringLiteral("@ZE 999.999.999");

// The literal reads blue, green, red from the high byte down: FF blue, DD green, BB red make a
// light blue.
QColor azzurro()
{
    return ui::bgrColor(0x00FFDDBB);
}

QColor rosso_chiaro()
{
    return ui::bgrColor(0x00CAD5FB);
}

// The text must match the index expression STR(MMCC,4)+STR(SSSS,4) character for character, or a
// scope set with it finds no rows. Each number takes four places with blanks in front: 12 and 345
// give "  12 345".
QString chiave_conto(int mmcc, int ssss)
{
    return Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
}

// The customer's name and code, as phase 3 writes RAG_SOC.
const char *kRagSoc = "UPPER(LTRIM(TRIM(CL.RAG_SOC)||' ')||LTRIM(TRIM(CL.DE_AGG1)||' ')||TRIM(CL.DE_AGG2))||' '||"
                      "IIF((M.MMCC IS NULL) OR (M.MMCC=0),'0',TRIM(CONVERT(CAST(M.MMCC AS INTEGER),SQL_CHAR)))||'-'||"
                      "IIF((M.SSSS IS NULL) OR (M.SSSS=0),'0',TRIM(CONVERT(CAST(M.SSSS AS INTEGER),SQL_CHAR)))";

// Shared by both forms of phase 4. Each sum keeps the name of its source column, so the same grid
// column names serve the movements and the summary.
const char *kSomme = "SUM(QTA_G) AS QTA_G, SUM(QTA_I) AS QTA_I, SUM(QTA_C) AS QTA_C, SUM(QTA_F) AS QTA_F, "
                     "SUM(QTA_B) AS QTA_B, SUM(QTA_S) AS QTA_S, SUM(QTA_V) AS QTA_V, SUM(QTA_N) AS QTA_N";

} // namespace

// The work tables of both kinds of form sit side by side, and Sel, Mov, Rie and Ann pick the set
// in use. The names given here are also the file names, since the tables are opened as Nome() plus
// ".DBF".
struct Schede_imballi::Lavoro
{
    // Per customer _IMBZ..., per code _IMBX...; _IMBXINI is the first
    // phase of both.
    Tabella xini{QStringLiteral("_IMBXINI")}, zsel{QStringLiteral("_IMBZSEL")}, zmov{QStringLiteral("_IMBZMOV")},
        zrie{QStringLiteral("_IMBZRIE")}, xcli{QStringLiteral("_IMBXCLI")}, zann{QStringLiteral("_IMBZANN")},
        xsel{QStringLiteral("_IMBXSEL")}, xmov{QStringLiteral("_IMBXMOV")}, xrie{QStringLiteral("_IMBXRIE")},
        xann{QStringLiteral("_IMBXANN")};
    // Can be called at any time, even twice, because each table is tested first. Calcola_Movimenti
    // needs it before it deletes the files of the previous run, and calls it again when a table
    // fails to open so that no half-prepared set stays behind.
    void Chiudi()
    {
        for (Tabella *t : {&xini, &zsel, &zmov, &zrie, &xcli, &zann, &xsel, &xmov, &xrie, &xann})
            if (t->IsOpen())
                t->Close();
    }
};

// The base class is built first and copies imballi.clienti into its lambda; m_kind then takes
// imballi over by move. From there on the body must read m_kind, since the parameter's strings may
// be empty.
Schede_imballi::Schede_imballi(QWidget *owner, Impostazioni_imballi imballi)
    : Lista_stampa(owner,
                   {.nome = imballi.nome, .titolo = imballi.titolo, .esegui = QStringLiteral(" F10 - Visualizza")},
                   {.modello = imballi.modello_scheda,
                    .attesa = QStringLiteral(" Attendere prego ..."),
                    .interno = [c = imballi.clienti] { return Layout_dettaglio(c); }}),
      m_kind(std::move(imballi)), m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_areeedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_imballi(std::make_unique<Tabella>(QStringLiteral("IMBALLI"))), m_lavoro(std::make_unique<Lavoro>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Visualizza"));
    if (!m_kind.clienti)
        TB_EXCEL->setText(QStringLiteral(" esporta in Excel"));
    // Every connection from this button to the form is dropped first, otherwise one click would
    // also run whatever the base had connected. Tag 1 exports the card and tag 2, from
    // ToolButton3, the summary.
    QObject::disconnect(TB_EXCEL, nullptr, this, nullptr);
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick_tag(1); });
    TB_PREV = Comando("TB_PREV", QStringLiteral(" F5"), QStringLiteral("F5 - Imballo precedente"));
    TB_NEXT = Comando("TB_NEXT", QStringLiteral(" F6"), QStringLiteral("F6 - Imballo successivo"));
    QObject::connect(TB_PREV, &QToolButton::clicked, this, [this] { TB_NEXTClick(false); });
    QObject::connect(TB_NEXT, &QToolButton::clicked, this, [this] { TB_NEXTClick(true); });

    // Selection.
    dxSE_ANNO = Spin_anno(dxTS_DATI);
    QObject::connect(dxSE_ANNO, &QSpinBox::valueChanged, this, [this] { dxSE_ANNOChange(); });
    Riga(QStringLiteral("ANNO"), {dxSE_ANNO});
    CB_TIPOORD = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOORD"));
    CB_TIPOORD->addItems({QStringLiteral("per codice"), QStringLiteral("per descrizione")});
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] { CB_TIPOORDChange(); });
    Riga(QStringLiteral("Ordinamento"), {CB_TIPOORD, Image4});
    // The same designer from the picture beside the print date.
    JvImageSquare7 = Pulsante_modello(dxTS_DATI, "JvImageSquare7", Image4->toolTip());
    QObject::connect(JvImageSquare7, &QToolButton::clicked, this, [this] { Image4DblClick(); });
    Accanto(ME_DATAELAB, JvImageSquare7);
    // Builds one end of the code range with its lookup button. The button takes no focus, so
    // clicking it does not by itself make the user leave the box. The 50 characters are the room a
    // description needs; CB_TIPOORDChange narrows the box when the order is by code.
    auto estremo = [this](const char *nome, const char *pulsante, bool fine, ui::LookupButton *&b) {
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), 50);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(50, u'W')) / 2 + 20);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        b->setToolTip(QStringLiteral("Ricerca il codice"));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, fine] { BTR_CODICEClick(fine); });
        return e;
    };
    ED_CODICEINI = estremo("ED_CODICEINI", "BTR_CODICEINI", false, BTR_CODICEINI);
    Riga(QStringLiteral("Codice iniziale"), {ED_CODICEINI, BTR_CODICEINI});
    ED_CODICEFIN = estremo("ED_CODICEFIN", "BTR_CODICEFIN", true, BTR_CODICEFIN);
    Riga(QStringLiteral("Codice finale"), {ED_CODICEFIN, BTR_CODICEFIN});
    Righe_intervalli(ME_DATAINI, ME_DATAFIN, AE_NUMEROINI, AE_NUMEROFIN);
    Campi_cliente(m_clienti.get());
    AE_DOCUMENTO = Numero("AE_DOCUMENTO", 6);
    Riga(QStringLiteral("N° documento"), {AE_DOCUMENTO});
    Selezione_tipo.Crea(dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    // Enter on the document number goes back to the print date, as on the last box.
    Giro_invio({AE_DOCUMENTO, ME_DATAELAB});

    // The cards.
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    auto *testa = new QHBoxLayout();
    LB_D_ARTICOLO = new QLabel(dxTS_LISTA);
    LB_D_ARTICOLO->setObjectName(QStringLiteral("LB_D_ARTICOLO"));
    LB_D_ARTICOLO->setMinimumWidth(LB_D_ARTICOLO->fontMetrics().horizontalAdvance(QString(40, u'X')));
    TB_GIU = new ui::ToolButton(QStringLiteral("Anno precedente"), dxTS_LISTA, QStringLiteral("TB_GIU"));
    TB_GIU->setToolTip(QStringLiteral("Anno precedente"));
    LB_D_ANNOSEL = new QLabel(dxTS_LISTA);
    LB_D_ANNOSEL->setObjectName(QStringLiteral("LB_D_ANNOSEL"));
    TB_SU = new ui::ToolButton(QStringLiteral("Anno seguente"), dxTS_LISTA, QStringLiteral("TB_SU"));
    TB_SU->setToolTip(QStringLiteral("Anno seguente"));
    LB_D_GIACENZA = new QLabel(dxTS_LISTA);
    LB_D_GIACENZA->setObjectName(QStringLiteral("LB_D_GIACENZA"));
    LB_D_GIACENZA->setMinimumWidth(LB_D_GIACENZA->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999")));
    testa->addWidget(LB_D_ARTICOLO, 1);
    testa->addWidget(TB_GIU);
    testa->addWidget(LB_D_ANNOSEL);
    testa->addWidget(TB_SU);
    testa->addWidget(new QLabel(QStringLiteral(" Giacenza Attuale "), dxTS_LISTA));
    testa->addWidget(LB_D_GIACENZA);
    lista->addLayout(testa);
    QObject::connect(TB_GIU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(-1); });
    QObject::connect(TB_SU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(1); });
    auto pulsante = [this](QWidget *pagina, QHBoxLayout *riga, const char *nome, const QString &testo,
                           const QString &suggerimento) {
        auto *b = new ui::ToolButton(testo, pagina, QString::fromLatin1(nome));
        b->setToolTip(suggerimento);
        riga->addWidget(b);
        return b;
    };
    auto *comandi = new QHBoxLayout();
    TB_TIPO = pulsante(dxTS_LISTA, comandi, "TB_TIPO", QStringLiteral(" per Tipoplogia"),
                       QStringLiteral("ordina il dettaglio per tipologia movimento"));
    TB_DATA = pulsante(dxTS_LISTA, comandi, "TB_DATA", QStringLiteral(" per Data"),
                       QStringLiteral("ordina il dettaglio per data movimento"));
    TB_SELART = pulsante(dxTS_LISTA, comandi, "TB_SELART", QStringLiteral(" Selezione imballo"),
                         QStringLiteral("Selezione imballo"));
    const bool per_clienti = m_kind.clienti;
    // TB_DETTOT exists per customer only, like TB_RIETOT and TB_FATVEN on the summary page. Code
    // that touches them has to test the kind of form, or the pointer, first.
    if (per_clienti)
        TB_DETTOT = pulsante(dxTS_LISTA, comandi, "TB_DETTOT", QStringLiteral(" Dettaglio Totale"),
                             QStringLiteral(" Visualizza il dettaglio di tutti i Clienti"));
    TB_REPORT = pulsante(dxTS_LISTA, comandi, "TB_REPORT", QStringLiteral(" lista"),
                         QStringLiteral("Esegue la lista dei movimenti"));
    comandi->addStretch();
    lista->addLayout(comandi);
    QObject::connect(TB_TIPO, &QToolButton::clicked, this, [this] { TB_TIPOClick(); });
    QObject::connect(TB_DATA, &QToolButton::clicked, this, [this] { TB_DATAClick(); });
    QObject::connect(TB_SELART, &QToolButton::clicked, this, [this] { TB_SELARTClick(); });
    if (TB_DETTOT)
        QObject::connect(TB_DETTOT, &QToolButton::clicked, this, [this] { TB_DETTOTClick(); });
    // Per code the print button changes its job: it prints the cards of every packaging, while
    // TB_REPORT prints the one on screen. The old connection goes first, so that a click does not
    // start two prints.
    if (!per_clienti) {
        TB_PRINT->setText(QStringLiteral(" Lista completa"));
        TB_PRINT->setToolTip(QStringLiteral("Esegue la lista di tutte le schede"));
        QObject::disconnect(TB_PRINT, nullptr, this, nullptr);
        QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick_completa(); });
    }
    QObject::connect(TB_REPORT, &QToolButton::clicked, this, [this] { TB_REPORTClick(); });

    auto col = [](const QString &g, const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                  const QString &picture = {}) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, picture);
    };
    // Appends one numeric column for each field and title pair, in the order given. With somme the
    // column also gets a footer total, shown without decimals and with Italian thousands points:
    // 12345 prints as "12.345" and a total of 0 stays blank.
    auto quantita = [&col](const QString &g, std::vector<ui::GridColumn> &c, int banda, bool somme,
                           const std::vector<std::pair<const char *, const char *>> &campi) {
        for (const auto &[campo, titolo] : campi) {
            ui::GridColumn q = col(g, campo, titolo, banda, 'N', 70, kQta);
            if (somme) {
                Piede_somma(q);
                q.summaryText = [](double v) {
                    return v == 0 ? QString() : QLocale(QLocale::Italian).toString(v, 'f', 0);
                };
            }
            c.push_back(std::move(q));
        }
    };
    const std::vector<std::pair<const char *, const char *>> tipi_lis{
        {"QTA_G", "x giacenza"}, {"QTA_I", "iniziale"},  {"QTA_C", "caricata"}, {"QTA_F", "fatture"},
        {"QTA_B", "ddt"},        {"QTA_S", "scaricata"}, {"QTA_V", "vendita"},  {"QTA_N", "note credito"}};
    {
        const QString g = QStringLiteral("DBG_LIS");
        // Per code the customer's band after the movement's.
        const int k = per_clienti ? 0 : 1;
        std::vector<ui::GridColumn> c{col(g, "NUMERO", "numero", 0, 'N', 55, QStringLiteral("@ZE 999999")),
                                      col(g, "DATA", "data", 0, 'D', 80)};
        if (!per_clienti)
            c.push_back(col(g, "RAG_SOC", "ragione sociale", 1, 'C', 200));
        // k moves the remaining columns one band to the right per code, where the customer's band
        // is inserted at position 1: the type goes from band 1 to 2, the document from 2 to 3, the
        // quantities from 3 to 4. Columns and bands must be changed together.
        c.push_back(col(g, "DESCTIPO", "descrizione", 1 + k, 'C', 110));
        c.push_back(col(g, "NUMDOC", "numero", 2 + k, 'N', 55, QStringLiteral("@ZE 999999")));
        c.push_back(col(g, "DATDOC", "data", 2 + k, 'D', 80));
        quantita(g, c, 3 + k, true, tipi_lis);
        // Columns the grid can group by without showing them. DESCTIPO is already the field of a
        // visible column, so these take their name from the title instead, as in "DBG_LIStipo".
        std::vector<std::pair<const char *, const char *>> nascoste{{"DESCTIPO", "tipo"}};
        if (per_clienti)
            nascoste.insert(nascoste.end(), {{"RAG_SOC", "Cliente"}, {"GROUPIMB", "Imballo"}});
        for (const auto &[campo, titolo] : nascoste) {
            ui::GridColumn h = col(g, campo, titolo, 1, 'C', 100);
            h.name = g + QString::fromLatin1(titolo);
            h.visible = false;
            // Per customer the group rows of the first level and of the second.
            if (per_clienti)
                h.groupColor = ui::bgrColor(QByteArray(campo) == "GROUPIMB" ? 0x00D9FFFF : 0x00FFDFFF);
            c.push_back(std::move(h));
        }
        // The customer's balance, for the packaging's heading of the print.
        if (per_clienti) {
            ui::GridColumn h = col(g, "CLIIMBGIA", "giacenza", 1, 'N', 70, kQta);
            h.visible = false;
            c.push_back(std::move(h));
        }
        std::vector<ui::GridBand> bande{{QStringLiteral("Movimento")},
                                        {QStringLiteral("Tipo")},
                                        {QStringLiteral("Documento")},
                                        {QStringLiteral("QUANTITA'")}};
        if (!per_clienti)
            bande.insert(bande.begin() + 1, ui::GridBand{QStringLiteral("Cliente")});
        m_lis = std::make_unique<Lista_selezione>(dxTS_LISTA, g, std::move(c), std::move(bande));
    }
    // Both customer grids are made here with the same columns and are later loaded from the same
    // table, so row n is the same customer in each. The link between their current rows copies
    // plain row numbers and depends on that.
    auto clienti = [&col](QWidget *pagina, const char *nome) {
        const QString g = QString::fromLatin1(nome);
        auto l = std::make_unique<Lista_selezione>(
            pagina, g,
            std::vector<ui::GridColumn>{col(g, "MMCC", "mmcc", 0, 'N', 45, QStringLiteral("@ZE 9999")),
                                        col(g, "SSSS", "ssss", 0, 'N', 45, QStringLiteral("@ZE 9999")),
                                        col(g, "RAG_SOC", "ragione sociale", 0, 'C', 220)},
            std::vector<ui::GridBand>{{QStringLiteral("CLIENTE")}});
        l->griglia->setGroupPanelVisible(false);
        l->griglia->setFooterVisible(false);
        l->griglia->setCurrentRowColors(ui::bgrColor(0x00E1C4FF), ui::bgrColor(0x00EAEAEA));
        return l;
    };
    auto *corpo = new QHBoxLayout();
    // Per code m_rag and m_cli stay null, which is why the loops over the grids test each pointer.
    if (per_clienti) {
        m_rag = clienti(dxTS_LISTA, "DBG_RAG");
        corpo->addWidget(m_rag->griglia, 1);
    }
    corpo->addWidget(m_lis->griglia, 3);
    lista->addLayout(corpo, 1);

    // The summary.
    QVBoxLayout *riep = Pagina("dxTS_RIEPILOGO", QStringLiteral("Lista Riepilogativa"));
    dxTS_RIEPILOGO = riep->parentWidget();
    auto *comandi_r = new QHBoxLayout();
    if (per_clienti)
        TB_RIETOT = pulsante(dxTS_RIEPILOGO, comandi_r, "TB_RIETOT", QStringLiteral(" Riepilogo Totale"),
                             QStringLiteral(" Visualizza il riepilogo di tutti i Clienti"));
    TB_RIEPILOGO = pulsante(dxTS_RIEPILOGO, comandi_r, "TB_RIEPILOGO", QStringLiteral(" Lista"),
                            QStringLiteral("Esegue la lista riepilogativa"));
    ToolButton3 = pulsante(dxTS_RIEPILOGO, comandi_r, "ToolButton3", QStringLiteral(" esporta in Excel"),
                           QStringLiteral("Esporta i dati in Excel"));
    if (per_clienti) {
        TB_FATVEN =
            pulsante(dxTS_RIEPILOGO, comandi_r, "TB_FATVEN", QStringLiteral(" Genera fattura e movimento di vendita"),
                     QStringLiteral("Genera la Fattura di vendita degli imballi in giacenza\ne sviluppa il relativo "
                                    "Movimento Imballi"));
        QObject::connect(TB_RIETOT, &QToolButton::clicked, this, [this] { TB_RIETOTClick(); });
        QObject::connect(TB_FATVEN, &QToolButton::clicked, this, [this] { TB_FATVENClick(); });
    }
    comandi_r->addStretch();
    riep->addLayout(comandi_r);
    QObject::connect(TB_RIEPILOGO, &QToolButton::clicked, this, [this] { TB_RIEPILOGOClick(); });
    QObject::connect(ToolButton3, &QToolButton::clicked, this, [this] { TB_EXCELClick_tag(2); });
    {
        const QString g = QStringLiteral("DBG_IMB");
        std::vector<ui::GridColumn> c{col(g, "IMBALLO", "codice", 0, 'C', 45),
                                      col(g, "DESCIMB", "descrizione", 0, 'C', 200),
                                      col(g, per_clienti ? "CLIIMBGIA" : "IMBGIA", "attuale", 1, 'N', 70, kQta)};
        // No footer totals here, since the rows are different packagings. QTA_G must stay the
        // first field of the list: after the three columns above it becomes c[3], the column that
        // gets the colour rule below.
        quantita(g, c, 2, false,
                 {{"QTA_G", "x giacenza"},
                  {"QTA_I", "iniziale"},
                  {"QTA_C", "carico"},
                  {"QTA_F", "fatture"},
                  {"QTA_B", "ddt"},
                  {"QTA_S", "scarico"},
                  {"QTA_V", "vendita"},
                  {"QTA_N", "note credito"}});
        // "x giacenza": light blue when the period balance is not the
        // customer's balance (the packaging's stock per code), else light
        // red when below 0.
        c[3].rowColor = [per_clienti](const ui::GridRow &r) {
            const double q = r.value(QStringLiteral("QTA_G")).toDouble();
            // CLICON is 1 when the customer has a balance record for the packaging and 0 when the
            // join found none, in which case there is nothing to compare with. Per code the
            // summary table has no such column, and the test stops before reading it.
            const bool saldo = !per_clienti || r.value(QStringLiteral("CLICON")).toDouble() > 0;
            // With a balance record, a period quantity of 10 against a balance of 12 turns light
            // blue. Without one, -3 turns light red. A quantity of -3 that equals its balance is
            // light red as well, because the first test finds no difference.
            if (saldo && q != r.value(per_clienti ? QStringLiteral("CLIIMBGIA") : QStringLiteral("IMBGIA")).toDouble())
                return azzurro();
            return q < 0 ? rosso_chiaro() : QColor();
        };
        // Hidden, but still used: the colour rule reads CLICON and the total summary groups by
        // RAG_SOC.
        for (const auto &[campo, titolo] :
             {std::pair{"RAG_SOC", "Cliente"}, std::pair{"CLICON", "saldo"}, std::pair{"PREZZO", "prezzo"},
              std::pair{"UM", "um"}, std::pair{"ALIQUOTA", "iva"}, std::pair{"MMCC", "mmcc"},
              std::pair{"SSSS", "ssss"}}) {
            const bool numero = QByteArray(campo) == "CLICON" || QByteArray(campo) == "PREZZO" ||
                                QByteArray(campo) == "MMCC" || QByteArray(campo) == "SSSS";
            ui::GridColumn h = col(g, campo, titolo, 0, numero ? 'N' : 'C', 60);
            h.visible = false;
            c.push_back(std::move(h));
        }
        m_imb = std::make_unique<Lista_selezione>(dxTS_RIEPILOGO, g, std::move(c),
                                                  std::vector<ui::GridBand>{{QStringLiteral("IMBALLO")},
                                                                            {QStringLiteral("GIACENZA")},
                                                                            {QStringLiteral("QUANTITA' PERIODO")}});
        m_imb->griglia->setFooterVisible(false);
    }
    auto *corpo_r = new QHBoxLayout();
    if (per_clienti) {
        m_cli = clienti(dxTS_RIEPILOGO, "DBG_CLI");
        corpo_r->addWidget(m_cli->griglia, 1);
    }
    corpo_r->addWidget(m_imb->griglia, 3);
    riep->addLayout(corpo_r, 1);
    Imposta_griglia(m_lis.get(), dxTS_LISTA);

    // The two customer grids share the current customer.
    for (Lista_selezione *a : {m_rag.get(), m_cli.get()}) {
        // Both pointers are null per code, so there is nothing to connect.
        if (!a)
            break;
        Lista_selezione *b = a == m_rag.get() ? m_cli.get() : m_rag.get();
        QObject::connect(a->griglia->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, a, b] {
            if (m_in_scelta || !Risultato())
                return;
            // Moving the other grid fires its own currentChanged. The flag makes that nested call
            // return at once; without it the two grids would call each other and the card would be
            // loaded more than once.
            m_in_scelta = true;
            const QModelIndex i = a->griglia->currentIndex();
            b->griglia->setCurrentIndex(b->griglia->model()->index(i.row(), 0));
            m_in_scelta = false;
            // This comes after the other grid has moved because _IMBXCLIAfterScroll reads the
            // current row of m_rag, whichever of the two grids the user clicked.
            _IMBXCLIAfterScroll();
        });
    }
    // A page shown puts the focus on its first grid (the customers').
    QObject::connect(DX_DOCUMENTO, &QTabWidget::currentChanged, this, [this](int) {
        if (!Risultato())
            return;
        // On the selection page g stays null and the focus is left alone. Per code there is no
        // customer grid, so the movements or the summary take the focus instead.
        QWidget *p = DX_DOCUMENTO->currentWidget();
        Lista_selezione *g = p == dxTS_LISTA       ? (m_rag ? m_rag.get() : m_lis.get())
                             : p == dxTS_RIEPILOGO ? (m_cli ? m_cli.get() : m_imb.get())
                                                   : nullptr;
        if (g && g->griglia->isEnabled())
            g->griglia->setFocus();
    });
    resize(1100, 640);
    Archivi_mostra({m_areeedit.get(), m_clienti.get(), &Ditta(), m_imballi.get()}, *m_catalogo);
}

Schede_imballi::~Schede_imballi()
{
    m_lavoro->Chiudi();
}

// Compares with 1 and not with 0, so a combo box without a current entry (index -1) also counts as
// ordered by code.
bool Schede_imballi::Per_codice() const
{
    return CB_TIPOORD->currentIndex() != 1;
}

// Brings the form back to an empty selection; Esegui uses it after a failure or an empty result,
// and F4 uses it to leave the result. The work tables are closed first, then the grids are
// emptied, then the year's archives are opened again through dxSE_ANNOChange.
void Schede_imballi::Azzera_variabili()
{
    m_lavoro->Chiudi();
    for (Lista_selezione *l : {m_lis.get(), m_imb.get(), m_rag.get(), m_cli.get()})
        if (l)
            l->Svuota();
    {
        // setRange and setValue would each fire valueChanged and reopen the archives. With the
        // signals blocked the work is done once, by the direct call to dxSE_ANNOChange further
        // down.
        const QSignalBlocker b(dxSE_ANNO);
        const QSignalBlocker c(CB_TIPOORD);
        Lista_stampa::Azzera_variabili();
        const int lavoro = Sessione_corrente().Anno_lavoro;
        // m_minimo is kept because TB_SUEGIUClick uses it as its lower limit too. When the lowest
        // year is the working year there is nothing to choose, and the box is disabled.
        m_minimo = Anno_minimo(lavoro);
        dxSE_ANNO->setRange(m_minimo, lavoro);
        dxSE_ANNO->setValue(lavoro);
        dxSE_ANNO->setEnabled(m_minimo < lavoro);
    }
    for (ui::ToolButton *b : {TB_PREV, TB_NEXT, TB_PRINT})
        Mostra_comando(b, false);
    Selezione_tipo.Spunta_tutte();
    m_dettaglio_tutti = m_riepilogo_tutti = m_per_tipo = false;
    m_riga_sel = 0;
    m_imballo.clear();
    dxSE_ANNOChange();
    // Set after dxSE_ANNOChange, which puts back whatever date text it found in the box.
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Switches the form to the archives of the chosen year: folder, customers and packagings, then the
// default ranges read from them. m_in_scelta keeps it from being entered again while it changes
// the boxes itself.
void Schede_imballi::dxSE_ANNOChange()
{
    if (m_in_scelta)
        return;
    m_in_scelta = true;
    const Sessione &s = Sessione_corrente();
    int anno = dxSE_ANNO->value();
    QString cartella = Cartella_anno_lista(anno, {QStringLiteral("CLIENTI.DBF"), QStringLiteral("IMBALLI.DBF")},
                                           QStringLiteral("documenti"));
    // Without a folder for that year the form falls back to the working year and its own folder.
    // The box is corrected too, with its signal blocked, so that the year shown is the one really
    // read.
    if (cartella.isEmpty()) {
        anno = s.Anno_lavoro;
        cartella = s.Area_1;
        const QSignalBlocker b(dxSE_ANNO);
        dxSE_ANNO->setValue(anno);
    }
    m_anno_selezionato = m_anno_mostrato = anno;
    m_cartella = cartella;
    // Remembered and not reported here: CB_TIPOORDChange then skips the ranges, and Esegui refuses
    // to start with a message.
    m_non_aperte = !Apri_tabelle_anno(cartella, {m_clienti.get(), m_imballi.get()});
    // The print date does not depend on the year, so its text is saved before the page is cleared
    // and written back afterwards. The year, the order and the type boxes are likewise set again
    // after the clearing.
    const QString data = ME_DATAELAB->text();
    {
        const QSignalBlocker b(dxSE_ANNO);
        const QSignalBlocker c(CB_TIPOORD);
        Pulisci_form(dxTS_DATI);
        dxSE_ANNO->setValue(anno);
        CB_TIPOORD->setCurrentIndex(0);
    }
    ME_DATAELAB->setText(data);
    Selezione_tipo.Spunta_tutte();
    m_in_scelta = false;
    // The order box was changed with its signal blocked, so the lengths and the default range are
    // set by calling the handler directly.
    if (!m_non_aperte)
        CB_TIPOORDChange();
    LB_D_ANNOSEL->setText(QString::number(anno));
}

// Adapts the two range boxes to the order: three characters for a code, fifty for a description.
// Three is also the width Carica_scheda pads the code to in its key. The length limits are set
// even when the archives are not open; the default range is not.
void Schede_imballi::CB_TIPOORDChange()
{
    const bool codice = Per_codice();
    for (QLineEdit *e : {static_cast<QLineEdit *>(ED_CODICEINI), static_cast<QLineEdit *>(ED_CODICEFIN)})
        e->setMaxLength(codice ? 3 : 50);
    if (m_non_aperte)
        return;
    // Field names differ between archive and work tables. In the packaging archive CODICE is the
    // code and IMBALLO the description, while in the work tables IMBALLO is the code and DESCIMB
    // the description. Archive order 1 goes with the code, order 2 with the description.
    Estremi(*m_imballi, codice ? 1 : 2, codice ? "CODICE" : "IMBALLO", ED_CODICEINI, ED_CODICEFIN);
    ED_CODICEINI->setText(ED_CODICEINI->text().toUpper());
    ED_CODICEFIN->setText(ED_CODICEFIN->text().toUpper());
}

// Checks a range box when the user leaves it after a change. A code or description that is found
// is rewritten in upper case as the archive has it; an empty or unknown one opens the lookup list
// instead.
void Schede_imballi::Uscita_campo(QWidget *w, bool cambiato)
{
    if (!cambiato || (w != ED_CODICEINI && w != ED_CODICEFIN))
        return;
    auto *e = static_cast<QLineEdit *>(w);
    Codice_cercato c{.codice = e->text(), .tabella = m_imballi.get(), .ordine = Per_codice() ? 1 : 2};
    if (e->text().trimmed().isEmpty() || Cerca_imballo(c) <= 0) {
        BTR_CODICEClick(w == ED_CODICEFIN);
        return;
    }
    const QString v = (Per_codice() ? c.codice_trovato : c.descrizione).trimmed().toUpper();
    e->setText(v);
    // A new start is copied to the end, so one entry selects a single packaging. To get a range
    // the user changes the end afterwards; changing the end leaves the start alone.
    if (w == ED_CODICEINI)
        ED_CODICEFIN->setText(v);
}

// Opens the lookup list, starting from the text in the box. If nothing is chosen, v is empty and
// the box is cleared; for the start box the end is cleared with it, so the two do not keep a mixed
// range.
void Schede_imballi::BTR_CODICEClick(bool fine)
{
    QLineEdit *e = fine ? static_cast<QLineEdit *>(ED_CODICEFIN) : static_cast<QLineEdit *>(ED_CODICEINI);
    Codice_cercato c{
        .codice = e->text().trimmed(), .lista = true, .tabella = m_imballi.get(), .ordine = Per_codice() ? 1 : 2};
    const QString v =
        Cerca_imballo(c) > 0 ? (Per_codice() ? c.codice_trovato : c.descrizione).trimmed().toUpper() : QString();
    e->setText(v);
    if (!fine)
        ED_CODICEFIN->setText(v);
    e->setFocus();
}

// Fills in what the two calculations have in common: the tables of the given folder, the ticked
// types, the customer and the document number. The rest is up to the caller: Calcola_Movimenti
// adds the ranges of numbers, dates and codes, Calcola_Movimenti_ANNI the card's packaging and
// customer.
Selezione_imballi Schede_imballi::Selezione(const QString &cartella) const
{
    Selezione_imballi s;
    s.imbdet = Tabella_anno_sql(QStringLiteral("IMBDET"), cartella);
    s.imbmov = Tabella_anno_sql(QStringLiteral("IMBMOV"), cartella);
    s.imballi = Tabella_anno_sql(QStringLiteral("IMBALLI"), cartella);
    s.tipi = Selezione_tipo.Tipi();
    s.mmcc = Mmcc();
    s.ssss = Ssss();
    s.numdoc = Stringa_in_intero(AE_DOCUMENTO->text());
    return s;
}

// Left empty because the result here does not come from one statement: Esegui gets its rows from
// the phases of Calcola_Movimenti.
void Schede_imballi::Istruzione(QString &, std::vector<SqlValue> &) const {}

// The packagings found, one row each. Per customer the table holds those of all customers, and
// _IMBXCLIAfterScroll narrows it with a scope, so a walk from GoTop to Eof then sees the current
// customer's packagings alone.
Tabella &Schede_imballi::Sel()
{
    return m_kind.clienti ? m_lavoro->zsel : m_lavoro->xsel;
}

// The movements of the selected year, already joined with the customer's name. Carica_scheda
// narrows them to one card; the total views and the complete list remove that scope and use order
// 2.
Tabella &Schede_imballi::Mov()
{
    return m_kind.clienti ? m_lavoro->zmov : m_lavoro->xmov;
}

Tabella &Schede_imballi::Rie()
{
    return m_kind.clienti ? m_lavoro->zrie : m_lavoro->xrie;
}

// The card of a year other than the selected one. It is in use while m_anno_mostrato differs from
// m_anno_selezionato, and is made again at each change of year.
Tabella &Schede_imballi::Ann()
{
    return m_kind.clienti ? m_lavoro->zann : m_lavoro->xann;
}

// Builds the statement that adds the customer's data to the raw movements in da. Both calculations
// use it, each with the folder of its own year. The joins are left outer joins, so a movement
// whose customer is not in the archive is kept and not dropped from the card.
QString Schede_imballi::Fase_clienti(const QString &into, const QString &da, const QString &cartella) const
{
    // Per customer the name with its code and the customer's balance; per
    // code the name alone.
    if (!m_kind.clienti)
        return QStringLiteral("SELECT M.*, UPPER(LTRIM(TRIM(CL.RAG_SOC)||' ')||LTRIM(TRIM(CL.DE_AGG1)||' ')||"
                              "TRIM(CL.DE_AGG2)) AS RAG_SOC INTO ") +
               into + QStringLiteral(" FROM ") + da + QStringLiteral(" M LEFT OUTER JOIN ") +
               Tabella_anno_sql(QStringLiteral("CLIENTI"), cartella) +
               QStringLiteral(" CL ON ((M.MMCC=CL.MMCC) AND (M.SSSS=CL.SSSS)) ORDER BY M.IMBALLO,M.DATA,M.NUMERO");
    // The name ends with the customer's code, as in "12-345" for 12 and 345, so two customers of
    // the same name stay apart where rows are sorted or grouped by RAG_SOC. IMBCLI gives the
    // balance, and CLICON tells a balance of 0 (1) from no balance record (0).
    return QStringLiteral("SELECT M.*, ") + QString::fromLatin1(kRagSoc) +
           QStringLiteral(" AS RAG_SOC, IM.GIACENZA AS CLIIMBGIA, IIF(IM.IMBALLO IS NULL, 0, 1) AS CLICON INTO ") +
           into + QStringLiteral(" FROM ") + da + QStringLiteral(" M LEFT OUTER JOIN ") +
           Tabella_anno_sql(QStringLiteral("CLIENTI"), cartella) +
           QStringLiteral(" CL ON ((M.MMCC=CL.MMCC) AND (M.SSSS=CL.SSSS)) LEFT OUTER JOIN ") +
           Tabella_anno_sql(QStringLiteral("IMBCLI"), cartella) +
           QStringLiteral(" IM ON ((M.MMCC=IM.MMCC) AND (M.SSSS=IM.SSSS) AND (M.IMBALLO=IM.IMBALLO)) "
                          "ORDER BY M.IMBALLO,M.DATA,M.NUMERO");
}

// Produces the whole result of the selected year. Phase 1 writes the raw movements, 2 the distinct
// packagings, 3 the movements with names, 4 the sums and, per customer, 5 the customers. On
// success the tables are open, ordered and at their first row; on failure errore holds the message
// for Esegui to show.
bool Schede_imballi::Calcola_Movimenti(QString &errore)
{
    Lavoro &l = *m_lavoro;
    const QString area = Sessione_corrente().Area_comune_2;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Movimenti ") + QString::number(m_anno_selezionato) +
                                 QStringLiteral(" in corso ..."));
    // The tables of the last run must be closed before their files are removed and written again
    // below.
    l.Chiudi();
    // Only this form's work files (and their indexes): the other packaging
    // form may have its own open on this workstation.
    static const std::vector<const char *> per_cliente{"_IMBXCLI.DBF", "_IMBZMOV.DBF", "_IMBZSEL.DBF", "_IMBXINI.DBF",
                                                       "_IMBZRIE.DBF", "_IMBZSEL.NTX", "_IMBZMOV.NTX", "_IMBZMOD.NTX",
                                                       "_IMBZRIE.NTX", "_IMBZRIR.NTX"},
        per_codice{"_IMBXMOV.DBF", "_IMBXSEL.DBF", "_IMBXINI.DBF", "_IMBXRIE.DBF", "_IMBXMOV.NTX", "_IMBXMOC.NTX"};
    for (const char *f : m_kind.clienti ? per_cliente : per_codice)
        QFile::remove(QDir(area).filePath(QString::fromLatin1(f)));
    const auto lavoro = [&area](const char *n) { return Percorso_tabella_sql(area, QString::fromLatin1(n)); };
    Selezione_imballi s = Selezione(m_cartella);
    if (!m_kind.clienti) {
        s.colonne = Selezione_imballi::Colonne::Schede;
        s.testi = Testi_tipo_imballo::Minuscoli;
    }
    const int fasi = m_kind.clienti ? 5 : 4;
    const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
    // A start below 1 becomes 1, and an end below 1 means no upper limit: 0 and 0 select 1 to
    // 999999, 5 and 0 select 5 to 999999. Six digits is also the width of NUMERO in the index of
    // the complete list.
    s.numero_da = std::max(ni, 1);
    s.numero_a = nf < 1 ? 999999 : nf;
    const QString anno = QString::number(m_anno_selezionato);
    // A date box that holds no valid date stands for the first or last day of the selected year,
    // so the statement gets both limits in any case.
    s.data_da = ME_DATAINI->date().isValid() ? ME_DATAINI->date() : QDate(m_anno_selezionato, 1, 1);
    s.data_a = ME_DATAFIN->date().isValid() ? ME_DATAFIN->date() : QDate(m_anno_selezionato, 12, 31);
    s.per_descrizione = !Per_codice();
    s.codice_da = ED_CODICEINI->text().trimmed();
    s.codice_a = ED_CODICEFIN->text().trimmed();
    // Used for the packagings and for the sums, so that cards and summary follow the same order.
    // The second field settles equal descriptions.
    const QString ordine = Per_codice() ? QStringLiteral("IMBALLO,DESCIMB") : QStringLiteral("DESCIMB,IMBALLO");
    SqlConnection c;
    Prepara_connessione_archivi(c);
    if (!c.connect()) {
        errore =
            QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti 1.\nFine Lavoro.\n\n") + c.lastError();
        return false;
    }
    // Runs one phase: progress text, column types, statement. The types are handed over before
    // exec because they describe the table that SELECT INTO is about to create; phases 2 and 5
    // pass an empty list and so do not inherit those of the phase before.
    const auto fase = [&](int n, const QString &sql, const std::vector<SqlValue> &valori,
                          std::vector<SqlColumnHint> tipi) {
        SB_INFO->setPanelText(0, QStringLiteral(" FASE %1 di %2").arg(n).arg(fasi));
        c.setIntoHints(std::move(tipi));
        if (c.exec(sql, nullptr, valori))
            return true;
        errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti %1.\nFine Lavoro.\n\n").arg(n) +
                 c.lastError();
        return false;
    };
    if (s.tipi.isEmpty()) {
        errore = Caselle_tipi_imballo::Errore_nessun_tipo();
        return false;
    }
    Parametri_sql p;
    // Building the text also collects its values in p, so this comes before p.Valori() is read in
    // phase 1.
    const QString sql1 = Istruzione_imballi(s, lavoro("_IMBXINI"), p);
    // Fixed widths for the columns the join adds: the name is an expression and needs a declared
    // length. One list serves both kinds of form, although the per-code statement adds just
    // RAG_SOC.
    Colonne_into h3;
    h3.Testo(QStringLiteral("RAG_SOC"), 110)
        .Numero(QStringLiteral("CLIIMBGIA"), 10, 0)
        .Numero(QStringLiteral("CLICON"), 1, 0);
    // Phase 4 sums the quantities but takes the stock columns with MAX, since a stock figure is
    // repeated on each movement: three movements with a stock of 40 give 40, not 120. Per customer
    // it also groups by price, unit and VAT code, so a packaging with two prices gets two rows.
    Colonne_into h4;
    h4.Testo(QStringLiteral("RAG_SOC"), 110)
        .Numero(QStringLiteral("CLIIMBGIA"), 10, 0)
        .Numero(QStringLiteral("CLICON"), 1, 0)
        .Numero(QStringLiteral("IMBGIA"), 10, 0);
    for (const char *q : {"QTA_G", "QTA_I", "QTA_C", "QTA_F", "QTA_B", "QTA_S", "QTA_V", "QTA_N"})
        h4.Numero(QString::fromLatin1(q), 10, 0);
    const bool clienti = m_kind.clienti;
    const QString sel = clienti ? lavoro("_IMBZSEL") : lavoro("_IMBXSEL");
    const QString mov = clienti ? lavoro("_IMBZMOV") : lavoro("_IMBXMOV");
    const QString rie = clienti ? lavoro("_IMBZRIE") : lavoro("_IMBXRIE");
    const QString conto = clienti ? QStringLiteral("MMCC,SSSS,") : QString();
    // Each phase reads a table written by an earlier one, so the order is fixed, and && stops at
    // the first failure with that phase's message in errore. Per customer phase 4 reads the output
    // of phase 3, where RAG_SOC and the balance are; per code the raw movements are enough.
    bool ok = fase(1, sql1, p.Valori(), Colonne_imballi(s)) &&
              fase(2,
                   QStringLiteral("SELECT DISTINCT ") + conto + QStringLiteral("IMBALLO,DESCIMB INTO ") + sel +
                       QStringLiteral(" FROM ") + lavoro("_IMBXINI") + QStringLiteral(" ORDER BY ") + conto + ordine,
                   {}, {}) &&
              fase(3, Fase_clienti(mov, lavoro("_IMBXINI"), m_cartella), {}, h3.Elenco()) &&
              fase(4,
                   clienti ? QStringLiteral("SELECT MMCC,SSSS,IMBALLO,DESCIMB,PREZZO,UM,ALIQUOTA,RAG_SOC, ") +
                                 QString::fromLatin1(kSomme) +
                                 QStringLiteral(", MAX(IMBGIA) AS IMBGIA, MAX(CLIIMBGIA) AS CLIIMBGIA, MAX(CLICON) AS "
                                                "CLICON INTO ") +
                                 rie + QStringLiteral(" FROM ") + mov +
                                 QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8 ORDER BY MMCC,SSSS,") + ordine
                           : QStringLiteral("SELECT IMBALLO,DESCIMB, ") + QString::fromLatin1(kSomme) +
                                 QStringLiteral(", MAX(IMBGIA) AS IMBGIA INTO ") + rie + QStringLiteral(" FROM ") +
                                 lavoro("_IMBXINI") + QStringLiteral(" GROUP BY 1,2 ORDER BY ") + ordine,
                   {}, h4.Elenco());
    // Taken from the table with the names and sorted by name, which gives the customer grids their
    // row order.
    if (clienti)
        ok = ok && fase(5,
                        QStringLiteral("SELECT DISTINCT MMCC,SSSS,RAG_SOC INTO ") + lavoro("_IMBXCLI") +
                            QStringLiteral(" FROM ") + mov + QStringLiteral(" ORDER BY RAG_SOC"),
                        {}, {});
    // The SQL connection is closed before the same files are opened directly as tables.
    c.disconnect();
    if (!ok)
        return false;
    // Per code each table names itself in its message; per customer the details.
    QString file = QStringLiteral("Dettagli");
    try {
        const auto apri = [&](Tabella &t) {
            return Apri_file_tabella(t, true, t.Nome() + QStringLiteral(".DBF"), {}, area, false);
        };
        // The customers' table has no counterpart per code; its null entry is skipped in the loop.
        const std::pair<Tabella *, const char *> tabelle[] = {
            {&Mov(), "Dettagli"}, {&Sel(), "Imballi"}, {&Rie(), "Riepilogo"}, {clienti ? &l.xcli : nullptr, ""}};
        for (const auto &[t, nome] : tabelle) {
            if (!t)
                continue;
            // Kept outside the loop's scope because the catch below puts it in its message too.
            file = clienti ? QStringLiteral("Dettagli") : QString::fromLatin1(nome);
            if (!apri(*t)) {
                errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura File %1.\nFine Lavoro.").arg(file);
                l.Chiudi();
                return false;
            }
        }
        file = QStringLiteral("Dettagli");
        const auto ntx = [&area](const char *f) { return QDir(area).filePath(QString::fromLatin1(f)).toStdString(); };
        // The order in which the indexes are made gives the numbers used with SetOrder. Order 1
        // starts with the customer, which is what the scopes from chiave_conto need. Order 2
        // starts with the name and serves the total views, where all customers are listed in
        // groups. Swapping two calls would break both.
        if (clienti) {
            l.zsel.Index(ntx("_IMBZSEL.NTX"), QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
            l.zmov.Index(ntx("_IMBZMOV.NTX"), QStringLiteral("STR(MMCC,4)+STR(SSSS,4)+UPPER(IMBALLO)+DTOS(DATA)"));
            l.zmov.Index(ntx("_IMBZMOD.NTX"), QStringLiteral("RAG_SOC+GROUPIMB+DTOS(DATA)"));
            l.zrie.Index(ntx("_IMBZRIE.NTX"), QStringLiteral("STR(MMCC,4)+STR(SSSS,4)"));
            l.zrie.Index(ntx("_IMBZRIR.NTX"), QStringLiteral("RAG_SOC"));
        } else {
            // A card by its code; the complete list in its print order. A
            // card is then read through a scope on these indexes: the rows
            // and their order are those of the card's ORDER BY.
            l.xmov.Index(ntx("_IMBXMOV.NTX"), QStringLiteral("UPPER(IMBALLO)+DTOS(DATA)"));
            // Order 2, for the complete list: description, code, date, then number. STR pads the
            // number to six places, so movement 9 of a day comes before movement 10, which plain
            // text would reverse.
            l.xmov.Index(ntx("_IMBXMOC.NTX"), QStringLiteral("UPPER(DESCIMB)+UPPER(IMBALLO)+DTOS(DATA)+STR(NUMERO,6)"));
        }
        for (Tabella *t : {&Sel(), &Mov(), &Rie()}) {
            // Per code only the movements have an index. The packagings and the sums keep order 0,
            // the order of their records, which is the one their phase wrote them in; an index
            // order here would lose the choice between code and description.
            t->SetOrder(clienti || t == &l.xmov ? 1 : 0);
            t->GoTop();
        }
    } catch (const TableError &e) {
        // An index that cannot be made ends here as well. The tables are all closed again, so the
        // form is not left with some of them open.
        errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura File %1.\nFine Lavoro.\n\n").arg(file) +
                 QString::fromStdString(e.what());
        l.Chiudi();
        return false;
    }
    return true;
}

// Runs the calculation and switches the form from the selection to the result. On an error or an
// empty result the message is shown first and the form is then reset, so the result page is not
// reached without movements.
void Schede_imballi::Esegui()
{
    if (m_non_aperte) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tabelle dati non selezionate."));
        ME_DATAELAB->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    const bool ok = Calcola_Movimenti(errore);
    // The wait cursor is taken away before any message box can open.
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (!ok) {
        Mostra_messaggio(errore);
        Azzera_variabili();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Attendere prego ..."));
    if (Mov().RecCount() == 0) {
        SB_INFO->setPanelText(0, QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    // The two toggle buttons may still carry the texts of the previous result. They are set to
    // match the flags cleared just below; otherwise the first click would do the opposite of what
    // the button says.
    if (m_kind.clienti) {
        TB_DETTOT->setText(QStringLiteral(" Dettaglio Totale"));
        TB_DETTOT->setToolTip(QStringLiteral(" Visualizza il dettaglio di tutti i Clienti"));
        TB_RIETOT->setText(QStringLiteral(" Riepilogo Totale"));
        TB_RIETOT->setToolTip(QStringLiteral(" Visualizza il riepilogo di tutti i Clienti"));
    }
    m_dettaglio_tutti = m_riepilogo_tutti = m_per_tipo = false;
    Mostra_risultato(dxTS_LISTA);
    Mostra_comando(TB_PRINT, !m_kind.clienti);
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_DATI), false);
    m_lis->griglia->setFooterVisible(true);
    SB_INFO->setPanelText(0, QString());
    // F5/F6 while the codes' table holds more than one row (all customers').
    int codici = 0;
    // Stops at the second row, as it matters only whether there is more than one. It has to run
    // before Carica_clienti, which puts the current customer's scope on this table and would
    // change the count.
    for (Sel().GoTop(); !Sel().Eof() && codici < 2; Sel().Skip())
        ++codici;
    Mostra_comando(TB_PREV, codici > 1);
    Mostra_comando(TB_NEXT, codici > 1);
    // Per customer the first customer's card and summary are loaded through _IMBXCLIAfterScroll;
    // per code there is no customer to choose and both are loaded directly.
    if (m_kind.clienti) {
        Carica_clienti();
        m_rag->griglia->setFocus();
        return;
    }
    m_riga_sel = 0;
    Carica_scheda();
    Carica_riepilogo();
    m_lis->griglia->setFocus();
}

// Loads both customer grids from the same table. The flag keeps the row changes during loading
// from starting the card, since the second grid is not filled yet at that point.
void Schede_imballi::Carica_clienti()
{
    Tabella &x = m_lavoro->xcli;
    m_in_scelta = true;
    m_rag->Carica(x);
    m_cli->Carica(x);
    m_in_scelta = false;
    for (Lista_selezione *l : {m_rag.get(), m_cli.get()})
        l->griglia->setCurrentIndex(l->griglia->model()->index(0, 0));
    // Called directly because setting row 0 on a grid that already stands there gives no signal,
    // and the first card would not appear.
    _IMBXCLIAfterScroll();
}

// Makes the customer of the current grid row the current one: record, codes, packagings, then card
// and summary. It is the one place that sets m_mmcc and m_ssss, which the scopes and the sale read
// later.
void Schede_imballi::_IMBXCLIAfterScroll()
{
    Tabella &x = m_lavoro->xcli;
    if (!m_kind.clienti || !x.IsOpen())
        return;
    const QModelIndex i = m_rag->griglia->currentIndex();
    // The grid row is turned into a record number; 0 means there is no row or no model, and the
    // present customer is kept.
    const uint32_t rec = m_rag->griglia->gridModel() ? m_rag->griglia->gridModel()->recNoAt(i) : 0;
    if (rec == 0)
        return;
    // The table is left standing on this record, and Nome_cliente reads the name from there for
    // the export titles.
    x.Go(rec);
    m_mmcc = int(x.GetInteger("MMCC"));
    m_ssss = int(x.GetInteger("SSSS"));
    Tabella &sel = m_lavoro->zsel;
    sel.SetOrder(1);
    sel.SetScope(chiave_conto(m_mmcc, m_ssss), chiave_conto(m_mmcc, m_ssss));
    // A position counts within one customer's packagings, so it starts again at the first for a
    // new customer.
    m_riga_sel = 0;
    // While a total view is shown, moving through the customers must not replace it with one
    // customer's rows. The two pages are independent: one can show the total and the other the
    // current customer.
    if (!m_dettaglio_tutti)
        Carica_scheda();
    if (!m_riepilogo_tutti)
        Carica_riepilogo();
}

// Shows the packaging at position m_riga_sel of Sel, in the selected year. The position counts
// rows from 0 within the scope: 2 is the third packaging. A position past the end goes back to the
// first row, and an empty table gives an empty code and so an empty card.
void Schede_imballi::Carica_scheda()
{
    Tabella &sel = Sel();
    int n = 0;
    for (sel.GoTop(); !sel.Eof() && n < m_riga_sel; sel.Skip())
        ++n;
    if (sel.Eof()) {
        sel.GoTop();
        m_riga_sel = 0;
    }
    m_imballo = sel.Eof() ? QString() : sel.GetTrimString("IMBALLO");
    m_descrizione = sel.Eof() ? QString() : sel.GetTrimString("DESCIMB");
    if (!m_kind.clienti) {
        SB_INFO->setPanelText(0, QStringLiteral(" Caricamento dati in corso ..."));
        SB_INFO->setPanelText(1, QStringLiteral(" ") + m_imballo + QStringLiteral(" - ") + m_descrizione);
    }
    // A change of packaging or customer goes back to the selected year, because Mov holds that
    // year alone. TB_SUEGIUClick also relies on this when it returns to that year or when another
    // year fails.
    m_anno_mostrato = m_anno_selezionato;
    LB_D_ANNOSEL->setText(QString::number(m_anno_mostrato));
    Tabella &mov = Mov();
    mov.SetOrder(1);
    // The key must equal the start of order 1: the customer per customer, then the code in upper
    // case padded to three places. Customer 12, 345 with code "A1" gives "  12 345A1 ". Without
    // the padding "A1" would also match codes such as "A12". The date that follows in the index is
    // left out, so all dates match.
    const QString k =
        (m_kind.clienti ? chiave_conto(m_mmcc, m_ssss) : QString()) + m_imballo.toUpper().leftJustified(3, u' ');
    mov.SetScope(k, k);
    Mostra_scheda(mov);
    if (!m_kind.clienti) {
        SB_INFO->setPanelText(0, QStringLiteral(" ") + m_imballo + QStringLiteral(" / ") + m_descrizione);
        SB_INFO->setPanelText(1, QStringLiteral(" "));
    }
}

// Puts the rows of t on the card, whether it is Mov with its scope or the table of another year.
// Grouping by type is done by the grid, so changing it needs no new calculation.
void Schede_imballi::Mostra_scheda(Tabella &t)
{
    std::vector<int> gruppi;
    if (m_per_tipo)
        gruppi.push_back(m_lis->Colonna(QStringLiteral("DESCTIPO")));
    m_lis->Carica(t, gruppi);
    t.GoTop();
    LB_D_ARTICOLO->setText(QStringLiteral(" ") + m_imballo + QStringLiteral("\n ") + m_descrizione.toLower());
    // The balance is the same on every row of a card, so the first row is enough. The table is
    // moved to the top for this after the grid has been loaded; a card without rows shows 0.
    const double g = t.Eof() ? 0 : t.GetDouble(m_kind.clienti ? "CLIIMBGIA" : "IMBGIA");
    LB_D_GIACENZA->setText(Formatta_picture(g, {.picture = kQta, .decimali = 0}).trimmed());
    m_lis->griglia->expandAll();
    m_lis->griglia->setCurrentIndex(m_lis->griglia->model()->index(0, 0));
}

// Per customer the sums are narrowed to the current customer, which also undoes the order and the
// full view set by TB_RIETOTClick. Per code the table is shown whole.
void Schede_imballi::Carica_riepilogo()
{
    Tabella &r = Rie();
    if (m_kind.clienti) {
        r.SetOrder(1);
        r.SetScope(chiave_conto(m_mmcc, m_ssss), chiave_conto(m_mmcc, m_ssss));
    }
    m_imb->Carica(r);
    m_imb->griglia->setCurrentIndex(m_imb->griglia->model()->index(0, 0));
}

// Guards the commands that work on one customer. True lets the caller go on; false means the
// message has been shown. Per code the two flags are never set, so it lets everything through.
bool Schede_imballi::Solo_singoli(bool riepilogo)
{
    if (riepilogo ? !m_riepilogo_tutti : !m_dettaglio_tutti)
        return true;
    Mostra_messaggio(
        riepilogo ? QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo su Riepilogo dei singoli Clienti.")
                  : QStringLiteral("ATTENZIONE !\n\nOperazione consentita solo su Dettagli dei singoli Clienti."));
    return false;
}

void Schede_imballi::TB_NEXTClick(bool avanti)
{
    if (!Risultato() || !Solo_singoli(false))
        return;
    Tabella &sel = Sel();
    int n = 0;
    // Counted anew at each call, because per customer the number of rows in the scope changes with
    // the customer.
    for (sel.GoTop(); !sel.Eof(); sel.Skip())
        ++n;
    if (n == 0)
        return;
    // Goes round at both ends. With 3 packagings, back from position 0 gives (0 + 3 - 1) % 3 = 2,
    // and forward from 2 gives 0. Adding n first keeps the left side of % from being negative.
    m_riga_sel = avanti ? (m_riga_sel + 1) % n : (m_riga_sel + n - 1) % n;
    Carica_scheda();
}

// Shows the same packaging one year earlier or later. The limits are m_minimo and the working
// year, the same as those of the year box; a step outside them does nothing.
void Schede_imballi::TB_SUEGIUClick(int passo)
{
    if (!Risultato() || !Solo_singoli(false))
        return;
    const int anno = m_anno_mostrato + passo;
    if (anno < m_minimo || anno > Sessione_corrente().Anno_lavoro)
        return;
    // The selected year is still in Mov with its ranges, so its card is simply loaded again.
    if (anno == m_anno_selezionato) {
        Carica_scheda();
        return;
    }
    const QString prima = SB_INFO->panelText(0);
    SB_INFO->setPanelText(1,
                          QStringLiteral(" Selezione Dati ") + QString::number(anno) + QStringLiteral(" in corso ..."));
    const QString cartella = Cartella_anno_lista(anno, {QStringLiteral("CLIENTI.DBF"), QStringLiteral("IMBALLI.DBF")},
                                                 QStringLiteral("movimenti"));
    QString errore;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A year without a folder fails here with errore still empty, so no message appears and the
    // card of the selected year comes back.
    const bool ok = !cartella.isEmpty() && Calcola_Movimenti_ANNI(anno, cartella, errore);
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, prima);
    SB_INFO->setPanelText(1, QString());
    if (!ok) {
        if (!errore.isEmpty())
            Mostra_messaggio(errore);
        Carica_scheda();
        return;
    }
    m_anno_mostrato = anno;
    // An empty year is not an error: the empty card is shown under its year and the message
    // explains it.
    Mostra_scheda(Ann());
    LB_D_ANNOSEL->setText(QString::number(anno));
    if (Ann().RecCount() == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAnno : ") + QString::number(anno) +
                         QStringLiteral("\n\nNell'anno selezionato non esistono movimenti."));
}

// Calculates one card for another year into the table given by Ann. The tables of the selected
// year are not touched, so going back to it costs nothing. Of the work files just the raw
// movements are shared, and these are no longer needed once the phases of Calcola_Movimenti have
// run.
bool Schede_imballi::Calcola_Movimenti_ANNI(int anno, const QString &cartella, QString &errore)
{
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella &ann = Ann();
    // An earlier visit to another year leaves this table open; it must be closed before its file
    // can be removed.
    if (ann.IsOpen())
        ann.Close();
    for (const QString &f : {QStringLiteral("_IMBXINI"), ann.Nome()})
        QFile::remove(QDir(area).filePath(f + QStringLiteral(".DBF")));
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Movimenti ") + QString::number(anno) +
                                 QStringLiteral(" in corso ..."));
    // The shown card's code (and customer) with the types, the selection's
    // customer and document; no range.
    Selezione_imballi s = Selezione(cartella);
    s.colonne = m_kind.clienti ? Selezione_imballi::Colonne::Schede_clienti : Selezione_imballi::Colonne::Schede;
    s.testi = Testi_tipo_imballo::Minuscoli;
    s.imballo = m_imballo;
    // m_mmcc and m_ssss are the customer of the row chosen in the grid, which may be any of those
    // found, while the customer from Selezione is the one typed in the selection.
    if (m_kind.clienti) {
        s.mmcc_scheda = m_mmcc;
        s.ssss_scheda = m_ssss;
    }
    SqlConnection c;
    Prepara_connessione_archivi(c);
    Parametri_sql p;
    const QString ini = Percorso_tabella_sql(area, QStringLiteral("_IMBXINI"));
    // Per code no phase texts.
    const auto fase = [this](const char *testo) {
        if (m_kind.clienti)
            SB_INFO->setPanelText(0, QString::fromLatin1(testo));
    };
    fase(" FASE 1 di 2");
    c.setIntoHints(Colonne_imballi(s));
    if (!c.connect() || !c.exec(Istruzione_imballi(s, ini, p), nullptr, p.Valori())) {
        errore =
            QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti 1.\nFine Lavoro.\n\n") + c.lastError();
        return false;
    }
    fase(" FASE 2 di 2");
    Colonne_into h;
    h.Testo(QStringLiteral("RAG_SOC"), 110)
        .Numero(QStringLiteral("CLIIMBGIA"), 10, 0)
        .Numero(QStringLiteral("CLICON"), 1, 0);
    c.setIntoHints(h.Elenco());
    if (!c.exec(Fase_clienti(Percorso_tabella_sql(area, ann.Nome()), ini, cartella))) {
        errore =
            QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti 3.\nFine Lavoro.\n\n") + c.lastError();
        return false;
    }
    c.disconnect();
    // No index is made on this table. It holds a single packaging, and the ORDER BY of
    // Fase_clienti has already written its rows by date and number.
    if (!Apri_file_tabella(ann, true, ann.Nome() + QStringLiteral(".DBF"), {}, area, false)) {
        errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura File Dettagli.\nFine Lavoro.");
        return false;
    }
    return true;
}

// Groups the card by movement type; TB_DATAClick takes the grouping away. Each does nothing when
// the card is already in its state, so the grid is not loaded again without need.
void Schede_imballi::TB_TIPOClick()
{
    if (!Risultato() || !Solo_singoli(false) || m_per_tipo)
        return;
    m_per_tipo = true;
    // The table follows the year on screen, so the grouping changes without leaving another year's
    // card.
    Mostra_scheda(m_anno_mostrato == m_anno_selezionato ? Mov() : Ann());
    m_lis->griglia->setFocus();
}

void Schede_imballi::TB_DATAClick()
{
    if (!Risultato() || !Solo_singoli(false) || !m_per_tipo)
        return;
    m_per_tipo = false;
    Mostra_scheda(m_anno_mostrato == m_anno_selezionato ? Mov() : Ann());
    m_lis->griglia->setFocus();
}

void Schede_imballi::TB_SELARTClick()
{
    if (!Risultato() || !Solo_singoli(false))
        return;
    Tabella &sel = Sel();
    const int prima = m_riga_sel;
    Parametri_lista r{
        .titolo = QStringLiteral("Imballi selezionati"),
        .colonne = {
            {.campo = QStringLiteral("IMBALLO"), .didascalia = QStringLiteral("Codice"), .larghezza = 80},
            {.campo = QStringLiteral("DESCIMB"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 450}}};
    sel.GoTop();
    if (Apri_lista(sel, r)) {
        // The list leaves the table on the chosen record, but Carica_scheda works with positions.
        // The rows are counted up to that record: if record 17 is the third in the scope,
        // m_riga_sel becomes 2.
        const uint32_t scelto = sel.RecNo();
        int n = 0;
        for (sel.GoTop(); !sel.Eof() && sel.RecNo() != scelto; sel.Skip())
            ++n;
        m_riga_sel = n;
        Carica_scheda();
    } else {
        m_riga_sel = prima;
    }
    m_lis->griglia->setFocus();
}

// Switches the card page between the current customer and all customers. The flag is changed first
// because _IMBXCLIAfterScroll and Solo_singoli read it.
void Schede_imballi::TB_DETTOTClick()
{
    if (!Risultato() || !m_kind.clienti)
        return;
    m_dettaglio_tutti = !m_dettaglio_tutti;
    TB_DETTOT->setText(m_dettaglio_tutti ? QStringLiteral(" Dettaglio Singolo") : QStringLiteral(" Dettaglio Totale"));
    TB_DETTOT->setToolTip(m_dettaglio_tutti ? QStringLiteral(" Visualizza il dettaglio Cliente")
                                            : QStringLiteral(" Visualizza il dettaglio di tutti i Clienti"));
    if (!m_dettaglio_tutti) {
        m_lis->griglia->setFooterVisible(true);
        // Reloads the current customer's first packaging; Carica_scheda then puts back order 1 and
        // the scope removed below.
        _IMBXCLIAfterScroll();
        return;
    }
    Tabella &mov = m_lavoro->zmov;
    // All movements by name, packaging and date. The rows have to arrive in the order of the two
    // group levels, which is what order 2 gives. The selected year is shown again, since the total
    // exists for that year alone.
    mov.ClearScope();
    mov.SetOrder(2);
    m_per_tipo = false;
    m_lis->griglia->setFooterVisible(false);
    m_lis->Carica(mov, {m_lis->Colonna(QStringLiteral("RAG_SOC")), m_lis->Colonna(QStringLiteral("GROUPIMB"))});
    m_lis->griglia->expandAll();
    m_anno_mostrato = m_anno_selezionato;
    LB_D_ANNOSEL->setText(QString::number(m_anno_mostrato));
}

// The same switch for the summary page, with a flag of its own. Going back to one customer also
// reloads the card, unless that page is showing the total, and so returns it to the customer's
// first packaging.
void Schede_imballi::TB_RIETOTClick()
{
    if (!Risultato() || !m_kind.clienti)
        return;
    m_riepilogo_tutti = !m_riepilogo_tutti;
    TB_RIETOT->setText(m_riepilogo_tutti ? QStringLiteral(" Riepilogo Singolo") : QStringLiteral(" Riepilogo Totale"));
    TB_RIETOT->setToolTip(m_riepilogo_tutti ? QStringLiteral(" Visualizza il riepilogo Cliente")
                                            : QStringLiteral(" Visualizza il riepilogo di tutti i Clienti"));
    if (!m_riepilogo_tutti) {
        _IMBXCLIAfterScroll();
        return;
    }
    Tabella &r = m_lavoro->zrie;
    r.ClearScope();
    // Order 2 of the sums is by name, so each customer's rows stand together for the group level.
    r.SetOrder(2);
    m_imb->Carica(r, {m_imb->Colonna(QStringLiteral("RAG_SOC"))});
    m_imb->griglia->expandAll();
}

QString Schede_imballi::Testo_periodo_selezione() const
{
    return Testo_periodo(ME_DATAINI->date(), ME_DATAFIN->date());
}

// Depends on the record where _IMBXCLIAfterScroll left the customers' table. The name already
// includes the customer's code.
QString Schede_imballi::Nome_cliente() const
{
    Tabella &x = m_lavoro->xcli;
    return x.IsOpen() && !x.Eof() ? x.GetTrimString("RAG_SOC") : QString();
}

// The common path of the prints: choose the model, load it, add the print date to the caller's
// labels, print. When the model cannot be loaded nothing is printed and false comes back. The tag
// is set after loading, so that it lands on the layout about to be printed.
bool Schede_imballi::Stampa_righe(report::Pipeline &righe, const QString &modello, std::function<QByteArray()> interno,
                                  std::vector<std::pair<QString, QString>> etichette, int tag)
{
    Cambia_modello(modello, std::move(interno), {});
    if (!Carica_modello(false))
        return false;
    etichette.emplace_back(QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->text());
    Report().layout().tag = tag;
    return Stampa_lista(Report(), righe, Ditta(), etichette, false);
}

void Schede_imballi::TB_REPORTClick()
{
    if (!Risultato())
        return;
    // The period belongs to the selected year. A card of another year is calculated without a
    // range, so its period label is left empty.
    const bool selezionato = m_anno_mostrato == m_anno_selezionato;
    const bool clienti = m_kind.clienti;
    std::unique_ptr<report::MemoryPipeline> righe = m_lis->Pipeline(QStringLiteral("PP_STAMPA"));
    // The grouping by type as the rows' tag (the card per code: the report's).
    righe->tag = m_per_tipo ? 1 : 0;
    // The rows come from the grid, so the print shows the same card, year and grouping as the
    // screen. The last argument means different things: per customer 1 stands for all customers,
    // per code 1 stands for grouped by type.
    Stampa_righe(
        *righe, m_kind.modello_scheda, [clienti] { return Layout_dettaglio(clienti); },
        {{QStringLiteral("LBS_IMBALLO"),
          clienti ? QStringLiteral(" ")
                  : QStringLiteral(" ") + m_imballo + QStringLiteral(" / ") + m_descrizione + QStringLiteral(" ")},
         {QStringLiteral("LBS_GIACENZA"), QStringLiteral("Giacenza : ") + LB_D_GIACENZA->text()},
         {QStringLiteral("LBS_INTETIPO"), QStringLiteral("ANNO ") + QString::number(m_anno_mostrato)},
         {QStringLiteral("LBS_INTE"), selezionato ? Testo_periodo_selezione() : QString()}},
        clienti ? (m_dettaglio_tutti ? 1 : 0) : (m_per_tipo ? 1 : 0));
    m_lis->griglia->expandAll();
    m_lis->griglia->setFocus();
}

// Prints the summary as the grid shows it; tag 1 stands for all customers. The year is the
// selected one, whatever year the card page is showing, since the sums exist for that year alone.
void Schede_imballi::TB_RIEPILOGOClick()
{
    if (!Risultato())
        return;
    const bool clienti = m_kind.clienti;
    std::unique_ptr<report::MemoryPipeline> righe = m_imb->Pipeline(QStringLiteral("PP_STAMPA"));
    Stampa_righe(
        *righe, m_kind.modello_riepilogo, [clienti] { return Layout_riepilogo(clienti); },
        {{QStringLiteral("LBS_INTETIPO"), QStringLiteral("ANNO ") + QString::number(m_anno_selezionato)},
         {QStringLiteral("LBS_INTE"), Testo_periodo_selezione()}},
        m_riepilogo_tutti ? 1 : 0);
    m_imb->griglia->setFocus();
}

void Schede_imballi::TB_PRINTClick_completa()
{
    if (!Risultato() || m_kind.clienti)
        return;
    // Every card of the selected year: the movements by description, code
    // and date, streamed from the work table in that order.
    Tabella &mov = Mov();
    mov.ClearScope();
    mov.SetOrder(2);
    mov.GoTop();
    std::unique_ptr<report::MemoryPipeline> righe = Righe_tabella_stampa(mov, {});
    Stampa_righe(
        *righe, m_kind.modello_completo, [] { return Layout_completo(); },
        {{QStringLiteral("LBS_INTETIPO"), QStringLiteral("ANNO ") + QString::number(m_anno_selezionato)},
         {QStringLiteral("LBS_INTE"), Testo_periodo_selezione()}},
        0);
    // Printing took the scope off the movements and left them in order 2. Loading the card puts
    // both back; without it the table would still stand on all packagings.
    Carica_scheda();
    (DX_DOCUMENTO->currentWidget() == dxTS_RIEPILOGO ? m_imb : m_lis)->griglia->setFocus();
}

// Chooses which model the designer opens. The answers count from 1, so the extra first button
// shifts them per code: 1 complete, 2 card, 3 summary, against 1 card and 2 summary per customer.
// Any other answer falls to the summary.
void Schede_imballi::Image4DblClick()
{
    const bool clienti = m_kind.clienti;
    QStringList pulsanti{QStringLiteral("Lista"), QStringLiteral("Riepilogo")};
    if (!clienti)
        pulsanti.prepend(QStringLiteral("Completo"));
    const int scelta = Messaggio_pulsanti(QStringLiteral("Selezionare il modello"), QStringLiteral("Lista "), pulsanti);
    if (!clienti && scelta == 1)
        Cambia_modello(m_kind.modello_completo, [] { return Layout_completo(); }, {});
    else if (scelta == (clienti ? 1 : 2))
        Cambia_modello(m_kind.modello_scheda, [clienti] { return Layout_dettaglio(clienti); }, {});
    else
        Cambia_modello(m_kind.modello_riepilogo, [clienti] { return Layout_riepilogo(clienti); }, {});
    // True in the same cases as the last branch above: answer 2 per customer, 3 per code. It is
    // set before the base opens the designer, so that Pipeline_designer offers the table that fits
    // the model.
    m_designer_riepilogo = scelta != 1 && (clienti || scelta != 2);
    Lista_stampa::Image4DblClick();
}

// Gives the designer real rows when a result is on screen, read from the table with its present
// order and scope. On the selection page, or with the table closed, it returns a null pointer.
std::unique_ptr<report::Pipeline> Schede_imballi::Pipeline_designer()
{
    Tabella &t = m_designer_riepilogo ? Rie() : Mov();
    if (!Risultato() || !t.IsOpen())
        return {};
    t.GoTop();
    return report::tablePipeline(QStringLiteral("PP_STAMPA"), t);
}

// Exports what the grid shows; tag 2 is the summary, any other value the card. The title of a
// single card carries the year on screen, while summaries and the total of all customers carry the
// selected year.
void Schede_imballi::TB_EXCELClick_tag(int tag)
{
    if (!Risultato())
        return;
    const QString anno = QString::number(m_anno_selezionato);
    if (!m_kind.clienti) {
        if (tag == 2)
            Esporta_griglia_excel(QStringLiteral("Schede Imballi - Riepilogativa ") + anno, *m_imb->griglia, SB_INFO);
        else
            Esporta_griglia_excel(m_imballo.trimmed() + QStringLiteral(" - Scheda Imballo ") +
                                      QString::number(m_anno_mostrato),
                                  *m_lis->griglia, SB_INFO);
        return;
    }
    if (tag == 2) {
        const QString titolo = m_riepilogo_tutti
                                   ? QStringLiteral("Clienti - Schede Imballi Riepilogativa - ") + anno
                                   : Nome_cliente() + QStringLiteral(" - Schede Imballi Riepilogativa - ") + anno;
        Esporta_griglia_excel(titolo, *m_imb->griglia, SB_INFO);
        return;
    }
    const QString titolo = m_dettaglio_tutti ? QStringLiteral("Clienti Scheda Imballo - ") + anno
                                             : Nome_cliente() + QStringLiteral(" - Scheda Imballo - ") + m_imballo +
                                                   QStringLiteral(" - ") + QString::number(m_anno_mostrato);
    Esporta_griglia_excel(titolo, *m_lis->griglia, SB_INFO);
}

// Turns the current customer's positive quantities into the texts of a sales invoice and of a
// packaging movement, and passes both to the vendita hook. A single customer is required because
// the hook takes one customer code and the rows are read through that customer's scope.
void Schede_imballi::TB_FATVENClick()
{
    if (!Risultato() || !m_kind.clienti)
        return;
    if (!Solo_singoli(true))
        return;
    const auto &vendita = Ganci_lib().vendita_imballi;
    // A first call without customer and texts asks whether the sale can go ahead; when the hook is
    // not set or answers false, nothing is collected.
    if (!vendita || !vendita(0, 0, {}, {}))
        return;
    QString fattura, movimento;
    Tabella &r = m_lavoro->zrie;
    for (r.GoTop(); !r.Eof(); r.Skip()) {
        // Lets the windows repaint during the loop but holds back keys and clicks, so the user
        // cannot change customer and move the scope under the rows being read.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // This is the balance of the selected movements, so the ranges and types chosen affect
        // what is invoiced. Quantities of 0 or below are left out: of 5, 0 and -2, just the 5 is
        // passed on.
        const int q = int(r.GetDouble("QTA_G"));
        if (q <= 0)
            continue;
        const Voce_imballo v{.codice = r.GetTrimString("IMBALLO"),
                             .descrizione = r.GetTrimString("DESCIMB"),
                             .um = r.GetTrimString("UM"),
                             .iva = r.GetTrimString("ALIQUOTA"),
                             .quantita = q,
                             .prezzo = r.GetDouble("PREZZO")};
        fattura += Voce_fattura_imballo(v);
        movimento += Voce_movimento_imballo(v);
    }
    r.GoTop();
    if (fattura.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il Cliente non ha Imballi con Giacenza da fatturare."));
        return;
    }
    vendita(m_mmcc, m_ssss, fattura, movimento);
}

// Handles the keys that mean something else once a result is shown; the rest goes to the base
// class. Returning true tells the caller the key is used up.
bool Schede_imballi::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (Risultato()) {
        const int k = e->key();
        if (k == Qt::Key_F4) {
            Azzera_variabili();
            return true;
        }
        // F10 starts the calculation from the selection, so with a result on screen it is
        // swallowed.
        if (k == Qt::Key_F10)
            return true;
        if ((k == Qt::Key_F5 || k == Qt::Key_F6) && w == m_lis->griglia) {
            // Both commands are shown or hidden together, so testing one is enough. The keys are
            // used up even when hidden, and work only from the movements' grid.
            if (TB_NEXT->isVisible())
                TB_NEXTClick(k == Qt::Key_F6);
            return true;
        }
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m_kind.clienti) {
            // Enter moves between the customers and the rows beside them, in both directions on
            // each page. Per code there are no customer grids, and the test above keeps the null
            // pointers from being read.
            const std::pair<QWidget *, QWidget *> giro[] = {{m_lis->griglia, m_rag->griglia},
                                                            {m_rag->griglia, m_lis->griglia},
                                                            {m_cli->griglia, m_imb->griglia},
                                                            {m_imb->griglia, m_cli->griglia}};
            for (const auto &[da, a] : giro)
                if (w == da) {
                    a->setFocus();
                    return true;
                }
        }
    }
    return Lista_stampa::inputKeyDown(w, e);
}

} // namespace vorn
