/*
 * Rebuilds the cost figures of ARTICOLI or MEZZI from order lines or load lines. Calcola_costi
 * only reads: it groups the lines by code, then by date and number, and returns the newest groups
 * as rows. Scrivi_costi takes that result once confirmed, locks the master table, works the rows
 * out again, prepares the cleared and refilled figures in a map and hands the records that differ
 * to a Scrittura_calcolata. Riepilogo_costi turns the counts of that run into the closing text.
 */
#include "lib/ripristini/ripristino_costi.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace vorn {

namespace {

const QString kTitolo_costi = QStringLiteral(" Ripristino ");

QString nomeCosti(bool mezzi)
{
    return mezzi ? QStringLiteral("Mezzi") : QStringLiteral("Articoli");
}

// One code's candidates: (date, number) -> the highest price of their lines.
using Movimenti_codice = std::map<std::pair<QDate, int>, double>;

// The master record of each code (first index, exact code), 0 when none.
void trovaRecord(Tabella &master, std::vector<Riga_costo> &righe)
{
    // Soft seek is off and the code found is compared again in full, so a near match leaves record
    // at 0. Both sides are trimmed and upper-cased, and an empty code is not looked up.
    master.SetOrder(1);
    master.SetSoftSeek(false);
    for (Riga_costo &r : righe) {
        const QString c = r.codice.trimmed().toUpper();
        r.record = !c.isEmpty() && master.Seek(c) && master.GetTrimString("CODICE").toUpper() == c ? master.RecNo() : 0;
    }
}

} // namespace

double Prezzo_netto_ordine(double p, double s1, double s2, double sl)
{
    if (p == 0)
        return 0;
    // Without discounts the price comes back as it is, even with more than four decimals: the
    // truncation below is not reached.
    if (s1 == 0 && s2 == 0 && sl == 0)
        return p;
    // Each discount works on what the one before it left: 100 with 10, 5 and 2 gives 90, then
    // 85.5, then 83.79, where a single discount of 17 would give 83.
    const double x = p - p * s1 / 100, y = x - x * s2 / 100, z = y - y * sl / 100;
    // Truncated, not rounded; the nudge keeps 83.79 from reading 83.7899.
    const double t = std::trunc(std::fabs(z) * 10000 + 1e-6) / 10000;
    // The cut is made on the absolute value and the sign put back here, so -1.23456 becomes
    // -1.2345, the mirror of the positive case.
    return z < 0 ? -t : t;
}

Calcolo_costi Calcola_costi(Costo_ripristino costo, bool mezzi, Avanzamento *avanzamento)
{
    Calcolo_costi c;
    Operazione_lunga op(avanzamento, kTitolo_costi, true);
    const QString k = mezzi ? QStringLiteral("M") : QStringLiteral("A");
    const QString nome = nomeCosti(mezzi);
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella master(mezzi ? QStringLiteral("MEZZI") : QStringLiteral("ARTICOLI"));
    std::map<QString, Movimenti_codice> codici;
    Passo_operazione passo;
    // Keeps the earliest valid date it is given. Scrivi_costi clears the figures dated from that
    // day on, so the lines passed here decide how far back the clearing reaches.
    const auto letto = [&c](const QDate &d) {
        if (d.isValid() && (!c.inizio.isValid() || d < c.inizio))
            c.inizio = d;
    };

    if (costo == Costo_ripristino::Ordinato) {
        Tabella ordmovf(QStringLiteral("ORDMOVF"));
        if (!Apri_archivi(false, {&master, &ordmovf}, {}, catalogo, true)) {
            c.errore = true;
            return c;
        }
        op.mostra(QStringLiteral(" Selezione ") + nome + QStringLiteral(" e Data in corso ..."));
        ordmovf.SetOrder(0);
        for (ordmovf.GoTop(); !ordmovf.Eof(); ordmovf.Skip(1)) {
            if (passo.abbandonato(
                    op, [] { return QString(); }, 1)) {
                c.abbandonato = true;
                return c;
            }
            if (ordmovf.GetTrimString("TIPO").toUpper() != k)
                continue;
            const QDate d = ordmovf.GetDate("DATA");
            // Called before the price is looked at, so an order line with price 0 moves the
            // earliest date too.
            letto(d);
            const double p = Prezzo_netto_ordine(ordmovf.GetDouble("PREZZO"), ordmovf.GetDouble("SCONTO1"),
                                                 ordmovf.GetDouble("SCONTO2"), ordmovf.GetDouble("SCONTOLIST"));
            Movimenti_codice &m = codici[ordmovf.GetTrimString("ARTICOLO")];
            // The first line of an order sets its price and the following ones can only raise it:
            // lines at 4.10 and 4.35 leave 4.35.
            const auto [it, nuovo] = m.try_emplace({d, ordmovf.GetInteger("NUMERO")}, p);
            if (!nuovo)
                it->second = std::max(it->second, p);
        }
        op.mostra(QStringLiteral(" Selezione ") + nome + QStringLiteral(", Data e Numero in corso ..."));
        op.mostra(QStringLiteral(" Selezione ") + nome + QStringLiteral(", Data, Numero e Costo in corso ..."));
        for (const auto &[codice, m] : codici) {
            // The map is sorted by date and then number, so its last entry is the latest order. It
            // cannot be empty, because a code enters codici together with its first line.
            const auto &[chiave, prezzo] = *m.rbegin();
            c.righe.push_back({codice, 0, chiave.first, chiave.second, prezzo, 1});
        }
        // Codes without a master record stay in the list with record 0: Scrivi_costi passes over
        // them but counts them in righe.
        trovaRecord(master, c.righe);
        return c;
    }

    // Last and previous cost: the load lines of the year and the five
    // before it whose causal moves the last cost.
    Tabella ditta(QStringLiteral("DITTA")), causamag(QStringLiteral("CAUSAMAG"));
    if (!Apri_archivi(false, {&master, &ditta, &causamag}, {}, catalogo, true)) {
        c.errore = true;
        return c;
    }
    const int anno = Anno_lavoro_ditta(ditta);
    // The causals that move the last cost, by CODICE.
    std::map<int, bool> costo_ultimo;
    for (causamag.GoTop(); !causamag.Eof(); causamag.Skip(1))
        costo_ultimo[causamag.GetInteger("CODICE")] = causamag.GetTrimString("COSTO_ULT").toUpper() == u"S";
    op.mostra(QStringLiteral(" Selezione Movimenti in corso ..."));
    // Six years, newest first: from 2024 the loop goes down to 2019. The order of reading does not
    // change the result, since the map sorts the movements by date.
    for (int a = anno; a > anno - 6; --a) {
        QString cartella;
        if (a == anno)
            cartella = Cerca_cartella_file(QStringLiteral("MOVDET.DBF"));
        else if (Area_anno(a, cartella, nullptr, true) && !cartella.isEmpty())
            cartella = Cerca_file_percorso(QStringLiteral("MOVDET.DBF"), cartella);
        // The working year is looked up by the ordinary search, the earlier ones through their own
        // area; a year that gives no folder is passed over.
        if (cartella.isEmpty())
            continue;
        Tabella movdet(QStringLiteral("MOVDET"));
        try {
            movdet.Apri_in(cartella, QStringLiteral("MOVDET.DBF"), {}, false, false);
        } catch (const TableError &) {
            continue;
        }
        for (movdet.GoTop(); !movdet.Eof(); movdet.Skip(1)) {
            if (passo.abbandonato(
                    op, [] { return QString(); }, 1)) {
                c.abbandonato = true;
                return c;
            }
            if (movdet.GetTrimString("TIPO") != k || movdet.GetDouble("COSTONET") == 0 ||
                movdet.GetTrimString("TIPOMOV").toUpper() != u"C")
                continue;
            // A causal that is not in CAUSAMAG is treated like one that does not move the last
            // cost.
            const auto s = costo_ultimo.find(movdet.GetInteger("CAUSALE"));
            if (s == costo_ultimo.end() || !s->second)
                continue;
            // Only the lines that passed the tests above get here, so a load with cost 0, unlike
            // an order with price 0, does not move the earliest date.
            const QDate d = movdet.GetDate("DATACOS");
            letto(d);
            Movimenti_codice &m = codici[movdet.GetTrimString("ARTICOLO")];
            const double p = movdet.GetDouble("COSTONET");
            // The date is part of the key because registration numbers can repeat from one year to
            // another. Lines of the same date and number count as one movement and keep the
            // highest cost.
            const auto [it, nuovo] = m.try_emplace({d, movdet.GetInteger("N_REGISTRA")}, p);
            if (!nuovo)
                it->second = std::max(it->second, p);
        }
    }
    // The phases of the selection: the earliest date, the last cost's date
    // and movement, the previous one's, both together, then their costs.
    for (int fase = 1; fase <= 6; ++fase)
        op.mostra(QStringLiteral(" Selezione %1/6 ").arg(fase) + nome + QStringLiteral(" e Data in corso ..."));
    op.mostra(QStringLiteral(" Selezione ") + nome + QStringLiteral(", Data, Numero e Costo in corso ..."));
    std::vector<Riga_costo> righe;
    for (const auto &[codice, m] : codici) {
        int quale = 1;
        // Takes at most two movements, from the newest back. With number 3 of 2 February and
        // numbers 7 and 9 of 10 March, 9 becomes quale 1 and 7 becomes quale 2, although they
        // share the day. A code with one movement gets no previous cost.
        for (auto it = m.rbegin(); it != m.rend() && quale <= 2; ++it, ++quale)
            righe.push_back({codice, 0, it->first.first, it->first.second, it->second, quale});
    }
    // Dropping rows after this does not change inizio: the dates of codes without a master record
    // still count for the clearing.
    trovaRecord(master, righe);
    // A code the master table lacks gives no row.
    for (Riga_costo &r : righe)
        if (r.record)
            c.righe.push_back(std::move(r));
    return c;
}

Esito_costi Scrivi_costi(Costo_ripristino costo, bool mezzi, const Calcolo_costi &confermato, Avanzamento *avanzamento)
{
    Esito_costi e;
    Operazione_lunga op(avanzamento, kTitolo_costi, true);
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella master(mezzi ? QStringLiteral("MEZZI") : QStringLiteral("ARTICOLI"));
    if (!Apri_archivi(false, {&master}, {}, catalogo, true)) {
        e.stato = Esito_costi::Stato::Errore;
        return e;
    }
    const bool ordinato = costo == Costo_ripristino::Ordinato;
    // Ordered: COSTO_ORD / DATA_C_ORD; last: the last cost and COSTO_OLD with
    // DATA_U_COS and DATA_C_OLD.
    const std::vector<std::string> numeri = ordinato
                                                ? std::vector<std::string>{"COSTO_ORD"}
                                                : std::vector<std::string>{mezzi ? "COSTO" : "COSTO_ULT", "COSTO_OLD"};
    // Runs parallel to numeri: position 0 is the ordered or last cost with its date, position 1
    // the previous one. The clearing and the refill below use one index for both lists, so they
    // must keep the same order and length.
    const std::vector<std::string> date =
        ordinato ? std::vector<std::string>{"DATA_C_ORD"} : std::vector<std::string>{"DATA_U_COS", "DATA_C_OLD"};
    Scrittura_calcolata s({{.tabella = &master, .numeri = numeri, .decimali = {}, .date = date}});
    Blocchi_documento blocco;
    blocco.Tabella_intera(master);
    op.mostra(QStringLiteral(" Verifica lock in corso. Attendere ..."));
    if (!blocco.Prendi()) {
        e.stato = Esito_costi::Stato::Bloccato;
        return e;
    }
    // Read again under the lock: a load posted since the question counts,
    // and none can be posted until the end.
    const Calcolo_costi calcolo = confermato.righe.empty() ? confermato : Calcola_costi(costo, mezzi, avanzamento);
    // A confirmed result without rows is used as it came, with its own flags and inizio, so the
    // clearing can still take place when inizio is valid.
    if (calcolo.errore || calcolo.abbandonato) {
        e.stato = calcolo.abbandonato ? Esito_costi::Stato::Abbandonato : Esito_costi::Stato::Errore;
        return e;
    }
    e.righe = int(calcolo.righe.size());
    // Placed after the lock and before the first read, so that the figures compared are the
    // current ones.
    master.Refresh();
    master.SetOrder(0);
    e.record = int(master.RecCount());
    const QString nome = nomeCosti(mezzi);
    std::map<uint32_t, Figure> nuove;
    op.mostra(QStringLiteral(" Pulizia ") + nome + QStringLiteral(" in corso. Attendere ..."));
    // The bar runs over the records while clearing, then over the rows.
    int passo = 0;
    // With inizio at 15 January 2019, a figure dated that day or later is cleared and one of 30
    // December 2018 stays, since no line read here could rebuild it. Without a valid inizio
    // nothing is cleared.
    const auto da_pulire = [&calcolo](const QDate &d) {
        return d.isValid() && calcolo.inizio.isValid() && d >= calcolo.inizio;
    };
    for (master.GoTop(); !master.Eof(); master.Skip(1)) {
        if (op.abbandonato()) {
            // So far the new figures exist only in nuove, so leaving here or in the next loop
            // needs no undo.
            e.stato = Esito_costi::Stato::Abbandonato;
            e.ripristinati = 0;
            return e;
        }
        op.progresso(int(master.RecNo()), e.record);
        Figure f = s.Leggi(0);
        bool pulito = false;
        // Each number is judged by its own date: a record can lose its last cost and keep an older
        // previous one.
        for (size_t i = 0; i < date.size(); ++i)
            if (da_pulire(f.date[i])) {
                f.numeri[i] = 0;
                f.date[i] = {};
                pulito = true;
            }
        if (pulito) {
            // Counts records, not figures: one that loses both costs adds 1.
            ++e.puliti;
            nuove[master.RecNo()] = f;
        }
    }
    op.mostra(QStringLiteral(" Ripristino ") + nome + QStringLiteral(" in corso. Attendere ..."));
    for (const Riga_costo &r : calcolo.righe) {
        if (op.abbandonato()) {
            e.stato = Esito_costi::Stato::Abbandonato;
            return e;
        }
        op.progresso(++passo, e.righe);
        // A row skipped here leaves its record as the clearing made it, so a latest order with
        // price 0 ends with a cost of 0 and no date.
        if (r.prezzo == 0 || !r.data.isValid() || r.record == 0 || (!ordinato && r.quale != 1 && r.quale != 2))
            continue;
        // The record number comes from a separate search, so the code is checked again before the
        // figures are tied to this record.
        master.Go(r.record);
        if (master.Eof() || master.RecNo() != r.record ||
            master.GetTrimString("CODICE").toUpper() != r.codice.trimmed().toUpper())
            continue;
        // The last and previous cost of a code share one Figure: the first row creates it from the
        // stored values, unless the clearing already did, and the second adds to it.
        auto it = nuove.find(r.record);
        if (it == nuove.end())
            it = nuove.emplace(r.record, s.Leggi(0)).first;
        const size_t i = ordinato ? 0 : size_t(r.quale - 1);
        it->second.numeri[i] = r.prezzo;
        it->second.date[i] = r.data;
        // Counts rows, so a code with both costs adds 2.
        ++e.ripristinati;
    }
    for (const auto &[record, f] : nuove) {
        // Leggi reads the record the table stands on, hence the move first. A record cleared and
        // given back the same values is equal to the stored one and is not written.
        master.Go(record);
        if (!(s.Leggi(0) == f))
            s.Cambia(0, record, f);
    }
    QString errore;
    // The counts in e were filled before this write, so they describe the table only when stato
    // stays Scritto, its initial value.
    switch (s.Scrivi(kTitolo_costi.trimmed(), op, &errore)) {
    case Scrittura_calcolata::Esito::Scritto:
        break;
    case Scrittura_calcolata::Esito::Abbandonato:
        e.stato = Esito_costi::Stato::Abbandonato;
        break;
    case Scrittura_calcolata::Esito::Bloccato:
        e.stato = Esito_costi::Stato::Bloccato;
        break;
    case Scrittura_calcolata::Esito::Errore:
        e.stato = Esito_costi::Stato::Errore;
        e.errore = errore;
        break;
    }
    return e;
}

QString Riepilogo_costi(Costo_ripristino costo, bool mezzi, const Esito_costi &e)
{
    const QString nome = nomeCosti(mezzi);
    QString t = QStringLiteral("ATTENZIONE !\n\n") + nome + QStringLiteral(" puliti ") + QString::number(e.puliti) +
                QStringLiteral(" su ") + QString::number(e.record) + QStringLiteral("\n\n");
    // An ordered run has one row per code and can name the articles or vehicles; the other has up
    // to two rows per code and speaks of costs.
    if (costo == Costo_ripristino::Ordinato)
        t += nome + QStringLiteral(" ripristinati ");
    else
        t += QStringLiteral("Costi ripristinati ");
    t += QString::number(e.ripristinati) + QStringLiteral(" su ") + QString::number(e.righe) + QStringLiteral("\n\n");
    return t + QStringLiteral("Operazione Terminata.");
}

} // namespace vorn
