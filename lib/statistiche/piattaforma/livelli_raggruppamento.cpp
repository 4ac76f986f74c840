/*
 * Turns the attributes chosen for a line into fixed-width level values and sums the lines into one
 * row per group. The lookup functions give the texts, Valore_o_mancante wraps each one, and
 * Aggiungi takes four of them, finds or makes the rows of levels 1 to n and adds the figures to
 * each. Scrivi then copies the rows into a work table with the fields that Campi_livelli lists.
 * The lookups move the record pointer of the code tables they are given, and the seeks rely on the
 * order the caller has set there.
 */
#include "lib/statistiche/piattaforma/livelli_raggruppamento.h"

#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "platform/table/table.h"

namespace vorn {

namespace chiavi_livelli {

// Cuts before padding, so the result has exactly n characters: with n = 4, "ABCDE" gives "ABCD"
// and "A" gets three blanks. Without the fixed width, the joined keys of "A" + "BC" and "AB" + "C"
// would be the same.
QString Pad(const QString &s, int n)
{
    return s.left(n).leftJustified(n, QLatin1Char(' '));
}

} // namespace chiavi_livelli

Valore_livello Valore_livello::Da(const QString &valore)
{
    using namespace chiavi_livelli;
    const QString v = Pad(valore, Larghezza_livello);
    return {v.toUpper(), v};
}

QString Testo_codificato(Table *t, const QString &codice, int larghezza, const char *campo_codice, const char *campo)
{
    const QString c = codice.trimmed().toUpper();
    if (!t || c.isEmpty())
        return {};
    // The code is compared again after the seek because the key is cut to larghezza: "ABC" with a
    // width of 2 seeks "AB", and the comparison then refuses that record.
    if (t->Seek(c.leftJustified(larghezza, QLatin1Char(' ')).left(larghezza)) &&
        t->GetTrimString(campo_codice).toUpper() == c)
        return t->GetString(campo);
    return {};
}

QString Testo_per_numero(Table *t, int numero, const char *campo)
{
    // Go is reached only with a number from 1 to RecCount. The sign is tested before the cast to
    // unsigned, which would turn a negative number into a huge one.
    if (!t || numero <= 0 || uint32_t(numero) > t->RecCount())
        return {};
    t->Go(uint32_t(numero));
    if (t->Eof() || t->IsDeleted())
        return {};
    return t->GetString(campo);
}

Valore_livello Valore_o_mancante(const QString &v)
{
    return v.trimmed().isEmpty() ? Valore_livello::Mancante() : Valore_livello::Da(v);
}

QString Testo_attributo_cliente(Attributo_cliente a, Table &cli, const Codici_cliente &t)
{
    switch (a) {
    case Attributo_cliente::Regione: {
        const QString v = Testo_codificato(t.tab_prv, cli.GetString("PROVINCIA"), 2, "PROV", "REGIONE");
        // COD_REG counts only when the province gives no region text, whether the province is not
        // found or its REGIONE is blank.
        if (v.trimmed().isEmpty() && cli.GetInteger("COD_REG") > 0)
            return Testo_per_numero(t.tab_reg, cli.GetInteger("COD_REG"), "REGIONE");
        return v;
    }
    case Attributo_cliente::Provincia:
        return Testo_codificato(t.tab_prv, cli.GetString("PROVINCIA"), 2, "PROV", "CITTA");
    case Attributo_cliente::Cap:
        return cli.GetString("CAP").toUpper();
    case Attributo_cliente::Agente:
        return Testo_per_numero(t.agenti, cli.GetInteger("COD_AGE"), "NOMINATIVO");
    case Attributo_cliente::Status:
        return Testo_codificato(t.tipostat, cli.GetString("STATUS"), 2, "CODICE", "DESC");
    case Attributo_cliente::Zona:
        return Testo_per_numero(t.zone, cli.GetInteger("COD_ZON"), "DESCRIZ");
    case Attributo_cliente::Gruppo:
        return cli.GetString("GRUPPO").toUpper();
    case Attributo_cliente::Categoria:
        break;
    }
    // Categoria leaves the switch and is read here, from the same table as Status.
    return Testo_codificato(t.tipostat, cli.GetString("CATEGORIA"), 2, "CODICE", "DESC");
}

QString Testo_attributo_articolo(Attributo_articolo a, Table &art, const Codici_articolo &t)
{
    switch (a) {
    case Attributo_articolo::Tipo_prodotto:
        return Testo_codificato(t.tipoprod, art.GetString("TIPO_PROD"), 5, "CODICE", "DESC");
    case Attributo_articolo::Gruppo:
        return Testo_codificato(t.gruppi, art.GetString("GRUPPO"), 10, "CODICE", "DESC");
    case Attributo_articolo::Classe:
        return Testo_codificato(t.classi, art.GetString("CLASSE"), 10, "CODICE", "DESC");
    default:
        break;
    }
    // The field is picked by its distance from Status in the enum: Status_c lies 3 places after it
    // and gives campi[3], "STATUSC". The six enumerators from Status to Categoria must therefore
    // stay consecutive and in this order.
    static const char *const campi[] = {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD", "CATEGORIA"};
    return Testo_codificato(t.tipostma, art.GetString(campi[int(a) - int(Attributo_articolo::Status)]), 5, "CODICE",
                            "DESC");
}

QStringList Voci_attributi_cliente()
{
    return {QStringLiteral("Regione"),        QStringLiteral("Provincia"),        QStringLiteral("C.a.p."),
            QStringLiteral("Agente"),         QStringLiteral("Status Cliente"),   QStringLiteral("Zona"),
            QStringLiteral("Gruppo Cliente"), QStringLiteral("Categoria Cliente")};
}

QStringList Voci_attributi_articolo(Attributo_articolo primo, Attributo_articolo ultimo)
{
    static const char *const voci[] = {"Tipo Prodotto",      "Status Prodotto",   "Status A Prodotto",
                                       "Status B Prodotto",  "Status C Prodotto", "Status D Prodotto",
                                       "Categoria Prodotto", "Gruppo Prodotto",   "Classe Prodotto"};
    // The texts are indexed by the enumerator's own number. This stops a build where the counts
    // differ, but not one where the order does.
    static_assert(std::size(voci) == size_t(Attributo_articolo::Classe) + 1);
    QStringList v;
    for (int a = int(primo); a <= int(ultimo); ++a)
        v << QString::fromLatin1(voci[a]);
    return v;
}

QString Fornitore_abituale(Table &art, Table *f)
{
    // The key is the two codes right-aligned in 4 characters each, so 12 and 345 give two blanks,
    // "12", one blank, "345". Both fields are compared after the seek, as a code above 9999 is not
    // cut and would shift the key.
    const int fm = art.GetInteger("MMCC_FORAB"), fs = art.GetInteger("SSSS_FORAB");
    if (fm > 0 && fs > 0 && f &&
        f->Seek(QString::number(fm).rightJustified(4) + QString::number(fs).rightJustified(4)) &&
        f->GetInteger("MMCC") == fm && f->GetInteger("SSSS") == fs)
        return f->GetTrimString("RAG_SOC");
    return {};
}

QString Controlla_scelte_livelli(const std::array<int, 4> &l)
{
    using namespace chiavi_livelli;
    // Pairs of zeros are skipped, so several inactive boxes are no duplicate. {3, 0, 3, 0} gets
    // the equal-levels message, because this test runs before the one for gaps.
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            if (l[i] != 0 && l[i] == l[j])
                return Messaggio_livelli_uguali();
    bool spento = false;
    for (size_t i = 0; i < 4; ++i) {
        if (l[i] != 0 && spento)
            return Messaggio_livelli_non_consecutivi();
        // Updated after the test, so a box is judged by those before it: {3, 5, 0, 0} passes, {3,
        // 0, 5, 0} stops at the third box.
        spento = spento || l[i] == 0;
    }
    return {};
}

int Numero_livelli_attivi(const std::array<int, 4> &l)
{
    using namespace chiavi_livelli;
    return 1 + (l[1] > 0) + (l[2] > 0) + (l[3] > 0);
}

Riga_livelli Riga_di_livello(const std::array<Valore_livello, 4> &valori, int n, int j)
{
    using namespace chiavi_livelli;
    Riga_livelli r;
    r.livello = j;
    for (int i = 0; i < j; ++i)
        r.gruppo += valori[i].chiave;
    // Up to level j an index is a prefix of the key. Between j and n it repeats the whole key, but
    // only with three or more levels: for n = 3 and j = 1, INDICE2 and INDICE3 hold the first
    // value padded to 90 and 135 characters, while for n = 2 INDICE2 stays blank.
    for (int i = 1; i <= 4; ++i) {
        QString v;
        if (i <= j)
            v = r.gruppo.left(Larghezza_livello * i);
        else if (i <= n && n >= 3)
            v = r.gruppo;
        r.indice[i - 1] = Pad(v, Larghezza_livello * i);
        // The texts of levels deeper than j are filled too, so a subtotal row shows those of the
        // line that created it.
        r.testo[i - 1] = i <= n ? valori[i - 1].testo : Pad({}, Larghezza_livello);
    }
    r.subtotale = j < n;
    return r;
}

// The pointers lead into map nodes, which keep their address while other rows are inserted; Svuota
// ends their life. The number of levels must not exceed 4, the size of valori.
std::vector<Riga_livelli *> Livelli_raggruppamento::Righe(const std::array<Valore_livello, 4> &valori)
{
    using namespace chiavi_livelli;
    std::vector<Riga_livelli *> righe;
    QString chiave;
    for (int j = 1; j <= m_livelli; ++j) {
        chiave += valori[j - 1].chiave;
        righe.push_back(&m_righe.Riga(chiave.toUtf8(), [&] {
            Riga_livelli r = Riga_di_livello(valori, m_livelli, j);
            // Sized once here to the figure fields, which lets Scrivi index somme by field without
            // a check.
            r.somme.assign(m_campi.size(), 0.0);
            return r;
        }));
    }
    return righe;
}

// The key must already be upper-cased and padded, as in GRUPPO; it is compared as UTF-8 bytes.
Riga_livelli *Livelli_raggruppamento::Trova(const QString &chiave)
{
    auto &righe = m_righe.Righe();
    const auto it = righe.find(chiave.toUtf8());
    return it == righe.end() ? nullptr : &it->second;
}

// With two levels, lines of 10 and 5 that share only the first value leave 15 on the level-1 row
// and 10 and 5 on two level-2 rows. Figures beyond the fields given to the constructor are
// ignored.
void Livelli_raggruppamento::Aggiungi(const std::array<Valore_livello, 4> &valori, const std::vector<double> &importi)
{
    using namespace chiavi_livelli;
    for (Riga_livelli *r : Righe(valori))
        for (size_t k = 0; k < importi.size() && k < r->somme.size(); ++k)
            r->somme[k] += importi[k];
}

// The widths match what Riga_di_livello pads to: 45, 90, 135 and 180 characters for the indexes,
// 180 for GRUPPO.
std::vector<Campo_analisi> Campi_livelli(std::initializer_list<Campo_analisi> somme)
{
    std::vector<Campo_analisi> campi{{"LIVELLO1", 'C', Larghezza_livello, 0},
                                     {"LIVELLO2", 'C', Larghezza_livello, 0},
                                     {"LIVELLO3", 'C', Larghezza_livello, 0},
                                     {"LIVELLO4", 'C', Larghezza_livello, 0}};
    campi.insert(campi.end(), somme);
    campi.insert(campi.end(), {{"GRUPPO", 'C', 4 * Larghezza_livello, 0},
                               {"INDICE1", 'C', Larghezza_livello, 0},
                               {"INDICE2", 'C', 2 * Larghezza_livello, 0},
                               {"INDICE3", 'C', 3 * Larghezza_livello, 0},
                               {"INDICE4", 'C', 4 * Larghezza_livello, 0},
                               {"TIPO", 'C', 1, 0}});
    return campi;
}

void Livelli_raggruppamento::Scrivi(Table &t, const std::function<void(Table &, const Riga_livelli &)> &altro) const
{
    using namespace chiavi_livelli;
    static const char *const livello[] = {"LIVELLO1", "LIVELLO2", "LIVELLO3", "LIVELLO4"};
    static const char *const indice[] = {"INDICE1", "INDICE2", "INDICE3", "INDICE4"};
    for (const auto &[chiave, r] : m_righe.Righe()) {
        t.AppendBlank();
        for (int i = 0; i < 4; ++i) {
            t.ReplaceString(livello[i], r.testo[i]);
            t.ReplaceString(indice[i], r.indice[i]);
        }
        t.ReplaceString("GRUPPO", r.gruppo);
        t.ReplaceString("TIPO", r.subtotale ? QStringLiteral("*") : QString());
        for (size_t k = 0; k < m_campi.size(); ++k)
            t.ReplaceDouble(m_campi[k], r.somme[k]);
        // Called before Commit, so the caller's further fields go into the record just appended.
        if (altro)
            altro(t, r);
        t.Commit();
    }
}

} // namespace vorn
