#pragma once
// A sales campaign without widgets: the CAMPAGNE header, its CAMPADET
// lines, the checks before a save, the save and the deletion.
//
// Invariants:
//   1. A loaded campaign keeps its CAMPAGNE record locked (waited for with
//      the lock window) until the next campaign, Nuovo() or the close.
//   2. One bracket (Esegui_registrazione) holds every write of a save or a
//      deletion: the CAMPAGNE record first, TAB_MAG N_CAMPAGNA
//      (Scrivi_contatore) when the number came from the counter, then the
//      CAMPADET lines. Killed anywhere, it is undone whole at the next start.
//   3. Under the locks the number is chosen again: the counter read afresh
//      and numbers present in CAMPAGNE skipped; a typed number is looked for
//      again and checked against the counter; a loaded campaign must still
//      be live.
//   4. Locks, all before the bracket, in the one global order: CAMPADET
//      whole, the CAMPAGNE record of a loaded campaign, TAB_MAG record 1 for
//      a new campaign (it serialises the numbering).
//   5. Every line written carries the header's dates and customer, so the
//      readers of CAMPADET (Quantita_in_campagna) never need the header.

#include "lib/documenti/testata_numerata.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

struct Dati_campagna
{
    int numero = 0; // 0: the next free number of N_CAMPAGNA
    QDate dataini{}, datafin{};
    int mmcc = 0, ssss = 0;
    QString note1{}, note2{}, note3{};
};

struct Riga_campagna
{
    QString articolo{};
    double qta = 0;
    uint32_t record = 0; // CAMPADET record it was loaded from, 0 for a new line
    bool eliminato = false;
    QString desc{};    // the article's description (shown, never stored)
    uint32_t riga = 0; // its record in the work copy, named by the checks
};

struct Esito_campagna : Esito_testata
{
    bool da_contatore = false; // the number was given by the counter
    bool chiudi = false;       // the warehouse settings could not be reopened: the form closes
};

class Campagna_vendita final : public Testata_numerata
{
public:
    Campagna_vendita();
    ~Campagna_vendita() override;

    const Dati_campagna &Dati() const { return m_dati; }
    const std::vector<Riga_campagna> &Righe() const { return m_righe; }
    // "ATTENZIONE ! Cliente inesistente" when the customer is missing.
    const QString &Avviso() const { return m_avviso; }

    // The checks, the locks, the number and the writes in one bracket. False:
    // shown, esito names the control to focus.
    // stato: the status text of the numbering and of the writing.
    bool Salva(const Dati_campagna &dati, const std::vector<Riga_campagna> &righe, Esito_campagna &esito,
               const std::function<void(const QString &)> &stato = {});
    // The loaded campaign with its lines (asked before by the form).
    bool Elimina(Esito_campagna &esito);

    struct Impl;

private:
    void Leggi_testata() override;
    void Dimentica_testata() override;

    std::unique_ptr<Impl> d;
    Dati_campagna m_dati;
    std::vector<Riga_campagna> m_righe;
    QString m_avviso;
};

class Tabella;

// The checks of the lines before a save, in record order, lines marked
// removed skipped: a blank code, a quantity not above 0, a code met before
// (asked: "Accetta", "Annulla", "Accetta tutti"), no line left. False:
// shown (or "Annulla" chosen).
bool Controllo_righe_campagna(const std::vector<Riga_campagna> &righe);

// The key of CAMPAGNE and CAMPADET order 1.
QString Chiave_campagna(int numero);

} // namespace vorn
