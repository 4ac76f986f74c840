#include "lib/provvigioni/maturato_provvigioni.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn {

namespace {

QString isoMaturato(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The window on a date column: both ends, the first only, the last only
// (empty dates then included), none.
QString finestraMaturato(const QString &campo, const QDate &da, const QDate &a, int p)
{
    const QString x = QStringLiteral("?%1").arg(p), y = QStringLiteral("?%1").arg(p + 1);
    if (da.isValid() && a.isValid())
        return QStringLiteral(" AND (%1 BETWEEN %2 AND %3)").arg(campo, x, y);
    if (da.isValid())
        return QStringLiteral(" AND (%1 >= %2)").arg(campo, x);
    if (a.isValid())
        return QStringLiteral(" AND ((%1 <= %2) OR (%1 IS NULL))").arg(campo, y);
    return {};
}

struct Rata_letta
{
    uint32_t record = 0;
    int agente = 0, numero = 0, causam = 0, mmcc = 0, ssss = 0, n_rata = 0, tiposcad = 0;
    QDate data, scadenza, incasso, datapag;
    QString desctipo, stampare, insoluto, pagata, rag_soc, nominativo, email, tipo;
    double t_fattura = 0, t_prov = 0, t_mera = 0, t_rata = 0, t_provrata = 0;
    double pesopro = 0, impmat = 0, impdma = 0, imppag = 0;
    QDate dataord;
};

} // namespace

QString Chiave_agente_maturato(const QString &nominativo, int agente)
{
    return nominativo.toUpper().leftJustified(30, u' ', true) + Numero_con_spazi(agente, 4);
}

bool Apri_lavori_maturato(const Tabella &maturato, Lavori_maturato l, int ordine)
{
    l.dettaglio->Imposta_nome(QStringLiteral("_AGEDET"));
    l.agenti->Imposta_nome(QStringLiteral("_AGERAP"));
    if (!Apri_buffer_righe(maturato, *l.dettaglio, QStringLiteral("_AGEDET"),
                           {{"PESOPRO", 'N', 12, 4},
                            {"TIPO", 'C', 11, 0},
                            {"IMPMAT", 'N', 15, 2},
                            {"IMPDMA", 'N', 15, 2},
                            {"IMPPAG", 'N', 15, 2},
                            {"DATAORD", 'D', 8, 0},
                            {"RAG_SOC", 'C', 30, 0},
                            {"NOMINATIVO", 'C', 30, 0},
                            {"EMAIL", 'C', 100, 0},
                            {"SELDET", 'L', 1, 0}}) ||
        !Apri_tabella_lavoro(*l.agenti, QStringLiteral("_AGERAP"),
                             {{"AGENTE", 'N', 4, 0},
                              {"NOMINATIVO", 'C', 30, 0},
                              {"EMAIL", 'C', 100, 0},
                              {"SELEZIONA", 'L', 1, 0},
                              {"INVIATA", 'L', 1, 0},
                              {"SELPAG", 'L', 1, 0},
                              {"TFAT", 'N', 15, 2},
                              {"TPRO", 'N', 15, 2},
                              {"PESOPRO", 'N', 12, 4},
                              {"TMAT", 'N', 15, 2},
                              {"TDMA", 'N', 15, 2},
                              {"TPAG", 'N', 15, 2}}))
        return false;
    const QDir c(Sessione_corrente().Area_comune_2);
    try {
        l.dettaglio->Index(c.filePath(QStringLiteral("_AGEDET.NTX")).toStdString(),
                           ordine == 0 ? QStringLiteral("NOMINATIVO+STR(AGENTE,4)+TIPO+DTOS(DATAORD)+DTOS(DATA)")
                                       : QStringLiteral("NOMINATIVO+STR(AGENTE,4)+DTOS(DATA)+STR(NUMERO,6)"));
        l.dettaglio->SetOrder(1);
        l.agenti->Index(c.filePath(QStringLiteral("_AGERAP.NTX")).toStdString(),
                        QStringLiteral("NOMINATIVO+STR(AGENTE,4)"));
        l.agenti->SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

int Seleziona_maturato(const Richiesta_maturato &r, Lavori_maturato l, QString &errore)
{
    errore.clear();
    QString sql = QStringLiteral(
        "SELECT M.RECNO AS REC, M.AGENTE, M.NUMERO, M.DATA, M.CAUSAM, M.MMCC_CLI, M.SSSS_CLI, M.N_RATA, M.SCADENZA, "
        "M.TIPOSCAD, M.DESCTIPO, M.INCASSO, M.T_FATTURA, M.T_PROV, M.T_MERA, M.T_RATA, M.T_PROVRATA, M.STAMPARE, "
        "M.INSOLUTO, M.PAGATA, M.DATAPAG, C.RAG_SOC, UPPER(A.NOMINATIVO) AS NOMINATIVO, LOWER(A.EMAIL) AS EMAIL "
        "FROM MATURATO M LEFT OUTER JOIN CLIENTI C ON ((M.MMCC_CLI = C.MMCC) AND (M.SSSS_CLI = C.SSSS)) "
        "LEFT OUTER JOIN AGENTI A ON (M.AGENTE = A.CODICE) WHERE (M.AGENTE IS NOT NULL)");
    sql += finestraMaturato(QStringLiteral("M.DATA"), r.dal, r.al, 3);
    sql += finestraMaturato(QStringLiteral("M.SCADENZA"), r.scadenza_dal, r.scadenza_al, 5);
    if (r.tipo_lista == 4)
        sql += finestraMaturato(QStringLiteral("M.DATAPAG"), r.pagata_dal, r.pagata_al, 7);
    const QString pagata = QStringLiteral("UPPER(TRIM(COALESCE(M.PAGATA, ''))) = 'S'");
    switch (r.tipo_lista) {
    case 1:
        sql += QStringLiteral(" AND (M.STAMPARE IS NULL) AND NOT (") + pagata + u')';
        break;
    case 2:
        sql += QStringLiteral(" AND (M.STAMPARE IS NOT NULL) AND NOT (") + pagata + u')';
        break;
    case 3:
        sql += QStringLiteral(" AND NOT (") + pagata + u')';
        break;
    case 4:
        sql += QStringLiteral(" AND (") + pagata + u')';
        break;
    default:
        break;
    }
    const QString insoluto = QStringLiteral("UPPER(TRIM(COALESCE(M.INSOLUTO, ''))) = 'S'");
    if (r.tipo_scadenze == 11)
        sql += QStringLiteral(" AND (") + insoluto + u')';
    else if (r.tipo_scadenze == 3)
        sql += QStringLiteral(" AND (M.TIPOSCAD = 3) AND NOT (") + insoluto + u')';
    else if (r.tipo_scadenze > 0)
        sql += QStringLiteral(" AND (M.TIPOSCAD = %1)").arg(r.tipo_scadenze);
    sql += QStringLiteral(" AND (UPPER(A.NOMINATIVO) >= ?1) AND (UPPER(A.NOMINATIVO) <= ?2)");
    if (r.agenti.solo_attivi)
        sql += QStringLiteral(" AND (A.ATTIVO <> 1)");
    SqlRowSet q;
    const std::vector<SqlValue> p{SqlValue::text(r.agenti.da.trimmed().toUpper().toStdString()),
                                  SqlValue::text(r.agenti.a.trimmed().toUpper().toStdString()),
                                  SqlValue::text(isoMaturato(r.dal).toStdString()),
                                  SqlValue::text(isoMaturato(r.al).toStdString()),
                                  SqlValue::text(isoMaturato(r.scadenza_dal).toStdString()),
                                  SqlValue::text(isoMaturato(r.scadenza_al).toStdString()),
                                  SqlValue::text(isoMaturato(r.pagata_dal).toStdString()),
                                  SqlValue::text(isoMaturato(r.pagata_al).toStdString())};
    if (!Interroga_archivi(sql, p, q, errore)) {
        errore = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + errore;
        return -1;
    }
    if (q.recordCount() == 0) {
        errore = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
        return -1;
    }
    std::vector<Rata_letta> rate;
    rate.reserve(size_t(q.recordCount()));
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
        Rata_letta x;
        x.record = uint32_t(q.getInteger("REC"));
        x.agente = int(q.getInteger("AGENTE"));
        x.numero = int(q.getInteger("NUMERO"));
        x.causam = int(q.getInteger("CAUSAM"));
        x.mmcc = int(q.getInteger("MMCC_CLI"));
        x.ssss = int(q.getInteger("SSSS_CLI"));
        x.n_rata = int(q.getInteger("N_RATA"));
        x.tiposcad = int(q.getInteger("TIPOSCAD"));
        x.data = q.getDate("DATA");
        x.scadenza = q.getDate("SCADENZA");
        x.incasso = q.getDate("INCASSO");
        x.datapag = q.getDate("DATAPAG");
        x.desctipo = q.getString("DESCTIPO");
        x.stampare = q.getString("STAMPARE").trimmed();
        x.insoluto = q.getString("INSOLUTO").trimmed();
        x.pagata = q.getString("PAGATA").trimmed();
        x.rag_soc = q.getString("RAG_SOC");
        x.nominativo = q.getString("NOMINATIVO").trimmed();
        x.email = q.getString("EMAIL").trimmed();
        x.t_fattura = q.getDouble("T_FATTURA");
        x.t_prov = q.getDouble("T_PROV");
        x.t_mera = q.getDouble("T_MERA");
        x.t_rata = q.getDouble("T_RATA");
        x.t_provrata = q.getDouble("T_PROVRATA");
        x.pesopro = x.t_prov != 0 && x.t_mera != 0 ? x.t_prov / x.t_mera * 100 : 0;
        if (x.pagata.toUpper() == u"S") {
            x.tipo = QStringLiteral("PAGATE");
            x.imppag = x.t_provrata;
            x.dataord = x.data;
        } else if (x.stampare == u"*") {
            x.tipo = QStringLiteral("DA MATURARE");
            x.impdma = x.t_provrata;
            x.dataord = x.scadenza;
        } else {
            x.tipo = QStringLiteral("MATURATE");
            x.impmat = x.t_provrata;
            x.dataord = x.incasso;
        }
        rate.push_back(std::move(x));
    }
    const bool per_tipo = r.ordine == 0 && (r.tipo_lista == 0 || r.tipo_lista == 3);
    std::stable_sort(rate.begin(), rate.end(), [per_tipo](const Rata_letta &a, const Rata_letta &b) {
        if (a.nominativo != b.nominativo)
            return a.nominativo < b.nominativo;
        if (a.agente != b.agente)
            return a.agente < b.agente;
        if (per_tipo) {
            if (a.tipo != b.tipo)
                return a.tipo < b.tipo;
            if (a.dataord != b.dataord)
                return a.dataord < b.dataord;
        }
        if (a.data != b.data)
            return a.data < b.data;
        return a.numero < b.numero;
    });

    Tabella &d = *l.dettaglio;
    Tabella &g = *l.agenti;
    d.ClearScope();
    d.Zap();
    g.Zap();
    // The rows go in without their index, built once at the end.
    const QString file_indice = d.IndexCount() > 0 ? d.IndexFile(1) : QString();
    const QString chiave_indice = d.IndexCount() > 0 ? d.IndexKey(1) : QString();
    d.CloseIndexes();
    struct Documento
    {
        double tfat = 0, tpro = 0, peso = 0;
    };
    struct Totale
    {
        QString nominativo, email;
        std::map<std::tuple<QDate, int, int>, Documento> documenti;
        double tmat = 0, tdma = 0, tpag = 0;
    };
    std::map<std::pair<QString, int>, Totale> agenti;
    for (const Rata_letta &x : rate) {
        d.AppendBlank();
        d.ReplaceDouble("AGENTE", x.agente);
        d.ReplaceDouble("NUMERO", x.numero);
        d.ReplaceDate("DATA", x.data);
        d.ReplaceDouble("CAUSAM", x.causam);
        d.ReplaceDouble("MMCC_CLI", x.mmcc);
        d.ReplaceDouble("SSSS_CLI", x.ssss);
        d.ReplaceDouble("N_RATA", x.n_rata);
        d.ReplaceDate("SCADENZA", x.scadenza);
        d.ReplaceDouble("TIPOSCAD", x.tiposcad);
        d.ReplaceString("DESCTIPO", x.desctipo);
        d.ReplaceDate("INCASSO", x.incasso);
        d.ReplaceDouble("T_FATTURA", x.t_fattura);
        d.ReplaceDouble("T_PROV", x.t_prov);
        d.ReplaceDouble("T_MERA", x.t_mera);
        d.ReplaceDouble("T_RATA", x.t_rata);
        d.ReplaceDouble("T_PROVRATA", x.t_provrata);
        d.ReplaceString("STAMPARE", x.stampare);
        d.ReplaceString("INSOLUTO", x.insoluto);
        d.ReplaceString("PAGATA", x.pagata);
        d.ReplaceDate("DATAPAG", x.datapag);
        d.ReplaceDouble("PESOPRO", x.pesopro);
        d.ReplaceString("TIPO", x.tipo);
        d.ReplaceDouble("IMPMAT", x.impmat);
        d.ReplaceDouble("IMPDMA", x.impdma);
        d.ReplaceDouble("IMPPAG", x.imppag);
        d.ReplaceDate("DATAORD", x.dataord);
        d.ReplaceString("RAG_SOC", x.rag_soc);
        d.ReplaceString("NOMINATIVO", x.nominativo);
        d.ReplaceString("EMAIL", x.email);
        d.ReplaceDouble("PUNTA", x.record);
        d.Commit();
        Totale &t = agenti[{x.nominativo, x.agente}];
        t.nominativo = x.nominativo;
        t.email = x.email;
        // MAX over the document's instalments: a credit note's own
        // negative figures, not 0.
        const auto [it, nuovo] =
            t.documenti.try_emplace({x.data, x.numero, x.causam}, Documento{x.t_fattura, x.t_prov, x.pesopro});
        if (!nuovo) {
            it->second.tfat = std::max(it->second.tfat, x.t_fattura);
            it->second.tpro = std::max(it->second.tpro, x.t_prov);
            it->second.peso = std::max(it->second.peso, x.pesopro);
        }
        t.tmat = Arrotonda(2, t.tmat + x.impmat);
        t.tdma = Arrotonda(2, t.tdma + x.impdma);
        t.tpag = Arrotonda(2, t.tpag + x.imppag);
    }
    for (const auto &[chiave, t] : agenti) {
        double tfat = 0, tpro = 0, peso = 0;
        for (const auto &[k, doc] : t.documenti) {
            tfat = Arrotonda(2, tfat + doc.tfat);
            tpro = Arrotonda(2, tpro + doc.tpro);
            peso += doc.peso;
        }
        g.AppendBlank();
        g.ReplaceDouble("AGENTE", chiave.second);
        g.ReplaceString("NOMINATIVO", t.nominativo);
        g.ReplaceString("EMAIL", t.email);
        g.ReplaceDouble("TFAT", tfat);
        g.ReplaceDouble("TPRO", tpro);
        g.ReplaceDouble("PESOPRO", t.documenti.empty() ? 0 : peso / double(t.documenti.size()));
        g.ReplaceDouble("TMAT", r.pagamento ? 0 : t.tmat);
        g.ReplaceDouble("TDMA", r.pagamento ? 0 : t.tdma);
        g.ReplaceDouble("TPAG", r.pagamento ? 0 : t.tpag);
        g.Commit();
    }
    if (!file_indice.isEmpty())
        d.Index(file_indice.toStdString(), chiave_indice);
    d.SetOrder(1);
    d.GoTop();
    g.SetOrder(1);
    g.GoTop();
    return int(rate.size());
}

Esito_pagamento_maturato Paga_maturato(Tabella &maturato, const std::vector<Rata_da_pagare> &rate, const QDate &data)
{
    Esito_pagamento_maturato esito;
    for (const Rata_da_pagare &r : rate) {
        const QString nome = QStringLiteral("Documento n° ") + QString::number(r.numero) + QStringLiteral(" del ") +
                             Data_testo(r.data) + QStringLiteral(" rata ") + QString::number(r.n_rata);
        maturato.Refresh();
        if (r.record == 0 || r.record > maturato.RecCount()) {
            esito.saltate << nome;
            continue;
        }
        Blocchi_documento blocco;
        blocco.Record(maturato, r.record);
        if (!blocco.Prendi()) {
            esito.saltate << nome;
            continue;
        }
        maturato.Go(r.record);
        // Read again under the lock: the same instalment, not paid meanwhile.
        if (maturato.IsDeleted() || maturato.GetInteger("AGENTE") != r.agente ||
            maturato.GetLong("NUMERO") != r.numero || maturato.GetDate("DATA") != r.data ||
            maturato.GetInteger("N_RATA") != r.n_rata || maturato.GetTrimString("PAGATA").toUpper() == u"S") {
            esito.saltate << nome;
            continue;
        }
        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Pagamento maturato ") + nome, Sessione_corrente().Area_1)) {
            esito.saltate << nome;
            continue;
        }
        try {
            reg.Prima_di_modificare(maturato);
            maturato.ReplaceString("PAGATA", QStringLiteral("S"));
            maturato.ReplaceDate("DATAPAG", data);
            maturato.Commit();
            Rileggi_dopo_commit(maturato);
        } catch (const TableError &) {
            reg.Annulla(false);
            esito.saltate << nome;
            continue;
        }
        if (!reg.Termina()) {
            esito.saltate << nome;
            continue;
        }
        ++esito.pagate;
    }
    return esito;
}

} // namespace vorn
