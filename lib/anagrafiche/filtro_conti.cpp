#include "lib/anagrafiche/filtro_conti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/controlli/conversioni.h"

namespace vorn {

bool Cerca_filtro_conto(Filtro_conto_cercato &c)
{
    const QString &campo = c.campo;
    const QString valore = c.valore.trimmed().toUpper();
    const bool lista = c.lista;
    c.codice.clear();
    c.descrizione.clear();
    if (campo == u"ED_CODISO") {
        c.record = Cerca_codice_iso(valore, c.descrizione, c.codice, lista, nullptr);
    } else if (campo == u"ED_STATUS" || campo == u"ED_CATEGORIA" || campo == u"ED_S_STATUS" ||
               campo == u"ED_S_CATEGORIA") {
        c.record = Cerca_status_clifor(valore, c.descrizione, c.codice, lista, nullptr, c.titolo);
    } else if (campo == u"ED_PROV") {
        Codice_cercato provincia{.codice = valore, .lista = lista, .titolo = c.titolo};
        c.record = Cerca_provincia(provincia);
        c.descrizione = provincia.descrizione;
        c.codice = provincia.codice_trovato;
    } else {
        const int numero = Stringa_in_intero(valore);
        int trovato = 0;
        if (campo == u"AE_COD_ZON" || campo == u"AE_S_ZONA") {
            c.record = Cerca_zona(numero, c.descrizione, trovato, lista, nullptr);
        } else if (campo == u"AE_COD_REG") {
            c.record = Cerca_regione(numero, c.descrizione, trovato, lista, nullptr);
        } else {
            Agente_cercato agente{.numero = numero,
                                  .lista = lista,
                                  .tabella = c.agenti,
                                  .solo_attivi = lista && c.agenti_attivi,
                                  .avvisa = !lista && c.agenti_attivi};
            trovato = c.record = Cerca_agente(agente);
            c.descrizione = agente.nome;
        }
        c.codice = Intero_o_vuoto(trovato);
    }
    return c.record > 0;
}

} // namespace vorn
