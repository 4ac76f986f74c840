#pragma once
// A small indented XML writer for the e-invoice files, and the text rules
// of the FatturaPA schema: Latin-1 texts, Basic-Latin codes, numbers with
// "." and no grouping.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QDate;

namespace vorn {

class Scrittura_xml
{
public:
    void Istruzione(const QString &nome, const QString &dati);
    // Opens an element; attributes as name/value pairs.
    void Apri(const QString &nome, const std::vector<std::pair<QString, QString>> &attributi = {});
    void Chiudi();
    void Elemento(const QString &nome, const QString &testo);
    // Text as a CDATA section ("]]>" split across two sections).
    void Elemento_cdata(const QString &nome, const QString &testo);
    // UTF-8 with the declaration, every open element closed.
    QByteArray Documento();

private:
    void rientro();
    QString m_testo;
    QStringList m_aperti;
};

// Texts of the Latin-1 fields: the euro sign as "EUR", typographic quotes,
// dashes and the ellipsis in ASCII, control characters dropped. Characters
// still outside Latin-1 become "?" and are added to scartati.
QString Testo_latino(const QString &testo, QStringList *scartati = nullptr);
// Texts of the Basic-Latin fields (numbers, codes, units): as above, then
// accents stripped and any other character dropped.
QString Testo_base(const QString &testo);

// Amount with the given decimals, "." as separator, sign kept.
QString Numero_xml(double valore, int decimali);
// "yyyy-mm-dd", or "" for an invalid date.
QString Data_xml(const QDate &data);

} // namespace vorn
