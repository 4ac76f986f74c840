#pragma once
// A stored counter sale brought back into the counter-sale form: a retail
// sale ('V', a stock movement) or an invoice ('F'). The engine that loaded
// it stays with it until the next reset, so the deletion runs through that
// engine's own locks and its check that the stored copy is still the one
// loaded: a sale deleted or changed on another workstation is refused, and
// its stock is reversed once.
//
// Loading puts the stored lines into a Vendita_banco; the line of the
// rounding code is not shown but becomes the sale's rounding amount. The
// deletion reverses every stored line, the rounding line included.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Vendita_banco;
class Movimento_magazzino;
struct Conferma_banco;
struct Conferma_banco_fattura;
struct Esito_banco;
class Documento_fattura;
struct Impostazioni_cassa;

class Vendita_banco_memorizzata
{
public:
    Vendita_banco_memorizzata();
    ~Vendita_banco_memorizzata();
    Vendita_banco_memorizzata(const Vendita_banco_memorizzata &) = delete;
    Vendita_banco_memorizzata &operator=(const Vendita_banco_memorizzata &) = delete;

    // The retail sale of MOVMAG record `record`, through `movimento` when
    // given (an engine already open, emptied again at the reset) or an
    // engine of its own. False: refused (shown), nothing loaded and v left
    // as it was.
    bool Carica_vendita(uint32_t record, const QString &codice_arrotondamento, Vendita_banco &v,
                        Movimento_magazzino *movimento = nullptr);
    // The invoice of FATTURE record `record`; a posted one is refused (shown),
    // a sent or collected one, or one open on another workstation, loads
    // read-only.
    bool Carica_fattura(uint32_t record, const QString &codice_arrotondamento, Vendita_banco &v);
    // Forgets the loaded sale (its locks released).
    void Azzera();

    bool Caricata() const { return m_tipo != QChar(); }
    QChar Tipo() const { return m_tipo; }
    // The loaded invoice cannot change or be deleted (why in Motivo()).
    bool Sola_lettura() const { return !m_motivo.isEmpty(); }
    const QString &Motivo() const { return m_motivo; }
    int Numero() const { return m_numero; }       // sale or invoice number
    int Movimento() const { return m_movimento; } // N_REGISTRA of a retail sale
    int Causale() const { return m_causale; }     // the stored causal
    QDate Data() const { return m_data; }
    int mmcc = 0, ssss = 0, deposito = 0, listino = 0;
    QString tipopagcas; // the cash payment kind stored
    // The retail sale's causal sends its receipt (numbered by the sale
    // number) to the register.
    bool Scontrino_stampato() const;

    // F3 after the operator's Yes: the stored lines reversed and deleted,
    // the rounding line too. annulla_scontrino: the receipt is cancelled on
    // the register (cassa) first, under the deletion locks; a failure there
    // keeps the sale. True: deleted and forgotten.
    // False: shown, the sale stays loaded.
    // `bloccato` runs once the locks are taken, before anything is deleted.
    bool Elimina(bool annulla_scontrino = false, const Impostazioni_cassa *cassa = nullptr,
                 const std::function<void()> &bloccato = {});

    // The loaded sale confirmed again with the lines of v: the stored
    // version reversed and v written in its place in one bracket, under the
    // engine's save locks, with the stored copy compared again under them
    // (a sale changed or deleted elsewhere is refused); number, date and
    // causal stay. Lines that came from a stored line, and the rounding
    // line, are rewritten on their records. True: saved and forgotten.
    // False: shown, nothing written; the sale stays loaded, or is forgotten
    // when its stored copy is no longer the one loaded (Da_ricaricare()).
    bool Riscrivi_vendita(const Vendita_banco &v, const Conferma_banco &p, Esito_banco *esito = nullptr);
    bool Riscrivi_fattura(const Vendita_banco &v, const Conferma_banco_fattura &p);
    // After a refused rewrite: the stored copy changed or went elsewhere.
    bool Da_ricaricare() const { return m_da_ricaricare; }
    uint32_t Record() const { return m_record; }

private:
    std::unique_ptr<Movimento_magazzino> m_proprio;
    Movimento_magazzino *m_mov = nullptr;
    std::unique_ptr<Documento_fattura> m_fat;
    // The engine back on the stored sale after a refused save: false (and
    // the sale forgotten) when the stored copy is not the one first loaded.
    bool ricarica();
    QChar m_tipo;
    QString m_motivo;
    QString m_codice_arrotondamento, m_firma;
    uint32_t m_record = 0, m_punta_arrotondamento = 0;
    bool m_da_ricaricare = false;
    int m_numero = 0, m_movimento = 0, m_causale = 0;
    QDate m_data;
};

} // namespace vorn
