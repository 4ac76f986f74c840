/*
 * Recomputes the chosen movements from their lines, compares the results with the stored totals
 * and writes one closing row for each movement that agrees. Esegui walks the record numbers; for
 * each one Movimento prices the lines through Riga, copies them to the work table, splits their
 * VAT and fills a Riga_chiusura, which Esegui alone appends. VAT rates, known VAT records and
 * column labels pass from one movement to the next, so the order of the movements decides which
 * code gets which column. The work tables must already have the layout given by
 * Tabelle_chiusura_cassa. Riempi_causali_chiusura stands apart and only fills the list of causals.
 */
#include "lib/statistiche/analisi/chiusura_cassa.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_base.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"

#include <QDate>

#include <map>
#include <optional>

namespace vorn {

namespace {

// Fields the line copy has beyond those of MOVDET. Movimento sets PREIVA, IMPIVA, TIPOCODICE and
// TIPOINP by name and reads them back, so their widths and decimals here limit the values that
// reach the VAT split.
const std::vector<Campo_analisi> kCampi_righe{
    {"RECART", 'N', 6, 0},    {"RECOCF", 'N', 6, 0},    {"RECTEL", 'N', 6, 0},    {"TIPOCODICE", 'N', 1, 0},
    {"TIPOINP", 'N', 1, 0},   {"DETTANEW", 'N', 4, 0},  {"DEPART", 'N', 6, 0},    {"SELEZIONA", 'N', 1, 0},
    {"PREIVA", 'N', 15, 2},   {"IMPIVA", 'N', 15, 2},   {"QTAPRE", 'N', 13, 3},   {"NETTOIVA", 'N', 15, 2},
    {"RECOCFPRE", 'N', 6, 0}, {"RECARTPRE", 'N', 6, 0}, {"RECTELPRE", 'N', 6, 0}, {"DEPARTPRE", 'N', 6, 0},
    {"TIPOPRE", 'C', 1, 0}};

// Applied after nearly every addition, so that sums do not drift and two amounts can be compared
// with plain equality, as the check of the totals does.
double tondo2(double v)
{
    return Arrotonda(2, v);
}

QString importo_testo(double v)
{
    return Importo_testo(v, QStringLiteral("@ZE 999.999.999,99")).trimmed();
}

// The bars on both sides force a whole-code match: ".1" looks for "|.1|", while "1" looks for
// "|1|" and finds nothing in "|.1|.3|". An empty code belongs to no set.
bool nel_insieme(const QString &codice, const char *insieme)
{
    return !codice.isEmpty() && QString::fromLatin1(insieme).contains(u'|' + codice + u'|');
}

// A line of the movement with its amounts including VAT.
struct Riga_movimento
{
    QString articolo, speciale, um, iva;
    bool garanzia = false;
    int tipocodice = 0, tipoinp = 0;
    // preiva is the unit price and impiva the line amount, both with VAT; scontolist is applied as
    // the third line discount.
    double qta = 0, preiva = 0, impiva = 0, sconto1 = 0, sconto2 = 0, scontolist = 0;

    // Free lines enter neither gross sum. In the VAT split they part ways: "SM" is skipped, while
    // "OM" and "IM" go in with their undiscounted document amount.
    bool gratuita() const { return um == u"SM" || um == u"OM" || um == u"IM"; }
    double importo(int modo, double sconto_doc) const
    {
        // Works from the price with VAT, so the result includes VAT too. Movimento calls it with
        // mode 1 and no document discount for the gross amount, and with mode 2 and the discount
        // for the amount after it.
        return Importo_riga({.modo = modo,
                             .articolo = articolo,
                             .quantita = qta,
                             .prezzo = preiva,
                             .sconto1 = sconto1,
                             .sconto2 = sconto2,
                             .sconto3 = scontolist,
                             .sconto_doc1 = sconto_doc});
    }
};

// The fields a line shares between MOVDET and the closing's copy of it.
Riga_movimento Campi_riga(Tabella &l)
{
    // Leaves the kinds and the two amounts at 0, for Riga to fill. Codes are put in upper case
    // here because every later comparison and key relies on it.
    Riga_movimento x;
    x.articolo = l.GetTrimString("ARTICOLO").toUpper();
    x.speciale = Codice_riga_speciale(x.articolo);
    x.um = l.GetTrimString("UM").toUpper();
    x.iva = l.GetTrimString("IVA").toUpper();
    x.garanzia = l.GetTrimString("GARANZIA").toUpper() == u"S";
    x.qta = l.GetDouble("QTA");
    x.sconto1 = l.GetDouble("SCONTO1");
    x.sconto2 = l.GetDouble("SCONTO2");
    x.scontolist = l.GetDouble("SCONTOLIST");
    return x;
}

// A row of the closing, as _MOVXVRC takes it.
struct Riga_chiusura
{
    int numero = 0, causale = 0;
    QDate data;
    QString desccau, tpag, dpag;
    double timp = 0, tiva = 0, tgen = 0, txiva = 0;
    // Slot i belongs to the code in slot i of m_colonne and is written to field TIV(i+1).
    std::array<double, 7> tiv{};

    void Scrivi(Tabella &t) const
    {
        t.AppendBlank();
        t.ReplaceLong("NUMERO", numero);
        t.ReplaceDate("DATA", data);
        t.ReplaceLong("CAUSALE", causale);
        t.ReplaceString("DESCCAU", desccau);
        t.ReplaceDouble("TIMP", timp);
        t.ReplaceDouble("TIVA", tiva);
        t.ReplaceDouble("TGEN", tgen);
        static const char *const kTiv[] = {"TIV1", "TIV2", "TIV3", "TIV4", "TIV5", "TIV6", "TIV7"};
        for (size_t i = 0; i < tiv.size(); ++i)
            t.ReplaceDouble(kTiv[i], tiv[i]);
        t.ReplaceDouble("TXIVA", txiva);
        t.ReplaceString("TPAG", tpag);
        t.ReplaceString("DPAG", dpag);
        t.Commit();
    }
};

class Chiusura
{
public:
    // Keeps a reference to the archives, which must therefore outlive this object.
    Chiusura(const Archivi_chiusura &a, Avanzamento *avanzamento)
        : m_a(a), m_op(avanzamento, QStringLiteral(" Riepilogo Vendite "))
    {
    }

    // An abandoned run keeps the rows already written and their count, but returns with colonne
    // empty, because the labels are handed over only at the normal end.
    Esito_chiusura Esegui(const std::vector<uint32_t> &movimenti)
    {
        Esito_chiusura e;
        m_op.mostra(QStringLiteral(" Riepilogo per Codice IVA ..."));
        m_a.movmag->Refresh();
        m_a.movdet->Refresh();
        // Movimento seeks by number and date, and Riga by article code: order 1 of each table must
        // be that key.
        m_a.movdet->SetOrder(1);
        m_a.artvar->SetOrder(1);
        Tabella &x = *m_a.movxvrc;
        x.SetOrder(0);
        for (Tabella *t : {&x, m_a.righe})
            if (t->RecCount() > 0)
                t->Zap();
        // The line copy's plan, made once for the run's two layouts.
        m_copia.emplace(*m_a.righe, *m_a.movdet);
        // The lines carry no date: the layout is the run's one.
        m_tracciato = Nuovo_tracciato_xml(QString()) ? 1 : 0;
        int n = 0;
        for (uint32_t record : movimenti) {
            if (m_op.abbandonato()) {
                e.abbandonato = true;
                return e;
            }
            m_op.progresso(++n, int(movimenti.size()));
            Tabella &h = *m_a.movmag;
            h.Go(record);
            // A record number that can no longer be reached is passed over without a message,
            // though it still counts in the progress.
            if (h.Eof() || h.RecNo() != record)
                continue;
            Riga_chiusura r;
            // Only Preso writes. An excluded movement may leave r half filled, which does no harm
            // since r is new for each record.
            switch (Movimento(h, r)) {
            case Esito_movimento::Abbandonato:
                e.abbandonato = true;
                return e;
            case Esito_movimento::Escluso:
                break;
            case Esito_movimento::Preso:
                r.Scrivi(x);
                ++e.righe;
                break;
            }
        }
        x.GoTop();
        e.colonne = m_colonne;
        return e;
    }

private:
    // Escluso drops one movement and the run goes on; Abbandonato ends the run.
    enum class Esito_movimento { Preso, Escluso, Abbandonato };

    Esito_movimento Movimento(Tabella &h, Riga_chiusura &r)
    {
        r.numero = h.GetInteger("N_REGISTRA");
        r.data = h.GetDate("DATA_REG");
        r.causale = h.GetInteger("CAUSALE");
        r.tpag = h.GetTrimString("TIPOPAGCAS");
        // The two header discounts and the payment discount become one figure, used below as the
        // document discount both in the gross sums and in the split.
        const double sconto =
            Sconto_equivalente(h.GetDouble("SCONTO1"), h.GetDouble("SCONTO2"), h.GetDouble("SCONTOPAG"), 0, 0, 0);
        Tabella &c = *m_a.causamag;
        // The causal is a record number of CAUSAMAG, not a key to seek, hence the range check.
        // With 0 or a number past the end the description stays empty and the movement goes on.
        if (r.causale >= 1 && uint32_t(r.causale) <= c.RecCount()) {
            c.Go(uint32_t(r.causale));
            r.desccau = c.GetTrimString("DESC");
        }
        if (!r.tpag.isEmpty()) {
            Codice_cercato p{.codice = r.tpag, .tabella = m_a.tab_tpa};
            if (Cerca_tipo_pagamento_cassa(p) > 0)
                r.dpag = p.descrizione;
        }

        // The lines copied with their amounts, and the two gross sums; each
        // line kept as its copy holds it (the values the copy's fields
        // store), for the split below. The table holds the movement in hand.
        Tabella &w = *m_a.righe;
        if (w.RecCount() > 0)
            w.Zap();
        double scontabile = 0, non_scontabile = 0;
        Tabella &l = *m_a.movdet;
        m_copiate.clear();
        // The key is the number right-aligned on 6 characters, then the date: 123 on 5 March 2024
        // gives "   12320240305". A movement with no lines is later excluded silently, as it has
        // no goods.
        if (l.Seek(QString::number(r.numero).rightJustified(6) + r.data.toString(QStringLiteral("yyyyMMdd"))))
            for (; !l.Eof() && l.GetInteger("N_REGISTRA") == r.numero && l.GetDate("DATA_REG") == r.data; l.Skip()) {
                if (m_op.abbandonato())
                    return Esito_movimento::Abbandonato;
                Riga_movimento x = Riga(l);
                // Lines ".3" keep their amount but enter no sum, and so do free and guarantee
                // lines. ".1", ".5" and lines with both kinds at 1 keep the stored amount plus
                // VAT; the others are worked again from price, quantity and discounts.
                if (x.speciale != u".3") {
                    if (x.gratuita() || x.garanzia)
                        x.impiva = x.importo(1, 0);
                    else if (x.speciale == u".1" || x.speciale == u".5" || (x.tipocodice == 1 && x.tipoinp == 1))
                        non_scontabile = tondo2(non_scontabile + x.impiva);
                    else {
                        x.impiva = x.importo(1, 0);
                        if (x.tipocodice == 1)
                            non_scontabile = tondo2(non_scontabile + x.impiva);
                        else
                            scontabile = tondo2(scontabile + x.impiva);
                    }
                }
                w.AppendBlank();
                m_copia->Copia(w, l);
                w.ReplaceDouble("PREIVA", x.preiva);
                w.ReplaceDouble("IMPIVA", x.impiva);
                w.ReplaceLong("TIPOCODICE", x.tipocodice);
                w.ReplaceLong("TIPOINP", x.tipoinp);
                // Must follow the four Replace calls, to read what the fields really hold, and
                // come before the move, which empties x.
                Come_copiata(w, x);
                m_copiate.push_back(std::move(x));
                w.Commit();
            }
        // The discount is taken once on the sum, as if it were one piece of an ordinary article,
        // so it is rounded once. With 100.00 discountable, 20.00 not and a discount of 10, this
        // gives 90.00 and the lines' total is 110.00.
        const double netto_scontabile = sconto > 0 ? Importo_riga({.modo = 2,
                                                                   .articolo = QStringLiteral("A"),
                                                                   .quantita = 1,
                                                                   .prezzo = scontabile,
                                                                   .sconto_doc1 = sconto})
                                                   : scontabile;
        const double totale_righe = tondo2(non_scontabile + netto_scontabile);

        // The VAT split over the copied lines, in record order.
        bool merce = false;
        // One line is enough: not ".1", ".3" or ".5", and with at least one of its two kinds at 0.
        for (const Riga_movimento &x : m_copiate)
            merce = merce || (!nel_insieme(x.speciale, "|.1|.3|.5|") && (x.tipocodice == 0 || x.tipoinp == 0));
        if (!merce)
            return Esito_movimento::Escluso;
        // The codes met in earlier movements are found at their records again.
        Riepilogo_iva riepilogo;
        // Taken back below only when every line has been split, so a movement dropped midway
        // leaves the known codes as they were.
        riepilogo.record_codici = m_codici_iva;
        for (const Riga_movimento &x : m_copiate) {
            if (m_op.abbandonato())
                return Esito_movimento::Abbandonato;
            if (x.speciale == u".3" || x.um == u"SM" || x.garanzia)
                continue;
            // These lines enter the split with the same amount before and after, so the document
            // discount does not touch them.
            const bool spesa = nel_insieme(x.speciale, "|.1|.3|.4|.5|.6|.9|") || x.tipocodice == 1;
            const double dopo = x.gratuita() || spesa ? x.impiva : x.importo(2, sconto);
            Parametri_ripartizione_iva p;
            // The split gets codes padded to a fixed width; they are trimmed again before being
            // matched to a column.
            p.codice_riga = x.iva.leftJustified(4, u' ');
            p.marcatore = x.um.leftJustified(2, u' ');
            p.importo_prima = x.impiva;
            p.importo_dopo = dopo;
            p.escluso_da_sconti = spesa;
            // The split stays silent because the two failures are reported just below, where the
            // movement number is known.
            p.messaggi = false;
            p.tracciato_nuovo = m_tracciato;
            Ripartizione_iva_riga(*m_a.tab_iva, riepilogo, p);
            if (p.stato == IVA_TROPPI_CODICI) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                                "Movimento n. ") +
                                 QString::number(r.numero) + QStringLiteral(" non considerato"));
                return Esito_movimento::Escluso;
            }
            if (p.stato == IVA_CODICE_INESISTENTE) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + x.iva +
                                 QStringLiteral(" inesistente in TABELLA IVA\n\nMovimento n. ") +
                                 QString::number(r.numero) + QStringLiteral(" non considerato"));
                return Esito_movimento::Escluso;
            }
        }
        m_codici_iva = riepilogo.record_codici;

        // The closing summary, slot by slot.
        double merce_imponibile = 0, spese_imponibile = 0, imponibile = 0, iva = 0;
        // Has room for every slot the split can use; the entries left over have an empty code and
        // are skipped when the columns are filled.
        std::array<std::pair<QString, double>, Riepilogo_iva::kMassimo> iva_codici{};
        for (int i = 0; i < riepilogo.usate; ++i) {
            const Riga_riepilogo_iva &s = riepilogo.righe[i];
            double t = 0, c2 = 0, si = 0, v = 0;
            // At rate 0 there is no VAT to take out: the amounts are used as they stand and v
            // stays 0.
            if (s.aliquota == 0) {
                t = s.merce;
                c2 = s.esclusi;
                si = tondo2(s.merce - s.sconto + s.esclusi + s.spese_marcate);
            } else {
                // The amounts include VAT, so it is taken out first and the discount is worked
                // again on the net. Goods of 122.00 at 22 with a discount of 10 give t 100.00, d
                // 10.00, si 90.00 and a VAT of 19.80.
                t = Scorporo_iva(2, s.merce, s.aliquota, 0);
                const double d = tondo2(
                    t -
                    Importo_riga(
                        {.modo = 1, .articolo = QStringLiteral("A"), .quantita = 1, .prezzo = t, .sconto1 = sconto}));
                c2 = Scorporo_iva(2, s.esclusi, s.aliquota, 0.0049);
                si = tondo2(tondo2(t - d) + c2);
                // Gifts add their VAT but no taxable: 12.20 at 22 is 10.00 net, so 2.20 is added
                // to v and si does not change.
                const double omaggi = Calcola_percentuale(2, Scorporo_iva(2, s.omaggi, s.aliquota, 0), s.aliquota);
                v = tondo2(Calcola_percentuale(2, si, s.aliquota) + omaggi);
            }
            merce_imponibile = tondo2(merce_imponibile + t);
            spese_imponibile = tondo2(spese_imponibile + c2);
            imponibile = tondo2(imponibile + si);
            iva = tondo2(iva + v);
            iva_codici[size_t(i)] = {s.codice.trimmed(), v};
        }
        double totale = tondo2(imponibile + iva);
        // The lines' total decides: rounding and the gifts' VAT come out of
        // the taxable.
        const double differenza = tondo2(totale_righe - totale);
        // The whole difference goes on the taxable and the VAT is left alone. With lines of
        // 109.80, a taxable of 90.00 and a VAT of 22.00 that includes 2.20 on gifts, the
        // difference is -2.20 and the taxable becomes 87.80. If neither condition holds, the
        // taxable stays as split.
        if ((merce_imponibile > 0 && merce_imponibile > differenza) ||
            (spese_imponibile > 0 && spese_imponibile > differenza))
            imponibile = tondo2(imponibile + differenza);
        totale = tondo2(imponibile + iva);

        // True means reported and to be left out. Only the stored amount is rounded here, as the
        // recomputed one already is; a difference of one cent is enough.
        const auto diverso = [&](const char *voce, const char *etichetta, double archivio, double ricalcolato) {
            if (tondo2(archivio) == ricalcolato)
                return false;
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Totale %1 ricalcolato è diverso da quello in "
                                            "tabella.\n\nTotale %2 : ")
                                 .arg(QString::fromLatin1(voce), QString::fromLatin1(etichetta)) +
                             importo_testo(archivio) + QStringLiteral("\nTotale Ricalcolato : ") +
                             importo_testo(ricalcolato) + QStringLiteral("\nMovimento n. ") +
                             QString::number(r.numero) + QStringLiteral(" non considerato"));
            return true;
        };
        // Stops at the first total that differs, so a movement gives one message at most. The
        // comparison comes before the signs are turned for type "J".
        if (diverso("Documento", "Documento", h.GetDouble("TGEN"), totale) ||
            diverso("Imponibile", "Imponibile", h.GetDouble("TIMP"), imponibile) ||
            diverso("IVA", "IVA", h.GetDouble("TIVA"), iva))
            return Esito_movimento::Escluso;

        // The VAT columns: a code finds the first free or its own; with
        // seven other codes labelled it goes in none (the totals keep it).
        std::array<QString, 7> colonne = m_colonne;
        for (const auto &[codice, v] : iva_codici) {
            if (v == 0 || codice.isEmpty())
                continue;
            // Columns fill from the left with no gaps, so meeting an empty one proves the code has
            // none yet. With "22" and "10" labelled, code "4" stops at k = 2 and goes to TIV3. A
            // code whose VAT is 0 never takes a column.
            size_t k = 0;
            while (k < colonne.size() && !colonne[k].isEmpty() && colonne[k] != codice)
                ++k;
            if (k == colonne.size())
                continue;
            colonne[k] = codice;
            r.tiv[k] = tondo2(r.tiv[k] + v);
        }
        // Stored only once the checks are passed, so an excluded movement cannot use up a column.
        m_colonne = colonne;
        r.timp = imponibile;
        r.tiva = iva;
        r.tgen = totale;
        // Type "J" counts against the others in the closing: totals and columns all change sign
        // together.
        if (h.GetTrimString("TIPO").toUpper() == u"J") {
            r.timp = -r.timp;
            r.tiva = -r.tiva;
            r.tgen = -r.tgen;
            for (double &x : r.tiv)
                x = -x;
        }
        // Summed after the change of sign and over the columns only, so VAT that found no column
        // is in TIVA but not in TXIVA.
        double somma = 0;
        for (double x : r.tiv)
            somma += x;
        r.txiva = tondo2(somma);
        return Esito_movimento::Preso;
    }

    // A line of MOVDET: its miscellaneous code's kinds, its price and amount
    // with VAT.
    Riga_movimento Riga(Tabella &l)
    {
        Riga_movimento x = Campi_riga(l);
        // Only lines of type "V" with an ordinary code are looked up. If the record found does not
        // carry exactly that code, both kinds stay 0 and the line counts as goods.
        if (!nel_insieme(x.speciale, "|.1|.2|.3|.4|.5|.6|.9|") && !x.articolo.isEmpty() &&
            l.GetTrimString("TIPO").toUpper() == u"V") {
            Tabella &v = *m_a.artvar;
            if (v.Seek(x.articolo.leftJustified(20, u' ')) && v.GetTrimString("CODICE").toUpper() == x.articolo) {
                x.tipocodice = v.GetInteger("TIPOCODICE");
                x.tipoinp = v.GetInteger("TIPOINP");
            }
        }
        // A code's rate read once a run.
        auto a = m_aliquote.find(x.iva);
        // A negative answer counts as rate 0 here. A code missing from the table is reported later
        // by the split, for the lines that reach it.
        if (a == m_aliquote.end())
            a = m_aliquote.emplace(x.iva, std::max(0.0, Aliquota_iva(*m_a.tab_iva, x.iva))).first;
        const double aliquota = a->second;
        const double prezzo = l.GetDouble("PREZZO"), importo_riga = l.GetDouble("IMPORTO");
        // Price and line amount get their VAT separately, so they can differ by a cent: 10 pieces
        // at 10.01 with a rate of 10 make 11.01 each, or 110.10, while the line's 100.10 becomes
        // 110.11. Movimento decides which of the two counts.
        x.preiva = tondo2(prezzo + Calcola_percentuale(2, prezzo, aliquota));
        x.impiva = tondo2(importo_riga + Calcola_percentuale(2, importo_riga, aliquota));
        return x;
    }

    // The line's computed values as its copy's record stores them (the
    // record being written); the shared fields are the same bytes.
    static void Come_copiata(const Tabella &w, Riga_movimento &x)
    {
        x.tipocodice = w.GetInteger("TIPOCODICE");
        x.tipoinp = w.GetInteger("TIPOINP");
        x.preiva = w.GetDouble("PREIVA");
        x.impiva = w.GetDouble("IMPIVA");
    }

    const Archivi_chiusura &m_a;
    Operazione_lunga m_op;
    // The labels of TIV1 to TIV7, empty until a code takes one; they never move during a run,
    // since rows already written depend on them.
    std::array<QString, 7> m_colonne{};
    std::map<QString, double> m_aliquote;
    std::optional<Copia_riga_documento> m_copia;
    std::vector<Riga_movimento> m_copiate;
    Codici_iva_noti m_codici_iva;
    // -1 until Esegui sets it, before the first movement.
    int m_tracciato = -1;
};

} // namespace

std::vector<Tabella_analisi> Tabelle_chiusura_cassa()
{
    std::vector<Campo_analisi> risultato{{"NUMERO", 'N', 6, 0},   {"DATA", 'D', 8, 0},  {"CAUSALE", 'N', 3, 0},
                                         {"DESCCAU", 'C', 30, 0}, {"TIMP", 'N', 15, 2}, {"TIVA", 'N', 15, 2},
                                         {"TGEN", 'N', 15, 2},    {"TIV1", 'N', 15, 2}, {"TIV2", 'N', 15, 2},
                                         {"TIV3", 'N', 15, 2},    {"TIV4", 'N', 15, 2}, {"TIV5", 'N', 15, 2},
                                         {"TIV6", 'N', 15, 2},    {"TIV7", 'N', 15, 2}, {"TXIVA", 'N', 15, 2},
                                         {"TPAG", 'C', 2, 0},     {"DPAG", 'C', 20, 0}};
    // _CAUXMOV is the one table marked as shared. _MOVDET takes its structure from MOVDET, with
    // kCampi_righe added.
    return {{.nome = QStringLiteral("_CAUXMOV"),
             .file = QStringLiteral("_CAUXMVX.DBF"),
             .campi = {{"CODICE", 'N', 3, 0},
                       {"DESCCAU", 'C', 30, 0},
                       {"SELEZIONA", 'L', 1, 0},
                       {"TIPO", 'C', 1, 0},
                       {"CLI_FOR", 'C', 1, 0}},
             .indici = {},
             .condivisa = true},
            {.nome = QStringLiteral("_MOVXVRC"),
             .file = QStringLiteral("_MOVXVRC.DBF"),
             .campi = std::move(risultato),
             .indici = {{QStringLiteral("_MOVXVRC.NTX"), QStringLiteral("UPPER(DPAG)+STR(NUMERO,6)")}}},
            {.nome = QStringLiteral("_MOVDET"),
             .file = QStringLiteral("_MOVRIV.DBF"),
             .campi = kCampi_righe,
             .indici = {},
             .struttura = QStringLiteral("MOVDET")}};
}

// Appends without emptying first: cauxmov must arrive empty, or the causals would appear twice.
void Riempi_causali_chiusura(Tabella &causamag, Tabella &cauxmov)
{
    causamag.Refresh();
    causamag.SetOrder(0);
    for (causamag.GoTop(); !causamag.Eof(); causamag.Skip()) {
        const QString tipo = causamag.GetTrimString("TIPO").toUpper();
        // The length test is needed because an empty text, or "VJ" itself, would also be found
        // within "VJ".
        if (tipo.size() != 1 || !QStringLiteral("VJ").contains(tipo))
            continue;
        cauxmov.AppendBlank();
        // The code is the record number, the same convention by which Movimento reaches a causal.
        cauxmov.ReplaceLong("CODICE", causamag.RecNo());
        cauxmov.ReplaceString("DESCCAU", causamag.GetTrimString("DESC"));
        cauxmov.ReplaceLogical("SELEZIONA", true);
        cauxmov.ReplaceString("TIPO", tipo);
        cauxmov.ReplaceString("CLI_FOR", causamag.GetTrimString("CLI_FOR").toUpper());
        cauxmov.Commit();
    }
    cauxmov.Unlock(0);
    cauxmov.GoTop();
}

Esito_chiusura Calcola_chiusura_cassa(const Archivi_chiusura &archivi, const std::vector<uint32_t> &movimenti,
                                      Avanzamento *avanzamento)
{
    // A new object for each call, so column labels, rates and known VAT records start empty every
    // time.
    Chiusura c(archivi, avanzamento);
    return c.Esegui(movimenti);
}

} // namespace vorn
