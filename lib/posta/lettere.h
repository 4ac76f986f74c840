#pragma once
// The letters mailed to many customers, agents or suppliers at once: the
// template's check, the body for one recipient (its heading block shown,
// its names filled) or for one mail for all (the heading left a comment),
// every value escaped and put in only where the template asks for it, and
// the addresses of one mail for all split into blind-copy batches.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

// The template and the heading of one kind of recipient.
struct Tipo_lettera
{
    QString modello;      // "Lettera Clienti" (the file adds ".htm")
    QString inizio, fine; // the heading block's markers
    QString nome;         // the recipient's name: "__VCLIENTE"
    QString composto;     // name and further lines: "__VCLICOM" ("" none)
    int righe = 0;        // further name lines in composto
    bool cortese = false; // the attention block "<!-- iniziocortese" ... "finecortese -->"
};
enum class Destinatari_lettera { Clienti, Agenti, Fornitori };
const Tipo_lettera &Tipo_lettera_di(Destinatari_lettera d);

struct Ditta_lettera
{
    QString ragione, indirizzo, localita, partita, codfisc;
};

struct Destinatario_lettera
{
    QString ragione;
    QStringList righe; // DE_AGG1, DE_AGG2 (blank ones skipped)
    QString cortese;
};

// The template (after the HTML check) can be used: empty, else the message
// naming what it lacks.
QString Verifica_modello_lettera(const QString &html, const Tipo_lettera &tipo);
// The message of a template found in neither copy.
QString Modello_lettera_mancante(const Tipo_lettera &tipo);

// The body for one recipient (destinatario) or for all (null). Each
// placeholder is replaced at its first occurrence ("__VDITTARAG" at every
// one); values are escaped as HTML text, the text's line breaks become
// "<BR>", and a value is never searched for placeholders again.
QString Corpo_lettera(const QString &modello, const Tipo_lettera &tipo, const Destinatario_lettera *destinatario,
                      const QString &testo, const Ditta_lettera &ditta);

// The EAN change letter: one row of the letter per changed code.
struct Codice_ean_variato
{
    QString codice, descrizione, nuovo, precedente;
    QDate data;
};
// The template lacks either EAN block marker.
bool Modello_ean_valido(const QString &html);
// The letter to one customer: the company's values first (every
// "__VDITTARAG", the first of each other), then the template cut at the EAN
// block's markers, the customer block opened and named, one block per row
// (description in lower case, date dd.mm.yyyy); every value escaped.
QString Corpo_lettera_ean(const QString &modello, const Destinatario_lettera &destinatario,
                          const std::vector<Codice_ean_variato> &righe, const Ditta_lettera &ditta);

// Blind-copy batches of at most massimo addresses, in order.
std::vector<QStringList> Lotti_nascosti(const QStringList &indirizzi, int massimo = 50);

} // namespace vorn
