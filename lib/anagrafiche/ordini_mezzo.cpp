/*
 * Walks the order lines of one model in index order, keeps those whose ordered and delivered
 * quantities differ, and completes each from its order header and its account. The lines table
 * drives the loop, while the header and account tables are sought once per kept line and may be
 * null. All of them stay wherever the last seek or skip left them.
 */
#include "lib/anagrafiche/ordini_mezzo.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

namespace vorn {

double Ordini_aperti_mezzo(const Richiesta_ordini_mezzo &r, std::vector<Riga_ordine_mezzo> &righe)
{
    righe.clear();
    const QString codice = r.codice.trimmed().toUpper();
    double totale = 0;
    if (codice.isEmpty())
        return 0;
    Tabella &l = *r.righe;
    l.Refresh();
    l.SetOrder(2);
    l.SetSoftSeek(true);
    // The code is padded to 20 as in the index; the soft seek may stop on a later key, so the loop
    // tests the first row too.
    l.Seek(QStringLiteral("M") + codice.leftJustified(20, QLatin1Char(' '), true));
    l.SetSoftSeek(false);
    const char *campo_mmcc = r.clienti ? "PC_MMCC" : "MMCC";
    const char *campo_ssss = r.clienti ? "PC_SSSS" : "SSSS";
    const char *campo_nome = r.clienti ? "PC_DESCRIZ" : "RAG_SOC";
    for (; !l.Eof() && l.GetTrimString("TIPO").toUpper() == u"M" && l.GetTrimString("ARTICOLO").toUpper() == codice;
         l.Skip(1)) {
        if (r.ad_ogni_riga)
            r.ad_ogni_riga();
        // Rounded before the zero test, since 10.3 less 10 gives 0.3000000000000007 in floating
        // point. Over-delivery leaves a negative residual, which is kept and lowers the total.
        const double residuo = Arrotonda(3, l.GetDouble("QTAORD") - l.GetDouble("QTACONS"));
        if (residuo == 0)
            continue;
        Riga_ordine_mezzo x;
        x.mmcc = l.GetLong("MMCC");
        x.ssss = l.GetLong("SSSS");
        x.qta = residuo;
        x.data = l.GetDate("DATA");
        x.numero = l.GetLong("NUMERO");
        if (r.clienti && l.FieldNum("TELAIO") > 0)
            x.telaio = l.GetTrimString("TELAIO");
        if (r.testate) {
            Tabella &t = *r.testate;
            t.Refresh();
            t.SetOrder(1);
            // An order without a date is sought with eight blanks, the width of yyyyMMdd.
            if (t.Seek(Numero_con_spazi(x.numero, 6) +
                       (x.data.isValid() ? x.data.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        "))) &&
                t.FieldNum("NOTE") > 0)
                x.note = t.GetTrimString("NOTE");
        }
        x.nome = QStringLiteral("** Inesistente **");
        if (r.conti) {
            Tabella &c = *r.conti;
            c.Refresh();
            c.SetOrder(1);
            if (c.Seek(Numero_con_spazi(x.mmcc, 4) + Numero_con_spazi(x.ssss, 4)) && c.GetLong(campo_mmcc) == x.mmcc &&
                c.GetLong(campo_ssss) == x.ssss)
                x.nome = c.GetTrimString(campo_nome);
        }
        // The account numbers keep two accounts of the same name apart, as in "ALFA 20/15" and
        // "ALFA 20/16".
        x.gruppo = x.nome.trimmed().toUpper() + QLatin1Char(' ') + QString::number(x.mmcc) + QLatin1Char('/') +
                   QString::number(x.ssss);
        totale = Arrotonda(3, totale + residuo);
        righe.push_back(x);
    }
    return totale;
}

} // namespace vorn
