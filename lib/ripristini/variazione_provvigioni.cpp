/*
 * Applies new commission percentages to invoice lines and carries the effect up to the invoice
 * total and its accrued instalments. Lines are first checked against the stored records and
 * grouped by invoice, then each invoice is recomputed into a list of pending writes, and only then
 * does Scrivi_registrato apply those lists, one invoice per step. Nothing is replaced during the
 * first two stages, so an invoice that is refused there leaves no trace in the tables.
 */
#include "lib/ripristini/variazione_provvigioni.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"

#include <cmath>
#include <map>
#include <tuple>

namespace vorn {

namespace {

// Builds 6 + 8 + 3 characters: number, date, causale. The same key serves both seeks, in order 2
// of maturato and order 1 of fatmov, so its widths must match those indexes.
QString Chiave_documento(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(causale, 3);
}

QString Nome_documento(int numero, const QDate &data)
{
    return QStringLiteral("n° ") + QString::number(numero) + QStringLiteral(" del ") +
           data.toString(QStringLiteral("dd.MM.yyyy"));
}

// Used both to confirm that a record number still points to the expected document and to end the
// walks over an index. The causale's field name is a parameter because maturato calls it CAUSAM
// and the other two CODCAUSA.
bool Stesso_documento(const Tabella &t, const char *causale, int numero, const QDate &data, int c)
{
    return !t.Eof() && !t.IsDeleted() && t.GetInteger("NUMERO") == numero && t.GetDate("DATA") == data &&
           t.GetInteger(causale) == c;
}

// One write: a record of a table and its new numbers.
struct Scrittura
{
    Tabella *tabella;
    uint32_t record;
    std::vector<std::pair<const char *, double>> valori;
};

} // namespace

Esito_variazione_provvigioni Varia_provvigioni_fatture(const Richiesta_variazione_provvigioni &r,
                                                       Avanzamento *avanzamento)
{
    Esito_variazione_provvigioni esito;
    Tabella &fatture = *r.fatture, &fatmov = *r.fatmov, &maturato = *r.maturato;
    Operazione_lunga op(avanzamento, r.titolo, true);
    op.domanda(r.domanda);
    op.mostra(r.stato);
    fatture.Refresh();
    fatmov.Refresh();
    maturato.Refresh();

    // The lines by invoice, re-read under the locks.
    using Documento = std::tuple<int, QDate, int>;
    // The inner map goes from a line's record number to its new percentage; a line given twice
    // keeps the last one. The maps sort by key, so ordine keeps the invoices in the order they
    // first appear.
    std::map<Documento, std::map<uint32_t, double>> nuove;
    std::map<Documento, uint32_t> testate;
    std::vector<Documento> ordine;
    for (const Riga_provvigione &x : r.righe) {
        if (x.punta_mov == 0 || x.punta_mov > fatmov.RecCount())
            continue;
        fatmov.Go(x.punta_mov);
        if (!Stesso_documento(fatmov, "CODCAUSA", x.numero, x.data, x.causale))
            continue;
        // Both sides are rounded to two decimals, so a stored 5.001 still matches a reviewed 5.00.
        // A line that differs is named and dropped, while the other lines of its invoice go on.
        if (Arrotonda(2, fatmov.GetDouble("PROVV")) != Arrotonda(2, x.provv_letta)) {
            esito.cambiate << Nome_documento(x.numero, x.data) + QStringLiteral(" - ") +
                                  fatmov.GetTrimString("ARTICOLO");
            continue;
        }
        const Documento d{x.numero, x.data, x.causale};
        // Tested before nuove[d] below, which creates the entry.
        if (!nuove.count(d))
            ordine.push_back(d);
        nuove[d][x.punta_mov] = x.provv;
        testate[d] = x.punta_fat;
    }

    // The writes by invoice; Esc stops between invoices, the invoices
    // computed or written before it keep their new figures.
    struct Fattura_variata
    {
        std::vector<Scrittura> scritture;
        int righe = 0;
    };
    std::vector<Fattura_variata> variate;
    bool fermato = false;
    int n = 0;
    for (const Documento &d : ordine) {
        op.progresso(++n, int(ordine.size()) * 2);
        if (op.abbandonato()) {
            fermato = true;
            break;
        }
        const auto &[numero, data, causale] = d;
        const uint32_t pf = testate[d];
        if (pf == 0 || pf > fatture.RecCount())
            continue;
        fatture.Go(pf);
        if (!Stesso_documento(fatture, "CODCAUSA", numero, data, causale))
            continue;
        const QString chiave = Chiave_documento(numero, data, causale);
        // The accrued rows: none may be paid.
        std::vector<uint32_t> maturate;
        bool pagata = false;
        maturato.SetOrder(2);
        for (bool ok = maturato.Seek(chiave); ok && !maturato.Eof(); maturato.Skip(1)) {
            if (!Stesso_documento(maturato, "CAUSAM", numero, data, causale))
                break;
            // One paid row refuses the whole invoice, including its line percentages.
            pagata = pagata || maturato.GetTrimString("PAGATA").toUpper() == QLatin1String("S");
            maturate.push_back(maturato.RecNo());
        }
        if (pagata) {
            esito.pagate << Nome_documento(numero, data);
            continue;
        }
        // The invoice's commission from all its lines with the new figures.
        const std::map<uint32_t, double> &righe = nuove[d];
        double importo = 0, provvigione = 0;
        fatmov.SetOrder(1);
        for (bool ok = fatmov.Seek(chiave); ok && !fatmov.Eof(); fatmov.Skip(1)) {
            if (!Stesso_documento(fatmov, "CODCAUSA", numero, data, causale))
                break;
            const double imp = fatmov.GetDouble("IMPXFAT");
            // Only lines of TIPO A with a positive amount count towards the base and the
            // commission.
            if (fatmov.GetTrimString("TIPO") != QLatin1String("A") || imp <= 0)
                continue;
            const auto it = righe.find(fatmov.RecNo());
            // Lines not being varied, or dropped above as changed, enter with their stored
            // percentage. For example, 1000 at a new 5 and 500 at a stored 3 give 50 + 15 = 65.
            const double p = it != righe.end() ? it->second : fatmov.GetDouble("PROVV");
            importo = Arrotonda(2, importo + imp);
            if (p > 0)
                provvigione = Arrotonda(2, provvigione + Calcola_percentuale(2, imp, p));
        }
        // When no line yields a commission, the invoice's own percentage applies to the whole
        // base: 1500 at 4 gives 60. This also happens when the new figures bring every line to 0.
        // The fatture record is still the one positioned on pf, and must stay so down to the sign
        // below.
        if (provvigione == 0 && fatture.GetDouble("PROVAGE") > 0)
            provvigione = Calcola_percentuale(2, importo, fatture.GetDouble("PROVAGE"));
        Fattura_variata f;
        std::vector<Scrittura> &scritture = f.scritture;
        f.righe = int(righe.size());
        for (const auto &[rec, p] : righe)
            scritture.push_back({&fatmov, rec, {{"PROVV", p}}});
        scritture.push_back({&fatture, pf, {{"TPROV", provvigione}}});
        // The instalments' shares in proportion to their amounts.
        const double segno = fatture.GetTrimString("TIPO_CAUSA").toUpper() == QLatin1String("N") ? -1.0 : 1.0;
        double quote = 0;
        for (size_t i = 0; i < maturate.size(); ++i) {
            maturato.Go(maturate[i]);
            const double tot = std::abs(maturato.GetDouble("T_FATTURA")), rata = std::abs(maturato.GetDouble("T_RATA"));
            double q = tot != 0 ? Arrotonda(2, provvigione * (rata / tot)) : provvigione;
            // The last instalment takes what is left, so rounding never loses a cent: 100 over
            // three equal instalments gives 33.33, 33.33 and 33.34.
            if (i + 1 == maturate.size())
                q = Arrotonda(2, provvigione - quote);
            quote = Arrotonda(2, quote + q);
            // T_PROV repeats the full commission on each row; T_PROVRATA holds that row's share.
            scritture.push_back({&maturato, maturate[i], {{"T_PROV", segno * provvigione}, {"T_PROVRATA", segno * q}}});
        }
        variate.push_back(std::move(f));
    }
    esito.abbandonato = fermato;
    if (variate.empty())
        return esito;

    const int totale = int(variate.size());
    const Esito_scrittura w = Scrivi_registrato(
        r.titolo, totale, op,
        [&](Registrazione &reg, int i) {
            // The second half of the bar is scaled, since fewer invoices may be written than were
            // examined: with 10 examined and 4 to write, the steps run 12, 15, 17, 20 out of 20.
            op.progresso(int(ordine.size()) + (i + 1) * int(ordine.size()) / totale, int(ordine.size()) * 2);
            for (const Scrittura &s : variate[size_t(i)].scritture) {
                s.tabella->Go(s.record);
                // Called before each record's first replacement, while it still holds its old
                // values.
                reg.Prima_di_modificare(*s.tabella);
                for (const auto &[campo, v] : s.valori)
                    s.tabella->ReplaceDouble(campo, v);
                s.tabella->Commit();
            }
            esito.righe += variate[size_t(i)].righe;
            ++esito.fatture;
        },
        true);
    esito.abbandonato = esito.abbandonato || w.abbandonato;
    if (w.errore) {
        // A fresh result drops the counts raised in the callback, and the lists of changed lines
        // and paid invoices with them.
        Esito_variazione_provvigioni e;
        e.errore = true;
        e.testo_errore = w.testo_errore;
        return e;
    }
    return esito;
}

} // namespace vorn
