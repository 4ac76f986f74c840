#pragma once
// The monthly files for the spirits producer GORLAT: the sell-out lines of
// its products to the customers taking part (SWIFT "GORLAT"), the litres of
// each product category per day, and the stock of each of its products
// moved in the month, at the end of the month before. Fields end in "|#|";
// texts lose control characters and the separator, so a record is always
// one line.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {

struct Richiesta_gorlat
{
    std::function<QString(const QString &)> tabella{}; // "[folder/NAME]" of a table of the year
    int anno = 0, mese = 0;
};

struct Esito_gorlat
{
    QStringList vendite{}, consumi{}, stock{};
    QString errore{};
    bool abbandonato = false;
};

// abbandona is asked before each document and each article (true stops).
Esito_gorlat Righe_gorlat(const Richiesta_gorlat &r, const std::function<bool(int, int)> &abbandona = {});

// A number as the files write it: rounded to decimali, "," for the
// decimals, no trailing zeros, empty for zero.
QString Numero_gorlat(double v, int decimali);

// The month folder (area/yyyymm) and the three file names in it, the
// company's name upper case without . / \ & % $ £ " ' ? = ( ).
QString Cartella_gorlat(const QString &area, int anno, int mese);
QStringList File_gorlat(const QString &cartella, const QString &ditta, int anno, int mese);

// The three files written (those with records): false with the names of
// those that could not be written in errore.
bool Scrivi_file_gorlat(const QStringList &file, const Esito_gorlat &e, QString &errore);

} // namespace vorn
