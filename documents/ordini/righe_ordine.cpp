/*
 * Decides how a line of the order grid behaves: which cells can be edited, which column follows
 * the current one, how numbers are written and what colour the row takes. The functions keep no
 * state between calls. The editing and movement rules work on a Stato_riga_ordine, part of which
 * Stato_colonna_riga reads from the buffer's current record, while texts and colours work on
 * values handed in by the caller. Editing and movement branch on the same special codes and line
 * types, so a change to one usually needs a matching change to the other.
 */
#include "documents/ordini/righe_ordine.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "platform/ui/bgr_color.h"

#include <QStringList>

namespace vorn {

namespace {

// Both ends are included: tra(7, 5, 7) is true.
bool tra(int c, int da, int a)
{
    return c >= da && c <= a;
}

QString formato(double v, const char *picture, int decimali, bool strip)
{
    return Formatta_picture(v, {.picture = QString::fromLatin1(picture), .decimali = decimali, .strip = strip});
}

} // namespace

// The first rule that applies decides, so the order matters: deleted, not yet identified,
// delivered, special code, then line type. Type and article are compared in upper case and must
// arrive that way.
bool Cella_riga_ordine_modificabile(const Stato_riga_ordine &s, int c)
{
    if (s.eliminato)
        return false;
    if (s.tipo.isEmpty() && c > COL_ORD_DESC)
        return false;
    if (s.articolo.isEmpty() && s.desc.isEmpty() && c > COL_ORD_DESC)
        return false;
    // Once something is delivered, only these four columns stay open and the rules of the line
    // types below no longer count.
    if (s.consegnata)
        return c == COL_ORD_QTAORD || c == COL_ORD_NLOTTO || c == COL_ORD_LOTTO || c == COL_ORD_ARRIVATO;
    if (c == COL_ORD_TELAIO && s.tipo != u"M")
        return false;
    const QString speciale = Codice_riga_speciale(s.articolo);
    if (!speciale.isEmpty()) {
        // These codes carry an amount typed directly, so quantity, price and discounts are closed
        // while COL_ORD_IMPORTO stays open.
        if (speciale == u".1" || speciale == u".5")
            return !(c == COL_ORD_TELAIO || c == COL_ORD_UM || c == COL_ORD_QTAORD || c == COL_ORD_PREZZO ||
                     c == COL_ORD_QTACONS || tra(c, COL_ORD_SCONTO1, COL_ORD_TAGLIA));
        // The reverse of .1 and .5: quantity and price are typed and the amount is closed.
        if (speciale == u".2")
            return !(c == COL_ORD_TELAIO || c == COL_ORD_IMPORTO || tra(c, COL_ORD_PROVV, COL_ORD_LOTTO) ||
                     c == COL_ORD_COLORE || c == COL_ORD_TAGLIA);
        if (speciale == u".3")
            return c <= COL_ORD_DESC;
        return true;
    }
    if (s.tipo == u"A") {
        // With novalori the money columns, the unit and the VAT code are closed, but the ordered
        // quantity can still be typed.
        if (s.novalori && (c == COL_ORD_PREZZO || c == COL_ORD_IMPORTO || tra(c, COL_ORD_SCONTO1, COL_ORD_PROVV) ||
                           c == COL_ORD_UM || c == COL_ORD_IVA))
            return false;
        if (c == COL_ORD_PREZZO)
            return !s.prezzi_bloccati;
        return c != COL_ORD_IMPORTO;
    }
    if (s.tipo == u"M") {
        // Without an article record behind it, a line of type M opens only as far as the
        // description.
        if (s.recart <= 0 && c > COL_ORD_DESC)
            return false;
        if (c == COL_ORD_IMPORTO || tra(c, COL_ORD_PROVV, COL_ORD_TAGLIA))
            return false;
        // Once a frame is entered the ordered quantity can no longer be changed.
        return !(c == COL_ORD_QTAORD && !s.telaio.isEmpty());
    }
    // tipoinp 1 means the amount is typed, as for .1; with 0, below, quantity and price are typed
    // instead. With tipocodice 0 the closed range starts at COL_ORD_PROVV, which leaves the
    // discounts open.
    if (s.tipo == u"V" && s.tipocodice == 1 && s.tipoinp == 1)
        return !(c == COL_ORD_TELAIO || c == COL_ORD_UM || c == COL_ORD_QTAORD || c == COL_ORD_PREZZO ||
                 c == COL_ORD_QTACONS || tra(c, COL_ORD_SCONTO1, COL_ORD_TAGLIA));
    if (s.tipo == u"V" && s.tipocodice == 1 && s.tipoinp == 0)
        return !(c == COL_ORD_TELAIO || c == COL_ORD_IMPORTO || tra(c, COL_ORD_SCONTO1, COL_ORD_TAGLIA));
    if (s.tipo == u"V" && s.tipocodice == 0)
        return !(c == COL_ORD_TELAIO || c == COL_ORD_IMPORTO || tra(c, COL_ORD_PROVV, COL_ORD_TAGLIA));
    return true;
}

// Returns the column to go to after c, with COL_ORD_TIPO as the end of the line. The jumps pass
// over columns the line does not use; for .1, columns 2 to 4 lead to the VAT code, 5 to 7 to the
// amount, and 8 onwards to the end.
int Colonna_successiva_riga_ordine(const Stato_riga_ordine &s, int c)
{
    constexpr int fine = COL_ORD_TIPO;
    const QString speciale = Codice_riga_speciale(s.articolo);
    if (speciale == u".1" || speciale == u".5") {
        if (tra(c, 2, 4))
            return COL_ORD_IVA;
        if (tra(c, 5, 7))
            return COL_ORD_IMPORTO;
        return c >= 8 ? fine : c + 1;
    }
    if (speciale == u".2") {
        if (c == 2)
            return COL_ORD_UM;
        if (c == 7)
            return COL_ORD_QTACONS;
        return c == 13 ? fine : c + 1;
    }
    if (speciale == u".3")
        return c >= 2 ? fine : c + 1;
    if (!speciale.isEmpty())
        return c + 1;
    const bool senza_iva = s.iva.trimmed().isEmpty();
    // Code to unit lead to an empty VAT code; with one, code to fino lead on
    // to verso.
    constexpr int nessuna = -1;
    // On a type A line, column 2 leads to COL_ORD_IVA while the VAT code is blank and to
    // COL_ORD_QTAORD once it is filled. Column 5 with a blank code gives nessuna, so the caller
    // falls through to its own rule and moves to 6.
    const auto testa = [&](int fino, int verso) {
        if (tra(c, 1, 4) && senza_iva)
            return int(COL_ORD_IVA);
        return tra(c, 1, fino) && !senza_iva ? verso : nessuna;
    };
    if (s.tipo == u"A") {
        if (const int t = testa(5, COL_ORD_QTAORD); t != nessuna)
            return t;
        return c == 7 ? fine : c + 1;
    }
    if (s.tipo == u"M") {
        // A missing frame comes before a missing VAT code, so this test must stay ahead of testa.
        if (tra(c, 1, 2) && s.telaio.trimmed().isEmpty())
            return COL_ORD_TELAIO;
        if (const int t = testa(5, COL_ORD_QTAORD); t != nessuna)
            return t;
        if (c == 7)
            return COL_ORD_QTACONS;
        return c >= 12 ? fine : c + 1;
    }
    if (s.tipo == u"V") {
        if (s.tipocodice == 1 && s.tipoinp == 1) {
            if (const int t = testa(7, COL_ORD_IMPORTO); t != nessuna)
                return t;
            return c >= 8 ? fine : c + 1;
        }
        if ((s.tipocodice == 1 && s.tipoinp == 0) || s.tipocodice == 0) {
            if (const int t = testa(5, COL_ORD_QTAORD); t != nessuna)
                return t;
            if (c == 7)
                return COL_ORD_QTACONS;
            // With tipocodice 1 the line ends from column 9, otherwise from 12.
            return c >= (s.tipocodice == 1 ? 9 : 12) ? fine : c + 1;
        }
        return c;
    }
    return c == 7 ? COL_ORD_QTACONS : c + 1;
}

// No value means the field has no format here, which is not the same as an empty text.
std::optional<QString> Testo_cella_riga_ordine(const QString &campo, const QVariant &valore, const QString &um)
{
    const double v = valore.toDouble();
    if (campo == u"QTAORD" || campo == u"QTA" || campo == u"QTACONS" || campo == u"GIACENZA" || campo == u"QTAFAT" ||
        campo == u"ORDINATO" || campo == u"IMPEGNATO")
        return formato(v, "@ZE 999.999.999,999", 3, true);
    if (campo == u"PREZZO")
        return formato(v, "@ZE 999.999.999,9999", 4, true);
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST" || campo == u"PROVV")
        return formato(v, "@ZE 99,99", 2, true);
    if (campo == u"IMPORTO") {
        const QString omaggio = Testo_importo_riga(QString(), um);
        // The test is for null, not empty: any text returned for the unit, even an empty one,
        // replaces the number.
        if (!omaggio.isNull())
            return omaggio;
        return formato(v, "@ZE 999.999.999.999,99", 2, false);
    }
    if (campo == u"LOTTO")
        return formato(v, "@ZE 999999", 0, false);
    if (campo == u"COLORE" || campo == u"TAGLIA")
        return formato(v, "@ZE 99", 0, false);
    return std::nullopt;
}

// The first match wins. A line marked arrived with 10 ordered and 4 delivered takes the first
// colour even if it is also ticked; with all 10 delivered it falls to the next tests. An invalid
// QColor at the end means no special colour.
QColor Colore_riga_ordine(const std::function<QVariant(const char *)> &valore, bool modifica_documento)
{
    if (valore("ARRIVATO").toString().trimmed().toUpper() == u"S" &&
        valore("QTAORD").toDouble() > valore("QTACONS").toDouble())
        return ui::bgrColor(0xF9DDDF);
    if (valore("QTACONPRE").toDouble() != 0 && modifica_documento)
        return ui::bgrColor(0xDDFFFF);
    if (valore("SELEZIONA").toDouble() == 1)
        return ui::bgrColor(0xE3F0E3);
    const QString codice = valore("ARTICOLO").toString().trimmed();
    if (valore("TIPOCODICE").toDouble() == 1 || codice.startsWith(QStringLiteral(".1")) ||
        codice.startsWith(QStringLiteral(".5")))
        return ui::bgrColor(0xC6E8FF);
    return QColor();
}

// Reads the buffer's current record, so the caller must be on the right line. The upper-casing
// matters because the rules compare with capital letters. The description and the deleted,
// delivered and price flags that Cella_riga_ordine_modificabile reads are not set here.
Stato_riga_ordine Stato_colonna_riga(Tabella &b)
{
    Stato_riga_ordine s;
    s.tipo = b.GetTrimString("TIPO").toUpper();
    s.articolo = b.GetTrimString("ARTICOLO").toUpper();
    s.iva = b.GetTrimString("IVA");
    s.tipocodice = b.GetInteger("TIPOCODICE");
    s.tipoinp = b.GetInteger("TIPOINP");
    return s;
}

} // namespace vorn
