#pragma once
// The touch panels of the counter sale: twelve groups (BANCOTIP, "G01" ..
// "G12") of forty positions (BANCOART), drawn from 480 entries built once
// with the product's description, caption, colour, quantity per touch and
// its VAT-inclusive price at the base and at the supplement list.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Tabella;
struct Riga_banco;
struct Codici_bilancia;

constexpr int Gruppi_banco = 12;
constexpr int Posizioni_banco = 40;

struct Pannello_banco
{
    QString tipo, articolo, desc, descmenu, colore; // tipo "A" article, "V" miscellaneous, "L" board
    double qtadef = 1;
    uint32_t recart = 0;
    double prezzo1 = 0, prezzo2 = 0;
    bool Vuoto() const { return articolo.trimmed().isEmpty(); }
};

// "G01" .. "G12".
QString Codice_gruppo_banco(int gruppo);

class Pannelli_banco
{
public:
    Pannelli_banco();
    ~Pannelli_banco();

    // Opens the panel tables and those of the pricing. False: shown.
    bool Apri();
    // Builds the entries of one group (1..12) or of all (0) from BANCOART
    // in record order, each article and miscellaneous code priced as a sale
    // line of one unit at the base list (1 when outside 1..30) and at the
    // supplement list (none when outside 1..30); a product not found stays
    // blank, one refused for its VAT code or revenue account is told and
    // has no price.
    void Costruisci(int gruppo, int listino_base, int listino_supplemento);
    // After a build of all groups: the group of the first BANCOTIP record
    // (record order) whose code is one of "G01".."G12"; 1 with none.
    int Gruppo_iniziale() const { return m_gruppo_iniziale; }

    // A sale line for a typed code: a scale bar code (its embedded amount as
    // the VAT-inclusive price, quantity 1), an article by code or bar code,
    // or, tipo "V", a miscellaneous code. An article takes the price and
    // discounts of the customer documents (list, the customer's conditions,
    // group conditions, discount class; mmcc/ssss 0: none), VAT-inclusive
    // and net. False when nothing is found, or when the code found has a
    // VAT code missing or in split payment (told; Rifiutata() then true).
    bool Riga_prodotto(const QString &tipo, const QString &codice, double qta, int listino,
                       const Codici_bilancia &bilancia, Riga_banco &riga, int mmcc = 0, int ssss = 0);
    bool Rifiutata() const { return m_rifiutata; }

    // The group page's save: the group's caption in BANCOTIP and its forty
    // positions in BANCOART (one record each, an empty one kept blank),
    // under the two tables' locks and in one posting bracket; then the
    // group is built again. False: nothing written (message shown, or the
    // lock wait given up). A negative quantity is refused.
    struct Posizione_gruppo
    {
        QString tipo, articolo, descmenu, colore;
        double qtadef = 0;
    };
    bool Salva_gruppo(int gruppo, const QString &descrizione, const std::array<Posizione_gruppo, Posizioni_banco> &p,
                      int listino_base, int listino_supplemento);

    // The group page's rows of a group (1..12) as stored: per position the
    // first BANCOART record of the index, its quantity as it is; a product
    // no longer found gives a blank row.
    std::array<Pannello_banco, Posizioni_banco> Posizioni(int gruppo);

    // The VAT-inclusive amount of one unit of a panel's product priced now at
    // a list (1..30), its discounts applied; a board has none (0).
    double Prezzo_listino(const Pannello_banco &pannello, int listino);
    // One of the tables opened by Apri (ARTICOLI, ARTVAR, LAVAGNA, ...).
    Tabella &Tabella_pannelli(const QString &nome);

    // The print model (MODULO) of a causal, "" for none.
    QString Modulo_causale(int causale);

    const Pannello_banco &Pannello(int gruppo, int posizione) const; // 1-based
    QString Descrizione_gruppo(int gruppo) const;                    // 1-based; "" when none
    bool Gruppo_presente(int gruppo) const;                          // a BANCOTIP record of its code

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    std::array<Pannello_banco, Gruppi_banco * Posizioni_banco> m_pannelli;
    std::array<QString, Gruppi_banco> m_gruppi;
    std::array<bool, Gruppi_banco> m_presenti{};
    bool m_rifiutata = false;
    int m_gruppo_iniziale = 1;
};

// The six payment-kind panels of the counter sale, from TAB_TPA in record
// order: a kind with CODICE and DESC, N_POS 1..6 and "V" in GESTOK goes to
// panel N_POS (a later one replaces an earlier one). A kind is usable when
// its account is 0/0 or exists (conto_esiste); the default panel is the
// smallest position of a usable kind, 0 for none.
struct Pagamento_banco
{
    uint32_t record = 0; // 0: an empty panel
    QString codice, descrizione;
    int mmcc = 0, ssss = 0;
    int registratore = 1; // SCONTRIN_C, 1 when outside 1..5
    bool usabile = false;
};
constexpr int Pannelli_pagamento_banco = 6;
struct Pagamenti_banco
{
    std::array<Pagamento_banco, Pannelli_pagamento_banco> pannelli;
    int predefinito = 0; // 1-based
};
Pagamenti_banco Leggi_pagamenti_banco(Tabella &tab_tpa, const std::function<bool(int, int)> &conto_esiste);

} // namespace vorn
