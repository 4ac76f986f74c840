/*
 * Holds the single registry of hooks and reports which of them are still empty. The registry
 * starts with all hooks empty and is filled through the reference Ganci_lib returns;
 * Ganci_mancanti only reads the registry it is given.
 */
#include "lib/ganci.h"

namespace vorn {

namespace {

// Every member is a std::function (all of one size): a hook added to the
// registry without its line in Ganci_mancanti stops the build here.
constexpr size_t kGanci_liste = 14;
// Hooks declared directly in Ganci_libreria, outside its two nested groups.
constexpr size_t kAltri_ganci = 8;
// Compares sizes, so it notices a changed number of hooks but not a renamed or reordered one. When
// a count changes, update the constant and the list in Ganci_mancanti together.
static_assert(sizeof(Ganci_liste) == kGanci_liste * sizeof(std::function<void()>));
static_assert(sizeof(Ganci_libreria) ==
              (kGanci_liste + kListe_documenti + kAltri_ganci) * sizeof(std::function<void()>));

// A template because the hooks have different signatures; each converts to false while nothing is
// installed.
template <class F> void Se_manca(QStringList &mancanti, const F &gancio, const char *nome)
{
    if (!gancio)
        mancanti << QString::fromLatin1(nome);
}

} // namespace

Ganci_libreria &Ganci_lib()
{
    // Created at the first call, so it is ready even when reached during static initialisation.
    static Ganci_libreria ganci;
    return ganci;
}

QStringList Ganci_mancanti(const Ganci_libreria &g)
{
    QStringList m;
    const Ganci_liste &l = g.liste;
    Se_manca(m, l.clienti, "liste.clienti");
    Se_manca(m, l.fornitori, "liste.fornitori");
    Se_manca(m, l.lista, "liste.lista");
    Se_manca(m, l.articoli, "liste.articoli");
    Se_manca(m, l.codici_aggiuntivi, "liste.codici_aggiuntivi");
    Se_manca(m, l.alternativi, "liste.alternativi");
    Se_manca(m, l.sostituti, "liste.sostituti");
    Se_manca(m, l.mezzi, "liste.mezzi");
    Se_manca(m, l.telai_disponibili, "liste.telai_disponibili");
    Se_manca(m, l.commenti, "liste.commenti");
    Se_manca(m, l.alberghi, "liste.alberghi");
    Se_manca(m, l.statistica_articolo, "liste.statistica_articolo");
    Se_manca(m, l.listini, "liste.listini");
    Se_manca(m, l.lavagna, "liste.lavagna");
    // Relies on the document kinds running from 0 to kListe_documenti - 1 without gaps, matching
    // the array's indexes.
    for (int k = 0; k < kListe_documenti; ++k)
        if (!g.liste_documenti[Lista_documenti(k)])
            m << QStringLiteral("liste_documenti.") + Nome_lista_documenti(Lista_documenti(k));
    Se_manca(m, g.lista_codici_contabili, "lista_codici_contabili");
    Se_manca(m, g.dialogo_cassa, "dialogo_cassa");
    Se_manca(m, g.riepilogo_totali, "riepilogo_totali");
    Se_manca(m, g.visore_immagini, "visore_immagini");
    Se_manca(m, g.browser, "browser");
    Se_manca(m, g.finestra_blocco, "finestra_blocco");
    Se_manca(m, g.vendita_imballi, "vendita_imballi");
    Se_manca(m, g.apri_documento, "apri_documento");
    return m;
}

} // namespace vorn
