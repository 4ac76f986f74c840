#pragma once
// Workshop job sheets (OFFICINA, lines OFFMOV) and service coupons
// (TAGLIAND, lines TAGLIDET) taken into a stock movement that unloads the
// parts they used, and the parts' workshop commitment IMPE_PROD moved by
// the movement's posting and deletion.

#include "lib/registrazioni/base/disponibilita.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Documento_base;
class Movimento_magazzino;
class Tabella;
struct Stato_prelievo;

// The header of a job sheet taken into another document.
struct Testata_scheda_presa
{
    int numero = 0, causale = 0;
    QDate data;
    int mmcc = 0, ssss = 0, listino = 0;
    int deposito = 0;          // DEPUSCITA, only with several deposits (TAB_MAG DEPOSITI "S")
    bool con_deposito = false; // deposito read (0 too: no deposit)
    double sconto1 = 0, sconto2 = 0, scontopag = 0;
    QString sigla, telaio, targa;
    QString oggetto; // a coupon's OGGETTO
};

// One of its lines (the current record of riga) with the article (ARTICOLI)
// or miscellaneous code (ARTVAR) found for it and its revenue account.
struct Riga_scheda_presa
{
    Tabella &riga;
    QString tipo, codice, speciale;
    uint32_t articolo = 0, vario = 0;
    int mmcc_ricavi = 0, ssss_ricavi = 0;
};

// Takes the job sheet at OFFICINA record into the document doc (its
// TAB_MAG, ARTICOLI, ARTVAR and CLIENTI): a sheet already closed ("F") is
// refused with gia_chiusa; then testata (false stops), the customer (not
// found: refused with its message) and riga for every line in key order. An article
// line failing the availability check of disponibilita (its record and
// quantity filled here) is named and taken all the same. The number of
// lines; 0 after "senza dettagli", -1 when refused (both shown). With
// senza_8 a ".8" line is copied without looking its article up.
int Righe_scheda_officina(Documento_base &doc, uint32_t record, const QString &gia_chiusa,
                          const Parametri_disponibilita &disponibilita,
                          const std::function<bool(const Testata_scheda_presa &)> &testata,
                          const std::function<void(const Riga_scheda_presa &)> &riga, bool senza_8 = false);

// Takes the coupon at record of tagliand (kept locked, one attempt) into
// the document doc: refused when held elsewhere or in a state other than
// I, T, P, L; then testata (false stops; it may change mmcc/ssss, the
// customer the lines' revenue account is sought for); a coupon customer
// (SSSS above 0) not found is refused; then riga for every line in key
// order. With CHEKGIACEN "O" and controllo on, an article line lowering
// stock (sign) beyond its GIACENZA stops the loading with the message
// ending fine. The number of lines; 0 when refused or without lines
// (shown), the coupon then unlocked.
int Righe_tagliando(Documento_base &doc, Tabella &tagliand, uint32_t record, const QString &segno, bool controllo,
                    const QString &fine, const std::function<bool(Testata_scheda_presa &)> &testata,
                    const std::function<void(const Riga_scheda_presa &)> &riga);

// Copies the sheet's header (partner, price list, discounts, outgoing
// deposit, number) and every line into the movement; a part not available
// is named and taken all the same. A sheet already closed ("F") or without
// lines is refused with its message. The number of lines, 0 when refused.
int Carica_dati_officina(Movimento_magazzino &m, uint32_t record, const Stato_prelievo &s);

// The same for a coupon of the caller's TAGLIAND table, which keeps the
// coupon locked (one attempt) until the movement is reset: refused when
// held elsewhere, in a state other than I, T, P, L, without lines or with a
// part not in stock (CHEKGIACEN "O" and the stock check on). preso runs
// once the coupon is held, before its data are read.
int Carica_dati_tagliando(Movimento_magazzino &m, Tabella &tagliand, uint32_t record, const Stato_prelievo &s,
                          const std::function<void()> &preso = {});

// Modes of the workshop commitment of the parts of a sheet or coupon.
enum class Impegno_officina { Togli = 1, Rimetti = 2, Blocca = 3 };

// The article lines of the sheet (OFFMOV, number + date + causal) or coupon
// (TAGLIDET, number): Togli lowers IMPE_PROD by each quantity, Rimetti
// raises it, Blocca locks each article record (waiting with the lock
// window). Writes go through the open posting bracket. False when a lock
// wait was given up. Lines ".8" count only for a job sheet, unless
// senza_8 (an invoice skips them on both).
bool Aggiorna_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero, const QDate &data,
                               int causale, Impegno_officina modo, bool senza_8 = false);
// The ARTICOLI records Aggiorna_impegno_officina moves, each once (for the
// save and deletion locks).
std::vector<uint32_t> Articoli_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero,
                                                const QDate &data, int causale, bool senza_8 = false);

} // namespace vorn
