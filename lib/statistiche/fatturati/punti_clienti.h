#pragma once
// The customer points statistic: the article lines of the invoices of a
// period summed (points and amounts) on one to four nested levels chosen
// among twenty customer and article attributes, beside the same sums of a
// previous period read from another year's tables. The loop walks the
// invoices by the date index and their lines by the document key; the
// values of the chosen levels only are looked up.

#include "lib/statistiche/piattaforma/livelli_raggruppamento.h"
#include "lib/statistiche/piattaforma/selezione_clienti_articoli.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// The twenty choices, numbered as the level boxes list them (1 .. 20).
enum class Scelta_punti {
    Cliente = 1,
    Fornitore,
    Gruppo_prodotto,
    Prodotto,
    Tipo_prodotto,
    Status_prodotto,
    Status_a,
    Status_b,
    Status_c,
    Status_d,
    Categoria_prodotto,
    Classe_prodotto,
    Regione,
    Provincia,
    Cap,
    Agente,
    Status_cliente,
    Zona,
    Gruppo_cliente,
    Categoria_cliente,
};
// The items of the level boxes, in order.
QStringList Voci_scelte_punti();
// The caption of the description column for the deepest choice.
QString Descrizione_scelta_punti(int scelta);

// One year's tables (the current or the previous folder's).
struct Tabelle_punti
{
    Tabella *fatture, *fatmov, *clienti, *articoli, *fornitor, *agenti, *tipostma, *tipoprod, *gruppi, *classi;
};
// The tables always read from the current year.
struct Tabelle_comuni_punti
{
    Tabella *tab_prv, *tab_reg, *zone, *tipostat;
};

struct Richiesta_punti
{
    Selezione_clienti_articoli selezione;
    std::array<int, 4> scelte{1, 0, 0, 0}; // choice numbers, 0 = "Disattivato"
    bool tutti = false;                    // "Tutti": lines with 0 points count too
};

// The sums of a row: QTAFAT, QTAFATPRE, IMPFAT, IMPFATPRE.
enum Somma_punti { Qtafat, Qtafatpre, Impfat, Impfatpre };
std::vector<const char *> Campi_somme_punti();

// Adds the period's lines into the levels (current or previous figures).
// False when abandoned with Esc.
bool Somma_punti_periodo(const Tabelle_punti &anno, const Tabelle_comuni_punti &comuni, const Richiesta_punti &r,
                         const QDate &da, const QDate &a, bool corrente, Livelli_raggruppamento &livelli,
                         Avanzamento *avanzamento);

// The work table _CLIFART: its declaration and the writing of the rows
// (QTADIF = QTAFAT - QTAFATPRE).
struct Tabella_analisi;
Tabella_analisi Tabella_clifart();
void Scrivi_punti(const Livelli_raggruppamento &livelli, Tabella &clifart);

} // namespace vorn
