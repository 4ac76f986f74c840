/*
 * Turns four yes/no flags into a short code and a readable text, walking one fixed list so that
 * both strings keep the same order. The record version only reads the flags and passes them on.
 */
#include "lib/statistiche/piattaforma/tipo_mezzo.h"

#include "platform/table/table.h"

namespace vorn {

Tipo_mezzo Tipo_del_mezzo(bool usato, bool cvend, bool cespo, bool kmzero)
{
    Tipo_mezzo t;
    const struct
    {
        bool si;
        char16_t lettera;
        const char *testo;
    } voci[] = {{usato, u'U', "Usati - "},
                {cvend, u'C', "C/Vendita - "},
                {cespo, u'E', "C/Esposizione - "},
                {kmzero, u'Z', "Km Zero"}};
    // With usato and kmzero set this gives "UZ" and "Usati - Km Zero"; cvend alone gives "C" and
    // "C/Vendita - ", its separator kept.
    for (const auto &v : voci)
        if (v.si) {
            t.lettere += QChar(v.lettera);
            t.testo += QString::fromUtf8(v.testo);
        }
    if (t.lettere.isEmpty()) {
        t.lettere = QStringLiteral("N");
        t.testo = QStringLiteral("Nuovo");
    }
    return t;
}

Tipo_mezzo Tipo_del_telaio(const Table &t)
{
    const auto si = [&t](const char *campo) { return t.GetInteger(campo) == 1; };
    return Tipo_del_mezzo(si("USATO"), si("CVEND"), si("CESPO"), si("KMZERO"));
}

} // namespace vorn
