#pragma once
// What customer orders and quotes share: the header fields both carry, the
// customer and payment terms applied to the header, the TAB_MAG settings,
// the pricing of a buffer line, its share of the running totals, the
// re-pricing after another list, the totals and the confirmation check
// (header, lines, totals, credit). Each document keeps its own header
// fields, tables, loading and save, and answers the hooks where its rules
// depart.

#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/righe_cliente.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace vorn {

class Archivi_cliente;
class Blocchi_documento;
class Registrazione;
class Tabella;
struct Dati_totali_cliente;

// The header fields orders and quotes both store.
struct Testata_cliente
{
    int numero = 0; // 0: assigned at the save
    QDate data;
    QString data_digitata; // the date field's text on confirming a new document
    QString sigla;
    int mmcc = 0, ssss = 0;
    int pagamento = 0;
    int listino = 1;
    QString note;
    QString desti_cons, indir_cons, caplo_cons;
    double sconto1 = 0, sconto2 = 0, scontopag = 0;
    int codage = 0;
    double provage = 0;
    int commessa = 0;
};

struct Totali_ordine
{
    Riepilogo_iva riepilogo;
    double tmer = 0, tsco = 0, tnet = 0, tspe = 0, timp = 0, tiva = 0, tgen = 0, tmera = 0, tprov = 0;
    double sconto_merce = 0, omaggi = 0, iva_non_detraibile = 0;
    bool split_payment = false, iva_normale = false;
    double costo = 0;
    bool costo_incompleto = false;
    double quantita = 0; // a confirmation's article and ".2" quantities
};

// The customer as the document keeps it.
struct Dati_cliente_ordine
{
    uint32_t record = 0;
    QString nome, iva, esenzione;
    int split_payment = 0;
    bool esente_ricarico = false; // NOTE2 holds "--"
    QString vettore;              // the name of its carrier COD_VET, for the print
};

// A line added by a program (demo, tests, imports) or by the grid.
struct Nuova_riga_ordine
{
    QString tipo; // empty: the document's default kind
    QString articolo, desc, um, iva, telaio, nota;
    double qta = 0;
    bool prezzo_dato = false; // prezzo and discounts replace the computed ones
    double prezzo = 0, sconto1 = 0, sconto2 = 0;
    double importo = 0; // amount-only lines
};

// Settings of TAB_MAG the document uses.
struct Impostazioni_ordine
{
    double maggiorazione_costo = 0;
    QString sco_merce;
    QString scaduto;
    int giorni_riba = 0, fatture_aperte = 0;
};

// What a stored line's code finds in the archives ("A", "V", "M").
struct Dati_riga_archivio
{
    uint32_t recart = 0;
    QString gruppo, descsta, cliart, ubicazione;
    int tipocodice = 0, tipoinp = 0;
};
// A stored line's share of the running totals (Parti_riga_memorizzata),
// its code's archive data k.
Parti_riga Parti_riga_archivio(const QString &tipo, const QString &articolo, const QString &um,
                               const Dati_riga_archivio &k, double qta, double importo, bool garanzia = false);

// How one load copies its lines: the field plan, and whether the customer
// had no sales conditions when the load began (one seek).
struct Caricamento_righe_cliente
{
    const Copia_riga_documento *copia = nullptr;
    bool senza_condizioni = false;
};

class Documento_cliente : public Documento_base
{
public:
    Totali_ordine totali;
    Totali_correnti correnti;
    Dati_cliente_ordine cliente;
    Impostazioni_ordine impostazioni;
    double maggiorazione_pagamento = 0;
    uint32_t record_destinazione = 0;
    struct Codici_letti
    {
        int pagamento = 0, agente = 0, commessa = 0;
    } codici_letti;             // the stored header's codes, shown even when missing
    QString cond_art, cond_cli; // option file [ESCLUDI]
    int fonte_saldo = 0;        // option SALDOEC
    bool mostra_saldo = true;   // option SOLOSCADENZE not 1: the balance shown when nothing is overdue
    QString note_articolo;      // option NOTEART: the article notes copied as lines
    QString lingua;             // language of the article descriptions (ARTTRA), empty for none
    // False while lines are added in bulk: no article notes after them.
    bool inserimento_interattivo = true;
    // The account of the gift VAT cost (TAB_AGG), read once at show: both 0
    // unless both are set and the account is in the chart (PIACON).
    int conto_costi_mmcc = 0, conto_costi_ssss = 0;
    void Leggi_conto_costi();
    // Option UTEPSW 2: the agent confirms the document with the agent's
    // own password.
    bool conferma_agente = false;
    // Free lines (".2") without VAT code are taken and kept out of the VAT
    // summary (the web orders' import writes them so).
    bool libere_senza_iva = false;
    QString campo_errore;
    // What the save is doing, for the form's status bar.
    std::function<void(const QString &)> avanzamento;
    // The check's walk of the lines, for the status bar's second panel.
    std::function<void(const QString &)> avanzamento_righe;

    // The counter + 1 as read now.
    int Numero_disponibile();
    // Payment terms: the code when it exists, else 0; the surcharge.
    int Applica_pagamento(int codice);
    // The customer of CLIENTI record; completo: chosen by the user (its
    // defaults replace the header's, a blocked customer is refused with
    // the message). False when missing or refused.
    bool Applica_cliente(uint32_t record, bool completo);

    // Fills the current buffer line from its code (TIPO and ARTICOLO set);
    // false when the code is unknown or the user refused it.
    virtual bool dati_articolo(bool riprezza = false, bool messaggio = true) = 0;
    // The current line out of ('-') or into ('+') the running totals;
    // '+' also stores its IMPORTO. Result: the computed amount.
    virtual double Importo_dettaglio(char segno);
    // The work table the transport, Cobat and lead charges add up in
    // (PUNTA, QTA, PREZZO, IMPORTO); none: they add up in memory.
    virtual Tabella *Tabella_costi() { return nullptr; }
    // Another price list: re-prices the live article lines after the
    // question; the count of lines re-priced (-1 when refused).
    int Cambia_listino(int listino, const QString &domanda = Domanda_listino_cliente(),
                       const std::function<void(uint32_t)> &riga = {});
    // Appends a line (the code looked up, priced, the amount in the
    // running totals); false with the message when unknown or refused.
    bool Aggiungi_riga(const Nuova_riga_ordine &riga);
    // Totals and VAT summary. conferma: the check's run; stato receives the
    // summary's status.
    virtual void Calcola_totali(bool conferma, int *stato = nullptr);
    // The archives' data of a stored line's code; condizioni: with the
    // customer's own article code (CLIART).
    Dati_riga_archivio Dati_archivio_riga(const QString &tipo, const QString &articolo, bool condizioni);

    // The stored header's customer applied, or the message; with
    // pagamento_agente a missing payment, agent or job is said and cleared
    // (codici_letti keeps them as read); the destination the typed address
    // names.
    void Applica_cliente_testata(bool pagamento_agente);
    // The customer's destination whose address is the header's (0: none).
    uint32_t Cerca_destinazione();

    virtual Testata_cliente &Testata() = 0;

    bool Caricato() const { return m_record_testata != 0; }
    uint32_t Record_testata() const { return m_record_testata; }
    // The buffer's quantity field ("QTAORD", "QTA").
    const char *Campo_quantita() const { return m_campo_qta; }

    // The confirmation check (no lock, nothing stored but the lines' net
    // amounts where the document keeps them).
    bool Ok_Documento();

    // The form's own checks after the header's (they show their message).
    std::function<bool()> controlli_form;

protected:
    // contatore: the TAB_MAG counter; campo_qta: the buffer's quantity.
    Documento_cliente(const char *contatore, const char *campo_qta);
    ~Documento_cliente();
    void Usa_archivi_cliente(Archivi_cliente &archivi);

    // The texts and switches of the check.
    struct Regole_controllo
    {
        QString documento;             // "Ordine", "Preventivo"
        QString data_mancante;         // the message for a missing date
        QString data_errata;           // for a date typed but not a date
        QString qta_mancante;          // after the code, for a missing quantity
        QString campo_sigla;           // the control of the header's refusals
        bool prezzo_ogni_riga = false; // the zero-price question on every line
        bool ristampa = false;         // no number, minimum-price, repeated-article or credit check
        bool telai_ripetuti = false;   // a frame on two vehicle lines stops
    };
    virtual Regole_controllo Regole() const = 0;
    // The document's own header checks: before the customer's
    // (prima_del_cliente) and after the agent's. False: refused (shown).
    virtual bool Controlli_testata(bool prima_del_cliente);
    // The document's own checks of live line i (the buffer on it).
    virtual bool Controllo_riga(uint32_t i);
    // After the lines, before the totals.
    virtual bool Controlli_dopo_righe() { return true; }
    // The stored table of the headers (the number's check).
    virtual Tabella &Testate() = 0;
    // How the refusal of a new header names that table ("Ordini Clienti");
    // empty: the bracket's own report.
    virtual QString Nome_testate() const { return {}; }

    // Line kinds the document takes and its default.
    virtual QString Tipi_riga() const { return QStringLiteral("AV"); }
    virtual QString Tipo_predefinito() const { return QStringLiteral("A"); }
    // A chosen customer's defaults beyond the shared ones.
    virtual void Dopo_cliente(Tabella &) {}
    // A customer chosen on a loaded document brings its defaults too
    // (quotes); orders keep theirs as loaded.
    virtual bool Predefiniti_se_caricato() const { return false; }
    // The fields of a new line only the document has (before its commit).
    virtual void Completa_riga(const Nuova_riga_ordine &) {}

    // The save's number step, under its locks: a loaded document's header
    // still stored; a new one's number confirmed, an automatic one written
    // to the counter (it never goes back). nome: "Ordine", "Preventivo".
    bool Numero_salvataggio(int &numero, const QString &nome, const QString &campo_sigla);
    // The save's lock on the header: a loaded document's record, a new
    // one's counter (record 1 of TAB_MAG).
    void Blocco_testata(Blocchi_documento &blocchi);
    // Inside the save's bracket: a loaded document's header record, or a
    // new one appended with its number and date; 0 when the table refused
    // the append (shown, the bracket abandoned).
    uint32_t Testata_salvataggio(Registrazione &reg, int numero, const QDate &data);

    // The agent's confirmation (option UTEPSW 2); false: refused (shown).
    bool Conferma_agente();
    // Clears the customer state; with the tables open, the settings of
    // TAB_MAG read again (scaduti: the letters SCADUTO may take).
    void Azzera_documento(const QString &scaduti);
    bool Cliente_senza_condizioni();
    // Stored line r of righe appended to the buffer with the archives' data
    // and PUNTA (not committed), its stored amount in the running totals.
    Dati_riga_archivio Carica_riga(Tabella &righe, uint32_t r, const Caricamento_righe_cliente &come = {});
    // A special code on the current line: made a "V" line, true. Else
    // tipo receives the line's kind (the default when blank).
    bool Riga_speciale(const QString &codice, QString &tipo);
    // The pricing context of the current line from the header and customer.
    Contesto_prezzi &Contesto_riga(const QString &modo_sconti_gruppo);
    // The record of the line's code of kind tipo (cercaCodice; only "A" and
    // "V" unless con_mezzi); 0 when unknown, shown when messaggio.
    uint32_t Codice_riga(const QString &tipo, const QString &codice, bool messaggio, bool con_mezzi = false);
    // The price of the "A" (else "V") code at record into p (riprezza: as
    // the article's price is taken again); false when the article refuses.
    bool Prezzo_codice(const QString &tipo, uint32_t record, bool riprezza, Prezzo_riga &p);
    // p on the current line: repriced (riprezza), else the looked-up
    // line's fields written and committed.
    void Applica_prezzo_riga(const QString &tipo, const Prezzo_riga &p, uint32_t record, bool riprezza);
    // The price of p on the current line, out of and back into the totals.
    void Riprezza_riga(const Prezzo_riga &p);
    // The looked-up line's fields from p.
    void Scrivi_prezzo_riga(const QString &tipo, const Prezzo_riga &p, uint32_t record);
    // A miscellaneous code on the last line: its further descriptions, after
    // the question, as descriptive lines sorted by orddet (empty: none).
    void Descrizioni_aggiuntive_codice(const QString &orddet);
    // The current article line in lingua: -1 no translation, 0 translated,
    // 1 with its second description on a new line after it. tradotta and
    // copiati as for Traduci_riga_documento.
    int Traduci_riga_articolo(const QString &codice, const std::function<void(const QString &desc)> &tradotta = {},
                              const QStringList &copiati = {});
    // The header's discounts, agent and date for the totals.
    Dati_totali_cliente Dati_totali();

    Archivi_cliente *m_arc = nullptr;
    uint32_t m_record_testata = 0;

private:
    const char *m_contatore;
    const char *m_campo_qta;
};

} // namespace vorn
