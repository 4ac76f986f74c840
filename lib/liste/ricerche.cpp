/*
 * Looks up a VAT code, a discount class or an article and returns its record number, 0 when there
 * is no match. The three searches share one pattern: trim and capitalise the code, seek it in
 * order 1 at a fixed width, then compare the CODICE field with the whole code. The first two open
 * a table of their own when the caller's is null or closed, and release it on return.
 */
#include "lib/liste/ricerche.h"

#include "lib/archivi/archivi.h"

#include <cstdio>
#include <memory>

namespace vorn {

namespace {

// Opens a lookup table through the catalogue when the caller has none.
Tabella *tabellaAperta(Tabella *data, std::unique_ptr<Tabella> &propria, const char *nome)
{
    if (data && data->IsOpen())
        return data;
    // The caller's unique_ptr owns this table, so it must outlive the pointer returned.
    propria = std::make_unique<Tabella>(QString::fromLatin1(nome));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
        return nullptr;
    return propria.get();
}

QString chiaveCodice(const QString &codice, int larghezza)
{
    // The last argument makes it cut as well as pad: at width 4, "22" gives "22  " and "ABCDE"
    // gives "ABCD". The comparison with CODICE then rejects a cut code.
    return codice.trimmed().toUpper().leftJustified(larghezza, u' ', true);
}

} // namespace

int Cerca_codice_iva(const QString &codice, Tabella *tab_iva)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return 0;
    std::unique_ptr<Tabella> propria;
    Tabella *t = tabellaAperta(tab_iva, propria, "TAB_IVA");
    if (!t)
        return 0;
    t->SetOrder(1);
    // A negative ALIQUOTA makes an existing code count as not found.
    if (!t->Seek(chiaveCodice(c, 4)) || t->GetTrimString("CODICE").toUpper() != c || t->GetDouble("ALIQUOTA") < 0)
        return 0;
    return int(t->RecNo());
}

int Leggi_sconti_classe(Sconti_classe &s)
{
    const int listino = s.listino;
    // Zeroed before the checks, so each early return leaves no discounts from an earlier call.
    s.sconto1 = s.sconto2 = s.sconto3 = 0;
    const QString c = s.classe.trimmed().toUpper();
    if (c.isEmpty() || listino < 1 || listino > 30)
        return 0;
    std::unique_ptr<Tabella> propria;
    Tabella *t = tabellaAperta(s.tab_cls, propria, "TAB_CLS");
    if (!t)
        return 0;
    t->Refresh();
    t->SetOrder(1);
    if (!t->Seek(chiaveCodice(c, 5)) || t->GetTrimString("CODICE").toUpper() != c)
        return 0;
    if (s.solo_attive && t->GetTrimString("ATTIVA").toUpper() == u"N")
        return 0;
    char campo[16];
    for (int i = 1; i <= 3; ++i) {
        // Price list 3 reads SCL_03_1 to SCL_03_3; the 1 to 30 check above keeps the number at two
        // digits.
        std::snprintf(campo, sizeof campo, "SCL_%02d_%d", listino, i);
        (i == 1 ? s.sconto1 : i == 2 ? s.sconto2 : s.sconto3) = t->GetDouble(campo);
    }
    return int(t->RecNo());
}

int Trova_articolo(const QString &codice, Tabella &articoli)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty() || !articoli.IsOpen())
        return 0;
    // The caller's table stays in order 1 and is moved by the seek, even when the article is not
    // found.
    articoli.SetOrder(1);
    if (!articoli.Seek(chiaveCodice(c, 20)) || articoli.GetTrimString("CODICE").toUpper() != c)
        return 0;
    return int(articoli.RecNo());
}

} // namespace vorn
