/*
 * Lists the agents' commission instalments in work tables with totals per agent, and marks chosen
 * ones as paid. Apri_lavori_maturato creates the tables and fixes the index key;
 * Seleziona_maturato then filters MATURATO in memory, sorts, writes the rows and rebuilds the
 * index with that same key. The ordine given at opening should therefore agree with the one in the
 * request. Each detail row keeps its MATURATO record number in PUNTA, which is the kind of number
 * Paga_maturato needs, as it writes to MATURATO itself and leaves the work tables alone.
 */
#include "lib/provvigioni/maturato_provvigioni.h"
#include "lib/provvigioni/scrittura_record.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn {

namespace {

// The window on a date: both ends, the first only, the last only (an empty
// date then included), none.
bool inFinestra(const QDate &d, const QDate &da, const QDate &a)
{
    // Both ends belong to the window, and an undated row never passes once there is a lower end. A
    // lower end later than the upper one lets nothing through.
    if (da.isValid() && a.isValid())
        return d.isValid() && d >= da && d <= a;
    if (da.isValid())
        return d.isValid() && d >= da;
    if (a.isValid())
        return !d.isValid() || d <= a;
    return true;
}

struct Agente_letto
{
    QString nominativo, email;
    // The reverse of the AGENTI field: ATTIVO equal to 1 makes this false, and any other value, 0
    // included, counts as active.
    bool attivo = true;
};

// One selected instalment held in memory, so that MATURATO is walked once and the sort needs no
// table access. The raw record is kept for the copy, the decoded values for sorting and totals.
struct Rata_letta
{
    std::string immagine; // the MATURATO record as stored
    int rango = 0;        // the agent's place by name and code
    int ordine_tipo = 0;  // the kind's place by its text
    uint32_t record = 0;
    int agente = 0, numero = 0, causam = 0, mmcc = 0, ssss = 0, n_rata = 0, tiposcad = 0;
    QDate data, scadenza, incasso, datapag;
    QString desctipo, stampare, insoluto, pagata, rag_soc, nominativo, email, tipo;
    double t_fattura = 0, t_prov = 0, t_mera = 0, t_rata = 0, t_provrata = 0;
    double pesopro = 0, impmat = 0, impdma = 0, imppag = 0;
    QDate dataord;
};

} // namespace

// Must give the same text as NOMINATIVO+STR(AGENTE,4), with which both detail keys begin. "Rossi"
// with code 12 becomes ROSSI, 25 spaces, then the code right-aligned on 4 places: 34 characters,
// with longer names cut at 30.
QString Chiave_agente_maturato(const QString &nominativo, int agente)
{
    return nominativo.toUpper().leftJustified(30, u' ', true) + Numero_con_spazi(agente, 4);
}

bool Apri_lavori_maturato(const Tabella &maturato, Lavori_maturato l, int ordine)
{
    l.dettaglio->Imposta_nome(QStringLiteral("_AGEDET"));
    l.agenti->Imposta_nome(QStringLiteral("_AGERAP"));
    // The detail table is MATURATO's structure plus these fields, which is what lets
    // Seleziona_maturato copy records across as bytes.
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
        // Either key starts with agent name and code, so an agent's rows stay together in both
        // orders. TIPO sorts as text, DA MATURARE, MATURATE, PAGATE, the same sequence as
        // ordine_tipo 0, 1, 2.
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

// Both -1 exits come before the work tables are emptied, so a failed or empty selection leaves the
// earlier rows in place. If the archives do not open, errore stays empty; if nothing matches, it
// holds the message.
int Seleziona_maturato(const Richiesta_maturato &r, Lavori_maturato l, QString &errore)
{
    errore.clear();
    Tabella catalogo{QStringLiteral("TABM2")}, maturato{QStringLiteral("MATURATO")}, anagrafe{QStringLiteral("AGENTI")},
        clienti{QStringLiteral("CLIENTI")};
    if (!Apri_archivi(false, {&maturato, &anagrafe, &clienti}, {}, catalogo, true))
        return -1;
    // The agents by code, read once; the customers' names by a seek each.
    std::map<int, Agente_letto> agenti_letti;
    anagrafe.SetOrder(0);
    // When a code occurs twice, the first record in file order wins, because try_emplace does not
    // overwrite.
    for (anagrafe.GoTop(); !anagrafe.Eof(); anagrafe.Skip(1))
        agenti_letti.try_emplace(anagrafe.GetInteger("CODICE"),
                                 Agente_letto{anagrafe.GetTrimString("NOMINATIVO").toUpper(),
                                              anagrafe.GetTrimString("EMAIL").toLower(),
                                              anagrafe.GetInteger("ATTIVO") != 1});
    // Brought to the same form as the agents' names, since the test below compares whole texts.
    // With an upper limit of ROSSI, the agent ROSSI MARIO is left out because the longer text
    // sorts after it.
    const QString da = r.agenti.da.trimmed().toUpper(), a = r.agenti.a.trimmed().toUpper();
    std::map<std::pair<int, int>, QString> ragioni;
    clienti.SetOrder(1);
    std::vector<Rata_letta> rate;
    rate.reserve(maturato.RecCount());
    // Length of a stored record, taken as the end of its last field; it tells how many bytes of
    // the buffer to keep for each row.
    const size_t lunghezza =
        maturato.Fields().empty() ? 0 : size_t(maturato.Fields().back().offset) + maturato.Fields().back().width;
    maturato.SetOrder(0);
    for (maturato.GoTop(); !maturato.Eof(); maturato.Skip(1)) {
        const int agente = maturato.GetInteger("AGENTE");
        const auto ia = agenti_letti.find(agente);
        // Instalments with agent 0, or with a code not found in AGENTI, are not listed.
        if (agente == 0 || ia == agenti_letti.end())
            continue;
        const Agente_letto &ag = ia->second;
        if (ag.nominativo < da || ag.nominativo > a || (r.agenti.solo_attivi && !ag.attivo))
            continue;
        Rata_letta x;
        x.data = maturato.GetDate("DATA");
        x.scadenza = maturato.GetDate("SCADENZA");
        x.datapag = maturato.GetDate("DATAPAG");
        if (!inFinestra(x.data, r.dal, r.al) || !inFinestra(x.scadenza, r.scadenza_dal, r.scadenza_al) ||
            (r.tipo_lista == 4 && !inFinestra(x.datapag, r.pagata_dal, r.pagata_al)))
            continue;
        x.stampare = maturato.GetTrimString("STAMPARE");
        x.pagata = maturato.GetTrimString("PAGATA");
        // PAGATA prevails over STAMPARE: a row carrying both counts as paid, here and in the
        // choice of TIPO below. Any text in STAMPARE means not yet accrued.
        const bool pagata = x.pagata.toUpper() == u"S", da_maturare = !x.stampare.isEmpty();
        if ((r.tipo_lista == 1 && (da_maturare || pagata)) || (r.tipo_lista == 2 && (!da_maturare || pagata)) ||
            (r.tipo_lista == 3 && pagata) || (r.tipo_lista == 4 && !pagata))
            continue;
        x.insoluto = maturato.GetTrimString("INSOLUTO");
        x.tiposcad = maturato.GetInteger("TIPOSCAD");
        const bool insoluto = x.insoluto.toUpper() == u"S";
        // Kind 11 looks at INSOLUTO alone, and kind 3 leaves the unpaid ones out. So TIPOSCAD 3
        // with INSOLUTO S appears under 11 but not under 3, while TIPOSCAD 5 with INSOLUTO S
        // appears under both 5 and 11.
        if ((r.tipo_scadenze == 11 && !insoluto) || (r.tipo_scadenze == 3 && (x.tiposcad != 3 || insoluto)) ||
            (r.tipo_scadenze > 0 && r.tipo_scadenze != 3 && r.tipo_scadenze != 11 && x.tiposcad != r.tipo_scadenze))
            continue;
        // The bytes are copied now because the table's buffer holds the current record and changes
        // with the next Skip.
        x.immagine.assign(maturato.RecordBuffer(), lunghezza);
        x.record = maturato.RecNo();
        x.agente = agente;
        x.numero = int(maturato.GetLong("NUMERO"));
        x.causam = maturato.GetInteger("CAUSAM");
        x.mmcc = maturato.GetInteger("MMCC_CLI");
        x.ssss = maturato.GetInteger("SSSS_CLI");
        x.n_rata = maturato.GetInteger("N_RATA");
        x.incasso = maturato.GetDate("INCASSO");
        // An entry is made even when the customer is not found, so each code pair is looked up
        // once and a missing customer simply has an empty name.
        auto [ic, nuovo] = ragioni.try_emplace({x.mmcc, x.ssss});
        if (nuovo && clienti.Seek(Numero_con_spazi(x.mmcc, 4) + Numero_con_spazi(x.ssss, 4)))
            ic->second = clienti.GetTrimString("RAG_SOC");
        x.rag_soc = ic->second;
        x.nominativo = ag.nominativo;
        x.email = ag.email;
        x.t_fattura = maturato.GetDouble("T_FATTURA");
        x.t_prov = maturato.GetDouble("T_PROV");
        x.t_mera = maturato.GetDouble("T_MERA");
        x.t_provrata = maturato.GetDouble("T_PROVRATA");
        // Commission as a percentage of T_MERA: 50 on 1000 gives 5. A zero in either figure gives
        // 0, which also avoids dividing by zero.
        x.pesopro = x.t_prov != 0 && x.t_mera != 0 ? x.t_prov / x.t_mera * 100 : 0;
        // Just one of the three amounts receives the instalment's share and the others stay 0, so
        // the agent's totals can add all three without testing the kind.
        if (pagata) {
            x.tipo = QStringLiteral("PAGATE");
            x.ordine_tipo = 2;
            x.imppag = x.t_provrata;
            x.dataord = x.data;
        } else if (da_maturare) {
            x.tipo = QStringLiteral("DA MATURARE");
            x.impdma = x.t_provrata;
            x.dataord = x.scadenza;
        } else {
            x.tipo = QStringLiteral("MATURATE");
            x.ordine_tipo = 1;
            x.impmat = x.t_provrata;
            x.dataord = x.incasso;
        }
        rate.push_back(std::move(x));
    }
    if (rate.empty()) {
        errore = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
        return -1;
    }
    // Agents and kinds compared by their places, not their texts.
    {
        // A code has one name: the agents read are ranked once.
        std::map<std::pair<QString, int>, int> ranghi;
        // The map sorts by name and then code, and the position becomes the rank: BIANCHI 7 gets
        // 0, ROSSI 2 gets 1, ROSSI 5 gets 2. Agents with the same name thus remain separate.
        for (const auto &[codice, ag] : agenti_letti)
            ranghi.try_emplace({ag.nominativo, codice}, 0);
        std::map<int, int> per_codice;
        int n = 0;
        for (auto &[k, v] : ranghi)
            per_codice[k.second] = n++;
        for (Rata_letta &x : rate)
            x.rango = per_codice[x.agente];
    }
    // Lists 1, 2 and 4 contain a single kind, so their rows are laid down by date and number even
    // with ordine 0. This decides the physical order; the index sorts by its own key.
    const bool per_tipo = r.ordine == 0 && (r.tipo_lista == 0 || r.tipo_lista == 3);
    // The rows stay where they are: their order is sorted.
    std::vector<uint32_t> ordine(rate.size());
    for (uint32_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    // Only positions are moved, not the large row structures. The sort is stable, so instalments
    // equal on every criterion keep their order in MATURATO.
    std::stable_sort(ordine.begin(), ordine.end(), [per_tipo, &rate](uint32_t ia, uint32_t ib) {
        const Rata_letta &a = rate[ia], &b = rate[ib];
        if (a.rango != b.rango)
            return a.rango < b.rango;
        if (per_tipo) {
            if (a.ordine_tipo != b.ordine_tipo)
                return a.ordine_tipo < b.ordine_tipo;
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
    // Collects an agent's figures; a document is recognised by date, number and CAUSAM, so its
    // instalments meet in one entry.
    struct Totale
    {
        QString nominativo, email;
        std::map<std::tuple<QDate, int, int>, Documento> documenti;
        double tmat = 0, tdma = 0, tpag = 0;
    };
    std::map<std::pair<QString, int>, Totale> agenti;
    // MATURATO's own fields go across as stored, in one copy per row.
    std::vector<std::pair<int, uint32_t>> copia;
    // Pairs the destination field's number with the source offset. Memo fields are left out
    // because their bytes refer to a block in MATURATO's own memo file and would mean nothing in
    // another table.
    for (const DbfField &f : maturato.Fields())
        if (const int n = d.FieldNum(f.name); n > 0 && f.type != 'M')
            copia.emplace_back(n, f.offset);
    for (const uint32_t i : ordine) {
        const Rata_letta &x = rate[i];
        d.AppendBlank();
        // The stored bytes go first, so that the values set below prevail where a field name
        // exists in both.
        d.ReplaceFieldsBytes(x.immagine.data(), copia);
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
        // Two instalments that both carry T_FATTURA 1000 leave the document at 1000, not 2000.
        if (!nuovo) {
            it->second.tfat = std::max(it->second.tfat, x.t_fattura);
            it->second.tpro = std::max(it->second.tpro, x.t_prov);
            it->second.peso = std::max(it->second.peso, x.pesopro);
        }
        // Rounding at every addition keeps small binary remainders from building up over many
        // rows.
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
        // Each document weighs the same whatever its amount: percentages 5 and 3 give 4, even if
        // one invoice is ten times the other.
        g.ReplaceDouble("PESOPRO", t.documenti.empty() ? 0 : peso / double(t.documenti.size()));
        // Payment mode zeroes the three totals on the agent's row only; IMPMAT, IMPDMA and IMPPAG
        // on the detail rows keep their amounts.
        g.ReplaceDouble("TMAT", r.pagamento ? 0 : t.tmat);
        g.ReplaceDouble("TDMA", r.pagamento ? 0 : t.tdma);
        g.ReplaceDouble("TPAG", r.pagamento ? 0 : t.tpag);
        g.Commit();
    }
    // Uses the key saved before the indexes were closed, so the order chosen at opening survives
    // the refill.
    if (!file_indice.isEmpty())
        d.Index(file_indice.toStdString(), chiave_indice);
    d.SetOrder(1);
    d.GoTop();
    g.SetOrder(1);
    g.GoTop();
    return int(rate.size());
}

// Each instalment stands by itself: one that is skipped does not stop or undo the others, so a
// call can end with part of the list paid. The caller should look at saltate as well as pagate.
Esito_pagamento_maturato Paga_maturato(Tabella &maturato, const std::vector<Rata_da_pagare> &rate, const QDate &data)
{
    Esito_pagamento_maturato esito;
    for (const Rata_da_pagare &r : rate) {
        const QString nome = QStringLiteral("Documento n° ") + QString::number(r.numero) + QStringLiteral(" del ") +
                             Data_testo(r.data) + QStringLiteral(" rata ") + QString::number(r.n_rata);
        // Read again under the lock: the same instalment, not paid meanwhile.
        const Esito_scrittura e = Scrivi_record_bloccato(
            maturato, r.record, QStringLiteral("Pagamento maturato ") + nome,
            [&r](const Tabella &m) {
                // The record number alone is not enough, as the record may have changed since the
                // list was made. Agent, number, date and instalment must all still match and
                // PAGATA must not be S, otherwise nothing is written.
                return m.GetInteger("AGENTE") == r.agente && m.GetLong("NUMERO") == r.numero &&
                       m.GetDate("DATA") == r.data && m.GetInteger("N_RATA") == r.n_rata &&
                       m.GetTrimString("PAGATA").toUpper() != u"S";
            },
            [&data](Tabella &m) {
                // The two fields go together: PAGATA moves the row to the paid kind at the next
                // selection, and DATAPAG is what the payment window of list 4 tests.
                m.ReplaceString("PAGATA", QStringLiteral("S"));
                m.ReplaceDate("DATAPAG", data);
            });
        // Any outcome other than a completed write ends up in the skipped list, without telling
        // the reasons apart.
        if (e != Esito_scrittura::Scritto) {
            esito.saltate << nome;
            continue;
        }
        ++esito.pagate;
    }
    return esito;
}

} // namespace vorn
