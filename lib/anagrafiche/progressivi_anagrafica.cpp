/*
 * Gathers the figures of one account for display: the accounting amounts come from two runs of
 * Progressivi_conto, the VAT ones from a single keyed row. An absent previous year or VAT row
 * leaves the related figures at zero.
 */
#include "lib/anagrafiche/progressivi_anagrafica.h"

#include "lib/anagrafiche/saldi_conti.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"

namespace vorn {

Progressivi_contabili Leggi_progressivi_contabili(Tabella &piapro, Tabella *propre, int mmcc, int ssss, int anno)
{
    Progressivi_contabili p;
    // tutti_gli_anni makes the return value cover every year, while dare and avere still hold the
    // working year alone.
    Progressivi_richiesti anno_lavoro{.mmcc = mmcc, .ssss = ssss, .anno = anno, .tutti_gli_anni = true};
    p.movimentato = Progressivi_conto(piapro, anno_lavoro);
    p.dare = anno_lavoro.dare;
    p.avere = anno_lavoro.avere;
    if (propre && propre->IsOpen()) {
        Progressivi_richiesti precedente{.mmcc = mmcc, .ssss = ssss, .anno = anno - 1, .chiusura = true, .netto = true};
        Progressivi_conto(*propre, precedente);
        p.dare_precedente = precedente.dare;
        p.avere_precedente = precedente.avere;
    }
    return p;
}

Progressivi_iva Leggi_progressivi_iva(Tabella &procfiva, int anno, int mmcc, int ssss)
{
    Progressivi_iva p;
    procfiva.Refresh();
    procfiva.SetOrder(1);
    // The fields are compared again after the seek, so amounts are taken only from a row of
    // exactly this year and account.
    if (!procfiva.Seek(Numero_con_spazi(anno, 4) + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ||
        procfiva.GetInteger("ANNO") != anno || procfiva.GetInteger("MMCC") != mmcc ||
        procfiva.GetInteger("SSSS") != ssss)
        return p;
    p.trovato = true;
    p.fatture = procfiva.GetDouble("FATTURE");
    p.imponibile = procfiva.GetDouble("IMPONIBILE");
    p.non_imponibile = procfiva.GetDouble("NONIMPONI");
    p.iva_non_esposta = procfiva.GetDouble("IVANOESPOS");
    p.esente = procfiva.GetDouble("ESENTE");
    p.imposta = procfiva.GetDouble("IMPOSTA");
    return p;
}

} // namespace vorn
