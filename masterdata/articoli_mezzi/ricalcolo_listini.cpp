#include "masterdata/articoli_mezzi/ricalcolo_listini.h"

#include "lib/documenti/base/coppia_prezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"

#include <QCoreApplication>

#include <cmath>

namespace vorn {

namespace {

QString Campo_listino(int n)
{
    switch (n) {
    case 31:
        return QStringLiteral("COSTO_ULT");
    case 32:
        return QStringLiteral("COS_MED_PO");
    case 33:
        return QStringLiteral("COSTO_OLD");
    case 34:
        return QStringLiteral("COSTO_ORD");
    default:
        return QStringLiteral("PREZZO_") + QString::number(n);
    }
}

} // namespace

std::vector<Regola_listino> Leggi_regole_listini(Tabella &t)
{
    std::vector<Regola_listino> regole;
    t.Refresh();
    t.SetOrder(t.IndexCount() > 0 ? 1 : 0);
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        Regola_listino r;
        r.listino_ag = t.GetInteger("LISTINO_AG");
        r.listino_pr = t.GetInteger("LISTINO_PR");
        r.tipo_pr = t.GetTrimString("TIPO_PR").toUpper();
        r.per_var = t.GetDouble("PER_VAR");
        r.arr_tip = t.GetTrimString("ARR_TIP").toUpper();
        r.arr_dec = t.GetInteger("ARR_DEC");
        r.codiva = t.GetTrimString("CODIVA").toUpper();
        regole.push_back(r);
    }
    return regole;
}

void Applica_regole_listini(const std::vector<Regola_listino> &regole, const QString &codice_iva, bool esclisric,
                            const Leggi_testo &leggi, const Scrivi_testo &scrivi)
{
    for (const Regola_listino &r : regole) {
        // The window stays painted; what the user types waits for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (esclisric && r.listino_ag >= 1 && r.listino_ag <= 30 &&
            leggi(QStringLiteral("RICARICO") + QString::number(r.listino_ag)).trimmed() == QLatin1String("0,01"))
            continue;
        if (!r.codiva.isEmpty() && r.codiva != codice_iva.trimmed().toUpper())
            continue;
        if (r.listino_ag < 1 || r.listino_ag > 31 || r.listino_pr < 1 || r.listino_pr > 34 || r.arr_dec > 4 ||
            (!r.tipo_pr.isEmpty() && !QStringLiteral("PRMD").contains(r.tipo_pr)) ||
            (!r.arr_tip.isEmpty() && !QStringLiteral("MED").contains(r.arr_tip)))
            continue;
        if (r.arr_dec < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nRegola di ricalcolo del listino ") +
                             QString::number(r.listino_ag) +
                             QStringLiteral(" con decimali di arrotondamento negativi.\n\nRegola non applicata."));
            continue;
        }
        double s = Stringa_in_numero(leggi(Campo_listino(r.listino_pr)));
        const double a = std::fabs(r.per_var);
        const QString segno = r.per_var >= 0 ? QStringLiteral("+") : QStringLiteral("-");
        if (r.tipo_pr == QLatin1String("R"))
            s = Applica_percentuali_su_vendita(segno, 4, s, a, 0, 0);
        else if (r.tipo_pr == QLatin1String("M") && s != 0 && r.per_var != 0)
            s = s * r.per_var;
        else if (r.tipo_pr == QLatin1String("D") && s != 0 && r.per_var != 0)
            s = s / r.per_var;
        else if (r.tipo_pr == QLatin1String("P") && s != 0 && r.per_var != 0)
            s = Applica_percentuali(segno, 4, s, a, 0, 0);
        const double passo = 0.49 / std::pow(10.0, r.arr_dec);
        if (r.arr_tip == QLatin1String("M"))
            s = Arrotonda(r.arr_dec, s);
        else if (r.arr_tip == QLatin1String("E"))
            s = Arrotonda(r.arr_dec, s + passo);
        else if (r.arr_tip == QLatin1String("D"))
            s = Arrotonda(r.arr_dec, s - passo);
        scrivi(Campo_listino(r.listino_ag), Decimale_o_vuoto(s));
    }
}

bool Converti_in_listino_base(int n, int base, const Leggi_testo &leggi, const Scrivi_testo &scrivi)
{
    if (base < 1 || base > 30 || n == base || n < 1 || n > 30)
        return false;
    const QString testo_base = leggi(Campo_listino(base));
    const double pb = Stringa_in_numero(testo_base);
    const double pn = Stringa_in_numero(leggi(Campo_listino(n)));
    if (!(pb > 0 && pn > 0 && pn < pb))
        return false;
    const double sconto = Arrotonda(2, 100 - pn / pb * 100);
    scrivi(Campo_listino(n), testo_base);
    scrivi(QStringLiteral("SCONTOL_") + QString::number(n), Decimale_o_vuoto(sconto));
    return true;
}

std::pair<double, double> Netto_ivato(double prezzo, double aliquota, bool scorporo)
{
    if (prezzo == 0)
        return {0, 0};
    if (aliquota == 0)
        return scorporo ? std::pair{0.0, prezzo} : std::pair{prezzo, 0.0};
    if (scorporo)
        return {Netto_da_lordo(prezzo, aliquota), prezzo};
    return {prezzo, Lordo_da_netto(prezzo, aliquota)};
}

QStringList Voci_prezzi_iva(const Leggi_testo &leggi, double aliquota, bool scorporo)
{
    QStringList voci;
    for (int n = 1; n <= 30; ++n) {
        double v = Stringa_in_numero(leggi(Campo_listino(n)));
        if (v != 0 && aliquota != 0) {
            const auto [netto, ivato] = Netto_ivato(v, aliquota, scorporo);
            v = scorporo ? netto : ivato;
        }
        if (v == 0) {
            voci << QString();
            continue;
        }
        voci << QString::number(n) + QStringLiteral("° ") +
                    (scorporo ? QStringLiteral("Scorporato") : QStringLiteral("Ivato")) + QStringLiteral(" -> ") +
                    QChar(0x20AC) + QLatin1Char(' ') +
                    Formatta_picture(Stringa_in_numero(Arrotonda_testo(2, v)),
                                     {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
    }
    return voci;
}

} // namespace vorn
