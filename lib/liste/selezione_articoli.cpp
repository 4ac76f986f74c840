/*
 * Turns a selection of articles or vehicles into SQL conditions or into a scan of the table
 * itself. Both ways take their equality filters from one list of field and value pairs, and add a
 * range on the chosen field and the supplier's account. The scan sets order and scope, tests each
 * record again, passes the accepted ones to the caller's function and clears the scope at the end.
 */
#include "lib/liste/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/table/codepage.h"
#include "platform/table/collation.h"

#include <algorithm>

namespace vorn {

namespace {

// Pairs a column with the member holding its wanted value, so a filter added to the list below
// reaches both the SQL conditions and the record test.
struct Filtro_articolo
{
    const char *campo;
    QString Valori_selezione_articoli::*valore;
};

// In the order of the statement's conditions.
constexpr Filtro_articolo kFiltri_articolo[] = {
    {"CATEGORIA", &Valori_selezione_articoli::categoria}, {"TIPO_PROD", &Valori_selezione_articoli::tipo_prod},
    {"STATUS", &Valori_selezione_articoli::status},       {"STATUSA", &Valori_selezione_articoli::statusa},
    {"STATUSB", &Valori_selezione_articoli::statusb},     {"STATUSC", &Valori_selezione_articoli::statusc},
    {"STATUSD", &Valori_selezione_articoli::statusd},     {"GRUPPO", &Valori_selezione_articoli::gruppo},
    {"CLASSE", &Valori_selezione_articoli::classe}};

} // namespace

std::vector<Ordine_selezione> Ordini_selezione_articoli(bool mezzi, int quanti)
{
    if (mezzi)
        return {{QStringLiteral("per codice"), 1, "CODICE", 20}, {QStringLiteral("per descrizione"), 2, "DESC", 90}};
    std::vector<Ordine_selezione> o{{QStringLiteral("per codice articolo"), 1, "CODICE", 20},
                                    {QStringLiteral("per descrizione"), 2, "DESC", 90},
                                    {QStringLiteral("per codice articolo fornitore"), 3, "COD_ART_FO", 20},
                                    {QStringLiteral("per ubicazione"), 4, "UBICAZIONE", 20},
                                    {QStringLiteral("per codice EAN"), 6, "CODICEBAR", 20}};
    // At least one and at most five entries remain: 0 gives 1, 9 gives 5. The fifth uses order 6,
    // so a position in this list is not an order number.
    o.resize(size_t(std::clamp(quanti, 1, 5)));
    return o;
}

void Condizioni_articoli(Condizioni_sql &c, const Valori_selezione_articoli &v, const QString &alias,
                         const QString &codice, bool maiuscolo)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // DESC is a reserved word in SQL, hence the brackets.
    const QString campo = v.campo == u"DESC" ? QStringLiteral("[DESC]") : v.campo;
    // The expression in codice stands in for the column only when the range is on CODICE. A range
    // by description is always compared in upper case.
    c.Intervallo_testi_chiuso(v.campo == u"CODICE" && !codice.isEmpty() ? codice : p + campo, v.da, v.a,
                              maiuscolo || v.ordine == 2);
    for (const Filtro_articolo &f : kFiltri_articolo)
        c.Uguale_testo(p + QLatin1String(f.campo), v.*f.valore, maiuscolo);
    if (v.mmcc > 0 && v.ssss > 0) {
        c.Uguale_intero(p + QStringLiteral("MMCC_FORAB"), v.mmcc);
        c.Uguale_intero(p + QStringLiteral("SSSS_FORAB"), v.ssss);
    }
}

bool Articolo_nei_filtri(const Tabella &t, const Valori_selezione_articoli &v)
{
    for (const Filtro_articolo &f : kFiltri_articolo) {
        const QString &atteso = v.*f.valore;
        // MEZZI has no CATEGORIA: a vehicle selection leaves it empty.
        if (!atteso.isEmpty() && t.GetTrimString(f.campo).toUpper() != atteso.toUpper())
            return false;
    }
    if (v.mmcc == 0 && v.ssss == 0)
        return true;
    return t.GetInteger("MMCC_FORAB") == v.mmcc && t.GetInteger("SSSS_FORAB") == v.ssss;
}

int Scorri_articoli(Tabella &t, const Valori_selezione_articoli &v, const std::function<bool(Tabella &)> &lavoro,
                    const std::function<bool(const QString &chiave)> &passo)
{
    const QString da = v.da.trimmed().toUpper(), a = v.a.trimmed().toUpper();
    const std::string campo = v.campo.toStdString();
    const std::string da_oem = toOem(da), a_oem = toOem(a);
    t.Refresh();
    t.SetOrder(v.ordine);
    t.SetScope(da, a);
    int dati = 0;
    bool fermato = false;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        const QString chiave = t.GetTrimString(campo).toUpper();
        // Called for each record in the scope, before the filters, so progress also moves over
        // records that are then skipped.
        if (passo && !passo(chiave)) {
            fermato = true;
            break;
        }
        // The scope compares leading bytes only: "ABCD" lies in ["A", "ABC"].
        // The ends are compared as the index orders its keys (an accented
        // vowel right after its base letter), never by code point.
        const std::string k = toOem(chiave);
        if (collateCompare(k, da_oem) < 0 || collateCompare(k, a_oem) > 0 || !Articolo_nei_filtri(t, v))
            continue;
        ++dati;
        // lavoro must leave the table on this record and in this order, because Skip goes on from
        // there. False ends the scan with -1, and the count so far is lost.
        if (!lavoro(t)) {
            fermato = true;
            break;
        }
    }
    t.ClearScope();
    return fermato ? -1 : dati;
}

} // namespace vorn
