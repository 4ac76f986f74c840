#pragma once
// The counter sale's own arithmetic: lines priced VAT-inclusive and net at
// once, running totals kept line by line, a per-rate summary of at most ten
// rates, the document discount by percentage or by value, the rounding
// amount outside VAT, the calculator's checks, the scale barcodes with an
// embedded amount, the settings; and the confirmation of both kinds, a
// retail sale through the stock movement (whose retail VAT split takes the
// net rows out of the VAT-inclusive amounts) and an invoice through the
// invoice's confirmation.
//
// A sale is either retail ('V': the customer pays the VAT-inclusive total)
// or an invoice ('F': taxable per rate plus its VAT). Lines are of four
// classes: descriptive (".3", no amounts), excluded (free goods "SM" or
// guarantee "S": amounts shown, counted nowhere), charge (TIPOCODICE 1) and
// goods.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn {

class Tabella;

struct Riga_banco
{
    QString articolo, tipo, desc, um, iva, codicebar;
    QString umart; // the unit as it came, kept while the line is free goods
    bool garanzia = false;
    int tipocodice = 0, tipoinp = 0;
    double qta = 0;
    double prezzo = 0, preiva = 0, prezzoiva = 0;
    double sconto1 = 0, sconto2 = 0, scontolist = 0;
    double importo = 0, impiva = 0, importoiva = 0, netto = 0;
    double lp_prezzo = 0, lp_sconto1 = 0, lp_sconto2 = 0, lp_scontol = 0, lp_importo = 0;
    double imppunto = 0;
    double aliquota = 0;
    bool eliminato = false;
    // 9: priced from a scale bar code; the line came from a board with the
    // board's prices. Neither is priced again when the list changes.
    int modalita = 0;
    bool selavagna = false;
    // A line of a stored sale: the record (MOVDET or FATMOV) it came from,
    // rewritten in place when the sale is confirmed again; 0 for a new line.
    uint32_t punta = 0;
};

enum class Classe_riga_banco { Descrittiva, Esclusa, Spesa, Merce };
Classe_riga_banco Classe_riga(const Riga_banco &r);
// A charge whose amount is typed (TIPOCODICE 1 and TIPOINP 1).
bool Spesa_a_importo(const Riga_banco &r);

// One rate of the summary; amounts in euro, two decimals.
struct Aliquota_banco
{
    QString chiave; // the rate with two decimals and a comma: "22,00"
    double aliquota = 0;
    double merce = 0, sconto = 0, spese = 0, merce_netta = 0, imponibile = 0, iva = 0;
};

constexpr int Massimo_aliquote_banco = 10;

class Riepilogo_iva_banco
{
public:
    // Adds (aggiungi) or removes one line. An excluded line changes nothing.
    // False when the rate would be an eleventh one: nothing changes.
    bool Registra(const QString &um, bool garanzia, bool aggiungi, bool spesa, double aliquota, double netto,
                  double importo);
    // True when a line of this rate can enter (known rate or a free row).
    bool Accetta(double aliquota) const;
    void Azzera() { m_righe.clear(); }
    const std::vector<Aliquota_banco> &Righe() const { return m_righe; }

private:
    std::vector<Aliquota_banco> m_righe;
};

enum class Modo_sconto_banco { Nessuno, Percentuale, Valore };

struct Totali_banco
{
    double merce = 0, merce_ivato = 0, spese = 0, spese_ivato = 0, punti = 0;
    double sconto_documento = 0, sconto_valore_netto = 0, sconto_valore_ivato = 0;
    double arrotondamento = 0;
    double totale_vendita = 0, totale_fattura = 0;
    double imponibile = 0, iva = 0; // sums of the summary rows
    Modo_sconto_banco modo_sconto = Modo_sconto_banco::Nessuno;
};

extern const QString Messaggio_aliquote_banco;

// The sale in progress: lines and totals kept together so that every
// change of a line goes out of the totals first and comes back after.
class Vendita_banco
{
public:
    explicit Vendita_banco(QChar tipo = QLatin1Char('V')) : m_tipo(tipo) {}

    QChar Tipo() const { return m_tipo; }
    bool Vendita() const { return m_tipo == QLatin1Char('V'); }
    // A kind switch: the discount goes and the totals are rebuilt.
    void Cambia_tipo(QChar tipo);

    std::vector<Riga_banco> &Righe() { return m_righe; }
    const std::vector<Riga_banco> &Righe() const { return m_righe; }
    const Totali_banco &Totali() const { return m_totali; }
    const Riepilogo_iva_banco &Riepilogo() const { return m_riepilogo; }

    // Appends a line and adds it; false (line not kept, message in errore)
    // when its rate would be the eleventh.
    bool Aggiungi_riga(const Riga_banco &r, QString *errore = nullptr);
    // The "-" of a line: its stored amounts leave the totals.
    void Togli(int i);
    // The "+" of a line: its amounts are computed again and added. False
    // when its rate would be the eleventh: the line stays out of the
    // totals (the caller drops it or puts the previous version back).
    bool Metti(int i, QString *errore = nullptr);
    // A line changed by cambia between its "-" and its "+"; when the "+"
    // refuses it, the line as it was goes back (false, message in errore).
    bool Cambia_riga(int i, const std::function<void(Riga_banco &)> &cambia, QString *errore = nullptr);
    // Marks a line deleted (or back) with the totals following.
    bool Segna_eliminata(int i, bool eliminata, QString *errore = nullptr);

    // The document discount and the totals; with ricalcola first the NETTO
    // of every line and the summary.
    void Calcolo_totali(bool ricalcola);

    // The calculator. False with the message when the value is refused.
    bool Sconto_percentuale(double valore, QString *errore);
    bool Sconto_valore(double valore, QString *errore);
    void Arrotondamento(double valore);

private:
    QChar m_tipo;
    std::vector<Riga_banco> m_righe;
    Totali_banco m_totali;
    Riepilogo_iva_banco m_riepilogo;
};

// The totals summary window: taxable, VAT and document total, a blank row,
// the title of the rates, a blank row and the first six rates (taxable plus
// VAT each; blank rows when fewer). For a retail sale the cents between the
// sale total and taxable plus VAT go on the taxable of the first rate.
struct Riga_riepilogo_banco
{
    QString etichetta;
    double importo = 0;
    QString codice; // "+", "=", "C" or ""
};
std::vector<Riga_riepilogo_banco> Riepilogo_totali_banco(const Vendita_banco &v);

// The discount percentage as the sale shows it: "12,5%", "10%", "%" for 0.
QString Testo_sconto_banco(double percentuale);

// Scale barcodes: a prefix of P_LEN characters from the P_COD list, then
// the article code, then P_PLE digits of the VAT-inclusive amount in
// cents from position P_PIM.
struct Codici_bilancia
{
    QStringList prefissi; // P_COD split on "|", trimmed, blanks dropped
    int lunghezza_prefisso = 0, posizione_importo = 0, lunghezza_importo = 0;
    bool Attivi() const;
};
Codici_bilancia Codici_bilancia_da_testo(const QString &p_cod, int p_len, int p_pim, int p_ple);

struct Codice_bilancia_letto
{
    QString articolo;
    double importo = 0;
};
// The article code and the amount of a scale barcode; nothing when the
// decoding is off, the prefix is not exactly one of the list, the code is
// too short or the amount is not digits. An amount of 0 is read (the
// caller refuses it).
std::optional<Codice_bilancia_letto> Leggi_codice_bilancia(const Codici_bilancia &c, const QString &codice);
// The article's own barcode has zeros where the amount goes.
bool Barcode_articolo_bilancia(const Codici_bilancia &c, const QString &codicebar);

struct Impostazioni_cassa;
class Movimento_magazzino;

// What a retail sale ('V') posts beside its lines.
struct Conferma_banco
{
    int causale = 0; // CAUSAMAG record of the user's retail causal
    QDate data;
    int mmcc = 0, ssss = 0; // the customer (the walk-in one when none is chosen)
    int deposito = 0;
    int listino = 1;
    int numero_scontrino = 0;      // typed sale number, 0 = the next one
    QString codice_arrotondamento; // ARTVAR code of the rounding line
    QString cfidelity;
    // The cash payment kind of the panel chosen (TAB_TPA CODICE) and its
    // register code and description; none: the movement's own rule.
    QString tipopagcas;
    int registratore_pagamento = 0;
    QString descrizione_pagamento;
    // The cash payment kinds are in use (M_GESMOV.ini [ATTIVA] _TIPOPAGCAS
    // 1): a sale needs one, and the cash dialog keeps its kind.
    bool tipi_pagamento = false;
    const Impostazioni_cassa *cassa = nullptr; // the register, when it prints
    // A movement already open (Apri) that the sales of a form share; none:
    // one is opened for this sale.
    Movimento_magazzino *movimento = nullptr;
    // After the posting and the register's receipt, with the movement still
    // on the sale: the paper print of a sale the register did not print.
    std::function<void(Movimento_magazzino &)> dopo_salvataggio;
};
struct Esito_banco
{
    int movimento = 0, scontrino = 0;
    bool scontrino_emesso = false;
};
// Posts a retail sale through the stock movement: lines, the rounding line,
// the numbers N_REGISTRA and N_SCONTRI inside the posting bracket, TOTFAT
// "VE", stock, and after the release the register's receipt in the counter
// sale's formats. False: nothing posted (message shown).
bool Conferma_vendita_banco(const Vendita_banco &v, const Conferma_banco &p, Esito_banco *esito = nullptr);

class Documento_fattura;
class Conferma_fattura;

// What an invoice ('F') posts beside its lines.
struct Conferma_banco_fattura
{
    int causale = 0; // CAUSAMAG record of the user's invoice causal
    QDate data;
    int mmcc = 0, ssss = 0;
    int pagamento = 0, deposito = 0;
    int listino = 0;               // the list of the lines, 0: the customer's
    int numero = 0;                // typed invoice number, 0 = the counter's next
    QString codice_arrotondamento; // ARTVAR code of the rounding line
    // The cash payment kind of the panel chosen (TAB_TPA CODICE): the down
    // payment takes it without the list; none: the invoice's own rule.
    QString tipopagcas;
    bool tipi_pagamento = false;    // the kinds are in use: one is needed
    bool codici_tolleranti = false; // Opzioni_conferma_fattura::codici_tolleranti
    // The outputs after the release (PDF, e-invoice, mail), as the invoice
    // form runs them.
    std::function<void(Documento_fattura &, Conferma_fattura &)> uscite;
    // What the save is doing (first status panel) and its line in hand
    // (" Riga i di n ...", second panel); may be empty.
    std::function<void(const QString &)> stato, avanzamento;
    // The addresses of the mail, checked after the deposit; false stops the
    // save (shown), with the control to focus.
    std::function<bool(QString &campo)> controllo_email;
};
// Posts a counter-sale invoice through the invoice's own confirmation:
// checks, locks, the counter of the causal inside the bracket, FATTURE and
// FATMOV, stock, TOTFAT "FC", turnover; paid at the counter, the whole
// total is its down payment. A rounding amount goes on a line of its
// miscellaneous code, outside VAT. False: nothing posted (message shown);
// numero gets the invoice number.
bool Conferma_fattura_banco(const Vendita_banco &v, const Conferma_banco_fattura &p, int *numero = nullptr);

// The sale into an engine before its save. A new engine (Nuovo) gets the
// causal, the header and the lines; a loaded one keeps its causal, number
// and date, its stored lines are marked out (the save reverses them) and
// each line of the sale that came from a stored line (punta) is written
// back on that record, the rounding line on punta_arrotondamento. False:
// nothing to save (shown). A sale without lines, and the cash payment kind
// the kinds in use need, are left to the save, after the header's checks.
bool Riempi_movimento_banco(const Vendita_banco &v, const Conferma_banco &p, Movimento_magazzino &m,
                            uint32_t punta_arrotondamento = 0);
bool Riempi_fattura_banco(const Vendita_banco &v, const Conferma_banco_fattura &p, Documento_fattura &d,
                          uint32_t punta_arrotondamento = 0);
// The invoice's save as the counter sale confirms it: the cash payment
// kind asked among the header's checks, the lines in the counter sale's
// words, the customer's codes as the switch says.
void Prepara_conferma_fattura_banco(Conferma_fattura &c, const Conferma_banco_fattura &p);

// After the movement of a sale is saved: the confirmation's own step
// (dopo_salvataggio), then the numbers and the receipt into esito (may be
// null).
void Dopo_salvataggio_banco(const Conferma_banco &p, Movimento_magazzino &m, Esito_banco *esito);

// The settings of the counter sale (M_GESVFB.ini): [DATI] and the user's
// section; a missing file or key gives each key's default.
struct Impostazioni_banco
{
    int listino = 1, listino_supplemento = 0, pagamento = 0;
    QString codice_arrotondamento;
    bool modifica_listino = false, note_cliente = false, offerte_confermate = false, firma = false;
    int mmcc_occasionale = 0, ssss_occasionale = 0;
    Codici_bilancia bilancia;
    int causale_fattura = 0, causale_vendita = 0;
    bool modifica_valori = false;
};
Impostazioni_banco Leggi_impostazioni_banco(const QString &file_ini, const QString &utente);

// The rounding code can post the rounding: ARTVAR holds it as a charge
// given as an amount (TIPOCODICE 1, TIPOINP 1), its VAT code has rate 0 in
// TAB_IVA and its revenue account is in the chart of accounts PIACON. The
// tables are opened here; a table that cannot be opened counts as unusable.
bool Codice_arrotondamento_usabile(const QString &codice);
// The settings page's save: [DATI] and the user's keys written back, the
// rest of the file kept. False with the message.
bool Scrivi_impostazioni_banco(const QString &file_ini, const QString &utente, const Impostazioni_banco &s,
                               QString *errore);

} // namespace vorn
