#pragma once
// Nested grouping levels of the points and returns statistics: one to four
// levels, each value a 45-character text; the key of a level-j group is the
// first j upper-cased values joined (45·j characters), so in key order each
// subtotal row ("*") comes right before the rows of its own group. Lines
// are summed in memory, one row per group and level, and the work table is
// written once at the end.

#include "lib/statistiche/piattaforma/tabelle_analisi.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vorn {

class Table;

constexpr int Larghezza_livello = 45;

// The value of one choice on a line: the key (upper-cased) and the text
// shown, both blank-padded (cut) to 45 characters; "-" when not found.
struct Valore_livello
{
    QString chiave, testo;
    static Valore_livello Da(const QString &valore);
    static Valore_livello Mancante() { return Da(QStringLiteral("-")); }
};

// The two level checks over the choices of the four boxes, each a choice
// number above 0 or 0 for "Disattivato" (so box 1 is never 0): the same
// choice twice, then an active level after an inactive one. Empty: sound.
QString Controlla_scelte_livelli(const std::array<int, 4> &scelte);
// 1 .. 4: the first box and each further active one.
int Numero_livelli_attivi(const std::array<int, 4> &scelte);

// A level's text from a code table: a seek of the code (upper-cased, padded
// to larghezza) on the current order gives the field's text (padded) only
// when found with the same code in campo_codice; blank otherwise.
QString Testo_codificato(Table *tabella, const QString &codice, int larghezza, const char *campo_codice,
                         const char *campo);
// A table keyed by record number: the field's text when the number is above
// 0, within RecCount and the record is not deleted; blank otherwise.
QString Testo_per_numero(Table *tabella, int numero, const char *campo);
// The value of a text: "-" when blank.
Valore_livello Valore_o_mancante(const QString &valore);

// A customer's attributes a level groups on, by their texts: the region of
// the province (else of COD_REG), the province's town, the postcode, the
// agent, status, zone, group code and category.
enum class Attributo_cliente { Regione, Provincia, Cap, Agente, Status, Zona, Gruppo, Categoria };
struct Codici_cliente
{
    Table *tab_prv, *tab_reg, *agenti, *tipostat, *zone;
};
QString Testo_attributo_cliente(Attributo_cliente a, Table &cliente, const Codici_cliente &t);
// An article's attributes looked up in their code tables.
enum class Attributo_articolo {
    Tipo_prodotto,
    Status,
    Status_a,
    Status_b,
    Status_c,
    Status_d,
    Categoria,
    Gruppo,
    Classe
};
struct Codici_articolo
{
    Table *tipoprod, *tipostma, *gruppi, *classi;
};
QString Testo_attributo_articolo(Attributo_articolo a, Table &articolo, const Codici_articolo &t);
// The level boxes' items of the attributes, in their order: the customer's
// eight ("Regione" .. "Categoria Cliente") and the article's from primo to
// ultimo ("Tipo Prodotto" .. "Classe Prodotto"). A statistic numbering its
// choices puts them at consecutive numbers.
QStringList Voci_attributi_cliente();
QStringList Voci_attributi_articolo(Attributo_articolo primo = Attributo_articolo::Tipo_prodotto,
                                    Attributo_articolo ultimo = Attributo_articolo::Classe);
// The name of the article's usual supplier: blank unless both codes are
// above 0 and the supplier is found with both.
QString Fornitore_abituale(Table &articolo, Table *fornitor);

// The fields of a work table Livelli_raggruppamento writes: LIVELLO1..4,
// the figures (somme), GRUPPO, INDICE1..4 and TIPO.
std::vector<Campo_analisi> Campi_livelli(std::initializer_list<Campo_analisi> somme);

// One row of the work table.
struct Riga_livelli
{
    int livello = 1;               // 1 .. n
    QString gruppo;                // GRUPPO: the key, 45·livello characters
    std::array<QString, 4> indice; // INDICE1..4, each its 45·i characters
    std::array<QString, 4> testo;  // LIVELLO1..4 of the line that made the row
    bool subtotale = false;        // TIPO "*"
    std::vector<double> somme;     // the caller's figures
};

// The GRUPPO, INDICE and TIPO fields of the level-j row of a line with n
// levels.
Riga_livelli Riga_di_livello(const std::array<Valore_livello, 4> &valori, int n, int j);

class Livelli_raggruppamento
{
public:
    // somme: the work table's fields of the figures, in the callers' order.
    Livelli_raggruppamento(int livelli, std::vector<const char *> somme) : m_livelli(livelli), m_campi(std::move(somme))
    {
    }
    int Livelli() const { return m_livelli; }

    // The rows of the line's groups, level 1 to n, created when missing.
    std::vector<Riga_livelli *> Righe(const std::array<Valore_livello, 4> &valori);
    // Adds each figure into every level's row of the line.
    void Aggiungi(const std::array<Valore_livello, 4> &valori, const std::vector<double> &importi);

    // The row of a key already met (45 characters a level), else null.
    Riga_livelli *Trova(const QString &chiave);
    bool Vuoto() const { return m_righe.Vuota(); }
    void Svuota() { m_righe.Svuota(); }
    // In key order.
    const std::map<QByteArray, Riga_livelli> &Tutte() const { return m_righe.Righe(); }
    // Appends every row in key order, with LIVELLO1..4, GRUPPO, INDICE1..4,
    // TIPO and the figures; altro(row) writes the caller's further fields.
    void Scrivi(Table &tabella, const std::function<void(Table &, const Riga_livelli &)> &altro = {}) const;

private:
    int m_livelli;
    std::vector<const char *> m_campi;
    Righe_lavoro<Riga_livelli> m_righe;
};

} // namespace vorn
