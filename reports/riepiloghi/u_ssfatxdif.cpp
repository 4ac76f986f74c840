/*
 * Compares the amount applied on each article line with its list amount and shows the differences
 * in a grid and a printed report. Istruzione reads the lines of FATMOV and MOVDET in an order that
 * keeps lines of one document, customer and VAT code together. Interroga runs it, then
 * Gruppi_in_lavoro walks the result once, sums each group into the work table _XDIF, and the grid
 * rows are read back from that table. Scostamento_listino gives the percentage for the rows and
 * the grid's totals, and the report layout carries the same formula as an expression.
 */
#include "reports/riepiloghi/u_ssfatxdif.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vorn {

TFM_SSFATXDIF *FM_SSFATXDIF = nullptr;

namespace {

const QColor kRossoChiaro(255, 210, 210); // 13816575
const QColor kVerde(192, 220, 192);       // 12639424, money green

// Amounts with two decimals, ratios without trailing zeros; zero blank.
QString importoDif(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}).trimmed();
}
QString rapportoDif(double v, const char *picture)
{
    return Formatta_picture(v, {.picture = QString::fromLatin1(picture), .decimali = 2, .strip = true}).trimmed();
}

// Reads the record c stands on, so the caller must have found the customer first.
QString nomeCliente(Tabella &c)
{
    QString n = c.GetTrimString("RAG_SOC");
    for (const char *f : {"DE_AGG1", "DE_AGG2"})
        if (!c.GetTrimString(f).isEmpty())
            n += QLatin1Char(' ') + c.GetTrimString(f);
    return n;
}

} // namespace

// Percentage by which the applied amount departs from the list amount: 80 against 100 gives -20,
// 125 against 100 gives 25. The order of the tests matters: nothing applied is -100 even when the
// list amount is zero too, and the second test keeps the division away from a zero base.
double Scostamento_listino(double applicato, double base)
{
    if (applicato == 0)
        return -100;
    if (base == 0)
        return 0;
    const double d = applicato < base ? -(100 - applicato / base * 100) : (applicato - base) / base * 100;
    // The clamp keeps a tiny base from giving a huge figure: 500 against 0.01 would be 4999900 per
    // cent and becomes 9999.99.
    return std::clamp(Arrotonda(2, d), -9999.99, 9999.99);
}

// The tables are only created here; formShow opens them, so nothing in the constructor may read a
// record.
TFM_SSFATXDIF::TFM_SSFATXDIF(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSFATXDIF"),
                    .titolo = QStringLiteral(" Documenti - Differenze importi da listino base"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Documenti - Differenze da Listino Base.RTM"),
                    .personale = false,
                    .attesa = QStringLiteral(" Selezione Documenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE !\n\nDati inesistenti con le selezioni impostate."),
                    .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore SQL.\nFine Lavoro.\n\n"),
                    .titolo_excel = QStringLiteral("Lista Differenze Importi da Listino Base"),
                    .interno = &TFM_SSFATXDIF::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_tab_iva(std::make_unique<Tabella>(QStringLiteral("TAB_IVA"))),
      m_lavoro(std::make_unique<Tabella>(QStringLiteral("_XDIF")))
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    Campi_cliente(m_clienti.get());
    // The item order is part of the logic: Istruzione tests the index, where 1 leaves out the
    // retail sales and 2 leaves out the invoices.
    CB_DOCUMENTI = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DOCUMENTI"));
    CB_DOCUMENTI->addItems({QStringLiteral("fatture e vendite al dettaglio"), QStringLiteral("fatture"),
                            QStringLiteral("vendite al dettaglio")});
    Riga(QStringLiteral("Documenti"), {CB_DOCUMENTI});
    // Index 1 means the detailed list. Gruppi_in_lavoro and Carica_griglia both test for that
    // number, so a new item must not shift it.
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("riepilogativa"), QStringLiteral("dettagliata")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    Accanto(ME_DATAELAB, Image4);

    const QString g = QStringLiteral("DBG_LIS");
    // The banda argument is the position of the column's heading in the list of bands passed to
    // Lista_selezione below; inserting a band means renumbering the columns after it.
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    std::vector<ui::GridColumn> c{col("DATA", "data", 0, 'D', 80),
                                  col("NUMERO", "numero", 0, 'N', 60, "@ZE 999999"),
                                  col("TIPO", "tipo", 0, 'C', 35),
                                  col("CODICE", "codice", 1, 'C', 130),
                                  col("DESCART", "descrizione", 1, 'C', 220),
                                  col("ALIQUOTA", "aliquota", 2, 'N', 60),
                                  col("IMPBAS", "base", 3, 'N', 100),
                                  col("IMPFAT", "applicato", 3, 'N', 100),
                                  col("IMPDIF", "imponibile", 4, 'N', 100),
                                  col("IMPIVA", "iva", 4, 'N', 90),
                                  col("TOTDIF", "totale", 4, 'N', 100),
                                  col("PERDIF", "% scost.", 4, 'N', 70),
                                  col("CODCAUSA", "cod.", 5, 'N', 40, "@ZE 999"),
                                  col("DESCCAU", "descrizione", 5, 'C', 180),
                                  col("MMCC", "mmcc", 6, 'N', 45, "@ZE 9999"),
                                  col("SSSS", "ssss", 6, 'N', 45, "@ZE 9999"),
                                  col("RAG_SOC", " ragione sociale", 6, 'C', 240),
                                  col("GRUPPO", "tipo", 6, 'C', 10)};
    // The columns get their behaviour from their field names, so renaming a field of _XDIF also
    // means changing these tests.
    for (ui::GridColumn &x : c) {
        const QString f = x.field;
        x.canGroup = f == u"GRUPPO";
        if (f == u"ALIQUOTA")
            x.getText = [](const QVariant &v) { return rapportoDif(v.toDouble(), "@ZE 999,99"); };
        // The prefix takes in IMPBAS, IMPFAT, IMPDIF and IMPIVA, which are summed in the footer
        // together with TOTDIF. Any new column whose name starts with IMP would be summed as well.
        if (f.startsWith(u"IMP") || f == u"TOTDIF") {
            x.getText = [](const QVariant &v) { return importoDif(v.toDouble()); };
            Piede_somma(x);
        }
        if (f == u"PERDIF") {
            x.getText = [](const QVariant &v) { return rapportoDif(v.toDouble(), "@ZE 9999,99"); };
            // A percentage can't be added up, so the summary is worked out again from the summed
            // amounts. Rows of 80 against 100 and 300 against 200 give 380 against 300, that is
            // 26.67, and not the sum or the mean of -20 and 50.
            x.groupSummary = x.footerSummary = ui::Summary::Computed;
            // The order counts: the sums arrive in this sequence, and the function below takes the
            // first as the applied amount and the second as the base.
            x.summaryFields = {QStringLiteral("IMPFAT"), QStringLiteral("IMPBAS")};
            x.summaryFromFieldSums = [](const std::vector<double> &s) {
                return QVariant(Scostamento_listino(s.at(0), s.at(1)));
            };
            x.summaryText = [](double v) { return QString::number(v, 'f', 2).replace(u'.', u','); };
        }
        if (f == u"TOTDIF" || f == u"PERDIF") {
            QFont grassetto;
            grassetto.setBold(true);
            x.font = grassetto;
            x.color = kRossoChiaro;
            // A positive difference turns the cell green; for zero or less an invalid colour is
            // returned, so no colour of its own is given to the row. The summaries name both
            // colours, and a zero total there is light red.
            x.rowColor = [f](const ui::GridRow &r) { return r.value(f).toDouble() > 0 ? kVerde : QColor(); };
            x.footerBold = true;
            x.summaryColor = [](const QVariant &v) { return v.toDouble() > 0 ? kVerde : kRossoChiaro; };
        }
        // The column is there to group the rows by, and its text serves as the group's heading, so
        // it isn't shown as a column.
        if (f == u"GRUPPO")
            x.visible = false;
    }
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto griglia =
        std::make_unique<Lista_selezione>(v->parentWidget(), g, std::move(c),
                                          std::vector<ui::GridBand>{{QStringLiteral("Documento")},
                                                                    {QStringLiteral("Articolo")},
                                                                    {QStringLiteral("Iva")},
                                                                    {QStringLiteral("Importo su  Articoli da Listino")},
                                                                    {QStringLiteral("Differenza Importo")},
                                                                    {QStringLiteral("Causale")},
                                                                    {QStringLiteral("Cliente")}});
    // The widget must go into the layout before the next line, which moves the pointer away and
    // leaves griglia empty.
    v->addWidget(griglia->griglia);
    Imposta_griglia(std::move(griglia), v->parentWidget());
    resize(620, 330);
}

TFM_SSFATXDIF::~TFM_SSFATXDIF()
{
    // The global pointer is cleared only if it still refers to this form, so destroying one form
    // doesn't drop the pointer to another.
    if (FM_SSFATXDIF == this)
        FM_SSFATXDIF = nullptr;
}

bool TFM_SSFATXDIF::formShow()
{
    // The steps run in this order and stop at the first failure: create _XDIF, open the archives,
    // open _XDIF. The four lists describing the fields are parallel, 18 entries each, so a new
    // field needs an entry at the same position in all of them.
    if (!Crea_tabella_lavoro(
            *m_lavoro,
            {.cartella = Sessione_corrente().Area_comune_2,
             .file = QStringLiteral("_XDIF.DBF"),
             .nomi = {"NUMERO", "DATA", "CODCAUSA", "MMCC", "SSSS", "IMPFAT", "IMPBAS", "IMPDIF", "DESCCAU", "RAG_SOC",
                      "TIPO", "CODICE", "DESCART", "ALIQUOTA", "IMPIVA", "PERDIF", "TOTDIF", "GRUPPO"},
             .tipi = {'N', 'D', 'N', 'N', 'N', 'N', 'N', 'N', 'C', 'C', 'C', 'C', 'C', 'N', 'N', 'N', 'N', 'C'},
             .larghezze = {6, 8, 3, 4, 4, 15, 15, 15, 30, 90, 1, 20, 45, 6, 15, 7, 15, 30},
             .decimali = {0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 2, 2, 2, 2, 0}}) ||
        !Apri_archivi(false, {m_articoli.get(), m_causamag.get(), m_clienti.get(), &Ditta(), m_tab_iva.get()}, {},
                      *m_catalogo, true) ||
        !Apri_tabella(*m_lavoro, true))
        return false;
    // Must follow the opening of the tables, because the reset empties _XDIF only when it is open.
    Azzera_variabili();
    return true;
}

void TFM_SSFATXDIF::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    if (m_lavoro->IsOpen())
        m_lavoro->Zap();
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Looks the customer up when the second half of the code is left and both halves are filled in.
// The name put in the label is more than decoration: Gruppi_in_lavoro writes it into the rows when
// the list is limited to one customer.
void TFM_SSFATXDIF::Uscita_campo(QWidget *w, bool)
{
    if (w != AE_SSSS || Mmcc() <= 0 || Ssss() <= 0)
        return;
    Tabella &c = *m_clienti;
    c.SetOrder(1);
    // The two numbers are compared again after the search, so a record that matches the key but
    // not the code isn't taken. When nothing matches, the label is left as it was.
    if (c.Seek(Numero_con_spazi(Mmcc(), 4) + Numero_con_spazi(Ssss(), 4)) && c.GetLong("MMCC") == Mmcc() &&
        c.GetLong("SSSS") == Ssss())
        LB_D_CLIENTE->setText(nomeCliente(c));
}

void TFM_SSFATXDIF::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // One parameter list serves both halves of the union. The values are collected while the text
    // is built, so the halves must be built in the order in which they are joined.
    Parametri_sql p;
    const int documenti = CB_DOCUMENTI->currentIndex();
    // Builds one half of the union. Both tables are brought to the same ten columns in the same
    // order, which UNION ALL and the numbered ORDER BY rely on. Lines whose applied amount equals
    // the list amount are already dropped here.
    auto parte = [&](const char *tabella, const char *numero, const char *data, const char *causale,
                     const char *importo, int gruppo, const char *filtro) {
        const QString n = QString::fromLatin1(numero), d = QString::fromLatin1(data);
        QString s = QStringLiteral("SELECT %1 AS NUMERO,%2 AS DATA,%3 AS CODCAUSA,MMCC,SSSS,IVA,%4 AS GR,ARTICOLO,"
                                   "%5 AS IMPFAT,LP_IMPORTO AS IMPBAS FROM %6 WHERE %1>0 AND TIPO='A' AND %5<>"
                                   "LP_IMPORTO")
                        .arg(n, d, QString::fromLatin1(causale), QString::number(gruppo), QString::fromLatin1(importo),
                             QString::fromLatin1(tabella));
        Condizioni_sql c(p);
        if (*filtro)
            c.Fissa(QString::fromLatin1(filtro));
        c.Intervallo_date(d, ME_DATAINI->date(), ME_DATAFIN->date());
        // A customer counts as chosen only with both numbers above zero; with just one of them the
        // list covers all customers. Gruppi_in_lavoro makes the same test and the two must agree.
        if (Mmcc() > 0 && Ssss() > 0) {
            c.Uguale_intero(QStringLiteral("MMCC"), Mmcc());
            c.Uguale_intero(QStringLiteral("SSSS"), Ssss());
        }
        return c.Vuote() ? s : s + QStringLiteral(" AND ") + c.Testo();
    };
    // At least one half is always present, since the index can't be 1 and 2 at once.
    QStringList parti;
    if (documenti != 2)
        parti << parte("FATMOV", "NUMERO", "DATA", "CODCAUSA", "IMPXFAT", 1, "");
    if (documenti != 1)
        parti << parte("MOVDET", "N_REGISTRA", "DATA_REG", "CAUSALE", "IMPORTONET", 2, "TIPOMOV='V' OR TIPOMOV='J'");
    // UNION ALL keeps two identical lines of a document, which a plain UNION would merge and so
    // lose an amount. The sort is by GR, date, number, causal, customer and VAT code: it brings
    // the lines of a group next to each other, as the single pass of Gruppi_in_lavoro requires.
    sql = parti.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 7,2,1,3,4,5,6");
    valori = p.Valori();
}

bool TFM_SSFATXDIF::Interroga()
{
    if (!Lista_stampa::Interroga())
        return false;
    if (!Gruppi_in_lavoro()) {
        // An interrupted run leaves the groups written so far; they are removed so that a partial
        // list can't be taken for a whole one.
        m_lavoro->Zap();
        return false;
    }
    Tabella &w = *m_lavoro;
    // The statement may have returned lines and still leave nothing here, when the differences
    // within each group cancel out or the lines are of excluded articles or causals.
    if (w.RecCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return Righe_da_lavoro(w, QStringLiteral("_XDIF"));
}

// The rows of the statement grouped (per document, customer and VAT code,
// or per line in the detailed list) into _XDIF; false after Esc.
bool TFM_SSFATXDIF::Gruppi_in_lavoro()
{
    SqlRowSet &r = Righe_esecuzione();
    Tabella &w = *m_lavoro;
    const bool dettagliata = CB_TIPOLISTA->currentIndex() == 1;
    const bool con_cliente = Mmcc() > 0 && Ssss() > 0;
    const QString cliente_scelto = LB_D_CLIENTE ? LB_D_CLIENTE->text().trimmed() : QString();
    // CAUSAMAG gets no index order because it is read by record number; the other three are
    // searched by key in order 1.
    m_causamag->Refresh();
    for (Tabella *t : {m_clienti.get(), m_articoli.get(), m_tab_iva.get()}) {
        t->Refresh();
        t->SetOrder(1);
    }
    Operazione_lunga op(Barra(), QStringLiteral(" Differenza da Listino Base "));
    QElapsedTimer esc;
    esc.start();
    w.Zap();
    const int n = r.recordCount();
    int i = 0;
    // The causals, articles, customers and VAT rates looked up once per run.
    struct Causale_letta
    {
        QString desc, tipo;
    };
    struct Articolo_letto
    {
        bool trovato = false, considera = false;
        QString desc;
    };
    QHash<int, Causale_letta> causali;
    QHash<QString, Articolo_letto> articoli;
    QHash<QString, double> aliquote;
    std::map<std::pair<int, int>, QString> clienti;
    // The group: document, customer and VAT code.
    auto chiave = [&r]() {
        // MMCC and SSSS are part of the key, so documents with the same number and date but
        // different customers stay apart. The VAT code is compared trimmed and in upper case, so
        // spacing or case doesn't split a group.
        return std::make_tuple(r.getInteger("NUMERO"), r.getDate("DATA"), r.getInteger("CODCAUSA"),
                               r.getInteger("MMCC"), r.getInteger("SSSS"), r.getString("IVA").trimmed().toUpper());
    };
    r.first();
    try {
        // Each pass handles one group. The index is advanced by the inner loop, so a continue
        // further down goes on with the next group and doesn't repeat this one.
        while (i < n) {
            r.go(i);
            // The key and the fields that head the row are taken from the group's first line,
            // before the inner loop moves the cursor.
            const auto gruppo = chiave();
            const int numero = int(r.getInteger("NUMERO")), causa = int(r.getInteger("CODCAUSA"));
            const int mmcc = int(r.getInteger("MMCC")), ssss = int(r.getInteger("SSSS"));
            const QDate data = r.getDate("DATA");
            const QString articolo = r.getString("ARTICOLO").trimmed(), iva = r.getString("IVA").trimmed();
            QString descart;
            auto ic = causali.find(causa);
            if (ic == causali.end()) {
                Causale_letta c;
                Tabella &cm = *m_causamag;
                // The causal code is the record number in CAUSAMAG: code 12 is record 12. A code
                // out of range or a deleted record leaves the type blank, and the lines of such a
                // group then count for nothing, so no row is written.
                if (causa > 0 && causa <= int(cm.RecCount())) {
                    cm.Go(uint32_t(causa));
                    if (!cm.IsDeleted()) {
                        c.desc = cm.GetTrimString("DESC");
                        c.tipo = cm.GetTrimString("TIPO").toUpper();
                    }
                }
                // Failed lookups are stored too, so an unknown causal isn't searched again for
                // every document.
                ic = causali.insert(causa, c);
            }
            const QString desccau = ic->desc, tipo = ic->tipo;
            const bool dettaglio = tipo == u"V" || tipo == u"J";
            double applicato = 0, base = 0;
            // In the detailed list the loop runs once and each line makes its own row; in the
            // summary it goes on until the key changes or the lines end.
            do {
                op.progresso(i + 1, n);
                // Esc polled at the first line, then at most every interval.
                if (i == 0 || esc.elapsed() >= Passo_operazione::Intervallo()) {
                    esc.restart();
                    // Returns with rows already in the work table; Interroga empties it.
                    if (op.abbandonato())
                        return false;
                }
                // The length test is needed because contains is true for an empty string, and
                // would also accept a run of letters such as FA.
                if (tipo.size() == 1 && QStringLiteral("FARDNVJ").contains(tipo)) {
                    const QString codice = r.getString("ARTICOLO").trimmed().toUpper();
                    auto ia = articoli.find(codice);
                    if (ia == articoli.end()) {
                        Articolo_letto a;
                        a.trovato = Trova_articolo(codice, *m_articoli) > 0;
                        if (a.trovato) {
                            a.desc = m_articoli->GetTrimString("DESC");
                            a.considera = m_articoli->GetTrimString("CONSIDERA").toUpper() == u"S";
                        }
                        ia = articoli.insert(codice, a);
                    }
                    if (ia->trovato && dettagliata)
                        descart = ia->desc;
                    // An article marked S in CONSIDERA is left out, while a code not found in
                    // ARTICOLI is counted.
                    if (!ia->trovato || !ia->considera) {
                        const double imp = r.getDouble("IMPFAT"), bas = r.getDouble("IMPBAS");
                        applicato = Arrotonda(2, applicato + imp);
                        // A line with no list amount counts its applied amount on both sides and
                        // so adds no difference. Lines of 80 against 100 and 50 against 0 give 130
                        // against 150.
                        base = Arrotonda(2, base + (bas == 0 ? imp : bas));
                    }
                }
                ++i;
                // The cursor moves only while a line is left; past the last one the loop condition
                // stops before it reads the key.
                if (i < n)
                    r.go(i);
            } while (!dettagliata && i < n && chiave() == gruppo);
            // Both sums are rounded to cents at every addition, which makes this comparison of
            // doubles dependable. In the summary, lines of 10 over and 10 under the list cancel
            // out and the document isn't listed.
            if (applicato == base)
                continue;
            QString nome;
            if (con_cliente) {
                nome = cliente_scelto;
            } else {
                // The empty name goes into the map before the search, so a missing or deleted
                // customer is searched once and then stays blank.
                const auto [it, nuovo] = clienti.try_emplace({mmcc, ssss});
                if (nuovo && m_clienti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                    !m_clienti->IsDeleted() && m_clienti->GetLong("MMCC") == mmcc && m_clienti->GetLong("SSSS") == ssss)
                    it->second = nomeCliente(*m_clienti);
                nome = it->second;
            }
            double dif = Arrotonda(2, applicato - base);
            auto iv = aliquote.find(iva);
            if (iv == aliquote.end())
                iv = aliquote.insert(iva, Aliquota_iva(*m_tab_iva, iva));
            const double aliquota = *iv;
            // Tax is worked out on the difference, not on the two amounts. For 130 against 150 at
            // 22 per cent the difference is -20, the tax -4.40, the total -24.40 and the deviation
            // -13.33.
            double imposta = aliquota > 0 ? Calcola_percentuale(2, dif, aliquota) : 0;
            double totale = Arrotonda(2, dif + imposta);
            double scostamento = Scostamento_listino(applicato, base);
            // Causals of type N and J count the other way round, so every figure changes sign,
            // percentage included, and the amounts are subtracted in the totals. The -20 of the
            // example above is stored as 20 and shows in green.
            if (tipo == u"N" || tipo == u"J") {
                applicato = -applicato;
                base = -base;
                dif = -dif;
                imposta = -imposta;
                totale = -totale;
                scostamento = -scostamento;
            }
            w.AppendBlank();
            w.ReplaceDouble("NUMERO", numero);
            w.ReplaceDate("DATA", data);
            w.ReplaceDouble("CODCAUSA", causa);
            w.ReplaceDouble("MMCC", mmcc);
            w.ReplaceDouble("SSSS", ssss);
            w.ReplaceDouble("IMPFAT", applicato);
            w.ReplaceDouble("IMPBAS", base);
            w.ReplaceDouble("IMPDIF", dif);
            w.ReplaceString("DESCCAU", desccau);
            w.ReplaceString("RAG_SOC", nome);
            w.ReplaceString("TIPO", tipo);
            // A summary row may cover several articles, so the two article fields stay blank
            // there.
            if (dettagliata) {
                w.ReplaceString("CODICE", articolo);
                w.ReplaceString("DESCART", descart);
            }
            w.ReplaceDouble("ALIQUOTA", aliquota);
            w.ReplaceDouble("IMPIVA", imposta);
            w.ReplaceDouble("PERDIF", scostamento);
            w.ReplaceDouble("TOTDIF", totale);
            // The heading follows the type of the causal, not the GR column of the statement. The
            // grid and the report both group on this text.
            w.ReplaceString("GRUPPO", dettaglio ? QStringLiteral("Vendite al dettaglio")
                                                : QStringLiteral("Fatture e Note di Credito"));
            w.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Runs on the rows read back from _XDIF. The article band is hidden in the summary, where its
// columns would be empty, and shown again for the detailed list because the same grid is reused.
void TFM_SSFATXDIF::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    ui::DataGrid *g = l.griglia;
    std::vector<ui::GridBand> bande = g->bands();
    if (bande.size() > 1) {
        bande[1].visible = CB_TIPOLISTA->currentIndex() == 1;
        g->setBands(std::move(bande));
    }
    l.Carica(Righe(), {l.Colonna(QStringLiteral("GRUPPO"))});
}

std::vector<std::pair<QString, QString>> TFM_SSFATXDIF::Etichette() const
{
    // An invalid date counts as an open end: only a start gives "dal", only an end gives "fino
    // al", and neither gives an empty text.
    const QString da = ME_DATAINI->date().isValid() ? ME_DATAINI->text() : QString();
    const QString a = ME_DATAFIN->date().isValid() ? ME_DATAFIN->text() : QString();
    QString periodo;
    if (!da.isEmpty() && !a.isEmpty())
        periodo = QStringLiteral("dal ") + da + QStringLiteral(" al ") + a;
    else if (!da.isEmpty())
        periodo = QStringLiteral("dal ") + da;
    else if (!a.isEmpty())
        periodo = QStringLiteral("fino al ") + a;
    // The name must match the label LBS_INTETIPO in the page footer of Layout_interno.
    return {{QStringLiteral("LBS_INTETIPO"), periodo}};
}

// Builds the layout as XML text. Its PP_STAMPA fields carry the names of the _XDIF fields, so the
// two lists must change together.
QByteArray TFM_SSFATXDIF::Layout_interno()
{
    struct Col
    {
        const char *campo;
        double x, w;
        const char *formato;
    };
    // One table places the amounts in the detail, the group footer and the final totals, so they
    // stay aligned. The headings in the page header repeat these positions by hand and must be
    // moved with them.
    const Col importi[] = {{"IMPBAS", 52, 24, "#,0.00"},
                           {"IMPFAT", 77, 24, "#,0.00"},
                           {"IMPDIF", 102, 24, "#,0.00"},
                           {"IMPIVA", 127, 22, "#,0.00"},
                           {"TOTDIF", 150, 24, "#,0.00"}};
    // Writes the totals for one level: reset says where the sums start again, the group or the
    // whole report. The prefix, CG_ or CT_, keeps the names of the two levels distinct, and the
    // percentage finds its sums through it, as in CG_IMPFAT.VALUE.
    auto somme = [&importi](const QString &reset, const QString &prefisso) {
        QString s;
        for (const Col &c : importi)
            s += QStringLiteral("  <calc name=\"%5%1\" x=\"%2\" y=\"1\" w=\"%3\" h=\"4.5\" align=\"right\" bold=\"1\" "
                                "pipeline=\"PP_STAMPA\" field=\"%1\" calc=\"sum\" format=\"%4\" reset=\"%6\"/>\n")
                     .arg(QString::fromLatin1(c.campo))
                     .arg(c.x)
                     .arg(c.w)
                     .arg(QString::fromLatin1(c.formato), prefisso, reset);
        // The deviation of the sums, by the rule of the rows.
        const QString a = prefisso + QStringLiteral("IMPFAT.VALUE"), b = prefisso + QStringLiteral("IMPBAS.VALUE");
        // The expression contains "<" and sits in an XML attribute, so it has to be escaped. The
        // tests for zero come first, as in Scostamento_listino, to avoid dividing by a zero base.
        s +=
            QStringLiteral("  <field name=\"%1PERDIF\" x=\"175\" y=\"1\" w=\"16\" h=\"4.5\" align=\"right\" bold=\"1\" "
                           "format=\"#0.00;-#0.00; \" expression=\"%2\"/>\n")
                .arg(prefisso, QStringLiteral("IIF(%1 == 0, -100, IIF(%2 == 0, 0, IIF(%1 < %2, -(100 - %1 / %2 * "
                                              "100), (%1 - %2) / %2 * 100)))")
                                   .arg(a, b)
                                   .toHtmlEscaped());
        return s;
    };
    QString d;
    for (const Col &c : importi)
        d += Campo_dettaglio_layout(c.campo, c.x, c.w, c.formato);
    // The raw string needs its X delimiter, because an expression in the header ends with a
    // bracket followed by a quote, which would close a plain one. The finished text isn't passed
    // through arg, so the "%1 di %2" of the page number reaches the report as written.
    const QString x =
        QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="DIFFERENZE IMPORTI DA LISTINO BASE" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,CODCAUSA,MMCC,SSSS,IMPFAT,IMPBAS,IMPDIF,DESCCAU,RAG_SOC,TIPO,CODICE,DESCART,ALIQUOTA,IMPIVA,PERDIF,TOTDIF,GRUPPO"/>
 <group name="GR_GRUPPO" breakOn="PP_STAMPA.GRUPPO"/>
 <band kind="pageHeader" height="22">
  <field name="DB_RAGIONE" x="0" y="0" w="150" h="5" bold="1" italic="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZZO" x="0" y="5" w="180" h="4" expression="LTRIM(TRIM(PP_DITTA.DI_INDIRIZ)) + &quot; &quot; + LTRIM(TRIM(PP_DITTA.DI_CAPCITT)) + &quot; P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA)"/>
  <label name="LBS_TITOLO" x="181" y="0" w="100" h="6" size="11" bold="1" align="right"><text>DIFFERENZE IMPORTI DA LISTINO BASE </text></label>
  <label name="LB_DOC" x="0" y="12" w="34" h="4" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LB_IVA" x="36" y="12" w="14" h="4" bold="1" align="center"><text>IVA</text></label>
  <label name="LB_LIS" x="52" y="12" w="49" h="4" bold="1" align="center"><text>Importo da Listino</text></label>
  <label name="LB_DIF" x="102" y="12" w="72" h="4" bold="1" align="center"><text>Differenza Importo</text></label>
  <label name="LB_SCO" x="175" y="12" w="16" h="4" bold="1" align="right"><text>% scos.</text></label>
  <label name="LB_CLI" x="193" y="12" w="45" h="4" bold="1"><text>CLIENTE</text></label>
  <label name="LB_ART" x="240" y="12" w="41" h="4" bold="1"><text>articolo</text></label>
  <label name="LB_DATA" x="0" y="16" w="18" h="4"><text>data</text></label>
  <label name="LB_NUM" x="18" y="16" w="12" h="4" align="right"><text>numero</text></label>
  <label name="LB_TIPO" x="31" y="16" w="5" h="4"><text>tipo</text></label>
  <label name="LB_ALIQ" x="36" y="16" w="14" h="4" align="right"><text>aliq.</text></label>
  <label name="LB_BASE" x="52" y="16" w="24" h="4" align="right"><text>base</text></label>
  <label name="LB_APPL" x="77" y="16" w="24" h="4" align="right"><text>applicato</text></label>
  <label name="LB_IMPON" x="102" y="16" w="24" h="4" align="right"><text>imponibile</text></label>
  <label name="LB_IVAD" x="127" y="16" w="22" h="4" align="right"><text>iva</text></label>
  <label name="LB_TOT" x="150" y="16" w="24" h="4" align="right"><text>totale</text></label>
  <label name="LB_RAG" x="193" y="16" w="45" h="4"><text>ragione sociale</text></label>
  <label name="LB_COD" x="240" y="16" w="41" h="4"><text>codice  descrizione</text></label>
 </band>
 <band kind="groupHeader" group="GR_GRUPPO" height="6">
  <field name="DB_GRUPPO" x="0" y="1" w="120" h="4.5" bold="1" pipeline="PP_STAMPA" field="GRUPPO"/>
 </band>
 <band kind="detail" height="5">
  <field name="DB_DATA" x="0" y="0" w="18" h="4.5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_NUMERO" x="18" y="0" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0" blankWhenZero="1"/>
  <field name="DB_TIPO" x="31" y="0" w="5" h="4.5" pipeline="PP_STAMPA" field="TIPO"/>
  <field name="DB_ALIQUOTA" x="36" y="0" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="ALIQUOTA" format="#0.00" blankWhenZero="1"/>
  <field name="DB_PERDIF" x="175" y="0" w="16" h="4.5" align="right" pipeline="PP_STAMPA" field="PERDIF" format="#0.00" blankWhenZero="1"/>
  <field name="DB_RAG_SOC" x="193" y="0" w="45" h="4.5" expression="LOWER(PP_STAMPA.RAG_SOC)"/>
  <field name="DB_CODICE" x="240" y="0" w="16" h="4.5" pipeline="PP_STAMPA" field="CODICE"/>
  <field name="DB_DESCART" x="257" y="0" w="24" h="4.5" expression="LOWER(PP_STAMPA.DESCART)"/>
)X") + d +
        QStringLiteral(" </band>\n <band kind=\"groupFooter\" group=\"GR_GRUPPO\" height=\"7\">\n") +
        QStringLiteral("  <label name=\"LBS_TOTGRUPPO\" x=\"0\" y=\"1\" w=\"40\" h=\"4.5\" bold=\"1\"><text>totale   "
                       "</text></label>\n") +
        somme(QStringLiteral("GR_GRUPPO"), QStringLiteral("CG_")) +
        QStringLiteral(" </band>\n <band kind=\"summary\" height=\"8\">\n  <label name=\"LBS_TOTALI\" x=\"0\" y=\"1\" "
                       "w=\"40\" h=\"4.5\" bold=\"1\"><text>totale generale   </text></label>\n") +
        somme(QStringLiteral("report"), QStringLiteral("CT_")) +
        QStringLiteral(" </band>\n <band kind=\"pageFooter\" height=\"6\">\n"
                       "  <label name=\"LBS_DATAELAB\" x=\"0\" y=\"1\" w=\"40\" h=\"4\"><text></text></label>\n"
                       "  <label name=\"LBS_INTETIPO\" x=\"80\" y=\"1\" w=\"120\" h=\"4\" bold=\"1\" italic=\"1\" "
                       "align=\"center\"><text></text></label>\n"
                       "  <sysvar name=\"SV_PAGINA\" x=\"240\" y=\"1\" w=\"41\" h=\"4\" align=\"right\" "
                       "format=\"Pagina %1 di %2\"><text>pageofpages</text></sysvar>\n </band>\n</report>\n");
    // The bytes must be UTF-8, as the XML declaration at the top of the layout says.
    return x.toUtf8();
}

} // namespace vorn
