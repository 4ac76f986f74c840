/*
 * Turns the eight instalment slots of a payment-terms record into due dates, amounts, labels and
 * collection charges. The functions that take the terms table first copy the slots into an array
 * of Rata through leggiRate, and a kind of 0 or less marks a blank slot. Calcola_rate splits the
 * document total, evenly or by the slots' percentages, and then derives the charges from the
 * amounts and labels it has just written, so the two stages cannot be swapped. Amounts are held to
 * the cent, and the last instalment takes what rounding leaves.
 */
#include "lib/documenti/base/scadenze.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

#include <QDate>

#include <cmath>
#include <cstdio>

namespace vorn {

namespace {

struct Rata
{
    int tipo = 0, intervallo = 0, bolli = 0;
    double perImp = 0, perIva = 0;
};

// Fields are numbered from 1 and the array from 0, so TIPO3 lands in r[2]. The record is read
// where the table stands.
void leggiRate(Tabella &t, Rata (&r)[8])
{
    char campo[16];
    for (int n = 1; n <= 8; ++n) {
        Rata &x = r[n - 1];
        std::snprintf(campo, sizeof campo, "TIPO%d", n);
        x.tipo = t.GetInteger(campo);
        std::snprintf(campo, sizeof campo, "INTERVA%d", n);
        x.intervallo = t.GetInteger(campo);
        std::snprintf(campo, sizeof campo, "BOLLI%d", n);
        x.bolli = t.GetInteger(campo);
        std::snprintf(campo, sizeof campo, "PER_IMP%d", n);
        x.perImp = t.GetDouble(campo);
        std::snprintf(campo, sizeof campo, "PER_IVA%d", n);
        x.perIva = t.GetDouble(campo);
    }
}

QDate fineMese(const QDate &d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// Whole units of 10^-decimali, the fraction dropped toward zero. The tiny
// bias keeps a value like 33.33 stored as 33.3299999... at 33.33.
double tronca(int decimali, double x)
{
    const double f = std::pow(10.0, decimali);
    // The bias follows the sign of x, so a negative value just short of a cent is kept whole too.
    return std::trunc(x * f + (x < 0 ? -1e-7 : 1e-7)) / f;
}

// A kind outside 1 to 10 has no label.
QString etichetta(int tipo)
{
    // The number fills the first two places, as in " 4Tratta". Calcola_rate reads the kind back
    // from those two characters, so their width must not change.
    const QString nome = Nome_tipo_rata(tipo);
    return nome.isEmpty() ? QString() : QStringLiteral("%1").arg(tipo, 2) + nome;
}

} // namespace

QString Nome_tipo_rata(int tipo)
{
    static const char *const nomi[] = {"Contanti       ", "Rimessa Diretta", "Ric. Bancaria  ", "Tratta         ",
                                       "Bonifico Banc. ", "R.i.d.         ", "C/C Postale    ", "C/Assegno      ",
                                       "Cessioni       ", "Generico       "};
    return tipo >= 1 && tipo <= 10 ? QString::fromLatin1(nomi[tipo - 1]) : QString();
}

int Conta_rate_effetti(Tabella &condpag, bool tutte)
{
    Rata r[8];
    leggiRate(condpag, r);
    int n = 0;
    for (const Rata &x : r)
        n += tutte ? x.tipo > 0 : (x.tipo == 3 || x.tipo == 4);
    return n;
}

// Terms with no instalment give false in both modes, since neither flag gets set.
bool Rate_contanti(Tabella &condpag, bool solo_contanti)
{
    Rata r[8];
    leggiRate(condpag, r);
    bool contanti = false, altre = false;
    for (const Rata &x : r) {
        contanti = contanti || x.tipo == 1;
        altre = altre || x.tipo > 1;
    }
    return solo_contanti ? contanti && !altre : contanti && altre;
}

bool Senza_rate(Tabella &condpag)
{
    Rata r[8];
    leggiRate(condpag, r);
    for (const Rata &x : r)
        if (x.tipo >= 1)
            return false;
    return true;
}

// Each date is worked out from the start date, not from the previous instalment. The steps run in
// a fixed order: month end, interval in days, month end again, fixed day, skipped month. Entries
// of date past the last instalment keep what they held.
bool Calcola_scadenze(const QString &data_inizio, QString (&date)[8], Tabella &condpag)
{
    const QDate inizio = QDate::fromString(data_inizio.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!inizio.isValid())
        return false;
    Rata r[8];
    leggiRate(condpag, r);
    const bool fine_mese = condpag.GetInteger("TIPO_SCADE") == 1;
    const int fisso = condpag.GetInteger("SCAD_FISSA");
    const int mese_escluso = condpag.GetInteger("MESESKIP");
    const int giorno_rinvio = condpag.GetInteger("GIORNOSKIP");
    int k = 0;
    for (const Rata &x : r) {
        if (x.tipo <= 0)
            continue;
        QDate d = fine_mese ? fineMese(inizio) : inizio;
        d = d.addDays(x.intervallo);
        // Going back five days undoes a spill into the next month. From 10.01.2023 with 30 days:
        // 31.01 becomes 02.03, then 25.02, and the month end gives 28.02.2023.
        if (fine_mese) {
            if (d.day() < 5)
                d = d.addDays(-5);
            d = fineMese(d);
        }
        // The fixed day replaces the month end and is capped to the month's length, so 31 gives 30
        // in April instead of an invalid date.
        if (fisso > 0)
            d = QDate(d.year(), d.month(), std::min(fisso, d.daysInMonth()));
        // The day is set by adding the difference, after addMonths has capped it. With month 8
        // skipped and day 10, 31.08 goes to 30.09 and then back 20 days to 10.09.
        if (d.month() == mese_escluso) {
            d = d.addMonths(1);
            d = d.addDays(giorno_rinvio - d.day());
        }
        date[k++] = d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return true;
}

double Calcola_rate(Tabella &condpag, Tabella &tab_agg, const Parametri_rate &p)
{
    const int numero_rate = p.numero_rate;
    const double imponibile = p.imponibile, gia_pagato = p.gia_pagato, iva = p.iva;
    double(&importi)[8] = p.importi;
    double(&spese)[8] = p.spese;
    QString(&etichette)[8] = p.etichette;
    Rata r[8];
    leggiRate(condpag, r);
    bool bollo[8] = {};
    int ultimo_indice = 7;

    // A single percentage in any slot, even a blank one, switches to the split by percentages.
    bool uguali = true;
    for (const Rata &x : r)
        uguali = uguali && x.perImp == 0 && x.perIva == 0;

    if (uguali) {
        int u = 0;
        bool contanti = false;
        for (const Rata &x : r)
            if (x.tipo > 0) {
                ++u;
                contanti = contanti || x.tipo == 1;
            }
        // With a cash instalment among the terms the down payment is not deducted here.
        const double pagato = contanti ? 0.0 : gia_pagato;
        const double totale = Arrotonda(2, imponibile + iva - pagato);
        const double parte = Arrotonda(2, totale / std::max(u, 1));
        double s = 0;
        int k = 0;
        for (const Rata &x : r) {
            if (x.tipo <= 0)
                continue;
            etichette[k] = etichetta(x.tipo);
            bollo[k] = x.bolli != 0;
            // The last instalment takes the difference: 100.00 over three gives 33.33, 33.33 and
            // 33.34.
            if (k < u - 1) {
                importi[k] = parte;
                s = Arrotonda(2, s + parte);
            } else {
                importi[k] = Arrotonda(2, totale - s);
            }
            ++k;
        }
        // Results are packed from index 0 here, and with no instalments this is -1, so the charges
        // loop does not run. The other branch writes at the slot's own index and keeps 7.
        ultimo_indice = k - 1;
    } else {
        double impon = imponibile, imposta = iva;
        double quota_imp = 0, quota_iva = 0;
        bool senza_contanti = false;
        if (gia_pagato > 0) {
            int c = -1;
            for (int n = 0; n < 8 && c < 0; ++n)
                if (r[n].tipo == 1)
                    c = n;
            double importo_contanti = 0;
            if (c >= 0) {
                importo_contanti = r[c].perImp * imponibile / 100 + r[c].perIva * iva / 100;
                // The cash percentages are shared among the other instalments: 20% cash and two of
                // 40% become two of 50%.
                if (numero_rate >= 2) {
                    quota_imp = r[c].perImp / (numero_rate - 1);
                    quota_iva = r[c].perIva / (numero_rate - 1);
                }
            }
            // Cash larger than the down payment stays as an instalment, reduced further down.
            // Otherwise it drops out and the down payment comes off the amounts being split.
            if (c >= 0 && importo_contanti > gia_pagato) {
                quota_imp = quota_iva = 0;
            } else {
                senza_contanti = true;
                if (impon != 0 && imposta == 0) {
                    impon -= gia_pagato;
                } else if (impon == 0 && imposta != 0) {
                    imposta -= gia_pagato;
                } else if (impon + imposta != 0) {
                    // The down payment is divided in proportion: 244 paid on 1000 plus 220 takes
                    // 200 from the taxable amount and 44 from the tax.
                    const double quota = imposta / (impon + imposta) * 100;
                    impon -= gia_pagato * (100 - quota) / 100;
                    imposta -= gia_pagato * quota / 100;
                }
            }
        }
        double resto = impon + imposta;
        int ultima = -1;
        for (int n = 0; n < 8; ++n) {
            const Rata &x = r[n];
            if (x.tipo <= 0) {
                // A blank slot's share leaves the remainder, or it would end up on the last
                // instalment.
                if (!senza_contanti)
                    resto -= Arrotonda(2, x.perImp * impon / 100 + x.perIva * imposta / 100);
                continue;
            }
            if (senza_contanti && x.tipo == 1)
                continue;
            etichette[n] = etichetta(x.tipo);
            double importo = 0;
            const double pi = x.perImp + quota_imp, pv = x.perIva + quota_iva;
            if (pi != 0)
                importo += pi * impon / 100;
            if (pv != 0)
                importo += pv * imposta / 100;
            // Cents are cut, not rounded: 100.01 at 50% twice gives 50.00 each, and the remaining
            // 0.01 makes the last 50.01.
            importo = Arrotonda(2, tronca(2, importo));
            // Subtracted before the down payment comes off, which would otherwise return through
            // resto.
            resto -= importo;
            if (x.tipo == 1 && importo > gia_pagato)
                importo = Arrotonda(2, importo - gia_pagato);
            importi[n] = importo;
            bollo[n] = x.bolli != 0;
            ultima = n;
        }
        if (ultima >= 0)
            importi[ultima] = Arrotonda(2, importi[ultima] + resto);
    }

    double totale_spese = 0;
    const int modo_spese = condpag.GetInteger("SPESE");
    // In the other modes spese is left as it came in.
    if (modo_spese != 1 && modo_spese != 2)
        return 0;
    double bolli_ricevuta[5];
    char campo[16];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(campo, sizeof campo, "IMP_BOLLO%d", i + 1);
        bolli_ricevuta[i] = tab_agg.IsOpen() ? tab_agg.GetDouble(campo) : 0.0;
    }
    const int per_mille = tab_agg.IsOpen() ? tab_agg.GetInteger("PERC_BOTRA") : 0;
    static const double soglie[4] = {516.46, 258.23, 129.11, 51.65};
    for (int i = 0; i <= ultimo_indice; ++i) {
        if (!bollo[i])
            continue;
        const int tipo = etichette[i].left(2).trimmed().toInt();
        const double importo = importi[i];
        double spesa = 0;
        if (tipo == 4) {
            // The rate is applied to the amount plus its own charge. At 12 per thousand on 100.00,
            // k is 12.144, x is 1214.40 and the charge is 1.219; results below 0.26 are dropped.
            const double a = tronca(2, importo + 0.0049);
            const double k = (per_mille + 1000.0) * per_mille / 1000;
            const double x = tronca(2, k * a + 0.0049);
            spesa = tronca(3, x / 1000 + 0.0049);
            if (spesa < 0.26)
                spesa = 0;
        } else if (tipo == 3) {
            spesa = bolli_ricevuta[0];
            // Thresholds run from the highest down, each lowered by its own charge. If IMP_BOLLO5
            // is 6.46, amounts over 510.00 take it; below all four, IMP_BOLLO1 stays.
            for (int b = 0; b < 4; ++b)
                if (importo > soglie[b] - bolli_ricevuta[4 - b]) {
                    spesa = bolli_ricevuta[4 - b];
                    break;
                }
        } else {
            continue;
        }
        spese[i] = spesa;
        totale_spese = Arrotonda(2, totale_spese + spesa);
    }
    return totale_spese;
}

} // namespace vorn
