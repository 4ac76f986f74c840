/*
 * Lists the fully collected documents of several yearly archives and works out the figures shown
 * on each row. The selection goes in two passes: the folders of all the years are resolved and
 * checked first, then each year is queried, so a missing archive stops the run before a row is
 * added. Customer and agent names are loaded into hash tables and matched to the documents in
 * memory, not in SQL. The rows of all the years are sorted together at the end, in the order asked
 * by tipo_lista.
 */
#include "lib/incassi/incassi_per_data.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace vorn {

// Calendar days, negative when the collection comes before the document: 10 March to 9 April is
// 30, the other way round -30.
int Giorni_incasso(const QDate &data, const QDate &data_incasso)
{
    if (!data.isValid() || !data_incasso.isValid())
        return 0;
    return int(data.daysTo(data_incasso));
}

// Takes the amounts as stored and leaves the sign to nota_di_credito. The sign is applied before
// the 0.005 is added, so the same figures can differ by a cent between the two kinds: 50 on 1500
// gives 3.33, but -3.32 on a credit note.
double Provvigione_media_documento(double tprov, double tmera, bool nota_di_credito)
{
    if (tprov == 0 || tmera == 0)
        return 0;
    double v = tprov * 100 / tmera;
    if (nota_di_credito)
        v = -v;
    // Truncated in cents; a value that is a whole number of cents but for
    // the binary representation stays that number.
    const double centesimi = (v + 0.005) * 100;
    // Plain truncation would lose a cent when the product falls just short: 1234.9999999999 has to
    // give 1235, while 333.83 goes down to 333.
    const double intero = std::round(centesimi);
    const double troncato = std::fabs(centesimi - intero) < 1e-6 ? intero : std::trunc(centesimi);
    return troncato / 100;
}

// With sums of signed row amounts a credit note lowers both sides: 30 on 400 and -10 on -100 give
// 20 x 100 / 300 = 6.67. The result is rounded, unlike the percentage of a single document.
double Provvigione_media_somme(double somma_tprov, double somma_tmera)
{
    if (somma_tprov == 0 || somma_tmera == 0)
        return 0;
    return Arrotonda(2, somma_tprov * 100 / somma_tmera);
}

namespace {

QString dataIso(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Compares the whole string, so TIPO_CAUSA has to be trimmed before the call.
bool notaCreditoData(const QString &tipo)
{
    return tipo == u"N" || tipo == u"Z";
}

// One year's statement: the fully collected documents of fatture.
QString parteAnno(const QString &fatture, const Criteri_incassi_data &c)
{
    // ABS lets a document whose INCASSO is stored negative count as collected too. DISTINCT merges
    // records that are equal in all the listed columns.
    QString s = QStringLiteral("SELECT DISTINCT NUMERO, DATA, MMCC, SSSS, TIPO_CAUSA, DATAINCEC, CODAGE, TGEN, TMERA, "
                               "TPROV FROM %1 WHERE TGEN=ABS(INCASSO) AND TGEN>0")
                    .arg(fatture);
    // A null DATAINCEC satisfies no comparison, so a first date already leaves out the documents
    // without one; a last date alone has to ask for them. With no bound there is no condition and
    // they are listed as well.
    if (c.dal.isValid() && c.al.isValid())
        s += QStringLiteral(" AND DATAINCEC>=?1 AND DATAINCEC<=?2");
    else if (c.dal.isValid())
        s += QStringLiteral(" AND DATAINCEC>=?1");
    else if (c.al.isValid())
        s += QStringLiteral(" AND (DATAINCEC<=?2 OR DATAINCEC IS NULL)");
    // The account filter needs both codes; MMCC alone restricts nothing.
    if (c.mmcc > 0 && c.ssss > 0)
        s += QStringLiteral(" AND MMCC=?3 AND SSSS=?4");
    if (c.agente > 0)
        s += QStringLiteral(" AND CODAGE=?5");
    return s;
}

// The names of a table by key (the first record of a key wins); false on
// an SQL failure.
bool nomiPerChiave(const QString &istruzione, const char *campo1, const char *campo2, const char *nome,
                   QHash<qint64, QString> &nomi)
{
    SqlRowSet q;
    QString errore;
    if (!Interroga_archivi(istruzione, {}, q, errore))
        return false;
    for (bool ok = q.first(); ok; ok = q.next()) {
        // Packs two codes into one integer: 1201 and 45 become 120100045. The second code must
        // stay below 100000, or two pairs could share a key. Lookups must build the key the same
        // way, with the factor even when there is no second code.
        const qint64 k = q.getInteger(campo1) * 100000 + (campo2 ? q.getInteger(campo2) : 0);
        if (!nomi.contains(k))
            nomi.insert(k, q.getString(nome).trimmed().toUpper());
    }
    return true;
}

QString archivioMancante(const char *nome, int anno)
{
    return QStringLiteral("ATTENZIONE !\n\nFile ") + QLatin1String(nome) + QStringLiteral(" inesistente in area ") +
           QString::number(anno) + QStringLiteral("\n\nImpossibile continuare.");
}

} // namespace

// righe is emptied at once and filled year by year. A query that fails in a later year returns
// Errore with the rows of the years before it still in righe, so they count only when stato is
// Fatto.
Esito_incassi_data Seleziona_incassi_per_data(const Criteri_incassi_data &c, int anno_lavoro,
                                              std::vector<Riga_incasso_data> &righe, Avanzamento *avanzamento)
{
    righe.clear();
    Operazione_lunga op(avanzamento, QStringLiteral(" Incassi "));
    struct Anno
    {
        int anno;
        QString fatture, clienti;
    };
    std::vector<Anno> anni;
    const QString corrente = Cerca_cartella_file(QStringLiteral("FATTURE.DBF"));
    const QString agenti = Cerca_cartella_file(QStringLiteral("AGENTI.DBF"));
    const QString clienti = Cerca_cartella_file(QStringLiteral("CLIENTI.DBF"));
    if (corrente.isEmpty() || agenti.isEmpty() || clienti.isEmpty())
        return {Esito_incassi_data::Errore,
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire")};
    anni.push_back({anno_lavoro, corrente, clienti});
    const Aree_ditta ditta = Leggi_aree_ditta();
    // A year without an area is skipped and does not end the search: the years before it are still
    // tried.
    for (int n = 1; n <= 7; ++n) {
        const int anno = anno_lavoro - n;
        const QString area = ditta.Cartella_avvisata(anno);
        if (area.isEmpty())
            continue;
        // A year reads its own FATTURE, never a parent folder's.
        const QString cartella = QDir::cleanPath(area);
        if (Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), cartella) != cartella)
            return {Esito_incassi_data::Archivio_mancante, archivioMancante("Fatture", anno)};
        const QString cl = Cartella_tabella_anno(QStringLiteral("CLIENTI.DBF"), cartella);
        if (cl.isEmpty())
            return {Esito_incassi_data::Archivio_mancante, archivioMancante("Clienti", anno)};
        // Only the presence of the year's AGENTI is checked; the agent names of all the years come
        // from the current table, read once below.
        if (Cartella_tabella_anno(QStringLiteral("AGENTI.DBF"), cartella).isEmpty())
            return {Esito_incassi_data::Archivio_mancante, archivioMancante("Agenti", anno)};
        anni.push_back({anno, cartella, cl});
    }
    const QString esclusivo =
        QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
    QHash<qint64, QString> nomi_agenti;
    if (!nomiPerChiave(QStringLiteral("SELECT CODICE, NOMINATIVO FROM ") +
                           Percorso_tabella_sql(agenti, QStringLiteral("AGENTI")),
                       "CODICE", nullptr, "NOMINATIVO", nomi_agenti))
        return {Esito_incassi_data::Errore, esclusivo};
    // The order is bound to ?1..?5 in parteAnno. All five values are passed each time; those of an
    // unset criterion are not named in the statement.
    const std::vector<SqlValue> parametri{SqlValue::text(dataIso(c.dal).toStdString()),
                                          SqlValue::text(dataIso(c.al).toStdString()), SqlValue::integer(c.mmcc),
                                          SqlValue::integer(c.ssss), SqlValue::integer(c.agente)};
    for (const Anno &a : anni) {
        op.mostra(QStringLiteral(" Selezione Documenti Anno ") + QString::number(a.anno) +
                      QStringLiteral(" in corso ..."),
                  0);
        // Loaded again for each year, so a document shows the customer name found in the table
        // used for its own year.
        QHash<qint64, QString> nomi_clienti;
        SqlRowSet q;
        QString errore;
        if (!nomiPerChiave(QStringLiteral("SELECT MMCC, SSSS, RAG_SOC FROM ") +
                               Percorso_tabella_sql(a.clienti, QStringLiteral("CLIENTI")),
                           "MMCC", "SSSS", "RAG_SOC", nomi_clienti) ||
            !Interroga_archivi(parteAnno(Percorso_tabella_sql(a.fatture, QStringLiteral("FATTURE")), c), parametri, q,
                               errore))
            return {Esito_incassi_data::Errore, esclusivo};
        for (bool ok = q.first(); ok; ok = q.next()) {
            Riga_incasso_data r;
            r.anno = a.anno;
            r.numero = int(q.getInteger("NUMERO"));
            r.data = q.getDate("DATA");
            r.data_incasso = q.getDate("DATAINCEC");
            r.mmcc = int(q.getInteger("MMCC"));
            r.ssss = int(q.getInteger("SSSS"));
            r.codage = int(q.getInteger("CODAGE"));
            r.tipo_causa = q.getString("TIPO_CAUSA").trimmed();
            const bool nota = notaCreditoData(r.tipo_causa);
            const double segno = nota ? -1 : 1;
            r.giorni = Giorni_incasso(r.data, r.data_incasso);
            r.tgen = segno * q.getDouble("TGEN");
            r.tmera = segno * q.getDouble("TMERA");
            r.tprov = segno * q.getDouble("TPROV");
            // Gets the stored amounts and the flag, not r.tprov and r.tmera: two negated amounts
            // would cancel their signs in the ratio.
            r.media = Provvigione_media_documento(q.getDouble("TPROV"), q.getDouble("TMERA"), nota);
            // A customer not found does not drop the document: the row shows "*** 1201/45".
            const auto cl = nomi_clienti.constFind(qint64(r.mmcc) * 100000 + r.ssss);
            r.rag_soc = (cl == nomi_clienti.constEnd() ? QStringLiteral("***") : *cl) + u' ' + QString::number(r.mmcc) +
                        u'/' + QString::number(r.ssss);
            const auto ag = nomi_agenti.constFind(qint64(r.codage) * 100000);
            r.nominativo = (ag == nomi_agenti.constEnd() ? QStringLiteral("***") : *ag) + QStringLiteral(" / ") +
                           QString::number(r.codage);
            righe.push_back(std::move(r));
        }
    }
    op.mostra(QStringLiteral(" Riepilogo Finale in corso ..."), 0);
    // An empty date gets the lowest value, so its documents come first among rows otherwise equal.
    auto giorno = [](const QDate &d) { return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min(); };
    std::stable_sort(righe.begin(), righe.end(), [&](const Riga_incasso_data &x, const Riga_incasso_data &y) {
        // Both texts end with the code, so two customers of the same name stay in separate groups.
        // The code is compared as text here: 1201/10 comes before 1201/9.
        if (c.tipo_lista == 1 || c.tipo_lista == 2) {
            const int k = c.tipo_lista == 1 ? QString::compare(x.nominativo, y.nominativo)
                                            : QString::compare(x.rag_soc, y.rag_soc);
            if (k != 0)
                return k < 0;
        }
        // Decides alone for tipo_lista 0 and within a name for 1 and 2. Rows equal in all three
        // keys keep the reading order, the working year first, because the sort is stable.
        return std::make_tuple(giorno(x.data_incasso), giorno(x.data), x.numero) <
               std::make_tuple(giorno(y.data_incasso), giorno(y.data), y.numero);
    });
    op.mostra(QString(), 0);
    // The default result is Fatto with no message, also when no document was found.
    return {};
}

} // namespace vorn
