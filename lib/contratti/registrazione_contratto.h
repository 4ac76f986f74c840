#pragma once
// The check and the save of a vehicle sale contract, without widgets: the
// values by the form's control names without their prefix (texts trimmed,
// numbers as double, dates as QDate), the state the form accepted (causal,
// customer, payment, model, frame) and the accessory lines in the
// contract's _ACCMOV.
//
// Invariants:
//   1. One bracket (Esegui_registrazione) holds every write: the customer
//      typed by hand (CLIENTI, PIACON, TAB_AUT AU_PROMCC1), TAB_CON
//      N_CONTRA, the CONTRATT record first, then CONTRAAC, CONTRACA and the
//      frames' IMPECONTR, TARGA, MOTORE. A save killed anywhere is undone
//      whole at the next start, counters included.
//   2. Under the locks a typed number is looked for again, the first free
//      number is counted, the customer's sub-account is counted, a loaded
//      contract must still be live, and a frame taken is refused when it
//      is no longer free (unless it is the one the contract holds).
//   3. Only live records of this contract are rewritten or deleted.
//   4. Locks, all before the bracket, in the one global order (table name,
//      whole table before records): CLIENTI record (or CLIENTI and PIACON
//      whole with TAB_AUT record 1 for a customer typed by hand), CONTRAAC
//      and CONTRACA whole, the CONTRATT record of a loaded contract, the
//      MEZZITEL records of the new and the old frame, TAB_CON record 1 for
//      a new contract (which serialises the numbering and the typed-number
//      check; CONTRATT is not locked whole, since every loaded contract
//      holds its record). The invoice that takes a contract locks its
//      CONTRATT record in the same order with its own tables.

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>

namespace vorn {

class Contratto_vendita;
struct Totali_contratto;

// What the form accepted while the fields were left.
struct Stato_contratto
{
    int causale = 0; // Causale_contratto
    int mmcc = 0;    // Mmcc_cliente (0 with ssss 0: typed by hand)
    int ssss = 0;    // Ssss_cliente
    uint32_t record_cliente = 0;
    QString nome_cliente{};
    QString comune_nascita{}; // Comune_nascita: the birthplace's code
    int pagamento = 0;
    QString mezzo{};
    uint32_t record_mezzo = 0;
    QString telaio{}; // Telaio_contratto
    uint32_t record_telaio = 0;
    QString iva_listino{};
    QString esenzione{};
    QString tipo_immatricolazione{};
    bool cassa_attiva = false;
    bool vendita_usato = false;
    bool acconti_attivi = true;     // the page "Acconti" is enabled
    bool fattura_richiesta = false; // the save was started from " Fattura"
    // The fiscal codes only warn (TAB_MAG PIVACFIS not "S", or unlocked on
    // the form).
    bool fiscale_confermabile = true;
    QDate data_chiusura_cassa{};
    // Down payments n = 1..6 (index n - 1) loaded read-only: they went
    // through a closed cash day and are not checked against it again.
    std::array<bool, 6> acconto_bloccato{};
    bool controllo_data_entrata = false;
    QDate data_proposta{};
    // " Salva" with the road-setting job sheet enabled (_OFFICINA): a new
    // sale with a frame whose sheet was never generated asks for one.
    bool proponi_scheda_officina = false;
    // _AGGTARGA and _OFFICINA: the plate goes to the frame's job sheets.
    bool aggiorna_targa_schede = false;
    // The progress for the status bar: of a save (new customer, number,
    // writes) and of a deletion (once confirmed).
    std::function<void(const QString &testo)> avanzamento{};
};

struct Esito_contratto
{
    QString campo{};  // control to focus on a refusal
    QString pagina{}; // page to bring forward ("dxTS_DATI", ...)
    // The customer's fiscal code as the check gave it back (maybe the one
    // computed from the personal data), for ED_COD_FISCAL; blank before it.
    QString codice_fiscale{};
    int numero = 0; // the number saved
    uint32_t record = 0;
    bool scheda_officina = false; // the road-setting job sheet was asked for
};

// The checks before a save; false: the message was shown, esito names the
// control and page. The totals of the contract on return through totali.
bool Ok_Documento_contratto(Contratto_vendita &c, const QHash<QString, QVariant> &valori, const Stato_contratto &s,
                            Totali_contratto &totali, Esito_contratto &esito);

// The whole save: checks, locks, number, writes in one bracket. A closed
// (invoiced or cancelled) contract gets its after-sale fields only.
// scheda_officina: the road-setting mark goes into NOTE3_R; so it does when
// the user asks for the job sheet (proponi_scheda_officina), asked once the
// checks have passed and before any lock. After the bracket the plate of a
// loaded contract whose sheet was generated is copied to the frame's job
// sheets without one (aggiorna_targa_schede), not when a sheet was just
// asked for.
bool Salva_contratto(Contratto_vendita &c, const QHash<QString, QVariant> &valori, const Stato_contratto &s,
                     bool scheda_officina, Esito_contratto &esito);

// The deletion of a loaded open contract, after the user's Yes. Without
// down payments (or without cash management) the contract goes with its
// lines and cash rows; with down payments it is cancelled (STATO "A") and
// keeps them, with the refund rows the user accepted. Either way its frame
// is freed. Locks: the CONTRATT record, CONTRAAC and CONTRACA whole, the
// MEZZITEL record of the stored frame; the contract is read again under
// them.
bool Elimina_contratto(Contratto_vendita &c, const Stato_contratto &s, Esito_contratto &esito);

} // namespace vorn
