/*
 * Lists articles with the quantity sold over several years, both directly and inside the products
 * that contain them. Quantita_due_anni reads each year's causals into memory, then walks the
 * selected articles; Calcolo_quantita_anni gathers the lines of one code in one year and is called
 * first for the article, then for its products. Both passes add into one Quantita_articolo, from
 * which one work row is written. The line loops and the article walk share the calculator's
 * abandon flag, so giving up in either stops both.
 */
#include "lib/statistiche/fatturati/quantita_due_anni.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/selezione_articoli.h"

#include <functional>
#include <map>

namespace vorn {

namespace {

// What a causal says to this count.
struct Causale_quantita
{
    bool fatturato = false;     // FATTURATO1 or FATTURATO2 "S"
    bool nota_credito = false;  // TIPO "N"
    bool vendita_banco = false; // GIACENZA "-" and TIPO "V"
    bool carico = false;        // DATA_CAR "S" and TIPO "C"
};

// The result is indexed by causal code, taken to be the record's position in the table: the third
// record answers for code 3.
std::vector<Causale_quantita> Leggi_causali_quantita(Tabella &causamag)
{
    // Slot 0 is a filler with all flags false, so that the first record lands on index 1.
    std::vector<Causale_quantita> c(1);
    causamag.Refresh();
    // Order 0 walks the records in physical order; an index order would assign the flags to the
    // wrong codes.
    causamag.SetOrder(0);
    for (causamag.GoTop(); !causamag.Eof(); causamag.Skip(1)) {
        Causale_quantita k;
        if (!causamag.IsDeleted()) {
            const QString tipo = causamag.GetTrimString("TIPO").toUpper();
            k.fatturato = causamag.GetTrimString("FATTURATO1").toUpper() == u"S" ||
                          causamag.GetTrimString("FATTURATO2").toUpper() == u"S";
            k.nota_credito = tipo == u"N";
            k.vendita_banco = tipo == u"V" && causamag.GetTrimString("GIACENZA") == u"-";
            k.carico = tipo == u"C" && causamag.GetTrimString("DATA_CAR").toUpper() == u"S";
        }
        // A deleted record is stored too, with its flags false, because leaving it out would move
        // all later codes down by one.
        c.push_back(k);
    }
    return c;
}

// Keeps a year's tables beside that year's own causals, so a line is judged by the flags of the
// year it comes from.
struct Anno_quantita_letto
{
    Anno_quantita tabelle;
    std::vector<Causale_quantita> causali;

    const Causale_quantita &Causale(int codice) const
    {
        // Code 0, a negative code or one past the table's end gets this all-false entry, so its
        // line counts for nothing. Being static, it can be returned by reference.
        static const Causale_quantita nessuna;
        return codice > 0 && size_t(codice) < causali.size() ? causali[size_t(codice)] : nessuna;
    }
};

class Calcolo_quantita_anni
{
public:
    // All three arguments are kept by reference and must outlive the object. The caller rewrites
    // stato for each article, and the line loops then show the new text.
    Calcolo_quantita_anni(Operazione_lunga &op, Passo_operazione &passo, const QString &stato)
        : m_op(op), m_passo(passo), m_stato(stato)
    {
    }
    // Once true it stays true, and the later calls of Righe return at once. The sums are then
    // incomplete and must not be written.
    bool abbandonato = false;

    // One code's lines of one year added into q: moltiplicatore 0 for the
    // article's own, else the component's quantity in the product.
    void Calcolo_qta(const QString &codice, const Anno_quantita_letto &anno, double moltiplicatore,
                     Quantita_articolo &q)
    {
        // A multiplier of 0 marks the article's own lines; the caller passes component quantities
        // above 0 only, so the two cases cannot mix. With 5 products sold and a multiplier of 2,
        // componente grows by 10.
        const auto aggiungi = [&](double qta) {
            if (moltiplicatore == 0)
                q.diretta += qta;
            else
                q.componente += qta * moltiplicatore;
        };
        Righe(*anno.tabelle.fatmov, codice, [&](Tabella &t) {
            const Causale_quantita &c = anno.Causale(t.GetInteger("CODCAUSA"));
            // Credit notes take their quantity off, so the sum is net and can fall to 0 or below.
            if (c.fatturato)
                aggiungi(c.nota_credito ? -t.GetDouble("QTA") : t.GetDouble("QTA"));
        });
        Righe(*anno.tabelle.movdet, codice, [&](Tabella &t) {
            const Causale_quantita &c = anno.Causale(t.GetInteger("CAUSALE"));
            if (c.vendita_banco)
                aggiungi(t.GetDouble("QTA"));
            // Load dates count in the direct pass only; otherwise the load of a product would pass
            // for a load of its component.
            if (moltiplicatore == 0 && c.carico) {
                const QDate d = t.GetDate("DATA_REG");
                // The latest date wins whatever the order of the years or of the lines; it stays
                // invalid when no load is found.
                if (d.isValid() && (!q.ultimo_carico.isValid() || d > q.ultimo_carico))
                    q.ultimo_carico = d;
            }
        });
        Righe(*anno.tabelle.ricmov, codice, [&](Tabella &t) {
            if (anno.Causale(t.GetInteger("CODCAUSA")).fatturato)
                aggiungi(t.GetDouble("QTA"));
        });
    }

private:
    // The article lines ("A") of the code, by a seek on kind and code.
    void Righe(Tabella &t, const QString &codice, const std::function<void(Tabella &)> &riga)
    {
        // A table that is not open adds nothing, so a year can lack one of its three.
        if (abbandonato || !t.IsOpen())
            return;
        t.SetSoftSeek(true);
        // No order is set here, so the table must arrive with its index on kind and code active.
        // The code is padded to 20 characters to match the key.
        t.Seek(QStringLiteral("A") + codice.leftJustified(20, QLatin1Char(' ')));
        t.SetSoftSeek(false);
        for (; !t.Eof(); t.Skip(1)) {
            // Equal keys stand together, so the first line of another kind or code ends the walk.
            if (t.GetTrimString("TIPO").toUpper() != u"A" || t.GetTrimString("ARTICOLO").toUpper() != codice)
                break;
            // The request to give up is checked at each line, because one much-sold article can
            // take long by itself.
            if (m_passo.abbandonato(
                    m_op, [this] { return m_stato; }, 0)) {
                abbandonato = true;
                return;
            }
            if (!t.IsDeleted())
                riga(t);
        }
    }

    Operazione_lunga &m_op;
    Passo_operazione &m_passo;
    const QString &m_stato;
};

} // namespace

Tabella_analisi Tabella_quantita_due_anni()
{
    return {.nome = QStringLiteral("_ARTXSOF"),
            .file = QStringLiteral("_ARTXSOF.DBF"),
            .campi = {{"CODICE", 'C', 20, 0},
                      {"DESCART", 'C', 90, 0},
                      {"DATA_U_CAR", 'D', 8, 0},
                      {"TOTSCA", 'N', 15, 3},
                      {"TOTCOM", 'N', 15, 3},
                      {"IMPEGNATO", 'N', 15, 3},
                      {"ORDINATO", 'N', 15, 3},
                      {"DATA_U_ORD", 'D', 8, 0},
                      {"TOTGEN", 'N', 15, 3},
                      {"GIACENZA", 'N', 15, 3}},
            .indici = {}};
}

Esito_quantita_due_anni Quantita_due_anni(Tabella &articoli, Tabella &artcom, const Valori_selezione_articoli &v,
                                          const std::vector<Anno_quantita> &anni, Tabella &lavoro,
                                          Avanzamento *avanzamento, const QString &titolo)
{
    Esito_quantita_due_anni esito;
    Operazione_lunga op(avanzamento, titolo);
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    std::vector<Anno_quantita_letto> letti;
    for (const Anno_quantita &a : anni) {
        Anno_quantita_letto l{a, Leggi_causali_quantita(*a.causamag)};
        for (Tabella *t : {a.fatmov, a.movdet, a.ricmov})
            if (t->IsOpen())
                t->Refresh();
        letti.push_back(std::move(l));
    }
    artcom.Refresh();
    Passo_operazione passo;
    QString stato;
    Calcolo_quantita_anni calcolo(op, passo, stato);
    const int totale = int(articoli.RecCount());
    int visitati = 0;
    const int risultato = Scorri_articoli(
        articoli, v,
        [&](Tabella &a) {
            const QString codice = a.GetTrimString("CODICE").toUpper();
            // A product of a bill of materials is not listed itself.
            artcom.SetOrder(1);
            // Order 1 finds a code as a product. It is set again for each article because the
            // component search below leaves the table in order 2.
            if (artcom.Seek(codice.leftJustified(20, QLatin1Char(' '))))
                return true;
            Quantita_articolo q;
            for (const Anno_quantita_letto &anno : letti)
                calcolo.Calcolo_qta(codice, anno, 0, q);
            // Its sales as a component: each product's lines times the quantity.
            std::vector<std::pair<QString, double>> prodotti;
            // Order 2 finds a code as a component. The products are gathered first, and rows
            // without a positive quantity are left out, which also keeps 0 free as the mark of the
            // direct pass.
            artcom.SetOrder(2);
            artcom.SetSoftSeek(true);
            artcom.Seek(codice.leftJustified(20, QLatin1Char(' ')));
            artcom.SetSoftSeek(false);
            for (; !artcom.Eof() && artcom.GetTrimString("CODICECOM").toUpper() == codice; artcom.Skip(1))
                if (!artcom.IsDeleted() && artcom.GetDouble("QTACOM") > 0)
                    prodotti.emplace_back(artcom.GetTrimString("CODICEPRO").toUpper(), artcom.GetDouble("QTACOM"));
            for (const auto &[prodotto, quantita] : prodotti)
                for (const Anno_quantita_letto &anno : letti)
                    calcolo.Calcolo_qta(prodotto, anno, quantita, q);
            // Checked before the row is added, so an article with partial sums is not written.
            if (calcolo.abbandonato)
                return false;
            // An article without net direct sales gets no row, even when its products sold:
            // diretta 0 with componente 40 is left out.
            if (q.diretta <= 0)
                return true;
            lavoro.AppendBlank();
            lavoro.ReplaceString("CODICE", codice);
            lavoro.ReplaceString("DESCART", a.GetTrimString("DESC"));
            lavoro.ReplaceDate("DATA_U_CAR", q.ultimo_carico);
            lavoro.ReplaceDouble("TOTSCA", q.diretta);
            lavoro.ReplaceDouble("TOTCOM", q.componente);
            // The committed, ordered and stock quantities come from the article record and not
            // from the years' lines.
            lavoro.ReplaceDouble("IMPEGNATO", a.GetDouble("IMPEGNATO"));
            lavoro.ReplaceDouble("ORDINATO", a.GetDouble("ORDINATO"));
            lavoro.ReplaceDate("DATA_U_ORD", a.GetDate("DATA_C_ORD"));
            // With 12 sold directly and 30 inside products the total is 42.
            lavoro.ReplaceDouble("TOTGEN", q.diretta + q.componente);
            lavoro.ReplaceDouble("GIACENZA", a.GetDouble("GIACENZA"));
            lavoro.Commit();
            ++esito.righe;
            return true;
        },
        [&](const QString &chiave) {
            // The calculator holds a reference to this same string, so the message during the line
            // loops names the current article.
            stato = QStringLiteral(" Elaborazione in corso ... Codice ") + chiave;
            op.progresso(++visitati, totale);
            if (passo.abbandonato(
                    op, [&stato] { return stato; }, 0))
                calcolo.abbandonato = true;
            return !calcolo.abbandonato;
        });
    // A negative result counts as abandoned only if the flag is set too. Rows written before the
    // stop remain in lavoro and in esito.righe.
    esito.abbandonato = risultato < 0 && calcolo.abbandonato;
    return esito;
}

} // namespace vorn
