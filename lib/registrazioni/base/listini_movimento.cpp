/*
 * Rewrites one article's selling prices by copying the rules of TAB_RLI into memory and applying
 * them one at a time. For each rule a base value is read, Prezzo_da_regola turns it into the new
 * price, and the price is written to ARTICOLI or LISTINI through a Riga_progressivi. The base is
 * read inside the loop, after the earlier rules' writes, so a rule can build on a list that a
 * previous rule has just changed. The run stops at the first write that fails, while a rule that
 * doesn't apply is merely passed over.
 */
#include "lib/registrazioni/base/listini_movimento.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <cmath>
#include <vector>

namespace vorn {

namespace {

// Indexed by LISTINO_PR - 31, so the order must follow the codes: 33 reads entry 2, COSTO_OLD.
const char *const kCosti[] = {"COSTO_ULT", "COS_MED_PO", "COSTO_OLD", "COSTO_ORD"};

// Returns the name by value: a constData() pointer taken from it is good only while that
// QByteArray lives, which for an unnamed result is the end of the statement.
QByteArray campoPrezzo(int listino)
{
    return "PREZZO_" + QByteArray::number(listino);
}

// The article's LISTINI record (first index, code padded to 20), 0 when none.
uint32_t recordListini(Tabella &listini, const QString &codice)
{
    listini.Refresh();
    listini.SetOrder(1);
    listini.Seek(codice.leftJustified(20, QLatin1Char(' ')));
    // The code is compared again after the seek, so a record counts only when its whole trimmed
    // code is equal.
    if (listini.Found() && listini.GetTrimString("CODICE") == codice.trimmed())
        return listini.RecNo();
    return 0;
}

} // namespace

bool Regola_ricalcolo_valida(const Regola_ricalcolo &r)
{
    // The size() == 1 tests are needed beside contains(): an empty text, or a run such as "PR", is
    // also contained in "PRMD".
    const QString tipo = r.tipo_pr.trimmed().toUpper(), arr = r.arr_tip.trimmed().toUpper();
    return r.listino_ag >= 1 && r.listino_ag <= 30 && r.listino_pr >= 1 && r.listino_pr <= 35 && r.arr_dec >= 0 &&
           r.arr_dec <= 4 && tipo.size() == 1 && QStringLiteral("PRMD").contains(tipo) && arr.size() == 1 &&
           QStringLiteral("MED").contains(arr);
}

double Prezzo_da_regola(const Regola_ricalcolo &r, double base)
{
    const QString tipo = r.tipo_pr.trimmed().toUpper(), arr = r.arr_tip.trimmed().toUpper();
    // The percentage functions take sign and size apart: -5 becomes "-" and 5. M and D use per_var
    // itself, sign included.
    const QString segno = r.per_var >= 0 ? QStringLiteral("+") : QStringLiteral("-");
    const double p = std::fabs(r.per_var);
    double v;
    if (tipo == u"R")
        v = Applica_percentuali_su_vendita(segno, 4, base, p, 0, 0);
    else if (tipo == u"M" && r.per_var != 0)
        v = base * r.per_var;
    else if (tipo == u"D" && r.per_var != 0)
        v = base / r.per_var;
    else
        v = Applica_percentuali(segno, 4, base, p, 0, 0);
    // Just under half a unit of the last decimal, so that rounding goes the wanted way while an
    // exact value stays put. With 2 decimals it is 0.0049: upwards 1.231 becomes 1.2359 and gives
    // 1.24, but 1.23 becomes 1.2349 and stays 1.23.
    const double mezzo = 0.49 * std::pow(10.0, -r.arr_dec);
    if (arr == u"E")
        v += mezzo;
    else if (arr == u"D")
        v -= mezzo;
    return Arrotonda(r.arr_dec, v);
}

// True also means that there was nothing to do: record past the end, article excluded, or
// recalculation declined. Prices written before a failing rule aren't undone here.
bool AggiornaListino(Tabella &tab_rli, Tabella &articoli, Tabella &listini, uint32_t record_articolo,
                     const QString &codice, double prezzo)
{
    // Opened at the first article that needs it and left open, so later calls skip this step. A
    // failed opening closes it again, and the next call retries.
    if (!tab_rli.IsOpen()) {
        Tabella catalogo(QStringLiteral("TABM2"));
        tab_rli.Imposta_nome(QStringLiteral("TAB_RLI"));
        if (!Apri_archivi(false, {&tab_rli}, {QStringLiteral("TAB_RLI")}, catalogo, true)) {
            tab_rli.Close();
            return false;
        }
    }
    articoli.Refresh();
    articoli.Go(record_articolo);
    if (articoli.Eof())
        return true;
    const QString considera = articoli.GetTrimString("CONSIDERA").toUpper();
    if (considera == u"S")
        return true;
    if (considera == u"L" &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + articoli.GetTrimString("CODICE") +
                            QStringLiteral(" - ") + articoli.GetTrimString("DESC") +
                            QStringLiteral("\n\nSi vuole ricalcolare il listino ?"),
                        QStringLiteral(" Ricalcolo Listino "), 292) != ui::IDYES)
        return true;

    std::vector<Regola_ricalcolo> regole;
    tab_rli.Refresh();
    for (tab_rli.GoTop(); !tab_rli.Eof(); tab_rli.Skip(1)) {
        Regola_ricalcolo r;
        r.listino_ag = tab_rli.GetInteger("LISTINO_AG");
        r.listino_pr = tab_rli.GetInteger("LISTINO_PR");
        r.tipo_pr = tab_rli.GetTrimString("TIPO_PR");
        r.per_var = tab_rli.GetDouble("PER_VAR");
        r.arr_tip = tab_rli.GetTrimString("ARR_TIP");
        r.arr_dec = tab_rli.GetInteger("ARR_DEC");
        regole.push_back(r);
    }

    bool ok = true;
    for (const Regola_ricalcolo &r : regole) {
        if (!Regola_ricalcolo_valida(r))
            continue;
        double base = 0;
        articoli.Go(record_articolo);
        // Codes 31 to 34 and 35 are tested before the plain lists, since the last branch takes
        // whatever is left: 12, for example, reads PREZZO_12 of LISTINI. With no LISTINI record
        // the base stays 0 and the rule is skipped.
        if (r.listino_pr >= 31 && r.listino_pr <= 34) {
            base = articoli.GetDouble(kCosti[r.listino_pr - 31]);
        } else if (r.listino_pr == 35) {
            base = prezzo;
        } else if (r.listino_pr <= 7) {
            base = articoli.GetDouble(campoPrezzo(r.listino_pr).constData());
        } else if (const uint32_t l = recordListini(listini, codice)) {
            listini.Go(l);
            base = listini.GetDouble(campoPrezzo(r.listino_pr).constData());
        }
        // Written as a negation so that a NaN is skipped too.
        if (!(base > 0))
            continue;
        const double valore = Prezzo_da_regola(r, base);
        const QByteArray campo = campoPrezzo(r.listino_ag);
        const bool in_articoli = r.listino_ag <= 7;
        try {
            if (in_articoli) {
                Riga_progressivi riga;
                if (!riga.Apri(articoli, record_articolo)) {
                    ok = false;
                    break;
                }
                riga.Scrivi(campo.constData(), valore);
                riga.Chiudi();
                Rileggi_dopo_commit(articoli);
            } else {
                // Looked up again because the base may have come from ARTICOLI or the load price,
                // in which case LISTINI hasn't been searched for this rule.
                uint32_t l = recordListini(listini, codice);
                if (l == 0) {
                    // An article without a LISTINI record gets one here, carrying its code; 0 back
                    // ends the run with false.
                    l = Trova_o_accoda_riga(
                        listini, codice.leftJustified(20, QLatin1Char(' ')),
                        [&] { return listini.GetTrimString("CODICE") == codice.trimmed(); },
                        [&] { listini.ReplaceString("CODICE", codice.trimmed()); });
                    if (l == 0) {
                        ok = false;
                        break;
                    }
                }
                Riga_progressivi riga;
                if (!riga.Apri(listini, l)) {
                    ok = false;
                    break;
                }
                riga.Scrivi(campo.constData(), valore);
                riga.Chiudi();
                Rileggi_dopo_commit(listini);
            }
        } catch (const TableError &e) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice.trimmed() +
                             QStringLiteral("\n\nImpossibile aggiornare i Listini in Tabella ") +
                             (in_articoli ? QStringLiteral("Articoli.") : QStringLiteral("Listini.")));
            ok = false;
            break;
        }
    }
    if (listini.IsOpen())
        listini.Unlock(0);
    return ok;
}

} // namespace vorn
