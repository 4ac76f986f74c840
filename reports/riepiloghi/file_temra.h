#pragma once
// The invoice file of the TEMRA co-operative: for each transport document
// an invoice covers a header record "01", for each goods line a record
// "02", 128 characters each. The DDT a line belongs to is read from the
// descriptive ".3" line before it ("... DDT N. 123 DEL 05.03.2024"); the DDT
// must be linked to the invoice and invoiced, its destination one of the
// customer's with a co-operative code. Any inconsistency, or a figure its
// fixed column cannot hold (a negative one, as a return line's, included),
// refuses the whole file naming the invoice and the line: nothing is
// written.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

struct Documento_temra
{
    int numero = 0;
    QDate data{};
    int causale = 0;
    QString tipo_causa{};
};

struct Richiesta_temra
{
    // "[folder/NAME]" of a table of the year listed.
    std::function<QString(const QString &)> tabella{};
    QString gruppo{}; // the customer's GRUPPO: the firm's supplier code there
    int mmcc = 0, ssss = 0;
    bool nuova = true; // "Nuova Versione", else "Versione Precedente"
    std::vector<Documento_temra> documenti{};
};

struct Esito_temra
{
    QStringList righe{};
    QString errore{}; // the message that refused the file
    bool abbandonato = false;
};

// The records of the documents of kind "R"; documento gets " Fattura n. ...
// del ..." of every document met, abbandona is asked before each line
// (true stops with nothing).
Esito_temra Righe_temra(const Richiesta_temra &r, const std::function<bool(const QString &)> &abbandona = {},
                        const std::function<void(const QString &)> &documento = {});

// The bytes of the file: Windows-1252, CR LF after every record.
QByteArray Dati_temra(const QStringList &righe);

// "FILTEMRA_04010023_05-03-2024": nome (or FILTEMRA), the customer, the date.
QString Nome_file_temra(const QString &nome, int mmcc, int ssss, const QDate &data);

} // namespace vorn
