/*
 * Works out which grid column the cursor moves to after column c on a quotation line, from the
 * line's special code, type, VAT code and input mode. It stores nothing, and a jump to
 * COL_PRE_TIPO closes the line.
 */
#include "documents/righe_preventivo.h"

#include "lib/documenti/importi.h"

namespace vorn {

namespace {

bool tra(int c, int da, int a)
{
    return c >= da && c <= a;
}

} // namespace

int Colonna_successiva_riga_preventivo(const Stato_riga_ordine &s, int c)
{
    constexpr int fine = COL_PRE_TIPO;
    const QString speciale = Codice_riga_speciale(s.articolo);
    if (speciale == u".1" || speciale == u".5") {
        if (tra(c, 2, 3))
            return COL_PRE_IVA;
        if (tra(c, 4, 6))
            return COL_PRE_IMPORTO;
        return c >= 7 ? fine : c + 1;
    }
    if (speciale == u".2") {
        if (c == 2)
            return COL_PRE_UM;
        if (c == 6)
            return COL_PRE_SCONTO1;
        return c == 11 ? fine : c + 1;
    }
    if (speciale == u".3")
        return c >= 2 ? fine : c + 1;
    if (!speciale.isEmpty())
        return c + 1;
    const bool senza_iva = s.iva.trimmed().isEmpty();
    // Without a VAT code columns 1 to 3 lead to COL_PRE_IVA; with one they skip to COL_PRE_QTA, so
    // c = 2 can give either.
    if (s.tipo == u"A") {
        if (tra(c, 1, 3) && senza_iva)
            return COL_PRE_IVA;
        if (tra(c, 1, 4) && !senza_iva)
            return COL_PRE_QTA;
        return c == 6 ? fine : c + 1;
    }
    if (s.tipo == u"V") {
        if (tra(c, 1, 3) && senza_iva)
            return COL_PRE_IVA;
        if (s.tipocodice == 1 && s.tipoinp == 1) {
            if (tra(c, 1, 6) && !senza_iva)
                return COL_PRE_IMPORTO;
            return c >= 7 ? fine : c + 1;
        }
        if ((s.tipocodice == 1 && s.tipoinp == 0) || s.tipocodice == 0) {
            if (tra(c, 1, 4) && !senza_iva)
                return COL_PRE_QTA;
            if (c == 6)
                return COL_PRE_SCONTO1;
            // With tipocodice 1 the line closes from column 8, with 0 from column 10: c = 8 gives
            // fine in the first case, 9 in the second.
            return c >= (s.tipocodice == 1 ? 8 : 10) ? fine : c + 1;
        }
        return c;
    }
    return c == 6 ? COL_PRE_SCONTO1 : c + 1;
}

} // namespace vorn
