#pragma once
// The stock and cost progressives of the articles and vehicle models set
// back to zero and posted again from every stock-moving line of the year.
// Both work out the new figures first, while the item table (and the
// frames and DEPOSITI where they move) is held whole, and then write the
// records that change in one posting bracket: a lock given up or a killed
// process leaves the old figures, Esc those of the items not finished before
// it (the finished ones are written to the end), and a posting of another
// workstation waits for the locks. The rebuild moves each figure as the
// posting does (Mosse_progressivi and Mosse_del_telaio, the one routine of
// both), so a reset followed by a rebuild gives back what the postings left. It adds to what it finds: run twice
// without a reset, it doubles; the dates of the last load and unload and the average cost follow the reading order
// (movements, invoices, DDTs, receipts).

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

// A tick of the reset, in screen order (the order of the writes).
struct Campo_azzeramento
{
    const char *etichetta, *campo;
    char tipo;     // 'N' number, 'L' long integer, 'D' date
    bool spuntato; // after every reset of the form
};
const std::vector<Campo_azzeramento> &Campi_azzeramento_articoli();

struct Esito_progressivi
{
    enum class Stato { Scritto, Abbandonato, Bloccato, Errore } stato = Stato::Scritto;
    QString errore{};      // the engine's text of a failed write
    int articoli = 0;      // rows finished (reset) or articles with a line posted (rebuild)
    int scritti = 0;       // records written
    bool lasciato = false; // Esc: the items finished before it were written
    bool apertura = false; // Errore: the selection could not be read
};

// The selection's article records, read while the tables are locked; false
// with the engine's text when the query fails.
using Selezione_progressivi = std::function<bool(std::vector<uint32_t> &record, QString &errore)>;

// campi: the ticked fields; GIACENZA also zeroes the 96 quantities of the
// articles' DEPOSITI rows (depositi open). record: the selection's article
// records. Locks ARTICOLI (and DEPOSITI with GIACENZA) whole.
Esito_progressivi Azzera_progressivi_articoli(Tabella &articoli, Tabella *depositi, const std::vector<uint32_t> &record,
                                              const std::vector<std::string> &campi, Avanzamento *avanzamento);
// The same with the records read once the locks are held.
Esito_progressivi Azzera_progressivi_articoli(Tabella &articoli, Tabella *depositi,
                                              const Selezione_progressivi &seleziona,
                                              const std::vector<std::string> &campi, Avanzamento *avanzamento);

// The vehicle models' ticks: those of the articles without "Venduto
// anno precedente", "Data aggiornamento listino", "Venduto" and
// "Impegnato Officina", all ticked.
const std::vector<Campo_azzeramento> &Campi_azzeramento_mezzi();
// The same on the vehicle models, their frames (the fields a frame has,
// DEPOSITO with the stock and IMPECONTR with the commitment; not visited
// with only model fields ticked) and their first DEPOSITI row.
Esito_progressivi Azzera_progressivi_mezzi(Tabella &mezzi, Tabella &telai, Tabella &depositi,
                                           const std::vector<uint32_t> &record, const std::vector<std::string> &campi,
                                           Avanzamento *avanzamento);

struct Tabelle_progressivi
{
    Tabella &articoli, &causali, &depositi, &movdet, &movmag, &fatmov, &fatture, &bolmov, &bolle, &ricmov, &ricevute;
};
// The warehouse switches of TAB_MAG.
struct Gestioni_progressivi
{
    bool depositi = false, colori = false, taglie = false;
};
Gestioni_progressivi Leggi_gestioni_progressivi(Tabella &tab_mag);

// avviso: a line left out (its causal missing, a receipt without its
// header) or posted without deposits (its header missing), with the text
// to show; the job goes on after it.
Esito_progressivi Aggiorna_progressivi_articoli(const Tabelle_progressivi &t, const std::vector<uint32_t> &record,
                                                Gestioni_progressivi g, Avanzamento *avanzamento,
                                                const std::function<void(const QString &)> &avviso = {});

// The vehicle models: stock movements, invoices and DDTs; each line with a
// frame also moves that frame of MEZZITEL (added when the model lacks it),
// its COSTO taking the line's net unit price; a line without a frame moves
// the model only and is named.
struct Tabelle_progressivi_mezzi
{
    Tabella &mezzi, &telai, &causali, &depositi, &movdet, &movmag, &fatmov, &fatture, &bolmov, &bolle;
};
Esito_progressivi Aggiorna_progressivi_mezzi(const Tabelle_progressivi_mezzi &t, const std::vector<uint32_t> &record,
                                             bool depositi, Avanzamento *avanzamento,
                                             const std::function<void(const QString &)> &avviso = {});

} // namespace vorn
