/*
 * Works out the amounts of document lines, their percentages, the removal of VAT and the choice of
 * a line's VAT code. Discount cascades, single percentages and VAT removal compute on the absolute
 * value and put the sign back last, so a reversed amount mirrors the positive one. Importo_riga
 * holds the amount rule: the record variant feeds it fields, and Importo_digitato_riga runs it to
 * test a discount it has derived. The VAT functions share the position of tab_iva: a successful
 * search leaves the table on the code found and the rate is read from there, so no other seek may
 * come in between.
 */
#include "lib/documenti/base/importi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

// Gives a result computed on an absolute value the sign of its input; zero counts as positive.
double conSegno(double valore, double risultato)
{
    return valore < 0 ? -risultato : risultato;
}

// Each percentage acts on what the one before left, and zeros are skipped. With "-", 100 less 10
// and 5 goes 100, 90, 85.5. The steps keep 4 decimals and only the end result is rounded to
// decimali.
double cascata(bool vendita, const QString &segno, int decimali, double valore, const double (&p)[3])
{
    const bool meno = segno == u"-";
    double v = std::fabs(valore);
    for (double x : p) {
        if (x == 0)
            continue;
        // Tested before vendita, so a subtraction gives the same result in both variants.
        if (meno)
            v = Arrotonda(4, v - v * x / 100);
        else if (vendita)
            v = x >= 100 ? v : Arrotonda(4, v + v * x / (100 - x));
        else
            v = Arrotonda(4, v + v * x / 100);
    }
    return conSegno(valore, Arrotonda(decimali, v));
}

} // namespace

// The length must be exactly two, so ".10" and ".0" are ordinary codes and give a null string.
QString Codice_riga_speciale(const QString &codice)
{
    const QStringView c = QStringView(codice).trimmed();
    if (c.size() == 2 && c.at(0) == u'.' && c.at(1) >= u'1' && c.at(1) <= u'9')
        return c.toString();
    return {};
}

// Quantity 10 at price 5 with line discounts 10 and 5 gives 50, 45, 42.75. The special codes are
// settled first, so for ".1" and ".5" the quantity and the discounts have no effect in any mode.
double Importo_riga(const Parametri_importo_riga &p)
{
    const QString speciale = Codice_riga_speciale(p.articolo);
    const bool aPrezzo = speciale == u".1" || speciale == u".5";
    if (aPrezzo || speciale == u".3" || p.modo >= 3)
        return aPrezzo ? p.prezzo : 0.0;
    double importo =
        Applica_percentuali(QStringLiteral("-"), 2, p.quantita * p.prezzo, p.sconto1, p.sconto2, p.sconto3);
    // Starts from the line amount already rounded to 2 decimals, not from quantity times price;
    // merging the two cascades into one could change the cents.
    if (p.modo == 2)
        importo = Applica_percentuali(QStringLiteral("-"), 2, importo, p.sconto_doc1, p.sconto_doc2, p.sconto_doc3);
    return importo;
}

namespace {

// Fields read line after line, found once per open.
struct Campi_importo_record
{
    FieldRef prezzo{"PREZZO"};
    FieldRef sconto1{"SCONTO1"};
    FieldRef sconto2{"SCONTO2"};
    FieldRef scontolist{"SCONTOLIST"};
};
const Campi_importo_record campi_importo_record;

} // namespace

// The record must already stand on the line. Quantity and article come from the caller, so an
// amount can be had for a quantity other than the stored one; SCONTOLIST takes the third place in
// the cascade.
double Importo_riga_record(const Table &riga, int modo, const QString &articolo, double quantita,
                           const Sconti_documento &documento)
{
    return Importo_riga({.modo = modo,
                         .articolo = articolo,
                         .quantita = quantita,
                         .prezzo = riga.GetDouble(campi_importo_record.prezzo),
                         .sconto1 = riga.GetDouble(campi_importo_record.sconto1),
                         .sconto2 = riga.GetDouble(campi_importo_record.sconto2),
                         .sconto3 = riga.GetDouble(campi_importo_record.scontolist),
                         .sconto_doc1 = documento.s1,
                         .sconto_doc2 = documento.s2,
                         .sconto_doc3 = documento.sp});
}

double Applica_percentuali(const QString &segno, int decimali, double valore, double p1, double p2, double p3)
{
    return cascata(false, segno, decimali, valore, {p1, p2, p3});
}

double Applica_percentuali_su_vendita(const QString &segno, int decimali, double valore, double p1, double p2,
                                      double p3)
{
    return cascata(true, segno, decimali, valore, {p1, p2, p3});
}

// Rounds the absolute amount, so 50 and -50 give opposite results; a negative percentage still
// turns the sign.
double Calcola_percentuale(int decimali, double importo, double percentuale)
{
    if (percentuale == 0)
        return 0;
    return conSegno(importo, Arrotonda(decimali, percentuale * std::fabs(importo) / 100));
}

// 122 at 22 gives 100. The correction is added to the absolute net before rounding, so it pushes
// away from zero for negative amounts too. A zero rate hands the gross back unrounded.
double Scorporo_iva(int decimali, double lordo, double aliquota, double correzione)
{
    if (aliquota == 0)
        return lordo;
    return conSegno(lordo, Arrotonda(decimali, correzione + std::fabs(lordo) * 100 / (100 + aliquota)));
}

// The SCORPORO flag is read from the first record of tab_mag; a closed or empty table counts as
// not "S", and then only forza removes the VAT. An unknown code or a rate not above zero leaves
// the price as it is.
double Prezzo_scorporato(Tabella &tab_iva, Tabella &tab_mag, const QString &codice_iva, double prezzo, bool forza)
{
    QString scorporo;
    if (tab_mag.IsOpen()) {
        tab_mag.Refresh();
        tab_mag.GoTop();
        if (!tab_mag.Eof())
            scorporo = tab_mag.GetTrimString("SCORPORO").toUpper();
    }
    if (scorporo != u"S" && !forza)
        return prezzo;
    if (Cerca_codice_iva(codice_iva, &tab_iva) == 0)
        return prezzo;
    const double aliquota = tab_iva.GetDouble("ALIQUOTA");
    // The correction raises nearly every remainder to the next fourth decimal: 10 at 22 is
    // 8.19672, which becomes 8.19677 and rounds to 8.1968 instead of 8.1967.
    return aliquota > 0 ? Scorporo_iva(4, prezzo, aliquota, 0.000049) : prezzo;
}

// The -1 keeps an unknown code apart from one whose rate is 0; callers that only want a taxable
// rate test for above 0.
double Aliquota_iva(Tabella &tab_iva, const QString &codice_iva)
{
    if (codice_iva.trimmed().isEmpty() || Cerca_codice_iva(codice_iva, &tab_iva) == 0)
        return -1;
    return tab_iva.GetDouble("ALIQUOTA");
}

namespace {

// Fields read line after line, found once per open.
struct Campi_codici_iva
{
    FieldRef codice{"CODICE"};
    FieldRef aliquota{"ALIQUOTA"};
};
const Campi_codici_iva campi_codici_iva;

} // namespace

// True means that tab_iva stands on the code's record, which Codice_iva_riga relies on to read the
// rate and the other fields.
bool Codici_iva_noti::Trova(Tabella &tab_iva, const QString &codice)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return false;
    const auto noto = record.constFind(c);
    if (noto != record.cend()) {
        // The shortcut needs the table to be still on that very record: a walk that has moved to
        // another code must go back and read again.
        if (in_giro && tab_iva.RecNo() == *noto &&
            std::find(letti_nel_giro.begin(), letti_nel_giro.end(), *noto) != letti_nel_giro.end())
            return true; // read and checked earlier in this walk; the table still holds it
        // A remembered number proves nothing by itself, since the record may have been deleted or
        // given another code; any mismatch falls through to the search below.
        tab_iva.Go(*noto);
        if (!tab_iva.Eof() && !tab_iva.IsDeleted() && tab_iva.GetTrimString(campi_codici_iva.codice).toUpper() == c &&
            tab_iva.GetDouble(campi_codici_iva.aliquota) >= 0) {
            if (in_giro)
                letti_nel_giro.push_back(*noto);
            return true;
        }
    }
    const int trovato = Cerca_codice_iva(c, &tab_iva);
    if (trovato > 0) {
        record.insert(c, uint32_t(trovato));
        if (in_giro)
            letti_nel_giro.push_back(uint32_t(trovato));
    } else {
        // Forgets a code that can no longer be found, so that its old record is not tried on the
        // next call.
        record.remove(c);
    }
    return trovato > 0;
}

// A line code with a rate above 0 gives way to the customer's code, while a zero-rate one stays.
// Under split payment the result must then be a code with IVANO 1, or its IVA_SP twin. A refusal
// clears codice_riga and returns 0, so a caller tells it from a genuine zero rate by the empty
// code.
double Codice_iva_riga(Tabella &tab_iva, int split_payment, const QString &codice_cliente, QString &codice_riga,
                       Codici_iva_noti *noti)
{
    const auto trova = [noti, &tab_iva](const QString &c) {
        return noti ? noti->Trova(tab_iva, c) : Cerca_codice_iva(c, &tab_iva) != 0;
    };
    const QString cliente = codice_cliente.trimmed().toUpper();
    QString codice = codice_riga.trimmed().toUpper();
    codice_riga = codice;
    if (codice.isEmpty())
        return 0;
    bool trovato = trova(codice);
    if (trovato && tab_iva.GetDouble("ALIQUOTA") > 0 && !cliente.isEmpty()) {
        codice = cliente;
        // A customer's code that is not found refuses the line; there is no return to the line's
        // own code.
        trovato = trova(codice);
    }
    if (!trovato) {
        codice_riga.clear();
        return 0;
    }
    // Read before the twin is sought, because that search moves tab_iva to another record.
    const double aliquota = tab_iva.GetDouble("ALIQUOTA");
    const int ivano = tab_iva.GetInteger("IVANO");
    const QString gemello = tab_iva.GetTrimString("IVA_SP").toUpper();
    codice_riga = codice;
    if (split_payment != 1 || aliquota == 0 || ivano == 1)
        return aliquota;
    // The twin counts only with the same rate and IVANO 1, so the switch never alters the tax on
    // the line.
    if (!gemello.isEmpty() && trova(gemello) && tab_iva.GetDouble("ALIQUOTA") == aliquota &&
        tab_iva.GetInteger("IVANO") == 1) {
        codice_riga = gemello;
        return aliquota;
    }
    codice_riga.clear();
    return 0;
}

// Measured on the larger price, so swapping two positive prices only turns the sign: 100 and 80
// give 20, 80 and 100 give -20.
double Percentuale_differenza_prezzi(int decimali, double primo, double secondo)
{
    if (primo == 0 || secondo == 0 || primo == secondo)
        return 0;
    if (primo > secondo)
        return Arrotonda(decimali, 100 - secondo / primo * 100);
    return Arrotonda(decimali, -(100 - primo / secondo * 100));
}

// Runs the discounts on a base of 100: 10 and 5 leave 85.5, hence 14.5 and not 15.
double Sconto_equivalente(double s1, double s2, double s3, double s4, double s5, double s6)
{
    double r = 100;
    for (double d : {s1, s2, s3, s4, s5, s6})
        if (d != 0)
            r = Arrotonda(4, r - r * d / 100);
    return r == 100 ? 0.0 : Arrotonda(2, 100 - r);
}

// Measured on the cost: price 125 over cost 100 gives 25, and a price below cost gives a negative
// value.
double Percentuale_ricarico(int decimali, double prezzo, double costo)
{
    if (prezzo <= 0 || costo <= 0 || prezzo == costo)
        return 0;
    return Arrotonda(decimali, (prezzo - costo) / costo * 100);
}

QString Importo_testo(double v, const QString &picture)
{
    return Formatta_picture(v, {.picture = picture, .decimali = 2}).trimmed();
}

// Copies the values of the record the table stands on now; after a move or an edit of the line a
// new object is needed.
Invio_riga::Invio_riga(Tabella &b, int colonna, int iva)
    : speciale(Codice_riga_speciale(b.GetTrimString("ARTICOLO"))), tipo(b.GetTrimString("TIPO").toUpper()),
      con_iva(!b.GetTrimString("IVA").isEmpty()), c(colonna), colonna_iva(iva)
{
}

int Invio_riga::testa(int dopo_iva, int fino) const
{
    if (tra(1, colonna_iva - 1) && !con_iva)
        return colonna_iva;
    if (tra(1, fino) && con_iva)
        return dopo_iva;
    return Prossima;
}

bool Unita_omaggio(const QString &um)
{
    const QString u = um.trimmed().toUpper();
    return u == u"SM" || u == u"OM" || u == u"IM";
}

QString Testo_importo_riga(const QString &garanzia, const QString &um)
{
    if (!garanzia.trimmed().isEmpty())
        return QStringLiteral("Garanzia");
    const QString u = um.trimmed().toUpper();
    if (u == u"SM")
        return QStringLiteral("Sconto merce");
    if (u == u"OM")
        return QStringLiteral("Omaggio solo IVA");
    if (u == u"IM")
        return QStringLiteral("Omaggio a costo");
    return {};
}

// Works on local copies and writes them together at the end, so a refusal leaves the record
// untouched. An unchanged amount returns at once, without asking about VAT.
bool Importo_digitato_riga(Tabella &b, Tabella &tab_iva, double valore, const std::function<bool()> &ivato)
{
    const double vecchio = b.GetDouble("IMPORTO");
    if (valore == vecchio)
        return true;
    const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    const bool come_digitato =
        speciale == u".1" || speciale == u".5" || (b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1);
    double prezzo = b.GetDouble("PREZZO");
    double s1 = b.GetDouble("SCONTO1"), s2 = b.GetDouble("SCONTO2"), sl = b.GetDouble("SCONTOLIST");
    const double qta = b.GetDouble("QTA");
    if (!come_digitato) {
        if (qta == 0 || valore == 0) {
            // Nothing to derive from: a zero amount keeps itself through a
            // zero price.
            valore = 0;
            if (qta != 0) {
                prezzo = 0;
                s1 = s2 = sl = 0;
            }
        } else if (prezzo > 0) {
            const double aliquota = Aliquota_iva(tab_iva, b.GetTrimString("IVA"));
            // Asked only when there is VAT to remove: 122 typed at 22 goes on as 100, and that net
            // amount is what gets stored.
            if (aliquota > 0 && ivato && ivato())
                valore = Scorporo_iva(2, valore, aliquota, 0);
            const double lordo = qta * prezzo;
            auto prezzo_da_importo = [&] {
                prezzo = valore / qta;
                s1 = s2 = sl = 0;
            };
            // An amount above quantity times price cannot come from a discount: 36 typed on 3 at
            // 10 makes the price 12.
            if (valore > lordo) {
                prezzo_da_importo();
            } else {
                s2 = sl = 0;
                // 27 on a gross of 30 gives 10. On 1000 at 10, 9999.60 would need 0.004, which
                // rounds to 0 and gives 10000 back, so the price becomes 9.9996 instead.
                s1 = Arrotonda(2, 100 - valore / lordo * 100);
                // The stored two-decimal discount must give the typed amount.
                if (Arrotonda(2, Importo_riga({.quantita = qta, .prezzo = prezzo, .sconto1 = s1})) !=
                    Arrotonda(2, valore))
                    prezzo_da_importo();
            }
        } else {
            // A discount of 100 would make the division below one by zero.
            for (double s : {s1, s2, sl})
                if (s >= 100) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile ricavare il prezzo da un importo con "
                                                    "sconto del 100%"));
                    return false;
                }
            // Undoes the discounts, which stay on the line: 90 for 2 pieces with a discount of 10
            // gives 45 / 0.9 = 50.
            prezzo = valore / qta;
            for (double s : {s1, s2, sl})
                if (s != 0)
                    prezzo /= (100 - s) / 100;
        }
    }
    b.ReplaceDouble("IMPORTO", valore);
    b.ReplaceDouble("PREZZO", prezzo);
    b.ReplaceDouble("SCONTO1", s1);
    b.ReplaceDouble("SCONTO2", s2);
    b.ReplaceDouble("SCONTOLIST", sl);
    b.Commit();
    return true;
}

} // namespace vorn
