#include "lib/documenti/dialoghi_documenti.h"

#include "lib/archivi/archivi.h"

namespace vorn {

namespace {

std::function<void(Dati_pagamento_cassa &)> &dialogoCassa()
{
    static std::function<void(Dati_pagamento_cassa &)> f;
    return f;
}

std::function<unsigned(const Lista_movimenti_imballi &)> &listaImballi()
{
    static std::function<unsigned(const Lista_movimenti_imballi &)> f;
    return f;
}

} // namespace

void Imposta_dialogo_cassa(std::function<void(Dati_pagamento_cassa &)> dialogo)
{
    dialogoCassa() = std::move(dialogo);
}

bool Dialogo_pagamento_cassa(int &tipo_pagamento, double &contante, int tipo, double totale, bool rigenerazione,
                             bool lotteria, QString &codice_lotteria, bool &annullato, bool blocca_tipo)
{
    Dati_pagamento_cassa d;
    d.tipo_pagamento = tipo >= 1 && tipo <= 5 ? tipo : PAGAMENTO_CONTANTI;
    d.totale = totale;
    d.rigenerazione = rigenerazione;
    d.lotteria = lotteria;
    d.blocca_tipo = blocca_tipo;
    tipo_pagamento = d.tipo_pagamento;
    contante = totale;
    if (!dialogoCassa()) {
        // No dialog in this program: nothing was confirmed.
        annullato = true;
        return false;
    }
    dialogoCassa()(d);
    tipo_pagamento = d.tipo_pagamento;
    contante = d.contante;
    codice_lotteria = d.codice_lotteria;
    annullato = d.annullato;
    return d.emetti_scontrino;
}

void Imposta_lista_movimenti_imballi(std::function<unsigned(const Lista_movimenti_imballi &)> lista)
{
    listaImballi() = std::move(lista);
}

unsigned Apri_lista_movimenti_imballi(Tabella &movimenti, Tabella *clienti, int ordine, bool filtri,
                                      const QString &filtro_aggiunto)
{
    movimenti.Refresh();
    movimenti.SetOrder(ordine);
    movimenti.GoBottom();
    if (!listaImballi())
        return 0;
    Lista_movimenti_imballi l;
    l.movimenti = &movimenti;
    l.clienti = clienti;
    l.record_iniziale = movimenti.Eof() ? 0 : movimenti.RecNo();
    l.filtro_aggiunto = filtro_aggiunto;
    l.filtri = filtri;
    const unsigned scelto = listaImballi()(l);
    return scelto >= 1 ? movimenti.RecNo() : 0;
}

} // namespace vorn
