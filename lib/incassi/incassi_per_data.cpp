#include "lib/incassi/incassi_per_data.h"

#include "lib/anagrafiche/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/sql/sql_connection.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace vorn {

int Giorni_incasso(const QDate &data, const QDate &data_incasso)
{
    if (!data.isValid() || !data_incasso.isValid())
        return 0;
    return int(data.daysTo(data_incasso));
}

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
    const double intero = std::round(centesimi);
    const double troncato = std::fabs(centesimi - intero) < 1e-6 ? intero : std::trunc(centesimi);
    return troncato / 100;
}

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

bool notaCreditoData(const QString &tipo)
{
    return tipo == u"N" || tipo == u"Z";
}

// One year's part: the documents of fatture joined with clienti and agenti.
QString parteAnno(int anno, const QString &fatture, const QString &clienti, const QString &agenti,
                  const Criteri_incassi_data &c)
{
    QString s = QStringLiteral("SELECT DISTINCT %1 AS ANNO, F.NUMERO AS NUMERO, F.DATA AS DATA, F.MMCC AS MMCC, "
                               "F.SSSS AS SSSS, F.TIPO_CAUSA AS TIPO_CAUSA, F.DATAINCEC AS DATAINCEC, "
                               "F.CODAGE AS CODAGE, F.TGEN AS TGEN, F.TMERA AS TMERA, F.TPROV AS TPROV, "
                               "C.RAG_SOC AS RAG_SOC, C.MMCC AS CLIENTE, A.NOMINATIVO AS NOMINATIVO, "
                               "A.CODICE AS AGENTE FROM %2 F LEFT OUTER JOIN %3 C ON C.MMCC=F.MMCC AND "
                               "C.SSSS=F.SSSS LEFT OUTER JOIN %4 A ON A.CODICE=F.CODAGE "
                               "WHERE F.TGEN=ABS(F.INCASSO) AND F.TGEN>0")
                    .arg(anno)
                    .arg(fatture, clienti, agenti);
    if (c.dal.isValid() && c.al.isValid())
        s += QStringLiteral(" AND F.DATAINCEC>=?1 AND F.DATAINCEC<=?2");
    else if (c.dal.isValid())
        s += QStringLiteral(" AND F.DATAINCEC>=?1");
    else if (c.al.isValid())
        s += QStringLiteral(" AND (F.DATAINCEC<=?2 OR F.DATAINCEC IS NULL)");
    if (c.mmcc > 0 && c.ssss > 0)
        s += QStringLiteral(" AND F.MMCC=?3 AND F.SSSS=?4");
    if (c.agente > 0)
        s += QStringLiteral(" AND F.CODAGE=?5");
    return s;
}

QString archivioMancante(const char *nome, int anno)
{
    return QStringLiteral("ATTENZIONE !\n\nFile ") + QLatin1String(nome) + QStringLiteral(" inesistente in area ") +
           QString::number(anno) + QStringLiteral("\n\nImpossibile continuare.");
}

} // namespace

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
    const std::vector<Anno_ditta> ditta = Anni_ditta();
    for (int n = 1; n <= 7; ++n) {
        const int anno = anno_lavoro - n;
        const auto a = std::find_if(ditta.begin(), ditta.end(), [anno](const Anno_ditta &x) { return x.anno == anno; });
        if (a == ditta.end())
            continue;
        // A year reads its own FATTURE, never a parent folder's.
        const QString cartella = QDir::cleanPath(a->cartella);
        if (Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), cartella) != cartella)
            return {Esito_incassi_data::Archivio_mancante, archivioMancante("Fatture", anno)};
        const QString cl = Cartella_tabella_anno(QStringLiteral("CLIENTI.DBF"), cartella);
        if (cl.isEmpty())
            return {Esito_incassi_data::Archivio_mancante, archivioMancante("Clienti", anno)};
        if (Cartella_tabella_anno(QStringLiteral("AGENTI.DBF"), cartella).isEmpty())
            return {Esito_incassi_data::Archivio_mancante, archivioMancante("Agenti", anno)};
        anni.push_back({anno, cartella, cl});
    }
    const QString sql_agenti = Tabella_sql(agenti, QStringLiteral("AGENTI"));
    const std::vector<SqlValue> parametri{SqlValue::text(dataIso(c.dal).toStdString()),
                                          SqlValue::text(dataIso(c.al).toStdString()), SqlValue::integer(c.mmcc),
                                          SqlValue::integer(c.ssss), SqlValue::integer(c.agente)};
    for (const Anno &a : anni) {
        op.mostra(QStringLiteral(" Selezione Documenti Anno ") + QString::number(a.anno) +
                      QStringLiteral(" in corso ..."),
                  0);
        SqlRowSet q;
        QString errore;
        const QString istruzione = parteAnno(a.anno, Tabella_sql(a.fatture, QStringLiteral("FATTURE")),
                                             Tabella_sql(a.clienti, QStringLiteral("CLIENTI")), sql_agenti, c);
        if (!Interroga_archivi(istruzione, parametri, q, errore))
            return {
                Esito_incassi_data::Errore,
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire")};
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
            r.media = Provvigione_media_documento(q.getDouble("TPROV"), q.getDouble("TMERA"), nota);
            const QString cliente =
                q.isNull("CLIENTE") ? QStringLiteral("***") : q.getString("RAG_SOC").trimmed().toUpper();
            r.rag_soc = cliente + u' ' + QString::number(r.mmcc) + u'/' + QString::number(r.ssss);
            const QString agente =
                q.isNull("AGENTE") ? QStringLiteral("***") : q.getString("NOMINATIVO").trimmed().toUpper();
            r.nominativo = agente + QStringLiteral(" / ") + QString::number(r.codage);
            righe.push_back(std::move(r));
        }
    }
    op.mostra(QStringLiteral(" Riepilogo Finale in corso ..."), 0);
    auto giorno = [](const QDate &d) { return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min(); };
    std::stable_sort(righe.begin(), righe.end(), [&](const Riga_incasso_data &x, const Riga_incasso_data &y) {
        if (c.tipo_lista == 1 || c.tipo_lista == 2) {
            const int k = c.tipo_lista == 1 ? QString::compare(x.nominativo, y.nominativo)
                                            : QString::compare(x.rag_soc, y.rag_soc);
            if (k != 0)
                return k < 0;
        }
        return std::make_tuple(giorno(x.data_incasso), giorno(x.data), x.numero) <
               std::make_tuple(giorno(y.data_incasso), giorno(y.data), y.numero);
    });
    op.mostra(QString(), 0);
    return {};
}

} // namespace vorn
