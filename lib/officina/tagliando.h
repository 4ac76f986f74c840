#pragma once
// A workshop acceptance coupon while it is entered, loaded, changed, saved
// or deleted: the header (TAGLIAND), the line buffer _TAGLIDET (every
// TAGLIDET field plus the work fields, PUNTA and ELIMINATO), the running
// totals and the VAT summary, and the save and deletion:
//
//   check -> locks -> number -> write in one bracket -> release
//
// Invariants:
//   1. A loaded coupon keeps its TAGLIAND record locked (one attempt, no
//      wait) until the next coupon or the close. A coupon another
//      workstation holds loads read-only (" Tagliando NON MODIFICABILE."):
//      it is neither saved nor deleted.
//   2. A coupon loaded collected ("R") or cancelled ("A") is protected:
//      neither saved nor deleted until Abilita_modifiche.
//   3. Nothing is written to TAGLIAND, TAGLIDET, ARTICOLI or TAB_MAG before
//      every check has passed and every lock is held. Under the locks the
//      stored header is read again: a coupon deleted or renumbered since the
//      load is refused.
//   4. One number, one coupon: the lines are found by NUMERO alone, so a
//      typed number is refused when a coupon of any date carries it; it is
//      checked again under the counter's lock (TAB_MAG record 1). An
//      automatic number is LAVORAZION + 1, skipping numbers already stored;
//      LAVORAZION moves only for it, inside the bracket (Scrivi_contatore).
//   5. ARTICOLI.IMPE_PROD holds the article quantities of the stored lines
//      of every coupon whose stored state commits (Stato_impegna_officina:
//      I, P, T, L). A save takes the stored lines out by the state stored
//      before it and puts the lines stored after it in by the state it
//      writes; a deletion takes them out by the stored state.
//   6. A stored line is rewritten only where its record is still live and
//      carries this coupon's number; every other stored line of the number
//      that no live row rewrote is deleted.
//   7. Every write runs inside one Registrazione bracket: a workstation that
//      dies in it leaves a journal the next start undoes, counters included.
//
// Lock order (registrazione.h L1, one Blocchi_documento set): ARTICOLI
// records of the stored and new article lines < TAB_MAG record 1 (new
// coupon) < TAGLIAND record of a loaded coupon < TAGLIDET whole. The other
// writers of these tables agree: the invoice and the stock movement that
// take a coupon lock its TAGLIAND record with the ARTICOLI records of its
// parts in one set; the job sheet, ARTICOLI records and TAB_MAG record 1. A
// new coupon does not lock TAGLIAND whole, which would wait on every coupon
// loaded elsewhere; the counter's record serialises the numbering.
//
// The routines show their messages through the message services and return
// false; campo_errore names the control the form should focus (empty after
// a refused line: the focus stays where it is).

#include "lib/documenti/documento_cliente.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

struct Testata_tagliando : Testata_cliente
{
    QString stato = QStringLiteral("I"); // I P T L R A S
    int operatore = 0;
    QString nominativo, telefono, email, oggetto, problemi1, problemi2, note1, note2, addetto;
    QDate datacon, datarit;
    // The document that collected the coupon (read only).
    int ndoc = 0;
    QDate ddoc;
    QString tdoc;
};

// The coupon's VAT summary and the totals the save stores.
struct Totali_tagliando
{
    Riepilogo_iva riepilogo;
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, teco = 0, tgen = 0;
    std::array<double, 6> eco{}; // per slot: the environmental contribution
};

// A line added by a program (demo, tests) with its amounts as given.
struct Riga_tagliando
{
    QString tipo = QStringLiteral("A");
    QString articolo, desc, um, iva;
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0, importo = 0;
    QString garanzia;
    bool prezzo_dato = true; // false: priced from the archives
};

class Tagliando final : public Documento_cliente
{
public:
    Tagliando();
    ~Tagliando();
    Tagliando(const Tagliando &) = delete;
    Tagliando &operator=(const Tagliando &) = delete;

    // Opens the tables (all or nothing) and creates the buffer in the
    // workstation's work area. False: shown.
    bool Apri();
    void Chiudi();
    // A new coupon: buffer emptied, header cleared, locks released, the
    // proposed number (LAVORAZION + 1) read again.
    void Nuovo();

    Testata_tagliando testata;
    Totali_tagliando totali_tagliando;
    int numero_proposto = 0;
    // The number the last save used (announced by the form when it differs).
    int numero_salvato = 0;
    uint32_t record_salvato = 0;
    // The save's progress for the status bar (number assigned, coupon written).
    std::function<void(const QString &testo)> stato_salvataggio;

    Testata_cliente &Testata() override { return testata; }

    // Fills the current buffer line from its code; false when unknown.
    bool dati_articolo(bool riprezza = false, bool messaggio = true) override;
    // Appends a line (prezzo_dato: as given, else priced) into the totals.
    bool Aggiungi(const Riga_tagliando &riga);

    // Loads the coupon of that number (any date); false when missing.
    bool Carica(int numero);
    bool Carica_record(uint32_t record);
    bool Sola_lettura() const { return m_sola_lettura; }
    bool Protetto() const { return m_protetto; }
    // The administrator enabled changes of a protected coupon.
    void Abilita_modifiche() { m_protetto = false; }
    QString Stato_caricato() const { return m_stato_caricato; }
    QString Testo_stato() const;

    // The checks of a save (no lock); builds the VAT summary.
    bool Controlli();
    // The last checks found no warehouse settings: the form ends.
    bool fine_lavoro = false;
    // The VAT summary of the live lines (no message): the displayed total.
    void Calcola_riepilogo();

    bool Salva();
    bool Elimina();

    // A stored coupon carries that number (any date).
    bool Numero_usato(int numero);

    struct Impl;

protected:
    Regole_controllo Regole() const override;
    Tabella &Testate() override;

private:
    bool Riepilogo_righe(bool messaggi);
    bool Riga_nel_riepilogo(uint32_t riga, bool messaggi);
    void Chiudi_riepilogo();
    std::unique_ptr<Impl> d;
    bool m_sola_lettura = false, m_protetto = false, m_concluso = false;
    QString m_stato_caricato;
    int m_numero_caricato = 0;
    QDate m_data_caricata;
};

// The state letter of a coupon ("IPTLRAS") and its combo items in order.
QStringList Voci_stato_tagliando();

// The state of the coupon at record of tagliand changed from prima to dopo
// in one posting bracket under its record lock. The record is read again
// under the lock: gone, or with a state no longer prima (changed meanwhile
// on another workstation), it is left alone and the result is false with
// errore; so is a lock the user gave up waiting for.
bool Cambia_stato_tagliando(Tabella &tagliand, uint32_t record, const QString &prima, const QString &dopo,
                            QString &errore);

} // namespace vorn
