#pragma once
// A customer quote while it is entered, loaded, changed, confirmed or
// deleted: the header values, the line buffer _PREVEMOV (every PREVEMOV
// field plus the work fields, PUNTA and ELIMINATO), the running totals and
// the VAT summary, and the save and deletion:
//
//   check (Ok_Documento) -> locks -> number -> write -> release
//
// Invariants:
//   1. Nothing is written to PREVENTI or PREVEMOV before every check has
//      passed and every save lock is held (PREVEMOV whole; for a new quote
//      record 1 of TAB_MAG, the counter).
//   2. A loaded quote keeps its PREVENTI record locked (waited for in the
//      lock window) until the next quote or the close.
//   3. A number, typed or automatic, is checked under the counter's lock
//      against every stored quote; N_PREVENTI moves only for an automatic
//      number and never goes back.
//   4. A quote commits no goods: its save and deletion write only PREVENTI
//      and PREVEMOV, inside one Registrazione bracket, so a workstation that
//      dies in it leaves a journal the next start undoes.
//   5. The deletion finds the stored lines by the quote's NUMERO and DATA,
//      so none is left behind, whatever the buffer shows.
//   6. A quote loaded in state "C" (taken into an order) is neither saved
//      nor deleted until Sblocca_utilizzo (the administrator's release).

#include "lib/documenti/ordini_cliente.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Registrazione;
class Tabella;

struct Testata_preventivo : Testata_cliente
{
    QString stato = QStringLiteral("A"); // A Aperta, C Confermato, S Sospesa
    QString cortese, vsrif;
    std::array<QString, 3> notet, notec;
    int numord = 0; // the order that took the quote
    QDate datord;
};

class Preventivo_cliente final : public Documento_cliente
{
public:
    Preventivo_cliente();
    ~Preventivo_cliente();
    Preventivo_cliente(const Preventivo_cliente &) = delete;
    Preventivo_cliente &operator=(const Preventivo_cliente &) = delete;

    // Opens the tables (all or nothing) and creates the buffer in the
    // workstation's work area. False: shown.
    bool Apri();
    void Chiudi();

    // A new quote: buffer emptied, header cleared, locks released, the
    // settings read again.
    void Nuovo();

    Testata_preventivo testata;
    QString modo_sconti_gruppo; // option SCOGRU, as read
    // The reprint: the check runs without the number, minimum-price,
    // repeated-article and credit checks; nothing is saved.
    bool modo_ristampa = false;

    // Fills the current buffer line from its code; false when unknown.
    bool dati_articolo(bool riprezza = false, bool messaggio = true) override;
    Tabella *Tabella_costi() override; // _PRECOS

    // Loaded in state "C": no save, no deletion until released.
    bool Utilizzato() const { return m_utilizzato; }
    void Sblocca_utilizzo() { m_utilizzato = false; }
    bool Carica_record(uint32_t record);
    bool Carica(int numero, const QDate &data);

    bool Salva();
    bool Elimina();

    struct Impl;

    Testata_cliente &Testata() override { return testata; }

protected:
    Regole_controllo Regole() const override;
    bool Predefiniti_se_caricato() const override { return true; }
    Tabella &Testate() override;
    QString Nome_testate() const override { return QStringLiteral("Preventivi Clienti"); }

private:
    // Inside the save's bracket: the kept lines written, the removed ones
    // deleted; then the header record.
    void Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica);
    void Scrivi_testata(Registrazione &reg, uint32_t record);
    std::unique_ptr<Impl> d;
    bool m_utilizzato = false;
};

// Takes the quote at PREVENTI record into the new order o: the order is
// reset (keeping its typed number, date, sigla and causal), gets the
// quote's header and customer, a reference line and the quote's lines; the
// quote stays locked until the order is saved or dropped. False only when
// the user gave up waiting for the quote's lock (the order unchanged).
bool Carica_offerta(Ordine_cliente &o, uint32_t record);
// The quote button of the order: the open quotes of the order's customer
// (of every customer when none is chosen) in their list; a chosen one
// replaces the order's lines after the question. True when one was taken.
// avanzamento gets the status text of each step, empty when it is over.
// azzerato: the quote's customer was missing and the order was reset.
bool Scegli_offerta(Ordine_cliente &o, const std::function<void(const QString &)> &avanzamento = {},
                    bool *azzerato = nullptr);

} // namespace vorn
