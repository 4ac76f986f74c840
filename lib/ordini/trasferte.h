#pragma once
// A business trip without widgets: the TRU_TRAS header, its expense lines
// (TRU_COST), the products sold (TRU_ARVE) and its notes (TRU_NOTE), the
// checks before a save, the save and the deletion.
//
// Invariants:
//   1. A loaded trip keeps its TRU_TRAS record locked (one attempt, no
//      wait) until the next trip, Nuovo() or the close. A trip held
//      elsewhere loads read-only: it is neither saved nor deleted here.
//   2. One bracket (Esegui_registrazione) holds every write of a save or a
//      deletion: the header first, TAB_MAG N_TRAS (Scrivi_contatore) when
//      the number came from the counter, the notes, the expense and product
//      lines. Killed anywhere, it is undone whole at the next start.
//   3. Under the locks the number is chosen again (the counter read
//      afresh, numbers in use skipped); a typed number is looked for again
//      and checked against the counter; a loaded trip must still be live.
//   4. Locks, all before the bracket, in the one global order: TAB_MAG
//      record 1 for a new trip, TRU_ARVE, TRU_COST and TRU_NOTE whole, the
//      TRU_TRAS record of a loaded trip.
//   5. A deleted trip takes its notes, expense and product lines with it,
//      so a number given again later never shows another trip's lines.
//   6. IMPRIC is the sum of the expense lines written, rounded to cents.

#include "lib/documenti/testata_numerata.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vorn {

struct Dati_trasferta
{
    int numero = 0; // 0: the next free number of N_TRAS
    QDate data{};
    QString stato = QStringLiteral("A"); // A, C, S, X
    QDate dataini{}, datafin{};
    int mmcc = 0, ssss = 0;
    int codage = 0; // AGENTI record
    QString noteage{};
    // The Yes/No fields as stored: 1 yes, 0 no (another value shows no item).
    int mkdage = 0;
    QString codtru{}; // TRU_NOMI code
    QString motivo{};
    int mkdtru = 0;
    QString tipotra{}; // A B T N M Z, blank
    QString notetra{};
    double costotra = 0;
    int prenotatra = 0, rictra = 0;
    QString albergo{}; // TRU_ALBE code
    QString notealb{};
    int notti = 0;
    double costoalb = 0;
    int prenotaalb = 0, ricalb = 0;
    double imptra = 0;
    int sepagato = 0;
    QString articolo{};
    double impdafat = 0;
    QString artoma{};
    double impnofat = 0;
    int pagamento = 0; // CONDPAG record
    int nfat = 0;
    QDate dfat{};
    QString note{};
};

struct Spesa_trasferta
{
    QString tipo{};
    double importo = 0;
    QDate data{};
    uint32_t record = 0; // TRU_COST record it was loaded from
    bool eliminato = false;
};

struct Prodotto_trasferta
{
    QString codice{};
    double prezzo = 0, qta = 0;
    uint32_t record = 0; // TRU_ARVE record it was loaded from
    bool eliminato = false;
};

using Esito_trasferta = Esito_testata;

class Trasferta final : public Testata_numerata
{
public:
    Trasferta();
    ~Trasferta() override;

    const Dati_trasferta &Dati() const { return m_dati; }
    const std::vector<Spesa_trasferta> &Spese() const { return m_spese; }
    const std::vector<Prodotto_trasferta> &Prodotti() const { return m_prodotti; }

    // stato: the status text of each stage (numbering, writing; locks,
    // deletion).
    bool Salva(const Dati_trasferta &dati, const std::vector<Spesa_trasferta> &spese,
               const std::vector<Prodotto_trasferta> &prodotti, Esito_trasferta &esito,
               const std::function<void(const QString &)> &stato = {});
    bool Elimina(Esito_trasferta &esito, const std::function<void(const QString &)> &stato = {});

    struct Impl;

private:
    void Leggi_testata() override;
    void Dimentica_testata() override;

    std::unique_ptr<Impl> d;
    Dati_trasferta m_dati;
    std::vector<Spesa_trasferta> m_spese;
    std::vector<Prodotto_trasferta> m_prodotti;
};

// The total of the expense lines not removed, rounded to cents.
double Totale_spese_trasferta(const std::vector<Spesa_trasferta> &spese);

} // namespace vorn
