#pragma once
// A filling sheet (RIEMPIME): the bulk product of up to three production
// sheets filled into up to five packed articles with their packagings.
// Confirmed into a load of the packed articles, an unload of the product
// and an unload of the packagings, raising QTAUTI of the production sheets
// it draws on; deleted by reversing all of that. Each in one bracket.
//
// Invariants:
//   1. The spread follows the selection order: each selected production
//      sheet takes what it has available until the filled kilograms are
//      spread; kilograms above the total available are spread nowhere.
//   2. The kilograms are valued at the cost per kilogram of the selected
//      sheets weighted by the kilograms spread onto each.
//   3. A selected or loaded production sheet stays locked (no wait) by
//      this workstation until the sheet is cleared: another workstation
//      cannot select it meanwhile.
//   4. Locks of a confirmation or deletion (before the bracket, global
//      order): RIEMPIME whole (new) or its record, the PRODUZIO records
//      drawn on, MOVMAG and MOVDET whole, TAB_MAG record 1, the ARTICOLI
//      records posted.
//   5. A deletion whose movements cannot all be reversed (a causal no
//      longer fit) is refused and nothing changes.

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

struct Produzione_disponibile
{
    uint32_t record = 0;
    int numero = 0;
    QDate data;
    double qta = 0, qtauti = 0, qtadis = 0, totcos = 0, cosuni = 0;
    int selezione = 0; // 1..3, 0 not selected
    double qtarip = 0;
};

struct Articolo_riempimento
{
    QString codice, descrizione, um, iva, gruppo, classe;
    uint32_t record = 0;
    double qtaxconf = 0, costo = 0;
};

struct Riga_riempimento
{
    Articolo_riempimento articolo, imballo, altro_imballo;
    double totcon = 0, totkg = 0;
    int totimb = 0;
    bool In_uso() const { return !articolo.codice.isEmpty(); }
};

// The spread of kg over the selected rows (invariant 1); the rows' qtarip
// are written. Returns the kilograms spread.
double Ripartisci_quantita(std::vector<Produzione_disponibile> &righe, double kg);
// The weighted cost per kilogram (invariant 2), 4 decimals; 0 when nothing
// is spread.
double Costo_kg_ponderato(const std::vector<Produzione_disponibile> &righe);

class Scheda_riempimento
{
public:
    Scheda_riempimento();
    ~Scheda_riempimento();
    Scheda_riempimento(const Scheda_riempimento &) = delete;
    Scheda_riempimento &operator=(const Scheda_riempimento &) = delete;

    bool Apri(bool messaggi = true);
    void Nuova();
    // The causals found unfit at the last clearing, said (each clearing of
    // the form says them again).
    void Avvisa_causali() const;

    int numero = 0;
    QDate data;
    QString sigla;
    Articolo_riempimento prodotto;
    // The product code as typed on the form (null: the chosen one).
    QString prodotto_digitato;
    // Each line's codes as typed (article, main and other packaging; null:
    // the chosen ones).
    std::array<std::array<QString, 3>, 5> codici_digitati;
    std::array<Riga_riempimento, 5> righe;
    std::array<QString, 12> mezzi;
    std::array<QString, 3> note;
    QString addcon, addpro, addsic;
    std::vector<Produzione_disponibile> produzioni;
    double totale_confezioni = 0, totale_kg = 0, totale_selezionato = 0;
    int causale_carico = 0, causale_scarico = 0, causale_imballi = 0;
    bool depositi = false;
    QString campo_errore;

    // The product and its production sheets with quantity available.
    bool Scegli_prodotto(const QString &codice);
    // An article (or packaging: parte 1 main, 2 other) of line n (0..4).
    bool Scegli_articolo(int n, const QString &codice, int parte = 0);
    // Selects or deselects a production sheet of the list (invariant 3);
    // false when it is held elsewhere (shown) or three are selected.
    bool Seleziona(size_t indice);
    // Line kilograms, totals and the spread again.
    void Calcola_righe();

    bool Carica(int numero_scheda, const QDate &data_scheda);
    bool Caricata() const;
    // aggiornamento: told the number once it is known, before the writes of
    // a new sheet; blocchi: run once the checks passed, before the locks.
    bool Conferma(const std::function<void(int numero)> &aggiornamento = {}, const std::function<void()> &blocchi = {});
    // confermata runs once the user said Yes, before the locks.
    bool Elimina(const std::function<void()> &confermata = {});

    int numero_salvato = 0;
    int64_t movimento_carico = 0, movimento_scarico = 0, movimento_imballi = 0;

    struct Impl;

private:
    void riprendiBlocchi();
    std::unique_ptr<Impl> d;
};

} // namespace vorn
