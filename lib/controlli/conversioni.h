#pragma once
// Value conversions: number and date keys, typed texts to numbers, the
// program's one rounding rule, picture formatting, names of months and
// weekdays, spreadsheet column letters.

#include <QString>

#include <cstdint>

namespace vorn {

QString Numero_con_spazi(int64_t n, int larghezza); // right-aligned; a longer text stays whole
QString Numero_con_zeri(int64_t n, int larghezza);  // zeros in front of a minus sign too
QString Spazi(int n);
QString Intero_o_vuoto(int64_t n);
QString Decimale_o_vuoto(double x);             // up to 15 significant digits, decimal comma, "" for 0
int Stringa_in_intero(const QString &testo);    // 0 when not a valid integer
double Stringa_in_numero(const QString &testo); // "," read as "."; xBase numeric expression

template <typename T> T Valore_condizionale(bool condizione, const T &se_vero, const T &se_falso)
{
    return condizione ? se_vero : se_falso;
}

QString Data_in_aaaammgg(const QString &data); // completed first, then "yyyymmdd"
QString Nome_mese(int mese);
QString Nome_giorno_settimana(int giorno); // 1 = Monday

// 0.5001 units of the last decimal kept added to the fraction (up to 6
// decimals; beyond, the decimals are cut), which is then rounded to two
// more decimals and cut; the sign is x's. Text with a decimal comma.
QString Arrotonda_testo(int decimali, double x);
double Arrotonda(int decimali, double x);
// TRUNCATE of the SQL layer: toward zero, a product that is an integer but
// for the representation error counted as that integer.
double Tronca_sql(double x, int decimali);

// How a number is shown through an xBase picture.
struct Formato_picture
{
    bool numero = true; // rounded to decimali first; off: the value as it stands (callers pass numbers only)
    QString picture{};
    int decimali = 0;
    bool trim = true;
    bool strip = false; // zero decimals stripped, the suffix kept at the end
    QString suffisso{};
    QString prefisso{}; // in front of a non-blank result
};

// xBase TRANSFORM of the value in that format.
QString Formatta_picture(double valore, const Formato_picture &formato);

QString Lettere_colonna(int colonna);       // 1 a, 27 aa, 702 zz
int Numero_colonna(const QString &lettere); // 0 unless letters only; at most INT_MAX

} // namespace vorn
