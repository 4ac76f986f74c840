#pragma once
// An invoice or credit note while it is entered or viewed: the header
// values, the causal, the customer, the line buffer _FATMOV (every FATMOV
// field plus the work fields, PUNTA and ELIMINATO), the running totals of
// the lines, the transport cost of an accompanying invoice and the full
// totals with the VAT summary shown by F8. Saving belongs to the
// confirmation; this class only loads and releases.
//
// Invariants:
//   1. Nothing here writes FATTURE, FATMOV, FATALT or any progressive.
//   2. The running totals are the sum of the contributions of the live
//      lines (not deleted, ELIMINATO 0): every change of a line is made
//      between Importo_dettaglio('-') and Importo_dettaglio('+').
//   3. A stored invoice is loaded with its FATTURE record locked without
//      waiting; held elsewhere, sent, posted or collected it is read-only.
//      Ok_LockF10(false) (every reset) releases every lock it holds.
//   4. Stored ".4", ".6", ".8" lines never reach the buffer (the
//      confirmation writes them again); ".9" only on a read-only invoice.

#include "lib/documenti/documento_base.h"
#include "lib/documenti/riepilogo_iva.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;

struct Testata_fattura
{
    int numero = 0; // 0: assigned at the confirmation
    QDate data;
    int causale = 0;
    int mmcc = 0, ssss = 0;
    QString sigla, rifeord, rifbolle, note, causale_trasporto, referente;
    QString destinatar, cons_indir, cons_local, consegna, aspetto, porto;
    QDate datainizio, dataritiro;
    QString orainizio, oraritiro;
    int colli = 0;
    double peso = 0;
    int codvet = 0;
    QString vettore, vet_indir, vet_local, vet_provi, vet_cap;
    int pagamento = 0;
    int numriffat = 0;
    int deposito = 0; // DEPUSCITA, DEPENTRATA for a credit note
    int listino = 1;
    double acconto = 0, sconto1 = 0, sconto2 = 0, scontopag = 0, spesecli = 0;
    int codage = 0;
    double provage = 0;
    int commessa = 0;
    int n_lavoffic = 0, ncontra = 0;
    QDate dcontra, datarifiva;
    QString eseiva;
    QString dicint_protocollo; // up to 24 characters
    QDate dicint_data;
    int iva17ter = 0;
    QString file_pa;
    bool inviata = false;
    int operatore = 0;
    // FATALT
    int bollo_vir = 0;
    double bollo_imp = 0;
    int tipodoc_id = 0;
    QString ord_id, ord_cup, ord_cig, ord_com;
    QDate ord_data;
    QString notecau[3];
    QString ra_tipo, ra_cspa;
    double ra_alqr = 0, ra_alqc = 0;
    QString nfatfor, idsdi;
    QDate dfatfor;
};

// What the causal decides (CAUSAMAG, code = record number).
struct Dati_causale_fattura
{
    int codice = 0;
    QString descrizione, tipo; // F A R D H L N K
    int contatore = 0;         // CONTA_DC 1..30
    QString sezionale, modulo, trasporto, tipo_xml, giacenza;
    bool ritenuta = false, merci = false, aggiorna_totali = false, maturato = false;
    int stato_fatturato = 0; // 1 FATTURATO1, 2 FATTURATO2
    QString tipo_scheda;     // "S", "T" or empty
    QString tipi_riga = QStringLiteral("AV"), tipo_riga = QStringLiteral("A");
    bool vendita_usato = false, permuta = false;
    bool fattura_fornitore = false; // self-invoice: supplier invoice data open
    int deposito = 0;
    int commessa = 0;

    bool Con_pagamento(bool pagamento_nc) const;
    bool Con_acconto() const;
};

// The customer as the invoice sees it.
struct Dati_cliente_fattura
{
    uint32_t record = 0;
    QString ragione, indice_pa, pec, partita_iva, codice_fiscale, esenzione, iva_agevolata;
    int split_payment = 0;
    int regione = 0;
    bool ecocontributo = false;
    bool prezzo_minimo_escluso = false;
    // EDI identity (DOC_EDI.ini, the customer's section).
    QString edi_id, edi_tipo;
};

// Running totals of the lines (kept by Importo_dettaglio).
struct Progressivi_righe
{
    double merce = 0, spese = 0, punti = 0, quantita = 0, metri_cubi = 0, peso_colli = 0, provvigionabile = 0,
           provvigioni = 0;
};

// One row of the F8 summary.
struct Riga_totale
{
    QString testo, segno;
    double importo = 0;
};

// The totals of the whole document (what F8 shows).
struct Totali_fattura
{
    Riepilogo_iva riepilogo;
    double merce = 0, sconto = 0, netto = 0, spese = 0, imponibile = 0, iva = 0, documento = 0;
    double base_bollo = 0, sconto_merce = 0, iva_omaggi_im = 0, omaggi = 0, bolli_rate = 0;
    double netto_righe = 0, totale_righe = 0;
    double bollo = 0, spese_cliente = 0, ecocontributo = 0, ritenuta = 0, base_ritenuta = 0;
    double disponibile = 0, spese_bancarie = 0, acconto = 0, netto_a_pagare = 0;
    bool split_payment = false;
    double rate[8] = {};
    QString etichette[8];
    QStringList avvisi;             // the messages of the computation, in order
    std::vector<Riga_totale> righe; // the 25 rows of the summary
};

// A line added by a program (tests, imports).
struct Nuova_riga_fattura
{
    QString tipo = QStringLiteral("A");
    QString articolo, desc, um, iva;
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0;
    bool prezzo_dato = false;
    double importo = 0; // amount of a ".1"/".5" line
    int colli = 0;
    QString garanzia;
};

class Documento_fattura : public Documento_base
{
public:
    Documento_fattura();
    ~Documento_fattura();

    // Tables through the catalogue (all or nothing), the line buffer in the
    // workstation's work area. False: shown.
    bool Apri();
    void Chiudi();

    // A new document: buffer emptied, header, totals and causal cleared,
    // every lock released.
    void Nuovo();

    Testata_fattura testata;
    Dati_causale_fattura causale;
    Dati_cliente_fattura cliente;
    Progressivi_righe progressivi;
    double costo_trasporto = 0;
    bool pagamento_nc = false; // option ATTPAGNC

    // The year's record of TAB_AUV (cached); false with the message when
    // the year was not initialised.
    bool RicercaTabella(int anno, bool messaggio = true);
    uint32_t Record_anno_contatori() const { return m_record_anno; }

    // Reads the causal; caricamento checks it against the stored kind,
    // counter and section. False: shown.
    bool Applica_causale(int codice, bool caricamento, bool messaggio = true);
    // AU_NUMk + 1 of the year.
    int Prossimo_numero();

    // Reads the customer MMCC/SSSS; bloccato is set when NOTE2 is "**".
    bool Applica_cliente(int mmcc, int ssss, bool *bloccato = nullptr);

    // Appends a line; false with a message when the code is unknown.
    bool Aggiungi_riga(const Nuova_riga_fattura &riga);
    // Fills the current buffer line from its code (price of the header's
    // list, discounts, commission, points, list values, revenue account).
    bool Dati_articolo_riga(bool messaggio = true);
    // The current line in ('+', also rewriting IMPORTO, LP_IMPORTO,
    // PUNTI) or out ('-') of the running totals; result: its net amount.
    double Importo_dettaglio(char segno, bool trasporto);
    // The transport cost of an accompanying invoice from TAB_COST.
    void CostodelTrasporto();

    // A typed amount on the current line, taken out of the totals by the
    // caller: writes it with the price or discount that gives it. ivato is
    // asked whether the amount includes VAT (lines with a price and a
    // rate only). False: refused (shown), nothing written.
    bool Importo_digitato(double valore, const std::function<bool()> &ivato = {});

    // F8: everything from the buffer and the header; nothing written.
    Totali_fattura Totale_documento();

    bool Caricato() const { return m_record != 0; }
    uint32_t Record_fattura() const { return m_record; }
    bool Sola_lettura() const { return m_bloccato; }
    bool Bloccato_altrove() const { return m_altrove; }
    bool Contabilizzato() const { return m_contabilizzato; }
    bool Incassato() const { return m_incassato; }
    // Loads a stored invoice; false (shown) when its year or causal refuse.
    bool Carica_record(uint32_t record);
    // Lock set of the save; with false every lock is released.
    bool Ok_LockF10(bool blocca);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    uint32_t m_record = 0;
    uint32_t m_record_anno = 0;
    int m_anno = 0;
    bool m_bloccato = false, m_altrove = false, m_contabilizzato = false, m_incassato = false;
};

// Net and gross price of a trade-in vehicle: mode 1 the gross was typed,
// any other the net; both are rewritten.
void CalcoloprezzoUSA(int modo, double aliquota, double &netto, double &lordo);

// The text a read-only invoice is announced with ("" when changeable).
QString Testo_documento_bloccato(bool inviato, bool contabilizzato, bool incassato);

// Exact membership of a code in a "|"-separated list ("|TD16|TD17").
bool Codice_in_elenco(const QString &codice, const QString &elenco);

} // namespace vorn
