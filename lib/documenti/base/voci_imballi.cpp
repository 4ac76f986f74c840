/*
 * Writes packaging items as fixed-width text and reads them back by position. The writers join
 * padded fields without separators, so the readers depend on the same widths and offsets, and a
 * change to one field must be made on both sides and in the width constants. Items that fail the
 * readers' checks are skipped and reading goes on with the next one.
 */
#include "lib/documenti/base/voci_imballi.h"

#include "lib/controlli/conversioni.h"

#include <algorithm>

namespace vorn {

namespace {

// The value in exactly larghezza characters, left-aligned.
QString campo(const QString &valore, int larghezza)
{
    QString t = valore.left(larghezza);
    for (QChar &c : t)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return t.leftJustified(larghezza, u' ');
}

// 12 becomes 000000012. A negative quantity is written as zeros, and the readers then skip that
// item.
QString quantita(int q)
{
    // A quantity wider than its field is written as the widest it holds.
    return Numero_con_zeri(std::clamp(q, 0, 999999999), 9);
}

QString prezzo(double p)
{
    const QString t =
        Formatta_picture(p, {.picture = QStringLiteral("@ZE 999999999,99"), .decimali = 2, .trim = false});
    // Keeps the last 12 characters or pads on the left, so the price fills its field whatever
    // length the formatting returns.
    return t.right(12).rightJustified(12, u' ');
}

// Both item kinds begin with these two fields, at offsets 0 and 3; they differ from offset 53 on.
Voce_imballo voce_comune(const QString &v)
{
    return {.codice = v.mid(0, 3).trimmed(), .descrizione = v.mid(3, 50).trimmed()};
}

} // namespace

QString Voce_fattura_imballo(const Voce_imballo &v)
{
    return campo(v.codice, 3) + campo(v.descrizione, 50) + campo(v.um, 2) + campo(v.iva, 4) + quantita(v.quantita) +
           prezzo(v.prezzo);
}

QString Voce_movimento_imballo(const Voce_imballo &v)
{
    return campo(v.codice, 3) + campo(v.descrizione, 50) + quantita(v.quantita);
}

std::vector<Voce_imballo> Leggi_voci_fattura(const QString &testo)
{
    std::vector<Voce_imballo> voci;
    // A last item cut short reads its missing fields as empty.
    for (qsizetype p = 0; p < testo.size(); p += Larghezza_voce_fattura) {
        const QString s = testo.mid(p, Larghezza_voce_fattura);
        Voce_imballo v = voce_comune(s);
        const double q = Stringa_in_numero(s.mid(59, 9).trimmed());
        // Written as !(q > 0) so that a value that isn't a number would be refused as well. A
        // piece that ends before offset 59 has no quantity and is dropped here, but one cut inside
        // the price is kept with what remains of it.
        if (v.codice.isEmpty() || v.descrizione.isEmpty() || !(q > 0))
            continue;
        v.um = s.mid(53, 2).trimmed();
        v.iva = s.mid(55, 4).trimmed();
        v.quantita = int(q);
        v.prezzo = Stringa_in_numero(s.mid(68, 12).trimmed());
        voci.push_back(std::move(v));
    }
    return voci;
}

std::vector<Voce_imballo> Leggi_voci_movimento(const QString &testo)
{
    std::vector<Voce_imballo> voci;
    // Only whole items are read: from 130 characters come two items, and the last 6 are left out.
    for (qsizetype p = 0; p + Larghezza_voce_movimento <= testo.size(); p += Larghezza_voce_movimento) {
        const QString s = testo.mid(p, Larghezza_voce_movimento);
        Voce_imballo v = voce_comune(s);
        v.quantita = Stringa_in_intero(s.mid(53, 9).trimmed());
        if (v.codice.isEmpty() || v.descrizione.isEmpty() || v.quantita <= 0)
            continue;
        voci.push_back(std::move(v));
    }
    return voci;
}

} // namespace vorn
