/*
 * Tells whether a code is still named by other tables, ending at the first use or error.
 * Uso_codice normalises the code, then opens, searches and closes one table at a time. For each
 * table Cerca_uso seeks through an index when the use gives a key that fits, and otherwise reads
 * from the top. Both ways leave the last word to Nomina, which expects the code already trimmed
 * and in upper case.
 */
#include "lib/anagrafiche/uso_codici.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

namespace vorn {

namespace {

// Brings index expressions to one spelling, so "tipo + Upper(ARTICOLO)" equals
// "TIPO+UPPER(ARTICOLO)" in Ordine_chiave.
QString Senza_spazi(QString s)
{
    s.remove(QLatin1Char(' '));
    return s.toUpper();
}

// Whether the current record names the code in one of the fields.
bool Nomina(Tabella &t, const Uso_tabella &u, const QString &codice, bool numerico, double valore)
{
    if (!u.campo_tipo.isEmpty() && t.GetTrimString(u.campo_tipo.toStdString()).toUpper() != u.tipo.trimmed().toUpper())
        return false;
    for (const QString &c : u.campi) {
        const std::string f = c.toStdString();
        const int n = t.FieldNum(f);
        if (n <= 0)
            continue;
        // Numeric fields compare by value: the code "007" matches a field holding 7, while "A7"
        // does not convert and can match no numeric field.
        if (t.FieldType(n) == 'N') {
            if (numerico && t.GetDouble(f) == valore)
                return true;
        } else if (t.GetTrimString(f).toUpper() == codice) {
            return true;
        }
    }
    return false;
}

// The order whose key begins with the expression, 0 when none.
int Ordine_chiave(Tabella &t, const QString &chiave)
{
    const QString cercata = Senza_spazi(chiave);
    for (int n = 1; n <= t.IndexCount(); ++n)
        if (Senza_spazi(t.IndexKey(n)).startsWith(cercata))
            return n;
    return 0;
}

Esito_uso Cerca_uso(Tabella &t, const Uso_tabella &u, const QString &codice)
{
    bool numerico = false;
    const double valore = codice.toDouble(&numerico);
    if (!u.chiave.isEmpty() && !u.campi.isEmpty()) {
        const int ordine = Ordine_chiave(t, u.chiave);
        const int n = t.FieldNum(u.campi.front().toStdString());
        if (ordine > 0 && n > 0) {
            t.SetOrder(ordine);
            // With tipo "V", code "AB12" and a field 8 wide, the key is "VAB12" followed by four
            // spaces. A code longer than the field is cut to fit the key, but Nomina then compares
            // it whole, so a text field holding just the cut part does not count as a use.
            const bool trovato = t.Seek(u.tipo + codice.leftJustified(t.FieldWidth(n), QLatin1Char(' '), true));
            return trovato && !t.Eof() && Nomina(t, u, codice, numerico, valore) ? Esito_uso::Usato : Esito_uso::Libero;
        }
    }
    // Without a chiave, a matching order or the first field, the table is read through: slower,
    // with the same test on each record.
    t.SetOrder(0);
    for (t.GoTop(); !t.Eof(); t.Skip(1))
        if (Nomina(t, u, codice, numerico, valore))
            return Esito_uso::Usato;
    return Esito_uso::Libero;
}

} // namespace

Esito_uso Uso_codice(const std::vector<Uso_tabella> &usi, const QString &codice, int *trovato)
{
    if (trovato)
        *trovato = -1;
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return Esito_uso::Libero;
    for (size_t i = 0; i < usi.size(); ++i) {
        const Uso_tabella &u = usi[i];
        if (Cerca_cartella_file(u.tabella + QStringLiteral(".DBF")).isEmpty())
            continue;
        Tabella t(u.tabella);
        Tabella tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&t}, {}, tabm2, !u.chiave.isEmpty()))
            return Esito_uso::Errore;
        tabm2.Close();
        Esito_uso esito = Esito_uso::Libero;
        try {
            esito = Cerca_uso(t, u, c);
        } catch (const TableError &e) {
            Errore_tabella(t, e);
            esito = Esito_uso::Errore;
        }
        t.Close();
        // An error also ends the search and leaves *trovato at -1, so Errore means unknown and not
        // free.
        if (esito != Esito_uso::Libero) {
            if (trovato && esito == Esito_uso::Usato)
                *trovato = int(i);
            return esito;
        }
    }
    return Esito_uso::Libero;
}

Esito_uso Uso_codice(const QString &tabella, const QString &campo, const QString &codice)
{
    return Uso_codice({{.tabella = tabella, .campi = {campo}}}, codice);
}

} // namespace vorn
