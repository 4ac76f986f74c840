#pragma once
// Article lines from a data-collection terminal's text file or from the
// clipboard into the blackboard work table _LAVDET, the copy of a
// document's selected article lines to the clipboard, the search of an
// article by a field other than its code and the cleaning of a new code.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Avanzamento;
class Tabella;

struct Campo_terminale
{
    int parteda = 0, lungo = 0, posizione = 0;
};

// One terminal's settings (CONTROLLI/Tnn_IMPORT.INI), or the clipboard's.
struct Impostazioni_terminale
{
    QString nome, posizione;
    int tipopre = 0, ai_attiva = 0;
    QString iva, um, desc = QStringLiteral("ARTICOLO INCOMPLETO (FILE)"), codnew;
    QString delimiter, quotechar; // delimiter "#9" already turned into a tab
    int solodelimiter = 0;
    Campo_terminale codice, descrizione, qta, prezzo, importo;
    int seek = 1; // 1, 3 or 6
    int ftp_attiva = 0, ftp_tipo = 0;
    QString ftp_account, ftp_password, ftp_host, ftp_area;
    bool appunti = false;
};

Impostazioni_terminale Leggi_impostazioni_terminale(const QString &file_ini);
Impostazioni_terminale Impostazioni_appunti();
// The first configuration fault as its message, empty when none. Folder
// and file are checked only for a terminal file.
QString Controlla_impostazioni_terminale(const Impostazioni_terminale &imp);

// Fetches the file AREA/NOME by FTP over NOME in POSIZIONE. The error text,
// empty when the file arrived. annullato, when given, is polled during the
// transfer: true stops it.
QString Scarica_file_terminale(const Impostazioni_terminale &imp, const std::function<bool()> &annullato = {});

struct Riga_terminale
{
    QString codice, descrizione;
    double qta = 0, prezzo = 0, importo = 0;
    QString errore; // a number field that is not a number
};
Riga_terminale Dividi_riga_terminale(const Impostazioni_terminale &imp, const QString &riga);

struct Richiesta_articoli_terminale
{
    int sorgente = 1; // 1 the clipboard (emptied once read), 2 the current terminal's file
    Tabella *articoli = nullptr;
    Tabella *artagg = nullptr; // the additional codes, when open
    Tabella *lavdet = nullptr; // made afresh as _LAVDET and closed at the end
    bool chiedi = false;       // asks before importing
    Avanzamento *avanzamento = nullptr;
    // The contract's clipboard: lines "code TAB quantity", each ended by
    // CR LF, read up to the first that is not one; a code found only as it
    // stands or in the suppliers' catalogue, else named and skipped.
    bool codice_quantita = false;
};

// True when at least one line was written to _LAVDET and the import was
// not abandoned.
bool Importa_articoli_terminale(const Richiesta_articoli_terminale &r);
// The selected article lines of a line table, as clipboard text: the code
// padded to 20 (codice_pieno false: trimmed), a tab, the quantity.
void Copia_righe_negli_appunti(Tabella &righe, bool codice_pieno = true);
// Record number in the searched table, 0 none, -1000 list left with Esc;
// codice in: the value sought, out: the article code found or empty.
int Trova_articolo_per_campo(Tabella &cercata, Tabella &articoli, QString &codice, bool lista, int ordine,
                             const QString &fornitore);
void Pulisci_codice_articolo(const QString &codice, const QString &caratteri, Tabella &articoli, QString &uscita);

} // namespace vorn
