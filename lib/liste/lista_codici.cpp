/*
 * Turns a delimited text of codes into ticked rows and back, and tests a single code against such
 * a text. Imposta has to fill the rows before Apri can tick them; Inverti then flips single rows
 * and Testo writes the ticks out again. Both sides of a comparison are trimmed and capitalised, so
 * the padding written by Elemento has no effect on a match.
 */
#include "lib/liste/lista_codici.h"

#include <QStringList>

namespace vorn {

namespace {

// The elements of a text as trimmed codes in capitals.
QStringList elementiLista(const QString &testo, QChar separatore)
{
    QStringList codici;
    for (const QString &e : testo.split(separatore, Qt::SkipEmptyParts)) {
        const QString c = e.trimmed().toUpper();
        // The split drops only zero-length parts, so parts made of blanks are dropped here: "AB
        // |  |cd" gives AB and CD.
        if (!c.isEmpty())
            codici << c;
    }
    return codici;
}

} // namespace

Lista_codici::Lista_codici(int larghezza, QChar separatore) : m_larghezza(larghezza), m_separatore(separatore) {}

void Lista_codici::Imposta(const QString &descrizione_tutti, std::vector<Voce_codice> righe)
{
    m_righe.clear();
    m_righe.reserve(righe.size() + 1);
    m_righe.push_back({QString::fromUtf16(Codice_tutti), descrizione_tutti, true});
    for (Voce_codice &v : righe) {
        // Ticks passed in by the caller are discarded; picks come from Apri or Inverti.
        v.scelta = false;
        m_righe.push_back(std::move(v));
    }
}

void Lista_codici::Apri(const QString &testo)
{
    const QStringList codici = elementiLista(testo, m_separatore);
    if (m_righe.empty())
        return;
    m_righe[0].scelta = codici.isEmpty();
    for (size_t i = 1; i < m_righe.size(); ++i)
        m_righe[i].scelta = codici.contains(m_righe[i].codice.trimmed().toUpper());
}

void Lista_codici::Inverti(int riga)
{
    if (riga < 0 || riga >= Numero())
        return;
    Voce_codice &v = m_righe[size_t(riga)];
    v.scelta = !v.scelta;
    // Unticking has no further effect: row 0 is not ticked again when the last code goes.
    if (!v.scelta)
        return;
    if (riga == 0) {
        for (size_t i = 1; i < m_righe.size(); ++i)
            m_righe[i].scelta = false;
    } else {
        m_righe[0].scelta = false;
    }
}

QString Lista_codici::Elemento(const QString &codice) const
{
    // Pads but does not cut: at width 5, "AB" gives "AB   |" and "ABCDEF" gives "ABCDEF|".
    return codice.trimmed().leftJustified(m_larghezza, QLatin1Char(' ')) + m_separatore;
}

QString Lista_codici::Testo() const
{
    QString testo;
    for (size_t i = 1; i < m_righe.size(); ++i)
        if (m_righe[i].scelta)
            testo += Elemento(m_righe[i].codice);
    return testo;
}

bool Codice_in_lista(const QString &lista, const QString &codice)
{
    if (lista.trimmed().isEmpty())
        return true;
    const QStringList codici = elementiLista(lista, QLatin1Char('|'));
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return codici.contains(QString::fromUtf16(Codice_nullo));
    return codici.contains(c);
}

} // namespace vorn
