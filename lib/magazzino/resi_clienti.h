#pragma once
// A customer return while it is entered, shown or deleted: the header, the
// line buffer _RESIMOV, the search buffer _FATRES of the delivery documents,
// the three causals of the warehouse settings (load, unload, replacement
// order) and the contract of a confirmation:
//
//   validate -> lock -> number -> post -> release
//
//   1. Ok_Documento checks the header and the lines and asks its questions
//      before any lock is taken; it sets the three generation switches.
//   2. Ok_LockF10 takes the locks in the global order of Blocchi_documento:
//      RESI, RESIMOV, MOVMAG, MOVDET, ORDMOVC, ORDNOTC as whole tables as
//      the switches need them, then TAB_MAG record 1 and the articles.
//   3. Under the locks the counters are read again; the return number, each
//      generated movement number and the order number skip numbers already
//      used.
//   4. Posting runs inside one Registrazione bracket: return lines, load
//      movement, unload movement (each line posted through
//      Aggiorna_progressivi), replacement order (IMPEGNATO raised), return
//      header last. A failed posting undoes the bracket; a workstation that
//      dies in it leaves a journal that the next start undoes.
//   5. The locks are released on every path.
// Elimina runs the reverse: movements reversed and deleted, the order's
// residual commitment taken back and the order deleted, the return deleted.
//
// Messages are the returns form's; campo_errore names the control the form
// should focus after a refusal.

#include "lib/documenti/documento_base.h"
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Avanzamento;
class Tabella;

struct Testata_reso
{
    int numero = 0; // 0: assigned at the confirmation
    QDate data;
    QString data_testo; // as typed ("dd.mm.yyyy"); empty: data
    QString sigla;
    int mmcc = 0, ssss = 0;
    int pagamento = 0;
    QString note, desti_cons, indir_cons, caplo_cons;
    // Generated documents (number, causal); 0 = none.
    int numreg = 0, caureg = 0, numsca = 0, causca = 0, numord = 0, cauord = 0;
};

// A line added by a program (demo, tests): the article is sought by code.
struct Nuova_riga_reso
{
    QString articolo;
    double qta = 0;
    QString tipodif, tipocau, tipodoc, sigla, note;
    int numfat = 0;
    QDate datfat;
    int codvet = 0;
    bool ordine = false, carico = false, scarico = false;
};

class Reso_cliente : public Documento_base
{
public:
    Reso_cliente();
    ~Reso_cliente();

    // Opens the tables (all or nothing), creates the two work tables, reads
    // the warehouse settings and checks the three causals (a wrong one is
    // warned about and becomes 0). False: shown.
    bool Apri(bool avvisi = true);
    void Chiudi();
    // A new return: buffers emptied, header cleared, locks released.
    void Nuovo();

    Testata_reso testata;
    QString campo_errore;
    // False when the customer code typed is not the customer chosen.
    bool cliente_confermato = true;

    // Warehouse settings read at the opening.
    int causale_carico = 0, causale_scarico = 0, causale_ordine = 0;
    bool depositi = false;
    int modo_ricerca = 1; // 1 code, 2 supplier code, 3 EAN, 4 all
    bool qta_intere = false;
    // Told the status text of a confirmation once its number is known.
    std::function<void(const QString &)> stato;
    // Set by Ok_Documento.
    bool genera_ordine = false, genera_carico = false, genera_scarico = false;

    Tabella &Ricerca(); // _FATRES

    // Whether codice is a valid causal of the kind (0 load, 1 unload, 2 order).
    bool Causale_valida(int codice, int tipo);
    int Prossimo_numero();
    // The RESI record of that number and date, 0 when none.
    uint32_t Trova(int numero, const QDate &data);
    // Loads a stored return; its messages are shown. False when missing.
    bool Carica_record(uint32_t record);
    bool Caricato() const { return m_record != 0; }
    uint32_t Record_testata() const { return m_record; }

    // Fills the current buffer line from ARTICOLI on record recart (the
    // line is blanked first when it already held an article).
    void dati_articolo(uint32_t recart, bool azzera);
    // Appends a line; false with a message when the article is unknown.
    bool Aggiungi_riga(const Nuova_riga_reso &riga);

    // The confirmation steps (Salva runs them all).
    bool Ok_Documento();
    bool Ok_LockF10(bool blocca);
    // F10: false when nothing was written.
    bool Salva();
    // F3 on a loaded return; the question is the form's.
    bool Elimina();

    // The delivery documents of the current buffer line's article to the
    // return's customer over three years into _FATRES (each document on
    // avanzamento's second panel); its record count.
    int Cerca_documenti(Avanzamento *avanzamento = nullptr);
    // The chosen _FATRES record onto the current buffer line.
    void Applica_documento();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    uint32_t m_record = 0;
};

// A defect (RESIDIF, difetto) or defect cause (RESICAU) code, upper case,
// sought padded to 5 in order 1; not there (or with lista) the list "Tabella
// Difetti" / "Tabella Causa Difetto" opens there (else on the first code)
// and codice becomes the choice or empty. An empty code without lista is
// left as is. True when codice is a code of the table, with its description.
bool Cerca_difetto_reso(Tabella &t, bool difetto, QString &codice, QString *descrizione = nullptr, bool lista = false);

} // namespace vorn
