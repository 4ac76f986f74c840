#pragma once
// The bank collection-order file of the bank receipts (CBI RiBa layout):
// records of 120 characters, a header " IB", seven records per bill
// (" 14", " 20", " 30", " 40", " 50", " 51", " 70") with the bill's
// progressive number and a trailer " EF" with the count, the total in cents
// and the number of records. Every record is written in plain ASCII
// (Testo_ascii_riba): an accented letter becomes its base letter, any other
// character a blank, since a bank refuses a file with other characters.

#include <QDate>
#include <QString>
#include <QStringList>

namespace vorn {

// What every record of one file shares: the company, its bank account and
// the run.
struct Dati_riba
{
    QString sia{};                                              // "Codice SIA", up to 5 characters
    int abi = 0, cab = 0;                                       // of the company's bank account
    QString conto{};                                            // its NUM_CC
    QString data_elaborazione{};                                // "dd.mm.yyyy"
    QString ragione{}, indirizzo{}, cap_citta{}, partita_iva{}; // DITTA
    bool note = false;                                          // SENOTEINRIBA: the invoice notes in " 50"
    // The time of the file's making, hhmmsscc: after "RB" and the date it
    // makes the support name unique for the creditor and the day (a bank
    // refuses a second file under a name it has seen); empty gives blanks.
    QString progressivo{};
};

// One bill as the selection took it.
struct Effetto_riba
{
    QDate scadenza{};
    double importo = 0;
    int numero = 0;
    QDate data{};
    int mmcc = 0, ssss = 0;
    QString rag_soc{}, de_agg1{}, partita_iva{};
    QString indirizzo{}, cap{}, localita{}, provincia{};
    QString banca{}, dipendenza{};
    double abi = 0, cab = 0; // of the customer's bank
    QString note{};          // the invoice's notes
};

// Builds the records in file order.
class File_riba
{
public:
    explicit File_riba(const Dati_riba &dati) : m_dati(dati) {}
    // The header before the first bill, then the bill's seven records.
    void Aggiungi(const Effetto_riba &effetto);
    // The records with the trailer; empty when no bill was added.
    QStringList Record() const;
    int Effetti() const { return m_effetti; }
    double Totale() const { return m_totale; }

private:
    Dati_riba m_dati;
    QStringList m_record;
    int m_effetti = 0;
    double m_totale = 0;
};

// "dd.mm.yyyy" as ddmmyy.
QString Data_riba(const QString &data);
// An amount in cents, zero-filled to larghezza (last characters of a longer
// text).
QString Centesimi_riba(double importo, int larghezza);
// The file name the save proposes for an account: "RB " and the account in
// capitals, without any character that would make it a path.
QString Nome_file_riba(const QString &conto);
// The bank file's text in plain ASCII, one character for one so that no
// field moves: a letter with marks becomes its letter ("è" "e", "Ç" "C"),
// anything else outside printable ASCII a blank.
QString Testo_ascii_riba(const QString &testo);
// The next progressivo of Dati_riba: the time now, always after the last
// one this program gave.
QString Progressivo_riba();

} // namespace vorn
