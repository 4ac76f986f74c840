#pragma once
// A customer order while it is entered, loaded, changed, confirmed or
// deleted: the header values, the line buffer _ORDMOVC (every ORDMOVC field
// plus the work fields, PUNTA and ELIMINATO), the down-payment buffer
// _ORDACCC, the running totals, the VAT summary, and the save and deletion:
//
//   check (Ok_Documento) -> locks -> number -> post -> release
//
// Invariants:
//   1. Nothing is written to ORDCLI, ORDMOVC, ORDNOTC, ORDACCC, PREVENTI or
//      a committed quantity before every check has passed and every save
//      lock is held; before that only the buffer lines receive their net
//      amounts (IMPNETTO).
//   2. A loaded order keeps its ORDCLI record locked (waited for in the lock
//      window) until the next order or the close; no workstation saves over
//      an order it did not load.
//   3. A number, typed or automatic, is checked under the TAB_MAG record
//      lock against every stored order; the counter N_ORDCLI moves only for
//      an automatic number and never goes back.
//   4. The delivered quantity QTACONS of a stored line belongs to the
//      delivering documents: the save takes it from the stored line (under
//      the ORDMOVC table lock), never from the buffer, so a delivery posted
//      after the load is not lost and the commitment moves by the residual
//      the stored line really had.
//   5. Commitment (IMPEGNATO of ARTICOLI, MEZZI, MEZZITEL) = the residual
//      QTAORD - QTACONS of every stored "A"/"M" line; the save takes back the
//      stored residual and adds the new one, the deletion takes it back. All
//      of it runs inside one Registrazione bracket: a workstation that dies
//      in it leaves a journal the next start undoes.
//   6. The deletion finds the stored lines, notes and down payments by the
//      order's NUMERO and DATA, so none is left behind, whatever the buffer
//      shows.
//
// The routines show their messages through the message services (the
// order form's texts) and return false; campo_errore names the control the
// form should focus.

#include "lib/documenti/documento_cliente.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Blocchi_documento;
class Registrazione;
class Tabella;

struct Testata_ordine : Testata_cliente
{
    int causale = 0;
    QString stato = QStringLiteral("I"); // I, P, E (from the lines)
    QDate datacon, datault;
    int numrfor = 0;
    QDate datrfor;
    QString referente;
    int offnum = 0;
    QDate offdat;
    int numtra = 0;
};

struct Acconti_ordine
{
    double da_contabilizzare = 0, contabilizzati = 0, fatturati = 0, utilizzati = 0;
};

// The order causal (CAUSAMAG, code = record number, kind "O").
struct Dati_causale_ordine
{
    int codice = 0;
    QString descrizione, modulo;
    QString tipi_riga = QStringLiteral("AMV");
    QString tipo_predefinito = QStringLiteral("A");
    QString modo_sconti_gruppo;
    bool usato = false;
    int commessa = 0;
};

class Ordine_cliente final : public Documento_cliente
{
public:
    Ordine_cliente();
    ~Ordine_cliente();

    // Opens the tables through the catalogue (all or nothing) and creates
    // the buffers in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();

    // A new order: buffers emptied, header cleared, locks released (the
    // lock of quote record preventivo_tenuto kept), the settings read again.
    void Nuovo(uint32_t preventivo_tenuto = 0);

    Testata_ordine testata;
    Acconti_ordine acconti;
    Dati_causale_ordine causale;
    uint32_t record_preventivo = 0;
    // The quote link dropped: its number and date cleared, its lock released.
    void Lascia_preventivo();
    bool ordina_righe = false; // option ORDDET: a new order's lines sorted on saving
    // The delivery address and place as typed on the form (else the header's).
    std::function<std::pair<QString, QString>()> destinazione_digitata;
    // A code typed on the grid: the "already on order" warning follows it.
    bool codice_digitato = false;

    Tabella &Buffer_acconti();
    // The current down-payment row of a into (segno 1) or out of (-1) the
    // total of its class: invoiced (with its used part), posted, to post.
    void Conta_acconto(Tabella &a, int segno);
    Prezzi_ordine &Prezzi();

    // The causal (kind "O"); false with a message when missing.
    bool Applica_causale(int codice, bool messaggio = true);
    // Fills the current buffer line from its code (TIPO and ARTICOLO
    // set); false when the code is unknown or the user refused it.
    bool dati_articolo(bool riprezza = false, bool messaggio = true) override;
    Tabella *Tabella_costi() override; // _ORDCOS
    // Every live article line's description again: translated into lingua,
    // or the article's own. The count of lines changed.
    int Ripristina_descrizioni();

    // Totals and VAT summary. conferma: the check's run (IMPNETTO written,
    // commission); stato receives the summary's status.
    void Calcola_totali(bool conferma, int *stato = nullptr) override;
    // The state from the live lines of the buffer.
    QString Stato_righe();

    // Delivered lines and not the administrator.
    bool Modifica_bloccata() const { return m_bloccata; }
    void Sblocca_modifica() { m_bloccata = false; }
    // Loads a stored order (its record locked, waited for); false when the
    // wait was given up or the record is missing.
    bool Carica_record(uint32_t record);
    bool Carica(int numero, const QDate &data);

    // F10/F11: check, locks, number, posting, release.
    bool Salva();
    // F3: reverses and deletes the loaded order.
    bool Elimina();

    struct Impl;

    Testata_cliente &Testata() override { return testata; }

protected:
    Regole_controllo Regole() const override;
    bool Controlli_testata(bool prima_del_cliente) override;
    bool Controllo_riga(uint32_t i) override;
    bool Controlli_dopo_righe() override;
    Tabella &Testate() override;
    QString Nome_testate() const override { return QStringLiteral("Ordini Clienti"); }
    QString Tipi_riga() const override { return causale.tipi_riga; }
    QString Tipo_predefinito() const override { return causale.tipo_predefinito; }
    void Dopo_cliente(Tabella &clienti) override;
    void Completa_riga(const Nuova_riga_ordine &riga) override;

private:
    // The article, vehicle and frame records the lines commit on (with
    // solo_memorizzate only the stored lines' own).
    void Blocchi_righe(Blocchi_documento &blocchi, bool solo_memorizzate);
    // The deletion's locks: the line, down-payment and note tables whole,
    // the header and the quote, the stored lines' articles, models, frames.
    void Ok_LockF3(Blocchi_documento &blocchi);
    // Inside the save's bracket: the lines with their notes and
    // commitments, the down payments, the header record.
    bool Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica);
    void Scrivi_acconti(Registrazione &reg, int numero, const QDate &data, bool modifica);
    void Scrivi_testata(Registrazione &reg, uint32_t record);
    void Righe_descrittive_articolo(const QString &codice, const QString &statusa, bool interattivo);
    // An open residual of the article on another order of the customer for
    // the same address is said (TAB_MAG.ARTORDINE not "N").
    void Avviso_articolo_in_ordine(const QString &codice);
    // The current article line in lingua: -1 no translation, 0 translated,
    // 1 with its second description on a new line after it.
    int Traduci_riga(const QString &codice, const QString &statusa);
    std::unique_ptr<Impl> d;
    bool m_bloccata = false;
};

// The text a new order's lines are sorted on: "ZL-" or "ZV-" + STATUSA +
// "-" before the description for codes beginning with L or V, nothing for
// special codes, else "A" + the code's first character + "-"; 70 at most.
QString Testo_ordinamento_riga(const QString &codice, const QString &descrizione, const QString &statusa);

struct Riga_impegno
{
    bool aggiungi = true; // off takes the residual back
    QString tipo{};       // "A" article, "M" vehicle
    QString codice{};
    uint32_t recart = 0, rectel = 0;
    double qtaord = 0, qtacons = 0;
    // The quantity moved: committed (customer orders) or ordered (supplier
    // orders); with campo_consegna, an added line also raises that date to
    // consegna when consegna is not earlier than the stored one.
    const char *campo = "IMPEGNATO";
    const char *campo_consegna = nullptr;
    QDate consegna{};
};
// Adds (aggiungi) or takes back the residual QTAORD - QTACONS of one order
// line on the committed (or ordered) quantity of its article ("A") or
// vehicle model and frame ("M"); special lines ".1", ".2", ".3", ".5" and
// other kinds move nothing. Journalled in the open bracket; false when a
// lock was given up. mezzitel is read only for a frame record (rectel).
bool Aggiorna_ArtGru(Tabella &articoli, Tabella &mezzi, Tabella &mezzitel, const Riga_impegno &r);

// The state of an order from its ordered and delivered quantities: nothing
// delivered "I", everything "E", else "P"; from its line buffer, removed
// lines left out.
QString Stato_quantita_ordine(double ordinato, double consegnato);
QString Stato_righe_ordine(Tabella &righe);

} // namespace vorn
