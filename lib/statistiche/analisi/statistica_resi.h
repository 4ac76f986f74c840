#pragma once
// The returns statistic: the customers' return lines of a period (quantity
// and value at the article's first list price) on one to four nested levels
// chosen among twenty-five attributes, each group beside the quantity and
// amount invoiced to it in the same period. A year is read from its own
// folder: its returns first (they list the defects and causes met), then its
// invoices, whose lines carry the defect and cause placeholders and are
// spread once over the lists at the end of the year.

#include "lib/statistiche/analisi/distribuzione_resi.h"
#include "lib/statistiche/piattaforma/livelli_raggruppamento.h"
#include "lib/statistiche/piattaforma/selezione_clienti_articoli.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;
struct Tabella_analisi;

// The twenty-five choices, numbered as the level boxes list them.
enum class Scelta_resi {
    Difetto = 1,
    Causa,
    Sigla,
    Vettore,
    Cliente,
    Codice_iso,
    Regione,
    Provincia,
    Cap,
    Agente,
    Status_cliente,
    Zona,
    Gruppo_cliente,
    Categoria_cliente,
    Prodotto,
    Tipo_prodotto,
    Status_prodotto,
    Status_a,
    Status_b,
    Status_c,
    Status_d,
    Categoria_prodotto,
    Gruppo_prodotto,
    Classe_prodotto,
    Fornitore_prodotto,
};
QStringList Voci_scelte_resi();
// The caption of the description column for the deepest choice.
QString Descrizione_scelta_resi(int scelta);

// The tables read from the current folder for every year.
struct Tabelle_resi
{
    Tabella *clienti, *articoli, *fornitor, *agenti, *vettori, *zone, *tab_reg, *tab_prv, *tab_iso, *tipostat,
        *tipostma, *tipoprod, *gruppi, *classi, *residif, *resicau, *causamag;
};
// One year's documents.
struct Tabelle_anno_resi
{
    Tabella *resimov, *fatture, *fatmov;
};

struct Richiesta_resi
{
    Selezione_clienti_articoli selezione;
    std::array<int, 4> scelte{int(Scelta_resi::Prodotto), int(Scelta_resi::Difetto), 0, 0};
    QString tipodif, tipocau, sigla; // trimmed, upper case; empty: no test
    int codvet = 0;
    // The articles counted (upper case, trimmed); empty: every article.
    QSet<QString> articoli;
};

// The figures of a row: QTAFAT, QTAFATRES, IMPFAT, IMPFATRES.
enum Somma_resi { Qta_fatturata, Qta_resa, Imp_fatturato, Imp_reso };
std::vector<const char *> Campi_somme_resi();

// What a run gathers over its years.
struct Stato_resi
{
    explicit Stato_resi(int livelli) : righe(livelli, Campi_somme_resi()) {}
    Livelli_raggruppamento righe;
    Liste_difetti liste;
    Vendite_resi vendite;
    double totale_qta = 0, totale_imp = 0; // every counted invoice line
};

// One year's returns and then its invoices within da..a, the invoices spread
// at the end. False when abandoned with Esc.
bool Somma_resi_anno(const Tabelle_anno_resi &anno, const Tabelle_resi &t, const Richiesta_resi &r, const QDate &da,
                     const QDate &a, Stato_resi &stato, Avanzamento *avanzamento);

// The work tables _RESSTA (index on GRUPPO) and _ARTRES (the article list).
Tabella_analisi Tabella_ressta();
Tabella_analisi Tabella_artres();
// The rows in GRUPPO order; the last one gets TOTQTA and TOTIMP.
void Scrivi_resi(const Stato_resi &stato, Tabella &ressta);

} // namespace vorn
