/*
 * Builds the supplier order list: a search form, a grid of orders, a grid with the lines of the
 * order in focus and a read-only page with its header. The constructor hands tables, filter
 * fields, columns and print data to the base class, which supplies the shared filters and
 * commands. Istruzione turns the filters into one SQL statement with its values, and the rows it
 * yields feed the upper grid. Righe_dettaglio reads the lines of a row and also refreshes the
 * header page through visualizzaordine, so both follow the same focus. The table objects in m_t
 * are shared by the list, the header page and the printout, so a move of the cursor in one place
 * is seen in the others.
 */
#include "reports/per_numero/u_ssordfnum.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/ordini/residui_righe.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

// The constructor does not set this pointer; the destructor clears it when it refers to the form
// being destroyed.
TFM_SSORDFNUM *FM_SSORDFNUM = nullptr;

// Defined here and only declared in the class, so the header needs no complete table type. The
// form owns the objects through m_t, and the base class and the printout receive references or
// pointers to them.
struct TFM_SSORDFNUM::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, condpag{QStringLiteral("CONDPAG")},
        desccom{QStringLiteral("DESCCOM")}, fornitor{QStringLiteral("FORNITOR")}, ordfor{QStringLiteral("ORDFOR")},
        ordmovf{QStringLiteral("ORDMOVF")}, causamag{QStringLiteral("CAUSAMAG")};
};

// The base constructor runs before m_t exists, so it gets only plain settings; the tables follow
// in the body through Tabelle_lista and Stampa_righe_ordine. The names in file_anno cover the same
// five tables that Tabelle_anno returns, so a table added to one belongs in the other too.
// Layout_interno is passed as a plain function pointer, which is why it is static.
TFM_SSORDFNUM::TFM_SSORDFNUM(QWidget *owner)
    : Ordini_numero(owner, {.nome = QStringLiteral("FM_SSORDFNUM"),
                            .soggetti = QStringLiteral("Fornitori"),
                            .lettera = QLatin1Char('F'),
                            .pagina = QStringLiteral("Lista Ordini"),
                            .file_anno = {QStringLiteral("ORDFOR.DBF"), QStringLiteral("ORDMOVF.DBF"),
                                          QStringLiteral("FORNITOR.DBF"), QStringLiteral("CONDPAG.DBF"),
                                          QStringLiteral("ARTICOLI.DBF")},
                            .documento = Lista_documenti::OrdiniFornitori,
                            .interno = &TFM_SSORDFNUM::Layout_interno,
                            .anno = false,
                            .causali = false}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle_lista(m_t->ordfor, m_t->causamag, &m_t->condpag);
    testo_consegna = QStringLiteral("ATTENZIONE ! Selezione date di consegna prevista errata.");
    Campi_sigla_stato({QStringLiteral("Tutti"), QStringLiteral("Inserito"), QStringLiteral("Parzialmente evaso"),
                       QStringLiteral("Inserito e Parzialmente evaso"), QStringLiteral("Evaso")});
    // The expected delivery fields are inherited, while the actual delivery pair below is declared
    // by this class. That is why the second pair has its own check in Controlli_ulteriori and its
    // own condition in Istruzione.
    Campi_date(ME_DATACONINI, ME_DATACONFIN, "ME_DATACONINI", "ME_DATACONFIN",
               QStringLiteral("Data consegna prevista iniziale"), QStringLiteral("Data consegna prevista finale"));
    Campi_date(ME_DATAEFFINI, ME_DATAEFFFIN, "ME_DATAEFFINI", "ME_DATAEFFFIN",
               QStringLiteral("Data consegna effettiva iniziale"), QStringLiteral("Data consegna effettiva finale"));
    Campi_cliente_fornitore(&m_t->fornitor);
    Campo_commessa(
        {{.campo = QStringLiteral("COMMESSA"),
          .didascalia = QStringLiteral("Numero"),
          .larghezza = 70,
          .ordine = 1,
          .chiave = QStringLiteral("STR(°,7)")},
         {.campo = QStringLiteral("DESCRIZION"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 200}});
    BTR_COMMESSA->setToolTip(QStringLiteral("Ricerca la commessa"));
    Campi_lista_ordini(QStringLiteral("Fornitore"),
                       {QStringLiteral("Data Consegna Prevista"), QStringLiteral("Data Consegna Effettiva")});

    const QString g = QStringLiteral("DBG_LIS");
    // The third argument is the position of the column's band in the list bande further down,
    // counted from 0: MMCC has 1 and so stands under FORNITORE, DATACON has 4 and stands under
    // DATA CONSEGNA. Inserting a band in the middle means renumbering the columns after it. The
    // lambda holds g by reference and is used only inside the constructor.
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    std::vector<ui::GridColumn> lis = Colonne_testa(g);
    lis.push_back(col("MMCC", "mc", 1, 'N', 40, "@ZE 9999"));
    lis.push_back(col("SSSS", "ss", 1, 'N', 40, "@ZE 9999"));
    // RAG_SOC here and DESCCOND below are not columns of the order table: they are aliases given
    // in the SELECT of Istruzione, and the names must stay equal in both places.
    lis.push_back(col("RAG_SOC", "ragione sociale", 1, 'C', 220));
    Colonne_totali(lis, g, 2);
    // Elements of an initializer list are const, so the loop takes each column by value and then
    // moves that copy into lis.
    for (ui::GridColumn c :
         {col("PAGAMENTO", "codice", 3, 'N', 45, "@ZE 999"), col("DESCCOND", "descrizione", 3, 'C', 180),
          Colonna_senza_zeri(g, "SCONTOPAG", QStringLiteral("% sconto"), 3, 55, QStringLiteral("@ZE 99,99")),
          col("DATACON", "prevista", 4, 'D', 80), col("DATAEFF", "effettiva", 4, 'D', 80),
          col("DATAULT", "ultima", 4, 'D', 80), col("NOTE", "note", 5, 'C', 160),
          col("COMMESSA", "commessa", 5, 'N', 70, "@ZE 9999999"), col("ROWID", "rowid", 5, 'C', 10)})
        lis.push_back(std::move(c));
    // The names given here refer to columns already in lis, hence the call after the last
    // push_back.
    Piedi_e_gruppi(lis,
                   {QStringLiteral("TGEN"), QStringLiteral("TIMP"), QStringLiteral("TIVA"), QStringLiteral("TMER"),
                    QStringLiteral("TSCO"), QStringLiteral("TSPE"), QStringLiteral("TNET")},
                   {QStringLiteral("DATA"), QStringLiteral("STATOORDINE"), QStringLiteral("RAG_SOC"),
                    QStringLiteral("DESCCOND"), QStringLiteral("DATACON"), QStringLiteral("DATAEFF"),
                    QStringLiteral("COMMESSA")},
                   {QStringLiteral("ROWID")});
    std::vector<ui::GridBand> bande{{QStringLiteral(" Lista ORDINI")}, {QStringLiteral("FORNITORE")},
                                    {QStringLiteral("TOTALE")},        {QStringLiteral("PAGAMENTO")},
                                    {QStringLiteral("DATA CONSEGNA")}, {QString()}};
    const QString d = QStringLiteral("DBG_ORD");
    std::vector<ui::GridColumn> det = Colonne_righe(d, {}, QStringLiteral("3"), 45);
    det.push_back(Colonna_lista(d, "CONSEGNA", QStringLiteral("Data"), 7, 'D', 80));
    det.push_back(Colonna_lista(d, "NOTE", QStringLiteral("Note"), 8, 'C', 160));
    // Both column vectors and the bands are moved into the grids, so lis, det and bande must not
    // be used after this call. Bands 7 and 8 of the two columns just added have to agree with the
    // places Bande_righe gives to the two extra bands passed here.
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
                    std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det),
                                                      Bande_righe(QStringLiteral("Codici di Magazzino"),
                                                                  {{QStringLiteral("Consegna il")}, {QString()}})));

    // The header of the order in focus, read only.
    QVBoxLayout *v = Pagina("dxTS_DETTAGLIO", QStringLiteral("Dati Ordine"));
    // Must be set before the lambdas below are called, since they create their widgets with this
    // page as parent.
    dxTS_DETTAGLIO = v->parentWidget();
    auto *campi = new QFormLayout;
    v->addLayout(campi);
    // Creates a read-only field and records it in m_vista. The object name is the key by which
    // visualizzaordine finds it again, so a changed name here must change there too. The vector
    // does not own the fields; their Qt parent does.
    auto testo = [this](const char *nome, int caratteri) {
        auto *e = new QLineEdit(dxTS_DETTAGLIO);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setMinimumWidth(ui::widthForChars(e, caratteri));
        m_vista.push_back(e);
        return e;
    };
    // The widgets in the braced list are created from left to right, which also gives the page its
    // default tab order.
    auto coppia = [&](const QString &titolo, std::initializer_list<QWidget *> w) {
        auto *h = new QHBoxLayout;
        for (QWidget *x : w)
            h->addWidget(x);
        h->addStretch(1);
        campi->addRow(titolo, h);
    };
    auto etichetta = [this](const char *nome) {
        auto *l = new QLabel(dxTS_DETTAGLIO);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    // Built by hand because it is an AlignEdit with a member of its own, but it still goes into
    // m_vista, so that it is filled by name like the other fields.
    AE_NUMERO = new ui::AlignEdit(dxTS_DETTAGLIO, QStringLiteral("AE_NUMERO"));
    AE_NUMERO->setReadOnly(true);
    AE_NUMERO->setMinimumWidth(ui::widthForChars(AE_NUMERO, 8));
    m_vista.push_back(AE_NUMERO);
    LB_D_STATO = etichetta("LB_D_STATO");
    coppia(QStringLiteral("Numero"),
           {AE_NUMERO, new QLabel(QStringLiteral("Data"), dxTS_DETTAGLIO), testo("ME_DATA", 10),
            new QLabel(QStringLiteral("Sigla"), dxTS_DETTAGLIO), testo("ED_SIGLA_ORD", 4), LB_D_STATO});
    coppia(QStringLiteral("Fornitore"), {testo("AE_S_MMCC", 5), testo("AE_S_SSSS", 5), testo("ED_FORNITORE", 40)});
    coppia(QStringLiteral("Commessa"), {testo("AE_S_COMMESSA", 8)});
    LB_D_PAGAMENTO = etichetta("LB_D_PAGAMENTO");
    coppia(QStringLiteral("Tipo pagamento"), {testo("AE_PAGAMENTO", 4), LB_D_PAGAMENTO});
    coppia(QStringLiteral("% Sconto pagamento"), {testo("AE_SCONTOPAG", 6)});
    coppia(QStringLiteral("Alle cortese att.ne"), {testo("ED_CORTESE", 40)});
    coppia(QStringLiteral("Ns. riferim./Porto"), {testo("ED_NSRIF", 40)});
    coppia(QStringLiteral("Vs. riferim./Corriere"), {testo("ED_VSRIF", 40)});
    coppia(QStringLiteral("Esenzione Iva"), {testo("ED_ESENZIONE", 40)});
    coppia(QStringLiteral("Note"), {testo("ED_NOTE", 60)});
    // Adding a widget to the layout of the box makes the box its parent in place of the page.
    // Lookups therefore go through m_vista and not through the direct children of the page.
    auto gruppo = [&](const QString &titolo, std::initializer_list<std::pair<QString, QWidget *>> w) {
        auto *b = new QGroupBox(titolo, dxTS_DETTAGLIO);
        auto *h = new QHBoxLayout(b);
        for (const auto &[t, x] : w) {
            if (!t.isEmpty())
                h->addWidget(new QLabel(t, b));
            h->addWidget(x);
        }
        h->addStretch(1);
        v->addWidget(b);
    };
    gruppo(QStringLiteral(" Date di Consegna "), {{QStringLiteral("Prevista"), testo("ME_DATACON", 10)},
                                                  {QStringLiteral("Ultima"), testo("ME_DATAULT", 10)},
                                                  {QStringLiteral("Effettiva"), testo("ME_DATAEFF", 10)}});
    gruppo(QStringLiteral(" Riferimento Preventivo Fornitore     "),
           {{QString(), testo("AE_OFFNUM", 8)}, {QString(), testo("ME_OFFDAT", 10)}});
    // The order of the entries matters: visualizzaordine selects 0 for "No" and 1 for "Si".
    // Disabled because the page only shows data.
    CB_PAGATO = new QComboBox(dxTS_DETTAGLIO);
    CB_PAGATO->setObjectName(QStringLiteral("CB_PAGATO"));
    CB_PAGATO->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    CB_PAGATO->setEnabled(false);
    gruppo(QStringLiteral(" Dati Contabili "), {{QStringLiteral("Acconto"), testo("AE_ACCONTO", 14)},
                                                {QStringLiteral("Pagato"), CB_PAGATO},
                                                {QStringLiteral("Note"), testo("ED_NOTECON", 40)}});
    v->addStretch(1);
    // Print and Excel act on the list, so they are hidden while the header page is in front and
    // come back on any other page. Without a result the handler leaves the commands as they are.
    // With this as context object, Qt drops the connection when the form is destroyed.
    QObject::connect(DX_DOCUMENTO, &QTabWidget::currentChanged, this, [this](int) {
        if (!Risultato())
            return;
        const bool dati = DX_DOCUMENTO->currentWidget() == dxTS_DETTAGLIO;
        Mostra_comando(TB_PRINT, !dati);
        Mostra_comando(TB_EXCEL, !dati);
        if (dati)
            AE_NUMERO->setFocus();
    });

    Stampa_righe_ordine(m_t->ordmovf, QStringLiteral("ORDMOVF"), m_t->fornitor, QStringLiteral("FORNITOR"),
                        m_t->articoli);
    resize(1000, 700);
}

int TFM_SSORDFNUM::Lista_clienti(Tabella &t)
{
    // The suppliers in the generic list, from the typed pair.
    return Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Fornitori"), QStringLiteral("Fornitore"), true);
}

// Has to be defined in this file, where Tabelle is complete, because unique_ptr needs the full
// type to delete it. The global is cleared only if it points to this very form, so closing a
// second instance leaves the pointer to the first intact.
TFM_SSORDFNUM::~TFM_SSORDFNUM()
{
    if (FM_SSORDFNUM == this)
        FM_SSORDFNUM = nullptr;
}

// The pointers lead into m_t and stay valid as long as the form lives; the caller does not own
// them. DESCCOM is left out because formShow passes it to Apri_ordini, and CAUSAMAG is not among
// the tables of the year either.
std::vector<Tabella *> TFM_SSORDFNUM::Tabelle_anno()
{
    Tabelle &t = *m_t;
    return {&t.articoli, &t.condpag, &t.fornitor, &t.ordfor, &t.ordmovf};
}

// When the tables cannot be opened the form reports false and the filter fields are not reset.
bool TFM_SSORDFNUM::formShow()
{
    if (!Apri_ordini(m_t->desccom))
        return false;
    Azzera_variabili();
    return true;
}

// Adds the check on the actual delivery dates; the message for the expected ones was left in
// testo_consegna by the constructor.
bool TFM_SSORDFNUM::Controlli_ulteriori()
{
    return Date_in_ordine(ME_DATAEFFINI, ME_DATAEFFFIN,
                          QStringLiteral("ATTENZIONE ! Selezione date di consegna effettiva errata."), true);
}

// Overwrites both output arguments. The filter values travel apart from the text, as parameters in
// valori, and are not pasted into the statement.
void TFM_SSORDFNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // LEFT JOIN keeps an order in the list even when its supplier or payment code has no match;
    // the name or description is then null. CP.PAGAMENTO is renamed DESCCOND because O.* already
    // brings a PAGAMENTO column, the numeric code. The text ends with a space so that the WHERE
    // clause can follow directly.
    sql = QStringLiteral("SELECT O.*,O.ROWID AS ROWID,UPPER(K.RAG_SOC) AS RAG_SOC,") +
          Stato_ordine_sql(QStringLiteral("O")) + QStringLiteral(",CP.PAGAMENTO AS DESCCOND FROM ") +
          Tabella_sql(QStringLiteral("ORDFOR")) + QStringLiteral(" O LEFT JOIN ") +
          Tabella_sql(QStringLiteral("FORNITOR")) + QStringLiteral(" K ON O.MMCC=K.MMCC AND O.SSSS=K.SSSS LEFT JOIN ") +
          Pagamenti_sql() + QStringLiteral(" CP ON O.PAGAMENTO=CP.CODICE ");
    // The conditions in c gather their values in p, so p is declared first and is read only after
    // the last condition has been added. A condition added after c.Where() would be missing from
    // the text.
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Fissa(QStringLiteral("O.NUMERO IS NOT NULL"));
    // Every state but evaded: a blank or another letter counts as open.
    Condizioni_ordini(c, QStringLiteral("O"), QStringLiteral("%1<>'E'"));
    Intervallo_data(c, QStringLiteral("O.DATAEFF"), ME_DATAEFFINI, ME_DATAEFFFIN);
    sql += c.Where();
    sql += Ordinamento_ordini(true);
    valori = p.Valori();
}

// The lines come from the row passed in, whereas visualizzaordine takes its record from
// Record_corrente. The refresh of the header page is a side effect and does not alter the returned
// rows.
std::vector<ui::RowsetModel::Row> TFM_SSORDFNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    std::vector<ui::RowsetModel::Row> righe = Righe_ordine(m_t->ordmovf, riga);
    Metti_residui(righe);
    visualizzaordine();
    return righe;
}

// Compares the names one by one, upper and lower case being distinct, and returns null for an
// unknown name, so callers must test the result.
QLineEdit *TFM_SSORDFNUM::Campo_vista(const QString &nome) const
{
    for (QLineEdit *e : m_vista)
        if (e->objectName() == nome)
            return e;
    return nullptr;
}

// Copies the current order record into the fields of the header page. It moves the cursor of
// ORDFOR and, for the supplier, that of FORNITOR, and does not restore them.
void TFM_SSORDFNUM::visualizzaordine()
{
    // Record 0 means there is no order to show; the fields then keep their previous text.
    const uint32_t record = Record_corrente();
    if (record == 0)
        return;
    Tabella &o = m_t->ordfor;
    // Zero is shown as an empty field, since a missing number would otherwise read as a real code.
    // No decimals and no separators: 1234 gives "1234".
    const auto numero = [](double x) { return x == 0 ? QString() : QString::number(x, 'f', 0); };
    // Zero is empty here as well. Otherwise two decimals in the Italian style, so 1234.5 becomes
    // "1.234,50"; trimmed because the picture pads to its full width.
    const auto decimale = [](double x) {
        return x == 0 ? QString()
                      : Formatta_picture(x, {.picture = QStringLiteral("@E 999.999.999,99"), .decimali = 2}).trimmed();
    };
    try {
        o.Go(record);
        // A name without a field is skipped silently, so a misspelt name shows up only as a field
        // that stays empty.
        const auto metti = [this](const char *nome, const QString &t) {
            if (QLineEdit *e = Campo_vista(QString::fromLatin1(nome)))
                e->setText(t);
        };
        metti("AE_NUMERO", numero(o.GetDouble("NUMERO")));
        metti("ME_DATA", Data_testo(o.GetDate("DATA")));
        metti("ED_SIGLA_ORD", o.GetTrimString("SIGLA_ORD"));
        // The comparison ignores case and surrounding blanks. "p" gives "* Parzialmente Evaso *",
        // while a blank or unknown letter empties the label, asterisks included.
        const QString stato = o.GetTrimString("STATO").toUpper();
        const QString testo = stato == u"I"   ? QStringLiteral("Inserito")
                              : stato == u"P" ? QStringLiteral("Parzialmente Evaso")
                              : stato == u"E" ? QStringLiteral("Evaso")
                                              : QString();
        LB_D_STATO->setText(testo.isEmpty() ? QString() : QStringLiteral("* ") + testo + QStringLiteral(" *"));
        const int mmcc = int(o.GetLong("MMCC")), ssss = int(o.GetLong("SSSS"));
        metti("AE_S_MMCC", numero(mmcc));
        metti("AE_S_SSSS", numero(ssss));
        Tabella &f = m_t->fornitor;
        // The order must be chosen before Seek, which searches by the active index.
        f.SetOrder(1);
        // The key joins the two codes, each four characters wide. The search is skipped when
        // neither code is above zero, and the codes of the record found are compared again, so
        // that the name shown belongs to exactly this pair. Otherwise the name is emptied, which
        // also removes that of the order shown before.
        const bool trovato = (mmcc > 0 || ssss > 0) && f.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                             f.GetLong("MMCC") == mmcc && f.GetLong("SSSS") == ssss;
        metti("ED_FORNITORE", trovato ? f.GetTrimString("RAG_SOC") : QString());
        metti("AE_S_COMMESSA", numero(o.GetDouble("COMMESSA")));
        const int pagamento = int(o.GetLong("PAGAMENTO"));
        metti("AE_PAGAMENTO", numero(pagamento));
        // Cerca_pagamento receives the code and the table in c and leaves the description there.
        // It is called only for a code above zero; without a match the label is emptied.
        Numero_cercato c{.numero = pagamento, .tabella = &m_t->condpag};
        LB_D_PAGAMENTO->setText(pagamento > 0 && Cerca_pagamento(c) > 0 ? c.descrizione.trimmed() : QString());
        metti("AE_SCONTOPAG", decimale(o.GetDouble("SCONTOPAG")));
        // The field name is the column name with a prefix: NOTE goes to ED_NOTE and, in the next
        // loop, OFFDAT to ME_OFFDAT. A column added to a list needs a field created under that
        // name in the constructor. The temporary QByteArray lives until the call ends, so the
        // pointer is valid throughout.
        for (const char *t : {"CORTESE", "NSRIF", "VSRIF", "ESENZIONE", "NOTE", "NOTECON"})
            metti((QByteArray("ED_") + t).constData(), o.GetTrimString(t));
        for (const char *t : {"DATACON", "DATAULT", "DATAEFF", "OFFDAT"})
            metti((QByteArray("ME_") + t).constData(), Data_testo(o.GetDate(t)));
        metti("AE_OFFNUM", numero(o.GetDouble("OFFNUM")));
        metti("AE_ACCONTO", decimale(o.GetDouble("ACCONTO")));
        // Only "S", in either case, counts as paid; a blank or another letter shows "No".
        CB_PAGATO->setCurrentIndex(o.GetTrimString("PAGATO").toUpper() == u"S" ? 1 : 0);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

// Gives the printout its description of the filters as pairs of label name and text. The first
// line lists every range even when its fields are blank; the second names abbreviation, supplier
// and job only when they are set.
std::vector<std::pair<QString, QString>> TFM_SSORDFNUM::Etichette() const
{
    QString uno = QStringLiteral("Da Data : ") + ME_DATAINI->text() + QStringLiteral(" a Data : ") +
                  ME_DATAFIN->text() + QStringLiteral("  Da Numero : ") + AE_NUMEROINI->text() +
                  QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text() + QStringLiteral("  Da Consegna prevista : ") +
                  ME_DATACONINI->text() + QStringLiteral(" a Consegna prevista : ") + ME_DATACONFIN->text() +
                  QStringLiteral("  Da Consegna effettiva : ") + ME_DATAEFFINI->text() +
                  QStringLiteral(" a Consegna effettiva : ") + ME_DATAEFFFIN->text();
    QString due;
    if (!ED_SIGLA->text().trimmed().isEmpty())
        due += QStringLiteral("Sigla : ") + ED_SIGLA->text() + QStringLiteral("    ");
    // Both codes must be above zero here, whereas the header page looks up a supplier as soon as
    // one of them is.
    if (Mmcc() > 0 && Ssss() > 0)
        due += QStringLiteral("Fornitore : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        due += QStringLiteral("Commessa : ") + AE_COMMESSA->text() + QLatin1Char(' ');
    due += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   Tipo ordinamento : ") +
           CB_ORDINAMENTO->currentText();
    return {{QStringLiteral("LBS_INTE1"), uno}, {QStringLiteral("LBS_INTE2"), due}};
}

// The position in the list type box, so the order of its entries is what gives the number its
// meaning.
int TFM_SSORDFNUM::Tag() const
{
    return CB_TIPOLISTA->currentIndex();
}

// Returns the built-in layout and reads no form state. Every field bound in the bands must also be
// listed in its pipeline: DB_M_PREZZO, for instance, needs PREZZO in PP_ORDMOVF.
QByteArray TFM_SSORDFNUM::Layout_interno()
{
    // The second literal uses the delimiter ~ because the amount expression ends in a parenthesis
    // followed by a quote, which would close a plain raw string. That expression prints "Sconto
    // merce" for unit SM, "Omaggio" for OM or IM, and the formatted amount for other units. In the
    // formats of COLORE and TAGLIA the third section is a blank, so a zero is not printed.
    return Layout_ordini(
        QStringLiteral("LISTA ORDINI FORNITORI"),
        QStringLiteral(
            R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA_ORD,STATOORDINE,MMCC,SSSS,RAG_SOC,PAGAMENTO,DESCCOND,COMMESSA,SCONTOPAG,TIMP,TIVA,TGEN,DATACON,DATAEFF"/>
 <pipeline name="PP_ORDMOVF" fields="ARTICOLO,DESC,UM,IVA,QTAORD,QTACONS,PREZZO,IMPORTO,SCONTO1,SCONTO2,SCONTOLIST,CONSEGNA,COLORE,TAGLIA"/>
 <pipeline name="PP_FORNITOR" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
        QStringLiteral(R"~(  <label name="LBS_COMMESSA" x="14" y="5" w="18" h="4.5"><text>Commessa</text></label>
  <field name="DB_COMMESSA" x="33" y="5" w="15" h="4.5" pipeline="PP_STAMPA" field="COMMESSA"/>
  <label name="LBS_SCONTOPAG" x="50" y="5" w="25" h="4.5"><text>Sconto pag.</text></label>
  <field name="DB_SCONTOPAG" x="76" y="5" w="10" h="4.5" align="right" pipeline="PP_STAMPA" field="SCONTOPAG" format="#0.00"/>
  <label name="LBS_PREVISTA" x="100" y="5" w="18" h="4.5"><text>Prevista</text></label>
  <field name="DB_DATACON" x="119" y="5" w="19" h="4.5" pipeline="PP_STAMPA" field="DATACON"/>
  <label name="LBS_EFFETTIVA" x="145" y="5" w="18" h="4.5"><text>Effettiva</text></label>
  <field name="DB_DATAEFF" x="164" y="5" w="19" h="4.5" pipeline="PP_STAMPA" field="DATAEFF"/>
  <subreport name="PSR_ORDMOVF" x="10" y="10" w="260" h="0.5">
   <subreport-template pipeline="PP_ORDMOVF">
    <band kind="detail" height="5">
     <field name="DB_M_ARTICOLO" x="0" y="0" w="32" h="4.5" pipeline="PP_ORDMOVF" field="ARTICOLO"/>
     <field name="DB_M_DESC" x="33" y="0" w="66" h="4.5" pipeline="PP_ORDMOVF" field="DESC"/>
     <field name="DB_M_UM" x="100" y="0" w="8" h="4.5" pipeline="PP_ORDMOVF" field="UM"/>
     <field name="DB_M_IVA" x="109" y="0" w="8" h="4.5" pipeline="PP_ORDMOVF" field="IVA"/>
     <field name="DB_M_QTAORD" x="118" y="0" w="17" h="4.5" align="right" pipeline="PP_ORDMOVF" field="QTAORD" format="#0.###"/>
     <field name="DB_M_QTACONS" x="136" y="0" w="17" h="4.5" align="right" pipeline="PP_ORDMOVF" field="QTACONS" format="#0.###"/>
     <field name="DB_M_PREZZO" x="154" y="0" w="22" h="4.5" align="right" pipeline="PP_ORDMOVF" field="PREZZO" format="#,0.####"/>
     <field name="DB_M_SCONTO1" x="177" y="0" w="9" h="4.5" align="right" pipeline="PP_ORDMOVF" field="SCONTO1" format="#0.##"/>
     <field name="DB_M_SCONTO2" x="187" y="0" w="9" h="4.5" align="right" pipeline="PP_ORDMOVF" field="SCONTO2" format="#0.##"/>
     <field name="DB_M_SCONTOLIST" x="197" y="0" w="9" h="4.5" align="right" pipeline="PP_ORDMOVF" field="SCONTOLIST" format="#0.##"/>
     <field name="DB_M_IMPORTO" x="207" y="0" w="24" h="4.5" align="right" pipeline="PP_ORDMOVF" expression="IIF(UPPER(TRIM(PP_ORDMOVF.UM)) == &quot;SM&quot;, &quot;Sconto merce&quot;, IIF(UPPER(TRIM(PP_ORDMOVF.UM)) == &quot;OM&quot; .OR. UPPER(TRIM(PP_ORDMOVF.UM)) == &quot;IM&quot;, &quot;Omaggio&quot;, TRANSFORM(PP_ORDMOVF.IMPORTO, &quot;@E 9.999.999.999,99&quot;)))"/>
     <field name="DB_M_CONSEGNA" x="232" y="0" w="19" h="4.5" pipeline="PP_ORDMOVF" field="CONSEGNA"/>
     <field name="DB_M_COLORE" x="252" y="0" w="8" h="4.5" align="right" pipeline="PP_ORDMOVF" field="COLORE" format="#0;-#0; "/>
     <field name="DB_M_TAGLIA" x="261" y="0" w="8" h="4.5" align="right" pipeline="PP_ORDMOVF" field="TAGLIA" format="#0;-#0; "/>
    </band>
   </subreport-template>
  </subreport>
)~"),
        QStringLiteral("Totale generale"));
}

} // namespace vorn
