/*
 * Computes agents' commissions from the invoices of one or more years, with optional turnover
 * supplements and the residual carried from consolidated months. Calcola_provvigioni runs it all:
 * it joins one SQL branch per year, turns the rows into signed documents sorted by agent code,
 * adds names and supplements, cuts to the period, then totals each agent and adds the residuals.
 * The order matters: the running turnover needs the documents before the period, and the totals
 * need each agent's rows side by side. Phases find an agent's total and first document by index,
 * so rows may only be appended until the final sort.
 */
#include "lib/provvigioni/calcolo_provvigioni.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/conti.h"
#include "lib/provvigioni/scaglioni.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace vorn {

namespace {

// Documents of these two types count as negative: Calcola_provvigioni turns the sign of their
// amounts and adds them up apart from the invoices.
bool notaProvvigioni(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    return t == u"N" || t == u"Z";
}

QString isoProvvigioni(const QDate &d)
{
    // In this form text order is date order. An invalid date gives an empty string;
    // ramoProvvigioni leaves out the tests on the payment and start dates when these are not
    // given.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString elencoInteri(const std::vector<int> &v)
{
    // The values 3, 7 and 12 give "3,7,12", ready for an IN list. An empty vector would give an
    // empty list, so Calcola_provvigioni returns before the query when it has no agents or no
    // causals.
    QStringList s;
    for (int x : v)
        s << QString::number(x);
    return s.join(u',');
}

// The rows put in the order of their places (posti[i]: the row that goes
// to i), each moved once in place, cycle by cycle: no second copy of them.
template <class T> void permutaRighe(std::vector<T> &righe, const std::vector<uint32_t> &posti)
{
    // With rows A, B, C and places 2, 0, 1 the result is C, A, B: A is set aside, C goes to place
    // 0, B to place 2, and A closes the cycle at place 1. posti must hold every index exactly
    // once, or a cycle would not close.
    std::vector<bool> fatto(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) {
        if (fatto[i] || posti[i] == i)
            continue;
        T primo = std::move(righe[i]);
        size_t j = i;
        for (;;) {
            fatto[j] = true;
            const size_t k = posti[j];
            if (k == i) {
                righe[j] = std::move(primo);
                break;
            }
            righe[j] = std::move(righe[k]);
            j = k;
        }
    }
}

// A stable sort of big rows: their places sorted, then each row moved once.
template <class T, class Prima> void ordinaRighe(std::vector<T> &righe, Prima prima)
{
    // The comparison reads the rows through their places, so no row may move until the sort is
    // over.
    std::vector<uint32_t> posti(righe.size());
    for (uint32_t i = 0; i < posti.size(); ++i)
        posti[i] = i;
    std::stable_sort(posti.begin(), posti.end(), [&](uint32_t a, uint32_t b) { return prima(righe[a], righe[b]); });
    permutaRighe(righe, posti);
}

double sommaProvvigioni(double a, double b)
{
    // Rounding at each addition keeps binary remainders from building up over long runs of
    // documents, so totals stay at whole cents.
    return Arrotonda(2, a + b);
}

// The lines of one year's branch; parameters ?1 processing date, ?2 payment
// date, ?3 start, ?4 end, ?5 sign.
QString ramoProvvigioni(const Richiesta_provvigioni &r, const QString &tabella, int annofat, const QString &agenti,
                        const QString &causali)
{
    // Documents with no commission are left out here, so with supplements they do not move the
    // running turnover either. The year is put in first and the three texts together in one pass,
    // so a percent sign in a table path is not taken for a placeholder.
    QString s = QStringLiteral("SELECT F.RECNO AS REC, F.CODAGE, F.TGEN, F.TMERA, F.TPROV, F.TIPO_CAUSA, F.NUMERO, "
                               "F.DATA, F.LISTINO, F.MMCC, F.SSSS, F.CODCAUSA, F.DCONTRA, %1 AS ANNOFAT FROM %2 F "
                               "WHERE F.CODAGE IN (%3) AND F.TPROV <> 0 AND F.CODCAUSA IN (%4)")
                    .arg(annofat)
                    .arg(tabella, agenti, causali);
    // Collected in full: a total of 100 with 60 collected and 40 on account qualifies. Absolute
    // values let the same test serve negative totals.
    const QString incassata = QStringLiteral("ABS(F.TGEN) <= ABS(F.INCASSO + F.ACCONTO)");
    switch (r.stato) {
    case Stato_maturato::Tutti:
        break;
    case Stato_maturato::Da_maturare:
        // Still to mature also covers a document collected in full but not yet paid to the agent,
        // if the collection date falls after the processing date: processed on 31 March, collected
        // on 5 April.
        s += QStringLiteral(" AND ((ABS(F.TGEN) > ABS(F.INCASSO + F.ACCONTO)) OR (") + incassata +
             QStringLiteral(" AND (F.DCONTRA IS NULL) AND (F.DATAINCEC > ?1)))");
        break;
    case Stato_maturato::Da_pagare:
        // A document collected in full but without a collection date counts as due whatever the
        // payment date.
        s += QStringLiteral(" AND ") + incassata + QStringLiteral(" AND (F.DCONTRA IS NULL)");
        if (r.pagamento.isValid())
            s += QStringLiteral(" AND ((F.DATAINCEC <= ?2) OR (F.DATAINCEC IS NULL))");
        break;
    case Stato_maturato::Pagata:
        s += QStringLiteral(" AND (F.DCONTRA IS NOT NULL)");
        if (r.pagamento.isValid())
            s += QStringLiteral(" AND (F.DCONTRA = ?2)");
        break;
    case Stato_maturato::Maturata:
        s += QStringLiteral(" AND ") + incassata;
        break;
    }
    // With supplements there is no lower limit, because earlier documents must still raise the
    // running turnover; Calcola_provvigioni drops them afterwards. Undated documents are read only
    // when there is neither a supplement nor a start date.
    if (r.opzioni.supplemento)
        s += QStringLiteral(" AND (F.DATA <= ?4)");
    else if (r.dal.isValid())
        s += QStringLiteral(" AND (F.DATA BETWEEN ?3 AND ?4)");
    else
        s += QStringLiteral(" AND ((F.DATA <= ?4) OR (F.DATA IS NULL))");
    // The parameter is trimmed and raised to upper case in the same way, so both sides compare
    // alike.
    if (!r.sigla.trimmed().isEmpty())
        s += QStringLiteral(" AND (UPPER(TRIM(F.SIGLA)) = ?5)");
    return s;
}

// Names and e-mail addresses of the agents, read once per code and then kept. The agent's code is
// its record number. A code out of range or on a deleted record is kept with a null name, so it is
// not looked up again and gives an empty name. email is filled only by that lookup, so a name must
// be asked for before the address is read.
struct Testi_agenti
{
    Tabella &agenti;
    QHash<int, QString> nomi, email;
    bool trovato(int codice)
    {
        if (nomi.contains(codice))
            return !nomi.value(codice).isNull();
        agenti.Refresh();
        if (codice < 1 || uint32_t(codice) > agenti.RecCount()) {
            nomi.insert(codice, QString());
            return false;
        }
        agenti.Go(uint32_t(codice));
        if (agenti.IsDeleted()) {
            nomi.insert(codice, QString());
            return false;
        }
        nomi.insert(codice, agenti.GetTrimString("NOMINATIVO").toUpper());
        email.insert(codice, agenti.GetTrimString("EMAIL").toLower());
        return true;
    }
    QString nome(int codice) { return trovato(codice) ? nomi.value(codice) : QString(); }
    QString testo(int codice) { return nome(codice) + QStringLiteral(" - ") + QString::number(codice); }
};

} // namespace

double Percentuale_media(double importo, double base)
{
    if (importo == 0 || base == 0)
        return 0;
    // The result takes the sign of importo whatever the sign of base: 5 on 100 gives 5, and -5 on
    // -100 gives -5, where the plain quotient would give 5.
    const double p = importo * 100 / base;
    return base < 0 ? -p : p;
}

QDate Inizio_mese(int anno, int mese)
{
    return QDate(anno, mese, 1);
}

QDate Fine_mese(int anno, int mese)
{
    // Going through the first of the next month handles every month length and the turn of the
    // year: February 2024 gives 1 March less a day, the 29th.
    return QDate(anno, mese, 1).addMonths(1).addDays(-1);
}

Risultato_provvigioni Calcola_provvigioni(const Richiesta_provvigioni &r, const Tabelle_provvigioni &t,
                                          const Avanzamento_provvigioni &avanzamento)
{
    Risultato_provvigioni ris;
    // Ends the run with no partial rows. Without a message the outcome is a user's stop, with one
    // it is an error; campo, if set before, is kept so the form can point at the field.
    auto abbandona = [&ris](const QString &messaggio = {}) {
        ris.esito =
            messaggio.isEmpty() ? Risultato_provvigioni::Esito::Abbandonato : Risultato_provvigioni::Esito::Errore;
        ris.messaggio = messaggio;
        ris.documenti.clear();
        ris.agenti.clear();
        ris.mesi.clear();
        return ris;
    };
    const Opzioni_provvigioni &o = r.opzioni;
    QDate dal = r.dal, al = r.al;
    // A month from 1 to 12 replaces the dates of the request with that month of the working year,
    // and only then can the monthly statement apply.
    if (r.mese >= 1 && r.mese <= 12) {
        dal = Inizio_mese(r.anno_lavoro, r.mese);
        al = Fine_mese(r.anno_lavoro, r.mese);
        ris.estratto_mensile = r.estratto;
    }
    // Taken before the open end is filled in below, so that the reference date is never the 2999
    // placeholder.
    ris.riferimento = al.isValid() ? al : r.elaborazione;
    if (!al.isValid())
        al = QDate(2999, 12, 31);

    const std::vector<int> agenti = Agenti_selezionati(*t.agenti, r.agenti);
    if (agenti.empty()) {
        ris.campo = QStringLiteral("ED_CODICEINI");
        return abbandona(QStringLiteral("ATTENZIONE ! Nessun Agente considerato con la selezione impostata."));
    }
    std::vector<int> causali;
    // Natural order visits the records by number, and the record number is the causal's code. One
    // of the two turnover flags is enough.
    t.causamag->Refresh();
    t.causamag->SetOrder(0);
    for (t.causamag->GoTop(); !t.causamag->Eof(); t.causamag->Skip(1))
        if (!t.causamag->IsDeleted() && (t.causamag->GetTrimString("FATTURATO1").toUpper() == u"S" ||
                                         t.causamag->GetTrimString("FATTURATO2").toUpper() == u"S"))
            causali.push_back(int(t.causamag->RecNo()));
    if (causali.empty())
        return abbandona(QStringLiteral("ATTENZIONE ! Nessuna Causale impostata su Fatturato per il calcolo "
                                        "Provvigioni."));

    // The years: the working one, then in accrual mode the earlier ones
    // down to the first year of accrual, five at most; the first year that
    // cannot be read ends the list.
    const QString elenco_agenti = elencoInteri(agenti), elenco_causali = elencoInteri(causali);
    std::vector<QStringList> rami;
    // The folders of other years are needed only in accrual mode; otherwise the loop stops after
    // the working year.
    const Aree_ditta aree = o.maturato ? Leggi_aree_ditta() : Aree_ditta{};
    for (int anno = r.anno_lavoro, n = 0; n < 5; --anno) {
        if (o.maturato && !(anno >= o.anno_inizio && anno > 2000))
            break;
        QString tabella;
        if (anno == r.anno_lavoro) {
            tabella = QStringLiteral("FATTURE");
        } else {
            // Years run downwards, so the first one before the start of the period ends the walk.
            if ((r.dal.isValid() || r.mese > 0) && anno < dal.year())
                break;
            if (anno > al.year())
                break;
            const QString cartella = Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), aree.Cartella(anno));
            tabella = cartella.isEmpty() ? QString() : Percorso_tabella_sql(cartella, QStringLiteral("FATTURE"));
            if (tabella.isEmpty())
                break;
        }
        // Numbers the branches: ANNOFAT is 1 for the working year, 2 for the year before, and so
        // on. With working year 2024, first accrual year 2022 and no dates, the branches are 2024,
        // 2023 and 2022, as long as their tables are found.
        ++n;
        rami.push_back({ramoProvvigioni(r, tabella, n, elenco_agenti, elenco_causali)});
        if (!o.maturato)
            break;
    }
    SqlRowSet q;
    QString errore;
    const std::vector<SqlValue> parametri{
        SqlValue::text(isoProvvigioni(r.elaborazione).toStdString()),
        SqlValue::text(isoProvvigioni(r.pagamento).toStdString()), SqlValue::text(isoProvvigioni(dal).toStdString()),
        SqlValue::text(isoProvvigioni(al).toStdString()), SqlValue::text(r.sigla.trimmed().toUpper().toStdString())};
    if (!Interroga_archivi(Unione_rami(rami).join(QString()), parametri, q, errore))
        return abbandona(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + errore);
    if (q.recordCount() == 0)
        return abbandona(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));

    std::vector<Documento_provvigione> righe;
    righe.reserve(size_t(q.recordCount()));
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
        Documento_provvigione d;
        d.record = uint32_t(q.getInteger("REC"));
        d.codice = int(q.getInteger("CODAGE"));
        d.tipo_causa = q.getString("TIPO_CAUSA");
        // For a credit note with TMERA 200 and TPROV 10, tnet is -200, tprov -10 and perprov -5.
        // proxnc holds the plain 10, while proxtot is -10.
        const bool nota = notaProvvigioni(d.tipo_causa);
        const double segno = nota ? -1 : 1;
        const double tmera = q.getDouble("TMERA"), tprov = q.getDouble("TPROV");
        d.tgen = segno * q.getDouble("TGEN");
        d.tnet = segno * tmera;
        d.tprov = segno * tprov;
        d.perprov = tprov != 0 && tmera != 0 ? segno * (tprov * 100 / tmera) : 0;
        d.numero = int(q.getInteger("NUMERO"));
        d.data = q.getDate("DATA");
        const int listino = int(q.getInteger("LISTINO"));
        // The list number matters only when each list has bands of its own: then values outside 1
        // to 30 fall back to 1. Otherwise all rows get 1, so an agent's documents form a single
        // group.
        d.listino = o.supplemento && !o.solo_uno ? (listino <= 0 || listino > 30 ? 1 : listino) : 1;
        d.mmcc = int(q.getInteger("MMCC"));
        d.ssss = int(q.getInteger("SSSS"));
        d.codcausa = int(q.getInteger("CODCAUSA"));
        d.datapag = q.getDate("DCONTRA");
        d.annofat = int(q.getInteger("ANNOFAT"));
        d.fatpro = tmera;
        d.ntotnc = nota ? 1 : 0;
        d.ntotft = nota ? 0 : 1;
        d.proxnc = nota ? tprov : 0;
        d.proxft = nota ? 0 : tprov;
        d.proxtot = segno * tprov;
        righe.push_back(std::move(d));
    }
    // Phase 1 finds a new group by comparing neighbours and builds turnover document by document,
    // so agent and list must come first, then date and number.
    ordinaRighe(righe, [](const Documento_provvigione &a, const Documento_provvigione &b) {
        if (a.codice != b.codice)
            return a.codice < b.codice;
        if (a.listino != b.listino)
            return a.listino < b.listino;
        if (a.data != b.data)
            return a.data < b.data;
        return a.numero < b.numero;
    });

    // Phase 1: texts and supplements.
    Testi_agenti testi{*t.agenti, {}, {}};
    std::map<std::pair<int, int>, QString> clienti;
    Progressivo_scaglioni progressivo;
    Riga_scaglioni banda;
    QString dlistino;
    const int totale = int(righe.size());
    for (int i = 0; i < totale; ++i) {
        Documento_provvigione &d = righe[size_t(i)];
        // A true answer from the progress function means stop; the same holds in the later phases.
        if (avanzamento && avanzamento(QStringLiteral(" Calcolo totali in corso (1/4) ..."), i, totale))
            return abbandona();
        // Each agent and list starts from zero turnover. The bands are emptied too, so a group
        // without a band record does not inherit those of the group before.
        if (i == 0 || d.codice != righe[size_t(i - 1)].codice || d.listino != righe[size_t(i - 1)].listino) {
            ++ris.gruppi;
            progressivo.Inizia();
            banda = Riga_scaglioni{};
            dlistino.clear();
            if (o.supplemento && t.s_suppro) {
                t.s_suppro->Refresh();
                if (const uint32_t rec = Record_scaglioni(*t.s_suppro, d.listino)) {
                    t.s_suppro->Go(rec);
                    banda = Leggi_riga_scaglioni(*t.s_suppro);
                }
                if (!o.solo_uno)
                    dlistino = Numero_con_zeri(d.listino, 2) + QStringLiteral(" - ") + banda.nome;
            }
        }
        d.nominativo = testi.testo(d.codice);
        const auto chiave = std::make_pair(d.mmcc, d.ssss);
        // Many documents share a customer, so each account is searched once and its name kept
        // under the pair of codes.
        auto c = clienti.find(chiave);
        if (c == clienti.end()) {
            Conto_cercato conto;
            conto.clienti = t.clienti;
            conto.mmcc = d.mmcc;
            conto.ssss = d.ssss;
            conto.tipo = QStringLiteral("C");
            const int rec = Trova_conto(conto);
            QString nome = conto.nome;
            // The fuller name is read only if the table really stands on the record found;
            // otherwise the name given by the search stays.
            if (rec > 0 && !t.clienti->Eof() && t.clienti->RecNo() == uint32_t(rec))
                nome = (t.clienti->GetTrimString("RAG_SOC") + u' ' + t.clienti->GetTrimString("DE_AGG1")).trimmed();
            c = clienti.emplace(chiave, nome).first;
        }
        d.rag_soc = c->second;
        if (o.supplemento) {
            // The net is passed with its sign, so a credit note enters as a negative amount.
            const auto e = progressivo.Documento(banda, d.tnet);
            d.fatpro = e.progressivo;
            d.dlistino = dlistino;
            d.fatcal = e.supplemento.fatcal;
            d.procal = e.supplemento.procal;
            d.percal = e.supplemento.percal;
            d.oksca = e.oksca;
            // proxnc grows by the plain amount and proxtot by the signed one: the credit note
            // above with a supplement of -2 ends at 12 and -12.
            if (d.ntotnc)
                d.proxnc += std::fabs(d.procal);
            else
                d.proxft += d.procal;
            d.proxtot += d.procal;
        }
    }

    // The period: with the bands the earlier documents only moved the
    // running turnover.
    std::erase_if(righe, [&](const Documento_provvigione &d) {
        // With a start date, undated documents are dropped; without one they are kept. This cut
        // must follow the loop above, which needs the earlier documents for the turnover. It also
        // applies a start that comes from the month alone, which the query does not test.
        return !(dal.isValid() ? d.data.isValid() && d.data >= dal && d.data <= al : !d.data.isValid() || d.data <= al);
    });
    ris.documenti = std::move(righe);
    auto ordina = [&ris] {
        ordinaRighe(ris.documenti, [](const Documento_provvigione &a, const Documento_provvigione &b) {
            if (a.nominativo != b.nominativo)
                return a.nominativo < b.nominativo;
            if (a.listino != b.listino)
                return a.listino < b.listino;
            if (a.data != b.data)
                return a.data < b.data;
            return a.numero < b.numero;
        });
    };
    // Sorted by agent code already, and each code has its one name: the
    // agents' runs are put in the order of their names.
    {
        // Each pair is a run of one agent's rows, end excluded. If runs 0-2 and 2-5 belong to
        // "ZETA - 3" and "ALFA - 7", the places become 2, 3, 4, 0, 1, and the order inside each
        // run is untouched.
        std::vector<std::pair<size_t, size_t>> gruppi;
        for (size_t i = 0, n = ris.documenti.size(); i < n;) {
            size_t j = i + 1;
            while (j < n && ris.documenti[j].codice == ris.documenti[i].codice)
                ++j;
            gruppi.emplace_back(i, j);
            i = j;
        }
        std::stable_sort(gruppi.begin(), gruppi.end(), [&ris](const auto &a, const auto &b) {
            return ris.documenti[a.first].nominativo < ris.documenti[b.first].nominativo;
        });
        std::vector<uint32_t> posti;
        posti.reserve(ris.documenti.size());
        for (const auto &[da, a] : gruppi)
            for (size_t i = da; i < a; ++i)
                posti.push_back(uint32_t(i));
        permutaRighe(ris.documenti, posti);
    }

    // Phase 2: the agents' totals.
    Totali_provvigioni &tot = ris.totali;
    const int mese = r.mese >= 1 && r.mese <= 12 ? r.mese : 0;
    std::map<int, size_t> mappa; // agent code -> row
    // Each turn takes one whole run of equal codes and then jumps to its end. This works only
    // because the reordering above kept the runs unbroken.
    for (size_t i = 0; i < ris.documenti.size();) {
        if (avanzamento &&
            avanzamento(QStringLiteral(" Associazione totali in corso (2/4) ..."), int(i), int(ris.documenti.size())))
            return abbandona();
        Agente_provvigioni a;
        a.agente = ris.documenti[i].codice;
        a.anno = r.anno_lavoro;
        a.mese = mese;
        a.nominativo = testi.nome(a.agente);
        a.nomecodi = ris.documenti[i].nominativo;
        a.email = testi.email.value(a.agente);
        a.primo_documento = int(i);
        size_t j = i;
        for (; j < ris.documenti.size() && ris.documenti[j].codice == a.agente; ++j) {
            const Documento_provvigione &d = ris.documenti[j];
            ++a.ndoc;
            a.tdoc = sommaProvvigioni(a.tdoc, d.tgen);
            a.tnet = sommaProvvigioni(a.tnet, d.tnet);
            a.tpro = sommaProvvigioni(a.tpro, d.tprov);
            a.tprs = sommaProvvigioni(a.tprs, d.procal);
            a.tnes = sommaProvvigioni(a.tnes, d.fatcal);
            a.tg_pro = sommaProvvigioni(a.tpro, a.tprs);
        }
        // The plain commission is measured on the net, the supplement on the turnover it was
        // calculated on, and the sum of both on the net again.
        a.tprm = Percentuale_media(a.tpro, a.tnet);
        a.tpms = Percentuale_media(a.tprs, a.tnes);
        a.tg_pme = Percentuale_media(a.tg_pro, a.tnet);
        a.tg_prn = a.tg_pro;
        // tgen starts from the period's commission only when consolidating, since phase 3 adds the
        // residual to it. tres stays 0 outside a monthly statement.
        a.tgen = o.consolida ? a.tg_pro : 0;
        a.tres = ris.estratto_mensile ? a.tg_pro : 0;
        // Agent totals go on the first document alone, so adding up these columns over the rows
        // counts each agent once.
        Documento_provvigione &primo = ris.documenti[i];
        primo.t_tgen = a.tg_pro;
        primo.t_tg_prn = a.tg_pro;
        primo.t_tres = a.tres;
        tot.documenti += a.ndoc;
        tot.tdoc = sommaProvvigioni(tot.tdoc, a.tdoc);
        tot.tnet = sommaProvvigioni(tot.tnet, a.tnet);
        tot.tpro = sommaProvvigioni(tot.tpro, a.tpro);
        tot.tprs = sommaProvvigioni(tot.tprs, a.tprs);
        tot.tnes = sommaProvvigioni(tot.tnes, a.tnes);
        tot.generale = sommaProvvigioni(tot.tpro, tot.tprs);
        // The gross total excludes the residuals, which phase 3 gathers apart in precedente.
        tot.lordo = tot.generale;
        mappa[a.agente] = ris.agenti.size();
        ris.agenti.push_back(std::move(a));
        i = j;
    }

    const size_t documenti_periodo = ris.documenti.size();
    // Phase 3: consolidated months and the carried residual.
    if (o.consolida && t.agetot) {
        Tabella &ag = *t.agetot;
        ag.Refresh();
        int fatti = 0;
        // All the selected agents are visited, not only those with documents, because a residual
        // may be owed to an agent with none in the period.
        for (int codice : agenti) {
            if (avanzamento && avanzamento(QStringLiteral(" Selezione Progressivi Consolidati in corso (3/4) ..."),
                                           fatti++, int(agenti.size())))
                return abbandona();
            const QString testo = testi.testo(codice);
            double residuo = 0;
            ag.SetOrder(1);
            // Without a record for this agent the soft seek stops on a later key, and the test on
            // AGENTE ends the loop at once.
            ag.SetSoftSeek(true);
            ag.Seek(Numero_con_spazi(codice, 4));
            ag.SetSoftSeek(false);
            for (; !ag.Eof() && ag.GetInteger("AGENTE") == codice; ag.Skip(1)) {
                if (ag.IsDeleted())
                    continue;
                const int anno = ag.GetInteger("ANNO");
                if (anno == r.anno_lavoro) {
                    // Each suitable record replaces the residual instead of adding to it, so the
                    // last one read counts. For March 2024, reading 50 for December 2023, 80 for
                    // January and 30 for February leaves 30. With no month chosen, mese is 0 and
                    // only earlier years supply it.
                    if (ag.GetInteger("MESE") < mese)
                        residuo = ag.GetDouble("TRES");
                    // Every live month of the working year is listed, including those from the
                    // current month on, which do not touch the residual.
                    Mese_consolidato m;
                    m.agente = codice;
                    m.anno = anno;
                    m.mese = ag.GetInteger("MESE");
                    m.ndoc = ag.GetInteger("NDOC");
                    m.tdoc = ag.GetDouble("TDOC");
                    m.tnet = ag.GetDouble("TNET");
                    m.tpro = ag.GetDouble("TPRO");
                    m.tprm = ag.GetDouble("TPRM");
                    m.tprs = ag.GetDouble("TPRS");
                    m.tnes = ag.GetDouble("TNES");
                    m.tpms = ag.GetDouble("TPMS");
                    m.tg_pro = ag.GetDouble("TG_PRO");
                    m.tg_pme = ag.GetDouble("TG_PME");
                    m.trpr = ag.GetDouble("TRPR");
                    m.tgen = ag.GetDouble("TGEN");
                    m.tsca = ag.GetDouble("TSCA");
                    m.tssp = ag.GetDouble("TSSP");
                    m.tg_prn = ag.GetDouble("TG_PRN");
                    m.tpag = ag.GetDouble("TPAG");
                    m.tres = ag.GetDouble("TRES");
                    m.nominativo = testo;
                    m.record = ag.RecNo();
                    ris.mesi.push_back(std::move(m));
                } else if (anno < r.anno_lavoro) {
                    residuo = ag.GetDouble("TRES");
                }
            }
            // Without a residual nothing changes, and an agent with no documents gets no row at
            // all.
            if (residuo == 0)
                continue;
            auto it = mappa.find(codice);
            if (it == mappa.end()) {
                // A row with number 0 stands in for the missing documents, so that the residual
                // has a line to appear on. It is appended at the end, which leaves the
                // first-document indexes of the other agents valid.
                Documento_provvigione d;
                d.nominativo = testo;
                d.codice = codice;
                d.numero = 0;
                d.t_trpr = d.t_tgen = d.t_tg_prn = residuo;
                d.t_tres = ris.estratto_mensile ? residuo : 0;
                d.fatpro = 0;
                ris.documenti.push_back(std::move(d));
                Agente_provvigioni a;
                a.agente = codice;
                a.anno = r.anno_lavoro;
                a.mese = mese;
                a.nominativo = testi.nome(codice);
                a.nomecodi = testo;
                a.email = testi.email.value(codice);
                a.trpr = a.tgen = a.tg_prn = residuo;
                a.tres = ris.estratto_mensile ? residuo : 0;
                mappa[codice] = ris.agenti.size();
                ris.agenti.push_back(std::move(a));
            } else {
                Agente_provvigioni &a = ris.agenti[it->second];
                // A commission of 120 with a residual of 30 gives tgen and tg_prn 150 and trpr 30;
                // in a monthly statement tres is 150 too. tg_pro keeps the 120 of the period.
                a.tgen = sommaProvvigioni(a.tgen, residuo);
                a.trpr = residuo;
                a.tg_prn = a.tgen;
                a.tres = ris.estratto_mensile ? a.tgen : 0;
                // The first document took its totals in phase 2, before the residual was known, so
                // they are written again.
                Documento_provvigione &primo = ris.documenti[size_t(a.primo_documento)];
                primo.t_trpr = a.trpr;
                primo.t_tgen = a.tgen;
                primo.t_tg_prn = a.tg_prn;
                primo.t_tres = a.tres;
            }
            tot.precedente = sommaProvvigioni(tot.precedente, residuo);
        }
    }
    // The query may have found rows that the period then removed; with no residual either, the
    // result is as empty as a query without rows.
    if (ris.agenti.empty())
        return abbandona(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));

    // The residuals' rows go into their places (the rest is in order).
    if (ris.documenti.size() != documenti_periodo)
        ordina();
    std::stable_sort(ris.agenti.begin(), ris.agenti.end(),
                     [](const Agente_provvigioni &a, const Agente_provvigioni &b) { return a.nomecodi < b.nomecodi; });
    for (Agente_provvigioni &a : ris.agenti) {
        // Inserted residual rows shift the documents behind them, so the indexes of phase 2 no
        // longer hold and are searched again by agent code.
        a.primo_documento = -1;
        for (size_t i = 0; i < ris.documenti.size() && a.primo_documento < 0; ++i)
            if (ris.documenti[i].codice == a.agente)
                a.primo_documento = int(i);
    }
    return ris;
}

} // namespace vorn
