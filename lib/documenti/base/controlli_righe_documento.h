#pragma once
// The line checks the sales documents make alike when they are saved
// (transport documents, stock movements, customer orders and quotes,
// invoices): the " Verifica " box of a zero price or a repeated article, a
// zero quantity or price let through by the administrator's password or by
// a question, the vehicle frames met, gift VAT at cost beside ordinary
// goods, the special units and the goods or charges account of a line.
// Each document keeps its own conditions and passes what differs.

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace vorn {

class Table;
class Tabella;

// A line the grid left empty (Enter after the last price opens one): no
// code, no quantity, no amount. Every document's checks pass over it and
// its posting drops it. campo_qta: the line's quantity (QTA, QTAORD...).
bool Riga_vuota_documento(const Table &riga, const char *campo_qta = "QTA");

// How a refusal names line riga: ", alla Riga N° " + riga.
QString Suffisso_riga(uint32_t riga);

enum class Scelta_verifica { chiusa = 0, accetta = 1, annulla = 2, accetta_tutti = 3 };

// The box " Verifica " of line riga: "ATTENZIONE !\n\nRiga n° " + riga, the
// reason, the code and the description (both trimmed), "Cosa fare ?", with
// the buttons "Accetta", "Annulla", "Accetta tutti".
Scelta_verifica Verifica_riga(uint32_t riga, const QString &motivo, const QString &codice, const QString &descrizione);

// The administrator's password asked with testo + "\n\nInputare la
// password."; false when refused.
bool Password_riga(const QString &testo);
// A zero quantity: under the policy 1 or 2 the password, else the question
// testo + ". Accetti ?" (caption "Controllo", No preset). False: refused.
bool Quantita_zero_ammessa(int politica, const QString &testo);

// What one pass over a document's lines remembers between its lines.
struct Righe_viste
{
    bool chiedi_prezzo = true, chiedi_ripetuti = true;
    // A " Verifica " box closed without a button goes on (else it stops).
    bool chiusura_accetta = false;
    // Article codes compared in upper case.
    bool maiuscole = false;
    QSet<QString> articoli, telai; // padded to 20
    bool omaggio_costo = false, altre_unita = false;

    // A zero price: the box while the question is asked ("Accetta tutti"
    // stops asking). False: refused.
    bool Prezzo_zero(uint32_t riga, const QString &codice, const QString &descrizione);
    // The same under a policy: 1 or 2 the password with testo, else the box.
    bool Prezzo_zero(int politica, const QString &testo, uint32_t riga, const QString &codice,
                     const QString &descrizione);
    // An article code met on an earlier line, while the question is asked:
    // the box ("Accetta tutti" stops asking); the code joins the list while
    // asking. False: refused.
    bool Articolo(uint32_t riga, const QString &codice, const QString &descrizione);
    // The frame of a vehicle line: the refusal when it is blank or was met
    // on an earlier line (esteso: the text names it padded to 20), else ""
    // and it joins the list.
    QString Telaio(uint32_t riga, const QString &mezzo, const QString &telaio, bool esteso);
    // The unit of a line: "IM" (gift VAT at cost) and any other unit cannot
    // share one document; lines of an amount (".1", ".3", ".4", ".5", ".9",
    // a_importo: a code entered by amount) do not count. The refusal, else "".
    QString Unita_iva(const QString &speciale, bool a_importo, const QString &um);
};

// The refusal of a unit the document cannot take ("SM" without the VAT
// code of goods given as a discount).
QString Testo_unita_errata(const QString &codice, const QString &um, uint32_t riga);
// The refusal of an "IM" line while the cost account of gift VAT is missing.
QString Testo_conto_costo_omaggio(const QString &codice, uint32_t riga);

// The goods or charges account of a line under a causal posting to
// accounts.
struct Conto_merci_riga
{
    Tabella *piacon = nullptr, *clienti = nullptr, *fornitor = nullptr; // as for Trova_conto
    QString tipo{}, codice{};                                           // of the line
    int mmcc = 0, ssss = 0;                                             // MMCC_MERCI, SSSS_MERCI
    bool richiesto = true; // a line other than an article is refused without an account
    bool parziale = false; // an account with one part only is looked up too
};

// An account given must be in the chart (kind "P"). The refusal, else "".
QString Controllo_conto_merci_riga(const Conto_merci_riga &riga);

} // namespace vorn
