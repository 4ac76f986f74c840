/*
 * Rewrites the header of a job sheet or coupon when a document takes it or gives it back, and
 * moves its parts in or out of the workshop commitment. Prendi_scheda_officina and
 * Rendi_scheda_officina supply only the fields to write; rescriviScheda holds the common order:
 * read the old state, write and commit the header, then move the commitment.
 */
#include "lib/registrazioni/schede_officina.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/registrazioni/officina_movimento.h"

#include <QDate>

#include <functional>

namespace vorn {

namespace {

// A sheet whose record is gone has nothing to move and counts as success. A coupon is identified
// by its number alone, with a null date and causal 0; a job sheet also by its date and causal.
bool impegno(const Scheda_officina &s, Impegno_officina modo)
{
    s.testate.Go(s.record);
    if (s.testate.Eof())
        return true;
    return Aggiorna_impegno_officina(s.articoli, s.righe, s.tagliando, s.testate.GetInteger("NUMERO"),
                                     s.tagliando ? QDate() : s.testate.GetDate("DATA"),
                                     s.tagliando ? 0 : s.testate.GetInteger("CODCAUSA"), modo, s.senza_8);
}

// The sheet's header rewritten under the posting bracket; its articles'
// commitment taken off (Togli) when the state held them, put back
// (Rimetti) when it did not.
bool rescriviScheda(Registrazione &reg, const Scheda_officina &s, Impegno_officina modo,
                    const std::function<void(Tabella &o)> &scrivi)
{
    if (s.record == 0)
        return true;
    Tabella &o = s.testate;
    o.Go(s.record);
    // Read before scrivi overwrites STATO. The new state is not looked at again: Togli relies on
    // scrivi writing one that does not commit ("F", "R"), Rimetti on one that does ("A", "L").
    const bool impegnata = Stato_impegna_officina(o.GetTrimString("STATO"), s.tagliando);
    reg.Prima_di_modificare(o);
    scrivi(o);
    o.Commit();
    Rileggi_dopo_commit(o);
    if (modo == Impegno_officina::Togli)
        return !impegnata || impegno(s, modo);
    return impegnata || impegno(s, modo);
}

} // namespace

bool Stato_impegna_officina(const QString &stato, bool tagliando)
{
    const QString s = stato.trimmed().toUpper();
    if (tagliando)
        return s == u"I" || s == u"P" || s == u"T" || s == u"L";
    return s != u"S" && s != u"F";
}

bool Prendi_scheda_officina(Registrazione &reg, const Scheda_officina &s, const Parametri_presa_scheda &p)
{
    return rescriviScheda(reg, s, Impegno_officina::Togli, [&](Tabella &o) {
        const int numero = p.numero, mmcc = p.mmcc, ssss = p.ssss;
        if (s.tagliando) {
            // The customer is written only as a complete pair, so a missing half leaves the stored
            // one alone.
            if (mmcc > 0 && ssss > 0) {
                o.ReplaceLong("MMCC", mmcc);
                o.ReplaceLong("SSSS", ssss);
            }
            o.ReplaceString("STATO", QStringLiteral("R"));
            o.ReplaceLong("NDOC", numero);
            o.ReplaceDate("DDOC", p.data);
            o.ReplaceString("TDOC", p.tipo);
        } else {
            o.ReplaceString("STATO", QStringLiteral("F"));
            o.ReplaceLong("NUMDOC", numero);
            o.ReplaceDate("DATADOC", p.data);
        }
    });
}

bool Rendi_scheda_officina(Registrazione &reg, const Scheda_officina &s)
{
    return rescriviScheda(reg, s, Impegno_officina::Rimetti, [&](Tabella &o) {
        if (s.tagliando) {
            o.ReplaceString("STATO", QStringLiteral("L"));
            o.ReplaceLong("NDOC", 0);
            o.ReplaceDate("DDOC", QDate());
            o.ReplaceString("TDOC", QString());
        } else {
            o.ReplaceString("STATO", QStringLiteral("A"));
            o.ReplaceLong("NUMDOC", 0);
            o.ReplaceDate("DATADOC", QDate());
        }
    });
}

std::vector<uint32_t> Articoli_scheda_officina(const Scheda_officina &s)
{
    if (s.record == 0)
        return {};
    s.testate.Go(s.record);
    if (s.testate.Eof())
        return {};
    return Articoli_impegno_officina(s.articoli, s.righe, s.tagliando, s.testate.GetInteger("NUMERO"),
                                     s.tagliando ? QDate() : s.testate.GetDate("DATA"),
                                     s.tagliando ? 0 : s.testate.GetInteger("CODCAUSA"), s.senza_8);
}

bool Scheda_officina_presa(const Scheda_officina &s)
{
    Tabella &o = s.testate;
    o.Go(s.record);
    o.Refresh();
    // A record that is gone or deleted also counts as taken, so it is not offered to another
    // document.
    return o.Eof() || o.IsDeleted() || o.GetTrimString("STATO").toUpper() == (s.tagliando ? u"R" : u"F");
}

uint32_t Trova_scheda_officina(Tabella &o, bool tagliando, int numero, int numero_doc, const QDate &data_doc)
{
    if (numero <= 0)
        return 0;
    o.Refresh();
    o.SetOrder(1);
    o.SetSoftSeek(true);
    o.Seek(Numero_con_spazi(numero, 6));
    o.SetSoftSeek(false);
    uint32_t libera = 0;
    // Several records can carry the same number, so the walk goes on past the first free one. With
    // record 5 free and record 6 taken by this very document, 6 is returned; 5 is the answer only
    // if no such record follows.
    for (; !o.Eof() && o.GetLong("NUMERO") == numero; o.Skip(1)) {
        if (o.IsDeleted())
            continue;
        const bool presa = o.GetTrimString("STATO").toUpper() == (tagliando ? u"R" : u"F");
        // Without a document number no taken record can match, and only a free one is returned.
        if (presa && numero_doc > 0 && o.GetLong(tagliando ? "NDOC" : "NUMDOC") == numero_doc &&
            o.GetDate(tagliando ? "DDOC" : "DATADOC") == data_doc)
            return o.RecNo();
        if (!presa && libera == 0)
            libera = o.RecNo();
    }
    return libera;
}

} // namespace vorn
