/*
 * Describes each kind of document by one table row, so that the same code can title it, read its
 * lines and name its file whatever the kind. The row supplies the field names and says whether the
 * causal belongs to the key. Quantities are rounded to three decimals on reading and again at each
 * step of the hand-out, so comparisons with 0 hold.
 */
#include "lib/ripristini/check_preparazione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/nomi_file.h"

#include <algorithm>

namespace vorn {

namespace {

// Looked up by position: the entry for kind n must stay at index n - 1.
const Tipo_check kTipi[] = {
    {1, "Ordine Cliente", "ORDCLI", "ORDMOVC", "NUMERO", "DATA", "QTAORD", false, false, "Ordine Cliente n° "},
    {2, "Fattura", "FATTURE", "FATMOV", "NUMERO", "DATA", "QTA", true, true, "Fattura / Nota Credito n° "},
    {3, "DDT", "BOLLE", "BOLMOV", "NUMERO", "DATA", "QTA", true, true, "DDT n° "},
    {4, "Preventivo Cliente", "PREVENTI", "PREVEMOV", "NUMERO", "DATA", "QTA", false, false, "Preventivo Cliente n° "},
    {5, "Preventivo Fornitore", "OFFFOR", "OFFFMOV", "NUMERO", "DATA", "QTA", false, false, "Preventivo Fornitore n° "},
    {6, "Ordine Fornitore", "ORDFOR", "ORDMOVF", "NUMERO", "DATA", "QTAORD", false, false, "Ordine Fornitore n° "},
    {7, "Movimento di Magazzino", "MOVMAG", "MOVDET", "N_REGISTRA", "DATA_REG", "QTA", false, true, "Movimiento n° "},
};

} // namespace

const Tipo_check *Tipo_documento_check(int tipo)
{
    return tipo >= 1 && tipo <= 7 ? &kTipi[tipo - 1] : nullptr;
}

std::vector<int> Ordine_menu_check()
{
    return {4, 1, 2, 3, 5, 6, 7};
}

QString Titolo_check(const Tipo_check &t, int numero, const QDate &data)
{
    // The titles hold a degree sign, hence the UTF-8 decoding.
    return QString::fromUtf8(t.titolo) + QString::number(numero) + QStringLiteral(" del ") +
           data.toString(QStringLiteral("dd.MM.yyyy"));
}

double Quantita_check(double quantita)
{
    return quantita < 0 ? 0 : Arrotonda(3, quantita);
}

std::vector<Riga_check> Righe_documento_check(Tabella &righe, const Tipo_check &t, int numero, const QDate &data,
                                              int causale)
{
    std::vector<Riga_check> r;
    righe.SetOrder(1);
    // Field widths and order must match the table's order 1: number 6, date 8, causal 3.
    QString chiave = Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"));
    if (t.causale)
        chiave += Numero_con_spazi(causale, 3);
    for (righe.Seek(chiave); !righe.Eof(); righe.Skip()) {
        // The fields are compared again because the seek's result is not tested; the first line of
        // another document ends the walk.
        if (righe.GetInteger(t.numero) != numero || righe.GetDate(t.data) != data ||
            (t.causale && righe.GetInteger("CODCAUSA") != causale))
            break;
        Riga_check x;
        x.tipo = righe.GetTrimString("TIPO").toUpper();
        x.codice = righe.GetTrimString("ARTICOLO").toUpper();
        x.descrizione = righe.GetTrimString("DESC");
        x.quantita = Quantita_check(righe.GetDouble(t.quantita));
        if (t.lotto)
            x.lotto = righe.GetTrimString("NLOTTO").toUpper();
        r.push_back(std::move(x));
    }
    return r;
}

double Assegna_quantita(double quantita, const std::vector<double> &qta, std::vector<double> &preparata)
{
    // preparata needs at least as many entries as qta. Handing 6 to lines of 5 and 3 with 4 and 0
    // prepared gives 1 and 3, and returns 2.
    double resto = Arrotonda(3, quantita);
    for (size_t i = 0; i < qta.size() && resto > 0; ++i) {
        const double manca = Arrotonda(3, qta[i] - preparata[i]);
        if (manca <= 0)
            continue;
        const double dato = std::min(manca, resto);
        preparata[i] = Arrotonda(3, preparata[i] + dato);
        resto = Arrotonda(3, resto - dato);
    }
    return resto;
}

QString Nome_file_check(const Tipo_check &t, int numero, const QDate &data, int causale)
{
    // Kind 2, number 12, 5 March 2025, causal 3 gives 02B_000012_20250305_003.DBF.
    QString nome = Numero_con_zeri(t.tipo, 2) + QStringLiteral("B_") + Numero_con_zeri(numero, 6) + u'_' +
                   data.toString(QStringLiteral("yyyyMMdd"));
    if (t.causale)
        nome += u'_' + Numero_con_zeri(causale, 3);
    return Nome_file_sicuro(nome + QStringLiteral(".DBF"));
}

} // namespace vorn
