#pragma once
// Stock of the other shops, read from the web-orders database: the settings
// of CONTROLLI/ORDINIWEB.ini (section DATI), the program's connection to that
// database and the stock of a set of article codes for the five columns of
// the other shops.

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <filesystem>
#include <optional>

namespace vorn {

namespace webdb {
class Connection;
struct Settings;
} // namespace webdb

struct Impostazioni_ordini_web
{
    QString provider, server;
    int porta = 0;
    QString utente, password, database; // password in clear, read from its protected form
    int negozio = 0;                    // NEGOZIO as written
    std::array<QString, 6> nomi_negozi; // DNEG1..DNEG6
};

// CONTROLLI/ORDINIWEB.ini of Cartella_programma (missing file or keys: empty
// texts and 0), or the given file.
Impostazioni_ordini_web Leggi_impostazioni_ordini_web();
Impostazioni_ordini_web Leggi_impostazioni_ordini_web(const std::filesystem::path &file);

// This shop's number 1..6, 0 when the feature is off.
int Negozio_lista(const Impostazioni_ordini_web &imp);

// One shop column of the article list: the k-th of the shops 1..6 after
// leaving out this shop.
struct Colonna_negozio
{
    int negozio = 0;
    QString nome;  // DNEGn, the column's caption
    QString campo; // remote field: "GIACENZA" (shop 1), "GIACENZA_<s-1>" (shop s)
};
// The five columns in order; "inutilizzato" shops 0 when the feature is off.
std::array<Colonna_negozio, 5> Colonne_negozi(const Impostazioni_ordini_web &imp);

// The program's connection to the web-orders database (kept open until the
// program ends or Chiudi_ordini_web).
webdb::Connection &Connessione_ordini_web();
bool Ordini_web_collegato();
void Chiudi_ordini_web();

// The connection settings of the web-orders database.
webdb::Settings Impostazioni_connessione_web(const Impostazioni_ordini_web &imp);

// Connects when not connected. With messaggi the outcome is shown ("Collegamento
// al Server abilitato." or the connection error); the error text also goes to
// errore. True when connected.
bool Collega_ordini_web(const Impostazioni_ordini_web &imp, bool messaggi, QString *errore = nullptr);

// Stock of each code in the five shop columns, from one statement with the
// codes as bound parameters. Codes are trimmed and upper-cased (the keys of
// the result); a code missing in the web database or found more than once
// has no entry, and so has every code when the feature is off or the
// connection fails (no message: the cells stay empty). A failed statement
// leaves its error in errore.
using Giacenze_negozi = QHash<QString, std::array<double, 5>>;
Giacenze_negozi Leggi_giacenze_negozi(const Impostazioni_ordini_web &imp, const QStringList &codici,
                                      QString *errore = nullptr);

// The cell text of a shop stock: picture "@ZE 999.999.999,999" (blank for 0),
// the trailing zero decimals dropped when asked (the article card).
QString Testo_giacenza_negozio(double valore, bool senza_zeri = false);

} // namespace vorn
