/*
 * Works out what is still undelivered on customer and supplier order lines, what it is worth, and
 * fills the DBF work tables that list it. Giro_residui walks partners, then their order headers,
 * then the lines; Giro_articoli_consegna starts from the articles and picks lines by delivery
 * date. The valuation rules exist twice, in Valore_ordinato as C++ and in Valore_residuo_sql as
 * statement text, so a change to a rule concerns both. Registro_disponibilita remembers the stock
 * already used from one Aggiungi to the next, so the order of its calls changes the result. Both
 * walks empty the work table first and move the record pointers of the tables they are given.
 */
#include "lib/ordini/residui_righe.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"

#include <cassert>

namespace vorn {

namespace {

// Dati_articolo_riga makes no search for these codes and returns its default data. The list is
// wider than that of Senza_valore_speciale: a .2 code is not looked up, yet it keeps its value.
bool Riga_speciale_residuo(const QString &articolo)
{
    // The first two characters are taken as they stand, so the code has to arrive without leading
    // blanks.
    const QString s = articolo.left(2).toUpper();
    return s == u".1" || s == u".2" || s == u".3" || s == u".5";
}

// Only Regola_valore::Ordine gives these codes 0; the other rules do not look at the article code.
// Valore_residuo_sql repeats the three prefixes as text, so the two lists must change together.
bool Senza_valore_speciale(const QString &articolo)
{
    const QString s = articolo.left(2).toUpper();
    return s == u".1" || s == u".3" || s == u".5";
}

// One column of a work table, so that each layout below reads as rows of name, type, width and
// decimals.
struct Campo_residuo
{
    const char *nome;
    char tipo;
    // In a DBF numeric column the width includes the point and the decimals: 13 with 3 decimals
    // leaves 9 places before the point, a minus sign taking one of them.
    int larghezza, decimali;
};

// Splits the column rows into the four parallel lists of the table description. One pass pushes to
// all four, so the same index is the same column in each, and the columns keep the order written
// in the layout.
Nuova_tabella_lavoro Tabella_da_campi(const QString &cartella, const QString &file,
                                      std::initializer_list<Campo_residuo> campi)
{
    Nuova_tabella_lavoro t{.cartella = cartella, .file = file};
    for (const Campo_residuo &c : campi) {
        t.nomi << QLatin1String(c.nome);
        t.tipi.push_back(c.tipo);
        t.larghezze.push_back(c.larghezza);
        t.decimali.push_back(c.decimali);
    }
    return t;
}

// The partner's place in the range: -1 below the start, 1 past the end.
int Posizione_partner(const Richiesta_giro_residui &r, Tabella &p)
{
    // Both sides are upper-cased and brought to exactly 30 characters, so a short bound compares
    // as if filled with blanks. With an end of ROSSI, the name ROSSI SRL is past the end, since S
    // sorts after a blank.
    if (r.per_nome) {
        const QString nome = p.GetString("RAG_SOC").toUpper().leftJustified(30, u' ', true);
        if (nome < r.da_nome.toUpper().leftJustified(30, u' ', true))
            return -1;
        return nome > r.a_nome.toUpper().leftJustified(30, u' ', true) ? 1 : 0;
    }
    // The pair becomes one number that sorts by MMCC first: 12/345 gives 120345, below 130001 for
    // 13/1. This holds as long as SSSS has no more than four digits.
    const int64_t codice = int64_t(p.GetLong("MMCC")) * 10000 + p.GetLong("SSSS");
    if (codice < int64_t(r.da_mmcc) * 10000 + r.da_ssss)
        return -1;
    return codice > int64_t(r.a_mmcc) * 10000 + r.a_ssss ? 1 : 0;
}

} // namespace

// Rounding to 3 decimals lets callers test the result against 0: 10 ordered and 9.9996 delivered
// leave 0.0004, which becomes 0 and closes the line. More delivered than ordered gives a negative
// result.
double Residuo_riga(double qtaord, double qtacons)
{
    return Arrotonda(3, qtaord - qtacons);
}

namespace {

// The discounted amount of a customer header's three discounts, written as
// the summaries' statement writes it (its four 0.0050 cancel).
double Importo_cascata(double i, const Sconti_residuo &s)
{
    // With 100 and discounts of 10, 5 and 2, a is 90, the second discount takes 4.50 and the third
    // 2% of 85.50, that is 1.71, leaving 83.79. Nothing is rounded on the way; the caller rounds
    // the final share.
    const double a = i - (i * s.sconto1 / 100);
    return ((a + 0.0050) - ((a * s.sconto2 / 100) + 0.0050) -
            (((a - (a * s.sconto2 / 100)) * s.sconto_pag / 100) + 0.0050) + 0.0050);
}

} // namespace

// The remainder rounded to 3 decimals only decides whether there is anything to value; the amount
// itself is computed on the unrounded difference.
double Valore_residuo(Regola_valore regola, const Riga_residua &r, const Sconti_residuo &s, bool senza_valore)
{
    // Any ordered quantity but 0 gives the unit value, a negative one too.
    if (r.qtaord == 0 || Residuo_riga(r.qtaord, r.qtacons) <= 0)
        return 0;
    return Valore_ordinato(regola, r, s, r.qtaord - r.qtacons, senza_valore);
}

// Values a quantity chosen by the caller, such as the part that stock covers in
// Registro_disponibilita. An ordered quantity of 0 or below gives 0, where Valore_residuo refuses
// only 0; res itself is not checked here.
double Valore_quantita(Regola_valore regola, const Riga_residua &r, const Sconti_residuo &s, double res,
                       bool senza_valore)
{
    return r.qtaord <= 0 ? 0 : Valore_ordinato(regola, r, s, res, senza_valore);
}

// The core shared by the two functions above: the line amount, discounted as the rule says,
// divided by the ordered quantity and multiplied by res. Ten pieces for 100.00 with 6 left are
// worth 60.00 when there are no discounts. What counts as 0 differs from rule to rule, so the
// exclusions sit inside the cases.
double Valore_ordinato(Regola_valore regola, const Riga_residua &r, const Sconti_residuo &s, double res,
                       bool senza_valore)
{
    const double q = r.qtaord, i = r.importo;
    // Every rule divides by the ordered quantity, so 0 has to leave before the switch.
    if (q == 0)
        return 0;
    const bool omaggio = Unita_omaggio(r.um);
    switch (regola) {
    case Regola_valore::Ordine: {
        if (senza_valore || omaggio || i == 0 || Senza_valore_speciale(r.articolo))
            return 0;
        // The whole line amount goes in as the price of a quantity of 1, so that only the header
        // discounts are set on top of it. The division by the ordered quantity follows on the
        // discounted total.
        Parametri_importo_riga p{.modo = 2, .quantita = 1, .prezzo = i};
        if (s.cliente) {
            p.sconto_doc1 = s.sconto1;
            p.sconto_doc2 = s.sconto2;
            p.sconto_doc3 = s.sconto_pag;
        } else if (s.sconto_pag > 0) {
            // A supplier order brings only the payment discount, and one of 0 or below is not
            // applied; the SQL text keeps the same condition with an IIF.
            p.sconto_doc1 = s.sconto_pag;
        }
        return Arrotonda(2, Importo_riga(p) / q * res);
    }
    case Regola_valore::Netto:
        // Adding 0.0050 before cutting to 2 decimals rounds a positive value half up: a net amount
        // of 10.00 for 3 pieces with 2 left gives 6.6667, then 6.6717, then 6.67. Neither the unit
        // nor the article code excludes a line under this rule.
        return r.impnetto != 0 ? Tronca_sql(((r.impnetto / q) * res) + 0.0050, 2) : 0;
    case Regola_valore::Pagamento:
    case Regola_valore::Cascata: {
        if (i == 0 || omaggio)
            return 0;
        // The cascade needs the customer's three discounts; for a supplier the rule works exactly
        // as Pagamento. The test for no discount follows the same choice: all three at 0 for the
        // cascade, the payment discount alone otherwise.
        const bool cascata = regola == Regola_valore::Cascata && s.cliente;
        if (cascata ? (s.sconto1 == 0 && s.sconto2 == 0 && s.sconto_pag == 0) : s.sconto_pag == 0)
            return Tronca_sql((i / q) * res + 0.0050, 2);
        const double scontato = cascata ? Importo_cascata(i, s) : i - (i * s.sconto_pag / 100);
        return Tronca_sql((scontato / q) * res + 0.0050, 2);
    }
    case Regola_valore::Mezzi:
        // The one rule that returns an unrounded share, and it does not exclude the units
        // recognised by Unita_omaggio. Whoever sums or shows it has to round.
        return i != 0 ? (i / q) * res : 0;
    case Regola_valore::Senza_sconti:
        return i == 0 || omaggio ? 0 : Arrotonda(2, i / q * res);
    }
    return 0;
}

// Builds the text of one SQL expression that follows Valore_ordinato rule by rule; nothing is
// executed here. righe and testata are the names the caller's statement gives the two tables,
// senza_valore is an optional extra condition for 0, and quantita an optional expression that
// replaces ordered minus delivered. They enter the text as they stand, so each must be valid SQL.
// The closing guard gives 0 for a negative ordered quantity, as Valore_quantita does and
// Valore_residuo does not.
QString Valore_residuo_sql(Regola_valore regola, bool cliente, const QString &righe, const QString &testata,
                           const QString &senza_valore, const QString &quantita)
{
    const QString q = righe + QStringLiteral(".QTAORD"), c = righe + QStringLiteral(".QTACONS"),
                  i = righe + QStringLiteral(".IMPORTO");
    // The brackets are needed because the text is placed after a multiplication sign; without them
    // only the first term of the difference would be multiplied.
    const QString res = quantita.isEmpty() ? u'(' + q + u'-' + c + u')' : u'(' + quantita + u')';
    auto sconto = [&testata](const char *campo) {
        // A line whose header is not joined, or whose discount is null, counts as having no
        // discount; otherwise the null would spread to the whole value.
        return QStringLiteral("IFNULL(") + testata + u'.' + QLatin1String(campo) + QStringLiteral(",0)");
    };
    const QString s1 = sconto("SCONTO1"), s2 = sconto("SCONTO2"), sp = sconto("SCONTOPAG");
    const QString omaggio = QStringLiteral("(UPPER(TRIM(") + righe + QStringLiteral(".UM)) IN ('SM','OM','IM'))");
    // Half up to n decimals of a value not below 0, as Arrotonda gives it.
    auto arrotonda = [](const QString &x, int n) {
        return QStringLiteral("TRUNCATE(") + x + (n == 4 ? QStringLiteral("+0.00005,4)") : QStringLiteral("+0.005,2)"));
    };
    auto pro_rata = [&](const QString &importo) {
        // importo may be a difference, as the discounted amount is, so it gets its own brackets
        // before the division; otherwise only its last term would be divided.
        return QStringLiteral("TRUNCATE(((") + importo + QStringLiteral(")/") + q + QStringLiteral(")*") + res +
               QStringLiteral("+0.0050,2)");
    };
    QString valore;
    switch (regola) {
    case Regola_valore::Ordine: {
        // arrotonda is right only for values not below 0, so the work is done on the absolute
        // amount and SIGN puts the sign back at the end: a share of -6.6667 becomes -6.67.
        QString v = QStringLiteral("ABS(") + i + u')';
        const QStringList sconti =
            cliente ? QStringList{s1, s2, sp}
                    : QStringList{QStringLiteral("IIF(") + sp + QStringLiteral(">0,") + sp + QStringLiteral(",0)")};
        // Each turn puts the previous text in twice, so after three discounts the amount appears
        // eight times. Rounding to 4 decimals comes after each discount: 100 with 10, 5 and 2 goes
        // to 90, 85.5 and 83.79. The text is always a complete function call, so it needs no
        // brackets of its own.
        for (const QString &x : sconti)
            v = arrotonda(v + u'-' + v + u'*' + x + QStringLiteral("/100"), 4);
        // Two roundings to cents: first the discounted total of the line, then the share left over
        // from it. Merging them into one could move the result by a cent.
        valore = QStringLiteral("IIF(") + omaggio + QStringLiteral(" OR (") + i +
                 QStringLiteral("=0) OR (UPPER(LEFT(TRIM(") + righe +
                 QStringLiteral(".ARTICOLO),2)) IN ('.1','.3','.5'))") +
                 (senza_valore.isEmpty() ? QString() : QStringLiteral(" OR (") + senza_valore + u')') +
                 QStringLiteral(",0,SIGN(") + i + QStringLiteral(")*") +
                 arrotonda(arrotonda(v, 2) + u'/' + q + u'*' + res, 2) + u')';
        break;
    }
    case Regola_valore::Netto: {
        const QString n = righe + QStringLiteral(".IMPNETTO");
        valore = QStringLiteral("IIF(") + n + QStringLiteral("<>0,TRUNCATE(((") + n + u'/' + q + QStringLiteral(")*") +
                 res + QStringLiteral(")+0.0050,2),0)");
        break;
    }
    case Regola_valore::Pagamento:
    case Regola_valore::Cascata: {
        const bool cascata = regola == Regola_valore::Cascata && cliente;
        QString senza, scontato;
        if (cascata) {
            // The amount after the first discount. An expression has no variables, so this text is
            // repeated four times below, in the same arrangement as Importo_cascata.
            const QString a = u'(' + i + QStringLiteral("-(") + i + u'*' + s1 + QStringLiteral("/100))");
            senza = u'(' + s1 + QStringLiteral("=0 AND ") + s2 + QStringLiteral("=0 AND ") + sp + QStringLiteral("=0)");
            scontato = QStringLiteral("((") + a + QStringLiteral("+0.0050)-((") + a + u'*' + s2 +
                       QStringLiteral("/100)+0.0050)-(((") + a + QStringLiteral("-(") + a + u'*' + s2 +
                       QStringLiteral("/100))*") + sp + QStringLiteral("/100)+0.0050)+0.0050)");
        } else {
            senza = u'(' + sp + QStringLiteral("=0)");
            scontato = i + QStringLiteral("-(") + i + u'*' + sp + QStringLiteral("/100)");
        }
        valore = QStringLiteral("IIF((") + i + QStringLiteral("=0) OR ") + omaggio + QStringLiteral(",0,IIF(") + senza +
                 u',' + pro_rata(i) + u',' + pro_rata(scontato) + QStringLiteral("))");
        break;
    }
    case Regola_valore::Mezzi:
        valore = QStringLiteral("IIF(") + i + QStringLiteral("<>0,(") + i + u'/' + q + QStringLiteral(")*") + res +
                 QStringLiteral(",0)");
        break;
    case Regola_valore::Senza_sconti:
        valore = QStringLiteral("IIF((") + i + QStringLiteral("=0) OR ") + omaggio + QStringLiteral(",0,SIGN(") + i +
                 QStringLiteral(")*") +
                 arrotonda(QStringLiteral("ABS(") + i + QStringLiteral(")/") + q + u'*' + res, 2) + u')';
        break;
    }
    // The guard of every rule: a residual quantity to 3 decimals above 0.
    return QStringLiteral("IIF((") + q + QStringLiteral("<=0) OR (ROUND(") + res + QStringLiteral(",3)<=0),0,") +
           valore + u')';
}

// An empty function is accepted: Aggiungi then takes the stock as 0 and no line is covered.
Registro_disponibilita::Registro_disponibilita(std::function<double(const QString &)> giacenza)
    : m_giacenza(std::move(giacenza))
{
}

Registro_disponibilita::~Registro_disponibilita() = default;

// The stock figures go too, so the next Aggiungi asks for them again and starts from the full
// stock.
void Registro_disponibilita::Azzera()
{
    m_voci.clear();
    m_totali = {};
}

// Lines take stock in the order of the calls. With 10 in stock, lines of 6, 3 and 4 are covered
// for 6, 3 and 1, and a further line for nothing. A line with nothing left, or with an ordered
// quantity not above 0, changes no total at all.
void Registro_disponibilita::Aggiungi(const Riga_residua &r, const Sconti_residuo &s, const QDate &consegna)
{
    const double residuo = Residuo_riga(r.qtaord, r.qtacons);
    if (residuo <= 0 || r.qtaord <= 0)
        return;
    // Keeps the latest valid delivery date among the lines counted; lines without a date leave it
    // alone.
    if (consegna.isValid() && (!m_totali.consegna.isValid() || consegna > m_totali.consegna))
        m_totali.consegna = consegna;
    m_totali.tme = Arrotonda(2, m_totali.tme + Valore_quantita(Regola_valore::Ordine, r, s, residuo));
    m_totali.qtaeva += residuo;
    // Trimmed and upper-cased, so that differently typed forms of one code draw on the same stock.
    const QString codice = r.articolo.trimmed().toUpper();
    auto v = m_voci.find(codice);
    // The stock is asked for once per code and kept until Azzera, so a change in the stock
    // meanwhile is not seen.
    if (v == m_voci.end())
        v = m_voci.emplace(codice, Voce{.giacenza = m_giacenza ? m_giacenza(codice) : 0}).first;
    Voce &x = v->second;
    // What stock still covers: all of it, the rest of the stock, or nothing.
    double coperta = 0;
    if (x.giacenza > 0)
        coperta = residuo + x.qtadis <= x.giacenza ? residuo : Arrotonda(3, x.giacenza - x.qtadis);
    if (coperta > 0) {
        x.qtadis = Arrotonda(3, x.qtadis + coperta);
        x.valdis = Arrotonda(2, x.valdis + Valore_quantita(Regola_valore::Ordine, r, s, coperta));
    }
    // Tells totals of 0 that come from counted lines apart from a register that counted none.
    m_totali.contata = true;
}

// Adds the covered quantities and values of the articles to a copy, so it can be called midway and
// repeatedly without changing the register. qta and tmd cover only what stock reaches, while
// qtaeva and tme hold the whole remainder.
Totali_copertura Registro_disponibilita::Totali() const
{
    Totali_copertura t = m_totali;
    for (const auto &[codice, v] : m_voci) {
        t.qta += v.qtadis;
        t.tmd += v.valdis;
    }
    return t;
}

// Looks a line's code up in the table its type points to: A in articoli, M in mezzi, V in artvar.
// The first two yield quantities, the third only the no-value mark. A blank or special code,
// another type, a null table or a code not found leaves the defaults. A search moves the record
// pointer of the table.
Dati_articolo_residuo Dati_articolo_riga(const QString &tipo, const QString &articolo, Tabella *articoli,
                                         Tabella *mezzi, Tabella *artvar)
{
    Dati_articolo_residuo d;
    const QString codice = articolo.trimmed();
    if (codice.isEmpty() || Riga_speciale_residuo(codice))
        return d;
    const QString t = tipo.trimmed().toUpper();
    const QString chiave = codice.toUpper().leftJustified(20, u' ', true);
    auto trova = [&chiave, &codice](Tabella *tab) {
        if (!tab)
            return false;
        tab->SetOrder(1);
        // The key is cut to 20 characters, so the full code is compared again: a longer code could
        // otherwise match the record that shares its first 20.
        return tab->Seek(chiave) && tab->GetTrimString("CODICE").toUpper() == codice.toUpper();
    };
    if (t == u"A" || t == u"M") {
        Tabella *tab = t == u"A" ? articoli : mezzi;
        if (trova(tab)) {
            d.giacenza = tab->GetDouble("GIACENZA");
            d.impegnato = tab->GetDouble("IMPEGNATO");
            d.ordinato = tab->GetDouble("ORDINATO");
        }
    } else if (t == u"V" && trova(artvar)) {
        d.senza_valore = artvar->GetLong("TIPOCODICE") == 1;
    }
    return d;
}

// The text goes into GRUPPO, 25 characters wide: 6 for the number and 5 for the word between leave
// 14 for the date.
QString Gruppo_ordine(int numero, const QDate &data)
{
    return Numero_con_zeri(numero, 6) + QStringLiteral(" del ") + Data_testo(data);
}

// Both bounds are included. A missing date passes only when there is no start; a missing end means
// 31 December 2099, so a later date is refused even with an open end.
bool Data_in_intervallo(const QDate &data, const QDate &da, const QDate &a)
{
    if (da.isValid() && (!data.isValid() || data < da))
        return false;
    return !(data.isValid() && data > (a.isValid() ? a : QDate(2099, 12, 31)));
}

// Having GRUPPO makes Giro_residui also write PUNTA, the record number of the order line, and the
// three stock quantities. RESIDUO, RAG_SOC and VALRES are written for every layout, so a table
// passed to that walk needs them.
Nuova_tabella_lavoro Tabella_residui_clienti(const QString &cartella)
{
    return Tabella_da_campi(
        cartella, QStringLiteral("_ORDXRCL.DBF"),
        {{"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},       {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},
         {"UM", 'C', 2, 0},        {"IVA", 'C', 4, 0},        {"QTAORD", 'N', 13, 3},   {"PREZZO", 'N', 15, 4},
         {"SCONTO1", 'N', 5, 2},   {"SCONTO2", 'N', 5, 2},    {"PROVV", 'N', 5, 2},     {"QTACONS", 'N', 13, 3},
         {"DETTAGLIO", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"IMPORTO", 'N', 15, 2},  {"COLORE", 'N', 2, 0},
         {"TAGLIA", 'N', 2, 0},    {"TIPO", 'C', 1, 0},       {"TELAIO", 'C', 20, 0},   {"MMCC", 'N', 4, 0},
         {"SSSS", 'N', 4, 0},      {"SIGLA_ORD", 'C', 3, 0},  {"LOTTO", 'N', 6, 0},     {"ARRIVATO", 'C', 1, 0},
         {"RESIDUO", 'N', 13, 3},  {"RAG_SOC", 'C', 30, 0},   {"VALRES", 'N', 15, 2},   {"GRUPPO", 'C', 25, 0},
         {"PUNTA", 'N', 6, 0},     {"PUNTADET", 'N', 6, 0},   {"GIACENZA", 'N', 13, 3}, {"IMPEGNATO", 'N', 13, 3},
         {"ORDINATO", 'N', 13, 3}, {"SALDOCLI", 'N', 15, 2}});
}

Nuova_tabella_lavoro Tabella_residui_fornitori(const QString &cartella)
{
    // NOTE as wide as the line's, so that no note is dropped by the copy.
    return Tabella_da_campi(
        cartella, QStringLiteral("_ORDXRFO.DBF"),
        {{"NUMERO", 'N', 6, 0},     {"DATA", 'D', 8, 0},      {"ARTICOLO", 'C', 20, 0},  {"DESC", 'C', 90, 0},
         {"UM", 'C', 2, 0},         {"IVA", 'C', 4, 0},       {"QTAORD", 'N', 13, 3},    {"PREZZO", 'N', 15, 4},
         {"SCONTO1", 'N', 5, 2},    {"SCONTO2", 'N', 5, 2},   {"QTACONS", 'N', 13, 3},   {"DETTAGLIO", 'N', 4, 0},
         {"SCONTOLIST", 'N', 5, 2}, {"IMPORTO", 'N', 15, 2},  {"COLORE", 'N', 2, 0},     {"TAGLIA", 'N', 2, 0},
         {"TIPO", 'C', 1, 0},       {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},       {"SIGLA_ORD", 'C', 3, 0},
         {"RESIDUO", 'N', 13, 3},   {"RAG_SOC", 'C', 30, 0},  {"VALRES", 'N', 15, 2},    {"GRUPPO", 'C', 25, 0},
         {"PUNTA", 'N', 6, 0},      {"GIACENZA", 'N', 13, 3}, {"IMPEGNATO", 'N', 13, 3}, {"ORDINATO", 'N', 13, 3},
         {"NOTE", 'C', 50, 0},      {"CONSEGNA", 'D', 8, 0},  {"DATAEFF", 'D', 8, 0}});
}

// There is no GRUPPO here, so Giro_residui skips the order text, PUNTA and the stock quantities.
// It does not set RECCLI, RECORD, ZONA or the notes by name either; the completa callback is the
// place to fill such columns.
Nuova_tabella_lavoro Tabella_preparazione_residui(const QString &cartella)
{
    return Tabella_da_campi(
        cartella, QStringLiteral("_ORDXUBI.DBF"),
        {{"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},       {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},
         {"UM", 'C', 2, 0},        {"IVA", 'C', 4, 0},        {"QTAORD", 'N', 13, 3},   {"PREZZO", 'N', 15, 4},
         {"SCONTO1", 'N', 5, 2},   {"SCONTO2", 'N', 5, 2},    {"PROVV", 'N', 5, 2},     {"QTACONS", 'N', 13, 3},
         {"DETTAGLIO", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"IMPORTO", 'N', 15, 2},  {"COLORE", 'N', 2, 0},
         {"TAGLIA", 'N', 2, 0},    {"TIPO", 'C', 1, 0},       {"TELAIO", 'C', 20, 0},   {"MMCC", 'N', 4, 0},
         {"SSSS", 'N', 4, 0},      {"SIGLA_ORD", 'C', 3, 0},  {"RESIDUO", 'N', 13, 3},  {"RAG_SOC", 'C', 30, 0},
         {"VALRES", 'N', 15, 2},   {"RECCLI", 'N', 6, 0},     {"RECORD", 'N', 6, 0},    {"RECPIA", 'N', 6, 0},
         {"RECART", 'N', 6, 0},    {"ZONA", 'C', 20, 0},      {"NOTE_A", 'C', 100, 0},  {"NOTE_B", 'C', 100, 0},
         {"NOTE_C", 'C', 100, 0},  {"NOTE_D", 'C', 100, 0},   {"NOTE_E", 'C', 100, 0},  {"NOTE_F", 'C', 100, 0},
         {"NOTE_G", 'C', 100, 0},  {"SALDOCLI", 'N', 15, 2}});
}

// TIPO is a number here, 0 for a delivery inside the window and 1 outside it, not the one-letter
// line type of the other layouts.
Nuova_tabella_lavoro Tabella_residui_consegna(const QString &cartella)
{
    return Tabella_da_campi(cartella, QStringLiteral("_ORDCXCO.DBF"),
                            {{"NUMERO", 'N', 6, 0},
                             {"DATA", 'D', 8, 0},
                             {"SIGLA_ORD", 'C', 3, 0},
                             {"ARTICOLO", 'C', 20, 0},
                             {"DESCART", 'C', 90, 0},
                             {"MMCC", 'N', 4, 0},
                             {"SSSS", 'N', 4, 0},
                             {"UM", 'C', 2, 0},
                             {"QTAORD", 'N', 13, 3},
                             {"QTACONS", 'N', 13, 3},
                             {"DATACON", 'D', 8, 0},
                             {"RAG_SOC", 'C', 30, 0},
                             {"TIPO", 'N', 1, 0},
                             {"IMPEGNATO", 'N', 13, 3},
                             {"GIACENZA", 'N', 13, 3}});
}

// For each selected article, reads its lines in one pass and collects the open ones that meet the
// filters. If at least one is due between da and a, all the collected lines that have a date are
// written, also those due outside. With a window covering March, lines due in March and April both
// appear; an article with only the April line does not. After an abandon, rows of the articles
// already finished stay in the work table.
Esito_giro_residui Giro_articoli_consegna(const Richiesta_consegna &r)
{
    assert(r.articoli && r.righe && r.testate && r.clienti && r.lavoro);
    Esito_giro_residui esito;
    Tabella &l = *r.righe, &t = *r.testate, &c = *r.clienti, &w = *r.lavoro;
    Operazione_lunga op(r.avanzamento, QStringLiteral(" Residuo Articoli per Data Consegna "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    w.Zap();
    l.Refresh();
    t.Refresh();
    // The seeks below depend on these orders: lines by type and article, headers by number and
    // date, customers by MMCC and SSSS.
    l.SetOrder(2);
    t.SetOrder(1);
    c.SetOrder(1);
    const QString sigla = r.sigla.trimmed().toUpper();
    // What the second pass needs from the first: the record to go back to and the header values,
    // which are gone once t moves on.
    struct Aperta
    {
        uint32_t riga;
        QDate consegna;
        int mmcc, ssss;
    };
    const int trovati = Scorri_articoli(
        *r.articoli, r.selezione,
        [&](Tabella &a) {
            const QString codice = a.GetTrimString("CODICE").toUpper();
            // One read of the article's lines (on a LAN folder, not two): the open ones kept with their
            // header, then written only when one of them is due inside the window. The rows written
            // are those of a count pass followed by a write pass.
            std::vector<Aperta> aperte;
            bool nel_periodo = false;
            // The soft seek stops at the next key when the article has no lines, and the loop
            // condition then ends the loop at once. It is switched off again so that it covers
            // this positioning only.
            l.SetSoftSeek(true);
            l.Seek(QStringLiteral("A") + codice.leftJustified(20, u' ', true));
            l.SetSoftSeek(false);
            for (; !l.Eof() && l.GetTrimString("TIPO").toUpper() == u"A" &&
                   l.GetTrimString("ARTICOLO").toUpper() == codice;
                 l.Skip(1)) {
                const int numero = int(l.GetLong("NUMERO"));
                const QDate data = l.GetDate("DATA");
                op.mostra(QStringLiteral(" Ordine N° ") + QString::number(numero) + QStringLiteral(" del ") +
                              Data_testo(data),
                          1);
                if (op.abbandonato())
                    return false;
                if (!(l.GetDouble("QTAORD") > l.GetDouble("QTACONS")))
                    continue;
                if (!sigla.isEmpty() && l.GetTrimString("SIGLA_ORD").toUpper() != sigla)
                    continue;
                if (!t.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)) || t.GetLong("NUMERO") != numero ||
                    t.GetDate("DATA") != data)
                    continue;
                const int mmcc = int(t.GetLong("MMCC")), ssss = int(t.GetLong("SSSS"));
                // Both numbers at 0 mean every customer; otherwise the pair must match exactly.
                if ((r.mmcc != 0 || r.ssss != 0) && (mmcc != r.mmcc || ssss != r.ssss))
                    continue;
                const QDate consegna = t.GetDate("DATACON");
                // A line without a delivery date cannot bring its article in, and the second pass
                // leaves it out as well.
                nel_periodo = nel_periodo || (consegna.isValid() && consegna >= r.da && consegna <= r.a);
                aperte.push_back({l.RecNo(), consegna, mmcc, ssss});
            }
            // Returning true goes on to the next article; false would end the walk as abandoned.
            if (!nel_periodo)
                return true;
            const QString descrizione = a.GetTrimString("DESC").toUpper();
            for (const Aperta &x : aperte) {
                if (!x.consegna.isValid())
                    continue;
                l.Go(x.riga);
                const bool cliente = c.Seek(Numero_con_spazi(x.mmcc, 4) + Numero_con_spazi(x.ssss, 4)) &&
                                     c.GetLong("MMCC") == x.mmcc && c.GetLong("SSSS") == x.ssss;
                w.AppendBlank();
                w.ReplaceLong("NUMERO", l.GetLong("NUMERO"));
                w.ReplaceDate("DATA", l.GetDate("DATA"));
                w.ReplaceString("SIGLA_ORD", l.GetTrimString("SIGLA_ORD").toUpper());
                w.ReplaceString("ARTICOLO", codice);
                w.ReplaceString("DESCART", descrizione);
                w.ReplaceLong("MMCC", x.mmcc);
                w.ReplaceLong("SSSS", x.ssss);
                w.ReplaceString("UM", l.GetTrimString("UM").toUpper());
                w.ReplaceDouble("QTAORD", l.GetDouble("QTAORD"));
                w.ReplaceDouble("QTACONS", l.GetDouble("QTACONS"));
                w.ReplaceDate("DATACON", x.consegna);
                // An order whose customer is no longer found is still listed, with a blank name.
                w.ReplaceString("RAG_SOC", cliente ? c.GetTrimString("RAG_SOC") : QString());
                w.ReplaceLong("TIPO", x.consegna < r.da || x.consegna > r.a ? 1 : 0);
                // These are figures of the whole article, repeated on each of its rows, so adding
                // them up over the rows would count them several times.
                w.ReplaceDouble("IMPEGNATO", a.GetDouble("IMPEGNATO"));
                w.ReplaceDouble("GIACENZA", a.GetDouble("GIACENZA"));
                w.Commit();
                ++esito.righe;
            }
            return true;
        },
        [&](const QString &chiave) {
            op.mostra(QStringLiteral(" Elaborazione in corso ... Codice ") + chiave, 0);
            op.mostra(QString(), 1);
            return !op.abbandonato();
        });
    // A negative count from Scorri_articoli is what tells that one of the two callbacks stopped
    // the walk.
    esito.abbandonato = trovati < 0;
    op.mostra(QString(), 0);
    op.mostra(QString(), 1);
    return esito;
}

// Nothing typed accepts every order. Text without a leading asterisk must equal the whole code;
// with it, only the second character of the code counts: *B accepts AB, and * alone accepts A but
// not AB. Anything typed after *B is ignored.
bool Sigla_preparazione(const QString &digitata, const QString &sigla)
{
    const QString d = digitata.trimmed().toUpper(), s = sigla.toUpper();
    if (d.isEmpty())
        return true;
    if (!d.startsWith(u'*'))
        return s.trimmed() == d;
    // The code is not trimmed here because positions matter; one shorter than two characters is
    // treated as having a blank second character.
    const QChar seconda = s.size() > 1 ? s.at(1) : QChar(u' ');
    return d.size() == 1 ? seconda == u' ' : seconda == d.at(1);
}

// Three nested walks, each placed by a seek and ended when the key fields change. The callbacks
// get the live tables, so they must leave partner, header and line on the record they found, or
// the next Skip starts from the wrong place. With conta set, lines go to that function and no row
// is written, though the work table has been emptied and righe still counts them.
Esito_giro_residui Giro_residui(const Richiesta_giro_residui &r)
{
    assert(r.partner && r.testate && r.righe && r.lavoro);
    Esito_giro_residui esito;
    Tabella &p = *r.partner, &t = *r.testate, &l = *r.righe, &w = *r.lavoro;
    const QString titolo = !r.titolo.isEmpty() ? r.titolo
                           : r.cliente         ? QStringLiteral(" Ordini x Cliente ")
                                               : QStringLiteral(" Ordini x Fornitore ");
    Operazione_lunga op(r.avanzamento, titolo);
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Selezione Ordini in corso ..."), 0);
    op.mostra(QString(), 1);
    w.Zap();
    // The layout itself decides whether the optional columns are written, so no separate flag has
    // to agree with the table.
    const bool con_gruppo = w.FieldNum("GRUPPO") > 0;
    t.SetOrder(2);
    l.SetOrder(1);
    for (Tabella *x : {r.articoli, r.mezzi, r.artvar})
        if (x)
            x->SetOrder(1);

    p.Refresh();
    p.SetOrder(r.per_nome ? 2 : 1);
    p.SetSoftSeek(true);
    // Starts at the first partner not below the lower bound, even when the bound itself does not
    // exist.
    p.Seek(r.per_nome ? r.da_nome.toUpper().leftJustified(30, u' ', true)
                      : Numero_con_spazi(r.da_mmcc, 4) + Numero_con_spazi(r.da_ssss, 4));
    p.SetSoftSeek(false);
    const QString parola = r.cliente ? QStringLiteral(" Cliente : ") : QStringLiteral(" Fornitore : ");
    for (; !p.Eof(); p.Skip(1)) {
        const int posizione = Posizione_partner(r, p);
        // Ending here relies on the partners coming in the order of the range; without that order,
        // later partners inside it would be lost.
        if (posizione > 0)
            break;
        const int mmcc = p.GetLong("MMCC"), ssss = p.GetLong("SSSS");
        op.mostra(r.testo_partner ? r.testo_partner(p)
                                  : parola + QString::number(mmcc) + u'/' + QString::number(ssss) + u' ' +
                                        p.GetTrimString("RAG_SOC"),
                  0);
        // Checked before the filters, so the user can also stop during a long run of skipped
        // partners.
        if (op.abbandonato()) {
            esito.abbandonato = true;
            break;
        }
        if (posizione < 0 || (r.partner_ok && !r.partner_ok(p)))
            continue;
        const QString rag_soc = p.GetTrimString("RAG_SOC").toUpper();
        const QString conto = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
        t.SetSoftSeek(true);
        t.Seek(conto);
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetLong("MMCC") == mmcc && t.GetLong("SSSS") == ssss; t.Skip(1)) {
            const int numero = t.GetLong("NUMERO");
            const QDate data = t.GetDate("DATA");
            op.mostra(QStringLiteral(" Ordine N° ") + QString::number(numero) + QStringLiteral(" del ") +
                          Data_testo(data),
                      1);
            if (op.abbandonato()) {
                esito.abbandonato = true;
                break;
            }
            if (r.ordine_ok && !r.ordine_ok(t))
                continue;
            // For a supplier the first two discounts stay at their defaults, and cliente tells the
            // valuation which set applies.
            Sconti_residuo sconti{.sconto_pag = t.GetDouble("SCONTOPAG"), .cliente = r.cliente};
            if (r.cliente) {
                sconti.sconto1 = t.GetDouble("SCONTO1");
                sconti.sconto2 = t.GetDouble("SCONTO2");
            }
            const QString gruppo = Gruppo_ordine(numero, data);
            if (!l.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)))
                continue;
            for (; !l.Eof() && l.GetLong("NUMERO") == numero && l.GetDate("DATA") == data; l.Skip(1)) {
                const Riga_residua riga{.tipo = l.GetTrimString("TIPO"),
                                        .articolo = l.GetTrimString("ARTICOLO"),
                                        .um = l.GetTrimString("UM"),
                                        .qtaord = l.GetDouble("QTAORD"),
                                        .qtacons = l.GetDouble("QTACONS"),
                                        .importo = l.GetDouble("IMPORTO")};
                const double residuo = Residuo_riga(riga.qtaord, riga.qtacons);
                // The line filter runs only for lines that still have something to deliver, so
                // riga_ok need not test that.
                if (residuo <= 0 || (r.riga_ok && !r.riga_ok(t, l)))
                    continue;
                if (r.conta) {
                    r.conta(t, riga, sconti);
                    ++esito.righe;
                    continue;
                }
                const Dati_articolo_residuo dati =
                    Dati_articolo_riga(riga.tipo, riga.articolo, r.articoli, r.mezzi, r.artvar);
                w.AppendBlank();
                // The copy comes first, so that the computed values written after it are the ones
                // that stay.
                Copia_record(w, l);
                w.ReplaceDouble("RESIDUO", residuo);
                w.ReplaceString("RAG_SOC", rag_soc);
                w.ReplaceDouble("VALRES", Valore_residuo(r.regola, riga, sconti, dati.senza_valore));
                // The fields a member's table leaves out are not written.
                if (con_gruppo) {
                    w.ReplaceString("GRUPPO", gruppo);
                    w.ReplaceLong("PUNTA", l.RecNo());
                    w.ReplaceDouble("GIACENZA", dati.giacenza);
                    w.ReplaceDouble("IMPEGNATO", dati.impegnato);
                    w.ReplaceDouble("ORDINATO", dati.ordinato);
                }
                // Runs last before the commit, on a row already filled, so it can read or replace
                // the values set above.
                if (r.completa)
                    r.completa(w, t, l);
                w.Commit();
                ++esito.righe;
            }
        }
        // Leaves before fine_partner, so a partner whose orders were only partly read is never
        // closed as if complete.
        if (esito.abbandonato)
            break;
        if (r.fine_partner)
            r.fine_partner(p);
    }
    op.mostra(QString(), 0);
    op.mostra(QString(), 1);
    return esito;
}

// One row per customer, to judge by the columns: CONSEGNA, TMD, QTA, TME and QTAEVA bear the names
// of the Totali_copertura members, TFT, TFU, TFT1 and TFT2 those of Fatturato_cliente.
Nuova_tabella_lavoro Tabella_valori_disponibili(const QString &cartella)
{
    return Tabella_da_campi(cartella, QStringLiteral("_ORDXVDI.DBF"),
                            {{"MMCC", 'N', 4, 0},
                             {"SSSS", 'N', 4, 0},
                             {"CLIENTE", 'C', 30, 0},
                             {"LOCALITA", 'C', 40, 0},
                             {"CATEGORIA", 'C', 2, 0},
                             {"STATUS", 'C', 2, 0},
                             {"RECCLI", 'N', 6, 0},
                             {"CONSEGNA", 'D', 8, 0},
                             {"TMD", 'N', 15, 2},
                             {"QTA", 'N', 13, 3},
                             {"TME", 'N', 15, 2},
                             {"QTAEVA", 'N', 13, 3},
                             {"TFT", 'N', 15, 2},
                             {"TFU", 'N', 15, 2},
                             {"TSA", 'N', 15, 2},
                             {"TFT1", 'N', 15, 2},
                             {"TFT2", 'N', 15, 2},
                             {"DESCCLI", 'C', 30, 0}});
}

// GRUPPO is 110 wide here and is not the order text of Gruppo_ordine. RAG_SOC and VALRES are
// absent, so this layout does not suit Giro_residui.
Nuova_tabella_lavoro Tabella_carichi_residui(const QString &cartella)
{
    return Tabella_da_campi(cartella, QStringLiteral("_ARTXCAR.DBF"),
                            {{"CODICE", 'C', 20, 0},
                             {"DESCART", 'C', 92, 0},
                             {"GIACENZA", 'N', 13, 3},
                             {"IMPEGNATO", 'N', 13, 3},
                             {"ORDINATO", 'N', 13, 3},
                             {"IMPE_PROD", 'N', 13, 3},
                             {"QD1", 'N', 13, 3},
                             {"QD2", 'N', 13, 3},
                             {"QD3", 'N', 13, 3},
                             {"QD4", 'N', 13, 3},
                             {"QD5", 'N', 13, 3},
                             {"QD6", 'N', 13, 3},
                             {"QD7", 'N', 13, 3},
                             {"QDT", 'N', 13, 3},
                             {"QTACAR", 'N', 13, 3},
                             {"RESIDUO", 'N', 13, 3},
                             {"GRUPPO", 'C', 110, 0}});
}

// Reads the records of the year and of the two before it. A year without a record leaves its total
// at the default. tfu sums up to three whole months before the processing month, within the same
// year only.
Fatturato_cliente Leggi_fatturato_cliente(Tabella &c, int mmcc, int ssss, int anno, const QDate &elaborazione)
{
    Fatturato_cliente f;
    c.SetOrder(1);
    auto cerca = [&](int a) {
        // The fields are compared after the seek, so a record of another customer or year is not
        // taken for the one wanted.
        return c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + Numero_con_spazi(a, 4)) &&
               c.GetLong("MMCC") == mmcc && c.GetLong("SSSS") == ssss && c.GetLong("ANNO") == a;
    };
    auto totale = [&c] { return Arrotonda(2, c.GetDouble("TOT_1") + c.GetDouble("TOT_2")); };
    if (cerca(anno)) {
        f.tft = totale();
        // Eleven names are enough: the last month read is the one before the processing month, so
        // at most November.
        static const char *const mesi[] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV"};
        // A processing date that is invalid or in another year gives 0, and the loop below does
        // not run.
        const int m = elaborazione.isValid() && elaborazione.year() == anno ? elaborazione.month() : 0;
        // In May this reads April, March and February; in February only January; in January
        // nothing, since the loop does not reach back into the previous year.
        for (int k = m - 1; k >= m - 3 && k >= 1; --k) {
            const QString mese = QLatin1String(mesi[k - 1]);
            f.tfu = Arrotonda(2, c.GetDouble((mese + QStringLiteral("_2")).toLatin1().constData()) +
                                     (c.GetDouble((mese + QStringLiteral("_1")).toLatin1().constData()) + f.tfu));
        }
    }
    // This seek moves the table off the current year, so that year's total and months have to be
    // read before it.
    if (cerca(anno - 1))
        f.tft1 = totale();
    if (cerca(anno - 2))
        f.tft2 = totale();
    return f;
}

// Works from the value on screen, not from the stored one: S becomes blank, anything else becomes
// S.
QString Arrivato_nuovo(const QString &mostrato)
{
    return mostrato.trimmed().toUpper() == u"S" ? QString() : QStringLiteral("S");
}

// Describes the change for Cambia_segno_sotto_blocco: the record, the value the user saw, the new
// one, and the number, date and detail that identify the line. The condition holds only for a line
// with something left to deliver, by the same rounding as the lists.
Risultato_segno Segna_arrivato(Tabella &righe, const Richiesta_arrivato &r, bool messaggi)
{
    const Richiesta_segno segno{
        .tabella = &righe,
        .record = r.record,
        .campo = "ARRIVATO",
        .mostrato = r.mostrato,
        .nuovo = Arrivato_nuovo(r.mostrato),
        .identita = {{"NUMERO", QString::number(r.numero)},
                     {"DATA", Data_chiave(r.data)},
                     {"DETTAGLIO", QString::number(r.dettaglio)}},
        .ammesso = [](const Tabella &t) { return Residuo_riga(t.GetDouble("QTAORD"), t.GetDouble("QTACONS")) > 0; },
        .documento = QStringLiteral("Arrivato della riga d'ordine n° ") + QString::number(r.numero) +
                     QStringLiteral(" del ") + Data_testo(r.data),
        .cartella = Sessione_corrente().Area_1};
    const Risultato_segno esito = Cambia_segno_sotto_blocco(segno, messaggi);
    // The table ends on its first record whatever the outcome, so a caller cannot count on its
    // earlier position. The test skips this when the table is not open after the call.
    if (righe.IsOpen())
        righe.GoTop();
    return esito;
}

} // namespace vorn
