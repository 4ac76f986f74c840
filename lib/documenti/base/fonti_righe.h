#pragma once
// The document lines that move an item's stock, source by source (stock
// movements, invoices, DDTs, receipts), read per article or per customer
// through the lines table's dated index. A line counts when its causal
// exists and its kind is one of the source's accepted kinds; what it moves
// is what the causal's signs say (Effetto_causale), so that a card, an
// inventory to a date and a rebuild of the progressives agree with the
// postings by construction.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

enum class Fonte_righe { Movimenti, Fatture, Ddt, Ricevute };

struct Descrizione_fonte_righe
{
    const char *righe, *testate;
    const char *numero, *data, *causale, *valore;
    const char *deposito_entrata, *deposito_uscita; // header fields, "" for none
    const char *tipi_articoli, *tipi_mezzi;         // accepted causal kinds
    bool causale_in_testata_chiave;                 // the header key ends with the causal
};
const Descrizione_fonte_righe &Descrizione_fonte(Fonte_righe fonte);

struct Riga_fonte
{
    uint32_t record = 0;
    int numero = 0;
    QDate data{};
    int causale = 0;
    int mmcc = 0, ssss = 0;
    QString tipo{}, articolo{};
    double quantita = 0, valore = 0;
    int deposito_entrata = 0, deposito_uscita = 0; // 0 without the header (or the deposits switch)
    bool testata = false;                          // the header was found (the header table stands on it)
};

class Righe_fonte
{
public:
    // righe: the source's line table with its catalogue indexes; causali:
    // the same year's CAUSAMAG (positioned on each line's causal);
    // testate: the header table (its first index), for the deposits and the
    // receipts' state; null reads no header (receipts then count all).
    Righe_fonte(Fonte_righe fonte, Tabella &righe, Tabella &causali, Tabella *testate = nullptr);

    // The lines of one item ("A" article, "M" vehicle model) in date order,
    // optionally of one customer; empty dates are open ends.
    bool Per_articolo(const QString &tipo, const QString &articolo, const QDate &da = {}, const QDate &a = {});
    // The same lines of one account only, through the index by account.
    bool Per_conto_articolo(int mmcc, int ssss, const QString &tipo, const QString &articolo, const QDate &da = {},
                            const QDate &a = {});
    // Every item line of one customer, by item then date.
    bool Per_cliente(int mmcc, int ssss, const QDate &da = {}, const QDate &a = {});

    // The next accepted line; false at the end. The line table has moved on:
    // a caller reading more fields of the line gives leggi, called while
    // the table still stands on it.
    bool Prossima(Riga_fonte &riga);
    void Leggi_riga(std::function<void(const Tabella &righe)> leggi) { m_leggi = std::move(leggi); }
    // Lines left out because their causal does not exist (or is deleted)
    // or, for a receipt, its header is missing: handed over with the
    // number, date, causal and quantity read.
    enum class Scarto { Causale, Testata };
    void Scarti(std::function<void(Scarto, const Riga_fonte &)> scarto) { m_scarto = std::move(scarto); }
    Fonte_righe Fonte() const { return m_fonte; }

private:
    bool accettata(Riga_fonte &r);
    int ordine(bool cliente) const;
    // The lines closed and the index of ordine(cliente) taken; false when
    // the table has none.
    bool ordina(bool cliente);
    // The lines from the first at chiave on, dated da to a.
    bool cerca(const QString &chiave, const QDate &da, const QDate &a);

    Fonte_righe m_fonte;
    const Descrizione_fonte_righe &m_d;
    Tabella &m_righe, &m_causali;
    Tabella *m_testate;
    QString m_prefisso;
    QDate m_da, m_a;
    bool m_per_cliente = false, m_aperta = false, m_conto_articolo = false;
    std::function<void(const Tabella &)> m_leggi;
    std::function<void(Scarto, const Riga_fonte &)> m_scarto;
    int m_mmcc = 0, m_ssss = 0;
    uint32_t m_causali_n = 0;
};

} // namespace vorn
