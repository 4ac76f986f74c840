#pragma once
// The stock check of the articles: each selected article's stock worked out
// again from the article lines of the stock movements, invoices, transport
// documents and receipts (the posting's accepted kinds and the causal's
// stock sign, lib/documenti/fonti_righe.h) and its workshop commitment from
// the open job sheets and coupons (the posting's committing states), beside
// the figures the article record holds. With a limit date the lines up to
// that date give the stock at that date and no commitment is counted.
//
// The correction writes what the check found and the user confirmed, in one
// posting bracket: the recomputed figures into the articles that disagree
// (without a limit date), then an unload and a load adjustment movement
// whose lines bring each article's available quantity to the counted one.
// Everything is worked out first; a refusal (a seventh VAT code in one
// movement, a limit date with a quantity not counted) writes nothing.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Selezione_verifica_giacenze
{
    QString da{}, a{};  // locations, compared as typed (upper case)
    QString articolo{}; // one article: the range is ignored
    QString categoria{}, tipo_prod{}, gruppo{}, zforn{};
    std::array<QString, 5> status{}; // STATUS, STATUSA .. STATUSD lists ("AB   |NULLO|")
    int mmcc = 0, ssss = 0;          // usual supplier
    int giacenza = 0;                // "Tutti", "<> 0", "= 0", "> 0", ">= 0", "< 0", "<= 0"
    QDate fino_a{};                  // limit date
};

// The stock filter's items, in the combo's order.
QStringList Voci_filtro_giacenza();
bool Passa_filtro_giacenza(int voce, double giacenza);

struct Articolo_verificato
{
    QString codice{}, zforn{}, descrizione{}, ubicazione{};
    uint32_t record = 0;
    double qtaart = 0, impart = 0, giaart = 0; // the card's
    double qtacal = 0, impcal = 0, giacal = 0; // recomputed
    bool Incongruente() const;
};

struct Tabelle_verifica_giacenze
{
    Tabella &articoli, &causali, &movdet, &fatmov, &bolmov, &ricmov, &ricevute, &offmov, &officina;
    Tabella *tagliand = nullptr, *taglidet = nullptr; // coupons, when the company has them
};

class Verifica_giacenze
{
public:
    Verifica_giacenze(const Tabelle_verifica_giacenze &t, Selezione_verifica_giacenze s);

    // The walk of the selection. stato(panel 0, panel 1) runs at every
    // article and line read; false from it abandons. Result: the articles
    // handed to riga, -1 when abandoned.
    int Esegui(const std::function<void(const Articolo_verificato &)> &riga,
               const std::function<bool(const QString &, const QString &)> &stato = {});
    // One article's figures (the table stands on it).
    bool Ricalcola(Articolo_verificato &a, const std::function<bool(const QString &, const QString &)> &stato = {});

    // Lines left out: a causal that does not exist, a receipt without its
    // header, one text each.
    const QStringList &Avvisi() const { return m_avvisi; }
    // Shown at once, each as it is found; the walk goes on.
    void Al_avviso(std::function<void(const QString &)> f) { m_al_avviso = std::move(f); }

private:
    void Carica_tagliandi();
    bool Nei_filtri(const Tabella &t) const;

    Tabelle_verifica_giacenze m_t;
    Selezione_verifica_giacenze m_s;
    QStringList m_avvisi;
    std::function<void(const QString &)> m_al_avviso;
    std::vector<std::pair<QString, double>> m_tagliandi; // article, committed quantity (sorted)
    bool m_tagliandi_letti = false;
};

// The correction.
struct Riga_correzione
{
    uint32_t record = 0; // ARTREC
    QString codice{}, descrizione{};
    double qtacal = 0, impcal = 0, nuova = 0;
    bool contata = false; // NUOVA typed by the user
};

struct Tabelle_correzione_giacenze
{
    Tabella &articoli, &movmag, &movdet, &causali, &depositi, &tab_mag, &tab_iva, &tab_cls;
};

struct Parametri_correzione_giacenze
{
    int causale_scarico = 0, causale_carico = 0; // CAUSAMAG records, 0 = none
    QDate data{};                                // registration date
    QDate fino_a{};                              // the check's limit date
    std::function<void(int)> fase{};             // phase 1 .. 3 begins (status texts)
    std::function<void(int, int)> passo{};       // row n of m of the phase (progress bar)
};

struct Esito_correzione_giacenze
{
    enum class Stato { Scritto, Rifiutato, Bloccato, Errore } stato = Stato::Scritto;
    QString messaggio{};
    int articoli = 0;                // article records corrected
    int64_t scarico = 0, carico = 0; // movement numbers, 0 = none
    int righe_scarico = 0, righe_carico = 0;
};

// Difference of a row: counted minus recomputed available, 3 decimals.
double Differenza_correzione(const Riga_correzione &r);
// The unit value of an adjustment line for the article the table stands on.
double Valore_rettifica(Tabella &articoli, Tabella &tab_mag, Tabella &tab_iva, Tabella &tab_cls);

// Locks MOVMAG and MOVDET whole and TAB_MAG record 1 (ARTICOLI is held whole
// by the check), works out and writes everything in one bracket.
Esito_correzione_giacenze Correggi_giacenze(const Tabelle_correzione_giacenze &t,
                                            const Parametri_correzione_giacenze &p,
                                            const std::vector<Riga_correzione> &righe);

} // namespace vorn
