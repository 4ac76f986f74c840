/*
 * Works out the overdue amounts of the agents' customers and holds back the matching share of each
 * agent's commission. It walks the customers, keeps those whose agent is in the result, and reads
 * their due dates item by item in two passes: the first finds the balance, the second the open
 * amount of each row. After each customer with an overdue total, the agent's deduction and net
 * commission are computed again. All of it happens on a copy, which replaces the caller's result
 * only when the walk completes.
 */
#include "lib/provvigioni/scaduto_provvigioni.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/scadenze_insolute.h"

#include <cmath>
#include <map>

namespace vorn {

namespace {

QDate dataScadenza(const QString &testo)
{
    // Text in a different format gives an invalid date, which the later steps test with isValid.
    return QDate::fromString(testo.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

bool Calcola_scaduto_provvigioni(Risultato_provvigioni &r, const Richiesta_scaduto_provvigioni &q,
                                 std::vector<Scaduto_agente> &righe, const Avanzamento_provvigioni &avanzamento)
{
    // Maps the agent code to its position in the vector, which holds for the copy below as well.
    std::map<int, size_t> mappa;
    for (size_t i = 0; i < r.agenti.size(); ++i)
        mappa[r.agenti[i].agente] = i;
    // A cancelled run returns false from inside the loops, and this copy keeps r and righe as they
    // were.
    Risultato_provvigioni copia = r;
    std::vector<Scaduto_agente> nuove;
    Tabella &s = *q.scadenze, &c = *q.clienti;
    s.Refresh();
    c.Refresh();
    s.SetOrder(1);
    c.SetOrder(0);
    const int clienti = int(c.RecCount());
    int fatti = 0;
    // The counter advances in the loop header, so deleted and skipped customers also move the
    // progress towards RecCount.
    for (c.GoTop(); !c.Eof(); c.Skip(1), ++fatti) {
        if (avanzamento && avanzamento(QStringLiteral(" Selezione Scaduto in corso (4/4)  ..."), fatti, clienti))
            return false;
        if (c.IsDeleted())
            continue;
        const auto it = mappa.find(c.GetInteger("COD_AGE"));
        if (it == mappa.end())
            continue;
        Agente_provvigioni &a = copia.agenti[it->second];
        const int mmcc = c.GetInteger("MMCC"), ssss = c.GetInteger("SSSS");
        const QString gruppo = (c.GetTrimString("RAG_SOC") + u' ' + c.GetTrimString("DE_AGG1")).trimmed().toUpper() +
                               QStringLiteral("  ") + Numero_con_spazi(mmcc, 4) + u'/' + Numero_con_spazi(ssss, 4);
        double u = 0;
        s.SetSoftSeek(true);
        s.Seek(QStringLiteral("C") + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
        s.SetSoftSeek(false);
        // The soft seek may stop on another account or at the end of the table, so the row's owner
        // is tested before each use.
        auto delConto = [&s, mmcc, ssss] {
            return !s.Eof() && s.GetInteger("MMCC") == mmcc && s.GetInteger("SSSS") == ssss &&
                   s.GetTrimString("SOGGETTO").toUpper() == u"C";
        };
        while (delConto()) {
            const int partita = s.GetInteger("PARTITA");
            // The first row of the item is remembered so that the second pass can return to it.
            const uint32_t primo = s.RecNo();
            // The request is built from the current row at each call, so the cursor must stand on
            // the row being examined.
            auto richiesta = [&s, mmcc, ssss, partita] {
                Richiesta_scadenza x;
                x.scadenze = &s;
                x.mmcc = mmcc;
                x.ssss = ssss;
                x.partita = partita;
                x.tipo_pagamento = s.GetInteger("TIPO_SCAD");
                x.data_scadenza = s.GetTrimString("DATA_SCAD");
                x.soggetto = QStringLiteral("C");
                x.stato = s.GetTrimString("STATUS").toUpper();
                x.insoluta = s.GetTrimString("INSOLUTA").toUpper();
                x.pagato = s.GetTrimString("PAGATO").toUpper();
                return x;
            };
            // Pass 1: the balance of the item.
            double dare = 0, avere = 0;
            for (; delConto() && s.GetInteger("PARTITA") == partita; s.Skip(1)) {
                if (q.abbandona_partita && q.abbandona_partita())
                    return false;
                QString stato = s.GetTrimString("STATUS").toUpper();
                const uint32_t rec = s.RecNo();
                if (Controllo_scadenza_effetto(richiesta()) || Controllo_scadenza_pagata(richiesta()))
                    stato = QStringLiteral("X");
                // The checks work on this same table, so the cursor is put back before the amount
                // is read and the loop skips on.
                s.Go(rec);
                // Rows in status S stay out of the balance, unless one of the checks above has
                // turned them into X.
                if (stato == u"S")
                    continue;
                if (s.GetInteger("D_A") == 0)
                    dare = Arrotonda(2, dare + s.GetDouble("IMPORTO"));
                else if (s.GetInteger("D_A") == 1)
                    avere = Arrotonda(2, avere + s.GetDouble("IMPORTO"));
            }
            // The start of the next item is saved because the second pass moves the cursor; 0
            // means the table has ended.
            const uint32_t dopo = s.Eof() ? 0 : s.RecNo();
            double saldo = Arrotonda(2, dare - avere);
            // A difference of up to two cents counts as settled: 100.00 against 99.98 leaves 0.02,
            // and the second pass is skipped.
            if (std::fabs(saldo) <= 0.02)
                saldo = 0;
            if (saldo != 0) {
                // Pass 2: the open amount of each row.
                QString usati;
                // usati starts empty for each item and is handed to each open amount request of
                // that item, so it must not be reset between rows.
                for (s.Go(primo); delConto() && s.GetInteger("PARTITA") == partita; s.Skip(1)) {
                    const uint32_t rec = s.RecNo();
                    const QString data_scad = s.GetTrimString("DATA_SCAD");
                    const QDate scad = dataScadenza(data_scad);
                    const double importo = s.GetDouble("IMPORTO");
                    const int da = s.GetInteger("D_A");
                    QString stato = s.GetTrimString("STATUS").toUpper();
                    if (Controllo_scadenza_effetto(richiesta()))
                        stato = QStringLiteral("X");
                    s.Go(rec);
                    if (Controllo_scadenza_pagata(richiesta()))
                        stato = QStringLiteral("X");
                    s.Go(rec);
                    // This comes before the tests below, so that a Z row on the credit side joins
                    // the N, A, B and H group and not the Z one.
                    if (stato == u"Z" && da == 1)
                        stato = QStringLiteral("H");
                    if (stato == u"U")
                        stato = QStringLiteral("F");
                    if (stato == u"N" || stato == u"A" || stato == u"B" || stato == u"H") {
                        Richiesta_stato_partita sp{&s, mmcc, ssss, partita, rec, data_scad, QStringLiteral("C")};
                        if (Controllo_stato_partita(sp))
                            stato = QStringLiteral("K");
                        s.Go(rec);
                    }
                    // A row found settled becomes X, which matches none of the amount cases below
                    // and so adds nothing.
                    if ((stato == u"F" && scad.isValid()) || stato == u"G" || stato == u"Z") {
                        if (Partita_saldata(s, mmcc, ssss, partita, rec, QStringLiteral("C")))
                            stato = QStringLiteral("X");
                        s.Go(rec);
                    }
                    double x = 0;
                    if (stato == u"K") {
                        // A K row counts with its sign reversed: an amount of 150 lowers the
                        // overdue total by 150.
                        x = -importo;
                    } else if ((stato == u"A" || stato == u"H") && partita == 0) {
                        x = -importo;
                    } else if (stato == u"S" || stato == u"G" ||
                               ((stato == u"F" || stato == u"Z" || stato == u"I") && scad.isValid() && partita > 0)) {
                        Richiesta_importo_aperto ia;
                        ia.scadenze = &s;
                        ia.mmcc = mmcc;
                        ia.ssss = ssss;
                        ia.partita = partita;
                        ia.primo_record = primo;
                        ia.importo = importo;
                        ia.data_scadenza = data_scad;
                        ia.soggetto = QStringLiteral("C");
                        x = Importo_aperto_partita(ia, usati).importo;
                        s.Go(rec);
                    }
                    // Mode 2 keeps only positive amounts with a valid due date, so credits no
                    // longer offset debts.
                    if (q.modo == 2 && (x < 0 || (x > 0 && !scad.isValid())))
                        x = 0;
                    if (x == 0)
                        continue;
                    const QDate doc = s.GetDate("DATA_DOC");
                    // The document date stands in for a missing due date. A row due on the
                    // reference day itself still counts, and one with neither date valid isn't
                    // filtered out.
                    const QDate data = scad.isValid() ? scad : doc;
                    if (data.isValid() && data > q.riferimento)
                        continue;
                    Scaduto_agente riga;
                    riga.scadenza = data;
                    riga.causale = (s.GetTrimString("CAUSALE") + u' ' + s.GetTrimString("CAUSALEALT")).trimmed();
                    riga.numdoc = int(s.GetLong("NUM_DOC"));
                    riga.datadoc = doc;
                    riga.scaduto = x;
                    riga.partita = partita;
                    riga.gruppo = gruppo;
                    riga.nominativo = a.nomecodi;
                    nuove.push_back(std::move(riga));
                    u = Arrotonda(2, u + x);
                    copia.totali.scaduto = Arrotonda(2, copia.totali.scaduto + x);
                }
            }
            if (dopo == 0)
                break;
            s.Go(dopo);
        }
        // Rows of 100 and -100 cancel out: the agent's figures stay untouched, but both rows
        // remain in the list.
        if (u == 0)
            continue;
        a.tsca = Arrotonda(2, a.tsca + u);
        // The agent's own average rate is preferred, and the requested percentage serves when that
        // average isn't positive.
        double aliquota = Percentuale_media(a.tg_pro, a.tdoc);
        if (aliquota <= 0)
            aliquota = q.percentuale;
        double trattenuta = a.tsca > 0 && aliquota > 0 ? Arrotonda(2, a.tsca * aliquota / 100) : 0;
        // The deduction can't exceed the commission: with tgen 60 and a computed 70, 60 is held
        // back and the net is 0.
        if (trattenuta > a.tgen)
            trattenuta = a.tgen;
        // The deduction is recomputed from the agent's running total, so the previous one is taken
        // out first. At 5 percent, overdue 1000 gives 50; a further 400 gives 70, and the grand
        // total rises by 20.
        copia.totali.da_stornare = Arrotonda(2, copia.totali.da_stornare - a.tssp + trattenuta);
        a.tssp = trattenuta;
        a.tg_prn = Arrotonda(2, a.tgen - a.tssp);
        // The agent's figures are repeated on the agent's first document; a negative index means
        // there is none.
        if (a.primo_documento >= 0) {
            Documento_provvigione &d = copia.documenti[size_t(a.primo_documento)];
            d.t_tsca = a.tsca;
            d.t_tssp = a.tssp;
            d.t_tg_prn = a.tg_prn;
        }
    }
    // Reached only after the last customer, so the caller receives the new totals and the rows
    // together.
    r = std::move(copia);
    righe = std::move(nuove);
    return true;
}

} // namespace vorn
