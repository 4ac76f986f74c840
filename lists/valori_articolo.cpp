/*
 * Turns the article on which a list stands into display texts, reading price lists, discount
 * classes and suppliers from side tables. Each lookup refreshes its table, seeks a key padded to
 * the index width and then compares the field itself before using the row. Price and discounts
 * share one rule: Classe_in_vigore decides whether the discount class replaces the article's own
 * figures. Locked, corrupt or unreadable tables give an empty text without a message; other table
 * errors are shown and also give an empty text. The lookups leave the side tables on order 1 and
 * at another record.
 */
#include "lists/valori_articolo.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

namespace vorn {

namespace {

bool Aperta(const Tabella *t)
{
    return t && t->IsOpen();
}

QString Su(const Tabella &t, const char *campo)
{
    return t.GetTrimString(campo).trimmed().toUpper();
}

// The article's row of LISTINI (lists 8..30), false when missing.
bool Riga_listini(Tabella &listini, const QString &codice)
{
    listini.Refresh();
    listini.SetOrder(1);
    // The code must arrive trimmed and in upper case, as Su returns it, because it is compared
    // with the field in that form.
    return listini.Seek(codice.leftJustified(20, QLatin1Char(' '))) && Su(listini, "CODICE") == codice;
}

// The discount class in force for the article: found and active.
bool Classe_in_vigore(const Tabella &articolo, const Tabelle_articolo &t)
{
    if (!Aperta(t.tab_cls) || !t.sconti_visibili)
        return false;
    const QString classe = Su(articolo, "CLASCONTI");
    if (classe.isEmpty())
        return false;
    Tabella &c = *t.tab_cls;
    c.Refresh();
    c.SetOrder(1);
    // A blank ATTIVA counts as active; only "N" switches the class off.
    return c.Seek(classe.leftJustified(5, QLatin1Char(' '))) && Su(c, "CODICE") == classe &&
           Su(c, "ATTIVA") != QLatin1String("N");
}

QString Numero_semplice(double v)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3. The decimal separator
    // is a point whatever the locale.
    return QString::number(v, 'g', 15);
}

} // namespace

bool Apri_tabella_propria(Tabella &t)
{
    if (t.IsOpen())
        return true;
    // The catalogue table is needed just for the opening, so a local one is used and closed again
    // whether or not the opening worked.
    Tabella tabm2(QStringLiteral("TABM2"));
    const bool ok = Apri_archivi(false, {&t}, {}, tabm2, true);
    tabm2.Close();
    if (!ok)
        t.Close();
    return ok;
}

QString Testo_prezzo_articolo(const Tabella &a, const Tabelle_articolo &t)
{
    // The price needs LISTINI open even for lists 1 to 7, whose figures are in the article record
    // itself.
    if (!Aperta(t.listini) || a.Eof())
        return {};
    try {
        const int n = t.listino;
        double prezzo = 0;
        const std::string campo = "PREZZO_" + std::to_string(n);
        if (n <= 7) {
            prezzo = a.GetDouble(campo);
        } else {
            // For lists 8 and above a missing LISTINI row ends here with an empty text, so the
            // fallback to PREZZO_1 below applies to a row that exists with a zero price.
            if (!Riga_listini(*t.listini, Su(a, "CODICE")))
                return {};
            prezzo = t.listini->GetDouble(campo);
        }
        if (prezzo == 0 && Classe_in_vigore(a, t))
            prezzo = a.GetDouble("PREZZO_1");
        return Formatta_picture(Arrotonda(4, prezzo),
                                {.picture = QStringLiteral("@ZE 999.999.999.999,9999"), .decimali = 4});
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return {};
    }
}

QString Testo_sconti_articolo(const Tabella &a, const Tabelle_articolo &t)
{
    if (a.Eof())
        return {};
    QStringList valori;
    auto aggiungi = [&valori](double v) {
        if (v != 0)
            valori << Numero_semplice(v);
    };
    try {
        // A class in force replaces the article's discounts entirely: if its three figures are
        // zero the text is empty, with no return to SCONTO_1. For list 3 the fields read are
        // SCL_03_1 to SCL_03_3. Zero discounts are dropped before joining, so 10, 0 and 5 become
        // "10+5".
        if (Classe_in_vigore(a, t)) {
            const QString nn = Numero_con_zeri(t.listino, 2);
            for (int i = 1; i <= 3; ++i)
                aggiungi(t.tab_cls->GetDouble(
                    (QStringLiteral("SCL_") + nn + QLatin1Char('_') + QString::number(i)).toStdString()));
        } else if (Aperta(t.listini)) {
            aggiungi(a.GetDouble("SCONTO_1"));
            aggiungi(a.GetDouble("SCONTO_2"));
            const std::string campo = "SCONTOL_" + std::to_string(t.listino);
            if (t.listino <= 7)
                aggiungi(a.GetDouble(campo));
            else if (Riga_listini(*t.listini, Su(a, "CODICE")))
                aggiungi(t.listini->GetDouble(campo));
        }
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return {};
    }
    return valori.join(QLatin1Char('+'));
}

QString Testo_sigla_fornitore(const QString &zforn, Tabella *artcasf)
{
    const QString sigla = zforn.trimmed().toUpper();
    if (!Aperta(artcasf) || sigla.isEmpty())
        return {};
    try {
        artcasf->Refresh();
        artcasf->SetOrder(1);
        if (artcasf->Seek(sigla.leftJustified(5, QLatin1Char(' '))) && Su(*artcasf, "ZFORN") == sigla)
            return artcasf->GetTrimString("FORNITORE");
    } catch (const TableError &e) {
        // A text shown in the grid: empty; anything else is shown.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return {};
}

QString Testo_fornitore_abituale(int mmcc, int ssss, Tabella *fornitor)
{
    if (!Aperta(fornitor) || mmcc <= 0 || ssss <= 0)
        return {};
    try {
        fornitor->Refresh();
        fornitor->SetOrder(1);
        // The key is the two account numbers, each four wide, side by side. Both fields are
        // compared afterwards so that a neighbouring account is not taken for the one asked.
        if (fornitor->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
            fornitor->GetInteger("MMCC") == mmcc && fornitor->GetInteger("SSSS") == ssss)
            return fornitor->GetTrimString("RAG_SOC").trimmed() + QLatin1Char(' ') + fornitor->GetTrimString("DE_AGG1");
    } catch (const TableError &e) {
        // A text shown in the grid: empty; anything else is shown.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return {};
}

QString Testo_quantita(double valore)
{
    return Formatta_picture(valore, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3});
}

QString Testo_quantita_semplice(double valore)
{
    // The rounding to 3 decimals comes before the formatting, and this picture has no thousands
    // separators, unlike the one in Testo_quantita.
    return Formatta_picture(Arrotonda(3, valore), {.picture = QStringLiteral("@ZE 999999999,999"), .decimali = 3});
}

QString Testo_conto(double valore)
{
    return Formatta_picture(valore, {.picture = QStringLiteral("@ZE 9999")});
}

} // namespace vorn
