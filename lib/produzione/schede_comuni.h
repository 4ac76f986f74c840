#pragma once
// What the production and the filling sheets share.

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Blocchi_documento;
class Tabella;
struct Riepilogo_iva;
struct Riga_movimento_generato;
struct Tabelle_movimento_generato;

// t read again and at the first record of order ordine from chiave on.
void Cerca_da_scheda(Tabella &t, int ordine, const QString &chiave);

// A causal fit for a sheet: in range, live, of that kind (TIPO), with no
// account (CLI_FOR blank); its code, else 0.
int Causale_scheda(Tabella &causali, int codice, const char *tipo);

// A new sheet's number, inside the save: a typed one (n > 0) neither
// present nor above the counter, else the first free after the counter
// (dal_contatore then set). False after the message; campo_errore is
// "AE_NUMERO" for a typed one and cleared on success.
struct Numero_scheda
{
    int contatore = 0;
    std::function<bool()> presente; // the typed number is taken
    std::function<bool(int)> usato; // a number the counter skips
    QString gia_presente;
    std::function<QString()> esaurito; // no free number left
};
bool Numero_scheda_nuova(const Numero_scheda &s, int &n, QString &campo_errore, bool &dal_contatore);

// The means (MEZZO1..12), notes (NOTE1..3), ADDCON and ADDPRO of a sheet's
// current record.
struct Testi_scheda
{
    std::array<QString, 12> &mezzi;
    std::array<QString, 3> &note;
    QString &addcon, &addpro;
};
void Leggi_testi_scheda(Tabella &t, const Testi_scheda &testi);
void Scrivi_testi_scheda(Tabella &t, const Testi_scheda &testi);

// A sheet line's amount into r: no document discount, no messages.
void Iva_riga_scheda(Tabella &tab_iva, Riepilogo_iva &r, const QString &codice, double importo,
                     const QString &marcatore = {});
// The locks of the sheet's movements, the articles they post, and all the
// deposits when they are kept.
void Blocchi_movimenti_scheda(Blocchi_documento &b, const Tabelle_movimento_generato &t,
                              const std::vector<uint32_t> &articoli, bool depositi);
// A sheet's movement: a load ("C") into deposito or an unload ("S") out of
// it (0: none), for document n of data.
struct Movimento_scheda
{
    int causale = 0;
    bool carico = false;
    int deposito = 0;
    int64_t commessa = 0;
    int n = 0;
    QDate data{};
};
// Writes movement m of righe, its totals summed from r.
bool Scrivi_movimento_scheda(const Tabelle_movimento_generato &t, const Movimento_scheda &m, Riepilogo_iva &r,
                             const std::vector<Riga_movimento_generato> &righe, int64_t &numero);

} // namespace vorn
