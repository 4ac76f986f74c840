/*
 * Decides whether a customer, an article or a document line passes the user's selection. The
 * Leggi_ functions copy a record's fields into plain attributes, texts trimmed and upper-cased,
 * and the Passa_ methods compare them with the selection, where an empty text or a 0 generally
 * sets no limit. Normalizza belongs before the tests: they upper-case the selection's texts but do
 * not trim them.
 */
#include "lib/statistiche/piattaforma/selezione_clienti_articoli.h"

#include "platform/table/table.h"

namespace vorn {

namespace prove_selezione {

// The upper-casing here is half of the comparison: Uguale raises only the selection's side, so a
// value read another way could fail to match.
QString Valore(const Table &t, const char *campo)
{
    return t.GetTrimString(campo).toUpper();
}

// An empty field holds by itself; otherwise the texts are equal, the
// selection's upper-cased as the table's.
bool Uguale(const QString &scelta, const QString &valore)
{
    return scelta.isEmpty() || scelta.toUpper() == valore;
}

// 0 means no choice, so records whose own code is 0 cannot be singled out.
bool Uguale(int scelta, int valore)
{
    return scelta == 0 || scelta == valore;
}

} // namespace prove_selezione

Attributi_cliente Leggi_dati_cliente(const Table &c)
{
    using namespace prove_selezione;
    Attributi_cliente d;
    d.mmcc = c.GetInteger("MMCC");
    d.ssss = c.GetInteger("SSSS");
    d.status = Valore(c, "STATUS");
    d.codiso = Valore(c, "CODISO");
    d.categoria = Valore(c, "CATEGORIA");
    d.gruppo = Valore(c, "GRUPPO");
    d.provincia = Valore(c, "PROVINCIA");
    d.cap = Valore(c, "CAP");
    d.cod_age = c.GetInteger("COD_AGE");
    d.cod_zon = c.GetInteger("COD_ZON");
    d.cod_reg = c.GetInteger("COD_REG");
    return d;
}

Attributi_articolo Leggi_dati_articolo(const Table &a)
{
    using namespace prove_selezione;
    Attributi_articolo d;
    d.codice = Valore(a, "CODICE");
    d.categoria = Valore(a, "CATEGORIA");
    d.tipo_prod = Valore(a, "TIPO_PROD");
    d.status = Valore(a, "STATUS");
    d.statusa = Valore(a, "STATUSA");
    d.statusb = Valore(a, "STATUSB");
    d.statusc = Valore(a, "STATUSC");
    d.statusd = Valore(a, "STATUSD");
    d.gruppo = Valore(a, "GRUPPO");
    d.classe = Valore(a, "CLASSE");
    d.mmcc_forab = a.GetInteger("MMCC_FORAB");
    d.ssss_forab = a.GetInteger("SSSS_FORAB");
    return d;
}

// Returns true when it had to drop a postcode range with only one end: da_cap "20100" with a_cap
// blank clears both. The trim comes first, so an end made of blanks counts as empty.
bool Selezione_clienti_articoli::Normalizza()
{
    using namespace prove_selezione;
    for (QString *s : {&codiso, &status, &categoria, &gruppo, &provincia, &da_cap, &a_cap, &articolo, &acategoria,
                       &tipo_prod, &agruppo, &classe, &artstatus, &artstatusa, &artstatusb, &artstatusc, &artstatusd})
        *s = s->trimmed();
    if (da_cap.isEmpty() != a_cap.isEmpty()) {
        da_cap.clear();
        a_cap.clear();
        return true;
    }
    return false;
}

// The code limits only when both parts are non-zero: 12/0 lets any customer through.
bool Selezione_clienti_articoli::Passa_codice_cliente(int doc_mmcc, int doc_ssss) const
{
    using namespace prove_selezione;
    return mmcc == 0 || ssss == 0 || (doc_mmcc == mmcc && doc_ssss == ssss);
}

bool Selezione_clienti_articoli::Passa_cliente(const Attributi_cliente &c) const
{
    using namespace prove_selezione;
    if (!Uguale(status, c.status) || !Uguale(codiso, c.codiso) || !Uguale(categoria, c.categoria) ||
        !Uguale(gruppo, c.gruppo) || !Uguale(cod_age, c.cod_age) || !Uguale(cod_zon, c.cod_zon) ||
        !Uguale(provincia, c.provincia))
        return false;
    // The postcodes compare as texts, both ends included: "20121" lies within "20100" and "20199",
    // but "3" comes after "20199". A customer without a postcode fails any range.
    if (!da_cap.isEmpty() && !a_cap.isEmpty() && (c.cap < da_cap.toUpper() || c.cap > a_cap.toUpper()))
        return false;
    return Uguale(cod_reg, c.cod_reg);
}

bool Selezione_clienti_articoli::Passa_codice_articolo(const QString &riga_articolo) const
{
    using namespace prove_selezione;
    // The line's code comes straight from the caller, so it is trimmed and upper-cased here,
    // unlike the attributes already prepared by Leggi_dati_articolo.
    return articolo.isEmpty() || articolo.toUpper() == riga_articolo.trimmed().toUpper();
}

bool Selezione_clienti_articoli::Passa_articolo(const Attributi_articolo &a) const
{
    using namespace prove_selezione;
    const std::pair<const QString *, const QString *> attributi[] = {
        {&acategoria, &a.categoria}, {&tipo_prod, &a.tipo_prod}, {&artstatus, &a.status},
        {&artstatusa, &a.statusa},   {&artstatusb, &a.statusb},  {&artstatusc, &a.statusc},
        {&artstatusd, &a.statusd},   {&agruppo, &a.gruppo},      {&classe, &a.classe}};
    for (const auto &[scelta, valore] : attributi)
        if (!Uguale(*scelta, *valore))
            return false;
    // Unlike the customer's code, one non-zero part is enough to limit: 12/0 takes only articles
    // with exactly 12 and 0.
    if (mmcc_forab == 0 && ssss_forab == 0)
        return true;
    return a.mmcc_forab == mmcc_forab && a.ssss_forab == ssss_forab;
}

} // namespace vorn
