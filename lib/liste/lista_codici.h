#pragma once
// A list of codes picked in a check tree and held as text: row 0 "TUTTI"
// (all), then the codes; the text joins the picked codes of rows 1 on,
// each padded with blanks to a width and followed by a separator ("AB   |"
// for statuses, "0012," for agents); an empty text means all. Ticking
// "TUTTI" unticks every other row, ticking another row unticks "TUTTI".
// Widget-free: the form's tree shows and flips these rows.

#include <QChar>
#include <QString>

#include <vector>

namespace vorn {

inline constexpr char16_t Codice_tutti[] = u"TUTTI";
// The row of the records without a code ("Clienti senza status").
inline constexpr char16_t Codice_nullo[] = u"NULLO";

struct Voce_codice
{
    QString codice, descrizione;
    bool scelta = false;
};

class Lista_codici
{
public:
    explicit Lista_codici(int larghezza = 5, QChar separatore = QLatin1Char('|'));

    // Row 0 "TUTTI" with its description, then the rows given.
    void Imposta(const QString &descrizione_tutti, std::vector<Voce_codice> righe);
    // Ticks the rows of a text: row 0 when it is empty, every other row
    // whose code is one of its elements (a typed text included).
    void Apri(const QString &testo);
    // Flips a row with the TUTTI rule.
    void Inverti(int riga);
    // The picked codes of rows 1 on, in row order.
    QString Testo() const;

    int Numero() const { return int(m_righe.size()); }
    const Voce_codice &Riga(int i) const { return m_righe[size_t(i)]; }
    const std::vector<Voce_codice> &Righe() const { return m_righe; }

    // One element of the text: the code padded to the width, the separator.
    QString Elemento(const QString &codice) const;

private:
    int m_larghezza;
    QChar m_separatore;
    std::vector<Voce_codice> m_righe;
};

// The filter of a record's code against a status list ("AB   |NULLO|"):
// true when the list is empty, when the code in capitals is one of its
// elements, or when the code is empty and the list holds "NULLO".
bool Codice_in_lista(const QString &lista, const QString &codice);

} // namespace vorn
