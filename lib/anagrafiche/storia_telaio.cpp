/*
 * Rebuilds the history of one frame by joining the documents of all the company's years into a
 * single SQL query, then completing the rows from the tables the caller lends. Each source and
 * year gives one select with the same eleven columns, and the selects are united and sorted by
 * date. The result is read twice: first to total the workshop cost, then to build the rows,
 * because a sale needs the full cost whatever its place in the order. Two smaller queries answer
 * what the workshop cost is in one folder and whether any document names the frame.
 */
#include "lib/anagrafiche/storia_telaio.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/conti.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>
#include <memory>

namespace vorn {

namespace {

// These names become the aliases of every select. The list is split on comma and space, and UNION
// ALL matches columns by position, so order and number must agree with the colonne text of each
// source.
const QString kColonne = QStringLiteral("N_REG, D_REG, CAUSALE, N_DOC, D_DOC, IMPORTO, MMCC, SSSS, IMPSCONTO, "
                                        "SCELTACF, TIPO");

// One source of the history: its select over the line table (alias L) and,
// when it has one, the header table (alias H). ?1 is the frame, ?2 the model.
struct Fonte
{
    // Also the name of the DBF file: a year whose folder search does not find it gives no select
    // for this source.
    const char *righe;
    const char *testata; // nullptr: no header
    const char *colonne; // the eleven columns, in kColonne's order
    const char *join;
    // May refer to H; without a header table such a reference becomes NULL and a test on it no
    // longer holds.
    const char *filtro;
    // Taken from the line table in all sources, so the year's range works without a header too.
    const char *data; // date column of the year's range
};

// A comma followed by a space separates columns, so no expression in the third text may contain
// that pair. The fixed letters in the last column (T, B, O, Q) mark the source, and later code
// tests T, O and Q. Contracts store the discount as a positive amount to take off, hence the
// minus: price 10000 and IMPSCO 500 give a net of 9500.
const Fonte kFonti[] = {
    {"OFFICINA", nullptr, "0, L.DATA, L.CODCAUSA, L.NUMERO, L.DATA, L.TIMP, L.MMCC, L.SSSS, 0, 'C', 'T'", nullptr,
     "L.TELAIOINT=?1", "L.DATA"},
    {"MOVDET", "MOVMAG",
     "L.N_REGISTRA, L.DATA_REG, L.CAUSALE, H.N_DOCUMENT, H.DATA_DOC, L.IMPORTONET, H.MMCC, H.SSSS, 0, H.SCELTACF, "
     "H.TIPO",
     "H.N_REGISTRA=L.N_REGISTRA AND H.DATA_REG=L.DATA_REG", "L.TELAIO=?1 AND L.ARTICOLO=?2 AND H.TIPO IN ('C','S','M')",
     "L.DATA_REG"},
    {"FATMOV", "FATTURE",
     "H.N_REGISTRA, L.DATA, L.CODCAUSA, L.NUMERO, L.DATA, L.IMPXFAT, L.MMCC, L.SSSS, 0, 'C', H.TIPO_CAUSA",
     "H.NUMERO=L.NUMERO AND H.DATA=L.DATA AND H.CODCAUSA=L.CODCAUSA", "L.TELAIO=?1 AND L.ARTICOLO=?2", "L.DATA"},
    {"BOLMOV", "BOLLE", "H.N_REGISTRA, L.DATA, L.CODCAUSA, L.NUMERO, L.DATA, L.IMPNETTO, L.MMCC, L.SSSS, 0, 'C', 'B'",
     "H.NUMERO=L.NUMERO AND H.DATA=L.DATA AND H.CODCAUSA=L.CODCAUSA", "L.TELAIO=?1 AND L.ARTICOLO=?2", "L.DATA"},
    {"ORDMOVC", nullptr, "0, L.DATA, 0, L.NUMERO, L.DATA, L.IMPNETTO, L.MMCC, L.SSSS, 0, 'C', 'O'", nullptr,
     "L.TELAIO=?1 AND L.ARTICOLO=?2", "L.DATA"},
    {"CONTRATT", nullptr, "0, L.DATA, L.CODCAUSA, L.NUMERO, L.DATA, L.PREZZO, L.MMCC, L.SSSS, -L.IMPSCO, 'C', 'Q'",
     nullptr, "L.TELAIO=?1 AND L.MEZZO=?2", "L.DATA"},
};

// Builds the select of one source for one year. righe and testata are folders; an empty testata
// drops the join and turns the header's columns into NULL.
QString Blocco(const Fonte &f, const QString &righe, const QString &testata, int anno)
{
    // Without its header table the lines count as lines without header.
    const bool con_testata = f.testata && !testata.isEmpty();
    // Replaces references such as H.N_REGISTRA with NULL, since alias H does not exist without the
    // join. Movement lines then drop out, because their filter tests H.TIPO, while invoice and DDT
    // lines stay with an empty header part.
    const auto senza_testata = [con_testata](const char *testo) {
        QString t = QString::fromLatin1(testo);
        if (!con_testata)
            t.replace(QRegularExpression(QStringLiteral("\\bH\\.[A-Z_]+")), QStringLiteral("NULL"));
        return t;
    };
    const QStringList nomi = kColonne.split(QStringLiteral(", "));
    const QStringList valori = senza_testata(f.colonne).split(QStringLiteral(", "));
    QStringList c;
    for (int i = 0; i < nomi.size(); ++i)
        c << valori.at(i) + QStringLiteral(" AS ") + nomi.at(i);
    QString s = QStringLiteral("SELECT ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                Percorso_tabella_sql(righe, QString::fromLatin1(f.righe)) + QStringLiteral(" L");
    // The outer join keeps a line whose header record is missing; an inner join would lose invoice
    // and DDT lines.
    if (con_testata)
        s += QStringLiteral(" LEFT OUTER JOIN ") + Percorso_tabella_sql(testata, QString::fromLatin1(f.testata)) +
             QStringLiteral(" H ON (") + QString::fromLatin1(f.join) + QLatin1Char(')');
    // Both ends are included, for example '01.01.2024' to '31.12.2024'. A row dated outside the
    // year of its folder is left out. The parentheses keep the filter whole next to the AND.
    s += QStringLiteral(" WHERE (") + senza_testata(f.filtro) + QStringLiteral(") AND (") +
         QString::fromLatin1(f.data) +
         QStringLiteral(" BETWEEN '01.01.%1' AND '31.12.%1')").arg(anno, 4, 10, QLatin1Char('0'));
    return s;
}

// The length test is needed because contains would also accept an empty text or a run such as
// "AR". Type N counts as an invoice for the discount search but not as a sale.
bool Tipo_fattura(const QString &tipo, bool con_note)
{
    static const QString vendite = QStringLiteral("FARDHKL");
    return tipo.size() == 1 && (vendite.contains(tipo) || (con_note && tipo == u"N"));
}

// Empty when the table is missing, the account is not positive or the record found carries another
// account. The table is left on order 1 at the place of the search.
QString Nome_conto(Tabella *t, int mmcc, int ssss)
{
    if (!t || !t->IsOpen() || mmcc <= 0 || ssss <= 0)
        return {};
    t->Refresh();
    t->SetOrder(1);
    if (t->Seek(Chiave_conto(mmcc, ssss)) && t->GetLong("MMCC") == mmcc && t->GetLong("SSSS") == ssss)
        return t->GetTrimString("RAG_SOC");
    return {};
}

// Finds the discount line belonging to the frame on the row's invoice. Both texts must arrive
// trimmed and in upper case, as the fields are compared in that form.
double Sconto_fattura(Tabella &fatmov, const Riga_storia_telaio &r, const QString &telaio, const QString &articolo)
{
    if (!fatmov.IsOpen() || !r.d_doc.isValid())
        return 0;
    fatmov.Refresh();
    fatmov.SetOrder(1);
    // The key is number in 6 places, date in 8 and causale in 3; 5 March 2024 enters as 20240305.
    // It must follow the layout of order 1.
    if (!fatmov.Seek(Numero_con_spazi(r.n_doc, 6) + r.d_doc.toString(QStringLiteral("yyyyMMdd")) +
                     Numero_con_spazi(r.causale, 3)))
        return 0;
    // An invoice can list several vehicles, so a discount line counts only from the frame's line
    // onward. The first one found gives the amount, even with other lines between.
    bool dopo_telaio = false;
    for (; !fatmov.Eof(); fatmov.Skip(1)) {
        // The walk ends at the first line of another invoice; without this test it would pick up a
        // later document's discount.
        if (fatmov.GetLong("NUMERO") != r.n_doc || fatmov.GetDate("DATA") != r.d_doc ||
            fatmov.GetLong("CODCAUSA") != r.causale)
            break;
        if (fatmov.GetTrimString("TELAIO").toUpper() == telaio)
            dopo_telaio = true;
        if (dopo_telaio && fatmov.GetTrimString("ARTICOLO").toUpper() == articolo)
            return fatmov.GetDouble("IMPORTO");
    }
    return 0;
}

} // namespace

// Net 12000 against cost 9000 gives 3000 / 12000, so 25. Net 8000 against cost 10000 gives 2000 /
// 10000, so -20. Equal amounts give 0.
double Margine_vendita(double netto, double costo_totale)
{
    if (netto <= 0 || costo_totale <= 0)
        return 0;
    if (netto > costo_totale)
        return Arrotonda(2, (netto - costo_totale) / netto * 100);
    return -Arrotonda(2, (costo_totale - netto) / costo_totale * 100);
}

Esito_storia Storia_telaio(const Richiesta_storia_telaio &r, std::vector<Riga_storia_telaio> &righe, QString &errore)
{
    righe.clear();
    errore.clear();
    QStringList blocchi;
    // An invoice's discount line is among the lines of its own year.
    std::map<int, QString> righe_fatture;
    for (const Anno_ditta &a : Anni_ditta()) {
        // Recorded even when the folder is empty: righe_anno then falls back on the table of the
        // request.
        righe_fatture[a.anno] = Cartella_tabella_anno(QStringLiteral("FATMOV.DBF"), a.cartella);
        for (const Fonte &f : kFonti) {
            const QString cr = Cartella_tabella_anno(QString::fromLatin1(f.righe) + QStringLiteral(".DBF"), a.cartella);
            if (cr.isEmpty())
                continue;
            const QString ct =
                f.testata ? Cartella_tabella_anno(QString::fromLatin1(f.testata) + QStringLiteral(".DBF"), a.cartella)
                          : QString();
            blocchi << Blocco(f, cr, ct, a.anno);
        }
    }
    if (blocchi.isEmpty())
        return Esito_storia::Aree_assenti;

    SqlRowSet q;
    // UNION ALL keeps identical rows, which are separate document lines; a plain UNION would merge
    // them. The sort applies to the whole, across sources and years.
    const QString istruzione = QStringLiteral("SELECT * FROM (\n") + blocchi.join(QStringLiteral("\nUNION ALL\n")) +
                               QStringLiteral("\n) U ORDER BY D_REG, N_REG");
    if (!Interroga_archivi(istruzione, {SqlValue::text(r.telaio), SqlValue::text(r.modello)}, q, errore))
        return Esito_storia::Errore_sql;
    if (q.recordCount() == 0)
        return Esito_storia::Non_movimentato;

    // Sums the job sheets of all years, including those dated after a sale, before any row is
    // built.
    double officina = 0;
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next())
        if (q.getString("TIPO").trimmed() == u"T")
            officina = Arrotonda(2, officina + q.getDouble("IMPORTO"));
    const double totale = Arrotonda(2, r.costo + r.costo_altro + officina);
    const QString sconto = r.codice_sconto.trimmed().toUpper();
    // Keeps each year's invoice table open until the end of the routine, so several invoices of
    // one year share one opening.
    std::map<QString, std::unique_ptr<Tabella>> fatmov_anni;
    // The invoice lines of the row's year; those of the request when that
    // year has none or they cannot be opened.
    auto righe_anno = [&](const QDate &data) -> Tabella * {
        // An invalid date has year 0 and normally finds no folder, so it also ends on the table of
        // the request.
        const auto a = righe_fatture.find(data.year());
        if (a == righe_fatture.end() || a->second.isEmpty())
            return r.fatmov;
        // A table that could not be opened stays in the map closed, so the following rows do not
        // try it again.
        std::unique_ptr<Tabella> &t = fatmov_anni[a->second];
        if (!t) {
            t = std::make_unique<Tabella>(QStringLiteral("FATMOV"));
            Tabella catalogo(QStringLiteral("TABM2"));
            if (!Apri_archivi(false, {t.get()}, {QStringLiteral("FATMOV")}, catalogo, true, a->second))
                t->Close();
        }
        return t->IsOpen() ? t.get() : r.fatmov;
    };

    // A table error on any row discards the rows already built, so the caller gets a full history
    // or none.
    try {
        for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
            Riga_storia_telaio x;
            x.n_reg = int(q.getInteger("N_REG"));
            x.d_reg = q.getDate("D_REG");
            x.causale = int(q.getInteger("CAUSALE"));
            x.n_doc = int(q.getInteger("N_DOC"));
            x.d_doc = q.getDate("D_DOC");
            x.importo = q.getDouble("IMPORTO");
            x.impsconto = q.getDouble("IMPSCONTO");
            x.mmcc = int(q.getInteger("MMCC"));
            x.ssss = int(q.getInteger("SSSS"));
            x.tipo = q.getString("TIPO").trimmed().toUpper();
            const QString cf = q.getString("SCELTACF").trimmed().toUpper();
            // The causale is a record number, so it is checked against the record count before the
            // move. Orders carry causale 0 and get a fixed description instead.
            if (x.causale > 0 && r.causamag && r.causamag->IsOpen()) {
                r.causamag->Refresh();
                if (uint32_t(x.causale) <= r.causamag->RecCount()) {
                    r.causamag->Go(uint32_t(x.causale));
                    x.desccau = r.causamag->GetTrimString("DESC");
                }
            } else if (x.tipo == u"O") {
                x.desccau = QStringLiteral("Ordine Cliente");
            }
            if (cf == u"C")
                x.clifor = Nome_conto(r.clienti, x.mmcc, x.ssss);
            else if (cf == u"F")
                x.clifor = Nome_conto(r.fornitor, x.mmcc, x.ssss);
            // Invoices have 0 as discount in the query; the real one is looked up in the lines of
            // their year. With no discount code, or no table at hand, the queried value stands.
            if (Tipo_fattura(x.tipo, true) && !sconto.isEmpty())
                if (Tabella *righe_fattura = righe_anno(x.d_doc))
                    x.impsconto = Sconto_fattura(*righe_fattura, x, r.telaio, sconto);
            // The discount is added with its own sign: 10000 and -500 give 9500.
            x.netto = Arrotonda(2, x.importo + x.impsconto);
            x.vendita = Tipo_fattura(x.tipo, false) || x.tipo == u"Q";
            if (x.vendita) {
                // Each sale row carries the whole cost of the frame, so the proceeds of several
                // sale rows must not be summed.
                x.costo = r.costo;
                x.costoalt = r.costo_altro;
                x.costooff = officina;
                x.costotot = totale;
                x.ricavo = Arrotonda(2, x.netto - totale);
                x.margine = Margine_vendita(x.netto, totale);
            } else {
                // Other rows drop the discount and net worked out above, as those amounts belong
                // to sales.
                x.impsconto = x.netto = 0;
            }
            righe.push_back(x);
        }
    } catch (const TableError &e) {
        errore = QString::fromUtf8(e.what());
        righe.clear();
        return Esito_storia::Errore_sql;
    }
    return Esito_storia::Trovata;
}

// Covers a single folder, unlike the history, which adds up the job sheets of all years. costo is
// 0 when the query fails.
bool Costo_officina_telaio(const QString &telaio, double &costo, QString &errore)
{
    costo = 0;
    errore.clear();
    // No job sheets in the areas: the query over the year's folder fails and
    // the engine's error tells it.
    QString cartella = Cerca_cartella_file(QStringLiteral("OFFICINA.DBF"));
    if (cartella.isEmpty())
        cartella = Sessione_corrente().Area_dati;
    SqlRowSet q;
    if (!Interroga_archivi(QStringLiteral("SELECT SUM(TIMP) AS COSTO FROM ") +
                               Percorso_tabella_sql(cartella, QStringLiteral("OFFICINA")) +
                               QStringLiteral(" WHERE TELAIOINT=?1"),
                           {SqlValue::text(telaio)}, q, errore))
        return false;
    if (q.first())
        costo = Arrotonda(2, q.getDouble("COSTO"));
    return true;
}

// usato means something only when the result is true: after a failed query it is still false,
// which must not be read as an unused frame.
bool Telaio_movimentato(const QString &telaio, const QString &modello, bool &usato, QString &errore)
{
    usato = false;
    errore.clear();
    const QString unione = Unione_anni(
        Anni_ditta(),
        {QStringLiteral("BOLMOV"), QStringLiteral("FATMOV"), QStringLiteral("ORDMOVC"), QStringLiteral("MOVDET"),
         QStringLiteral("CONTRATT")},
        [](const Anno_ditta &, const QString &nome, const QString &sql) {
            // A contract can name the frame twice over, as the vehicle sold or as the one handed
            // in, each with its own model column.
            if (nome == u"CONTRATT")
                return QStringLiteral("SELECT TELAIO FROM ") + sql +
                       QStringLiteral(" WHERE (TELAIO=?1 AND MEZZO=?2) OR (TELAIO_P=?1 AND CODICE_P=?2)");
            return QStringLiteral("SELECT TELAIO FROM ") + sql + QStringLiteral(" WHERE TELAIO=?1 AND ARTICOLO=?2");
        });
    // No table in any year means no document, so the answer is a valid "not used".
    if (unione.isEmpty())
        return true;
    SqlRowSet q;
    // One row is enough to answer, so the search can stop at the first.
    if (!Interroga_archivi(unione + QStringLiteral("\nLIMIT 1"), {SqlValue::text(telaio), SqlValue::text(modello)}, q,
                           errore))
        return false;
    usato = q.recordCount() > 0;
    return true;
}

} // namespace vorn
